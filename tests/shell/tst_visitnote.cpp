// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "clinical/exam/testfindings.h"
#include "clinical/subjective/modsubjective.h"
#include "core/datasession.h"
#include "platform/db/database.h"
#include "shell/patientwindowkinds.h"
#include "soap/notegenerator.h"
#include "soap/notewriterregistry.h"

#include <QTest>

using namespace Qt::StringLiterals;

// A whole visit written by the program's note writers, in the order the
// shell gives them: every clinical record of the visit as its window stores
// it, the golden note it makes, and the choices of the note window. The
// visit before has records of every kind too, which the note leaves out.
class tst_VisitNote : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row, so each of the three rows enters its records and
    // writes its note in a session of its own.
    void init();
    void cleanup();
    void wholeVisit_data();
    void wholeVisit();

private:
    // Made in init() and dropped in cleanup(); wholeVisit() reaches its database through
    // DataSession::current(), not through this pointer.
    std::unique_ptr<ShellTestSession> m_test;
};

namespace {

const QString Chart = u"2024-00001"_s;
const QDateTime Visit(QDate(2026, 3, 2), QTime(9, 30));

// February 23, 2026 at 9:30 AM. It is computed from Visit when the program loads, so it has to
// stay defined below it.
const QDateTime EarlierVisit = Visit.addDays(-7);

// Puts one record in the table that holds most record types, told apart by `type`. A call that
// gives no date belongs to this visit, so records of the earlier one must pass EarlierVisit.
void store(
    Db::Database &db, const QString &type, const QString &data, const QDateTime &created = Visit)
{
    db.execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") VALUES "
               "(?, ?, ?, ?)"_s,
        { Chart, type, created, data });
}

// The visit before, a week earlier: a record of every kind that the note of
// this visit must not state.
void enterTheVisitBefore(Db::Database &db)
{
    // Most values differ from this visit's, so that one taken from the wrong visit shows in the
    // comparison: weight 170 against 150, Passenger against Driver, flexion 80 against 60. Keep
    // them different when either set is changed.
    const std::pair<const char16_t *, const char16_t *> records[] = {
        { u"PC", u"|LB~EX~3~1~3~40~<A01~A05><I01~I02><P*100~PA003~PB004~PY4><7><20><L>|" },
        { u"HIST", u"<1:2/20/2026><2:9:00 AM><3:Slipped on the stairs.><4:HO1|HO101,~>" },
        { u"AUTO", u"<1:Passenger><2:Sedan><3:20><4:0><14:1><32:Monday, January 05, 2026>" },
        { u"WC",
            u"<1:Shelf~><2:10><15:0><16:0><18:Lifted a crate.><23:Monday, February 23, "
            "2026><24:9:00 AM>" },
        { u"VAS", u"<1:2><2: >" },
        { u"PAST", u"<1:01/02/2019~Neck pain~><3:Twice><13:Dr. Reed>" },
        { u"FMLY", u"<1: ><2: ><3: ><4:0><5:1><6: ><7:0><8:Asthma~><9: ><10: >" },
        { u"GPHY",
            u"<1:Right><2:5><3:6><4:170><5:98.6><6:70><7:16><8:128><9:120><10:84>"
            "<11:80><12:Standing>" },
        { u"ROM", u"<LUMBAR~Normal (Degree)~Patient (Degree)~Lumbar Spine~Flexion~90~1~80~1~1~>" },
        { u"ASMT", u"<1:CARE-ACUTE><3:1><4:Nature of the injury~><5: ><6:Slow to respond.>" },
        { u"PROG", u"<1: ><2:Guarded~><3:12~Week(s)><4: ><5: ><6: ><7:3><8: ><9: >" },
        { u"P", u"< ><VS-NEW><MOD-HEAT:RGN-CERV~><>" },
        { u"WORK", u"<1: ><2: ><3: ><4: ><5:03/02/2026><6: ><7:Off work><8: ><9: >" },
    };
    for (const auto &[type, data] : records)
        store(db, QString::fromUtf16(type), QString::fromUtf16(data), EarlierVisit);
    // Kept out of the table above because codeChar() makes two of its characters at run time, and
    // the table holds only literals.
    store(db, u"ON"_s,
        u"<ON-SLR~"_s + TestFindings::codeChar(138) + TestFindings::codeChar(145) + u"~~30~~~>"_s,
        EarlierVisit);
    db.execute(u"INSERT INTO \"tblPalpation\" (\"Chart\", \"ExamDate\", \"Findings\") VALUES "
               "(?, ?, ?)"_s,
        { Chart, EarlierVisit, u"C1=~T|"_s });
    // Late in the evening of the earlier day, with an area that this visit does not have: a study
    // picked by mistake would bring the word Thoracic into the note.
    db.execute(u"INSERT INTO \"tblXray\" (\"Chart\", \"Date\", \"Area\", \"Findings\") VALUES "
               "(?, ?, 'Thoracic', '')"_s,
        { Chart, QDateTime(EarlierVisit.date(), QTime(23, 0)) });
    db.execute(u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"CounterID\", \"DxDate\", "
               "\"DX1\", \"Narrative\") VALUES (?, ?, ?, ?, 'M99.01', 'Slipped.')"_s,
        { Chart, EarlierVisit, EarlierVisit, EarlierVisit });
}

