// SPDX-License-Identifier: GPL-2.0-or-later
// The SOAP note window's work for the patient with the longest history:
// generating the current note and showing it, the list of stored notes, and
// showing a long stored note. Opening the window is a window case.
#include "clinic/benchclinic.h"
#include "clinic/windowrows.h"

#include "soap/annotatednotes.h"
#include "soap/inkconverter.h"
#include "soap/noteeditor.h"
#include "soap/notegenerator.h"
#include "soap/notewriterregistry.h"
#include "soap/previousnotes.h"
#include "soap/richtexthelpers.h"
#include "soap/soapnotehost.h"
#include "soap/storednotes.h"

#include "shell/patientwindowkinds.h"

#include "platform/richtext/rtfwriter.h"
#include "platform/spell/spellchecker.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <cstdio>
#include <utility>

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

// A note editor as the window's: the dictionary loaded, the patient's names
// accepted.
struct ShownNote
{
    ShownNote()
        : checker(SpellChecker::defaultDictionary())
    {
        editor.setSpellChecker(&checker);
        editor.resize(900, 600);
    }
    // What the window does to show a note's rich text.
    void show(QByteArrayView rtf) { TerLoadNote(editor, rtf, u"Spinolog"_s); }

    SpellChecker checker;
    NoteEditor editor;
};

Case generateNote(Clinic &clinic)
{
    const QString chart = bigPatientChart();
    std::vector<Statement> statements = noteRows(clinic, chart);
    Db::Database *db = &clinic.database();
    // Every writer the program registers, in its order.
    auto host = std::make_shared<SoapNoteHost>();
    RegisterNoteWriters(host->noteWriters());
    auto shown = std::make_shared<ShownNote>();
    auto lengthShown = std::make_shared<bool>(false);
    // The note generated and shown in the Current page's editor.
    auto ours = [db, chart, host, shown, lengthShown] {
        NoteRequest request;
        request.patientKey = chart;
        request.forceDx = true;
        const QString note = NoteGenerator(*db, host->noteWriters()).GenerateNote(request);
        Q_ASSERT(!note.isEmpty());
        if (!std::exchange(*lengthShown, true))
            std::fprintf(stderr, "GenerateNote: the note is %lld characters\n",
                static_cast<long long>(note.size()));
        shown->show(RtfWriter::fromPlainText(note, u"Tahoma"_s, 10));
    };
    return { clinic.bigName(u"GenerateNote"_s), ours, clinic.rawReader(statements), statements };
}

// The Prior page's list of the patient with a note per visit: the rows as the list
// shows them, each date formatted, without the notes' bytes.
Case priorNotesList(Clinic &clinic)
{
    const QString chart = bigPatientChart();
    clinic.completeBigPatient();
    std::vector<Statement> statements {
        { u"SELECT \"UID\", \"NoteDate\", \"Category\", \"EnteredBy\" FROM "
          "\"SG_DSIRTF\" WHERE \"Chart\" = ? ORDER BY CASE WHEN \"NoteDate\" IS "
          "NULL THEN 1 ELSE 0 END, \"NoteDate\" DESC, \"UID\" DESC"_s,
            { chart } },
    };
    Db::Database *db = &clinic.database();
    auto ours = [db, chart] {
        QStringList shown;
        for (const StoredNotes::NoteEntry &entry : StoredNotes::ChartNotesNewestFirst(*db, chart))
            shown.append(PreviousNotes::ListDate(entry.noteDate));
        Q_ASSERT(!shown.isEmpty());
    };
    return { clinic.bigName(u"PriorNotesList"_s), ours, clinic.rawReader(statements), statements };
}

