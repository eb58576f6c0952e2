// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/bookrow.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Db {
class Database;
}

// How a row of the appointment book becomes the six cells of its grid, in
// the day view and in a patient's history, with the named cell styles
// ("Overloaded", "Blackout") that mark overbooked, late and blacked-out rows.
namespace AppointmentCells {

enum Column { ProviderColumn, TimeColumn, SlotStatusColumn, SlotColumn, PatientColumn, PlanColumn };
inline constexpr int ColumnCount = 6;
// The status of an appointment kept and resolved by hand: its row shows
// none of its own cells.
inline constexpr int KeptByHand = 6;

inline const QString Overloaded = QStringLiteral("Overloaded");
inline const QString Blackout = QStringLiteral("Blackout");
inline const QString History = QStringLiteral("History");

// The descriptions of the planned modalities of the rows, read once: id ->
// description (Null as the empty text); an id not in the catalogue is absent.
using Descriptions = QHash<QString, QString>;
Descriptions readDescriptions(Db::Database &db, const QVector<BookRow> &rows);

// The remark followed by the description of each planned modality, ", "
// between; an id not in the catalogue gives its ", " but no description.
QString planText(const BookRow &row, const Descriptions &descriptions);

// The word of a history row's status; an open appointment reads by the
// clock: "DUE" up to 15 minutes after its time, "LATE" up to an hour,
// "OPEN" after that, nothing before its time.
QString statusWord(int status, const QDateTime &apt, const QDateTime &now);

// A time text "hh:nn" on the 12-hour clock without am/pm ("14:30" -> "02:30").
QString twelveHourTime(const QString &timeText);
// A number as "0;(#)" formats it: "(2)" for -2.
QString slotsText(int count);

QStringList dayCells(
    const BookRow &row, QDate viewDate, QDate today, const Descriptions &descriptions);
QStringList historyCells(
    const BookRow &row, const QDateTime &now, const Descriptions &descriptions);

// The style of each of the six cells (empty: none).
QStringList dayStyles(const BookRow &row, QDate viewDate, QDate today);
QStringList historyStyles(const BookRow &row, const QDateTime &now);

} // namespace AppointmentCells
