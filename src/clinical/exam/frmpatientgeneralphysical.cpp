// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientgeneralphysical.h"

#include "ui_frmpatientgeneralphysical.h"

#include "clinical/exam/gphycontrols.h"
#include "clinical/exam/gphyheadpage.h"
#include "clinical/exam/gphyheartpage.h"
#include "clinical/exam/gphylungspage.h"
#include "clinical/exam/gphyposturalpage.h"
#include "controls/checklistrows.h"
#include "controls/frmchecklist.h"
#include "controls/textlimit.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "patient/recordlistpicker.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/modaldialog.h"
#include "platform/widgets/unboundgrid.h"

#include <QLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;
using GphyControls::chooseWord;
using GphyControls::chosenWord;

namespace {

// By the index of the check-list button.
constexpr const char *ButtonLists[] = { "GPHY_WALK", "STAFF_RACE", "STAFF_CONST" };

} // namespace

// The base class gets the record type and the text of the picker's entry for a new exam. From then
// on a picker change runs through Display to showRecord and showExam, and a save runs through
// writeRecord, which collects the controls with record().
frmPatientGeneralPhysical::frmPatientGeneralPhysical(const PatientWindowKind &kind)
    : DatedRecordWindow(kind, u"GPHY"_s, u"New Physical Exam"_s)
    , ui(std::make_unique<Ui::frmPatientGeneralPhysical>())
{
    ui->setupUi(content());
    QWidget *form = ui->tabVitalSigns;
    // Only the vital signs are wired here; the other tabs report their edits through
    // GphyPage::edited, connected in makePage. QAbstractSpinBox has no valueChanged signal of its
    // own, so each field is cast to its real type first.
    for (QAbstractSpinBox *field : form->findChildren<QAbstractSpinBox *>()) {
        if (auto *whole = qobject_cast<QSpinBox *>(field))
            connect(whole, &QSpinBox::valueChanged, this, &PatientWindow::markModified);
        else if (auto *decimal = qobject_cast<QDoubleSpinBox *>(field))
            connect(decimal, &QDoubleSpinBox::valueChanged, this, &PatientWindow::markModified);
    }
    // The clicked signal comes from the user alone: setChecked in showExam does not raise it, so
    // showing an exam ticks options without marking the window modified. The spin boxes above
    // differ, as setValue does raise valueChanged.
    for (QRadioButton *option : form->findChildren<QRadioButton *>())
        connect(option, &QRadioButton::clicked, this, &PatientWindow::markModified);
    // For the same reason clicked is used here: with toggled, showing an exam would run the
    // prefill and overwrite its comparison pressures.
    connect(ui->cTakeCompareBP, &QCheckBox::clicked, this, [this] { comparisonRule(true); });
    // The other tabs are made as they are first shown.
    connect(ui->cTab, &QTabWidget::currentChanged, this, [this](int index) {
        // Qt reports index -1 when no tab is current, and the vital signs have no page, so both
        // are kept away from page(), which asserts its range.
        if (index > VitalSignsTab && index < TabCount)
            page(Tab(index));
    });
    setUpPicker(ui->cIndex, ui->cRecordCmd_0, ui->cRecordCmd_1);
    resize(1000, 540);
}

frmPatientGeneralPhysical::~frmPatientGeneralPhysical() = default;

void frmPatientGeneralPhysical::readData()
{
    m_lymphNodes.readCatalogue();
    ui->cTab->setCurrentIndex(VitalSignsTab);
    // "New Physical Exam" is selected; the frame's Display shows it.
    openRecords(windowTitle());
}

GphyPage *frmPatientGeneralPhysical::page(Tab tab)
{
    Q_ASSERT(tab > VitalSignsTab && tab < TabCount);
    if (!m_pages[tab]) {
        // The new page must be filled from m_shown before anything calls record(), because
        // record() lets every page that exists overwrite its part of the exam, and blank controls
        // would replace the stored values. The qualified PatientWindow::record() is needed since
        // the plain name means this class's exam getter.
        m_pages[tab] = makePage(tab);
        // Shown as the exam was shown; that is no edit.
        PatientWindow::record().fillQuietly([this, tab] { m_pages[tab]->showExam(m_shown); });
    }
    return m_pages[tab];
}

