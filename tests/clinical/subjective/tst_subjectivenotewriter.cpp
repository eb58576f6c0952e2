// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "clinical/subjective/frmpatientsubjective.h"
#include "clinical/subjective/modsubjective.h"
#include "clinical/subjective/subjectivenotewriter.h"
#include "core/datasession.h"
#include "patient/patientsession.h"
#include "patient/patientwindow.h"
#include "platform/db/database.h"
#include "platform/widgets/bodyview.h"
#include "shell/modpatientspinolog.h"
#include "soap/frmpatientsoapnotes.h"
#include "soap/noteeditor.h"
#include "soap/notegenerator.h"
#include "soap/notewriterregistry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>
#include <QSlider>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

// The Subjective section of the note from the complaints record: golden
// paragraphs from stored records of the demo clinic's catalogues, and a
// complaint recorded in the subjective window reaching the generated note.
class tst_SubjectiveNoteWriter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row too, so every paragraph is generated in
    // a session of its own.
    void init();
    void cleanup();
    void paragraphs_data();
    void paragraphs();
    void newestRecordIsTheVisits();
    void complaintFromTheWindowReachesTheNote();

private:
    QString generate(const NoteRequest &request);

    std::unique_ptr<ShellTestSession> m_test;
};

namespace {

const QString Chart = u"2024-00001"_s;
// Expected notes use CR LF line ends, after the heading as well as between two complaints.
const QString Heading = u"SUBJECTIVE:\r\n"_s;

// Writes the row straight into the public database of the current session, without the subjective
// window. It needs the session that init starts.
void storeRecord(const QString &data, const QDateTime &created)
{
    DataSession::current()->gPublicDB->execute(
        u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") VALUES (?, 'PC', ?, ?)"_s,
        { Chart, created, data });
}

// A fixed time keeps the order of the stored records independent of the day the test runs.
const QDateTime Visit(QDate(2026, 1, 5), QTime(9, 30));

} // namespace

void tst_SubjectiveNoteWriter::init()
{
    m_test = std::make_unique<ShellTestSession>(true, true);
    // Without a usable session the test is skipped with the reason given, rather than failed.
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
}

void tst_SubjectiveNoteWriter::cleanup()
{
    m_test.reset();
    modSubjective::CloseSubjective();
}

// The registry holds the subjective writers alone, so the result can be compared as a whole text,
// with no other section in it.
QString tst_SubjectiveNoteWriter::generate(const NoteRequest &request)
{
    NoteWriterRegistry writers;
    registerSubjectiveNoteWriters(writers);
    return NoteGenerator(*DataSession::current()->gPublicDB, writers).GenerateNote(request);
}

void tst_SubjectiveNoteWriter::paragraphs_data()
{
    QTest::addColumn<QString>("record");
    // An invalid QVariant leaves the option unset. When it is set it arrives as the text "True" or
    // "False", not as a bool.
    QTest::addColumn<QVariant>("npsInteger");
    QTest::addColumn<QString>("note");

    const QString everything
        = u"|LB~EX~3~1~6.5~40~<A01~A05><I01~I02><P*100~PA001~PA003~PY4><7><20><L>|"_s;
    QTest::newRow("complaint with every finding") << everything << QVariant()
                                                  << Heading
            + u"Low back pain (left, low back). Status: Exacerbation. Described as sharp and "
              "aching. Severity: Moderate. Frequency: Constant (76-100% of the day). Pain rated "
              "6.5/10 (7/10 at the last report). Improvement since the last visit: 40% (20% at "
              "the last report). Aggravated by sitting and lifting. Relieved by rest and heat."_s;
    // Each group of details keeps its own words: the onset is no quality.
    QTest::newRow("quality, onset and radiation")
        << u"|LB~EX~~~0~0~< >< ><P*100~PA003~PB004~PE005~PA010~PY4><0><0><L>|"_s << QVariant()
        << Heading
            + u"Low back pain (left, low back). Status: Exacerbation. Described as aching and "
              "stiffness. Onset: after lifting. Radiation: into the thigh."_s;
    // Half points round up: 6.5 becomes 7 and 7.5 becomes 8. Rounding halves to the even number
    // would give 6 for the first, so this pair of values tells the two ways apart.
    QTest::newRow("pain scale as whole numbers")
        << u"|LB~UC~~~6.5~0~< >< >< ><7.5><0><R>|"_s << QVariant(u"True"_s)
        << Heading
            + u"Low back pain (right). Status: Unchanged. Pain rated 7/10 (8/10 at the last report)."_s;
    // The same record as in the row before. The text "False" has to be read as off; a test for a
    // filled value would take it as on and round.
    QTest::newRow("option off keeps the half points")
        << u"|LB~UC~~~6.5~0~< >< >< ><7.5><0><R>|"_s << QVariant(u"False"_s)
        << Heading
            + u"Low back pain (right). Status: Unchanged. Pain rated 6.5/10 (7.5/10 at the last report)."_s;
    // A pain of 0 counts as not given. Neck pain has 0 now and 5 before, so only the earlier value
    // is told; the headache has 0 for both and gets no pain sentence. Each complaint starts a line
    // of its own.
    QTest::newRow("two complaints, one with only an earlier pain")
        << u"|NP~UC~~~0~0~< >< >< ><5><0><B>||HA~IV~~~0~0~< >< >< ><0><0>< >|"_s << QVariant()
        << Heading
            + u"Neck pain (bilateral). Status: Unchanged. Pain last rated 5/10.\r\n"
              "Headache. Status: Initial visit."_s;
    // The complaint itself is known and stays, while its status, severity, frequency, factor and
    // detail vanish together with their labels, so no empty "Status:" is left behind.
    QTest::newRow("ids no catalogue holds are left out")
        << u"|LB~ZZ~9~9~0~0~<A99>< ><P*100~PX999><0><0>< >|"_s << QVariant()
        << Heading + u"Low back pain."_s;
    // The result is the generator's own text for an empty section, without the heading the other
    // rows begin with.
    QTest::newRow("record without complaints")
        << QString() << QVariant() << NoteGenerator::nothingRecorded();
}

