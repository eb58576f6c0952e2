// SPDX-License-Identifier: GPL-2.0-or-later
#include "diagnosistest.h"

#include "clinical/diagnosis/frmpatienttreatmentplan.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace DiagnosisTest;

// The treatment plan window: modalities with their regions, the visit
// status and the travel-card message, kept as "P" visit records.
class tst_frmPatientTreatmentPlan : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function, and around each row of a
    // data-driven one, so a test starts from its own session and database.
    void init();
    void cleanup();

    void regionClicksBuildTheGroups();
    void regionOfAnEarlierModalityLandsInItsGroup();
    void builtPlanIsStored();
    void twoSavesKeepOneNewRow();
    void planSavedElsewhereIsNotWrittenOver();
    void storedPlanIsShownAndUnknownIdsKept();
    void damagedStringsAreReported_data();
    void damagedStringsAreReported();
    void catalogueListsOnlyActiveSharedModalities();
    void listsLookAsTheStylePaintsThem();

private:
    // Made in init and dropped in cleanup. The windows are locals of the test functions, so they
    // are gone before the session they work on.
    std::unique_ptr<PatientTestSession> m_test;
};

namespace {

// Looks the grid up by object name and gives null when no child has that name; the callers use the
// result unchecked.
QTableWidget *therapy(QWidget *window)
{
    return window->findChild<QTableWidget *>(u"cTherapy"_s);
}

// The therapy grid as "modality id:region id" per row ("M1:" for a modality row).
QStringList rows(QWidget *window)
{
    // Column 1 holds the modality id and column 4 the region id. Both items must exist in each
    // row, with an empty region text on a modality row, since they are dereferenced without a
    // check.
    QStringList result;
    QTableWidget *grid = therapy(window);
    for (int row = 0; row < grid->rowCount(); ++row)
        result.append(grid->item(row, 1)->text() + u':' + grid->item(row, 4)->text());
    return result;
}

// Writes a visit record straight to the table, past the window, as a plan saved earlier or by
// somebody else. The creation time is fixed at 1 February 2026, 09:00.
void addPlan(Db::Database &db, const QString &data)
{
    db.execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") "
               "VALUES (?, 'P', ?, ?)"_s,
        { Chart, QDateTime(QDate(2026, 2, 1), QTime(9, 0)), data });
}

// Ordered by record number, so last() is the row added latest and the lists compare in a fixed
// order.
QVariantList plans(Db::Database &db)
{
    return column(db,
        u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = 'P' "
        "ORDER BY \"RecordID\""_s,
        { Chart });
}

// A plan of two modalities: the first with two regions, the second with one.
void buildTwoModalityPlan(frmPatientTreatmentPlan *window)
{
    // The arguments are list rows, not ids: modality 0 is M1 and region 0 is R1. A modality must
    // be chosen before its regions, as a toggle works on the current one. The grid ends as M1:,
    // M1:R1, M1:R2, M2:, M2:R3.
    window->chooseModality(0);
    window->toggleRegion(0);
    window->toggleRegion(1);
    window->chooseModality(1);
    window->toggleRegion(2);
}

} // namespace

void tst_frmPatientTreatmentPlan::init()
{
    m_test = std::make_unique<PatientTestSession>(false);
    PATIENT_REQUIRE_SESSION(*m_test);
    // The catalogues have to be filled before a test opens a window, which lists them and looks up
    // the ids of a stored plan in them.
    addPlanCatalogues(m_test->db());
}

void tst_frmPatientTreatmentPlan::cleanup()
{
    // The clock is set through static calls and outlives the session, so a time set by one test
    // would otherwise carry over into the next.
    Clock::reset();
    m_test.reset();
}

