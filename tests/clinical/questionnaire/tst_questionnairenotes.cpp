// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "clinical/questionnaire/questionnairenotes.h"
#include "soap/notegenerator.h"
#include "soap/notewriterregistry.h"

#include "platform/db/database.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The note's paragraphs from the questionnaire windows' records, written
// from stored fixture records in the windows' own layouts.
class tst_QuestionnaireNotes : public QObject
{
    Q_OBJECT

private slots:
    void notes_data();
    void notes();
    void newestRecordOfEachTypeIsWritten();
};

namespace {

// The row stored by store() and the request made by generate() must name the same chart, or the
// note would find no record.
const QString Chart = u"T-410"_s;
// The generated note parts its lines with a carriage return and a line feed, so a bare line feed
// would fail the comparisons.
const QString Break = u"\r\n"_s;

// One questionnaire record as a table row carries it: the type names the window's layout and data
// holds its tagged items.
struct StoredRecord
{
    QString type;
    QString data;
};

// The creation time is the caller's, not the clock's, so a test decides which record is the newest
// whatever the order of storing.
void store(Db::Database &db, const StoredRecord &record, const QDateTime &created)
{
    db.execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") "
               "VALUES (?, ?, ?, ?)"_s,
        { Chart, record.type, created, record.data });
}

// A daily-living catalogue of the fixture clinic with the ids of the
// record layout's own example.
void addDailyLivingCatalogue(Db::Database &db)
{
    // Section 12 holds the items 3 and 7, section 15 the item 1. The relations tie the items to
    // their sections, so an id without its rows here cannot be put into words.
    db.executeScript(
        u"INSERT INTO \"tblSGVFindingsSections\" (\"SectionID\", \"Category\", "
        "\"Description\", \"ZOrder\") VALUES ('12', 1, 'Personal care', 90);\n"
        "INSERT INTO \"tblSGVFindingsSections\" (\"SectionID\", \"Category\", "
        "\"Description\", \"ZOrder\") VALUES ('15', 1, 'Sleep', 91);\n"
        "INSERT INTO \"tblSGVFindingsItems\" (\"ItemID\", \"BriefDescription\") "
        "VALUES ('3', 'Dressing');\n"
        "INSERT INTO \"tblSGVFindingsItems\" (\"ItemID\", \"BriefDescription\") "
        "VALUES ('7', 'Bathing');\n"
        "INSERT INTO \"tblSGVFindingsItems\" (\"ItemID\", \"BriefDescription\") "
        "VALUES ('1', 'Sleeping through the night');\n"
        "INSERT INTO \"tblSGVFindingsRelations\" (\"SectionID\", \"ItemID\", \"ZOrder\") "
        "VALUES ('12', '3', 1);\n"
        "INSERT INTO \"tblSGVFindingsRelations\" (\"SectionID\", \"ItemID\", \"ZOrder\") "
        "VALUES ('12', '7', 2);\n"
        "INSERT INTO \"tblSGVFindingsRelations\" (\"SectionID\", \"ItemID\", \"ZOrder\") "
        "VALUES ('15', '1', 1);\n"_s);
}

QString generate(PatientTestSession &test)
{
    NoteWriterRegistry writers;
    // Only the questionnaires' writers are registered, so the text compared holds their paragraphs
    // and no others.
    registerQuestionnaireNoteWriters(writers);
    NoteRequest request;
    request.patientKey = Chart;
    return NoteGenerator(test.db(), writers).GenerateNote(request);
}

} // namespace

// The macro has to stand outside any namespace, even for a type from the unnamed one. It lets
// StoredRecord be a column of the test table.
Q_DECLARE_METATYPE(StoredRecord)

