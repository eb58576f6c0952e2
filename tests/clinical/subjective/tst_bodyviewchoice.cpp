// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/subjective/bodyviewchoice.h"

#include <QTest>
#include <QVariant>

using namespace Qt::StringLiterals;

// Makes the nested enumeration usable as a column of the test table and readable through QFETCH.
Q_DECLARE_METATYPE(BodyViewChoice::Click::Kind)

// What the subjective window makes of its body view: the drawing it starts
// with and what a click on a region does in each mode.
class tst_BodyViewChoice : public QObject
{
    Q_OBJECT

private slots:
    void click_data();
    void click();
    void startingView_data();
    void startingView();
};

void tst_BodyViewChoice::click_data()
{
    using Kind = BodyViewChoice::Click::Kind;
    // In these rows mode 1 stands for no complaint open and mode 2 for an open one.
    QTest::addColumn<int>("viewMode");
    QTest::addColumn<bool>("specific");
    QTest::addColumn<bool>("onRelatedTab");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("code");
    // Region 7, whose specific region is "7L".
    QTest::newRow("no complaint open: the superset of the number")
        << 1 << true << true << Kind::ListComplaints << u"7"_s;
    // The region code is "PY" with the number behind it, here 7. With Specific ticked the specific
    // region takes the number's place and gives "PY7L".
    QTest::newRow("open, Specific unticked: the coarse region from any tab")
        << 2 << false << false << Kind::AddRegion << u"PY7"_s;
    QTest::newRow("open, Specific ticked, on Related: the specific region")
        << 2 << true << true << Kind::AddRegion << u"PY7L"_s;
    // A refused click carries no code, so a caller has to look at the kind first.
    QTest::newRow("open, Specific ticked, away from Related: refused")
        << 2 << true << false << Kind::Refuse << QString();
}

void tst_BodyViewChoice::click()
{
    QFETCH(int, viewMode);
    QFETCH(bool, specific);
    QFETCH(bool, onRelatedTab);
    QFETCH(BodyViewChoice::Click::Kind, kind);
    QFETCH(QString, code);
    // Region 7 and "7L" are the same for every row; the expected codes in the table depend on
    // them.
    const BodyViewChoice::Click clicked
        = BodyViewChoice::click(viewMode, specific, onRelatedTab, 7, u"7L"_s);
    QCOMPARE(clicked.kind, kind);
    QCOMPARE(clicked.code, code);
}

void tst_BodyViewChoice::startingView_data()
{
    // A variant, because the option may be missing, a number or text, and each has to lead to a
    // usable view.
    QTest::addColumn<QVariant>("option");
    QTest::addColumn<int>("view");
    QTest::newRow("no option: the first") << QVariant() << 0;
    QTest::newRow("anterior") << QVariant(u"1"_s) << 1;
    QTest::newRow("cranium, which has no button") << QVariant(2) << 2;
    QTest::newRow("blanks around the number") << QVariant(u" 1 "_s) << 1;
    // Views count from 0, so with the three views passed below 2 is the last and 3 is already one
    // too many. It falls back to 0, not to the nearest view.
    QTest::newRow("a view the body view lacks: the first") << QVariant(3) << 0;
    QTest::newRow("negative: the first") << QVariant(-1) << 0;
    QTest::newRow("not a number: the first") << QVariant(u"Anterior"_s) << 0;
}

void tst_BodyViewChoice::startingView()
{
    QFETCH(QVariant, option);
    QFETCH(int, view);
    QCOMPARE(BodyViewChoice::startingView(option, 3), view);
}

QTEST_MAIN(tst_BodyViewChoice)
#include "tst_bodyviewchoice.moc"
