// SPDX-License-Identifier: GPL-2.0-or-later
#include "assessmenteditor.h"

#include "ui_assessmenteditor.h"

#include "controls/phrasetarget.h"
#include "controls/sgvcheckboxgrid.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "patient/clsindassessment.h"
#include "patient/openpatientrecord.h"
#include "patient/patientsession.h"
#include "patient/patientwindow.h"
#include "patient/progresscaptions.h"
#include "patient/recordlistpicker.h"
#include "patient/sharedlists.h"
#include "patient/taggeddata.h"
#include "platform/vb/conversion.h"
#include "platform/widgets/unboundgrid.h"

#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

// Turns a stored assessment text into control values and back. open() fills the captions, care
// statuses and check lists before it opens the picker, because showing a record looks its values
// up in them. The picker's entryPicked signal runs Display(), which goes through fillEntry() and
// showEntry() to showData(), where each tagged item finds its control. In the other direction
// write() stores what recordData() collects from the same controls. The tags and the order of the
// control arrays are therefore part of the stored format.
struct CheckList
{
    const char *type;
    const char *tag;
};

// By the index of the check list.
constexpr CheckList CheckLists[] = {
    { "PROG_OVERALL", "4" },
    { "ASMT_CONTRIB", "5" },
};

const QString CareStatusTag = u"1"_s;
const QString ProgressTag = u"3"_s;
const QString TypedTag = u"6"_s;
const QString Kept1Tag = u"3101"_s;
const QString Kept2Tag = u"3102"_s;

} // namespace

AssessmentEditor::AssessmentEditor(PatientWindow *window, Options options, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AssessmentEditor>())
    , m_window(window)
    , m_options(options)
    , m_indAssessment(std::make_unique<clsIndAssessment>())
{
    ui->setupUi(this);
    // Same order as CheckLists: grid 0 takes type PROG_OVERALL and tag 4, grid 1 takes
    // ASMT_CONTRIB and tag 5.
    m_checkLists = { ui->cCheckBoxGrid_0, ui->cCheckBoxGrid_1 };
    // A button's position is the grade that gets stored, 0 to 15, so reordering them would change
    // the meaning of existing records.
    m_progress = { ui->cProgress_0, ui->cProgress_1, ui->cProgress_2, ui->cProgress_3,
        ui->cProgress_4, ui->cProgress_5, ui->cProgress_6, ui->cProgress_7, ui->cProgress_8,
        ui->cProgress_9, ui->cProgress_10, ui->cProgress_11, ui->cProgress_12, ui->cProgress_13,
        ui->cProgress_14, ui->cProgress_15 };
    m_records.sNewRecordCaption = u"New Assessment"_s;
    m_picker = new RecordListPicker(ui->cIndex, ui->cRecordCmd_0, ui->cRecordCmd_1, this);
    m_picker->setSource(&m_records);
    m_picker->setRecord(&window->record());
    connect(m_picker, &RecordListPicker::entryPicked, this, &AssessmentEditor::Display);

    // The grade is kept either by the option buttons or by the list.
    for (QRadioButton *option : m_progress) {
        option->setVisible(!m_options.progressList);
        // clicked comes only from the user, so setProgress() checking a button doesn't count as an
        // edit.
        connect(option, &QRadioButton::clicked, this, &AssessmentEditor::edited);
    }
    ui->lblProgress->setVisible(m_options.progressList);
    ui->cboProgress->setVisible(m_options.progressList);
    if (m_options.progressList)
        ui->progressGrid->setAlignment(Qt::AlignTop);
    connect(ui->cboProgress, &QComboBox::activated, this, &AssessmentEditor::edited);

    connect(ui->cCareStatus, &QComboBox::activated, this, &AssessmentEditor::edited);
    // Unlike clicked and activated, textChanged also fires when showData() or clearFields() sets
    // the text.
    connect(ui->cCustomAssessment, &QPlainTextEdit::textChanged, this, &AssessmentEditor::edited);
    new PhraseTarget(ui->cCustomAssessment);
    for (sgvCheckBoxGrid *list : m_checkLists)
        connect(list, &sgvCheckBoxGrid::Change, this, &AssessmentEditor::edited);
    ui->cAllowIndAssess->setVisible(m_options.individualAssessment);
    connect(ui->cAllowIndAssess, &QCheckBox::toggled, ui->cIndAssess, &QWidget::setEnabled);
    connect(ui->cIndAssess, &UnboundGrid::Change, this, &AssessmentEditor::edited);
}

AssessmentEditor::~AssessmentEditor()
{
    // The grid is a child widget and is destroyed by the QWidget base after the members, so it
    // would outlive m_indAssessment; it has to let go of the source first.
    if (ui->cIndAssess)
        ui->cIndAssess->releaseSource(m_indAssessment.get());
}

