// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmoptions.h"
#include "ui_frmoptions.h"

#include "controls/clspatientstatus.h"
#include "controls/editedrecord.h"
#include "core/appinfo.h"
#include "core/errortrap.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "platform/vb/conversion.h"
#include "shell/clspatientforms.h"
#include "shell/clsspinologoptions.h"
#include "shell/clstbsections.h"
#include "shell/shellsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Carries one user's options between a clsSpinologOptions object and the window's controls.
// Form_Load has to run before showValues, which selects among the rows it put in the lists;
// takeValues reads the controls back once the user is done. Edits by the user mark m_tracker, on
// which the OK button and the question at Cancel depend, while the public OK flag carries the
// outcome. A patient window is known in the lists by the id in the row's Qt::UserRole, and
// clsPatientForms turns that id into the name that is stored.
const QString ObjectName = u"frmOptions"_s;

// The names of the body views the complaint editor offers (its last view,
// the cranium, is not offered here).
const QStringList &bodyViewNames()
{
    static const QStringList names = { u"Posterior"_s, u"Anterior"_s };
    return names;
}

// A text that is not in the list gives -1 from findText, so the combo box ends with nothing
// selected instead of keeping its former row.
void selectText(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
}

} // namespace

frmOptions::frmOptions(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmOptions>())
    , m_tracker(std::make_unique<EditedRecord>(u"options"_s))
    , m_statusList(std::make_unique<clsPatientStatus>())
{
    ui->setupUi(this);
    // Slot 0 stays null so that the array index equals the number in the button's name; code that
    // walks this array has to skip it.
    m_cReportNPSInt = { nullptr, ui->cReportNPSInt_1, ui->cReportNPSInt_2 };
    m_cONView = { ui->cONView_0, ui->cONView_1 };
    m_cToneMuscleType = { ui->cToneMuscleType_0, ui->cToneMuscleType_1 };
    m_cToneDirection = { ui->cToneDirection_0, ui->cToneDirection_1 };
    // The loss of focus of these two controls reaches the window through eventFilter, so the
    // filters can be set only after setupUi has created the controls.
    ui->cAutoOpen->installEventFilter(this);
    ui->cPainScaleInc->installEventFilter(this);
    connect(ui->cCmd_0, &QPushButton::clicked, this, [this] { cCmd_Click(0); });
    connect(ui->cCmd_1, &QPushButton::clicked, this, [this] { cCmd_Click(1); });
    trackChanges();
}

