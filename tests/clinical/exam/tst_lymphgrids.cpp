// SPDX-License-Identifier: GPL-2.0-or-later
#include "patient/patienttestsession.h"

#include "clinical/exam/lymphgrids.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundrowbuffer.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The lymph-node and lung-lobe grids of the general physical exam: their
// stored texts, the exclusive findings, and typed nodes joining the shared
// catalogue only with the customisation right.
class tst_LymphGrids : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lobeTexts_data();
    void lobeTexts();
    void nodeTexts_data();
    void nodeTexts();
    void aNodeTheCatalogueLacksIsKept();
    void exclusiveFindings_data();
    void exclusiveFindings();
    void typedNodesNeedTheCustomisationRight();

private:
    int catalogueRows(const QString &description);

    // m_nodes is given a raw pointer to the grid, so it is declared after m_grid and thus
    // destroyed before it.
    std::unique_ptr<PatientTestSession> m_test;
    std::unique_ptr<UnboundGrid> m_grid;
    std::unique_ptr<clsLymphNodes> m_nodes;
};

namespace {

// Each lobe name is followed by three flags, and the five lobes keep this order whatever order the
// stored text had.
const QString NoSounds = u"Left Upper~0~0~0~Left Lower~0~0~0~Right Upper~0~0~0~"
                         "Right Medial~0~0~0~Right Lower~0~0~0~"_s;

} // namespace

// Qt Test calls this before each test function and again for each data row, so no ticks or
// catalogue entries carry over from one case to the next.
void tst_LymphGrids::init()
{
    m_test = std::make_unique<PatientTestSession>(false);
    PATIENT_REQUIRE_SESSION(*m_test);
    // Emptying the list first leaves exactly three known nodes, on which the entry count and the
    // row index used further down depend.
    m_test->db().execute(u"DELETE FROM \"tblSGVCheckList\" WHERE \"Type\" = 'GPHY_LYMPH_NODE'"_s);
    // The names are deliberately not alphabetical as far as the results go: the "catalogue order"
    // row expects Occipital before Axillary, which sorting by name would reverse.
    for (const QString &name : { u"Occipital"_s, u"Submandibular"_s, u"Axillary"_s })
        m_test->db().execute(u"INSERT INTO \"tblSGVCheckList\" (\"Type\", \"Description\", "
                             "\"Owner\") VALUES ('GPHY_LYMPH_NODE', ?, '*PUBLIC')"_s,
            { name });
    m_grid = std::make_unique<UnboundGrid>();
    m_nodes = std::make_unique<clsLymphNodes>();
    m_nodes->setGrid(m_grid.get());
}

void tst_LymphGrids::cleanup()
{
    // Released in reverse order of creation: the nodes refer to the grid, and the session with its
    // database goes last.
    m_nodes.reset();
    m_grid.reset();
    m_test.reset();
}

// Counts only shared entries, those owned by *PUBLIC, whose description equals the given one. A
// result of 1 therefore also rules out a double insert.
int tst_LymphGrids::catalogueRows(const QString &description)
{
    Db::Recordset rows = m_test->db().openRecordset(
        u"SELECT COUNT(*) FROM \"tblSGVCheckList\" WHERE \"Type\" = 'GPHY_LYMPH_NODE' AND "
        "\"Description\" = ? AND \"Owner\" = '*PUBLIC'"_s,
        Db::RecordsetType::Snapshot, { description });
    return rows.value(0).toInt();
}

void tst_LymphGrids::lobeTexts_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("data");
    QTest::newRow("nothing ticked keeps five lobes") << QString() << NoSounds;
    // Lobes missing from the text are filled in with zeros, and a stored 1 counts as a tick but is
    // written back as -1.
    QTest::newRow("ticks") << u"Right Medial~-1~0~1~"_s
                           << u"Left Upper~0~0~0~Left Lower~0~0~0~Right Upper~0~0~0~"
                              "Right Medial~-1~0~-1~Right Lower~0~0~0~"_s;
    // The later Left Lower replaces the earlier one instead of merging with it: 0, -1, 0 followed
    // by 0, 0, -1 gives 0, 0, -1. The unknown Middle is dropped together with its three flags.
    QTest::newRow("shuffled lobes, an unknown one and a duplicate")
        << u"Left Lower~0~-1~0~Middle~-1~-1~-1~Left Upper~-1~0~0~Left Lower~0~0~-1~"_s
        << u"Left Upper~-1~0~0~Left Lower~0~0~-1~Right Upper~0~0~0~"
           "Right Medial~0~0~0~Right Lower~0~0~0~"_s;
    QTest::newRow("names compare exactly") << u"left upper~-1~-1~-1~"_s << NoSounds;
    // Unreadable pieces still take up their place, so the -1 between them stays the second flag.
    QTest::newRow("a piece that is no number leaves the sound clear")
        << u"Right Lower~yes~-1~x~"_s
        << u"Left Upper~0~0~0~Left Lower~0~0~0~Right Upper~0~0~0~"
           "Right Medial~0~0~0~Right Lower~0~-1~0~"_s;
}

void tst_LymphGrids::lobeTexts()
{
    QFETCH(QString, stored);
    QFETCH(QString, data);
    clsLobes lobes;
    lobes.setData(u"Left Upper~-1~-1~-1~"_s); // an earlier record's sounds do not stay
    lobes.setData(stored);
    QCOMPARE(lobes.Data(), data);
}

