// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "clinical/subjective/findingcontrols.h"
#include "clinical/subjective/frmpatientsubjective.h"
#include "clinical/subjective/modsubjective.h"
#include "core/datasession.h"
#include "patient/patientsession.h"
#include "patient/patientwindow.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/widgets/bodyview.h"
#include "platform/widgets/flexgrid.h"
#include "shell/clsspinologoptions.h"
#include "shell/modpatientspinolog.h"
#include "support/scriptedmsgbox.h"
#include "support/testdatabase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <QTreeWidget>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

// The subjective window of a patient of the demo clinic: complaints carried
// from visit to visit, added through the body view, edited, limited to 15,
// with their detail sets, and saved without a question.
class tst_FrmPatientSubjective : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and also around each
    // data row, so a row starts with a session of its own.
    void init();
    void cleanup();
    void statusesCarryOverAcrossOpenings();
    void complaintIsAddedThroughTheBodyView_data();
    void complaintIsAddedThroughTheBodyView();
    void fifteenComplaintsLimitNewOnes();
    void detailSetsRoundTrip();
    void sideBoxCycles();
    void halfPointPainScale();
    void painScaleOfTheStep_data();
    void painScaleOfTheStep();
    void undoAfterSaveKeepsThisVisitsValues();
    void deletingAsksFirst();
    void openComplaintCountsOnlyItsEdits();
    void openingAnotherComplaintAsksAboutTheOpenOne_data();
    void openingAnotherComplaintAsksAboutTheOpenOne();
    void deletingARowAboveTheOpenComplaint();
    void undoDropsTheOpenComplaintAndKeepsCarriedStatuses();
    void closingSavesUnaskedAndAFailedSaveStays();

private:
    frmPatientSubjective *open(const QString &chart = Female);
    void closeWindow(frmPatientSubjective *window);
    void storeRecord(const QString &data, const QString &chart = Female);
    QStringList storedRecords(const QString &chart = Female);
    // Looks the control up by object name, at any depth below the window. A missing name ends the
    // whole test program: QFAIL contains a plain return and cannot be used in a function that
    // returns a value, and a null pointer would crash the caller anyway.
    template<typename T> T *control(QWidget *window, const QString &name)
    {
        T *found = window->findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    void press(QWidget *window, const QString &button);
    void clickRegion(frmPatientSubjective *window, int number);
    void addComplaint(frmPatientSubjective *window, int region, const QString &description);

    static inline const QString Female = u"2024-00001"_s;
    static inline const QString Male = u"2024-00002"_s;
    // Replaced in init() and dropped in cleanup(). Its message boxes and options belong to the
    // running test alone.
    std::unique_ptr<ShellTestSession> m_test;
};

void tst_FrmPatientSubjective::init()
{
    m_test = std::make_unique<ShellTestSession>(true, true);
    // QSKIP in init() skips the test function that was about to run, so a machine that cannot
    // provide the session reports skips instead of failures.
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
}

void tst_FrmPatientSubjective::cleanup()
{
    // Also reached when a test left early at a failed check with its window still open. The
    // session goes first, then the subjective module is closed by its own call.
    m_test.reset();
    modSubjective::CloseSubjective();
}

// Opens the patient only if the chart is not open yet, so a test can call this again after
// closeWindow() to read back what was saved. Returns null when no window of that name, or one of
// another class, is found for the chart. Records and options a test depends on are set up before
// this call.
frmPatientSubjective *tst_FrmPatientSubjective::open(const QString &chart)
{
    if (PatientSession::current()->FindOpenPatient(chart) < 0)
        m_test->openPatients({ chart });
    ShowPatientForm(u"Subjective"_s);
    auto *window = qobject_cast<frmPatientSubjective *>(FindPatientWindow(chart, u"Subjective"_s));
    ShellTestSession::settle();
    return window;
}

// Closes the window the way the program does, which may save first, and then checks that the
// object is really gone. The caller's pointer dangles afterwards; a test that goes on needs a new
// one from open().
void tst_FrmPatientSubjective::closeWindow(frmPatientSubjective *window)
{
    // QPointer turns null when the window is destroyed. A plain pointer could not show that.
    QPointer<frmPatientSubjective> guard(window);
    QVERIFY(window->closeWindow());
    ShellTestSession::settle();
    QVERIFY(!guard);
}

// Puts a complaint record (type PC) into the table as if from an earlier visit. The creation time
// is fixed in the past, so a record saved by the window sorts after it in storedRecords().
void tst_FrmPatientSubjective::storeRecord(const QString &data, const QString &chart)
{
    DataSession::current()->gPublicDB->execute(
        u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") VALUES (?, 'PC', ?, ?)"_s,
        { chart, QDateTime(QDate(2026, 1, 5), QTime(9, 30)), data });
}

