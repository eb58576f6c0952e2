// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// A catalogue choice (employer, attorney) lives in its disabled box as the
// entry's name followed by its id in parentheses; the save reads the id back.
namespace CatalogChoice {

// The text between the last "(" and the last ")" after it; empty when the
// text has no such pair. "Smith (Jones) (A12)" gives "A12".
QString idOf(const QString &text);

} // namespace CatalogChoice
