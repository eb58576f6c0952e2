// SPDX-License-Identifier: GPL-2.0-or-later
#include "appointmentrows.h"

#include "patient/rowmerge.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"
#include "schedule/storedtext.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace AppointmentRows {

namespace {

// Reads and writes appointment rows and eight-line plans through the database handed in, and opens
// no transaction of its own. Reading takes two steps: the plan ids come from the appointment or
// office plan row, then fillProcedures() looks up the procedure entries of those ids in a second
// statement. Writing goes the other way: save() edits an existing row from columnValues() and
// hands a record without a RecordID to insert(). Plans read from a row keep their gaps, while
// plans written to one are packed into the first columns. The note parser works on text alone and
// fills just ids and statuses.
const QString Source = u"modAppointment"_s;
const QString OneRow = u"SELECT * FROM \"tblAppointment\" WHERE \"RecordID\" = ?"_s;

// Stored times keep whole seconds, as the office program's text form does.
QDateTime toSeconds(const QDateTime &value)
{
    // QTime gives -1 for the hour of an invalid time, so an invalid value has to leave before it
    // is taken apart.
    if (!value.isValid())
        return value;
    QDateTime seconds = value;
    // Milliseconds are cut off, not rounded: 09:30:15.900 becomes 09:30:15.
    seconds.setTime(QTime(value.time().hour(), value.time().minute(), value.time().second()));
    return seconds;
}

QVariant idOrNull(const QString &id)
{
    // An empty text becomes a Null variant, so saveOfficePlan() stores a line without a status as
    // Null and not as an empty string.
    return id.isEmpty() ? QVariant() : QVariant(id);
}

void writeFields(Db::Recordset &row, const AppointmentRecord &record, const QDateTime &now)
{
    // The hash has no fixed order, which is harmless because each column is set on its own. The
    // stamp is kept out of columnValues(), so that map depends on the record alone.
    const QHash<QString, QVariant> values = columnValues(record);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.setValue(it.key(), it.value());
    row.setValue(u"ReplicationModified"_s, now);
}

[[noreturn]] void badEntry()
{
    throw SpinologError(
        ErrorNumber::InvalidProcedureCall, u"Invalid procedure call or argument"_s, Source);
}

// InStr: the 1-based position of `what` in `text` from `start` (1-based),
// 0 when it is not there.
int inStr(int start, const QString &text, QChar what)
{
    // QString::indexOf() counts a negative start from the end of the text, so lower values are
    // raised to the first character.
    if (start < 1)
        start = 1;
    // indexOf() gives -1 for no hit, which the added 1 turns into 0. Searching "a<b" for "<" from
    // 1 finds index 1 and returns 2.
    return int(text.indexOf(what, start - 1)) + 1;
}

} // namespace

QString planIdColumn(int line)
{
    return u"PlanID"_s + QString::number(line);
}

QString planStatusColumn(int line)
{
    return u"PlanStatus"_s + QString::number(line);
}

QString procedureColumn(int entry)
{
    return u"PID"_s + QString::number(entry);
}

bool load(Db::Database &db, AppointmentRecord &record)
{
    for (PlanLine &line : record.PlanLines)
        line.clear();
    Db::Recordset row = db.openRecordset(OneRow, Db::RecordsetType::Snapshot, { record.RecordID });
    if (row.eof())
        return false;
    record.Chart = Db::textOf(row.value(u"Chart"_s));
    record.Status = row.value(u"Status"_s).toInt();
    record.Slot = row.value(u"Slot"_s).toInt();
    record.Provider = Db::textOf(row.value(u"Provider"_s));
    record.Name = Db::textOf(row.value(u"Name"_s));
    record.Remarks = Db::textOf(row.value(u"Remarks"_s));
    for (int i = 0; i < 8; ++i) {
        const QVariant id = row.value(planIdColumn(i));
        if (!id.isNull()) {
            record.PlanLines[i].ID = id.toString();
            record.PlanLines[i].Status = u"A"_s;
        }
    }
    row.close();
    // Has to follow the loop above, because the lookup goes by the ids now in the lines.
    fillProcedures(db, record.PlanLines);
    return true;
}

void readListed(const Db::Recordset &row, BookRow &record)
{
    // Looks up every column position again on each call. For a read of many rows, build one
    // ListedColumns and use the other overload.
    readListed(row, ListedColumns(row), record);
}

