// SPDX-License-Identifier: GPL-2.0-or-later
#include "patient/patienttestsession.h"

#include "clinical/exam/examnotewriters.h"
#include "clinical/exam/testfindings.h"
#include "platform/db/database.h"
#include "soap/notegenerator.h"
#include "soap/notewriterregistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The exam paragraphs of the SOAP note's Objective section, written from the
// chart's newest range-of-motion, orthopaedic and neurological and general
// physical records, and left out by the note window's choices.
class tst_ExamNoteWriters : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot once for each row made by the slot of the same name ending in _data, so
    // the two must agree on column names and types.
    void objectiveParagraphs_data();
    void objectiveParagraphs();
    void suppressedExams_data();
    void suppressedExams();
    void romOrderOption();
    void palpationAndXrays();
};

namespace {

const QString Chart = u"T-700"_s;

// Four header fields come first, the fourth being the name printed, then six fields for each
// movement. The last of the six is the pain, 0 to 3 for none, mild, moderate and severe:
// "Extension~60~1~45~1~2" reads 45 degrees of 60 with moderate pain. Rotation is untested and is
// left out, and Right Rotation has an undefined normal, so no "(normal ...)" follows its 70
// degrees.
const QString CervicalBlock = u"CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~"
                              "Flexion~50~1~Normal~1~0~"
                              "Extension~60~1~45~1~2~"
                              "Rotation~undefined~0~Untested~0~0~"
                              "Left Rotation~80~1~Ankylosed~1~3~"
                              "Right Rotation~undefined~0~70~1~1~"_s;
const QString CervicalParagraph
    = u"Cervical Spine range of motion: Flexion within normal limits, Extension 45 degrees "
      "(normal 60) with moderate pain, Left Rotation ankylosed with severe pain, Right "
      "Rotation 70 degrees with mild pain."_s;
const QString LumbarBlock = u"LUMBAR~Normal (Degree)~Patient (Degree)~Lumbar Spine~"
                            "Flexion~90~1~60~1~0~"_s;
const QString LumbarParagraph = u"Lumbar Spine range of motion: Flexion 60 degrees (normal 90)."_s;

// Results are stored as single characters. In the rows below, 138 followed by 145 reads "Positive
// on the left" and 139 followed by 147 "Negative bilaterally".
QString c(int code)
{
    return TestFindings::codeChar(code);
}

// The day alone sets which record is newer, as the month and hour are the same for all records
// added here.
void addRecord(Db::Database &db, const QString &type, const QString &data, int day)
{
    db.execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\", "
               "\"EnteredBy\") VALUES (?, ?, ?, ?, 'DOC')"_s,
        { Chart, type, QDateTime(QDate(2026, 3, day), QTime(9, 0)), data });
}

// The registry holds just the exam writers, so the whole note can be compared with the exam
// paragraphs.
QString objectiveNote(Db::Database &db, const NoteRequest &request)
{
    NoteWriterRegistry writers;
    registerExamNoteWriters(writers);
    return NoteGenerator(db, writers).GenerateNote(request);
}

// The note is compared as one string, so the order of paragraphs and each line break count, and no
// line break may follow the last paragraph.
QString objective(const QStringList &paragraphs)
{
    return NoteGenerator::sectionHeading(NoteSection::Objective) + u"\r\n"_s
        + paragraphs.join(u"\r\n"_s);
}

NoteRequest requestFor()
{
    NoteRequest request;
    request.patientKey = Chart;
    return request;
}

} // namespace

