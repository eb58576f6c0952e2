// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "soap/dxsetnotewriter.h"
#include "soap/notegenerator.h"
#include "soap/notewriterregistry.h"

#include "platform/db/database.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Our note generator: the note's sections from the registered writers, the
// choices and options of the note window, and golden notes written from
// fixture records.
class tst_NoteGenerator : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with diagnosisNotes() by the _data suffix and runs that test once for
    // each row added here.
    void diagnosisNotes_data();
    void diagnosisNotes();
    void sectionsInOrderFromTheWriters();
    void writersAreReplacedByCode();
    void theNoteOrderAndNoRepeatedText();
};

namespace {

// The fixture rows and the requests share this key; a record stored under another chart would not
// belong to the patient whose note is generated.
const QString Chart = u"T-300"_s;

// Builds a time in March 2026: day(2) is 2 March at 09:00. Tests use the day number alone to put
// records in order.
QDateTime day(int d, int hour = 9)
{
    return QDateTime(QDate(2026, 3, d), QTime(hour, 0));
}

void addDiagnosis(Db::Database &db, const QString &id, const QString &icd, const QString &brief,
    const QString &full)
{
    db.execute(u"INSERT INTO \"tblDiagnosis\" (\"ID\", \"ICD\", \"Brief\", \"Full\", \"Status\") "
               "VALUES (?, ?, ?, ?, 'Active')"_s,
        { id, icd, brief, full });
}

// Stores one diagnosis set. The five leading values and eight code slots must match the thirteen
// placeholders in the statement. Slots without a code are bound as null, and codes past the eighth
// are ignored.
void addSet(Db::Database &db, const QDateTime &stamp, const QStringList &codes,
    const QString &narrative = QString(), int current = 0, int max = 0)
{
    QVariantList values { Chart, stamp, narrative, current, max };
    for (int index = 0; index < 8; ++index)
        values.append(index < codes.size() ? QVariant(codes.at(index)) : QVariant());
    db.execute(u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"Narrative\", "
               "\"CurrentVisit\", \"MaxVisits\", \"DX1\", \"DX2\", \"DX3\", \"DX4\", \"DX5\", "
               "\"DX6\", \"DX7\", \"DX8\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        values);
}

// Records that a note was written at the given time. diagnosisNotes() uses it to place the last
// note before or after the diagnosis sets.
void addNote(Db::Database &db, const QDateTime &when)
{
    db.execute(u"INSERT INTO \"SG_DSIRTF\" (\"Chart\", \"NoteDate\", \"Category\", \"VisitType\") "
               "VALUES (?, ?, 'ROV', 'CV')"_s,
        { Chart, when });
}

// The diagnoses of the fixture clinic.
void addCatalogue(Db::Database &db)
{
    // One entry has a full text and the other only a brief one. The expected notes show the full
    // text for the first and fall back to "Low back pain" for the second.
    addDiagnosis(db, u"TC-CERV"_s, u"M99.01"_s, u"Cervical dysfunction"_s,
        u"Segmental and somatic dysfunction of cervical region"_s);
    addDiagnosis(db, u"TC-LUMB"_s, u"M54.50"_s, u"Low back pain"_s, QString());
}

// A writer that shows what it was given.
class EchoWriter : public NoteWriter
{
public:
    EchoWriter(QString code, NoteSection section, Suppression by, QString text)
        : m_code(std::move(code))
        , m_section(section)
        , m_by(by)
        , m_text(std::move(text))
    { }
    QString typeCode() const override { return m_code; }
    NoteSection section() const override { return m_section; }
    Suppression suppressedBy() const override { return m_by; }
    // Fills the placeholders in the fixed text, so the finished note reveals what the generator
    // passed in. It returns one paragraph and needs no stored record to do so.
    QStringList write(NoteContext &context) const override
    {
        // The lookup uses the writer's own type code, so a writer registered as "PC" sees only
        // what the context finds for "PC". Without a record the text says "none".
        const std::optional<QString> record = context.newestRecord(m_code);
        QString line = m_text;
        line.replace(u"{record}"_s, record.value_or(u"none"_s));
        line.replace(u"{tone}"_s,
            NoteOptionIsTrue(context.request().toneDirection) ? u"severe first"_s
                                                              : u"normal first"_s);
        line.replace(u"{rom}"_s, context.request().romOrder.toString());
        return { line };
    }

private:
    QString m_code;
    NoteSection m_section;
    Suppression m_by;
    QString m_text;
};

} // namespace

struct DiagnosisCase
{
    QList<QStringList> sets; // oldest first, a day apart from 1 March
    QString narrative;
    // Puts the last note on 20 March, later than the sets, so that they count as already reported.
    // Otherwise the note is dated 1 January 2025, before them all.
    bool lastNoteAfterSets = false;
    bool forceDx = false;
    bool suppressDx = false;
    // Kept as a variant because the option arrives as the text "True" or "False", or is not set at
    // all.
    QVariant customDx;
    QString note;
};
// Lets the struct travel through QVariant, which addColumn() and QFETCH rely on.
Q_DECLARE_METATYPE(DiagnosisCase)

void tst_NoteGenerator::diagnosisNotes_data()
{
    QTest::addColumn<DiagnosisCase>("fixture");
    // The full list expected from three codes, a narrative and visit counts of 3 and 12. Lines are
    // joined with CR LF, and the comparison is exact.
    const QString fullList = u"ASSESSMENT:\r\n"
                             "Diagnoses:\r\n"
                             "1. Segmental and somatic dysfunction of cervical region (M99.01)\r\n"
                             "2. Low back pain (M54.50)\r\n"
                             "3. WHIPLASH-SELF\r\n"
                             "Flare-up after lifting boxes.\r\n"
                             "Visit 3 of 12 under this diagnosis set."_s;
    // The first two codes are in the catalogue. The third is not, so it appears without a
    // description or an ICD code in brackets.
    const QStringList codes { u"TC-CERV"_s, u"TC-LUMB"_s, u"WHIPLASH-SELF"_s };

    QTest::newRow("nothing recorded") << DiagnosisCase { {}, {}, false, false, false, {},
        u"No findings were recorded for this visit."_s };
    QTest::newRow("catalogue and custom diagnoses") << DiagnosisCase { { codes },
        u"Flare-up after lifting boxes."_s, false, false, false, u"False"_s, fullList };
    // The option leaves out the set's own narrative (the custom diagnosis); a
    // code the catalogue does not know is listed as stored, never dropped.
    QTest::newRow("custom diagnosis left out by the option") << DiagnosisCase { { codes },
        u"Flare-up after lifting boxes."_s, false, false, false, u"True"_s,
        u"ASSESSMENT:\r\nDiagnoses:\r\n"
        "1. Segmental and somatic dysfunction of cervical region (M99.01)\r\n"
        "2. Low back pain (M54.50)\r\n"
        "3. WHIPLASH-SELF\r\n"
        "Visit 3 of 12 under this diagnosis set."_s };
    // The sets fall on 1 and 2 March, so only the second is listed. With no narrative, the visit
    // counts stay 0 and no visit line is expected.
    QTest::newRow("the newest set")
        << DiagnosisCase { { { u"TC-CERV"_s }, { u"TC-LUMB"_s } }, QString(), false, false, false,
               u"False"_s, u"ASSESSMENT:\r\nDiagnoses:\r\n1. Low back pain (M54.50)"_s };
    QTest::newRow("unchanged since the last note")
        << DiagnosisCase { { codes }, QString(), true, false, false, u"False"_s,
               u"ASSESSMENT:\r\nDiagnoses are unchanged from the previous visit."_s };
    // Same dates as the unchanged case, but forceDx brings back the full list in place of the
    // short sentence.
    QTest::newRow("forced although unchanged") << DiagnosisCase { { codes },
        u"Flare-up after lifting boxes."_s, true, true, false, u"False"_s, fullList };
    // The diagnosis section is the only one with content here, so suppressing it leaves the same
    // sentence as an empty record does, with no heading.
    QTest::newRow("suppressed") << DiagnosisCase { { codes }, QString(), false, false, true,
        u"False"_s, u"No findings were recorded for this visit."_s };
}

void tst_NoteGenerator::diagnosisNotes()
{
    QFETCH(DiagnosisCase, fixture);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    Db::Database &db = test.db();
    addCatalogue(db);
    // Only the newest set gets the narrative, and the visit counts 3 and 12 come along only when
    // that narrative is not empty.
    for (int index = 0; index < fixture.sets.size(); ++index) {
        const bool last = index == fixture.sets.size() - 1;
        addSet(db, day(index + 1), fixture.sets.at(index), last ? fixture.narrative : QString(),
            last && !fixture.narrative.isEmpty() ? 3 : 0,
            last && !fixture.narrative.isEmpty() ? 12 : 0);
    }
    addNote(db, fixture.lastNoteAfterSets ? day(20) : QDateTime(QDate(2025, 1, 1), QTime(9, 0)));

    NoteWriterRegistry writers;
    RegisterStandardNoteWriters(writers);
    NoteRequest request;
    request.patientKey = Chart;
    request.forceDx = fixture.forceDx;
    request.suppressDx = fixture.suppressDx;
    request.customDx = fixture.customDx;
    const NoteGenerator generator(db, writers);
    const QString note = generator.GenerateNote(request);
    QCOMPARE(note, fixture.note);
    // A second call must give the same text: generating a note may not change anything the next
    // one depends on.
    QCOMPARE(generator.GenerateNote(request), note);
}

void tst_NoteGenerator::sectionsInOrderFromTheWriters()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    Db::Database &db = test.db();
    // Two records of one type, a day apart. The note must quote the later one, "<1:new>".
    db.execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") VALUES "
               "(?, 'PC', ?, '<1:old>'), (?, 'PC', ?, '<1:new>')"_s,
        { Chart, day(1), Chart, day(2) });

    using S = NoteWriter::Suppression;
    // Registration starts with the plan and ends with the subjective part, so the expected order
    // can only come from the sections. Within the objective section, "ON" stays ahead of "ROM", as
    // registered.
    NoteWriterRegistry writers;
    writers.registerWriter(std::make_unique<EchoWriter>(
        u"PLAN"_s, NoteSection::Plan, S::None, u"Return in one week."_s));
    writers.registerWriter(std::make_unique<EchoWriter>(
        u"ON"_s, NoteSection::Objective, S::Exams, u"Orthopedic tests {record}."_s));
    writers.registerWriter(std::make_unique<EchoWriter>(
        u"ROM"_s, NoteSection::Objective, S::ROM, u"Range of motion in order {rom}, {tone}."_s));
    writers.registerWriter(std::make_unique<EchoWriter>(
        u"PC"_s, NoteSection::Subjective, S::None, u"Complaints {record}."_s));

    NoteRequest request;
    request.patientKey = Chart;
    request.toneDirection = u"True"_s;
    request.romOrder = u"3~1~"_s;
    const NoteGenerator generator(db, writers);
    // No "ON" record was stored, hence "Orthopedic tests none". The text "True" selects "severe
    // first", and the order "3~1~" reaches the writer unaltered.
    QCOMPARE(generator.GenerateNote(request),
        u"SUBJECTIVE:\r\nComplaints <1:new>.\r\n\r\n"
        "OBJECTIVE:\r\nOrthopedic tests none.\r\nRange of motion in order 3~1~, severe "
        "first.\r\n\r\n"
        "PLAN:\r\nReturn in one week."_s);

    // Both objective writers are now suppressed, each by its own flag, and the section's heading
    // must go with them. Clearing the tone does not show, since only the suppressed "ROM" text
    // uses it.
    request.suppressExams = true;
    request.suppressROM = true;
    request.toneDirection = QVariant();
    QCOMPARE(generator.GenerateNote(request),
        u"SUBJECTIVE:\r\nComplaints <1:new>.\r\n\r\nPLAN:\r\nReturn in one week."_s);
}

