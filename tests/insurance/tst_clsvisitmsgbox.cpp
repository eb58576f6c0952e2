// SPDX-License-Identifier: GPL-2.0-or-later
#include "insurance/clsvisitmsgbox.h"
#include "support/scriptedmsgbox.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The visit-counter warning, character for character.
class tst_clsVisitMsgBox : public QObject
{
    Q_OBJECT

private slots:
    // The data slot holds whole expected messages, so any changed blank or line break in the text
    // fails its row.
    void text_data();
    void text();
    void showsOneBoxWithoutIcon();
};

namespace {

// Lines are joined with carriage return and line feed; a lone line feed in the text under test
// would not match.
const QString CrLf = u"\r\n"_s;
// The two trailing blanks are part of the expected text, as they are on most of the sentences
// below.
const QString Closing = u"Please confirm that the patient is scheduled for a reexamination.  "_s;

// The inputs of one message. The defaults describe a counter with nothing determined: -32767 for
// days and visits and -9999999.99 for dollars stand for "not known" and yield no line. Each case
// sets only the values it is about.
struct Values
{
    qint16 type = 2;
    QString name = u"Ann Lee"_s;
    QString sex = u"Female"_s;
    qint16 days = -32767;
    qint16 visits = -32767;
    Currency dollars = -Currency::fromString(u"9999999.99");
    qint16 allowed = 10;
    // When false, setName() is not called at all, which is different from calling it with an empty
    // name.
    bool nameSet = true;
};

// The reference lines of a diagnosis counter begun at 01/05/2026 09:30:00
// and expiring on 02/01/2026.
QString references(const QString &allowed)
{
    return u"Pacewarden date/time reference:  01/05/2026 09:30:00"_s + CrLf
        + u"Expiration date:  02/01/2026"_s + CrLf + u"Visits allowed:  "_s + allowed;
}

} // namespace

// Lets a Values travel through a test data column and QFETCH. It stands outside the anonymous
// namespace because the macro specialises a Qt template and must be used at global scope.
Q_DECLARE_METATYPE(Values)