ListedColumns::ListedColumns(const Db::Recordset &rows)
    : apt(rows.fieldPosition(u"Apt"_s))
    , chart(rows.fieldPosition(u"Chart"_s))
    , name(rows.fieldPosition(u"Name"_s))
    , provider(rows.fieldPosition(u"Provider"_s))
    , recordId(rows.fieldPosition(u"RecordID"_s))
    , remarks(rows.fieldPosition(u"Remarks"_s))
    , status(rows.fieldPosition(u"Status"_s))
{
    // The positions hold only for reads with the same column order as this one.
    for (int k = 0; k < 8; ++k)
        planIds[k] = rows.fieldPosition(planIdColumn(k));
}

void readListed(const Db::Recordset &row, const ListedColumns &columns, BookRow &record)
{
    const QVariant apt = row.value(columns.apt);
    record.Apt = apt.isNull() ? QDateTime() : apt.toDateTime();
    record.Chart = Db::textOf(row.value(columns.chart));
    record.Name = Db::textOf(row.value(columns.name));
    for (int k = 0; k < 8; ++k)
        record.PlanIDs[k] = Db::textOf(row.value(columns.planIds[k]));
    record.Provider = Db::textOf(row.value(columns.provider));
    record.RecordID = row.value(columns.recordId).toInt();
    record.Remarks = Db::textOf(row.value(columns.remarks));
    record.Status = row.value(columns.status).toInt();
}

AppointmentRecord appointmentOf(const BookRow &row)
{
    AppointmentRecord record;
    // Assigns just the shared base part, so the plan lines have to be filled separately below.
    static_cast<AppointmentFields &>(record) = row;
    // Only the ids are set; the status and the procedure entries stay as a new PlanLine has them.
    for (int k = 0; k < 8; ++k)
        record.PlanLines[k].ID = row.PlanIDs[k];
    return record;
}

QHash<QString, QVariant> columnValues(const AppointmentRecord &record)
{
    // Status is left out on purpose of this map: save() writes what is listed here, so adding it
    // would let an edit overwrite the row's status.
    QHash<QString, QVariant> values {
        { u"Apt"_s, toSeconds(record.Apt) },
        { u"Chart"_s, record.Chart },
        { u"Slot"_s, record.Slot },
        { u"Provider"_s, record.Provider },
        { u"Name"_s, record.Name },
        { u"Remarks"_s, record.Remarks.left(50) },
    };
    // Only the active lines are stored, packed into the first columns.
    int column = 0;
    for (const PlanLine &line : record.PlanLines) {
        if (line.isActive())
            values.insert(planIdColumn(column++), line.ID);
    }
    // The unused columns are set to Null explicitly. Without this, a plan cut from five lines to
    // three would keep its old ids in PlanID3 and PlanID4.
    for (; column < 8; ++column)
        values.insert(planIdColumn(column), QVariant());
    return values;
}

void save(Db::Database &db, const AppointmentRecord &record, RowMerge *shown)
{
    const QDateTime now = Clock::now();
    // A RecordID of 0 means the record has no row yet, so there is nothing to merge and `shown` is
    // not used.
    if (record.RecordID == 0) {
        insert(db, record, 0);
        return;
    }
    Db::Recordset row = db.openRecordset(OneRow, Db::RecordsetType::Dynaset, { record.RecordID });
    if (row.eof()) {
        throw SpinologError(ErrorNumber::RecordDeleted,
            u"The appointment has been deleted by another workstation."_s, Source);
    }
    row.setLockEdits(false);
    row.edit();
    // The writing is passed as a callback, so the merge decides when the record's values reach the
    // row. If it raises, update() below is not reached.
    if (shown)
        shown->merge(row, [&] { writeFields(row, record, now); });
    else
        writeFields(row, record, now);
    row.update();
}

bool isChartBooked(Db::Database &db, const QString &chart)
{
    Db::Recordset taken
        = db.openRecordset(u"SELECT COUNT(*) FROM \"tblAppointment\" WHERE \"Chart\" = ?"_s,
            Db::RecordsetType::Snapshot, { chart });
    // COUNT(*) gives one row even when nothing matches, so no eof() test is needed. Rows of every
    // Status count.
    return taken.value(0).toInt() != 0;
}