// A node's text is its name and four flags. Unlike the lobes, nodes without a finding are left
// out, so an empty result is normal.
void tst_LymphGrids::nodeTexts_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("data");
    QTest::newRow("catalogue order")
        << u"Axillary~0~-1~0~0~Occipital~-1~0~0~0~"_s << u"Occipital~-1~0~0~0~Axillary~0~-1~0~0~"_s;
    // The fourth flag is Solitary, which does not by itself get a node written; the next row shows
    // it saved alongside Tender.
    QTest::newRow("solitary alone is not stored") << u"Occipital~0~0~0~-1~"_s << QString();
    QTest::newRow("solitary with a finding")
        << u"Submandibular~0~0~1~1~"_s << u"Submandibular~0~0~-1~-1~"_s;
    QTest::newRow("a duplicate takes the later ticks")
        << u"Axillary~-1~0~0~0~Axillary~0~0~-1~0~"_s << u"Axillary~0~0~-1~0~"_s;
    // A trailing name with no flags after it must neither add a node nor disturb the one before.
    QTest::newRow("text after the last tilde")
        << u"Axillary~0~-1~0~0~Occ"_s << u"Axillary~0~-1~0~0~"_s;
}

void tst_LymphGrids::nodeTexts()
{
    QFETCH(QString, stored);
    QFETCH(QString, data);
    m_nodes->setData(stored);
    QCOMPARE(m_nodes->Data(), data);
    // Loading an empty text has to clear the ticks of the previous one, or they would leak into
    // the next record.
    m_nodes->setData(QString());
    QCOMPARE(m_nodes->Data(), QString());
}

void tst_LymphGrids::aNodeTheCatalogueLacksIsKept()
{
    // Epitrochlear is not among the three nodes that init() inserts, so it becomes a fourth entry,
    // at index 3, and is still written out.
    m_nodes->setData(u"Epitrochlear~0~-1~0~0~"_s);
    QCOMPARE(m_nodes->entries().size(), 4);
    QCOMPARE(m_nodes->Data(), u"Epitrochlear~0~-1~0~0~"_s);
    // The buffer holds one row of five columns, the name and four findings, with only the name
    // set. Passing it straight to UnboundWriteData() tries to rename entry 3, which has no
    // catalogue row. The rename is refused with a prompt, leaving both the record and the
    // catalogue as they were.
    UnboundRowBuffer rename(1, 5);
    rename.setValue(0, 0, u"Inguinal"_s);
    m_nodes->UnboundWriteData(rename, 3);
    QCOMPARE(m_test->prompts(), QStringList { u"The entry was previously deleted."_s });
    QCOMPARE(m_nodes->Data(), u"Epitrochlear~0~-1~0~0~"_s);
    QCOMPARE(catalogueRows(u"Inguinal"_s), 0);
}

void tst_LymphGrids::exclusiveFindings_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("data");
    // Occipital with its ticks as stored: Normal, Enlarged, Tender, Solitary.
    QTest::newRow("normal clears enlarged and solitary")
        << u"Occipital~0~-1~0~-1~"_s << int(clsLymphNodes::ColNormal) << u"Occipital~-1~0~0~0~"_s;
    // Once Normal is cleared just Solitary remains, and that alone is not stored, hence the empty
    // text.
    QTest::newRow("solitary clears normal only")
        << u"Occipital~-1~0~0~0~"_s << int(clsLymphNodes::ColSolitary) << QString();
    // Solitary survives a tick in Tender, so the flags go from -1, -1, 0, -1 to 0, 0, -1, -1.
    QTest::newRow("tender clears normal and enlarged")
        << u"Occipital~-1~-1~0~-1~"_s << int(clsLymphNodes::ColTender) << u"Occipital~0~0~-1~-1~"_s;
}

void tst_LymphGrids::exclusiveFindings()
{
    QFETCH(QString, stored);
    QFETCH(int, column);
    QFETCH(QString, data);
    m_nodes->setData(stored);
    m_grid->show();
    // The first row is Occipital, the first node in the catalogue and the one all the data rows
    // use.
    m_grid->moveFirst();
    // Click() takes no column argument, so the column is made current before the call.
    m_grid->setCurrentColumn(column);
    m_nodes->Click();
    QVERIFY(m_grid->setCellValue(column, true));
    // The edited row is committed before Data() is compared.
    QVERIFY(m_grid->updateRow());
    QCOMPARE(m_nodes->Data(), data);
}

void tst_LymphGrids::typedNodesNeedTheCustomisationRight()
{
    m_grid->show();
    // Without the right the new row is refused at updateRow(), not while the name is typed, and
    // nothing reaches the catalogue.
    m_test->shell().allowCustomize = false;
    m_grid->moveToAddNewRow();
    QVERIFY(m_grid->setCellValue(0, u"Inguinal"_s));
    QVERIFY(!m_grid->updateRow());
    QCOMPARE(m_test->prompts(),
        QStringList { u"You are not allowed to change the shared lymph node list."_s });
    QCOMPARE(catalogueRows(u"Inguinal"_s), 0);
    // Drops the refused row, so the second half starts again from a fresh one.
    m_grid->cancelRow();

    m_test->shell().allowCustomize = true;
    m_grid->moveToAddNewRow();
    // A name already in the list is refused even with the right.
    QVERIFY(m_grid->setCellValue(0, u"Occipital"_s));
    QVERIFY(!m_grid->updateRow());
    QCOMPARE(m_test->prompts().last(), u"Occipital has already been entered."_s);
    // The refused row is still being edited, so the new name simply overwrites Occipital, without
    // another moveToAddNewRow().
    QVERIFY(m_grid->setCellValue(0, u"Inguinal"_s));
    QVERIFY(m_grid->updateRow());
    QCOMPARE(catalogueRows(u"Inguinal"_s), 1);
}

// The grid is a widget and needs a QApplication, which the guiless main would not create.
QTEST_MAIN(tst_LymphGrids)
#include "tst_lymphgrids.moc"
