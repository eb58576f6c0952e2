// SPDX-License-Identifier: GPL-2.0-or-later
#include "diagnosistest.h"

#include "clinical/diagnosis/dxpatternlookup.h"
#include "platform/db/database.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace DiagnosisTest;

// The look-up by pattern: the patterns by name, a pattern's diagnoses in
// their order, and up to eight of them picked in order.
class tst_DxPatternLookup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void patternsByName();
    void diagnosesInTheirOrder();
    void selectionKeepsItsOrder();
    void ninthSelectionIsRefused();
    void selectAllAndNone_data();
    void selectAllAndNone();

private:
    // Gives a look-up already filled with one pattern's rows. It is returned by value, so each
    // test picks in a look-up of its own and no selection carries over.
    DxPatternLookup lookedUp(qint32 pattern);
    std::unique_ptr<PatientTestSession> m_test;
};

void tst_DxPatternLookup::initTestCase()
{
    m_test = std::make_unique<PatientTestSession>(false);
    PATIENT_REQUIRE_SESSION(*m_test);
    Db::Database &db = m_test->db();
    addCatalogue(db);
    // Pattern 3 gets no relation at all and serves as the empty case, while pattern 4 gets twelve
    // below, more than the eight that can be picked.
    db.execute(u"INSERT INTO \"tblDXPattern\" (\"id\", \"Pattern\") VALUES (1, 'Neck'), "
               "(2, 'Back'), (3, 'Empty'), (4, 'Many')"_s);
    // Out of order on purpose; NOPE is no diagnosis of the catalogue.
    db.execute(u"INSERT INTO \"tblDXPatternRelation\" (\"Pattern\", \"ZOrder\", \"dx\") VALUES "
               "(1, 3, 'TST3'), (1, 1, 'TST2'), (1, 2, 'NOPE'), (1, 0, 'TST4'), (2, 1, 'TST1')"_s);
    // Even positions hold TST2 and odd ones TST1, so the same diagnosis stands in several rows.
    // Picking has to tell the rows apart by position, not by code.
    for (int position = 0; position < 12; ++position)
        db.execute(u"INSERT INTO \"tblDXPatternRelation\" (\"Pattern\", \"ZOrder\", \"dx\") "
                   "VALUES (4, ?, ?)"_s,
            { position, position % 2 ? u"TST1"_s : u"TST2"_s });
}

void tst_DxPatternLookup::cleanupTestCase()
{
    m_test.reset();
}

DxPatternLookup tst_DxPatternLookup::lookedUp(qint32 pattern)
{
    DxPatternLookup lookup;
    lookup.lookUp(m_test->db(), pattern);
    return lookup;
}

void tst_DxPatternLookup::patternsByName()
{
    DxPatternLookup lookup;
    lookup.loadPatterns(m_test->db());
    QStringList names;
    for (const DxPatternLookup::Pattern &pattern : lookup.patterns())
        names.append(pattern.name);
    // The ids run Neck, Back, Empty, Many, so a list left in the order of the ids would fail here.
    QCOMPARE(names, (QStringList { u"Back"_s, u"Empty"_s, u"Many"_s, u"Neck"_s }));
    // Loading the patterns chooses none of them: there are no rows until lookUp is called, and so
    // nothing to apply.
    QVERIFY(lookup.rows().isEmpty());
    QVERIFY(!lookup.canApply());
}

void tst_DxPatternLookup::diagnosesInTheirOrder()
{
    const DxPatternLookup lookup = lookedUp(1);
    QStringList rows;
    // The fourth part is the row's place in the selection. Nothing is picked yet, so each expected
    // text ends in a bare bar.
    for (const DxPatternLookup::Row &row : lookup.rows())
        rows.append(row.id + u'|' + row.icd + u'|' + row.brief + u'|' + row.num);
    // The missing diagnosis is left out; the inactive one is listed.
    QCOMPARE(rows,
        (QStringList { u"TST4|T04.4||"_s, u"TST2|T02.2|Back pain|"_s, u"TST3|T03.3|Old code|"_s }));
    QVERIFY(lookedUp(3).rows().isEmpty());
}

void tst_DxPatternLookup::selectionKeepsItsOrder()
{
    DxPatternLookup lookup = lookedUp(1);
    // The rows stand as TST4, TST2, TST3. Picking 2, 0, 1 must therefore give TST3, TST4, TST2,
    // which is neither the order of the rows nor that of the codes.
    QVERIFY(lookup.select(2));
    QVERIFY(lookup.select(0));
    QVERIFY(lookup.select(1));
    QCOMPARE(lookup.selectedIds(), (QStringList { u"TST3"_s, u"TST4"_s, u"TST2"_s }));
    QCOMPARE(lookup.rows().at(2).num, u" 1"_s);
    QCOMPARE(lookup.rows().at(1).num, u" 3"_s);
    // Taking out the second moves the third up.
    lookup.deselect(0);
    QCOMPARE(lookup.rows().at(0).num, QString());
    QCOMPARE(lookup.rows().at(1).num, u" 2"_s);
    // The selection is held as row indexes in the order picked: 2, 0, 1 without the 0 is 2, 1.
    QCOMPARE(lookup.selectionOrder(), (QList<int> { 2, 1 }));
    QVERIFY(lookup.canApply());
}

void tst_DxPatternLookup::ninthSelectionIsRefused()
{
    DxPatternLookup lookup = lookedUp(4);
    // Picks rows 11 down to 4, so row 4 comes eighth and row 0 is still free for the ninth try.
    for (int row = 0; row < 8; ++row)
        QVERIFY(lookup.select(11 - row));
    QVERIFY(!lookup.select(0));
    QCOMPARE(lookup.selectionOrder().size(), 8);
    QCOMPARE(lookup.rows().at(0).num, QString());
    QCOMPARE(lookup.rows().at(4).num, u" 8"_s);
}

void tst_DxPatternLookup::selectAllAndNone_data()
{
    QTest::addColumn<qint32>("pattern");
    QTest::addColumn<int>("selected");
    QTest::newRow("three rows") << 1 << 3;
    QTest::newRow("twelve rows: the first eight") << 4 << 8;
    QTest::newRow("no rows") << 3 << 0;
}

void tst_DxPatternLookup::selectAllAndNone()
{
    QFETCH(qint32, pattern);
    QFETCH(int, selected);
    DxPatternLookup lookup = lookedUp(pattern);
    lookup.selectAll();
    QCOMPARE(lookup.selectionOrder().size(), selected);
    // Numbering starts at the top row: row 0 shows " 1", and with twelve rows row 7 shows " 8".
    // Without rows the loop checks nothing.
    for (int row = 0; row < selected; ++row)
        QCOMPARE(lookup.rows().at(row).num, QString(u' ' + QString::number(row + 1)));
    lookup.selectNone();
    QVERIFY(!lookup.canApply());
    for (const DxPatternLookup::Row &row : lookup.rows())
        QCOMPARE(row.num, QString());
}

QTEST_MAIN(tst_DxPatternLookup)
#include "tst_dxpatternlookup.moc"