// One record of every clinical type, as the visit's windows store them.
void enterTheVisit(Db::Database &db)
{
    // The 6.5 checks that a fraction survives into "6.5/10". The <7> and <20> come out as the
    // figures "at the last report"; the earlier visit's own rating was 3, which must not appear
    // there.
    store(db, u"PC"_s, u"|LB~EX~3~1~6.5~40~<A01~A05><I01~I02><P*100~PA003~PB004~PY4><7><20><L>|"_s);
    // The date is stored without leading zeros and the note pads it: 3/1/2026 becomes 03/01/2026.
    store(db, u"HIST"_s,
        u"<1:3/1/2026><2:10:30 AM><3:Lifted a box of files at work.><4:HO1|HO101,~>"_s);
    store(db, u"AUTO"_s, u"<1:Driver><2:Van><3:35><4:0><14:1><32:Monday, February 02, 2026>"_s);
    // The long date is rewritten here, "Monday, March 2, 2026" becoming 03/02/2026, while the
    // automobile record's long date goes into the note as it stands.
    store(db, u"WC"_s,
        u"<1:Floor~><2:50><15:0><16:0><18:Lifted a full box from the floor.>"
        "<23:Monday, March 2, 2026><24:10:30 AM>"_s);
    store(db, u"VAS"_s, u"<1:6><2: >"_s);
    store(db, u"ADL"_s, u"<1:AD1|AD101,~>"_s);
    store(db, u"PAST"_s, u"<1:01/02/2020~Low back pain~><3:Once><13:Dr. Palmer>"_s);
    store(db, u"FMLY"_s, u"<1: ><2: ><3: ><4:0><5:1><6: ><7:0><8:Diabetes~><9: ><10: >"_s);
    // The general physical with only height, weight and the left pressure
    // typed: the rest is what the window shows before anything is entered.
    store(db, u"GPHY"_s,
        u"<1:Right><2:5><3:6><4:150><5:98.6><6:70><7:16><8:132><9:120><10:86><11:80>"
        "<12:Sitting><13:><14:><15:><16:><17:><18: ><19:0><20:0><21: ><22: ><23: ><24: >"
        "<25: ><26: ><27: ><28:0><29:0><30:0><31: ><32: ><33: ><34: ><35: ><36: ><37: >"
        "<38: ><39: ><40: ><41: ><42: ><43: >"_s);
    // Each site ends with a bar. Before the tilde stands the listing, after it the finding
    // letters: "L5=PR~FT" reads "L5 PR, fixation and tenderness", and "L4=~TS", without a listing,
    // reads "L4 tenderness and spasm".
    db.execute(u"INSERT INTO \"tblPalpation\" (\"Chart\", \"ExamDate\", \"Findings\") VALUES "
               "(?, ?, ?)"_s,
        { Chart, Visit, u"L4=~TS|L5=PR~FT|Sacrum=~F|"_s });
    // Three motions take three roads: a number is stated beside its normal (60 against 90, the
    // closing 2 giving "moderate pain"), "Normal" becomes "within normal limits", and "Untested"
    // leaves the motion out of the note.
    store(db, u"ROM"_s,
        u"<LUMBAR~Normal (Degree)~Patient (Degree)~Lumbar Spine~Flexion~90~1~60~1~2~"
        "Extension~30~1~Normal~1~0~Left Lateral Flexion~25~1~Untested~1~0~>"_s);
    store(db, u"ON"_s,
        u"<ON-SLR~"_s + TestFindings::codeChar(138) + TestFindings::codeChar(145) + u"~~45~~~>"_s);
    // Stamped midnight, before the visit's 9:30, so the study is found only if it is matched by
    // day and not by time. The position between the bars tells which finding a text belongs to.
    db.execute(u"INSERT INTO \"tblXray\" (\"Chart\", \"Date\", \"Area\", \"Findings\") VALUES "
               "(?, ?, 'Lumbar', ?)"_s,
        { Chart, QDateTime(Visit.date(), QTime(0, 0)), u"||Mild at L4.  ||||||||||||||L5|"_s });
    // A second study the same day, later: both are the visit's.
    db.execute(u"INSERT INTO \"tblXray\" (\"Chart\", \"Date\", \"Area\", \"Findings\") VALUES "
               "(?, ?, 'Cervical', '')"_s,
        { Chart, QDateTime(Visit.date(), QTime(14, 0)) });
    // The second code has no description to print, so the note shows the bare "ZZZ99", while
    // M99.03 is printed with its wording.
    db.execute(u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"CounterID\", \"DxDate\", "
               "\"DX1\", \"DX2\", \"Narrative\") VALUES (?, ?, ?, ?, 'M99.03', 'ZZZ99', "
               "'Lifting strain at work.')"_s,
        { Chart, Visit, Visit, Visit });
    // The stored progress counts from zero: 2 is written as "Current progress: 3".
    store(db, u"ASMT"_s,
        u"<1:CARE-ACUTE><3:2><4:Nature of the injury~><5: ><6:Responding to care.>"
        "<3101: ><3102: >"_s);
    store(db, u"PROG"_s,
        u"<1: ><2:Maximum medical improvement not yet reached~><3:6~Week(s)><4: ><5: ><6: >"
        "<7:2><8: ><9: >"_s);
    // Regions follow the colon of each treatment and a tilde ends it. The visit status is stored
    // first, but the note states it after the treatments.
    store(db, u"P"_s, u"< ><VS-EST><MOD-CMT:RGN-LUMB, RGN-SACR~MOD-HEAT:RGN-LUMB~><>"_s);
    // The tildes part the restriction from its amount and unit; the note joins them again as "No
    // lifting over 20 pounds."
    store(db, u"WORK"_s,
        u"<1: ><2: ><3: ><4: ><5:03/16/2026><6: ><7:Light duty>"
        "<8:No lifting over~20~Pound(s)~><9: >"_s);
}

} // namespace