// Returns the data of the chart's complaint records, oldest first, so last() is the newest save
// and size() tells whether a save added a row.
QStringList tst_FrmPatientSubjective::storedRecords(const QString &chart)
{
    Db::Recordset rows = DataSession::current()->gPublicDB->openRecordset(
        u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = '%1' AND \"Type\" = 'PC' "
        "ORDER BY \"Created\""_s.arg(chart),
        Db::RecordsetType::Snapshot);
    QStringList records;
    for (; !rows.eof(); rows.moveNext())
        records.append(rows.value(0).toString());
    return records;
}

void tst_FrmPatientSubjective::press(QWidget *window, const QString &button)
{
    // Needs this-> because the local variable has the same name as the method and hides it.
    QAbstractButton *control = this->control<QAbstractButton>(window, button);
    // click() does nothing on a disabled button, so without this check a test would fail later, at
    // a place that does not show the cause.
    QVERIFY2(control->isEnabled(), qPrintable(button));
    control->click();
    ShellTestSession::settle();
}

void tst_FrmPatientSubjective::clickRegion(frmPatientSubjective *window, int number)
{
    auto *body = control<BodyView>(window, u"cBodyView"_s);
    // Gives the view a known size before the click point is worked out, so the point does not
    // depend on the layout of the window.
    body->resize(200, 400);
    const BodyDrawing *drawing = body->drawing();
    QVERIFY(drawing);
    for (int region = 0; region < drawing->regions.size(); ++region) {
        // The number of a region is not its position in the list, so the region is searched by
        // number while regionCentre() takes the position.
        if (drawing->regions.at(region).number == number) {
            QTest::mouseClick(body, Qt::LeftButton, {}, body->regionCentre(region).toPoint());
            return;
        }
    }
    QFAIL("no such region");
}

