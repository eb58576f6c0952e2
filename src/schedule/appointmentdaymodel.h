// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/unboundrowsource.h"
#include "schedule/appointmentcells.h"
#include "schedule/bookrow.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariantList>
#include <QVector>

class QFont;
namespace Db {
class Database;
}

// The rows of the appointment book and what they are read from: the active
// providers, the view (a provider's day, all providers' day, or a patient's
// appointment history) and its rows with the descriptions of their planned
// modalities. The book's grid reads the rows' cells from it by position (the
// bookmark of a row is its index).
//
// The reads raise SpinologError; what each leaves behind on an error is said
// at each.
class AppointmentDayModel : public UnboundRowSource
{
public:
    enum ViewMode { DayView = 0, HistoryView = 1 };

    // The active providers, in the order the book lists them.
    void readProviders(Db::Database &db);
    const QStringList &providerIds() const { return m_providerIds; }
    // The name of the provider at a position; empty outside the list.
    QString providerName(int position) const;
    // The position of the id among the providers, or -1.
    int providerPosition(const QString &id) const;

    struct DayLimits
    {
        bool tooManyIntervals = false;
        bool tooManyAppointments = false;
    };
    // The day of the provider (AppointmentDay::AllProviders: every one). The
    // view becomes the day view at once; a failed read keeps the rows and
    // the day that were shown.
    DayLimits readDay(Db::Database &db, const QString &providerId, QDate day, QDate today);
    // The chart's history. The rows are emptied first: a failed read leaves
    // none.
    void readHistory(Db::Database &db, const QString &chart);
    // The descriptions of the rows' planned modalities; a failed read keeps
    // those read before.
    void readDescriptions(Db::Database &db);
    // No rows; the view stays what it was.
    void clear() { m_rows.clear(); }

    int viewMode() const { return m_viewMode; }
    // The day of the day view's rows.
    QDate viewDate() const { return m_viewDate; }
    const QVector<BookRow> &rows() const { return m_rows; }
    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // The row at a position, or null.
    const BookRow *row(int position) const;

    // The time a row offers for booking on the day shown: its slot's time of
    // day on `day`; a row without one gives its appointment's time. Invalid
    // outside the rows.
    QDateTime slotTime(int position, QDate day) const;
    // The time or date range of the rows of a selection (bookmarks, in the
    // order picked): with `appointmentTimes` from the first picked row's
    // appointment to the last's, else from the earliest slot time on `day`
    // to the latest. The kind is AppointmentDay::selectionKind's; a
    // bookmark outside the rows gives the empty range.
    struct Range
    {
        QDateTime start;
        QDateTime end;
        int kind = 0;
    };
    Range range(const QVariantList &bookmarks, QDate day, bool appointmentTimes) const;

    // The named style of each of a row's cells (empty: none).
    QStringList styles(int position) const;
    // The advance of the widest patient name of the rows, at most `most`.
    // A name is measured once in a session per font, however often and in
    // whichever book it is shown.
    int widestName(const QFont &font, int most) const;

    // UnboundRowSource
    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override;

private:
    QStringList m_providerIds;
    QStringList m_providerNames;
    int m_viewMode = DayView;
    QDate m_viewDate;
    QVector<BookRow> m_rows;
    AppointmentCells::Descriptions m_descriptions;
};