GphyPage *frmPatientGeneralPhysical::makePage(Tab tab)
{
    // Indexed by Tab, so the entries must stay in the order of the enum; the vital signs have no
    // host.
    QWidget *const tabs[] = { nullptr, ui->tabPostural, ui->tabHead, ui->tabHeart, ui->tabLungs };
    QWidget *host = tabs[tab];
    GphyPage *made = nullptr;
    switch (tab) {
    case PosturalTab: {
        auto *postural = new GphyPosturalPage(*this, host);
        // Index i ties together the page's button, m_buttons, ButtonLists and m_checkLists. The
        // button objects carry their data before the tab exists, since showExam fills them
        // regardless; here they only gain a visible button.
        for (int i = 0; i < int(m_buttons.size()); ++i) {
            clsButtonDialog &button = m_buttons[size_t(i)];
            button.setButton(postural->checkListButton(i));
            button.setData(button.Data()); // marks the button
            connect(
                button.Button(), &QAbstractButton::clicked, this, [this, i] { EditCheckList(i); });
        }
        made = postural;
        break;
    }
    case HeadTab: {
        auto *head = new GphyHeadPage(host);
        // The node data lives in m_lymphNodes, not in the page. The page supplies the grid, and
        // record() reads the nodes from the member whether or not this tab was ever opened. The
        // lobes below work the same way.
        m_lymphNodes.showIn(head->lymphNodes());
        connect(head->lymphNodes(), &UnboundGrid::Click, this, [this] { m_lymphNodes.Click(); });
        made = head;
        break;
    }
    case HeartTab:
        made = new GphyHeartPage(*this, host);
        break;
    case LungsTab: {
        auto *lungs = new GphyLungsPage(host);
        m_lobes.setGrid(lungs->lobes());
        made = lungs;
        break;
    }
    // These have no page, and returning here keeps the code below from using a null host. Naming
    // them instead of writing a default lets the compiler warn when a new tab is added to the enum
    // without a case.
    case VitalSignsTab:
    case TabCount:
        return nullptr;
    }
    host->layout()->addWidget(made);
    connect(made, &GphyPage::edited, this, &PatientWindow::markModified);
    // The window's length limits, as its load set them on the others.
    if (isLoaded())
        TextLimit::applyToBoxes(made);
    return made;
}

void frmPatientGeneralPhysical::pickerChanged()
{
    // Edits of the exam shown are dropped without a question.
    try {
        Display();
    } catch (const SpinologError &error) {
        reportFailure(u"Display"_s, u"Unable to display general physical record."_s, error);
    }
}

void frmPatientGeneralPhysical::showRecord()
{
    // Entry 0 is the new exam, which has nothing stored to delete. The button is looked up each
    // time and may be null.
    if (QAbstractButton *remove = toolBarButton(ToolBarButton::Delete))
        remove->setEnabled(ui->cIndex->currentIndex() > 0);
    const QString stored = records().Data();
    GphyRecord exam = GphyRecord::read(stored);
    // Without a stored exam the grids keep what they show.
    if (stored.isEmpty()) {
        // showExam sets both grids from the record it is given, so the current contents are copied
        // into the blank record to come back unchanged.
        exam.lymphNodes = m_lymphNodes.Data();
        exam.lobes = m_lobes.Data();
    }
    showExam(exam);
}

