// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientprognosis.h"

#include "ui_frmpatientprognosis.h"

#include "clinical/questionnaire/questionnairerecords.h"
#include "controls/frmdescription.h"
#include "controls/sgvadditemcombo.h"
#include "controls/sgvcheckboxgrid.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "core/storednumber.h"
#include "patient/recordlistpicker.h"
#include "patient/sharedlists.h"
#include "patient/taggeddata.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "platform/widgets/modaldialog.h"

#include <QInputEvent>
#include <QPlainTextEdit>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Shows, edits and stores dated prognosis records. Parallel arrays give the catalogue type,
// caption and tag of each check list and combo; they are walked by index together with the control
// arrays filled in the constructor, so all must keep the same order. readData sets up the lists,
// then opens the records; a change in the picker calls Display, and showRecord passes the record's
// text to showData, which clears the form and fills it tag by tag. For saving, writeRecord stores
// the text that recordData gathers from the controls and reports the result to the picker.
struct CheckList
{
    const char *type;
    const char *caption;
};

// By the index of the check list.
constexpr CheckList CheckLists[] = {
    { "PROG_FACTOR", "Complicating Factors: (Check all that apply)" },
    { "PROG_IMPROVE", "MMI Projection" },
    { "PROG_OVERALL", "Resulting From:  (Check all that apply)" },
};

// By the index of the probability combo.
constexpr CheckList Combos[] = {
    { "PROG_TYPE", "Probability of Relief Type" },
    { "PROG_FREQ", "Probability of Relief Frequency" },
    { "PROG_PROB", "Probability of Relief" },
};

// The tags of the check lists and combos, by their index.
const QString CheckListTags[] = { PrognosisRecord::FactorsTag, PrognosisRecord::ImprovementTag,
    PrognosisRecord::ResultingFromTag };
const QString ComboTags[] = { PrognosisRecord::ReliefTypeTag, PrognosisRecord::ReliefFrequencyTag,
    PrognosisRecord::ReliefProbabilityTag };
const QString TimeFrameTag = PrognosisRecord::TimeFrameTag;
const QString OverallTag = PrognosisRecord::OverallTag;
const QString CustomTag = PrognosisRecord::CustomTag;

} // namespace

frmPatientPrognosis::frmPatientPrognosis(const PatientWindowKind &kind)
    : DatedRecordWindow(kind, QString(PrognosisRecord::Type), u"New Prognosis"_s)
    , ui(std::make_unique<Ui::frmPatientPrognosis>())
{
    ui->setupUi(content());
    // The controls exist only once setupUi has run, so the arrays are filled after it.
    m_checkLists = { ui->cCheckBoxGrid_0, ui->cCheckBoxGrid_1, ui->cCheckBoxGrid_2 };
    m_combos = { ui->cProbability_0, ui->cProbability_1, ui->cProbability_2 };
    m_overall = { ui->cOverallProgress_0, ui->cOverallProgress_1, ui->cOverallProgress_2,
        ui->cOverallProgress_3 };
    m_customButton.setButton(ui->cCmd);

    // A radio button emits clicked for the user's choice but not for setChecked, so showing a
    // record does not count as an edit here.
    for (QRadioButton *option : m_overall)
        connect(option, &QRadioButton::clicked, this, &PatientWindow::markModified);
    // Unlike clicked and activated, valueChanged is also emitted when code changes the value, so
    // showData and clearFields can reach markModified through it.
    connect(ui->cTimeFrame, &QSpinBox::valueChanged, this, &PatientWindow::markModified);
    ui->cTimeFrame->installEventFilter(this);
    connect(ui->cTimeMeasure, &QComboBox::activated, this, &PatientWindow::markModified);
    connect(ui->cCmd, &QPushButton::clicked, this, &frmPatientPrognosis::EditCustomPrognosis);
    setUpPicker(ui->cIndex, ui->cRecordCmd_0, ui->cRecordCmd_1);
    resize(960, 560);
}

frmPatientPrognosis::~frmPatientPrognosis() = default;

