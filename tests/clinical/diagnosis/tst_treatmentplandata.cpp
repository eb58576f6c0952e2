// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/diagnosis/treatmentplandata.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks the plan's data string in both directions: toString() must write an exact text, and
// parse() must give back the values, an error text and the number of fields that were closed. Each
// _data function fills a table, and QTest runs the function of the same name once for each of its
// rows. The metatype declarations let plans and modalities travel through those tables. The last
// pair joins both directions, writing a message and reading it again.
Q_DECLARE_METATYPE(TreatmentPlanData)
Q_DECLARE_METATYPE(TreatmentPlanData::Modality)

// The "P" record's data string, which the appointment book reads too.
class tst_TreatmentPlanData : public QObject
{
    Q_OBJECT

private slots:
    void written_data();
    void written();
    void read_data();
    void read();
    void messageRoundTrips_data();
    void messageRoundTrips();
};

namespace {

using Modality = TreatmentPlanData::Modality;

// Fills a plan in one expression, so a table row can hold it. A null visit string stands for a
// plan without a visit status.
TreatmentPlanData plan(
    const QString &visit, const QList<Modality> &modalities, const QString &message)
{
    TreatmentPlanData result;
    result.visitStatus = visit;
    result.modalities = modalities;
    result.message = message;
    return result;
}

} // namespace

void tst_TreatmentPlanData::written_data()
{
    QTest::addColumn<TreatmentPlanData>("plan");
    QTest::addColumn<QString>("data");
    // Regions are joined by a comma and a blank, and a tilde closes every modality, the last one
    // too: M1 with R1 and R2, then M2 with R3, gives M1:R1, R2~M2:R3~.
    QTest::newRow("visit status, two modalities, message") << plan(u"V1"_s,
        { { u"M1"_s, { u"R1"_s, u"R2"_s } }, { u"M2"_s, { u"R3"_s } } },
        u"Ice at home"_s) << u"< ><V1><M1:R1, R2~M2:R3~><Ice at home>"_s;
    // An empty visit status is written as one blank between its brackets, while empty modalities
    // and an empty message leave nothing between theirs.
    QTest::newRow("empty plan") << TreatmentPlanData() << u"< >< ><><>"_s;
    QTest::newRow("message trimmed") << plan(QString(), {}, u"  Rest  "_s) << u"< >< ><><Rest>"_s;
    QTest::newRow("modality without regions")
        << plan(QString(), { { u"M1"_s, {} } }, QString()) << u"< >< ><M1:~><>"_s;
}

void tst_TreatmentPlanData::written()
{
    QFETCH(TreatmentPlanData, plan);
    QFETCH(QString, data);
    QCOMPARE(plan.toString(), data);
}

void tst_TreatmentPlanData::read_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("fields");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("visit");
    QTest::addColumn<QList<Modality>>("modalities");
    QTest::addColumn<QString>("message");
    QTest::newRow("the full string")
        << u"< ><V1><M1:R1, R2~M2:R3~><Ice at home>"_s << 4 << QString() << u"V1"_s
        << QList<Modality> { { u"M1"_s, { u"R1"_s, u"R2"_s } }, { u"M2"_s, { u"R3"_s } } }
        << u"Ice at home"_s;
    // Two fields are closed, so the visit status is kept although the string ends early and an
    // error is set.
    QTest::newRow("cut after the visit status")
        << u"< ><V1>"_s << 2 << u"Error Parsing Data String."_s << u"V1"_s << QList<Modality> {}
        << QString();
    // V1 has no closing bracket, so only the first field counts and the visit status stays empty.
    // The error text depends on where the string ends, and it is compared exactly.
    QTest::newRow("cut after the care status")
        << u"< ><V1"_s << 1 << u"Error Parseing Data String."_s << QString() << QList<Modality> {}
        << QString();
    QTest::newRow("no > at all") << u"<"_s << 0 << QString() << QString() << QList<Modality> {}
                                 << QString();
    // Three closed fields are enough for no error: V2 is kept, and the unclosed Rest is dropped.
    QTest::newRow("message cut silently")
        << u"< ><V2><><Rest"_s << 3 << QString() << u"V2"_s << QList<Modality> {} << QString();
    // M1 has no colon and M3:R2 has no closing tilde, so only M2 is left. The blanks around R3 are
    // trimmed.
    QTest::newRow("piece without a colon and text after the last ~")
        << u"< >< ><M1~M2:R1,  R3 ~M3:R2><>"_s << 4 << QString() << QString()
        << QList<Modality> { { u"M2"_s, { u"R1"_s, u"R3"_s } } } << QString();
    // After the first field the next character is already the closing bracket. That makes an empty
    // visit status that still counts, so M1:R1~ is read as the modalities and not as the status.
    QTest::newRow("a field that starts with > is empty, not the rest")
        << u"< >><M1:R1~><Rest>"_s << 4 << QString() << QString()
        << QList<Modality> { { u"M1"_s, { u"R1"_s } } } << u"Rest"_s;
    QTest::newRow("blanks around a modality id are not part of it")
        << u"< >< ><M1:R1~\n M2 :R2~><>"_s << 4 << QString() << QString()
        << QList<Modality> { { u"M1"_s, { u"R1"_s } }, { u"M2"_s, { u"R2"_s } } } << QString();
    QTest::newRow("a modality without regions")
        << u"< >< ><M1:~><>"_s << 4 << QString() << QString() << QList<Modality> { { u"M1"_s, {} } }
        << QString();
}

void tst_TreatmentPlanData::read()
{
    QFETCH(QString, data);
    QFETCH(int, fields);
    QFETCH(QString, error);
    QFETCH(QString, visit);
    QFETCH(QList<Modality>, modalities);
    QFETCH(QString, message);
    const TreatmentPlanData::Parsed parsed = TreatmentPlanData::parse(data);
    QCOMPARE(parsed.fields, fields);
    QCOMPARE(parsed.error, error);
    QCOMPARE(parsed.plan.visitStatus, visit);
    QCOMPARE(parsed.plan.modalities, modalities);
    QCOMPARE(parsed.plan.message, message);
}

void tst_TreatmentPlanData::messageRoundTrips_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("plain") << u"Ice at home"_s;
    QTest::newRow("with > and <") << u"Walk > 20 min, sit < 1 h"_s;
    QTest::newRow("with &") << u"Heat & ice &gt; ice"_s;
}

void tst_TreatmentPlanData::messageRoundTrips()
{
    QFETCH(QString, message);
    // Written as typed, the > in "Walk > 20 min" would close the message field early. A typed &gt;
    // must also come back as those four characters and not as >.
    const QString data = plan(u"V1"_s, { { u"M1"_s, { u"R1"_s } } }, message).toString();
    const TreatmentPlanData::Parsed parsed = TreatmentPlanData::parse(data);
    QCOMPARE(parsed.fields, 4);
    QCOMPARE(parsed.plan.message, message);
}

QTEST_MAIN(tst_TreatmentPlanData)
#include "tst_treatmentplandata.moc"
