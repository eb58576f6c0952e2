// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

namespace Db {
class Database;
}

// The chart's visual analogue ratings: "VAS" visit records, a row of its own
// for every rating saved. Failures raise SpinologError.
namespace VasRatings {

// The data string of the chart's newest rating; empty when it has none.
QString Newest(Db::Database &db, const QString &chart);
// Adds the rating as the chart's newest, created now by the user.
void Append(Db::Database &db, const QString &chart, const QString &data, const QString &user);

} // namespace VasRatings