void frmPatientPrognosis::readData()
{
    // The lists and combos must be set up before openRecords, since showing a record fills them.
    for (int i = 0; i < 3; ++i) {
        SharedLists::setUpAddItemCombo(m_combos[i], QLatin1StringView(Combos[i].type),
            QLatin1StringView(Combos[i].caption), this);
        SharedLists::setUpCheckList(m_checkLists[i], QLatin1StringView(CheckLists[i].type),
            QLatin1StringView(CheckLists[i].caption), this);
    }
    // "New Prognosis" is selected; the frame's Display shows it.
    openRecords(kind().designCaption);
}

void frmPatientPrognosis::pickerChanged()
{
    // Display can throw; the error is reported here instead of leaving the picker's callback.
    try {
        Display();
    } catch (const SpinologError &error) {
        reportFailure(u"Display"_s, u"Unable to display prognosis record."_s, error);
    }
}

void frmPatientPrognosis::showRecord()
{
    // Delete is offered only while a stored record is shown, as "New Prognosis" has nothing to
    // delete. The button itself may be absent.
    if (QAbstractButton *remove = toolBarButton(ToolBarButton::Delete))
        remove->setEnabled(picker()->showsStored());
    showData(records().Data());
}

void frmPatientPrognosis::clearFields()
{
    for (sgvCheckBoxGrid *list : m_checkLists)
        list->setData(QString());
    for (sgvAddItemCombo *combo : m_combos)
        combo->setText(QString());
    ui->cTimeFrame->setValue(0);
    ui->cTimeMeasure->setCurrentIndex(0);
    // Checking one option unchecks the others of its group, so the first option stands for a
    // record without an overall tag, and recordData will store it as 1.
    m_overall[0]->setChecked(true);
    m_customButton.setData(QString());
}

void frmPatientPrognosis::showData(const QString &stored)
{
    // Tags missing from the stored text would otherwise keep the values of the record shown
    // before.
    clearFields();
    TaggedData::readItems(stored, [this](const QString &tag, const QString &value) {
        for (int i = 0; i < 3; ++i) {
            if (tag == CheckListTags[i])
                m_checkLists[i]->setData(value);
            else if (tag == ComboTags[i])
                m_combos[i]->setText(value);
        }
        if (tag == CustomTag) {
            m_customButton.setData(value);
        } else if (tag == TimeFrameTag) {
            // "6~Week(s)" has its tilde at 1, which gives the number "6" and the unit "Week(s)".
            // Without a tilde the return leaves only this callback, and the cleared values 0 and
            // first unit stay.
            const qsizetype tilde = value.indexOf(u'~');
            if (tilde < 0)
                return;
            // A number the box cannot hold reads as none.
            const std::optional<double> frame = StoredNumber::read(value.left(tilde),
                std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), objectName());
            ui->cTimeFrame->setValue(frame ? int(*frame) : 0);
            // findText gives -1 for a unit the box does not list, and the first unit is then used.
            const int unit = ui->cTimeMeasure->findText(value.mid(tilde + 1), Qt::MatchExactly);
            ui->cTimeMeasure->setCurrentIndex(unit < 0 ? 0 : unit);
        } else if (tag == OverallTag) {
            bool numeric = false;
            const double option = Vb::readStoredDecimal(value, &numeric);
            // Options are stored from 1 and indexed from 0, so "3" checks m_overall[2]. The range
            // is tested before the conversion: option - 1 lies between 0 and 3, so rounding a
            // fraction cannot leave the array. Any other value keeps the first option from
            // clearFields.
            if (numeric && option >= 1 && option <= double(m_overall.size()))
                m_overall[size_t(Vb::cInt(option - 1))]->setChecked(true);
        }
    });
}