void tst_frmPatientTreatmentPlan::regionClicksBuildTheGroups()
{
    auto window = openAs<frmPatientTreatmentPlan>(u"TreatmentPlan"_s);
    QVERIFY(!window->isDirty());
    window->chooseModality(0);
    window->toggleRegion(0);
    // One toggle gives two rows: the first region of a modality brings the modality row in above
    // it.
    QCOMPARE(rows(window.get()), (QStringList { u"M1:"_s, u"M1:R1"_s }));
    QTableWidgetItem *modality = therapy(window.get())->item(0, 2);
    QCOMPARE(modality->text(), u"Spinal manipulation"_s);
    QCOMPARE(modality->foreground().color(), QColor(0, 0, 255));
    QVERIFY(modality->font().bold());
    QVERIFY(window->isDirty());
    // The same region again takes it out, and with the last the modality.
    window->toggleRegion(0);
    QVERIFY(rows(window.get()).isEmpty());
    // Emptying the group does not unset the current modality, so a further region click would
    // still go to M1.
    QCOMPARE(window->currentModality(), u"M1"_s);
}

void tst_frmPatientTreatmentPlan::regionOfAnEarlierModalityLandsInItsGroup()
{
    auto window = openAs<frmPatientTreatmentPlan>(u"TreatmentPlan"_s);
    window->chooseModality(0);
    window->toggleRegion(0);
    window->chooseModality(1);
    window->toggleRegion(2);
    // Selecting a row of the first group makes its modality current.
    therapy(window.get())->selectRow(1);
    // M2 was chosen last, so M1 can only be current again through the row selection.
    QCOMPARE(window->currentModality(), u"M1"_s);
    auto *regions = window->findChild<QTableWidget *>(u"cRgnList"_s);
    // The region list follows the current modality: R1 of M1 is marked, while R3, which belongs to
    // M2, is not.
    QVERIFY(regions->selectionModel()->isRowSelected(0, QModelIndex()));
    QVERIFY(!regions->selectionModel()->isRowSelected(2, QModelIndex()));
    // R2 has to land behind M1:R1 and ahead of the M2 group, not at the end of the grid.
    window->toggleRegion(1);
    QCOMPARE(rows(window.get()),
        (QStringList { u"M1:"_s, u"M1:R1"_s, u"M1:R2"_s, u"M2:"_s, u"M2:R3"_s }));
}

void tst_frmPatientTreatmentPlan::builtPlanIsStored()
{
    auto window = openAs<frmPatientTreatmentPlan>(u"TreatmentPlan"_s);
    buildTwoModalityPlan(window.get());
    auto *visit = window->findChild<QComboBox *>(u"cVisitStatus"_s);
    visit->setCurrentIndex(1);
    // The spaces around the message are there to be trimmed: the stored field reads "Ice at home".
    window->findChild<QLineEdit *>(u"ctlDigitalTravelCard"_s)->setText(u"  Ice at home "_s);
    QVERIFY(window->Update());

    Db::Database &db = m_test->db();
    // Four bracketed fields: care status, here blank, visit status, modalities and message. Each
    // modality is its id, a colon and its regions joined by a comma and a space, closed by "~", so
    // two groups give M1:R1, R2~M2:R3~.
    const QString golden = u"< ><V1><M1:R1, R2~M2:R3~><Ice at home>"_s;
    QCOMPARE(plans(db), QVariantList { golden });
    // Mirrored for the handheld and queued once.
    QCOMPARE(column(db, u"SELECT \"Data\" FROM \"tblQZFindings\" WHERE \"Type\" = ?"_s,
                 { QString(Chart + u"~P"_s) }),
        QVariantList { golden });
    QCOMPARE(column(db, u"SELECT \"UID\" FROM \"tblQZFindingChanges\""_s).size(), 1);
}

