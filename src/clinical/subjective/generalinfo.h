// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <optional>

// The general information rows (SG_DGI) of the local verbiage database, read
// through the shared recordset of the desktop data.
namespace GeneralInfo {

// The text of the row with the key (an empty text for a Null), or nothing
// when there is no such row. Raises "object not set" when the desktop data
// are closed.
std::optional<QString> lookUp(const QString &key);

} // namespace GeneralInfo