QString frmPatientPrognosis::recordData()
{
    // Stays 0 if no option is checked, which is stored as 1.
    int overall = 0;
    for (size_t i = 0; i < m_overall.size(); ++i) {
        if (m_overall[i]->isChecked())
            overall = int(i);
    }
    // The values are set in ascending order of their tags, 1 to 9, so the third check list, tag 8,
    // follows the overall option instead of standing with the other two.
    TaggedData record;
    record.setValue(CheckListTags[0], m_checkLists[0]->Data());
    record.setValue(CheckListTags[1], m_checkLists[1]->Data());
    record.setValue(TimeFrameTag, ui->cTimeFrame->text() + u'~' + ui->cTimeMeasure->currentText());
    for (int i = 0; i < 3; ++i)
        record.setValue(ComboTags[i], m_combos[i]->Text());
    // Adds the 1 that showData takes off again: indexes 0 to 3 are stored as 1 to 4.
    record.setValue(OverallTag, QString::number(overall + 1));
    record.setValue(CheckListTags[2], m_checkLists[2]->Data());
    record.setValue(CustomTag, m_customButton.Data());
    return record.toString();
}

// Closes cell edits still open in the check lists. This has to happen before recordData reads the
// lists, or a value still being edited could be missed.
void frmPatientPrognosis::commitPendingEdits()
{
    for (sgvCheckBoxGrid *list : m_checkLists)
        list->CommitEdit();
}

void frmPatientPrognosis::writeRecord()
{
    // The text must be handed over before writeData stores it; the picker then learns the outcome
    // from its result.
    records().setData(recordData());
    picker()->recordWritten(records().writeData());
}

bool frmPatientPrognosis::eventFilter(QObject *watched, QEvent *event)
{
    // With Shift held the time frame steps by five.
    if (watched == ui->cTimeFrame
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress
            || event->type() == QEvent::Wheel)) {
        // The cast holds because mouse, key and wheel events all derive from QInputEvent. The
        // filter runs before the spin box handles the event, so the step already applies to this
        // very press or turn, and it returns to 1 with the first such event without Shift.
        const auto *input = static_cast<QInputEvent *>(event);
        ui->cTimeFrame->setSingleStep(input->modifiers() & Qt::ShiftModifier ? 5 : 1);
    }
    return PatientWindow::eventFilter(watched, event);
}

void frmPatientPrognosis::toolBarCommand(ToolBarButton button)
{
    if (button == ToolBarButton::New)
        NewPrognosis();
    else if (button == ToolBarButton::Delete)
        DeletePrognosis();
}

void frmPatientPrognosis::NewPrognosis()
{
    // A save that failed keeps the record and its edits on the screen.
    picker()->newRecord();
}

void frmPatientPrognosis::DeletePrognosis()
{
    // With "New Prognosis" selected there is no stored record to remove.
    if (!picker()->showsStored())
        return;
    const QString record = u"\n\rPrognosis "_s + ui->cIndex->currentText();
    // Any answer but Yes leaves the record in place.
    if (ShowMessage(10, record, QString()) != MsgBoxAnswer::Yes)
        return;
    try {
        picker()->deleteRecord();
    } catch (const SpinologError &error) {
        reportFailure(u"DeletePrognosis"_s, u"Unable to delete prognosis."_s, error);
    }
}

void frmPatientPrognosis::EditCustomPrognosis()
{
    // The dialog is made once and reused. As a QPointer the member turns null if the dialog is
    // destroyed, and the next call makes a new one.
    if (!m_description)
        m_description = new frmDescription(this);
    m_description->setWindowTitle(u"Custom Prognosis"_s);
    m_description->setPrompt(u"Please describe the prognosis for this patient:"_s);
    // Filled on each call, since the reused dialog would otherwise still hold the text of its last
    // use.
    m_description->setDescription(m_customButton.Data());
    // When the dialog is gone this window may be gone too, so no member may be touched after this
    // point.
    if (execModal(*m_description) == ModalResult::Gone)
        return; // with this window
    // Cancelling leaves the text and the modified state alone; OK marks the record as modified
    // even if the text is the same.
    if (m_description->OK()) {
        m_customButton.setData(m_description->Description());
        markModified();
    }
}
