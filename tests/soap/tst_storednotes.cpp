// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "soap/noteeditor.h"
#include "soap/storednotes.h"

#include "core/clssgdatabase.h"
#include "core/datasession.h"
#include "core/datasetup.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/richtext/notebytes.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

// The stored notes: one note per chart and minute, the byte form of a note,
// and the newest-first walk over a chart's notes.
class tst_StoredNotes : public QObject
{
    Q_OBJECT

private slots:
    void firstFreeTime_data();
    void firstFreeTime();
    void addedNoteKeepsItsFields();
    void addedThroughTheSession_data();
    void addedThroughTheSession();
    void categoriesAsTheSessionReadThem();
    void noteBytesEndInOneZero();
    void charactersOutsideTheCodePageSurvive();
    void newestFirstWalk_data();
    void newestFirstWalk();
};

namespace {

const QString Chart = u"T-200"_s;
const QString Other = u"T-100"_s;

QDateTime may3(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2004, 5, 3), QTime(hour, minute, second));
}

void addNote(Db::Database &db, const QString &chart, const QDateTime &when)
{
    db.execute(u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\", \"Category\", \"VisitType\") "
               "VALUES (?, ?, 'ROV', 'CV')"_s,
        { chart, when });
}

} // namespace

struct Note
{
    QString chart;
    QDateTime when;
};
Q_DECLARE_METATYPE(Note)

void tst_StoredNotes::firstFreeTime_data()
{
    QTest::addColumn<QList<Note>>("existing");
    QTest::addColumn<int>("step");
    QTest::addColumn<QDateTime>("stored");
    QTest::newRow("free minute stays") << QList<Note> {} << 60 << may3(10, 15);
    QTest::newRow("10:15 and 10:16 taken: 10:17")
        << QList<Note> { { Chart, may3(10, 15) }, { Chart, may3(10, 16) } } << 60 << may3(10, 17);
    QTest::newRow("another chart's note does not move it")
        << QList<Note> { { Other, may3(10, 15) } } << 60 << may3(10, 15);
    QTest::newRow("a changed date moves on by a second")
        << QList<Note> { { Chart, may3(10, 15) } } << 1 << may3(10, 15, 1);
}

void tst_StoredNotes::firstFreeTime()
{
    QFETCH(QList<Note>, existing);
    QFETCH(int, step);
    QFETCH(QDateTime, stored);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    for (const Note &note : std::as_const(existing))
        addNote(test.db(), note.chart, note.when);
    Db::Recordset notes = test.db().openTable(u"SG_DSIRTF"_s);
    QCOMPARE(StoredNotes::FreeNoteTime(notes, Chart, may3(10, 15), step), stored);
}

void tst_StoredNotes::addedNoteKeepsItsFields()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addNote(test.db(), Chart, may3(10, 15));
    Db::Recordset notes = test.db().openTable(u"SG_DSIRTF"_s);
    const QByteArray bytes = NoteBytes::fromRtf("{\\rtf1 Lumbar pain.\\par}");
    StoredNotes::CurrentNote note { Chart, may3(10, 15), u"Re-exam"_s, StoredNotes::VisitType(true),
        bytes, u"PLD"_s };
    QCOMPARE(StoredNotes::AddCurrentNote(test.db(), notes, note), may3(10, 16));

    Db::Recordset row = test.db().openRecordset(
        u"SELECT * FROM \"SG_DSIRTF\" WHERE \"Chart\" = ? AND \"NoteDate\" = ?"_s,
        Db::RecordsetType::Snapshot, { Chart, may3(10, 16) });
    QVERIFY(!row.eof());
    QCOMPARE(row.value(u"Category"_s).toString(), u"Re-exam"_s);
    QCOMPARE(row.value(u"VisitType"_s).toString(), u"NV"_s);
    QCOMPARE(row.value(u"EnteredBy"_s).toString(), u"PLD"_s);
    QCOMPARE(row.value(u"binNote"_s).toByteArray(), bytes);
    QVERIFY(!row.value(u"ReplicationModified"_s).isNull());
    QCOMPARE(StoredNotes::VisitType(false), u"CV"_s);
}

void tst_StoredNotes::addedThroughTheSession_data()
{
    QTest::addColumn<bool>("tableOpen");
    QTest::newRow("the session's note table") << true;
    QTest::newRow("a table opened for the note") << false;
}

void tst_StoredNotes::addedThroughTheSession()
{
    QFETCH(bool, tableOpen);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    DataSession &session = test.data();
    if (!tableOpen)
        session.gStoredNoteRS.close();
    QCOMPARE(session.gStoredNoteRS.isOpen(), tableOpen);
    addNote(test.db(), Chart, may3(10, 15));
    StoredNotes::CurrentNote note { Chart, may3(10, 15), u"ROV"_s, StoredNotes::VisitType(false),
        NoteBytes::fromRtf("{\\rtf1 Neck.\\par}"), u"PLD"_s };
    // Either way the search for a free minute sees the note stored before.
    QCOMPARE(StoredNotes::AddCurrentNote(session, note), may3(10, 16));
    QCOMPARE(StoredNotes::AddCurrentNote(session, note), may3(10, 17));
    Db::Recordset count
        = test.db().openRecordset(u"SELECT COUNT(*) AS n FROM \"SG_DSIRTF\" WHERE \"Chart\" = ?"_s,
            Db::RecordsetType::Snapshot, { Chart });
    QCOMPARE(count.value(u"n"_s).toInt(), 3);
    QCOMPARE(session.gStoredNoteRS.isOpen(), tableOpen);
}