void frmOptions::trackChanges()
{
    // Every change but the status filter marks the window changed.
    m_tracker->setEditor(this);
    m_tracker->dirty().setParent(this);
    m_tracker->dirty().setApplyButton(ui->cCmd_0);
    // Saving writes nothing here: it sets OK and reports success, and the values leave the window
    // later through takeValues. This is how a Yes at the Cancel question ends like the OK button.
    m_tracker->setSteps({
        .show = {},
        .write = {},
        .commitPendingEdits = {},
        .save =
            [this] {
                OK = true;
                return true;
            },
    });
    const auto changed = [this] { m_tracker->markModified(); };
    // itemChanged also fires when code sets a tick, unlike the signals connected below, which only
    // the user's actions emit. Form_Load and showValues therefore reset the modified state after
    // they have set the ticks.
    connect(ui->cAutoOpen, &QListWidget::itemChanged, this, changed);
    for (QComboBox *combo : { ui->cButtonGroup, ui->cDisplayOnTop, ui->cBodyView, ui->cInitials })
        connect(combo, &QComboBox::activated, this, changed);
    for (QRadioButton *button : { ui->cReportNPSInt_1, ui->cReportNPSInt_2, ui->cONView_0,
             ui->cONView_1, ui->cToneMuscleType_0, ui->cToneMuscleType_1, ui->cToneDirection_0,
             ui->cToneDirection_1 })
        connect(button, &QRadioButton::clicked, this, changed);
    for (QCheckBox *box : { ui->cSuppressCustomDX, ui->cToneLRB })
        connect(box, &QCheckBox::clicked, this, changed);
    connect(ui->cPainScaleInc, &QLineEdit::textEdited, this, changed);
    ui->cCmd_0->setEnabled(false);
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them.
frmOptions::~frmOptions() = default;

bool frmOptions::isDirty() const
{
    return m_tracker->isModified();
}

// Fills the lists inside an error trap. If that fails, the window is not closed at once, since it
// is not showing yet: m_closePending leaves the closing to showEvent.
void frmOptions::Form_Load()
{
    ErrorTrap trap(ObjectName, u"Form_Load"_s);
    ShellSession *shell = ShellSession::current();
    const bool loaded = trap.run(10, [&] {
        ui->cTab->setTabEnabled(3, false);
        ui->cTab->setTabEnabled(4, false);
        LoadInitialsList(ui->cInitials);
        if (shell && shell->gTBSections)
            shell->gTBSections->ListSections(ui->cButtonGroup);
        if (shell && shell->gPatientForms)
            shell->gPatientForms->ListAvailForms(ui->cAutoOpen);
        // An item shows a check box only once it has a check state, so each row gets one here,
        // before showValues ticks the stored windows.
        for (int row = 0; row < ui->cAutoOpen->count(); ++row) {
            QListWidgetItem *item = ui->cAutoOpen->item(row);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        // "None" takes row 0, so a view's row is its stored number plus one: "Posterior" is view 0
        // in row 1 and "Anterior" view 1 in row 2. showValues and takeValues both count on this
        // shift.
        ui->cBodyView->clear();
        ui->cBodyView->addItem(u"None"_s);
        ui->cBodyView->addItems(bodyViewNames());
        ui->cStatus->clear();
        m_statusList->setCombo(ui->cStatus);
        m_statusList->AddItem(u"All"_s, 0);
        m_statusList->setValue(u"All"_s);
    });
    if (!loaded)
        m_closePending = true;
    // Setting the check states above emitted itemChanged, which counts as an edit until it is
    // reset here.
    m_tracker->setModified(false);
}

void frmOptions::showValues(const clsSpinologOptions &options)
{
    // The window's own filling is no change of the user's.
    m_tracker->dirty().setIgnoreDirty(true);
    // takeValues ends each name with a bar, so a stored "A|B|" splits into "A", "B" and an empty
    // last piece.
    const QStringList autoOpen
        = options.GetOption(clsSpinologOptions::AUTOOPEN).toString().split(QLatin1Char('|'));
    ShellSession *shell = ShellSession::current();
    const clsPatientForms *forms = shell ? shell->gPatientForms.get() : nullptr;
    for (int row = 0; row < ui->cAutoOpen->count(); ++row) {
        QListWidgetItem *item = ui->cAutoOpen->item(row);
        const QString name
            = forms ? forms->GetFormName(item->data(Qt::UserRole).toInt()) : QString();
        // The test for an empty name matters: a row without a known form name would otherwise
        // match the empty last piece of the split and be ticked.
        item->setCheckState(
            !name.isEmpty() && autoOpen.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
    // This has to follow the ticks, because the combo box lists just the ticked windows. It comes
    // back with nothing selected, and a stored window that is not ticked leaves it so.
    LoadDisplayOnTopCombo();
    if (forms)
        selectText(ui->cDisplayOnTop,
            forms->GetFormCaption(options.GetOption(clsSpinologOptions::DISPONTOP).toString()));
    ui->cPainScaleInc->setText(options.GetOption(clsSpinologOptions::PSINC).toString());
    const bool integers
        = clsSpinologOptions::toBoolean(options.GetOption(clsSpinologOptions::SUBNPSINT));
    (integers ? m_cReportNPSInt[1] : m_cReportNPSInt[2])->setChecked(true);

    // The stored view is shifted by one to get the row: -1 gives row 0 and 1 gives row 2. Text
    // that is no number, a value past the last row such as 2, or a fraction such as 0.5 falls back
    // to "None". The range is tested before the conversion to int, so a huge number is never
    // converted.
    const QVariant bodyView = options.GetOption(clsSpinologOptions::BODYVIEW);
    int bodyRow = 0;
    if (Vb::isNumeric(bodyView)) {
        const double position = Vb::cDbl(bodyView) + 1;
        if (position >= 0 && position <= ui->cBodyView->count() - 1 && position == int(position))
            bodyRow = int(position);
    }
    ui->cBodyView->setCurrentIndex(bodyRow);

    if (shell && shell->gTBSections)
        selectText(ui->cButtonGroup,
            shell->gTBSections->GetSectionCaption(
                options.GetOption(clsSpinologOptions::BUTTONGRP).toString()));
    selectText(ui->cInitials, options.GetOption(clsSpinologOptions::INITIAL).toString());
    selectText(ui->cStatus, options.GetOption(clsSpinologOptions::STATUS).toString());

    // Here the button's index is the stored value itself. Anything but 0 or 1 leaves both buttons
    // as they were.
    const QVariant onView = options.GetOption(clsSpinologOptions::ONBODYVIEW);
    if (Vb::isNumeric(onView)) {
        const double index = Vb::cDbl(onView);
        if (index == 0 || index == 1)
            m_cONView[int(index)]->setChecked(true);
    }
    const auto flagOf
        = [&](int index) { return clsSpinologOptions::toBoolean(options.GetOption(index)); };
    // For the two tone pairs button 0 stands for true and button 1 for false, the reverse of the
    // body view pair above. takeValues reads button 0 to match.
    m_cToneDirection[flagOf(clsSpinologOptions::TONEDIR) ? 0 : 1]->setChecked(true);
    ui->cToneLRB->setChecked(flagOf(clsSpinologOptions::TONELRB));
    m_cToneMuscleType[flagOf(clsSpinologOptions::TONETYPE) ? 0 : 1]->setChecked(true);
    ui->cSuppressCustomDX->setChecked(flagOf(clsSpinologOptions::CUSTOMDX));
    m_tracker->setModified(false);
}

// Reads the controls without changing them. With no session or no form list the window names
// cannot be looked up, and both window options are stored empty.
void frmOptions::takeValues(clsSpinologOptions &options) const
{
    ShellSession *shell = ShellSession::current();
    const clsPatientForms *forms = shell ? shell->gPatientForms.get() : nullptr;
    QString autoOpen;
    for (int row = 0; row < ui->cAutoOpen->count(); ++row) {
        const QListWidgetItem *item = ui->cAutoOpen->item(row);
        if (forms && item->checkState() == Qt::Checked)
            autoOpen += forms->GetFormName(item->data(Qt::UserRole).toInt()) + QLatin1Char('|');
    }
    options.SetOption(clsSpinologOptions::AUTOOPEN, autoOpen);
    const int onTop = ui->cDisplayOnTop->currentIndex();
    options.SetOption(clsSpinologOptions::DISPONTOP,
        onTop >= 0 && forms ? forms->GetFormName(ui->cDisplayOnTop->itemData(onTop).toInt())
                            : QString());
    options.SetOption(clsSpinologOptions::PSINC, ui->cPainScaleInc->text());
    options.SetOption(clsSpinologOptions::SUBNPSINT, m_cReportNPSInt[1]->isChecked());
    // Undoes the shift of showValues: row 0 gives "-1" and row 2 gives "1". No selection also
    // gives "-1", so it is shown as "None" the next time.
    const int bodyRow = ui->cBodyView->currentIndex();
    options.SetOption(
        clsSpinologOptions::BODYVIEW, QString::number(bodyRow < 0 ? -1 : bodyRow - 1));
    // Row 0 and no selection both store an empty section name; only later rows are looked up by
    // their id.
    const int section = ui->cButtonGroup->currentIndex();
    options.SetOption(clsSpinologOptions::BUTTONGRP,
        section > 0 && shell && shell->gTBSections
            ? shell->gTBSections->GetSectionName(ui->cButtonGroup->itemData(section).toInt())
            : QString());
    options.SetOption(clsSpinologOptions::INITIAL, ui->cInitials->currentText());
    options.SetOption(clsSpinologOptions::STATUS, ui->cStatus->currentText());
    options.SetOption(clsSpinologOptions::ONBODYVIEW, m_cONView[1]->isChecked() ? u"1"_s : u"0"_s);
    options.SetOption(clsSpinologOptions::TONEDIR, m_cToneDirection[0]->isChecked());
    options.SetOption(clsSpinologOptions::TONELRB, ui->cToneLRB->isChecked());
    options.SetOption(clsSpinologOptions::TONETYPE, m_cToneMuscleType[0]->isChecked());
    options.SetOption(clsSpinologOptions::CUSTOMDX, ui->cSuppressCustomDX->isChecked());
}

void frmOptions::LoadDisplayOnTopCombo()
{
    ErrorTrap trap(ObjectName, u"LoadDisplayOnTopCombo"_s);
    trap.run(10, [&] {
        ui->cDisplayOnTop->clear();
        for (int row = 0; row < ui->cAutoOpen->count(); ++row) {
            const QListWidgetItem *item = ui->cAutoOpen->item(row);
            if (item->checkState() == Qt::Checked)
                ui->cDisplayOnTop->addItem(item->text(), item->data(Qt::UserRole));
        }
        // QComboBox selects the first item added to an empty list by itself. Without this line the
        // first ticked window would look like the user's choice.
        ui->cDisplayOnTop->setCurrentIndex(-1);
    });
}

// Rebuilds the combo box when the list loses focus, not at each tick. The event is passed on
// afterwards, so the controls still handle their own loss of focus.
bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == ui->cAutoOpen)
            LoadDisplayOnTopCombo();
        else if (watched == ui->cPainScaleInc)
            cPainScaleInc_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void frmOptions::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_closePending) {
        // The closing waits for the event loop, so that the window has finished showing before it
        // is rejected.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    m_tracker->setModified(false);
}

void frmOptions::cPainScaleInc_LostFocus()
{
    // The message box and setFocus below both move the focus and can bring this method back in
    // while it runs; the flag keeps a second message from appearing.
    if (m_checkingPainScale)
        return;
    m_checkingPainScale = true;
    ErrorTrap trap(ObjectName, u"cPainScaleInc_LostFocus"_s);
    trap.run(10, [&] {
        // This return leaves only the lambda, so the flag is still reset at the end of the method.
        if (Vb::isNumeric(ui->cPainScaleInc->text()))
            return;
        const int answer = MsgBox(u"You have entered an invalid Pain Scale Increment.  "
                                  "Please enter a valid increment."_s,
            MsgBoxStyle::OKCancel | MsgBoxStyle::Exclamation);
        // Cancel replaces the entry with "1"; OK keeps the text as typed and returns the focus to
        // it for correction.
        if (answer == MsgBoxAnswer::Cancel)
            ui->cPainScaleInc->setText(u"1"_s);
        else
            ui->cPainScaleInc->setFocus();
    });
    m_checkingPainScale = false;
}

void frmOptions::cCmd_Click(int index)
{
    ErrorTrap trap(ObjectName, u"cCmd_Click"_s);
    trap.run(10, [&] {
        // Cancel: Yes stores the options as OK does, No drops the changes,
        // and a question closed unanswered keeps the window open.
        if (index == 0)
            OK = true;
        else if (!m_tracker->mayLeave())
            return;
        hide();
        // The result follows the OK flag and not the button: Cancel answered with Yes has set OK
        // through the save step, and the dialog then ends as accepted.
        done(OK ? QDialog::Accepted : QDialog::Rejected);
    });
}
