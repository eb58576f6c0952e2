// SPDX-License-Identifier: GPL-2.0-or-later
#include "appointmentcells.h"

#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace AppointmentCells {

namespace {

// Seconds from the appointment's time to now.
qint64 secondsPast(const QDateTime &apt, const QDateTime &now)
{
    // An invalid appointment time counts as 0 seconds past, so statusWord and historyStyles treat
    // it as not yet due.
    return apt.isValid() ? apt.secsTo(now) : 0;
}

// Makes one empty entry per column, so callers can assign by Column value without checking the
// size.
QStringList emptyCells()
{
    QStringList cells;
    for (int c = 0; c < ColumnCount; ++c)
        cells.append(QString());
    return cells;
}

} // namespace

Descriptions readDescriptions(Db::Database &db, const QVector<BookRow> &rows)
{
    QVariantList ids;
    for (const BookRow &row : rows) {
        for (const QString &id : row.PlanIDs) {
            // Blank ids are skipped and repeated ones kept once, so each modality is asked for a
            // single time however many rows plan it.
            if (!id.isEmpty() && !ids.contains(id))
                ids.append(id);
        }
    }
    Descriptions descriptions;
    // With no ids the IN list would be empty, which is not portable SQL, so the query is left out.
    if (ids.isEmpty())
        return descriptions;
    // Builds one placeholder per id, "?, ?, ?" for three, and the ids are bound as values rather
    // than written into the statement.
    QString marks;
    for (qsizetype i = 0; i < ids.size(); ++i)
        marks += i == 0 ? u"?"_s : u", ?"_s;
    Db::Recordset found = db.openRecordset(
        u"SELECT \"ID\", \"Description\" FROM \"tblSGVModality\" WHERE \"ID\" IN ("_s + marks
            + u')',
        Db::RecordsetType::ForwardOnly, ids);
    for (; !found.eof(); found.moveNext()) {
        const QVariant description = found.value(1);
        descriptions.insert(found.value(0).toString(), Db::textOf(description));
    }
    return descriptions;
}

QString planText(const BookRow &row, const Descriptions &descriptions)
{
    QString text = row.Remarks;
    for (const QString &id : row.PlanIDs) {
        if (id.isEmpty())
            continue;
        // The separator depends on the text so far, not on the position. With no remark and an
        // unknown first id the text is still empty, so the second description gets no leading
        // comma.
        if (!text.isEmpty())
            text += u", "_s;
        text += descriptions.value(id);
    }
    return text;
}

QString statusWord(int status, const QDateTime &apt, const QDateTime &now)
{
    switch (status) {
    case 0: {
        // The limits are inclusive: 900 seconds past is still "DUE", 901 is "LATE", 3600 is still
        // "LATE" and 3601 is "OPEN". An appointment exactly at its time shows nothing.
        const qint64 s = secondsPast(apt, now);
        if (s <= 0)
            return QString();
        if (s <= 900)
            return u"DUE"_s;
        if (s <= 3600)
            return u"LATE"_s;
        return u"OPEN"_s;
    }
    case 1:
    case 7:
        return u"OK"_s;
    case 2:
        return u"IN"_s;
    case 3:
        return u"RESCH"_s;
    case 4:
        return u"MISSED"_s;
    case 5:
        return u"ERROR"_s;
    default:
        return QString();
    }
}