void tst_ExamNoteWriters::objectiveParagraphs_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("paragraphs");

    QTest::newRow("range of motion")
        << u"ROM"_s << u"<"_s + CervicalBlock + u"><"_s + LumbarBlock + u">"_s
        << QStringList { CervicalParagraph, LumbarParagraph };
    // The second flag is 1 here, unlike the untested Rotation above, yet the word "Untested" still
    // keeps the movement out. With no movement left, the name of the table is not written either.
    QTest::newRow("a table without measured movements says nothing")
        << u"ROM"_s
        << u"<KNEE~Normal (Degree)~Patient (Degree)~Knees~Flexion~150~1~Untested~1~0~>"_s
        << QStringList();

    // After the result characters come the local response, the degrees and the radicular response.
    // The degrees move up beside the result in the sentence. T-GONE is printed by its id, where
    // the other two get their names.
    QTest::newRow("orthopaedic tests")
        << u"ON"_s
        << u"<ON-SLR~"_s + c(138) + c(145) + u"~mild~30~L5~~><ON-KEMP~"_s + c(139) + c(147)
            + u"><T-GONE~"_s + c(136) + c(146) + u">"_s
        << QStringList { u"Orthopedic and neurological tests:"_s,
               u"Straight leg raise: Positive on the left at 30 degrees; Local response of mild; "
               "Radicular response of L5."_s,
               u"Kemp's test: Negative bilaterally."_s, u"T-GONE: Present on the right."_s };
    // Regions are parted by a bar. Two regions with the same finding share one heading, and the
    // two spaces after "Anesthesia:" belong to the expected text.
    QTest::newRow("sensory regions without their announcement")
        << u"ON"_s
        << u"<ON-SENSTOUCH~"_s + c(149) + u"C5~"_s + c(151) + u"~ ~|C6~"_s + c(151) + u"~ ~>"_s
        << QStringList { u"Orthopedic and neurological tests:"_s,
               u"Light touch: Anesthesia:  C5, C6."_s };

    // Fields 8 and 10 are the left reading and 9 and 11 the right. The left 120/80 equals what the
    // window starts with and is not stated, while the right 118/78 is. Temperature 98.6, pulse 70
    // and respiration 16 stay out for the same reason.
    QTest::newRow("general physical, normal")
        << u"GPHY"_s
        << u"<1:Right><2:5><3:10><4:180><5:98.6><6:70><7:16><8:120><9:118>"
           "<10:80><11:78><12:Sitting><13:><17:><18:Normal gait~><19:0><20:0>"
           "<21:Normal><23:Medium><26:Normal posture~><27:Alert~Cooperative~>"
           "<28:0><29:0><30:0><31: ><32: ><33: ><41: ><43: >"_s
        << QStringList { u"Vital signs: height 5 ft 10 in and weight 180 lb. Blood pressure "
                         "118/78 right, taken sitting."_s,
               u"Posture: Normal posture. Mental state: Alert and Cooperative. Walk and gait: "
               "Normal gait. Movement: Normal. Build: Medium."_s };
    // What the window shows before anything is typed is no finding: only the
    // signs entered are stated, and no system nobody touched.
    QTest::newRow("general physical, two vitals entered")
        << u"GPHY"_s
        << u"<1:Right><2:5><3:6><4:150><5:98.6><6:70><7:16><8:132><9:120><10:86><11:80>"
           "<12:Sitting><13:><14:><15:><16:><17:><18: ><19:0><20:0><21: ><22: ><23: ><24: >"
           "<25: ><26: ><27: ><28:0><29:0><30:0><31: ><32: ><33: ><34: ><35: ><36: ><37: >"
           "<38: ><39: ><40: ><41: ><42: ><43: >"_s
        << QStringList { u"Vital signs: height 5 ft 6 in and weight 150 lb. Blood pressure "
                         "132/86 left, taken sitting."_s };
    // Both values differ from the starting 98.6 and 70, so both are stated.
    QTest::newRow("general physical, temperature with its unit")
        << u"GPHY"_s << u"<5:99.1><6:72>"_s
        << QStringList { u"Vital signs: temperature 99.1 \u00b0F and pulse 72."_s };
    QTest::newRow("general physical, a remark alone")
        << u"GPHY"_s << u"<31:Tympanic membranes clear>"_s
        << QStringList { u"Head: Tympanic membranes clear."_s };
    // Fields 13 and 15 give the left comparison reading, 14 and 16 the right. In the node and lobe
    // lists -1 means ticked: the first flag of both lobes gives rales in both, and the second, set
    // for Right Lower alone, gives wheezing there. Field 34 is 0, so the heart sentence goes from
    // the rate straight to the murmur.
    QTest::newRow("general physical, abnormal")
        << u"GPHY"_s
        << u"<1:Left><13:130><14:125><15:85><16:82><17:Supine><20:1><28:1>"
           "<30:1><31:Mild erythema><32:Axillary~0~-1~0~-1~Inguinal~0~0~-1~0~>"
           "<33:1><34:0><35:1><36:Diastolic><37:S3 gallop~><39:Bruit on the left>"
           "<41:36.5><42:35><43:Left Upper~-1~0~0~Right Lower~-1~-1~0~>"_s
        << QStringList { u"Comparison blood pressure 130/85 left and 125/82 right, taken "
                         "supine. Dominant hand: left."_s,
               u"Limp favoring the right leg."_s,
               u"Head: ears and throat abnormal. Mild erythema. Lymph nodes: Axillary "
               "solitary, enlarged; Inguinal enlarged and tender."_s,
               u"Heart: abnormal rate, diastolic murmur and S3 gallop. Auscultation: carotid "
               "artery Bruit on the left."_s,
               u"Lungs: rales in the left upper and right lower lobes and wheezing in the "
               "right lower lobe. Chest circumference 36.5 inhaled, 35 at rest."_s };
}

void tst_ExamNoteWriters::objectiveParagraphs()
{
    QFETCH(QString, type);
    QFETCH(QString, data);
    QFETCH(QStringList, paragraphs);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    // An older record of the type is not written.
    addRecord(test.db(), type, u"<ON-PHALEN~"_s + c(139) + u"><1:Left>"_s, 1);
    // Day 2 makes this the newest record. The older text would print Phalen's test for an "ON" row
    // and a left dominant hand for a "GPHY" row, so reading the wrong record changes the note.
    addRecord(test.db(), type, data, 2);
    const QString note = objectiveNote(test.db(), requestFor());
    // A note without paragraphs has no Objective heading, just the text for nothing recorded.
    QCOMPARE(note, paragraphs.isEmpty() ? NoteGenerator::nothingRecorded() : objective(paragraphs));
}