void frmPatientGeneralPhysical::showExam(const GphyRecord &exam)
{
    // Any value other than "Left", including none, ticks the right hand, and record() then gives
    // back "Right".
    QWidget *form = ui->tabVitalSigns;
    (exam.dominantHand == u"Left" ? ui->cDHand_0 : ui->cDHand_1)->setChecked(true);
    const auto physical = GphyControls::find<QAbstractSpinBox, 6>(form, "cPhysical_");
    // The six fields mix decimal and whole-number boxes. A value of 98.6 stays a fraction in a
    // decimal box but is cut to 98 in a whole one, and each box also limits the value to its own
    // range. The static_cast relies on there being no third kind of box among them.
    for (size_t i = 0; i < physical.size(); ++i) {
        if (auto *decimal = qobject_cast<QDoubleSpinBox *>(physical[i]))
            decimal->setValue(exam.physical[i]);
        else
            static_cast<QSpinBox *>(physical[i])->setValue(int(exam.physical[i]));
    }
    const auto baseline = GphyControls::find<QSpinBox, 4>(form, "cBaselineBP_");
    const auto compare = GphyControls::find<QSpinBox, 4>(form, "cCompareBP_");
    for (size_t i = 0; i < 4; ++i) {
        baseline[i]->setValue(int(exam.baselineBP[i]));
        compare[i]->setValue(int(exam.compareBP[i]));
    }
    chooseWord(GphyControls::find<QRadioButton, 3>(form, "cBaselineBPTaken_"),
        GphyRecord::TakenWords, exam.baselineTaken);
    chooseWord(GphyControls::find<QRadioButton, 3>(form, "cCompareBPTaken_"),
        GphyRecord::TakenWords, exam.compareTaken);
    ui->cTakeCompareBP->setChecked(exam.takeCompareBP);
    // Without prefill this only enables or disables the comparison frame, so the pressures just
    // set remain.
    comparisonRule(false);

    // The tabs not made yet keep their part as their controls would.
    m_shown = exam;
    // asShown is static and works on the record alone, so it needs no page. It is applied to
    // m_shown only while the page is missing; an existing page answers for its own part in
    // record().
    if (!m_pages[HeadTab])
        GphyHeadPage::asShown(m_shown);
    if (!m_pages[LungsTab])
        GphyLungsPage::asShown(m_shown);
    for (GphyPage *made : m_pages) {
        if (made)
            made->showExam(exam);
    }
    // The order walk, race, other must match ButtonLists and the reads in record(). These objects
    // are filled even when the posture tab has not been made, and makePage later shows what they
    // hold.
    m_buttons[0].setData(exam.walk);
    m_buttons[1].setData(exam.race);
    m_buttons[2].setData(exam.other);
    m_lymphNodes.setData(exam.lymphNodes);
    m_lobes.setData(exam.lobes);
}

GphyRecord frmPatientGeneralPhysical::record() const
{
    // The tabs not made yet hold what was shown.
    GphyRecord exam = m_shown;
    // The vital signs tab always exists, so its values replace those copied from m_shown without a
    // check.
    const QWidget *form = ui->tabVitalSigns;
    exam.dominantHand = ui->cDHand_0->isChecked() ? u"Left"_s : u"Right"_s;
    const auto physical = GphyControls::find<QAbstractSpinBox, 6>(form, "cPhysical_");
    for (size_t i = 0; i < physical.size(); ++i) {
        if (auto *decimal = qobject_cast<QDoubleSpinBox *>(physical[i]))
            exam.physical[i] = float(decimal->value());
        else
            exam.physical[i] = float(static_cast<QSpinBox *>(physical[i])->value());
    }
    const auto baseline = GphyControls::find<QSpinBox, 4>(form, "cBaselineBP_");
    const auto compare = GphyControls::find<QSpinBox, 4>(form, "cCompareBP_");
    for (size_t i = 0; i < 4; ++i) {
        exam.baselineBP[i] = float(baseline[i]->value());
        exam.compareBP[i] = float(compare[i]->value());
    }
    exam.baselineTaken = chosenWord(
        GphyControls::find<QRadioButton, 3>(form, "cBaselineBPTaken_"), GphyRecord::TakenWords);
    exam.takeCompareBP = ui->cTakeCompareBP->isChecked();
    exam.compareTaken = chosenWord(
        GphyControls::find<QRadioButton, 3>(form, "cCompareBPTaken_"), GphyRecord::TakenWords);
    // Pages run before the button and grid data below, so for those five fields the member objects
    // have the last word.
    for (const GphyPage *made : m_pages) {
        if (made)
            made->takeExam(exam);
    }
    exam.walk = m_buttons[0].Data();
    exam.race = m_buttons[1].Data();
    exam.other = m_buttons[2].Data();
    exam.lymphNodes = m_lymphNodes.Data();
    exam.lobes = m_lobes.Data();
    return exam;
}