// Registering a second writer under a known code replaces the first and keeps its place in the
// list.
void tst_NoteGenerator::writersAreReplacedByCode()
{
    NoteWriterRegistry writers;
    RegisterStandardNoteWriters(writers);
    QVERIFY(writers.writer(u"tblDXSet"_s));
    writers.registerWriter(std::make_unique<EchoWriter>(
        u"PC"_s, NoteSection::Subjective, NoteWriter::Suppression::None, u"first"_s));
    writers.registerWriter(std::make_unique<EchoWriter>(
        u"tblDXSet"_s, NoteSection::Assessment, NoteWriter::Suppression::Dx, u"ours"_s));
    const QList<const NoteWriter *> all = writers.writers();
    // One standard writer plus "PC" makes two; the second "tblDXSet" registration must not add a
    // third. It still comes first although it was registered after "PC".
    QCOMPARE(all.size(), 2);
    QCOMPARE(all.at(0)->typeCode(), u"tblDXSet"_s);
    // The type code alone cannot tell the two writers apart, so the cast checks that the standard
    // one is really gone.
    QVERIFY(!dynamic_cast<const DxSetNoteWriter *>(all.at(0)));
    // A code without a writer gives a null pointer.
    QVERIFY(!writers.writer(u"ROM"_s));
}

