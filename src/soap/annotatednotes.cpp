// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/annotatednotes.h"

#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

using namespace Qt::StringLiterals;

namespace {

// Notes without a date come first, as the old engine sorted them, on both
// engines; two notes of one moment and chart keep the order they were stored in.
const QString BrowseQuery = u"SELECT n.\"UID\" FROM \"SG_DSIRTF\" n INNER JOIN \"SG_DP\" p ON "
                            "n.\"Chart\" = p.\"Chart\" WHERE n.\"NoteAnnotateMask\" <> 0 "
                            "ORDER BY CASE WHEN n.\"NoteDate\" IS NULL THEN 0 ELSE 1 END, "
                            "n.\"NoteDate\", n.\"Chart\", n.\"UID\""_s;

const QString NoteQuery
    = u"SELECT n.\"UID\", n.\"Chart\", n.\"NoteDate\", n.\"binNote\", n.\"NoteAnnotateMask\", "
      "p.\"title\", p.\"First\", p.\"MI\", p.\"Last\", p.\"SFX\", p.\"Sex\", p.\"DOB\", "
      "p.\"Type\", p.\"DOC\" FROM \"SG_DSIRTF\" n INNER JOIN \"SG_DP\" p ON "
      "n.\"Chart\" = p.\"Chart\" WHERE n.\"UID\" = ?"_s;

QString trimmedText(const QVariant &value)
{
    return Db::textOf(value).trimmed();
}

} // namespace

void AnnotatedNotes::open(Db::Database &db)
{
    QList<qint64> uids;
    Db::Recordset rows = db.openRecordset(BrowseQuery, Db::RecordsetType::ForwardOnly);
    for (; !rows.eof(); rows.moveNext())
        uids.append(rows.value(0).toLongLong());
    m_uids = std::move(uids);
    m_position = m_uids.isEmpty() ? -1 : 0;
    m_open = true;
}

void AnnotatedNotes::close()
{
    m_uids.clear();
    m_position = -1;
    m_open = false;
}

qint64 AnnotatedNotes::currentUid() const
{
    return hasCurrent() ? m_uids.at(m_position) : 0;
}

void AnnotatedNotes::moveFirst()
{
    if (!m_uids.isEmpty())
        m_position = 0;
}

void AnnotatedNotes::movePrevious()
{
    if (hasCurrent() && m_position > 0)
        --m_position;
}

void AnnotatedNotes::moveNext()
{
    if (hasCurrent() && m_position < count() - 1)
        ++m_position;
}

void AnnotatedNotes::moveLast()
{
    if (!m_uids.isEmpty())
        m_position = count() - 1;
}

AnnotatedNotes::Note AnnotatedNotes::read(Db::Database &db) const
{
    if (!hasCurrent())
        throw SpinologError(
            ErrorNumber::NoCurrentRecord, u"No current record."_s, u"AnnotatedNotes"_s);
    Db::Recordset row = db.openRecordset(NoteQuery, Db::RecordsetType::Snapshot, { currentUid() });
    if (row.eof())
        throw SpinologError(
            ErrorNumber::RecordDeleted, u"Record is deleted."_s, u"AnnotatedNotes"_s);
    Note note;
    note.uid = row.value(0).toLongLong();
    note.chart = row.value(1).toString();
    note.noteDate = row.value(2);
    note.bytes = row.value(3).toByteArray();
    note.annotateMask = row.value(4);
    note.title = row.value(5);
    note.first = row.value(6);
    note.mi = row.value(7);
    note.last = row.value(8);
    note.sfx = row.value(9);
    note.sex = row.value(10);
    note.dob = row.value(11);
    note.accountType = row.value(12);
    note.provider = row.value(13);
    return note;
}

QString BuildPatientName(const AnnotatedNotes::Note &note)
{
    const QString title = trimmedText(note.title);
    QString name = !title.isEmpty()     ? title + u' '
        : trimmedText(note.sex) == u"M" ? u"Mr. "_s
                                        : u"Ms. "_s;
    name += trimmedText(note.first) + u' ';
    if (const QString mi = trimmedText(note.mi); !mi.isEmpty())
        name += mi + u". "_s;
    name += trimmedText(note.last);
    if (const QString sfx = trimmedText(note.sfx); !sfx.isEmpty())
        name += u", "_s + sfx;
    return name;
}