void tst_clsVisitMsgBox::text_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString diagnosis = u"Diagnosis Pacewarden®"_s;

    // The visits are used up while 12 days are left, so visits give the reason and days are listed
    // as not used. The name loses its outer blanks.
    Values usedUp;
    usedUp.name = u" Dwayne Hollowell "_s;
    usedUp.sex = u"Male"_s;
    usedUp.days = 12;
    usedUp.visits = 0;
    QTest::newRow("days 12, visits 0, male, padded name")
        << usedUp << diagnosis
        << u"The diagnosis Pacewarden has expired for Dwayne Hollowell.  "_s + CrLf
            + u"He has reached his authorized VISIT count.  "_s + CrLf + CrLf + Closing + CrLf
            + CrLf + u"* Days remaining, not used: 12"_s + CrLf + u"* Visits remaining:  0"_s + CrLf
            + CrLf + CrLf + references(u"10"_s);

    // Day 0 is still valid: the headline says "expires today" instead of "has expired", and no
    // reason line follows.
    Values today;
    today.days = 0;
    QTest::newRow("expires today") << today << diagnosis
                                   << u"The diagnosis Pacewarden for Ann Lee expires today.  "_s
            + CrLf + CrLf + CrLf + Closing + CrLf + CrLf + u"* Days remaining, not used: 0"_s + CrLf
            + CrLf + CrLf + references(u"10"_s);

    // A negative count is shown without its sign, so -3 becomes "expired 3 day(s) ago". The 4
    // visits left are reported but do not soften the headline.
    Values expired;
    expired.days = -3;
    expired.visits = 4;
    QTest::newRow("expired 3 days ago, 4 visits left")
        << expired << diagnosis
        << u"The diagnosis Pacewarden has expired for Ann Lee.  "_s + CrLf
            + u"The expiration DATE has passed.  "_s + CrLf + CrLf + Closing + CrLf + CrLf
            + u"* Diagnosis Pacewarden® expired 3 day(s) ago due to the expiration DATE.  "_s + CrLf
            + u"* Visits remaining, not used:  4"_s + CrLf + CrLf + CrLf + references(u"10"_s);

    // Below zero the visits get the "expired 2 visit(s) ago" line, while exactly 0 above gives
    // "Visits remaining:  0".
    Values over;
    over.visits = -2;
    QTest::newRow("two visits over")
        << over << diagnosis
        << u"The diagnosis Pacewarden has expired for Ann Lee.  "_s + CrLf
            + u"She has reached her authorized VISIT count.  "_s + CrLf + CrLf + Closing + CrLf
            + CrLf + u"* Diagnosis Pacewarden® expired 2 visit(s) ago due to authorized VISITS.  "_s
            + CrLf + CrLf + CrLf + references(u"10"_s);

    // "mALE " has a trailing blank and still reads as she, so the value is compared without
    // trimming; an empty value and "F" do the same.
    for (const QString &sex : { u""_s, u"mALE "_s, u"F"_s }) {
        Values she = over;
        she.sex = sex;
        QTest::addRow("sex \"%s\" reads as she", qPrintable(sex))
            << she << diagnosis
            << u"The diagnosis Pacewarden has expired for Ann Lee.  "_s + CrLf
                + u"She has reached her authorized VISIT count.  "_s + CrLf + CrLf + Closing + CrLf
                + CrLf
                + u"* Diagnosis Pacewarden® expired 2 visit(s) ago due to authorized VISITS.  "_s
                + CrLf + CrLf + CrLf + references(u"10"_s);
    }
    // Letter case alone does not matter: without the blank, "mAlE" gives "He" and "his".
    Values mixedCase = over;
    mixedCase.sex = u"mAlE"_s;
    QTest::newRow("\"mAlE\" reads as he")
        << mixedCase << diagnosis
        << u"The diagnosis Pacewarden has expired for Ann Lee.  "_s + CrLf
            + u"He has reached his authorized VISIT count.  "_s + CrLf + CrLf + Closing + CrLf
            + CrLf + u"* Diagnosis Pacewarden® expired 2 visit(s) ago due to authorized VISITS.  "_s
            + CrLf + CrLf + CrLf + references(u"10"_s);

    // With nothing determined the headline still says expired, but the reason and remaining lines
    // are left out and only their line breaks stay.
    Values sentinels;
    QTest::newRow("every value undetermined")
        << sentinels << diagnosis
        << u"The diagnosis Pacewarden has expired for Ann Lee.  "_s + CrLf + CrLf + CrLf + Closing
            + CrLf + CrLf + CrLf + CrLf + references(u"10"_s);

    Values undefined = sentinels;
    undefined.allowed = 0;
    QTest::newRow("no visits allowed: Undefined")
        << undefined << diagnosis
        << u"The diagnosis Pacewarden has expired for Ann Lee.  "_s + CrLf + CrLf + CrLf + Closing
            + CrLf + CrLf + CrLf + CrLf + references(u"Undefined"_s);

    // A default Currency is zero, which is a known amount and not the sentinel, so it counts as a
    // limit reached and is printed as $0.00.
    Values noDollars = sentinels;
    noDollars.sex = u"MALE"_s;
    noDollars.dollars = Currency();
    QTest::newRow("no dollars left") << noDollars << diagnosis
                                     << u"The diagnosis Pacewarden has expired for Ann Lee.  "_s
            + CrLf + u"He has reached his DOLLAR authorization limit.  "_s + CrLf + CrLf + Closing
            + CrLf + CrLf + u"* Dollars remaining, not used:  $0.00"_s + CrLf + CrLf + CrLf
            + references(u"10"_s);

    // Type -1 takes another layout from type 2: the title is empty, zero allowed visits print as
    // "0" and not "Undefined", and a dollar limit line is added at the end.
    Values untyped = sentinels;
    untyped.type = -1;
    untyped.allowed = 0;
    QTest::newRow("type never set: the insurance layout, no title")
        << untyped << QString()
        << u"Insurance Carrier:  "_s + CrLf + CrLf + CrLf + CrLf + CrLf + CrLf + CrLf
            + references(u"0"_s) + CrLf + u"Dollar limit:  $0.00"_s;

    // Builds on the `today` case, so the only difference in the text is UNKNOWN in place of the
    // name.
    Values unnamed = today;
    unnamed.nameSet = false;
    QTest::newRow("name never set") << unnamed << diagnosis
                                    << u"The diagnosis Pacewarden for UNKNOWN expires today.  "_s
            + CrLf + CrLf + CrLf + Closing + CrLf + CrLf + u"* Days remaining, not used: 0"_s + CrLf
            + CrLf + CrLf + references(u"10"_s);
}

void tst_clsVisitMsgBox::text()
{
    QFETCH(Values, values);
    QFETCH(QString, title);
    QFETCH(QString, text);
    clsVisitMsgBox box;
    if (values.nameSet)
        box.setName(values.name);
    box.Sex = values.sex;
    box.CounterType = values.type;
    box.ExpirationDate = u"02/01/2026"_s;
    box.DaysRemaining = values.days;
    box.VisitsAllowed = values.allowed;
    box.VisitsRemaining = values.visits;
    box.DollarsRemaining = values.dollars;
    // The stamp is given with a leading blank, yet the expected reference line has just two blanks
    // between the colon and the date.
    box.setDateStamp(u" 01/05/2026 09:30:00"_s);
    QCOMPARE(box.title(), title);
    QCOMPARE(box.text(), text);
}

void tst_clsVisitMsgBox::showsOneBoxWithoutIcon()
{
    // Has to exist before ShowMessage(), so that the box is recorded and the test does not wait
    // for a click.
    ScriptedMsgBox boxes;
    clsVisitMsgBox box;
    box.CounterType = 2;
    box.DaysRemaining = 0;
    box.ShowMessage();
    // Checked before at(0), which must not be called on an empty list; a failed comparison leaves
    // the slot here.
    QCOMPARE(boxes.shown().size(), 1);
    // The whole style number is compared, so an icon flag added to the OK button would make it
    // differ.
    QCOMPARE(boxes.shown().at(0).style, int(MsgBoxStyle::OKOnly));
    QCOMPARE(boxes.shown().at(0).title, u"Diagnosis Pacewarden®"_s);
    QCOMPARE(boxes.shown().at(0).prompt, box.text());
}

QTEST_MAIN(tst_clsVisitMsgBox)
#include "tst_clsvisitmsgbox.moc"
