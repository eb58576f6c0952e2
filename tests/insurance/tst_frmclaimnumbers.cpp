// SPDX-License-Identifier: GPL-2.0-or-later
#include "insurancetest.h"

#include "insurance/claimnumberrows.h"
#include "insurance/frmclaimnumbers.h"
#include "platform/db/database.h"
#include "platform/widgets/unboundgrid.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The claim-number look-up: which policies it finds, in which order, and
// what an empty or unusual number does.
class tst_frmClaimNumbers : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init() before and cleanup() after each test function, and for lookUp() around
    // each data row, so no test sees another's changes.
    void init();
    void cleanup();

    void lookUp_data();
    void lookUp();
    void anEmptyNumberTouchesNoStatement();
    void theDialogListsChartAndPatient();

private:
    void addPatient(const QString &chart, const QString &last, const QString &first);
    void addPolicy(const QString &chart, const QString &claimNumber);
    // Usable only between init() and cleanup(), while m_test is set.
    Db::Database &db() { return m_test->db(); }

    std::unique_ptr<InsuranceTest> m_test;
};

void tst_frmClaimNumbers::init()
{
    m_test = std::make_unique<InsuranceTest>();
    INSURANCE_REQUIRE(*m_test);
    addPatient(u"C-1"_s, u"Baker"_s, u"Ann"_s);
    addPatient(u"C-2"_s, u"Adams"_s, u"Zoe"_s);
    addPatient(u"C-3"_s, u"O'Brien"_s, u"Liam"_s);
    // No first name: addPatient() stores the empty string as NULL.
    addPatient(u"C-4"_s, u"Cole"_s, QString());
    addPatient(u"C-5"_s, u"adams"_s, u"Al"_s);
    addPolicy(u"C-1"_s, u"A-1"_s);
    addPolicy(u"C-2"_s, u"A-1"_s);
    // The same policy once more, on purpose: the look-up gives one row per policy, so C-2 must
    // appear twice for "A-1".
    addPolicy(u"C-2"_s, u"A-1"_s);
    addPolicy(u"C-3"_s, u"O'B-7"_s);
    addPolicy(u"C-4"_s, u"100"_s);
    addPolicy(u"C-1"_s, u"ONE-ONLY"_s);
    // Entered before the policy of C-5, although C-5 must be listed first; insertion order alone
    // would fail the test.
    addPolicy(u"C-1"_s, u"B-2"_s);
    addPolicy(u"C-5"_s, u"B-2"_s);
}

void tst_frmClaimNumbers::cleanup()
{
    m_test.reset();
}

void tst_frmClaimNumbers::addPatient(
    const QString &chart, const QString &last, const QString &first)
{
    // The values are bound to the placeholders, so a name with a quote such as "O'Brien" needs no
    // escaping.
    db().execute(u"INSERT INTO \"SG_DP\" (\"Chart\", \"Last\", \"First\") VALUES (?, ?, ?)"_s,
        { chart, last, first.isEmpty() ? QVariant() : QVariant(first) });
}

void tst_frmClaimNumbers::addPolicy(const QString &chart, const QString &claimNumber)
{
    db().execute(
        u"INSERT INTO \"tblThirdParty\" (\"Chart\", \"ClmNum\", \"id\") VALUES (?, ?, 'BSM')"_s,
        { chart, claimNumber });
}

void tst_frmClaimNumbers::lookUp_data()
{
    QTest::addColumn<QString>("claimNumber");
    QTest::addColumn<QStringList>("found");

    QTest::newRow("Adams before Baker, a patient with two policies twice")
        << u"A-1"_s
        << QStringList { u"C-2 Adams, Zoe"_s, u"C-2 Adams, Zoe"_s, u"C-1 Baker, Ann"_s };
    // By character code "adams" would follow "Baker", since small letters come after capitals; the
    // sort has to ignore case.
    QTest::newRow("a name in small letters sorts among the others")
        << u"B-2"_s << QStringList { u"C-5 adams, Al"_s, u"C-1 Baker, Ann"_s };
    QTest::newRow("the current policy alone")
        << u"ONE-ONLY"_s << QStringList { u"C-1 Baker, Ann"_s };
    QTest::newRow("a quote is a character of the number")
        << u"O'B-7"_s << QStringList { u"C-3 O'Brien, Liam"_s };
    // As a wildcard "10%" would find the number "100" of C-4, and in the next row "A_1" would find
    // "A-1".
    QTest::newRow("% is not a wildcard") << u"10%"_s << QStringList();
    QTest::newRow("_ is not a wildcard") << u"A_1"_s << QStringList();
    // The NULL first name must not blank out the whole name: the last name and its ", " remain.
    QTest::newRow("a missing first name") << u"100"_s << QStringList { u"C-4 Cole, "_s };
    QTest::newRow("no policy carries it") << u"ZZZ"_s << QStringList();
    QTest::newRow("letter case does not count")
        << u"a-1"_s
        << QStringList { u"C-2 Adams, Zoe"_s, u"C-2 Adams, Zoe"_s, u"C-1 Baker, Ann"_s };
    QTest::newRow("nor with a quote in the number")
        << u"o'b-7"_s << QStringList { u"C-3 O'Brien, Liam"_s };
    // The comparison that ignores case must still be one of equality; as a pattern "o'b%" would
    // find "O'B-7".
    QTest::newRow("% stays no wildcard in either case") << u"o'b%"_s << QStringList();
}

void tst_frmClaimNumbers::lookUp()
{
    QFETCH(QString, claimNumber);
    QFETCH(QStringList, found);
    QStringList rows;
    const QList<ClaimNumberRows::Match> matches
        = ClaimNumberRows::policiesCarrying(db(), claimNumber);
    // Chart and name are joined into one string, so a single comparison checks the content, the
    // order and the repeats.
    for (const ClaimNumberRows::Match &match : matches)
        rows.append(match.Chart + u' ' + match.Name);
    QCOMPARE(rows, found);
}

void tst_frmClaimNumbers::anEmptyNumberTouchesNoStatement()
{
    // No database at all: any statement would fail and be reported.
    frmClaimNumbers dialog;
    // The number is set before show(), as in the next test; with an empty one the dialog must come
    // up with no matches and nothing trapped.
    dialog.setClaimNumber(QString());
    dialog.show();
    QVERIFY(m_test->traps.isEmpty());
    QVERIFY(dialog.matches().isEmpty());
    QCOMPARE(dialog.findChild<UnboundGrid *>(u"cPatients"_s)->model()->rowCount(), 0);
}

void tst_frmClaimNumbers::theDialogListsChartAndPatient()
{
    frmClaimNumbers dialog(nullptr, &db());
    dialog.setClaimNumber(u"A-1"_s);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), u"Matching Claim Numbers"_s);
    auto *grid = dialog.findChild<UnboundGrid *>(u"cPatients"_s);
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), u"Chart"_s);
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), u"Patient"_s);
    // Two policies of C-2 and one of C-1 carry "A-1". The grid keeps the order of the look-up, so
    // the last row, index 2, is C-1.
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(grid->model()->index(2, 0).data().toString(), u"C-1"_s);
    QCOMPARE(grid->model()->index(2, 1).data().toString(), u"Baker, Ann"_s);
}

// Supplies main() and runs the private slots as tests, leaving out init(), cleanup() and the data
// slot, which QTest calls itself.
QTEST_MAIN(tst_frmClaimNumbers)
#include "tst_frmclaimnumbers.moc"