std::optional<int> potentialSlots(Db::Database &db, const QString &provider)
{
    Db::Recordset row = db.openRecordset(u"SELECT \"Data\" FROM \"tblGeneral\" WHERE \"ID\" = ?"_s,
        Db::RecordsetType::Snapshot, { QString(u"POTENTIAL_SLOTS~"_s + provider) });
    if (row.eof())
        return std::nullopt;
    bool ok = false;
    // Surrounding blanks are accepted: " 2 " gives 2, while "two" and a Null give 0. That 0
    // differs from the empty result above, which means that the row itself is missing.
    const int stored = row.value(0).toString().trimmed().toInt(&ok);
    return ok ? stored : 0;
}

void insert(Db::Database &db, const AppointmentRecord &record, int status)
{
    // One statement per row: a pattern of fifteen rows is one round trip each.
    QString columns;
    QString marks;
    // Columns and marks grow in the same loop so that they stay equal in number: 8 fixed ones and
    // 8 for the plan, 16 in all.
    for (int i = 0; i < 8; ++i) {
        columns += u", \""_s + planIdColumn(i) + u'"';
        marks += u", ?"_s;
    }
    const QString statement = u"INSERT INTO \"tblAppointment\" (\"Status\", \"Apt\", "
                              "\"Chart\", \"Slot\", \"Provider\", \"Name\", "
                              "\"Remarks\", \"ReplicationModified\""_s
        + columns + u") VALUES (?, ?, ?, ?, ?, ?, ?, ?"_s + marks + u')';
    // Values are bound by position, so this order must match the column list in the statement
    // above.
    QVariantList values { status, toSeconds(record.Apt), storedText(record.Chart), record.Slot,
        storedText(record.Provider), storedText(record.Name), storedText(record.Remarks.left(50)),
        Clock::now() };
    for (const PlanLine &line : record.PlanLines) {
        if (line.isActive())
            values.append(line.ID);
    }
    // Fills up to the 16 marks of the statement. With three active lines there are 8 + 3 = 11
    // values, and five Nulls follow.
    while (values.size() < 16)
        values.append(QVariant());
    db.execute(statement, values);
}

bool complete(Db::Database &db, qint32 recordId)
{
    return db.execute(u"UPDATE \"tblAppointment\" SET \"Status\" = 1, "
                      "\"ReplicationModified\" = ? WHERE \"RecordID\" = ?"_s,
               { Clock::now(), recordId })
        > 0;
}

bool stamp(Db::Database &db, qint32 recordId, const QString &word)
{
    Db::Recordset row = db.openRecordset(OneRow, Db::RecordsetType::Dynaset, { recordId });
    if (row.eof())
        return false;
    row.setLockEdits(true);
    row.edit();
    const QDateTime now = Clock::now();
    // A word other than IN or OUT sets neither time, but the row is still stamped and the result
    // is true.
    const QString upper = word.toUpper();
    if (upper == QLatin1String("IN"))
        row.setValue(u"TimeIn"_s, now);
    else if (upper == QLatin1String("OUT"))
        row.setValue(u"TimeOut"_s, now);
    row.setValue(u"ReplicationModified"_s, now);
    row.update();
    return true;
}

QString proceduresStatement(int ids)
{
    // ID comes first, so procedure entry k is at position k + 1; fillProcedures() reads by these
    // positions.
    QString columns = u"\"ID\""_s;
    for (int k = 0; k < 8; ++k)
        columns += u", \""_s + procedureColumn(k) + u'"';
    QStringList marks;
    // One mark for each id. With 0 ids the list would be an empty IN (), so callers have to rule
    // that out first.
    for (int i = 0; i < ids; ++i)
        marks.append(u"?"_s);
    return u"SELECT "_s + columns + u" FROM \"tblSGVModality\" WHERE \"ID\" IN ("_s
        + marks.join(u',') + u')';
}

void fillProcedures(Db::Database &db, AppointmentPlan &plan)
{
    QVariantList ids;
    // Each id is asked for once: lines with the ids A, B, A give two marks, not three.
    for (const PlanLine &line : plan) {
        if (!line.ID.isEmpty() && !ids.contains(line.ID))
            ids.append(line.ID);
    }
    if (ids.isEmpty())
        return;
    Db::Recordset rows
        = db.openRecordset(proceduresStatement(int(ids.size())), Db::RecordsetType::Snapshot, ids);
    for (; !rows.eof(); rows.moveNext()) {
        const QString id = rows.value(0).toString();
        // The search goes on after a match, because several lines may carry the same id and each
        // needs the entries.
        for (PlanLine &line : plan) {
            if (line.ID != id)
                continue;
            for (int k = 0; k < 8; ++k)
                line.PID[k] = Db::textOf(rows.value(k + 1));
        }
    }
}

