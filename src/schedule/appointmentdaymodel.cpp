// SPDX-License-Identifier: GPL-2.0-or-later
#include "appointmentdaymodel.h"

#include "platform/clock/clock.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "schedule/activeproviders.h"
#include "schedule/appointmentday.h"
#include "schedule/appointmenthistory.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The advances of names in one font, kept for the session: the same patients
// come back day after day and each time the book opens, and laying out a
// name's text costs more than the rest of its row. Another font starts
// afresh, and so does a cache that has grown past any clinic's day book.
class NameAdvances
{
public:
    int advance(const QFont &font, const QString &name)
    {
        if (font != m_font || m_advances.size() >= Most) {
            m_advances.clear();
            m_font = font;
        }
        auto known = m_advances.constFind(name);
        if (known == m_advances.constEnd())
            known = m_advances.insert(name, QFontMetrics(m_font).horizontalAdvance(name));
        return known.value();
    }

private:
    static constexpr qsizetype Most = 20000;
    QFont m_font;
    QHash<QString, int> m_advances;
};

NameAdvances &nameAdvances()
{
    static NameAdvances advances;
    return advances;
}

} // namespace

void AppointmentDayModel::readProviders(Db::Database &db)
{
    m_providerIds.clear();
    m_providerNames.clear();
    for (const ActiveProviders::Provider &provider : ActiveProviders::read(db)) {
        m_providerIds.append(provider.id);
        m_providerNames.append(provider.name);
    }
}

QString AppointmentDayModel::providerName(int position) const
{
    return m_providerNames.value(position);
}

int AppointmentDayModel::providerPosition(const QString &id) const
{
    return AppointmentDay::providerPosition(m_providerIds, id);
}

AppointmentDayModel::DayLimits AppointmentDayModel::readDay(
    Db::Database &db, const QString &providerId, QDate day, QDate today)
{
    m_viewMode = DayView;
    AppointmentDay::Built built = AppointmentDay::build(db, providerId, day, today, m_providerIds);
    m_rows = std::move(built.rows);
    m_viewDate = day;
    return { built.tooManyIntervals, built.tooManyAppointments };
}

void AppointmentDayModel::readHistory(Db::Database &db, const QString &chart)
{
    m_viewMode = HistoryView;
    m_rows.clear();
    m_rows = AppointmentHistory::read(db, chart);
}

void AppointmentDayModel::readDescriptions(Db::Database &db)
{
    m_descriptions = AppointmentCells::readDescriptions(db, m_rows);
}

const BookRow *AppointmentDayModel::row(int position) const
{
    return position >= 0 && position < m_rows.size() ? &m_rows.at(position) : nullptr;
}

QDateTime AppointmentDayModel::slotTime(int position, QDate day) const
{
    const BookRow *shown = row(position);
    if (!shown)
        return QDateTime();
    const QTime time = QTime::fromString(shown->TimeText, u"HH:mm"_s);
    return time.isValid() ? QDateTime(day, time) : shown->Apt;
}

AppointmentDayModel::Range AppointmentDayModel::range(
    const QVariantList &bookmarks, QDate day, bool appointmentTimes) const
{
    struct Picked
    {
        QDateTime time;
        bool inside = false;
    };
    QList<Picked> picked;
    for (const QVariant &bookmark : bookmarks) {
        const BookRow *shown = row(bookmark.toInt());
        if (!shown)
            return {};
        QDateTime time = shown->Apt;
        if (!appointmentTimes) {
            const QTime slot = QTime::fromString(shown->TimeText, u"HH:mm"_s);
            time = slot.isValid() ? QDateTime(day, slot) : QDateTime();
        }
        picked.append({ time, shown->InBlackout });
    }
    if (picked.isEmpty())
        return {};
    // A time range runs from its earliest row to its latest, in whatever
    // order the rows were picked.
    if (!appointmentTimes)
        std::stable_sort(picked.begin(), picked.end(),
            [](const Picked &a, const Picked &b) { return a.time < b.time; });
    Range range;
    range.start = picked.constFirst().time;
    range.end = picked.constLast().time;
    range.kind = AppointmentDay::selectionKind(
        int(picked.size()), picked.constFirst().inside, picked.constLast().inside);
    return range;
}

QStringList AppointmentDayModel::styles(int position) const
{
    const BookRow *shown = row(position);
    if (!shown)
        return {};
    return m_viewMode == HistoryView
        ? AppointmentCells::historyStyles(*shown, Clock::now())
        : AppointmentCells::dayStyles(*shown, m_viewDate, Clock::today());
}

int AppointmentDayModel::widestName(const QFont &font, int most) const
{
    NameAdvances &advances = nameAdvances();
    int widest = 0;
    for (const BookRow &shown : m_rows) {
        widest = std::max(widest, advances.advance(font, shown.Name));
        if (widest >= most)
            return most;
    }
    return widest;
}

void AppointmentDayModel::UnboundReadData(
    UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows)
{
    const int count = rowCount();
    int r = 0;
    if (startLocation.isNull())
        r = readPriorRows ? count - 1 : 0;
    else
        r = startLocation.toInt() + (readPriorRows ? -1 : 1);
    const QDateTime now = Clock::now();
    const QDate today = now.date();
    int delivered = 0;
    for (; delivered < rowBuf.capacity() && r >= 0 && r < count; ++delivered) {
        const BookRow &shown = m_rows.at(r);
        const QStringList cells = m_viewMode == HistoryView
            ? AppointmentCells::historyCells(shown, now, m_descriptions)
            : AppointmentCells::dayCells(shown, m_viewDate, today, m_descriptions);
        for (int c = 0; c < AppointmentCells::ColumnCount; ++c)
            rowBuf.setValue(delivered, c, cells.at(c));
        rowBuf.setBookmark(delivered, r);
        r += readPriorRows ? -1 : 1;
    }
    rowBuf.setRowCount(delivered);
}
