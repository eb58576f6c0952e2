// SPDX-License-Identifier: GPL-2.0-or-later
#include "diagnosistest.h"

#include "clinical/diagnosis/diagnosiswindows.h"
#include "platform/db/database.h"
#include "soap/dxsetnotewriter.h"
#include "soap/notegenerator.h"
#include "soap/notewriterregistry.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace DiagnosisTest;

// The note's assessment and plan, written from a stored diagnosis set and a
// stored treatment plan.
class tst_DiagnosisNotes : public QObject
{
    Q_OBJECT

private slots:
    void assessmentAndPlan_data();
    void assessmentAndPlan();
};

void tst_DiagnosisNotes::assessmentAndPlan_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<bool>("suppressDx");
    QTest::addColumn<QString>("note");
    // The stored set has TST1 in DX1, an empty DX2 and TST2 in DX3. The note numbers them 1 and 2,
    // without a gap for the empty slot, and the set's narrative follows.
    const QString assessment = u"ASSESSMENT:\r\nDiagnoses:\r\n1. Pain in the neck (T01.1)\r\n"
                               "2. Pain in the back (T02.2)\r\nNeck and back pain after a fall."_s;
    // V1 becomes the visit status. In the third field "~" ends each modality and ":" parts it from
    // its regions: M1 with R1 and R2 gives one phrase joined by "and", M2 with R3 the next after a
    // semicolon. The last field's "Ice at home" is not expected in the note.
    QTest::newRow("modalities with regions and a visit status")
        << u"< ><V1><M1:R1, R2~M2:R3~><Ice at home>"_s << false
        << QString(assessment
               + u"\r\n\r\nPLAN:\r\nTreatment: Spinal manipulation to the cervical and thoracic "
                 "regions; Moist heat to the lumbar region.\r\nVisit status: Routine visit."_s);
    // MX has no regions, so its phrase ends without "to the".
    QTest::newRow("ids the catalogues lost are named by their id")
        << u"< >< ><M1:RX~MX:~><>"_s << false
        << QString(
               assessment + u"\r\n\r\nPLAN:\r\nTreatment: Spinal manipulation to the RX; MX."_s);
    // The whole assessment goes, narrative included, and the note starts at PLAN without blank
    // lines before it.
    QTest::newRow("diagnoses suppressed")
        << u"< ><V2><><>"_s << true << u"PLAN:\r\nVisit status: Re-examination."_s;
}

void tst_DiagnosisNotes::assessmentAndPlan()
{
    QFETCH(QString, plan);
    QFETCH(bool, suppressDx);
    QFETCH(QString, note);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    Db::Database &db = test.db();
    addCatalogue(db);
    addPlanCatalogues(db);
    const QDateTime stamp(QDate(2026, 3, 2), QTime(9, 30));
    db.execute(u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"CounterID\", \"DxDate\", "
               "\"DX1\", \"DX2\", \"DX3\", \"Narrative\") VALUES (?, ?, ?, ?, 'TST1', '', "
               "'TST2', 'Neck and back pain after a fall.')"_s,
        { Chart, stamp, stamp, stamp });
    // Type 'P' marks the record as a treatment plan.
    db.execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") "
               "VALUES (?, 'P', ?, ?)"_s,
        { Chart, stamp, plan });

    // Both sets of writers go into one registry before the generator uses it.
    NoteWriterRegistry writers;
    RegisterStandardNoteWriters(writers);
    registerDiagnosisNoteWriters(writers);
    NoteRequest request;
    request.patientKey = Chart;
    request.suppressDx = suppressDx;
    QCOMPARE(NoteGenerator(db, writers).GenerateNote(request), note);
}

QTEST_MAIN(tst_DiagnosisNotes)
#include "tst_diagnosisnotes.moc"