void AssessmentEditor::open()
{
    GetProgressHeaders();
    // Has to come before setUpComplaints(), which offers these ids in the status column.
    m_careStatuses = CareStatusList::read(DataSession::catalogueDatabase(m_window->objectName()));
    m_careStatuses.fill(ui->cCareStatus);
    setUpComplaints();
    for (size_t i = 0; i < m_checkLists.size(); ++i) {
        SharedLists::setUpCheckList(
            m_checkLists[i], QLatin1StringView(CheckLists[i].type), QString(), m_window);
    }
    if (m_options.savesOpenSubjective)
        saveOpenSubjective(*m_window);
    m_records.sCaption = m_window->kind().designCaption;
    // The chart must be set before the picker opens on these records.
    m_records.setChart(m_window->chart());
    m_picker->open();
}

void AssessmentEditor::setUpComplaints()
{
    // The columns are added once; a second open() would otherwise append them again.
    if (ui->cIndAssess->columnCount() == 0) {
        // The complaint and its assessment; the status is chosen by its id.
        for (const QString &name : { u"Complaint"_s, u"Assessment"_s }) {
            UnboundGridColumn shown;
            shown.name = shown.caption = name;
            shown.locked = true;
            shown.width = 220;
            ui->cIndAssess->addColumn(shown);
        }
        UnboundGridColumn status;
        status.name = status.caption = u"CareStatus Code"_s;
        if (m_options.individualAssessment) {
            status.style = UnboundGridColumn::Style::DropDown;
            status.valueList = m_careStatuses.ids();
            status.listOnly = true;
        } else {
            status.locked = true;
        }
        ui->cIndAssess->addColumn(status);
    }
    m_indAssessment->Chart = m_window->chart();
    m_indAssessment->Grid = ui->cIndAssess;
    // Attached last, when the source already knows its chart and grid.
    ui->cIndAssess->setSource(m_indAssessment.get());
}

void AssessmentEditor::saveOpenSubjective(const PatientWindow &window)
{
    PatientSession *session = PatientSession::current();
    const int index = window.patientIndex();
    // Without a session, or with an index outside the open patients, there is nothing to save.
    if (!session || index < 0 || index >= session->gOpenPatientCount())
        return;
    // The cast gives null when no subjective window is open, and then nothing is saved.
    if (auto *subjective
        = qobject_cast<PatientWindow *>(session->gOpenPatients(index).SubjectiveWindow))
        subjective->Update();
}

void AssessmentEditor::GetProgressHeaders()
{
    // Without a row of captions the grades keep theirs, and the user is told.
    ErrorTrap trap(m_window->objectName(), u"GetProgressHeaders"_s);
    trap.setMessage(
        u"Unable to load user defined progress information. Please contact customer service."_s);
    trap.run(1, [this] {
        // The whole list is read before the first caption is set, so a failed read changes none of
        // them.
        const QStringList captions
            = ProgressCaptions::read(DataSession::publicDatabase(m_window->objectName()));
        for (size_t i = 0; i < m_progress.size(); ++i)
            m_progress[i]->setText(captions.at(qsizetype(i)));
    });
    // The list offers the same sixteen grades, also without a row of captions.
    ui->cboProgress->clear();
    // Filled in button order, so a list index equals the grade, as progress() and setProgress()
    // expect. It takes whatever captions the buttons have now, which is why it runs after the
    // trap.
    for (const QRadioButton *option : m_progress)
        ui->cboProgress->addItem(option->text());
}

void AssessmentEditor::Display()
{
    // What a failure left filled stays, and so does the unsaved edits' flag.
    if (fillEntry())
        m_window->record().setModified(false);
    Q_EMIT entryChanged();
}

bool AssessmentEditor::fillEntry()
{
    ErrorTrap trap(m_window->objectName(), u"Display"_s);
    trap.setMessage(u"Unable to display assessment record."_s);
    // The trap sits inside the quiet fill, and its failed() afterwards tells Display() whether the
    // window may be marked clean.
    m_window->record().fillQuietly([&] { trap.run(1, [this] { showEntry(); }); });
    return !trap.failed();
}

void AssessmentEditor::showEntry()
{
    // The record and the complaints are both loaded before showData() resets anything, so an error
    // in either leaves the assessment fields as they were.
    const QString stored = m_records.Data();
    m_indAssessment->LoadComplaints(m_records.Created());
    showData(stored);
}

bool AssessmentEditor::showsStored() const
{
    return m_picker->showsStored();
}

void AssessmentEditor::clearFields()
{
    for (sgvCheckBoxGrid *list : m_checkLists)
        list->setData(QString());
    ui->cCareStatus->setCurrentIndex(-1);
    setProgress(-1);
    ui->cCustomAssessment->clear();
    m_kept3101.clear();
    m_kept3102.clear();
}

