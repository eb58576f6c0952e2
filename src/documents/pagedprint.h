// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QPagedPaintDevice;
class QTextDocument;

// Prints a document page by page with a header repeated at the top of every
// page (a document of its own, laid out to the page's width); the body fills
// what the header leaves of each page. Without a header, or with an empty
// one, the body takes the whole page.
namespace PagedPrint {

void print(const QTextDocument &body, const QTextDocument *header, QPagedPaintDevice *device);

} // namespace PagedPrint