void frmPatientGeneralPhysical::commitPendingEdits()
{
    for (GphyPage *made : m_pages) {
        if (made)
            made->commitPendingEdits();
    }
}

void frmPatientGeneralPhysical::writeRecord()
{
    // The order matters: the whole exam is turned into its stored text and set on the records,
    // writeData then stores it, and the picker is told the outcome so that its list can follow.
    records().setData(record().data());
    picker()->recordWritten(records().writeData());
}

void frmPatientGeneralPhysical::comparisonRule(bool prefill)
{
    const bool taken = ui->cTakeCompareBP->isChecked();
    ui->cCompareBPFrame->setEnabled(taken);
    // A click fills the usual pressures in; showing an exam keeps its own.
    if (prefill) {
        // Ticking and unticking both write these values, as the check box state decides only
        // whether the frame is enabled. Each value that really changes raises valueChanged and so
        // marks the window modified.
        const int usual[] = { 120, 120, 80, 80 };
        const auto compare = GphyControls::find<QSpinBox, 4>(content(), "cCompareBP_");
        for (size_t i = 0; i < compare.size(); ++i)
            compare[i]->setValue(usual[i]);
    }
}

void frmPatientGeneralPhysical::EditCheckList(int index)
{
    // One dialog serves all three buttons and is kept between uses, so rows, caption, ticks and
    // the OK flag must all be set again on each opening.
    if (!m_checkListDialog)
        m_checkListDialog = new frmCheckList(this);
    // A reference to the slot, so that openType can fill it; each button keeps its own rows for
    // later openings.
    std::unique_ptr<CheckListRows> &rows = m_checkLists[size_t(index)];
    const QString type = QLatin1StringView(ButtonLists[index]);
    CheckListRows::openType(rows, objectName(), type);
    // The button exists by now, because this method is reached from the click that makePage
    // connects after setButton. The text is a copy: the shortcut mark goes and the last three
    // characters are cut, so "&Gait..." would become "Gait" before the hint is added.
    QString caption = m_buttons[size_t(index)].Button()->text().remove(u'&');
    caption.chop(3);
    m_checkListDialog->setGridCaption(caption + u"(Check all that apply)"_s);
    m_checkListDialog->SetData(rows.get(), type);
    m_checkListDialog->setTickedEntries(m_buttons[size_t(index)].Data());
    // Cleared because the dialog is reused: an OK left from an earlier opening would make a
    // cancelled one count as accepted.
    m_checkListDialog->setOK(false);
    // The window can be destroyed while the dialog's event loop runs, and the dialog is its child.
    // No member may be touched before this check.
    if (execModal(*m_checkListDialog) == ModalResult::Gone)
        return; // with this window
    if (m_checkListDialog->OK()) {
        m_buttons[size_t(index)].setData(m_checkListDialog->Data());
        markModified();
    }
}

void frmPatientGeneralPhysical::toolBarCommand(ToolBarButton button)
{
    if (button == ToolBarButton::New)
        NewExam();
    else if (button == ToolBarButton::Delete)
        DeleteExam();
}

void frmPatientGeneralPhysical::NewExam()
{
    picker()->newRecord();
}

void frmPatientGeneralPhysical::DeleteExam()
{
    if (!picker()->showsStored())
        return;
    if (ShowMessage(10, u"\n\rGeneral Physical Exam "_s + ui->cIndex->currentText(), QString())
        != MsgBoxAnswer::Yes)
        return;
    // A failed delete is reported here and goes no further, so the window stays usable.
    try {
        picker()->deleteRecord();
    } catch (const SpinologError &error) {
        reportFailure(u"DeleteExam"_s, u"Unable to delete general phisical exam."_s, error);
    }
}
