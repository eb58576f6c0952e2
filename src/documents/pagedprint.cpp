// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/pagedprint.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include <memory>

namespace PagedPrint {

namespace {

// A copy of the document laid out for the device at the width.
std::unique_ptr<QTextDocument> laidOut(
    const QTextDocument &source, QPagedPaintDevice *device, qreal width)
{
    // Laying out changes the document, so it is done on a clone and the caller's document keeps
    // its own layout.
    std::unique_ptr<QTextDocument> copy(source.clone());
    copy->documentLayout()->setPaintDevice(device);
    copy->setTextWidth(width);
    return copy;
}

} // namespace

void print(const QTextDocument &body, const QTextDocument *header, QPagedPaintDevice *device)
{
    QPainter painter;
    if (!painter.begin(device))
        return;
    const QRectF page = device->pageLayout().paintRectPixels(device->logicalDpiX());
    const qreal width = page.width();
    std::unique_ptr<QTextDocument> top;
    qreal headerHeight = 0;
    if (header && !header->isEmpty()) {
        top = laidOut(*header, device, width);
        // A sixth of an inch between the header and the page's text.
        headerHeight = top->size().height() + device->logicalDpiY() / 6.0;
    }
    std::unique_ptr<QTextDocument> text = laidOut(body, device, width);
    // A header taller than the page would leave a zero or negative height; a quarter page is the
    // least the body gets. With a page of 1000 and a header of 900 it is 250, not 100.
    const qreal bodyHeight = std::max(page.height() - headerHeight, page.height() / 4);
    text->setPageSize(QSizeF(width, bodyHeight));
    const int pages = std::max(1, text->pageCount());
    for (int number = 0; number < pages; ++number) {
        // Beginning the painter has already opened the first page.
        if (number > 0)
            device->newPage();
        if (top) {
            painter.save();
            top->drawContents(&painter, QRectF(0, 0, width, headerHeight));
            painter.restore();
        }
        painter.save();
        // The body is one tall strip, shifted so that this page's slice falls below the header.
        // With a header of 200 and a body height of 800, page number 2 shifts by -1400, which puts
        // the slice 1600 to 2400 at 200 to 1000. The rectangle clips away neighbouring pages, and
        // restore() undoes the shift.
        painter.translate(0, headerHeight - number * bodyHeight);
        text->drawContents(&painter, QRectF(0, number * bodyHeight, width, bodyHeight));
        painter.restore();
    }
    painter.end();
}

} // namespace PagedPrint