void tst_NoteGenerator::theNoteOrderAndNoRepeatedText()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    using S = NoteWriter::Suppression;
    NoteWriterRegistry writers;
    // The writers are registered as PAST, VAS, PC and OTHER, which differs from the order set
    // below, so registration order alone would fail the test.
    writers.registerWriter(std::make_unique<EchoWriter>(
        u"PAST"_s, NoteSection::Subjective, S::None, u"Past history."_s));
    writers.registerWriter(
        std::make_unique<EchoWriter>(u"VAS"_s, NoteSection::Subjective, S::None, u"Rated 4/10."_s));
    writers.registerWriter(
        std::make_unique<EchoWriter>(u"PC"_s, NoteSection::Subjective, S::None, u"Neck pain."_s));
    // The same text from another record is written once, where it first stands.
    writers.registerWriter(std::make_unique<EchoWriter>(
        u"ASMT"_s, NoteSection::Assessment, S::None, u"Neck  pain."_s));
    writers.registerWriter(
        std::make_unique<EchoWriter>(u"OTHER"_s, NoteSection::Subjective, S::None, u"Other."_s));
    // The listed codes come first, in this order. "OTHER" is not listed and still gets written,
    // after the listed ones.
    writers.setNoteOrder({ u"PC"_s, u"VAS"_s, u"PAST"_s });

    NoteRequest request;
    request.patientKey = Chart;
    // "Neck  pain." has two spaces yet counts as a repeat of "Neck pain.", so spacing is ignored
    // in the comparison. It was the only assessment text, so that heading is absent too.
    QCOMPARE(NoteGenerator(test.db(), writers).GenerateNote(request),
        u"SUBJECTIVE:\r\nNeck pain.\r\nRated 4/10.\r\nPast history.\r\nOther."_s);
}

QTEST_MAIN(tst_NoteGenerator)
#include "tst_notegenerator.moc"