AppointmentPlan loadOfficePlan(Db::Database &db, const QString &chart, bool activeOnly)
{
    AppointmentPlan plan;
    Db::Recordset row = db.openRecordset(
        u"SELECT * FROM \"tblPlan\" WHERE \"Chart\" = ?"_s, Db::RecordsetType::Snapshot, { chart });
    if (row.eof())
        return plan;
    for (int i = 0; i < 8; ++i) {
        const QVariant id = row.value(planIdColumn(i));
        const QString status = Db::textOf(row.value(planStatusColumn(i)));
        // Skipping leaves the line empty at its position instead of moving later lines up. A Null
        // status reads as empty text, so activeOnly leaves that line out.
        if (id.isNull() || (activeOnly && status != QLatin1String("A")))
            continue;
        plan[i].ID = id.toString();
        plan[i].Status = status;
    }
    row.close();
    fillProcedures(db, plan);
    return plan;
}

void saveOfficePlan(Db::Database &db, const QString &chart, const AppointmentPlan &plan)
{
    Db::Recordset row = db.openRecordset(
        u"SELECT * FROM \"tblPlan\" WHERE \"Chart\" = ?"_s, Db::RecordsetType::Dynaset, { chart });
    // Both branches only open the row for writing; the single update() at the end stores either
    // the new row or the edit.
    if (row.eof()) {
        row.addNew();
        row.setValue(u"Chart"_s, chart);
    } else {
        row.setLockEdits(true);
        row.edit();
    }
    int column = 0;
    // Inactive lines are kept here along with their status, unlike in columnValues(), where they
    // are dropped.
    for (const PlanLine &line : plan) {
        if (line.ID.isEmpty())
            continue;
        row.setValue(planIdColumn(column), line.ID);
        row.setValue(planStatusColumn(column), idOrNull(line.Status));
        ++column;
    }
    // Id and status are cleared together, so a shortened plan leaves no old line behind in the
    // later columns.
    for (; column < 8; ++column) {
        row.setValue(planIdColumn(column), QVariant());
        row.setValue(planStatusColumn(column), QVariant());
    }
    row.setValue(u"ReplicationModified"_s, Clock::now());
    row.update();
}

std::optional<AppointmentPlan> progressNotePlan(Db::Database &db, const QString &chart)
{
    Db::QueryDef query = db.queryDef(u"qryPatientPlanSpinolog"_s);
    query.setParameter(u"Chart"_s, chart);
    query.setParameter(u"Type"_s, u"P"_s);
    Db::Recordset rows = query.openRecordset(Db::RecordsetType::Snapshot);
    // Only the first row is used, so the query has to return the newest note first.
    if (rows.eof())
        return std::nullopt;
    return parseProgressNotePlan(Db::textOf(rows.value(u"Data"_s)));
}

std::optional<AppointmentPlan> parseProgressNotePlan(const QString &data)
{
    // The third item "<...>": each search starts one past the previous hit,
    // and a failed one (0) sends the next back to the first character.
    int open = 0;
    // In "<a><b><c~>" the three hits are at 1, 4 and 7, so the item taken is "<c~>".
    for (int n = 0; n < 3; ++n)
        open = inStr(open + 1, data, u'<');
    QString item;
    if (open > 0) {
        const int close = inStr(open, data, u'>');
        if (close > 0)
            item = data.mid(open - 1, close - open + 1);
    }
    // Three characters are just the brackets and the tilde, "<~>", which hold no entry.
    if (item.size() <= 3)
        return std::nullopt;
    // Without the "<" and the closing "~>".
    const QString list = item.mid(1, item.size() - 3);
    AppointmentPlan plan;
    int position = 1;
    // For "12:x~34:y" the first colon is at 3, giving id "12", and the tilde at 5 moves the
    // position to 6. The next colon at 8 gives "34"; no tilde follows, so the position becomes 0
    // and the loop ends. The text after a colon is not used, and entries past the eighth are not
    // read.
    for (int line = 0; line < 8 && position != 0; ++line) {
        const int colon = inStr(position, list, u':');
        if (colon == 0)
            badEntry();
        plan[line].ID = list.mid(position - 1, colon - position).trimmed();
        plan[line].Status = u"A"_s;
        const int tilde = inStr(colon, list, u'~');
        position = tilde > 0 ? tilde + 1 : 0;
    }
    return plan;
}

} // namespace AppointmentRows