void tst_frmPatientTreatmentPlan::twoSavesKeepOneNewRow()
{
    // The chart already has a plan, whose visit status V2 and message "old" the window takes over
    // into the new record.
    addPlan(m_test->db(), u"< ><V2><><old>"_s);
    const QDateTime first(QDate(2026, 3, 2), QTime(9, 30));
    Clock::setNow(first);
    auto window = openAs<frmPatientTreatmentPlan>(u"TreatmentPlan"_s);
    window->chooseModality(0);
    window->toggleRegion(0);
    QVERIFY(window->Update());
    // Ten minutes later the same window saves again. This must rewrite the row of its first save,
    // not add a third one.
    Clock::setNow(first.addSecs(600));
    window->toggleRegion(1);
    QVERIFY(window->Update());
    // The earlier record stays as it was. The new row went from M1:R1~ at the first save to M1:R1,
    // R2~ at the second.
    QCOMPARE(
        plans(m_test->db()), (QVariantList { u"< ><V2><><old>"_s, u"< ><V2><M1:R1, R2~><old>"_s }));
    // The creation time is still 9:30, that of the first save, though the second took place at
    // 9:40.
    QCOMPARE(column(m_test->db(),
                 u"SELECT \"Created\" FROM \"SG_DSD\" WHERE \"Type\" = 'P' ORDER BY \"RecordID\""_s)
                 .last(),
        QVariant(first));
    // Saving an untouched window writes nothing.
    QVERIFY(window->Update());
    QCOMPARE(plans(m_test->db()).size(), 2);
}

void tst_frmPatientTreatmentPlan::planSavedElsewhereIsNotWrittenOver()
{
    // The window must be open before the other plan is added, so that it has loaded a chart
    // without one.
    auto window = openAs<frmPatientTreatmentPlan>(u"TreatmentPlan"_s);
    window->chooseModality(0);
    window->toggleRegion(0);
    // Another workstation saves a plan of the chart meanwhile.
    addPlan(m_test->db(), u"< ><V2><M2:R3~><theirs>"_s);
    // The answer is queued ahead of the call, because the message box comes up inside Update.
    m_test->boxes().answer(MsgBoxAnswer::OK);
    QVERIFY(!window->Update());
    QCOMPARE(m_test->prompts().size(), 1);
    QVERIFY(m_test->prompts().first().contains(u"changed on another workstation"_s));
    // Their row is the only one: the refused save neither replaced it nor added a second.
    QCOMPARE(plans(m_test->db()), QVariantList { u"< ><V2><M2:R3~><theirs>"_s });
    // The user's plan stays on screen, unsaved.
    QVERIFY(window->isDirty());
    QCOMPARE(rows(window.get()), (QStringList { u"M1:"_s, u"M1:R1"_s }));
}

void tst_frmPatientTreatmentPlan::storedPlanIsShownAndUnknownIdsKept()
{
    // M9 is inactive now, RX and VX are gone from their catalogues.
    addPlan(m_test->db(), u"< ><VX><M1:R1, RX~M9:R2~><Rest>"_s);
    // Queued before the window opens, since the message about VX appears while the plan loads.
    m_test->boxes().answer(MsgBoxAnswer::OK);
    auto window = openAs<frmPatientTreatmentPlan>(u"TreatmentPlan"_s);
    QCOMPARE(m_test->prompts(), QStringList { u"Specified Visit Status is not available."_s });
    QCOMPARE(rows(window.get()),
        (QStringList { u"M1:"_s, u"M1:R1"_s, u"M1:RX"_s, u"M9:"_s, u"M9:R2"_s }));
    // Row 3 is the M9 row, after M1 and its two regions. With no active catalogue entry the
    // description column shows the id.
    QCOMPARE(therapy(window.get())->item(3, 2)->text(), u"M9"_s);
    QVERIFY(!window->isDirty());
    // Modality 1 is M2, which is not in the plan yet, so its group is added behind M9.
    window->chooseModality(1);
    window->toggleRegion(0);
    QVERIFY(window->Update());
    // VX, RX and M9 go back exactly as they were read; a save must not drop ids the catalogues no
    // longer offer.
    QCOMPARE(plans(m_test->db()).last().toString(), u"< ><VX><M1:R1, RX~M9:R2~M2:R1~><Rest>"_s);
}