// One note of about 20 pages shown on the Prior page: the row read, the lock
// test of the handheld's synchronisation, the stored bytes turned into the
// note's rich text and shown in the page's editor.
Case showLongNote(Clinic &clinic)
{
    const QString chart = bigPatientChart();
    QByteArray rtf = "{\\rtf1\\ansi ";
    while (rtf.size() < 20 * 3500)
        rtf += "Cervical rotation limited to the left with pain at end range; "
               "adjusted C5 and T4, ice advised.\\par ";
    rtf += '}';
    clinic.database().execute(
        u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\", \"Category\", "
        "\"VisitType\", \"binNote\", \"EnteredBy\") VALUES (?, ?, 'Long', 'CV', ?, 'PLD')"_s,
        { chart, QDateTime(QDate(2030, 1, 2), QTime(9, 0)), QByteArray(rtf + '\0') });
    Db::Recordset last = clinic.database().openRecordset(
        u"SELECT MAX(\"UID\") FROM \"SG_DSIRTF\""_s, Db::RecordsetType::Snapshot);
    const qint64 uid = last.value(0).toLongLong();
    std::vector<Statement> statements {
        { u"SELECT * FROM \"SG_DSIRTF\" WHERE \"UID\" = ?"_s, { uid } },
    };
    Db::Database *db = &clinic.database();
    auto shown = std::make_shared<ShownNote>();
    auto ours = [db, uid, shown] {
        const PreviousNotes::StoredNote note = PreviousNotes::Read(*db, uid);
        const bool held = PreviousNotes::IsHeldElsewhere(*db, uid);
        const QByteArray text = PassThroughInkConverter().ToRichText(note.bytes);
        Q_ASSERT(!held && text.size() > 60000);
        Q_UNUSED(held);
        shown->show(text);
    };
    return { u"ShowNote20Pages"_s, ours, clinic.rawReader(statements), statements };
}

// The ink annotation window opening: the notes with ink or audio of every
// patient listed, oldest first, and the first shown: its lock test, its row
// with the patient's particulars, the name, its rich text in the editor.
Case inkBrowseOpen(Clinic &clinic)
{
    const QString keys
        = u"SELECT n.\"UID\" FROM \"SG_DSIRTF\" n INNER JOIN \"SG_DP\" p ON n.\"Chart\" = "
          "p.\"Chart\" WHERE n.\"NoteAnnotateMask\" <> 0 ORDER BY CASE WHEN n.\"NoteDate\" IS "
          "NULL THEN 0 ELSE 1 END, n.\"NoteDate\", n.\"Chart\", n.\"UID\""_s;
    qint64 first = 0;
    {
        auto query = clinic.prepare(keys);
        query->exec();
        if (query->next())
            first = query->value(0).toLongLong();
    }
    std::vector<Statement> statements {
        { keys, {} },
        { u"SELECT n.\"UID\", n.\"Chart\", n.\"NoteDate\", n.\"binNote\", "
          "n.\"NoteAnnotateMask\", p.\"title\", p.\"First\", p.\"MI\", "
          "p.\"Last\", p.\"SFX\", p.\"Sex\", p.\"DOB\", p.\"Type\", p.\"DOC\" "
          "FROM \"SG_DSIRTF\" n INNER JOIN \"SG_DP\" p ON n.\"Chart\" = "
          "p.\"Chart\" WHERE n.\"UID\" = ?"_s,
            { first } },
    };
    Db::Database *db = &clinic.database();
    auto shown = std::make_shared<ShownNote>();
    auto ours = [db, shown] {
        AnnotatedNotes notes;
        notes.open(*db);
        Q_ASSERT(notes.count() > 0);
        const bool held = PreviousNotes::IsHeldElsewhere(*db, notes.currentUid());
        Q_ASSERT(!held);
        Q_UNUSED(held);
        const AnnotatedNotes::Note note = notes.read(*db);
        Q_ASSERT(!BuildPatientName(note).isEmpty());
        shown->editor.SetContent(PassThroughInkConverter().ToRichText(note.bytes));
    };
    return { u"InkBrowseOpen"_s, ours, clinic.rawReader(statements), statements };
}

} // namespace

void addSoapCases(Clinic &clinic, std::vector<Case> &cases)
{
    clinic.completeBigPatient();
    cases.push_back(generateNote(clinic));
    cases.push_back(priorNotesList(clinic));
    cases.push_back(showLongNote(clinic));
    cases.push_back(inkBrowseOpen(clinic));
}

} // namespace BenchClinic