int AssessmentEditor::progress() const
{
    // The list gives -1 when nothing is chosen, whereas the buttons below fall back to 0.
    if (m_options.progressList)
        return ui->cboProgress->currentIndex();
    for (size_t i = 0; i < m_progress.size(); ++i) {
        if (m_progress[i]->isChecked())
            return int(i);
    }
    return 0;
}

void AssessmentEditor::setProgress(int grade)
{
    // The options always hold a grade: the first one when there is none or
    // the grade names no option.
    const bool known = grade >= 0 && size_t(grade) < m_progress.size();
    m_progress[known ? size_t(grade) : 0]->setChecked(true);
    // Both controls are set whichever one is visible. Grade 7 checks button 7 and picks list entry
    // 7; -1 or 16 checks button 0 and leaves the list without a choice.
    ui->cboProgress->setCurrentIndex(known ? grade : -1);
}

void AssessmentEditor::showData(const QString &stored)
{
    // A record may lack some items; without the reset those controls would keep the values of the
    // entry shown before.
    clearFields();
    TaggedData::readItems(stored, [this](const QString &tag, const QString &value) {
        if (tag == CareStatusTag) {
            // Leaves only this item's handler; the remaining items are still read, and the care
            // status stays cleared.
            if (value.isEmpty())
                return;
            const int index = m_careStatuses.listIndexOf(value);
            if (index < 0)
                MsgBox(u"Specified Care Status is not available."_s);
            // For an unknown id the index is negative, so the box shows no choice after the
            // message.
            ui->cCareStatus->setCurrentIndex(index);
        } else if (tag == ProgressTag) {
            // The stored number is rounded as the runtime rounds (15.5 is
            // 16) before it is checked against the options.
            bool numeric = false;
            const double grade = Vb::readStoredDecimal(value, &numeric);
            // The limits are open on both sides so that rounding comes first: 15.4 is set as 15,
            // while 15.5 passes, becomes 16 and is treated by setProgress() as no known grade. A
            // stored -1 or a text that is no number keeps what clearFields() set.
            if (numeric && grade > -1.0 && grade < double(m_progress.size()))
                setProgress(Vb::cInt(grade));
        } else if (tag == TypedTag) {
            ui->cCustomAssessment->setPlainText(value);
        } else if (tag == Kept1Tag) {
            // No control shows this item; it is held only so that recordData() can write it back
            // unchanged.
            m_kept3101 = value;
        } else if (tag == Kept2Tag) {
            m_kept3102 = value;
        } else {
            // A tag that matches neither check list is ignored.
            for (size_t i = 0; i < m_checkLists.size(); ++i) {
                if (tag == QLatin1StringView(CheckLists[i].tag))
                    m_checkLists[i]->setData(value);
            }
        }
    });
}

QString AssessmentEditor::recordData()
{
    TaggedData record;
    record.setValue(CareStatusTag, m_careStatuses.idAt(ui->cCareStatus->currentIndex()));
    record.setValue(ProgressTag, QString::number(progress()));
    for (size_t i = 0; i < m_checkLists.size(); ++i)
        record.setValue(QLatin1StringView(CheckLists[i].tag), m_checkLists[i]->Data());
    // Blanks and line breaks at both ends are dropped from the stored text, while the box keeps
    // them.
    record.setValue(TypedTag, ui->cCustomAssessment->toPlainText().trimmed());
    record.setValue(Kept1Tag, m_kept3101);
    record.setValue(Kept2Tag, m_kept3102);
    return record.toString();
}

void AssessmentEditor::commitPendingEdits()
{
    // A cell still being edited is not yet in the grid's data. write() doesn't commit by itself,
    // so this has to run before it or the last entry could be missed.
    for (sgvCheckBoxGrid *list : m_checkLists)
        list->CommitEdit();
    if (m_options.individualAssessment)
        ui->cIndAssess->updateRow();
}

void AssessmentEditor::write()
{
    m_records.setData(recordData());
    // If writing throws, the picker isn't told of a new record and entryChanged() isn't sent.
    m_picker->recordWritten(m_records.writeData());
    Q_EMIT entryChanged();
}

void AssessmentEditor::newRecord()
{
    m_picker->newRecord();
}

void AssessmentEditor::DeleteAssessment()
{
    // "New Assessment" has no stored record behind it, so there is nothing to delete or ask about.
    if (!m_picker->showsStored())
        return;
    const QString record = u"\n\rAssessment "_s + ui->cIndex->currentText();
    // Any answer but Yes, including closing the question, keeps the record.
    if (ShowMessage(10, record, QString()) != MsgBoxAnswer::Yes)
        return;
    ErrorTrap trap(m_window->objectName(), u"DeleteAssessment"_s);
    trap.setMessage(u"Unable to delete assessment."_s);
    trap.run(1, [this] { m_picker->deleteRecord(); });
}