// Opens a new complaint but does not commit it: the caller edits it and then presses cButton_2.
// The description has to match exactly one entry of the tree after the click on the region.
void tst_FrmPatientSubjective::addComplaint(
    frmPatientSubjective *window, int region, const QString &description)
{
    clickRegion(window, region);
    auto *tree = control<QTreeWidget>(window, u"tvwListNew"_s);
    const QList<QTreeWidgetItem *> found
        = tree->findItems(description, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY2(found.size() == 1, qPrintable(description));
    tree->setCurrentItem(found.first());
    // The signal is emitted directly, because what counts as activating an item, one click or two,
    // depends on the platform style.
    Q_EMIT tree->itemActivated(found.first(), 0);
    // A new complaint can be committed without any edit, unlike one opened from the list.
    QVERIFY(control<QAbstractButton>(window, u"cButton_2"_s)->isEnabled());
}

void tst_FrmPatientSubjective::statusesCarryOverAcrossOpenings()
{
    // Two statuses here hold for one visit, np in lower case and EX, and one, UC, does not. The
    // first finding also has a pain of 5 to be carried.
    storeRecord(u"|LB~np~3~2~5~0~<A01>< >< ><0><0><L>||NP~UC~~~0~0~< >< >< ><0><0>< >|"
                "|HA~EX~~~0~0~< >< >< ><0><0>< >|"_s);
    frmPatientSubjective *window = open();
    QVERIFY(window);
    auto *grid = control<FlexGrid>(window, u"cExistingComplaints"_s);
    // Row 0 is the heading, so three complaints make four rows, and complaint n of the record is
    // in row n.
    QCOMPARE(grid->rows(), 4);
    QCOMPARE(grid->textMatrix(1, 0), u"Low back pain"_s);
    QCOMPARE(grid->textMatrix(1, 2), u"L"_s);
    QCOMPARE(grid->textMatrix(1, 3), u"Needs current status"_s);
    QCOMPARE(grid->textMatrix(2, 3), u"Unchanged"_s);
    QCOMPARE(grid->textMatrix(3, 3), u"Needs current status"_s);
    QVERIFY2(window->isDirty(), "carried statuses are changes to save");

    // Closed untouched: a new record with the carried statuses as Unchanged.
    ScriptedMsgBox &boxes = m_test->core().boxes();
    boxes.clear();
    closeWindow(window);
    // One message covers both complaints that still need a status.
    QCOMPARE(boxes.prompts(),
        QStringList { u"There are complaint(s) that need to have the status updated. They will "
                      "be reported using the status of Unchanged."_s });
    QStringList records = storedRecords();
    QCOMPARE(records.size(), 2);
    // The first finding shows the whole carry: np became UC, the pain of 5 moved from its own
    // field to group four, and its own field is 0 again. The 3 and 2, the A01 and the side pass
    // through unchanged.
    QCOMPARE(records.last(),
        u"|LB~UC~3~2~0~0~<A01>< >< ><5><0><L>||NP~UC~~~0~0~< >< >< ><0><0>< >|"
        "|HA~UC~~~0~0~< >< >< ><0><0>< >|"_s);
    // A save also writes the same text to a second table, under the chart and the record type
    // joined by a tilde. Both copies must agree.
    Db::Recordset mirror = DataSession::current()->gPublicDB->openRecordset(
        u"SELECT \"Data\" FROM \"tblQZFindings\" WHERE \"Type\" = '2024-00001~PC'"_s,
        Db::RecordsetType::Snapshot);
    QVERIFY(!mirror.eof());
    QCOMPARE(mirror.value(0).toString(), records.last());

    // The next opening starts from it: nothing to carry, nothing written.
    window = open();
    // Each status is now UC, which does not have to be set again, so opening changes nothing and
    // closing adds no third record.
    QVERIFY(!window->isDirty());
    boxes.clear();
    closeWindow(window);
    QVERIFY(boxes.prompts().isEmpty());
    QCOMPARE(storedRecords().size(), 2);
}

void tst_FrmPatientSubjective::complaintIsAddedThroughTheBodyView_data()
{
    QTest::addColumn<QString>("chart");
    QTest::addColumn<bool>("pregnancyListed");
    QTest::newRow("female patient") << Female << true;
    QTest::newRow("male patient") << Male << false;
}

void tst_FrmPatientSubjective::complaintIsAddedThroughTheBodyView()
{
    QFETCH(QString, chart);
    QFETCH(bool, pregnancyListed);
    frmPatientSubjective *window = open(chart);
    QVERIFY(window);
    // No record was stored for this chart, and that is what makes the new complaint below start as
    // an initial visit.
    QVERIFY(!window->recordFound());
    clickRegion(window, 4);
    auto *tree = control<QTreeWidget>(window, u"tvwListNew"_s);
    QCOMPARE(tree->topLevelItem(0)->text(0), u"Low back"_s);
    // The entry has to be listed for the female patient and missing for the male one, so the list
    // depends on the patient as well as on the region.
    QCOMPARE(
        !tree->findItems(u"Low back pain in pregnancy"_s, Qt::MatchExactly | Qt::MatchRecursive)
             .isEmpty(),
        pregnancyListed);

    addComplaint(window, 4, u"Low back pain"_s);
    // The view mode is 2 while the new complaint is open and 1 again once it is committed.
    QCOMPARE(window->viewMode(), 2);
    control<QSlider>(window, u"cPainScale"_s)->setValue(7);
    QCOMPARE(control<QLabel>(window, u"cPainScaleValue_0"_s)->text(), u"7"_s);
    control<QAbstractButton>(window, u"cLeft"_s)->click();
    auto *statuses = control<QComboBox>(window, u"cStatus"_s);
    QCOMPARE(statuses->currentText(), u"Initial visit"_s);
    // Committing moves the open complaint into the grid and marks the window as changed. The
    // database is written only by the save button further down.
    press(window, u"cButton_2"_s);
    QCOMPARE(window->viewMode(), 1);

    auto *grid = control<FlexGrid>(window, u"cExistingComplaints"_s);
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(grid->textMatrix(1, 0), u"Low back pain"_s);
    QCOMPARE(grid->textMatrix(1, 2), u"L"_s);
    QCOMPARE(grid->textMatrix(1, 3), u"Initial visit"_s);
    QVERIFY(window->isDirty());
    press(window, u"cToolBarButton_0"_s);
    QVERIFY2(window->isVisible(), "the window stays open after Save");
    // This visit's pain of 7 is in its own field, not in group four: it becomes the last reported
    // value only when the record is read at a later opening.
    QCOMPARE(storedRecords(chart), QStringList { u"|LB~IV~~~7~0~< >< >< ><0><0><L>|"_s });

    // The chart had no record when the window read it: a complaint added
    // after the save is still the initial visit's.
    QVERIFY(!window->recordFound());
    // The save has put a record into the table, but recordFound() keeps the answer from the
    // opening, and the status offered for a new complaint follows it.
    addComplaint(window, 9, u"Knee pain"_s);
    QCOMPARE(statuses->currentText(), u"Initial visit"_s);
    press(window, u"cButton_2"_s);
    QCOMPARE(grid->textMatrix(2, 3), u"Initial visit"_s);
    press(window, u"cToolBarButton_0"_s);
    QVERIFY(storedRecords(chart).constLast().contains(u"~IV~"_s));
    closeWindow(window);
}

void tst_FrmPatientSubjective::fifteenComplaintsLimitNewOnes()
{
    // LB is the seventh code, so it sits in grid row 7 and at index 6 of complaintFindings(). The
    // lines below rely on that.
    const QStringList codes { u"HA"_s, u"NP"_s, u"NS"_s, u"AR"_s, u"MB"_s, u"RB"_s, u"LB"_s,
        u"SC"_s, u"SI"_s, u"HP"_s, u"GR"_s, u"SH"_s, u"EL"_s, u"WR"_s, u"HN"_s };
    QString record;
    // UC needs no new status, so the window opens without carried changes and raises no question
    // about them.
    for (const QString &code : codes)
        record += u'|' + code + u"~UC~~~0~0~< >< >< ><0><0>< >|"_s;
    storeRecord(record);
    frmPatientSubjective *window = open();
    auto *grid = control<FlexGrid>(window, u"cExistingComplaints"_s);
    QCOMPARE(grid->rows(), 16);

    // A sixteenth is refused.
    ScriptedMsgBox &boxes = m_test->core().boxes();
    boxes.clear();
    // The limit is checked at the commit, not earlier: the sixteenth complaint can be opened and
    // filled in, and is then refused.
    addComplaint(window, 9, u"Knee pain"_s);
    press(window, u"cButton_2"_s);
    QCOMPARE(boxes.prompts(),
        QStringList {
            u"A maximum of 15 complaints are supported.  This complaint cannot be saved."_s });
    QCOMPARE(grid->rows(), 16);
    // The refused complaint is dropped and the window is back at the list with its fifteen rows.
    QCOMPARE(window->viewMode(), 1);

    // One of the fifteen can still be changed.
    boxes.clear();
    // Emitting cellClicked does not move the current cell, so both are set to the same row.
    grid->setCurrentCell(7, 0);
    Q_EMIT grid->cellClicked(7, 0);
    QCOMPARE(grid->textMatrix(7, 0), u"Low back pain"_s);
    // One position of the improvement slider is worth 10, so position 4 gives 40.
    control<QSlider>(window, u"cImprove"_s)->setValue(4);
    press(window, u"cButton_2"_s);
    QVERIFY(boxes.prompts().isEmpty());
    QVERIFY(window->complaintFindings().at(6).Improve() == 40);
    closeWindow(window);
    QVERIFY(storedRecords().last().contains(u"|LB~UC~~~0~40~"_s));
}

void tst_FrmPatientSubjective::detailSetsRoundTrip()
{
    // Two sets in one adjective group: sharp and aching in the first, muscle spasm in the second.
    // Each P*100 starts a set.
    storeRecord(u"|LB~UC~~~0~0~< >< ><P*100~PA001~PA003~P*100~PC001><0><0>< >|"_s);
    frmPatientSubjective *window = open();
    auto *grid = control<FlexGrid>(window, u"cExistingComplaints"_s);
    Q_EMIT grid->cellClicked(1, 0);
    auto *sets = control<FlexGrid>(window, u"cDetailSet"_s);
    // One heading row of the grid, two set headings and three details make six. The set headings
    // are bold subtotals and the details are indented by three spaces.
    QCOMPARE(sets->rows(), 6);
    QCOMPARE(sets->textMatrix(1, 2), u"Related details"_s);
    QVERIFY(sets->isSubtotal(1) && sets->cellBold(1, 2));
    QCOMPARE(sets->textMatrix(2, 2), u"   sharp"_s);
    QCOMPARE(sets->textMatrix(3, 2), u"   aching"_s);
    QVERIFY(sets->isSubtotal(4));
    QCOMPARE(sets->textMatrix(5, 2), u"   muscle spasm"_s);
    QVERIFY2(!sets->isEnabled(), "the list is off away from the Related tab");
    // Off, its sets are still readable: dark text on the light ground.
    const auto luminance = [](const QColor &colour) {
        // Undoes the gamma of one sRGB channel: dark values are divided, the others go through the
        // power curve. Only after that can the channels be added with their weights, green
        // counting most.
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
            + 0.0722 * channel(colour.blueF());
    };
    // The colours are taken from the disabled group of the palette, the one Qt paints with while
    // the list is off.
    const double text = luminance(sets->palette().color(QPalette::Disabled, QPalette::Text));
    const double ground = luminance(sets->palette().color(QPalette::Disabled, QPalette::Base));
    // The contrast ratio of the two colours. Black on white gives (1 + 0.05) / (0 + 0.05) = 21,
    // and equal colours give 1. max and min make it independent of which colour is the lighter.
    QVERIFY2((std::max(text, ground) + 0.05) / (std::min(text, ground) + 0.05) >= 4.5,
        "the related sets are readable");

    // A new set from the palette: an adjective and a region of the body view.
    control<QTabWidget>(window, u"cTab"_s)->setCurrentIndex(1);
    QVERIFY(sets->isEnabled());
    auto *palette = control<QTreeWidget>(window, u"tvwListPalette"_s);
    const QList<QTreeWidgetItem *> burning
        = palette->findItems(u"burning"_s, Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(burning.size(), 1);
    Q_EMIT palette->itemClicked(burning.first(), 0);
    // With this box unchecked, the click on region 4 adds PY4 to the set being built.
    control<QAbstractButton>(window, u"cSpecific"_s)->setChecked(false);
    clickRegion(window, 4);
    auto *built = control<FlexGrid>(window, u"cDetailSetPalette"_s);
    // The heading row and three entries. Only PA004 and PY4 were picked; P*100 came along to open
    // the set, and the ids stand in sorted order.
    QCOMPARE(built->rows(), 4);
    QCOMPARE(built->textMatrix(1, 1), u"P*100"_s);
    QCOMPARE(built->textMatrix(2, 1), u"PA004"_s);
    QCOMPARE(built->textMatrix(3, 1), u"PY4"_s);
    // Hands the new set to the open complaint and empties the palette grid down to its heading.
    // The complaint itself is still uncommitted until cButton_2.
    press(window, u"cCommitPalette"_s);
    QCOMPARE(built->rows(), 1);
    press(window, u"cButton_2"_s);
    // The first set already ended in the tilde that joined it to the second, and writing adds
    // another, hence the double tilde. The last two sets are joined by a single one.
    QCOMPARE(window->complaintFindings().first().Adjective(),
        u"P*100~PA001~PA003~~P*100~PC001~P*100~PA004~PY4"_s);
    closeWindow(window);

    // Read again, the three sets come back as they were.
    window = open();
    Q_EMIT control<FlexGrid>(window, u"cExistingComplaints"_s)->cellClicked(1, 0);
    sets = control<FlexGrid>(window, u"cDetailSet"_s);
    int headings = 0;
    for (int row = 1; row < sets->rows(); ++row)
        headings += sets->isSubtotal(row) ? 1 : 0;
    QCOMPARE(headings, 3);
    // The grid heading, three set headings and 2 + 1 + 2 details make nine rows, so the double
    // tilde in the stored text adds neither an empty set nor an empty detail.
    QCOMPARE(sets->rows(), 9);
    closeWindow(window);
}

void tst_FrmPatientSubjective::sideBoxCycles()
{
    frmPatientSubjective *window = open();
    addComplaint(window, 6, u"Shoulder pain"_s);
    auto *box = control<BilateralCheckBox>(window, u"cBilaterally"_s);
    auto *left = control<QAbstractButton>(window, u"cLeft"_s);
    // A second SideControls on the window's own buttons. Its answers follow the clicks below, so
    // the side is taken from the state of the controls.
    SideControls side { left, control<QAbstractButton>(window, u"cRight"_s), box };
    QCOMPARE(side.GetSide(), u" "_s);
    // The box steps from no side to bilateral, to midline and back to none. The fourth click shows
    // that the cycle starts over.
    const QStringList cycle { u"B"_s, u"M"_s, u" "_s, u"B"_s };
    for (const QString &expected : cycle) {
        box->click();
        QCOMPARE(side.GetSide(), expected);
    }
    QCOMPARE(box->text(), u"&Bilateral"_s);
    box->click();
    QCOMPARE(box->text(), u"&Midline"_s);
    // The space key steps the box just as a click does, here from midline to none.
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(side.GetSide(), u" "_s);
    // Two clicks bring the box to midline, so that the click on the left button has a state to
    // clear.
    box->click();
    box->click();
    left->click();
    QCOMPARE(side.GetSide(), u"L"_s);
    // Choosing left puts the box back to unchecked and to its first caption, so the next click on
    // it would start the cycle from bilateral.
    QCOMPARE(box->checkState(), Qt::Unchecked);
    QCOMPARE(box->text(), u"&Bilateral"_s);
    // Only the upper case letter is taken as a side. A lower case b shows none and also clears the
    // left side chosen before.
    side.DisplaySide(u"b"_s);
    QCOMPARE(side.GetSide(), u" "_s);
    closeWindow(window);
}

void tst_FrmPatientSubjective::halfPointPainScale()
{
    // The step is set before the window opens, because the slider is checked for it right after
    // the opening.
    m_test->shell().gOptions->SetOption(clsSpinologOptions::PSINC, 0.5);
    storeRecord(u"|HA~UC~~~7.5~40~< >< >< ><0><0>< >|"_s);
    frmPatientSubjective *window = open();
    auto *pain = control<QSlider>(window, u"cPainScale"_s);
    // Ten points in steps of 0.5 make 20 positions, and a tick interval of 2 marks the whole
    // points.
    QCOMPARE(pain->maximum(), 20);
    QCOMPARE(pain->tickInterval(), 2);
    Q_EMIT control<FlexGrid>(window, u"cExistingComplaints"_s)->cellClicked(1, 0);
    // Read at this visit, last visit's values are the last reported ones.
    QCOMPARE(pain->value(), 0);
    QCOMPARE(control<QLabel>(window, u"cPainScaleValue_1"_s)->text(), u"7.5"_s);
    QVERIFY(!control<QLabel>(window, u"cPainScaleLabel_1"_s)->isHidden());
    QCOMPARE(control<QLabel>(window, u"cImproveValue_1"_s)->text(), u"40"_s);
    // A pain of 0 is shown as an empty label, not as "0".
    QCOMPARE(control<QLabel>(window, u"cPainScaleValue_0"_s)->text(), QString());
    // Position 7 times the step of 0.5 is a pain of 3.5. The slider counts positions, not points.
    pain->setValue(7);
    QCOMPARE(control<QLabel>(window, u"cPainScaleValue_0"_s)->text(), u"3.5"_s);
    press(window, u"cButton_2"_s);
    QCOMPARE(window->complaintFindings().first().PainScale(), 3.5f);
    closeWindow(window);
}

// The pain slider for the user's pain step.
struct PainStep
{
    // A QVariant, because the rows hold whole numbers, fractions and a text, just as SetOption()
    // takes them.
    QVariant option;
    int maximum;
};
// Has to come before the first addColumn or QFETCH that uses the type, and at global scope.
Q_DECLARE_METATYPE(PainStep)

void tst_FrmPatientSubjective::painScaleOfTheStep_data()
{
    QTest::addColumn<PainStep>("row");
    // The maximum is 10 divided by the step, rounded: 10 / 0.5 = 20, 10 / 12.5 = 0.8 gives 1, and
    // 10 / 15 = 0.67 gives 1. Steps that are zero, negative or no number cannot be divided by in a
    // useful way and count as 1.
    QTest::newRow("half a point: 0 to 20") << PainStep { 0.5, 20 };
    QTest::newRow("the default step") << PainStep { 1, 10 };
    QTest::newRow("a step of 10: one position") << PainStep { 10, 1 };
    QTest::newRow("a step of 12.5 rounds to one position") << PainStep { 12.5, 1 };
    QTest::newRow("a step of 15 rounds to one position") << PainStep { 15, 1 };
    QTest::newRow("a step of 0 is the default") << PainStep { 0, 10 };
    QTest::newRow("a negative step is the default") << PainStep { -2, 10 };
    QTest::newRow("a step that is no number is the default") << PainStep { u"x"_s, 10 };
}

void tst_FrmPatientSubjective::painScaleOfTheStep()
{
    QFETCH(PainStep, row);
    m_test->shell().gOptions->SetOption(clsSpinologOptions::PSINC, row.option);
    frmPatientSubjective *window = open();
    QCOMPARE(control<QSlider>(window, u"cPainScale"_s)->maximum(), row.maximum);
    closeWindow(window);
}

void tst_FrmPatientSubjective::undoAfterSaveKeepsThisVisitsValues()
{
    frmPatientSubjective *window = open();
    addComplaint(window, 2, u"Neck pain"_s);
    control<QSlider>(window, u"cPainScale"_s)->setValue(6);
    press(window, u"cButton_2"_s);
    press(window, u"cToolBarButton_0"_s);
    const QString saved = storedRecords().last();
    QVERIFY(saved.contains(u"NP~IV~~~6~0~"_s));

    // Another change, then Undo: the saved values, this visit's still.
    Q_EMIT control<FlexGrid>(window, u"cExistingComplaints"_s)->cellClicked(1, 0);
    control<QSlider>(window, u"cPainScale"_s)->setValue(2);
    press(window, u"cButton_2"_s);
    press(window, u"cToolBarButton_1"_s);
    // Reading a stored finding as at an opening would move the 6 to the last reported pain and
    // leave 0 here. Undo has to bring back the saved values without starting a new visit.
    QCOMPARE(window->complaintFindings().first().PainScale(), 6.0f);
    QCOMPARE(window->complaintFindings().first().PainScalePrev(), 0.0f);
    // Undo leaves "Save changes" as it was.
    QVERIFY(window->isDirty());
    QVERIFY(control<QAbstractButton>(window, u"cToolBarButton_0"_s)->isEnabled());
    closeWindow(window);
    // The window was still marked as changed when it closed, yet the chart has one record with the
    // text of the first save.
    QCOMPARE(storedRecords(), QStringList { saved });
}

void tst_FrmPatientSubjective::deletingAsksFirst()
{
    storeRecord(u"|HA~UC~~~0~0~< >< >< ><0><0>< >||LB~UC~~~0~0~< >< >< ><0><0>< >|"_s);
    frmPatientSubjective *window = open();
    auto *grid = control<FlexGrid>(window, u"cExistingComplaints"_s);
    // The delete button acts on the current row, and no complaint has to be open for it.
    grid->setCurrentCell(2, 0);
    ScriptedMsgBox &boxes = m_test->core().boxes();
    boxes.clear();
    // The answer is given before the button is pressed, since the question is asked during the
    // click.
    boxes.answer(MsgBoxAnswer::No);
    press(window, u"cButton_0"_s);
    QCOMPARE(boxes.prompts(),
        QStringList { u"Are you sure you want to remove complaint:  Low back pain"_s });
    QCOMPARE(grid->rows(), 3);
    // A refused deletion leaves no trace, not even the mark for unsaved changes.
    QVERIFY(!window->isDirty());
    boxes.answer(MsgBoxAnswer::Yes);
    grid->setCurrentCell(2, 0);
    press(window, u"cButton_0"_s);
    QCOMPARE(grid->rows(), 2);
    QVERIFY(window->isDirty());
    closeWindow(window);
    QCOMPARE(storedRecords().last(), u"|HA~UC~~~0~0~< >< >< ><0><0>< >|"_s);
}

void tst_FrmPatientSubjective::openComplaintCountsOnlyItsEdits()
{
    storeRecord(u"|HA~UC~~~0~0~< >< >< ><0><0>< >||LB~UC~~~0~0~< >< >< ><0><0>< >|"_s);
    frmPatientSubjective *window = open();
    auto *grid = control<FlexGrid>(window, u"cExistingComplaints"_s);
    auto *commit = control<QAbstractButton>(window, u"cButton_2"_s);
    Q_EMIT grid->cellClicked(1, 0);
    QVERIFY2(!commit->isEnabled(), "showing a complaint is no edit of it");
    QVERIFY(!window->isDirty());
    control<QSlider>(window, u"cImprove"_s)->setValue(3);
    QVERIFY(commit->isEnabled());
    // There are two levels of change: edits of the open complaint enable cButton_2, and only a
    // commit changes the record and makes the window dirty.
    QVERIFY2(!window->isDirty(), "the record changes when the complaint is committed");

    // Closing commits the open complaint, then saves the record, unasked.
    ScriptedMsgBox &boxes = m_test->core().boxes();
    boxes.clear();
    closeWindow(window);
    QVERIFY(boxes.prompts().isEmpty());
    // The improvement of 30 reached the record without a press on cButton_2, because closing
    // commits before it saves. The complaint that was not opened is unchanged.
    QCOMPARE(storedRecords().last(),
        u"|HA~UC~~~0~30~< >< >< ><0><0>< >||LB~UC~~~0~0~< >< >< ><0><0>< >|"_s);
}

void tst_FrmPatientSubjective::openingAnotherComplaintAsksAboutTheOpenOne_data()
{
    QTest::addColumn<bool>("newComplaint");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("committed");
    // The new-complaint rows differ from the others in what "No" leaves behind: an edited
    // complaint goes back to its stored values, a new one disappears from the list.
    QTest::newRow("Yes commits a complaint of the record")
        << false << int(MsgBoxAnswer::Yes) << true;
    QTest::newRow("No drops its changes") << false << int(MsgBoxAnswer::No) << false;
    QTest::newRow("Yes adds a new complaint") << true << int(MsgBoxAnswer::Yes) << true;
    QTest::newRow("No drops a new complaint altogether") << true << int(MsgBoxAnswer::No) << false;
}

void tst_FrmPatientSubjective::openingAnotherComplaintAsksAboutTheOpenOne()
{
    QFETCH(bool, newComplaint);
    QFETCH(int, answer);
    QFETCH(bool, committed);
    storeRecord(u"|HA~UC~~~0~0~< >< >< ><0><0>< >||LB~UC~~~0~0~< >< >< ><0><0>< >|"_s);
    frmPatientSubjective *window = open();
    auto *grid = control<FlexGrid>(window, u"cExistingComplaints"_s);
    if (newComplaint)
        addComplaint(window, 2, u"Neck pain"_s);
    else
        Q_EMIT grid->cellClicked(1, 0);
    // The edit is what makes the question appear: an open complaint without changes has nothing to
    // save.
    control<QSlider>(window, u"cImprove"_s)->setValue(3);

    ScriptedMsgBox &boxes = m_test->core().boxes();
    boxes.clear();
    boxes.answer(answer);
    // Row 2 is low back pain, a complaint other than the open one in both variants.
    Q_EMIT grid->cellClicked(2, 0);
    QCOMPARE(boxes.prompts(), QStringList { u"Would you like to save your changes?"_s });
    QCOMPARE(window->isDirty(), committed);
    const QList<clsComplaintFinding> findings = window->complaintFindings();
    // The stored record has two findings. Only a new complaint answered with "Yes" makes it three.
    QCOMPARE(findings.size(), newComplaint && committed ? 3 : 2);
    QCOMPARE(grid->rows(), findings.size() + 1);
    // A new complaint is added at the end, while an edited one keeps its place as the first
    // finding.
    QCOMPARE((newComplaint ? findings.last() : findings.first()).Improve(), committed ? 30 : 0);
    // The clicked complaint is open, clean.
    QCOMPARE(control<QGroupBox>(window, u"cCurrentComplaint"_s)->title(), u"Low back pain"_s);
    QVERIFY(!control<QAbstractButton>(window, u"cButton_2"_s)->isEnabled());
    closeWindow(window);
}

void tst_FrmPatientSubjective::deletingARowAboveTheOpenComplaint()
{
    storeRecord(u"|HA~UC~~~0~0~< >< >< ><0><0>< >||LB~UC~~~0~0~< >< >< ><0><0>< >|"_s);
    frmPatientSubjective *window = open();
    auto *grid = control<FlexGrid>(window, u"cExistingComplaints"_s);
    Q_EMIT grid->cellClicked(2, 0);
    control<QSlider>(window, u"cImprove"_s)->setValue(5);
    // Makes row 1 current without emitting cellClicked. The click would open that complaint and
    // ask about the edited one first.
    grid->setCurrentCell(1, 0);
    m_test->core().boxes().answer(MsgBoxAnswer::Yes);
    press(window, u"cButton_0"_s);
    // Headache is gone, and the open complaint has moved up from row 2 to row 1. Whatever
    // remembers its row has to move with it, or the commit below would go to a row that no longer
    // exists.
    QCOMPARE(grid->rows(), 2);
    // The open complaint is still open with its change, and its commit
    // lands on its own row.
    press(window, u"cButton_2"_s);
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(grid->textMatrix(1, 0), u"Low back pain"_s);
    // One finding, not two: the commit changed the complaint in place and did not add it again.
    QCOMPARE(window->complaintFindings().size(), 1);
    QCOMPARE(window->complaintFindings().first().Improve(), 50);
    closeWindow(window);
    QCOMPARE(storedRecords().last(), u"|LB~UC~~~0~50~< >< >< ><0><0>< >|"_s);
}

void tst_FrmPatientSubjective::undoDropsTheOpenComplaintAndKeepsCarriedStatuses()
{
    storeRecord(u"|HA~np~~~0~0~< >< >< ><0><0>< >|"_s);
    frmPatientSubjective *window = open();
    // Dirty straight after opening, because the stored np has to be replaced by a status for this
    // visit.
    QVERIFY(window->isDirty());
    Q_EMIT control<FlexGrid>(window, u"cExistingComplaints"_s)->cellClicked(1, 0);
    control<QSlider>(window, u"cImprove"_s)->setValue(3);
    // Undo goes back to the state right after the opening, not to the raw stored text, so the edit
    // is lost and the carried status stays.
    press(window, u"cToolBarButton_1"_s);
    QVERIFY2(
        control<QGroupBox>(window, u"cCurrentComplaint"_s)->isHidden(), "the complaint is closed");
    QVERIFY(!control<QAbstractButton>(window, u"cButton_2"_s)->isEnabled());
    QCOMPARE(window->complaintFindings().first().Improve(), 0);
    QVERIFY2(window->isDirty(), "the carried status is still a change to save");
    QVERIFY(control<QAbstractButton>(window, u"cToolBarButton_0"_s)->isEnabled());
    closeWindow(window);
    // The status was never chosen, so it is saved as UC, and the undone improvement is saved as 0.
    QCOMPARE(storedRecords().last(), u"|HA~UC~~~0~0~< >< >< ><0><0>< >|"_s);
}

void tst_FrmPatientSubjective::closingSavesUnaskedAndAFailedSaveStays()
{
    storeRecord(u"|HA~UC~~~0~0~< >< >< ><0><0>< >||LB~UC~~~0~0~< >< >< ><0><0>< >|"_s);
    frmPatientSubjective *window = open();
    auto *grid = control<FlexGrid>(window, u"cExistingComplaints"_s);
    Q_EMIT grid->cellClicked(2, 0);
    control<QSlider>(window, u"cImprove"_s)->setValue(4);
    ScriptedMsgBox &boxes = m_test->core().boxes();
    boxes.clear();
    {
        // Another workstation holds the record: the save fails, and the
        // window stays with the edit.
        Db::OpenOptions options;
        // A short wait, so that this second connection gives up quickly if it cannot get a lock
        // itself.
        options.lockTimeoutMs = 100;
        const TestDatabase *server = m_test->core().data().publicServer();
        // The second connection has to reach the same data as the window: through the test server
        // if there is one, otherwise by opening the SQLite file of the current session again.
        std::unique_ptr<Db::Database> other = server
            ? server->open(options)
            : Db::Database::openSqlite(DataSession::current()->gPublicDB->name(), options);
        // Lives until the end of the block and is destroyed before the connection it belongs to.
        // The lock ends there, before the records are read again.
        Db::Transaction held(*other);
        // SHARE mode lets others read the table but blocks their writes. With SQLite no lock
        // statement is sent, and the open transaction has to do the holding.
        if (server)
            other->execute(u"LOCK TABLE \"SG_DSD\" IN SHARE MODE"_s);
        QPointer<frmPatientSubjective> guard(window);
        // closeWindow() returns false when the save fails, and the window must not be destroyed
        // then, or the edit would be lost with it.
        QVERIFY(!window->closeWindow());
        ShellTestSession::settle();
        QVERIFY(guard);
    }
    // Only this question is ruled out. The failed save may raise a message of its own, so the list
    // is not required to be empty.
    QVERIFY2(!boxes.prompts().contains(u"Would you like to save your changes?"_s),
        "closing asks nothing");
    QVERIFY(window->isDirty());
    // The open complaint was committed before the save was tried, so its 40 is already in the list
    // of findings, and the window stays dirty for the next attempt.
    QCOMPARE(window->complaintFindings().constLast().Improve(), 40);
    QCOMPARE(storedRecords().size(), 1);
    // Once it lets go, closing saves the edit, unasked.
    boxes.clear();
    closeWindow(window);
    QVERIFY(boxes.prompts().isEmpty());
    QCOMPARE(storedRecords().last(),
        u"|HA~UC~~~0~0~< >< >< ><0><0>< >||LB~UC~~~0~40~< >< >< ><0><0>< >|"_s);
}

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(tst_FrmPatientSubjective)
#include "tst_frmpatientsubjective.moc"
