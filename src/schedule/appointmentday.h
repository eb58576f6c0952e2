// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "schedule/bookrow.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Db {
class Database;
}

// The appointment book's day: a provider's day template and the day's
// appointments read from the public database, merged by time into the rows
// of the book's grid. Every step is a function over rows, so that the book's
// window only shows what they build.
//
// A provider's position is its index in the book's list of active provider
// ids; an id that is not listed (and a row without a provider) has position
// -1, and all such rows share it.
namespace AppointmentDay {

// At most this many template intervals and appointments are used per day.
inline constexpr int Limit = 500;

// One time of a provider's day template.
struct ScheduleInterval
{
    QString Provider;
    int Slot = 0;
    QString Time; // "hh:nn", 24-hour clock
};

template<typename Row> struct Limited
{
    QVector<Row> rows;
    bool overLimit = false; // more than Limit rows: Limit + 1 were kept
};

// "*" (or the composite view) reads every provider.
inline const QString AllProviders = QStringLiteral("*");

// The template of the provider (or "*") for the day's weekday, in time
// order; a Null column gives the empty value.
Limited<ScheduleInterval> readTemplate(Db::Database &db, const QString &providerId, QDate day);
// The appointments of the day (the whole day, from midnight) that the book
// lists: on a day before `today` every status, else only open appointments
// and active blackout markers. Each carries its own fields, AptSlots and
// SlotsUsed as its slot count, and TimeText "hh:nn". Room is made for
// `expected` rows at once.
Limited<BookRow> readAppointments(
    Db::Database &db, const QString &providerId, QDate day, QDate today, qsizetype expected = 0);

// The position of the id in the list, or -1.
int providerPosition(const QStringList &providers, const QString &id);

// Merges the template and the appointments by time text: at equal times the
// appointments come first; a template time of a provider at or before the
// time of that provider's last placed row is left out. An appointment takes
// the slots the template offers its provider at its time (0 when none).
// The appointments are moved into the rows.
QVector<BookRow> merge(const QVector<ScheduleInterval> &intervals, QVector<BookRow> appointments,
    const QStringList &providers);

// Marks the rows of a time group after its first (same provider and time
// text as the group's first row: SharesSlot) and adds their slots to the
// first row's SlotsUsed; an overbooked group carries its excess into the
// same provider's next group.
void groupSlots(QVector<BookRow> &rows, const QStringList &providers);

// Sets InBlackout on every row inside a blackout range: per provider
// position, in row order, an active marker (Status 99) starts a range and a
// row with BlackoutEnd ends it; active markers are always inside.
void markBlackouts(QVector<BookRow> &rows, const QStringList &providers);

// The whole day view: read, merge, group and mark.
struct Built
{
    QVector<BookRow> rows;
    bool tooManyIntervals = false;
    bool tooManyAppointments = false;
};
Built build(Db::Database &db, const QString &providerId, QDate day, QDate today,
    const QStringList &providers);

// The selection kind of a range command: 0 nothing (or both ends in a
// blackout), 1 one row, 2 the last end in a blackout, 3 the first end, 4
// neither.
int selectionKind(int count, bool firstInBlackout, bool lastInBlackout);

} // namespace AppointmentDay