void tst_SubjectiveNoteWriter::paragraphs()
{
    QFETCH(QString, record);
    QFETCH(QVariant, npsInteger);
    QFETCH(QString, note);
    storeRecord(record, Visit);
    NoteRequest request;
    request.patientKey = Chart;
    request.npsInteger = npsInteger;
    QCOMPARE(generate(request), note);
}

// Of two records of one chart only the later one is told: its status, its pain of 3 and its
// improvement of 50%. The 0 for the earlier improvement adds no "at the last report" after the
// 50%.
void tst_SubjectiveNoteWriter::newestRecordIsTheVisits()
{
    storeRecord(u"|HA~NP~~~8~0~< >< >< ><0><0>< >|"_s, Visit);
    storeRecord(u"|HA~IM~~~3~50~< >< >< ><8><0>< >|"_s, Visit.addDays(7));
    NoteRequest request;
    request.patientKey = Chart;
    QCOMPARE(generate(request),
        Heading
            + u"Headache. Status: Improving. Pain rated 3/10 (8/10 at the last report). "
              "Improvement since the last visit: 50%."_s);
    // The records stored above belong to another chart, so this one has to come out as having
    // nothing recorded.
    request.patientKey = u"2024-00002"_s;
    QCOMPARE(generate(request), NoteGenerator::nothingRecorded());
}

void tst_SubjectiveNoteWriter::complaintFromTheWindowReachesTheNote()
{
    m_test->openPatients({ Chart });
    ShowPatientForm(u"Subjective"_s);
    // The QPointer turns null when the window is deleted, which is what the check after the note
    // window opens relies on. A plain pointer would dangle there.
    QPointer<frmPatientSubjective> subjective
        = qobject_cast<frmPatientSubjective *>(FindPatientWindow(Chart, u"Subjective"_s));
    QVERIFY(subjective);
    ShellTestSession::settle();

    // Low back pain picked on the body view's region 4, pain 7, left side.
    auto *body = subjective->findChild<BodyView *>(u"cBodyView"_s);
    // The view gets a known size before the click, because the centre of a region is asked for as
    // a point in the widget.
    body->resize(200, 400);
    const BodyDrawing *drawing = body->drawing();
    QVERIFY(drawing);
    // The region is looked up by its number, since its place in the list need not match. If there
    // is none, the loop ends at the size of the list and the check below fails instead of reading
    // past the end.
    int region = 0;
    while (region < drawing->regions.size() && drawing->regions.at(region).number != 4)
        ++region;
    QVERIFY(region < drawing->regions.size());
    QTest::mouseClick(body, Qt::LeftButton, {}, body->regionCentre(region).toPoint());
    auto *tree = subjective->findChild<QTreeWidget *>(u"tvwListNew"_s);
    // The search has to be recursive to reach items below the top level. Exactly one match is
    // required before the first is used.
    const QList<QTreeWidgetItem *> found
        = tree->findItems(u"Low back pain"_s, Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    tree->setCurrentItem(found.first());
    // Making an item current does not send itemActivated, so the test emits the signal that a
    // user's activation would send.
    Q_EMIT tree->itemActivated(found.first(), 0);
    // Pain and side are set after the complaint was activated; they return in the note as "7/10"
    // and "(left)".
    subjective->findChild<QSlider *>(u"cPainScale"_s)->setValue(7);
    subjective->findChild<QAbstractButton *>(u"cLeft"_s)->click();
    subjective->findChild<QAbstractButton *>(u"cButton_2"_s)->click();
    ShellTestSession::settle();

    // The note window saves and closes the patient's other windows first.
    ShowPatientForm(u"SOAPNotes"_s);
    auto *notes = qobject_cast<frmPatientSOAPNotes *>(FindPatientWindow(Chart, u"SOAPNotes"_s));
    QVERIFY(notes);
    notes->GenerateSOAPNote();
    ShellTestSession::settle();
    // The pointer is null only if the window object is gone, not merely hidden.
    QVERIFY2(!subjective, "the subjective window was saved and closed");
    const QString note = notes->editor(frmPatientSOAPNotes::PageNew)->toPlainText();
    // Looks for the sentence within the note, as the window may generate other sections around it.
    // The test sets no status, so "Initial visit" has to come from recording the new complaint.
    QVERIFY2(note.contains(u"Low back pain (left). Status: Initial visit. Pain rated 7/10."_s),
        qPrintable(note));
    // The generated note is not kept: No to the closing question.
    m_test->core().boxes().answer(MsgBoxAnswer::No);
    // The answer is given beforehand because the question comes up while closeWindow runs. The
    // close has to succeed with it.
    QVERIFY(notes->closeWindow());
    ShellTestSession::settle();
}

QTEST_MAIN(tst_SubjectiveNoteWriter)
#include "tst_subjectivenotewriter.moc"
