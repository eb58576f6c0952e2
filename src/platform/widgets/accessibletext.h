// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QString;

// Captions as assistive technology reads them.
namespace AccessibleText {

// The caption without its access key marker: "&Save" reads "Save", and
// "Save && Close" reads "Save & Close".
QString withoutAccessKey(const QString &caption);

} // namespace AccessibleText