void tst_StoredNotes::categoriesAsTheSessionReadThem()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    DataSession &session = test.data();
    QVERIFY(StoredNotes::Categories(&session).isEmpty());
    const clsSGDatabase &environment = *session.gDBEnvironment;
    QVERIFY(QFile::copy(DataSetup::verbiageTemplatePath(environment.FullPublicRootPath()),
        environment.VerbiagePathName()));
    QVERIFY(OpenDesktopData(true, false, false));
    const auto category = [&](const QString &owner, const QVariant &description, int order) {
        session.gVerbiageDB->execute(u"INSERT INTO \"tblSGVSOAPCategory\" (\"Owner\", "
                                     "\"Description\", \"ZOrder\") VALUES (?, ?, ?)"_s,
            { owner, description, order });
    };
    category(u"*PUBLIC"_s, u"Re-exam"_s, 2);
    category(u"*PUBLIC"_s, QVariant(), 3);
    category(u"PLD"_s, u"Own"_s, 0);
    category(u"*PUBLIC"_s, u"ROV"_s, 1);
    session.gSOAPCategoryRS.requery();
    // The site's own in their order, a Null one as an empty text.
    const QStringList expected = { u"ROV"_s, u"Re-exam"_s, QString() };
    QCOMPARE(StoredNotes::Categories(&session), expected);
    // A second window reads them all again: the shared rows are not left at
    // their end.
    QCOMPARE(StoredNotes::Categories(&session), expected);
    QVERIFY(StoredNotes::Categories(nullptr).isEmpty());
    QVERIFY(OpenDesktopData(false, false, false));
}

void tst_StoredNotes::noteBytesEndInOneZero()
{
    // A note of n characters is stored in n + 1 bytes, the last one 0.
    const QByteArray rtf = "{\\rtf1 " + QByteArray(1000 - 12, 'a') + "\\par}";
    QCOMPARE(rtf.size(), 1000);
    const QByteArray stored = NoteBytes::fromRtf(rtf);
    QCOMPARE(stored.size(), 1001);
    QCOMPARE(stored.back(), '\0');
    QCOMPARE(stored.left(1000), rtf);
}

void tst_StoredNotes::charactersOutsideTheCodePageSurvive()
{
    NoteEditor editor;
    editor.SetContent(QByteArray());
    editor.InsertText(u"Pain 7\u20444 \u2192 better, caf\u00e9"_s);
    const QByteArray stored = NoteBytes::fromRtf(editor.GetContent());
    QVERIFY2(stored.contains("\\u8260?"), stored.constData());
    NoteEditor reader;
    reader.SetContent(NoteBytes::toRtf(stored));
    QCOMPARE(reader.toPlainText(), u"Pain 7\u20444 \u2192 better, caf\u00e9"_s);
}

void tst_StoredNotes::newestFirstWalk_data()
{
    QTest::addColumn<QList<Note>>("existing");
    QTest::addColumn<QList<QDateTime>>("walked");
    QTest::newRow("no notes") << QList<Note> {} << QList<QDateTime> {};
    QTest::newRow("only charts that sort before it")
        << QList<Note> { { Other, may3(9, 0) } } << QList<QDateTime> {};
    QTest::newRow("latest first, seconds apart")
        << QList<Note> { { Chart, may3(10, 15, 0) }, { Chart, may3(10, 15, 30) },
               { Other, may3(11, 0) }, { Chart, may3(8, 0) } }
        << QList<QDateTime> { may3(10, 15, 30), may3(10, 15, 0), may3(8, 0) };
    QTest::newRow("notes without a date last") << QList<Note> {
        { Chart, QDateTime() }, { Chart, may3(8, 0) }, { Other, QDateTime() }, { Chart, may3(9, 0) }
    } << QList<QDateTime> { may3(9, 0), may3(8, 0), QDateTime() };
}

void tst_StoredNotes::newestFirstWalk()
{
    QFETCH(QList<Note>, existing);
    QFETCH(QList<QDateTime>, walked);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    for (const Note &note : std::as_const(existing))
        addNote(test.db(), note.chart, note.when);
    QList<QDateTime> found;
    const QList<StoredNotes::NoteEntry> entries
        = StoredNotes::ChartNotesNewestFirst(test.db(), Chart);
    for (const StoredNotes::NoteEntry &entry : entries) {
        found.append(entry.noteDate);
        QVERIFY(entry.uid > 0);
        QCOMPARE(entry.category, u"ROV"_s);
    }
    QCOMPARE(found, walked);
}

QTEST_MAIN(tst_StoredNotes)
#include "tst_storednotes.moc"