void tst_ExamNoteWriters::suppressedExams_data()
{
    QTest::addColumn<int>("choice"); // 0 none, 1 exams, 2 ROM, 3 general physical
    QTest::addColumn<QStringList>("paragraphs");
    // The paragraphs keep the order range of motion, tests, general physical, whichever of them is
    // left out.
    const QStringList rom { CervicalParagraph };
    const QStringList on { u"Orthopedic and neurological tests:"_s, u"Phalen's test: Negative."_s };
    const QStringList gphy { u"Vital signs: weight 172 lb."_s };
    QTest::newRow("nothing suppressed") << 0 << rom + on + gphy;
    QTest::newRow("Suppress Exams") << 1 << rom + gphy;
    QTest::newRow("Suppress ROM") << 2 << on + gphy;
    QTest::newRow("Suppress General Physical Exam") << 3 << rom + on;
}

void tst_ExamNoteWriters::suppressedExams()
{
    QFETCH(int, choice);
    QFETCH(QStringList, paragraphs);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addRecord(test.db(), u"ROM"_s, u"<"_s + CervicalBlock + u">"_s, 2);
    addRecord(test.db(), u"ON"_s, u"<ON-PHALEN~"_s + c(139) + u">"_s, 2);
    // The right hand is the window's starting value and is not stated, so only the weight is
    // expected.
    addRecord(test.db(), u"GPHY"_s, u"<1:Right><4:172>"_s, 2);
    NoteRequest request = requestFor();
    request.suppressExams = choice == 1;
    request.suppressROM = choice == 2;
    request.suppressGPHY = choice == 3;
    QCOMPARE(objectiveNote(test.db(), request), objective(paragraphs));
}

void tst_ExamNoteWriters::romOrderOption()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addRecord(test.db(), u"ROM"_s, u"<"_s + CervicalBlock + u"><"_s + LumbarBlock + u">"_s, 2);
    NoteRequest request = requestFor();
    // The names match in any letter case, a name the record does not hold is passed over, and a
    // table not listed, here the cervical one, follows the listed ones.
    request.romOrder = u"lumbar~SHOULDER~"_s;
    QCOMPARE(objectiveNote(test.db(), request), objective({ LumbarParagraph, CervicalParagraph }));
}

void tst_ExamNoteWriters::palpationAndXrays()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    Db::Database &db = test.db();
    const auto palpation = [&db](int day, const QString &findings) {
        db.execute(u"INSERT INTO \"tblPalpation\" (\"Chart\", \"ExamDate\", \"Findings\") "
                   "VALUES (?, ?, ?)"_s,
            { Chart, QDateTime(QDate(2026, 3, day), QTime(9, 0)), findings });
    };
    const auto xray = [&db](int day, const QString &area, const QString &findings) {
        db.execute(u"INSERT INTO \"tblXray\" (\"Chart\", \"Date\", \"Area\", \"Findings\") "
                   "VALUES (?, ?, ?, ?)"_s,
            { Chart, QDateTime(QDate(2026, 3, day), QTime(0, 0)), area, findings });
    };
    palpation(1, u"C1=~F|"_s);
    // Each letter after the tilde is one finding: F fixation, T tenderness, S spasm. What stands
    // before it, such as PR, is printed as it is. The levels are written down the spine, so the
    // sacrum stored first comes last, and the C1 finding of day 1 is not used.
    palpation(2, u"Sacrum=~F|L4=~TS|L5=PR~FT|"_s);
    xray(1, u"Thoracic"_s, u"T4|||||||||||||||||"_s);
    // An X-ray with no findings is still named with its date. Both X-rays of the newest date are
    // written, in the order added, and the thoracic one of the day before is not.
    xray(2, u"Lumbar"_s, u"|||||||||||||||||"_s);
    xray(2, u"CERVICAL"_s, u"C1 and C2|||||||||||mild||||||"_s);

    const QStringList objective { u"Spinal palpation: L4 tenderness and spasm; L5 PR, fixation "
                                  "and tenderness; sacrum fixation."_s,
        u"Lumbar X-ray (03/02/2026)."_s,
        u"Cervical X-ray (03/02/2026): Ankylosis between C1 and C2. Mild osteoporosis."_s };
    // The local list hides the function of the same name, so the call needs the leading "::".
    QCOMPARE(objectiveNote(db, requestFor()), ::objective(objective));
    NoteRequest suppressed = requestFor();
    // This choice leaves out palpation and X-rays as well as the tests, so nothing remains to
    // write.
    suppressed.suppressExams = true;
    QCOMPARE(objectiveNote(db, suppressed), NoteGenerator::nothingRecorded());
}

QTEST_MAIN(tst_ExamNoteWriters)
#include "tst_examnotewriters.moc"