void tst_frmPatientTreatmentPlan::damagedStringsAreReported_data()
{
    // The stored string, the messages expected in order, and the visit status text shown
    // afterwards.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("visit");
    // The modality and message fields are missing, yet V1 was read before the cut and is still
    // shown.
    QTest::newRow("cut after the visit status")
        << u"< ><V1>"_s << QStringList { u"Error Parsing Data String."_s } << u"Routine visit"_s;
    QTest::newRow("no > at all") << u"<"_s << QStringList {} << QString();
    // An unknown care status is reported but does not stop the reading: V2 behind it still shows
    // as Re-examination.
    QTest::newRow("unknown care status")
        << u"<CX><V2><><>"_s << QStringList { u"Specified Care Status is not available."_s }
        << u"Re-examination"_s;
    QTest::newRow("care status of the catalogue")
        << u"<CS1><V2><><>"_s << QStringList {} << u"Re-examination"_s;
}

void tst_frmPatientTreatmentPlan::damagedStringsAreReported()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, messages);
    QFETCH(QString, visit);
    addPlan(m_test->db(), stored);
    // One answer for each expected message, and none for the rows that expect silence.
    for (qsizetype answer = 0; answer < messages.size(); ++answer)
        m_test->boxes().answer(MsgBoxAnswer::OK);
    auto window = openAs<frmPatientTreatmentPlan>(u"TreatmentPlan"_s);
    QCOMPARE(m_test->prompts(), messages);
    QCOMPARE(window->findChild<QComboBox *>(u"cVisitStatus"_s)->currentText(), visit);
    // Damaged data must not make the window close itself.
    QVERIFY(!window->isClosePending());
}

void tst_frmPatientTreatmentPlan::catalogueListsOnlyActiveSharedModalities()
{
    auto window = openAs<frmPatientTreatmentPlan>(u"TreatmentPlan"_s);
    auto *modalities = window->findChild<QTableWidget *>(u"cModList"_s);
    // M9 is in the catalogue but inactive, so only M1 and M2 are listed.
    QCOMPARE(modalities->rowCount(), 2);
    QCOMPARE(modalities->item(0, 1)->text(), u"Spinal manipulation"_s);
    QCOMPARE(modalities->item(1, 1)->text(), u"Moist heat"_s);
    auto *views = window->findChild<QComboBox *>(u"cView"_s);
    QCOMPARE(views->count(), 2);
    QCOMPARE(views->itemText(1), u"Cervical"_s);
    views->setCurrentIndex(1);
    // isHidden tells whether the list itself was hidden, whereas isVisible would also depend on
    // the window being shown.
    QVERIFY(window->findChild<QTableWidget *>(u"cRgnList"_s)->isHidden());
    views->setCurrentIndex(0);
    QVERIFY(!window->findChild<QTableWidget *>(u"cRgnList"_s)->isHidden());
}

void tst_frmPatientTreatmentPlan::listsLookAsTheStylePaintsThem()
{
    // The lists paint their lines and grids themselves: a plan of two
    // modalities, a bold modality row and a region row selected, must look
    // as the style's own painting of the same lists.
    auto window = openAs<frmPatientTreatmentPlan>(u"TreatmentPlan"_s);
    buildTwoModalityPlan(window.get());
    // A fixed size keeps the lists and their columns the same for both pictures.
    window->resize(900, 500);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    therapy(window.get())->selectRow(1);
    // The picture must be taken before the loop below replaces the delegates, or the style would
    // be compared with itself.
    const QImage painted = window->grab().toImage();
    for (const char *name : { "cModList", "cRgnList", "cTherapy" }) {
        auto *list = window->findChild<QTableWidget *>(QLatin1StringView(name));
        // The view does not take ownership of a delegate, so the list is made its parent to have
        // it deleted.
        list->setItemDelegate(new QStyledItemDelegate(list));
        list->setShowGrid(true);
    }
    // The images are compared pixel by pixel, so a line shifted or coloured differently fails the
    // test.
    QCOMPARE(painted, window->grab().toImage());
}

QTEST_MAIN(tst_frmPatientTreatmentPlan)
#include "tst_frmpatienttreatmentplan.moc"