void tst_QuestionnaireNotes::notes_data()
{
    QTest::addColumn<StoredRecord>("record");
    QTest::addColumn<QString>("note");

    const QString subjective = u"SUBJECTIVE:"_s + Break;
    const QString nothing = NoteGenerator::nothingRecorded();

    // The blank frequency is left out of the sentence, not written as 0/10.
    QTest::newRow("rating with the frequency left at 0") << StoredRecord { u"VAS"_s,
        u"<1:4.5><2: >"_s } << subjective + u"Visual analogue rating: severity 4.5/10."_s;
    QTest::newRow("rating written with a decimal comma")
        << StoredRecord { u"VAS"_s, u"<1:7><2:2,5>"_s }
        << subjective + u"Visual analogue rating: severity 7/10, frequency 2.5/10."_s;
    // With both ratings blank there is no paragraph and no heading either, just the text for an
    // empty note.
    QTest::newRow("rating with both sliders at 0")
        << StoredRecord { u"VAS"_s, u"<1: ><2: >"_s } << nothing;

    // The zeros stored for untouched weights and items 15 and 16 do not count as content.
    QTest::newRow("empty work-injury questionnaire") << StoredRecord { u"WC"_s,
        u"<1: ><2:0><3: ><4: ><5: ><8: ><9: ><10: ><11: ><12: ><13: ><14: ><15:0><16:0>"
        "<17: ><18: ><19: ><20:0><21: ><22: ><23: ><24: >"_s }
                                                     << nothing;
    // Activities come in pairs of name and hours: Filing with 2.5 is written, Driving with 0 is
    // dropped. The long date becomes 03/02/2026. Item 15 at 1 gives the sentence on consciousness,
    // while item 16 at 0 gives none.
    QTest::newRow("work injury") << StoredRecord { u"WC"_s,
        u"<1:Floor~Overhead~><2:50><15:1><16:0><18:Lifted a full box from the floor.>"
        "<20:30><22:Filing~2.5~Driving~0~><23:Monday, March 2, 2026><24:10:30 AM>"_s }
                                 << subjective
            + u"Work injury on 03/02/2026 at 10:30 AM. Position of the object lifted: Floor and "
              "Overhead. Weight of the object: 50 lbs. The patient lost consciousness after the "
              "injury. Details: Lifted a full box from the floor. Weight normally lifted at work: "
              "30 lbs. Other work activities: Filing (2.5 h)."_s;

    // The line break inside the stored text becomes a single space, so the paragraph stays on one
    // line. The date gains its leading zero, 3/15/2024 becoming 03/15/2024.
    QTest::newRow("history of occurrence") << StoredRecord { u"HIST"_s,
        u"<1:3/15/2024><2:10:30 AM><3:Slipped on ice\r\nin the car park.><4:HO1|HO102,~>"_s }
                                           << subjective
            + u"History of occurrence: Injury occurred on 03/15/2024 at 10:30 AM. Slipped on ice "
              "in the car park. Mechanism of injury: Slip and fall."_s;
    QTest::newRow("history with nothing filed")
        << StoredRecord { u"HIST"_s, u"<1: ><2: ><3: ><4: >"_s } << nothing;

    // A bar parts the section from its items, a comma closes each item and a tilde closes each
    // section. "12|3,7,~" thus reads as section 12 with items 3 and 7.
    QTest::newRow("daily living") << StoredRecord { u"ADL"_s, u"<1:12|3,7,~15|1,~>"_s }
                                  << subjective
            + u"Activities of daily living affected. Personal care: Dressing and Bathing. "
              "Sleep: Sleeping through the night."_s;
    // Ids that cannot be looked up leave nothing to write, so the whole paragraph falls away.
    QTest::newRow("daily living with ids the catalogue lacks")
        << StoredRecord { u"ADL"_s, u"<1:99|4,~>"_s } << nothing;

    // The figure in item 7 chooses the outlook, 2 being fair. The cause from item 8 starts in
    // lower case inside the sentence, and "6~Week(s)" becomes "6 weeks". The free text of item 9
    // gets a line of its own.
    QTest::newRow("prognosis") << StoredRecord { u"PROG"_s,
        u"<1:Obesity~Smoking~><2:Maximum medical improvement not yet reached~>"
        "<3:6~Week(s)><4:Partial relief><5: ><6:Likely><7:2><8:Nature of the injury~>"
        "<9:Review after six weeks of care.>"_s }
                               << u"ASSESSMENT:"_s + Break
            + u"Prognosis is fair, resulting from nature of the injury. Complicating factors: "
              "Obesity and Smoking. Probability of relief: Partial relief, Likely. Maximum "
              "medical improvement not yet reached. Projected time frame: 6 weeks."_s
            + Break + u"Review after six weeks of care."_s;
    // A count of 1 takes the singular, "1 week". The release is written ahead of the improvement
    // reached, although the record lists it second.
    QTest::newRow("prognosis, one week") << StoredRecord { u"PROG"_s,
        u"<2:Maximum medical improvement reached~Released to home care~><3:1~Week(s)>"
        "<7:1>"_s }
                                         << u"ASSESSMENT:"_s + Break
            + u"Prognosis is good. Maximum medical improvement: Released to home care. Maximum "
              "medical improvement reached. Projected time frame: 1 week."_s;
    // Unlike the other questionnaires, an untouched one still gives a paragraph, because item 7 is
    // stored as 1, which is good. The time frame of 0 days is left out.
    QTest::newRow("prognosis as a new window saves it untouched")
        << StoredRecord { u"PROG"_s, u"<1: ><2: ><3:0~Day(s)><4: ><5: ><6: ><7:1><8: ><9: >"_s }
        << u"ASSESSMENT:"_s + Break + u"Prognosis is good."_s;
}

void tst_QuestionnaireNotes::notes()
{
    QFETCH(StoredRecord, record);
    QFETCH(QString, note);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    // Added for every row, though only the daily living ones look anything up in it.
    addDailyLivingCatalogue(test.db());
    store(test.db(), record, QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    QCOMPARE(generate(test), note);
}

void tst_QuestionnaireNotes::newestRecordOfEachTypeIsWritten()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    Db::Database &db = test.db();
    const QDateTime first(QDate(2026, 3, 2), QTime(9, 0));
    store(db, { u"VAS"_s, u"<1:8><2: >"_s }, first);
    store(db, { u"VAS"_s, u"<1:3><2: >"_s }, first.addDays(7));
    store(db, { u"PROG"_s, u"<7:3>"_s }, first);
    store(db, { u"HIST"_s, u"<3:Fell from a ladder.>"_s }, first);
    // Stored last but dated six days before the rating of 3. Choosing by order of storing would
    // give 5, and choosing the oldest would give 8; only the creation time leads to 3.
    store(db, { u"VAS"_s, u"<1:5><2: >"_s }, first.addDays(1));

    // The questionnaires' paragraphs in their order, each from its newest record.
    QCOMPARE(generate(test),
        u"SUBJECTIVE:"_s + Break + u"History of occurrence: Fell from a ladder."_s + Break
            + u"Visual analogue rating: severity 3/10."_s + Break + Break + u"ASSESSMENT:"_s + Break
            + u"Prognosis is guarded."_s);
}

QTEST_MAIN(tst_QuestionnaireNotes)
#include "tst_questionnairenotes.moc"