QString twelveHourTime(const QString &timeText)
{
    // A day's rows hold their times as "hh:nn": read by hand, as a format
    // string is parsed again at each call and a day has hundreds of rows.
    const auto digit = [&timeText](int at) {
        const QChar c = timeText.at(at);
        return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
    };
    int hour = -1;
    int minute = -1;
    // The size is tested first because at() needs a valid position. Text of another shape goes to
    // the slower Qt parser.
    if (timeText.size() >= 5 && timeText.at(2) == u':' && digit(0) >= 0 && digit(1) >= 0
        && digit(3) >= 0 && digit(4) >= 0) {
        hour = digit(0) * 10 + digit(1);
        minute = digit(3) * 10 + digit(4);
    } else {
        const QTime time = QTime::fromString(timeText.left(5), u"HH:mm"_s);
        if (time.isValid()) {
            hour = time.hour();
            minute = time.minute();
        }
    }
    // Catches both a text that neither way could read, where the values are still -1, and digits
    // that are no time, such as "25:10".
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return QString();
    // Hours 0 and 12 both show as 12, so "00:15" becomes "12:15".
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    const char16_t text[] = { char16_t(u'0' + shown / 10), char16_t(u'0' + shown % 10), u':',
        char16_t(u'0' + minute / 10), char16_t(u'0' + minute % 10) };
    // The array has no terminating zero, so the length must be given. QString copies the
    // characters, which lets the local array go.
    return QString(reinterpret_cast<const QChar *>(text), 5);
}

// The count is widened before it is negated, so even the smallest int does not overflow.
QString slotsText(int count)
{
    // "0;(#)": the negative section drops the sign and adds the parentheses.
    if (count < 0)
        return u"("_s + QString::number(-qint64(count)) + u")"_s;
    return QString::number(count);
}

QStringList dayCells(
    const BookRow &row, QDate viewDate, QDate today, const Descriptions &descriptions)
{
    QStringList cells = emptyCells();
    // Only the first row of a provider's group at one time shows the provider, time and free
    // slots; groupSlots gives the others a nonzero SharesSlot. With 4 slots and 6 used the status
    // cell reads "(2)". Days before today show "History" instead of a count.
    if (row.SharesSlot == 0) {
        cells[ProviderColumn] = row.Provider;
        cells[TimeColumn] = twelveHourTime(row.TimeText);
        cells[SlotStatusColumn] = viewDate >= today ? slotsText(row.Slot - row.SlotsUsed) : History;
    }
    // An appointment kept and resolved by hand (a potential patient's,
    // closed) shows nothing of itself. The time of its group stays: the
    // rows that share the time show none of their own.
    if (row.Status == KeptByHand)
        return cells;
    cells[PatientColumn] = row.Name;
    // A row that comes from the template alone has no appointment slots, and its cell stays blank
    // rather than showing 0.
    if (row.AptSlots != 0)
        cells[SlotColumn] = slotsText(row.AptSlots);
    cells[PlanColumn] = planText(row, descriptions);
    return cells;
}

// Unlike dayCells, each row shows its own provider and time, the time text is used unchanged, and
// the patient cell stays empty. A row kept by hand is blank throughout.
QStringList historyCells(const BookRow &row, const QDateTime &now, const Descriptions &descriptions)
{
    QStringList cells = emptyCells();
    if (row.Status == KeptByHand)
        return cells;
    cells[ProviderColumn] = row.Provider;
    cells[TimeColumn] = row.TimeText;
    cells[SlotStatusColumn] = statusWord(row.Status, row.Apt, now);
    cells[SlotColumn] = slotsText(row.Slot);
    cells[PlanColumn] = planText(row, descriptions);
    return cells;
}

QStringList dayStyles(const BookRow &row, QDate viewDate, QDate today)
{
    QStringList styles = emptyCells();
    // A blackout styles all the cells and takes precedence over the overbooked mark.
    if (row.InBlackout) {
        for (QString &style : styles)
            style = Blackout;
        return styles;
    }
    // This is the case where dayCells shows a number in parentheses, so the style and the text
    // must keep the same conditions.
    if (row.SharesSlot == 0 && row.Slot < row.SlotsUsed && viewDate >= today)
        styles[SlotStatusColumn] = Overloaded;
    return styles;
}

QStringList historyStyles(const BookRow &row, const QDateTime &now)
{
    QStringList styles = emptyCells();
    const qint64 s = secondsPast(row.Apt, now);
    // An open appointment is marked from one second to one day (86400 seconds) past its time, and
    // older open ones are not. Status 4, shown as "MISSED", is marked whatever its age.
    if ((row.Status == 0 && s >= 1 && s <= 86400) || row.Status == 4)
        styles[SlotStatusColumn] = Overloaded;
    return styles;
}

} // namespace AppointmentCells