void tst_VisitNote::init()
{
    m_test = std::make_unique<ShellTestSession>(true, true);
    // A session that could not be set up skips the row instead of failing it.
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    // Any other road ends the row here, before wholeVisit() uses the current data session.
    QCOMPARE(m_test->start(), StartRoad::Normal);
}

void tst_VisitNote::cleanup()
{
    m_test.reset();
    // Runs after the session is gone, so what it closes must not need the session's database.
    modSubjective::CloseSubjective();
}

// The golden note is cut into parts, so that the rows differ only in the objective parts they keep
// and a change of wording is made once for all three.
void tst_VisitNote::wholeVisit_data()
{
    QTest::addColumn<int>("choice"); // 0 none, 1 Suppress Exams, 2 Suppress General Physical
    QTest::addColumn<QString>("note");
    const QString subjective
        = u"SUBJECTIVE:\r\n"
          "Low back pain (left, low back). Status: Exacerbation. Described as aching. Onset: "
          "after lifting. Severity: Moderate. Frequency: Constant (76-100% of the day). Pain "
          "rated 6.5/10 (7/10 at the last report). Improvement since the last visit: 40% (20% "
          "at the last report). Aggravated by sitting and lifting. Relieved by rest and heat.\r\n"
          "History of occurrence: Injury occurred on 03/01/2026 at 10:30 AM. Lifted a box of "
          "files at work. Mechanism of injury: Lifting injury.\r\n"
          "Automobile accident: Date of accident: Monday, February 02, 2026. Position in the "
          "vehicle: Driver. Vehicle type: Van. Speed: 35 MPH. A police report was filed.\r\n"
          "Work injury on 03/02/2026 at 10:30 AM. Position of the object lifted: Floor. Weight "
          "of the object: 50 lbs. Details: Lifted a full box from the floor.\r\n"
          "Visual analogue rating: severity 6/10.\r\n"
          "Activities of daily living affected. Self-care: Dressing.\r\n"
          "Past history: Prior symptoms: Low back pain (01/02/2020). The same condition "
          "occurred: Once. Last chiropractic physician: Dr. Palmer.\r\n"
          "Family history: Marital status: Married. The patient's parents are alive. Family "
          "illnesses: Diabetes.\r\n\r\n"_s;
    // Temperature, pulse, respiration and the 120/80 of the other side are stored too, but only as
    // the window's preset values, so the note must not state them.
    const QString vitals = u"Vital signs: height 5 ft 6 in and weight 150 lb. Blood pressure "
                           "132/86 left, taken sitting.\r\n"_s;
    const QString palpation = u"Spinal palpation: L4 tenderness and spasm; L5 PR, fixation and "
                              "tenderness; sacrum fixation.\r\n"_s;
    const QString rom = u"Lumbar Spine range of motion: Flexion 60 degrees (normal 90) with "
                        "moderate pain, Extension within normal limits.\r\n"_s;
    const QString tests = u"Orthopedic and neurological tests:\r\n"
                          "Straight leg raise: Positive on the left at 45 degrees.\r\n"_s;
    // Cervical comes first although it was stored second; with no findings it is a heading with
    // its date and nothing more.
    const QString xray
        = u"Cervical X-ray (03/02/2026).\r\n"
          "Lumbar X-ray (03/02/2026): Degenerative disk disease: Mild at L4. Subluxation on "
          "L5.\r\n"_s;
    // Opens with a line break, which leaves one blank line after the objective section whichever
    // part ends it. The note itself ends without a line break.
    const QString rest
        = u"\r\nASSESSMENT:\r\n"
          "Diagnoses:\r\n"
          "1. Segmental and somatic dysfunction of lumbar region (M99.03)\r\n"
          "2. ZZZ99\r\n"
          "Lifting strain at work.\r\n"
          "Care status: Acute care. Current progress: 3. The condition results from: Nature of "
          "the injury.\r\n"
          "Responding to care.\r\n"
          "Prognosis is fair. Maximum medical improvement not yet reached. Projected time "
          "frame: 6 weeks.\r\n\r\n"
          "PLAN:\r\n"
          "Treatment: Spinal manipulation to the lumbar and sacral regions; Moist heat to the "
          "lumbar region.\r\n"
          "Visit status: Established patient visit.\r\n"
          "Work status: Light duty. Return to work: 03/16/2026. Work restrictions: No lifting "
          "over 20 pounds."_s;
    const QString objective = u"OBJECTIVE:\r\n"_s;
    QTest::newRow("as entered") << 0
                                << subjective + objective + vitals + palpation + rom + tests + xray
            + rest;
    // Drops palpation, the orthopedic tests and the X-rays, but keeps the vital signs and the
    // range of motion.
    QTest::newRow("Suppress Exams") << 1 << subjective + objective + vitals + rom + rest;
    // Drops the vital signs alone.
    QTest::newRow("Suppress General Physical Exam")
        << 2 << subjective + objective + palpation + rom + tests + xray + rest;
}

void tst_VisitNote::wholeVisit()
{
    QFETCH(int, choice);
    QFETCH(QString, note);
    Db::Database &db = *DataSession::current()->gPublicDB;
    enterTheVisitBefore(db);
    enterTheVisit(db);
    NoteWriterRegistry writers;
    RegisterNoteWriters(writers);
    // Names the chart but no visit date, so the generator itself has to settle on the later of the
    // two visits entered.
    NoteRequest request;
    request.patientKey = Chart;
    request.forceDx = true;
    // The two choices exclude each other in this test; 0 leaves both off.
    request.suppressExams = choice == 1;
    request.suppressGPHY = choice == 2;
    const QString written = NoteGenerator(db, writers).GenerateNote(request);
    // Compares the whole text at once, so a changed order, space or line ending fails as surely as
    // a wrong value.
    QCOMPARE(written, note);
}

QTEST_MAIN(tst_VisitNote)
#include "tst_visitnote.moc"
