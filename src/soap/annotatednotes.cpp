// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/annotatednotes.h"

#include "soap/previousnotes.h"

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

// The note's whole row, which a save over it merges against, and then its
// patient's particulars.
const QString NoteQuery = u"SELECT * FROM \"SG_DSIRTF\" WHERE \"UID\" = ?"_s;
// The read method takes these columns by position, so their order here and the indexes there must
// change together.
const QString PatientQuery
    = u"SELECT \"title\", \"First\", \"MI\", \"Last\", \"SFX\", \"Sex\", \"DOB\", \"Type\", "
      "\"DOC\" FROM \"SG_DP\" WHERE \"Chart\" = ?"_s;

// A part made only of blanks comes out empty, which lets BuildPatientName leave it out along with
// its punctuation.
QString trimmedText(const QVariant &value)
{
    return Db::textOf(value).trimmed();
}

} // namespace

// The UIDs are gathered in a local list and the members are set only after the last row. If the
// query or a row fails with an exception, the former set and its position remain as they were.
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

// Gives 0 when there is no current note, so check hasCurrent before using the result as a key.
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
    // With three notes the last position is 2, and a further move from there leaves it at 2.
    if (hasCurrent() && m_position < count() - 1)
        ++m_position;
}

void AnnotatedNotes::moveLast()
{
    if (!m_uids.isEmpty())
        m_position = count() - 1;
}

// Fetches the note afresh by its UID, then its patient by the chart found in that row. The
// position and the list are left alone even when this throws, so the caller can still move on to
// another note.
AnnotatedNotes::Note AnnotatedNotes::read(Db::Database &db) const
{
    if (!hasCurrent())
        throw SpinologError(
            ErrorNumber::NoCurrentRecord, u"No current record."_s, u"AnnotatedNotes"_s);
    // One error serves both a missing note and a missing patient.
    const auto deleted = [] {
        return SpinologError(
            ErrorNumber::RecordDeleted, u"Record is deleted."_s, u"AnnotatedNotes"_s);
    };
    const Db::Recordset row
        = db.openRecordset(NoteQuery, Db::RecordsetType::Snapshot, { currentUid() });
    if (row.eof())
        throw deleted();
    Note note;
    note.uid = row.value(u"UID"_s).toLongLong();
    note.chart = row.value(u"Chart"_s).toString();
    note.noteDate = row.value(u"NoteDate"_s);
    note.bytes = row.value(u"binNote"_s).toByteArray();
    note.annotateMask = row.value(u"NoteAnnotateMask"_s);
    note.shown = PreviousNotes::ShownNote(row);
    // A note is browsed with its patient only.
    const Db::Recordset patient
        = db.openRecordset(PatientQuery, Db::RecordsetType::Snapshot, { note.chart });
    // The browsing query joins notes to patients, so the patient was there when the set was opened
    // and an empty result means it has gone since.
    if (patient.eof())
        throw deleted();
    note.title = patient.value(0);
    note.first = patient.value(1);
    note.mi = patient.value(2);
    note.last = patient.value(3);
    note.sfx = patient.value(4);
    note.sex = patient.value(5);
    note.dob = patient.value(6);
    note.accountType = patient.value(7);
    note.provider = patient.value(8);
    return note;
}

// With no title, sex "M", first name "John", initial "Q", last name "Public" and suffix "Jr", the
// result is "Mr. John Q. Public, Jr".
QString BuildPatientName(const AnnotatedNotes::Note &note)
{
    const QString title = trimmedText(note.title);
    // A stored title wins and the sex is then not looked at. The comparison is case-sensitive, so
    // "m" gives "Ms. " just as an empty sex does.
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
