// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientsubjective.h"
#include "ui_frmpatientsubjective.h"

#include "detailsets.h"
#include "modsubjective.h"
#include "subjectiverecord.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "patient/clspatient.h"
#include "patient/patientsession.h"
#include "patient/patienthost.h"
#include "patient/soapdata.h"
#include "platform/clock/clock.h"
#include "platform/error/objectnotset.h"
#include "platform/error/spinologerror.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// Edits the complaints of one chart: a grid lists them, and one at a time is opened in the finding
// controls. readRecord loads the newest stored record into m_stored, showRecord copies it into
// m_ComplaintFindings and the grid, and writeRecord stores the findings. Control values reach a
// finding through UpdateComplaint, so m_ComplaintDirty covers the open complaint and markDirty the
// whole record. m_CurrentFinding and m_CurrentRow name the complaint being edited, with row -1
// when it has no grid row yet. m_ViewMode decides whether a click on the body drawing lists
// complaints or adds a region.
constexpr int ComplaintColumn = 0;
constexpr int CodeColumn = 1;
constexpr int SideColumn = 2;
constexpr int StatusColumn = 3;
constexpr int SetColumn = 1; // detail-set grids: the hidden ids
constexpr int TextColumn = 2;
constexpr int RelatedTab = 1;
// Appended to the severity and frequency lists as a way to take a choice back; it has no catalogue
// row, so chosenId must test for it before it looks up a position.
const QString Blank = QStringLiteral("<BLANK>");
const QString Indent = QStringLiteral("   ");

// Twips of the old layouts, as pixels at 96 dots per inch.
int pixels(int twips)
{
    // 1440 twips make an inch, so 1440 / 96 = 15 twips a pixel. The division drops the remainder:
    // 2500 twips give 166 pixels.
    return twips / 15;
}

// A latching ribbon button: a press acts and releases the button; the
// release it reports does nothing.
void latch(QAbstractButton *button, QObject *context, std::function<void()> command)
{
    QObject::connect(button, &QAbstractButton::toggled, context,
        [button, command = std::move(command)](bool pressed) {
            if (!pressed)
                return;
            {
                // Blocked so that the release is not reported as another toggle. It comes before
                // the command, so the button is already up while a command shows a message box.
                const QSignalBlocker quiet(button);
                button->setChecked(false);
            }
            command();
        });
}

// A text of a catalogue row for the status shown in the grid.
QString statusDescription(const QString &status)
{
    // findId leaves the shared catalogue on the row it found, and description() reads that row. A
    // status not in the catalogue gives empty text.
    Db::Recordset &statuses = modSubjective::catalogues().gStatusRS;
    return modSubjective::findId(statuses, status) ? modSubjective::description(statuses) : QString();
}

// Lets Space and Return on a tree act as a click on its current node.
class NodeKeyFilter : public QObject
{
public:
    NodeKeyFilter(QTreeWidget *tree, std::function<void(QTreeWidgetItem *)> click)
        : QObject(tree)
        , m_tree(tree)
        , m_click(std::move(click))
    {
        tree->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true consumes the key, so the tree does not act on it as well. Without a
        // current node the key takes its normal way.
        if (watched == m_tree && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
                && m_tree->currentItem()) {
                m_click(m_tree->currentItem());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTreeWidget *m_tree; // the parent
    std::function<void(QTreeWidgetItem *)> m_click;
};

} // namespace

// Puts the window into its empty state: headings in the grids, the complaint tree shown and the
// detail sets locked. Patient and catalogue data come later, through readData and showRecord.
// setupUi has to run first, since all the steps after it use the controls.
frmPatientSubjective::frmPatientSubjective(
    const PatientWindowKind &kind, SubjectiveOptionReader options)
    : PatientWindow(kind)
    , ui(std::make_unique<Ui::frmPatientSubjective>())
    , m_options(std::move(options))
{
    ui->setupUi(content());
    m_side = SideControls { ui->cLeft, ui->cRight, ui->cBilaterally };
    m_ComplaintDirty.setParent(this);
    m_ComplaintDirty.setApplyButton(ui->cButton_2);
    ui->cButton_2->setEnabled(false);
    ui->cPainScaleLabel_1->hide();
    ui->cImproveLabel_1->hide();
    connectControls();
    // Told once the record is stored.
    connect(this, &PatientWindow::saved, this, &frmPatientSubjective::showStatusMessage);
    SetView(1);
    EnableDetailSetEditing(false);
    ui->cSpecific->setChecked(true);
    InitExistingComplaintGrid();
    InitDetailSetGrid();
    InitDetailSetPaletteGrid();
}

frmPatientSubjective::~frmPatientSubjective() = default;

void frmPatientSubjective::reportTrapped(
    const QString &procedure, const SpinologError &error, bool dialog)
{
    ErrorTrap::handle(TrapCall { objectName(), procedure, error, 0, false, QString(), !dialog });
}

// Runs a handler's body and reports a SpinologError instead of letting it out; other exceptions
// pass through. The rest of the body is skipped after an error, but the caller goes on, so a
// caller that needs to know the outcome keeps a flag outside the body, as UpdateComplaint does.
// Nested calls trap their own errors, so a failing inner step does not stop the outer one.
template<typename Body>
void frmPatientSubjective::trapped(const char *procedure, bool dialog, Body body)
{
    try {
        body();
    } catch (const SpinologError &error) {
        reportTrapped(QString::fromLatin1(procedure), error, dialog);
    }
}

// --- The window --------------------------------------------------------------

void frmPatientSubjective::connectControls()
{
    connect(ui->cExistingComplaints, &QTableWidget::cellClicked, this,
        [this](int row, int) { complaintGridClicked(row); });
    connect(ui->cExistingComplaints, &QTableWidget::cellActivated, this,
        [this](int row, int) { complaintGridClicked(row); });
    connect(ui->tvwListNew, &QTreeWidget::itemActivated, this,
        [this] { complaintTreeActivated(); });
    // Button 0 deletes the selected complaint, 2 commits the open one, and 3 leaves it after
    // asking about its edits.
    for (int index : { 0, 2, 3 }) {
        auto *button = content()->findChild<QAbstractButton *>(
            QStringLiteral("cButton_") + QString::number(index));
        latch(button, this, [this, index] { complaintButton(index); });
    }
    latch(ui->cDSButton_2, this, [this] { trapped("cDSButton_Click", false, [this] {
        DeleteDetailSet();
    }); });
    connect(ui->cCommitPalette, &QPushButton::clicked, this, [this] { commitPalette(); });
    // Editing a set moves it: it is copied to the palette and then taken out of the list, and
    // commitPalette adds it again at the end. The copy has to come first, because the set is read
    // from the row that the deletion removes.
    connect(ui->cDetailSet, &QTableWidget::cellDoubleClicked, this, [this] {
        EditDetailSet();
        DeleteDetailSet();
    });
    auto paletteClick = [this](QTreeWidgetItem *node) {
        trapped("tvwListPalette_NodeClick", false, [this, node] {
            const QString tag = modSubjective::nodeTag(node);
            if (!tag.isEmpty())
                AddAdjectiveToPalette(tag, node->text(0));
        });
    };
    connect(ui->tvwListPalette, &QTreeWidget::itemClicked, this, paletteClick);
    // Not leaked: the filter makes the tree its parent and is deleted with it.
    new NodeKeyFilter(ui->tvwListPalette, paletteClick);
    connect(ui->cTab, &QTabWidget::currentChanged, this,
        [this](int index) { EnableDetailSetEditing(index == RelatedTab); });

    // clicked reports the user's action only, so the setChecked calls in setUpControls do not
    // arrive here, and that method shows the drawing itself.
    connect(ui->optView_0, &QRadioButton::clicked, this, [this] { ShowBodyView(0); });
    connect(ui->optView_1, &QRadioButton::clicked, this, [this] { ShowBodyView(1); });
    connect(ui->cBodyView, &BodyView::Click, this, [this] { bodyViewClicked(); });

    // Finding controls.
    connect(ui->cLeft, &QAbstractButton::clicked, this, [this] { sideOptionClicked(ui->cLeft); });
    connect(ui->cRight, &QAbstractButton::clicked, this, [this] { sideOptionClicked(ui->cRight); });
    connect(ui->cBilaterally, &QCheckBox::stateChanged, this, [this] {
        ui->cLeft->setChecked(false);
        ui->cRight->setChecked(false);
        markComplaintChanged();
    });
    for (QComboBox *list : { ui->cSeverity, ui->cFrequency }) {
        // activated is emitted for the user's choice and not for setCurrentIndex, so showing a
        // finding does not mark it changed through these lists.
        connect(list, &QComboBox::activated, this, [this, list] {
            blankChoice(list);
            markComplaintChanged();
        });
    }
    connect(ui->cStatus, &QComboBox::activated, this, [this] {
        markComplaintChanged();
        if (ui->cStatus->currentText() == Blank)
            ui->cStatus->setCurrentIndex(0);
    });
    // This signal also follows selections made by code. SetView therefore blocks it while filling
    // the lists, and the methods that open a complaint reset the dirty mark after
    // DisplayComplaint.
    for (QListWidget *list : { ui->cAggravate, ui->cRelieve })
        connect(list, &QListWidget::itemSelectionChanged, this, [this] { markComplaintChanged(); });
    // During a drag the value changes at every step and only the text follows; the release reports
    // once more with dragging false, and that marks the complaint changed.
    connect(ui->cPainScale, &QSlider::valueChanged, this,
        [this] { painScaleChanged(ui->cPainScale->isSliderDown()); });
    connect(ui->cPainScale, &QSlider::sliderReleased, this, [this] { painScaleChanged(false); });
    connect(ui->cImprove, &QSlider::valueChanged, this,
        [this] { improveChanged(ui->cImprove->isSliderDown()); });
    connect(ui->cImprove, &QSlider::sliderReleased, this, [this] { improveChanged(false); });
}

void frmPatientSubjective::setUpControls()
{
    // The patient.
    m_Sex.clear();
    // The sex stays empty when there is no session or the chart is not among the open patients. It
    // is handed to FillComplaintTree when a body region is clicked.
    if (PatientSession *patients = PatientSession::current()) {
        const int index = patients->FindOpenPatient(chart());
        if (index >= 0) {
            if (const std::shared_ptr<clsPatient> &patient = patients->gOpenPatients(index).Patient)
                m_Sex = patient->Sex().left(1);
        }
    }
    // The pain scale's step.
    m_PainIncrement = FindingScales::painIncrement(m_options ? m_options(PSINC) : QVariant());
    ui->cPainScale->setMaximum(FindingScales::painMaximum(m_PainIncrement));
    ui->cPainScale->setTickInterval(FindingScales::painTickInterval(m_PainIncrement));
    ui->cImprove->setMaximum(10);
    ui->cImprove->setTickInterval(1);

    // The lists, whose positions are their catalogues' row positions.
    SubjectiveCatalogues &catalogues = modSubjective::catalogues();
    modSubjective::FillListFromRecordset(catalogues.gStatusRS, ui->cStatus);
    modSubjective::FillListFromRecordset(catalogues.gGradeRS, ui->cSeverity);
    // Added after the catalogue rows, so that each position before it still equals the row
    // position in the catalogue.
    ui->cSeverity->addItem(Blank);
    modSubjective::FillListFromRecordset(catalogues.gFrequencyRS, ui->cFrequency);
    ui->cFrequency->addItem(Blank);

    // The drawing of the user's option, when it names one.
    const QVariant bodyView = m_options ? m_options(BODYVIEW) : QVariant();
    bool numeric = false;
    // The option is free text: " 1 " is trimmed and gives view 1, while empty text, a word or a
    // number outside the list of views falls back to view 0. A valid view above 1 is shown without
    // changing the two radio buttons.
    const int view = bodyView.toString().trimmed().toInt(&numeric);
    if (numeric && view >= 0 && view < int(catalogues.gBodyViews.size())) {
        if (view == 0)
            ui->optView_0->setChecked(true);
        else if (view == 1)
            ui->optView_1->setChecked(true);
        ShowBodyView(view);
    } else {
        ui->optView_0->setChecked(true);
        ShowBodyView(0);
    }
}

// View 1 shows the tree for choosing a complaint, view 2 the panel for editing one; other numbers
// do nothing. View 2 takes its title, lists and enabled scales from m_Complaint, so that must be
// loaded beforehand. It clears the value texts and refills the lists, so DisplayComplaint has to
// follow it, not precede it.
void frmPatientSubjective::SetView(int view)
{
    if (view == 1) {
        ui->tvwListNew->setVisible(true);
        ui->cCurrentComplaint->setVisible(false);
        ui->cButton_2->setVisible(false);
        ui->cButton_3->setVisible(false);
        return;
    }
    if (view != 2)
        return;
    // The panel is hidden while it is being filled and shown again at the end.
    ui->tvwListNew->setVisible(false);
    ui->cCurrentComplaint->setVisible(false);
    ui->cButton_2->setVisible(false);
    ui->cButton_3->setVisible(false);
    ui->cCurrentComplaint->setTitle(m_Complaint.Desc);
    ui->cPainScaleValue_0->clear();
    ui->cPainScaleValue_1->clear();
    ui->cPainScaleLabel_0->setEnabled(m_Complaint.PainScale);
    ui->cPainScale->setEnabled(m_Complaint.PainScale);
    ui->cPainScaleLabel_1->hide();
    ui->cImproveValue_0->clear();
    ui->cImproveValue_1->clear();
    ui->cImproveLabel_0->setEnabled(m_Complaint.Improve);
    ui->cImprove->setEnabled(m_Complaint.Improve);
    ui->cImproveLabel_1->hide();
    ui->cAdditionalInfo->setPlainText(m_Complaint.Info);
    trapped("SetView", false, [this] {
        SubjectiveCatalogues &catalogues = modSubjective::catalogues();
        // Refilling can change the selection, which would otherwise mark the complaint as edited
        // by the user.
        const QSignalBlocker quietAggravate(ui->cAggravate);
        const QSignalBlocker quietRelieve(ui->cRelieve);
        modSubjective::FillListFromIdList(
            m_Complaint.Aggravation, catalogues.gAggravateRS, ui->cAggravate);
        modSubjective::FillListFromIdList(m_Complaint.Relief, catalogues.gImproveRS, ui->cRelieve);
    });
    // Coming from another tab, this also runs the currentChanged handler, which locks the detail
    // sets.
    ui->cTab->setCurrentIndex(0);
    ui->cCurrentComplaint->setVisible(true);
    ui->cButton_2->setVisible(true);
    ui->cButton_3->setVisible(true);
}

// --- The record --------------------------------------------------------------

void frmPatientSubjective::readData()
{
    if (!modSubjective::InitSubjective())
        throw SpinologError(ErrorNumber::CannotOpen,
            QStringLiteral("The complaint catalogues could not be opened."), objectName());
    setUpControls();
    // Without a bookmark the first save after loading adds a new row and leaves the row that was
    // read as it is. Later saves edit the row added.
    m_RecordBookmark.reset();
    readRecord();
}

void frmPatientSubjective::readRecord()
{
    DataSession *session = DataSession::current();
    // Thrown before the members below are cleared, so a missing session leaves the findings read
    // earlier in place.
    if (!session || !session->gSOAPDataRS.isOpen())
        throw ObjectNotSetError(objectName());
    Db::Recordset &rows = session->gSOAPDataRS;
    m_stored.clear();
    m_storedCarried = false;
    // Remembered beyond this read: NewComplaint gives the initial visit status only when the chart
    // had no record.
    m_RecordFound = SoapData::SeekNewest(rows, chart(), SubjectiveRecord::Type);
    if (!m_RecordFound)
        return;
    m_RecordCreated = rows.value(QStringLiteral("Created")).toDateTime();
    const QVariant stored = rows.value(QStringLiteral("Data"));
    QStringList codes;
    const QStringList findings = SubjectiveRecord::split(stored.isNull() ? QString() : stored.toString());
    for (const QString &text : findings) {
        clsComplaintFinding finding;
        finding.setData(text);
        // A record holds each complaint once: a repeated code is left out,
        // and the complaints after it are read.
        if (codes.contains(finding.code(), Qt::CaseInsensitive))
            continue;
        codes.append(finding.code());
        // A status meant for a single visit is replaced when the record is read again. This
        // changes only the copy in memory, so the flag makes sure that the record is later marked
        // changed and can be saved.
        if (SubjectiveRecord::holdsForOneVisit(finding.Status())) {
            finding.setStatus(SubjectiveRecord::CarriedStatus);
            m_storedCarried = true;
        }
        m_stored.append(finding);
    }
}

void frmPatientSubjective::showRecord()
{
    // Whatever was open is dropped with the rest of the unsaved changes.
    if (m_CurrentFinding) {
        // Reset without a question, and before the findings are rebuilt, so that no pointer to a
        // finding of the old list stays open for editing.
        m_CurrentFinding.reset();
        m_CurrentRow = -1;
        m_ComplaintDirty.setDirty(false);
        SetView(1);
    }
    m_ComplaintFindings.clear();
    InitExistingComplaintGrid();
    for (const clsComplaintFinding &stored : std::as_const(m_stored)) {
        // The editable finding is a copy. m_stored keeps the values as read or last saved, and
        // showing the record again returns to them.
        auto finding = std::make_shared<clsComplaintFinding>(stored);
        m_Complaint.Clear();
        m_Complaint.setCode(finding->code());
        m_ComplaintFindings.append(finding);
        AddToExistingComplaint(finding->code(), m_Complaint.Desc,
            statusDescription(finding->Status()), finding->Side());
    }
    if (m_storedCarried) {
        // The carried statuses are changes of their own: once the frame has
        // shown the record clean, the record is marked changed.
        QTimer::singleShot(0, this, [this] {
            // Tested again when the timer fires, because a save in between has already stored the
            // carried statuses and cleared the flag. With the window as context, the call is
            // dropped if the window is gone.
            if (m_storedCarried)
                markDirty();
        });
    }
}

void frmPatientSubjective::commitPendingEdits()
{
    // Brings the values still in the controls into the finding, since writeRecord reads only
    // m_ComplaintFindings and not the controls.
    if (m_ComplaintDirty.Dirty())
        UpdateComplaint();
    if (m_storedCarried)
        markDirty();
}

QString frmPatientSubjective::userName() const
{
    return PatientSession::currentUserId();
}

void frmPatientSubjective::writeRecord()
{
    QStringList findings;
    m_statusesUnchanged = false;
    for (const FindingPtr &finding : std::as_const(m_ComplaintFindings)) {
        // The finding itself is changed, not just the text written, so m_stored gets the new
        // status below as well. The flag makes showStatusMessage tell the user once the save is
        // done.
        if (SubjectiveRecord::mustBeSetAgain(finding->Status())) {
            finding->setStatus(SubjectiveRecord::UnchangedStatus);
            m_statusesUnchanged = true;
        }
        findings.append(finding->Data());
    }
    const QString record = SubjectiveRecord::join(findings);

    DataSession *session = DataSession::current();
    if (!session || !session->gSOAPDataRS.isOpen() || !session->gPublicDB)
        throw ObjectNotSetError(objectName());
    Db::Recordset &rows = session->gSOAPDataRS;
    if (!m_RecordBookmark) {
        rows.addNew();
        const QDateTime now = Clock::now();
        // Drops the milliseconds: 10:15:30.456 is kept as 10:15:30.000. The time is set only when
        // a row is added; later edits of that row write the same value again.
        m_RecordCreated = now.addMSecs(-now.time().msec());
    } else {
        // The recordset belongs to the session and may stand on another row by now, so the
        // bookmark leads back to the row this window wrote.
        rows.setBookmark(*m_RecordBookmark);
        rows.edit();
    }
    rows.setValue(QStringLiteral("Chart"), chart());
    rows.setValue(QStringLiteral("Created"), m_RecordCreated);
    rows.setValue(QStringLiteral("Type"), QString(SubjectiveRecord::Type));
    rows.setValue(QStringLiteral("Data"), record);
    SoapData::SetWriteStamp(rows, userName());
    rows.update();
    // Taken directly after update(), while the last modified row is still this one.
    const Db::Bookmark written = rows.lastModified();

    SoapData::WriteMirror(*session->gPublicDB, chart(), SubjectiveRecord::Type, record,
        SoapData::MirrorChange::Queue);

    // Reached only when both the row and the mirror were written. If either throws, the bookmark
    // and m_stored keep the state of the last completed save.
    m_RecordBookmark = written;
    m_RecordFound = true;
    m_stored.clear();
    for (const FindingPtr &finding : std::as_const(m_ComplaintFindings))
        m_stored.append(*finding);
    m_storedCarried = false;
}

void frmPatientSubjective::showStatusMessage()
{
    if (!m_statusesUnchanged)
        return;
    // Cleared before the box is shown, so the message appears once for each save that replaced a
    // status.
    m_statusesUnchanged = false;
    MsgBox(QStringLiteral("There are complaint(s) that need to have the status updated. They "
                          "will be reported using the status of Unchanged."),
        MsgBoxStyle::Information);
}

// Returns copies, so a caller can change its list without touching the findings being edited.
// Values still in the controls are not included until UpdateComplaint has run.
QList<clsComplaintFinding> frmPatientSubjective::complaintFindings() const
{
    QList<clsComplaintFinding> findings;
    for (const FindingPtr &finding : m_ComplaintFindings)
        findings.append(*finding);
    return findings;
}

// --- Complaint editing -------------------------------------------------------

frmPatientSubjective::FindingPtr frmPatientSubjective::GetComplaintFinding(
    const QString &code) const
{
    // The result shares the object with the list, so changing it changes the record's finding.
    // Codes match without regard to case, and null means that the complaint is not in the record.
    for (const FindingPtr &finding : m_ComplaintFindings) {
        if (finding->code().compare(code, Qt::CaseInsensitive) == 0)
            return finding;
    }
    return nullptr;
}

void frmPatientSubjective::dropOpenComplaint()
{
    // A complaint without a row was not added to the list, and letting go of the pointer discards
    // it. One with a row stays as it was, because its finding is not written before
    // UpdateComplaint.
    if (m_CurrentRow == -1)
        m_CurrentFinding.reset();
    SetView(1);
}

// Closes the open complaint before another one takes its place: Yes commits it, any other answer
// drops the edits. Both ways end in view 1 or with the complaint no longer marked changed, so the
// next one starts without old edits.
void frmPatientSubjective::settleOpenComplaint()
{
    m_ComplaintDirty.setIgnoreDirty(false);
    if (m_ComplaintDirty.QuerySaveChanges() == MsgBoxAnswer::Yes)
        UpdateComplaint();
    else
        dropOpenComplaint();
    m_ComplaintDirty.setDirty(false);
}

void frmPatientSubjective::NewComplaint(const QString &code)
{
    trapped("NewComplaint", false, [&] {
        settleOpenComplaint();
        // The open complaint has been settled by now, so an empty code closes it without opening
        // another.
        if (code.isEmpty())
            return;
        m_Complaint.Clear();
        m_Complaint.setCode(code);
        m_Complaint.ReadComplaintDetail();
        // Stands unless the search below finds a row. UpdateComplaint takes -1 as the sign to
        // append the finding and add a row.
        m_CurrentRow = -1;
        m_CurrentFinding = GetComplaintFinding(code);
        if (!m_CurrentFinding) {
            m_CurrentFinding = std::make_shared<clsComplaintFinding>();
            m_CurrentFinding->setCode(code);
            // On a chart without a record the complaint starts with the initial visit status.
            // Otherwise the status is left empty for the user to choose.
            m_CurrentFinding->setStatus(
                m_RecordFound ? QString() : QString(SubjectiveRecord::InitialVisitStatus));
        } else {
            FlexGrid *grid = ui->cExistingComplaints;
            for (int row = 0; row < grid->rows(); ++row) {
                if (grid->textMatrix(row, CodeColumn) == code) {
                    m_CurrentRow = row;
                    grid->setCurrentCell(row, ComplaintColumn);
                    break;
                }
            }
        }
        SetView(2);
        DisplayComplaint();
        // Filling the controls has marked the complaint changed, so the mark is taken back last.
        m_ComplaintDirty.setDirty(false);
    });
}

void frmPatientSubjective::DisplayComplaint()
{
    if (!m_CurrentFinding)
        return;
    trapped("DisplayComplaint", false, [this] {
        const clsComplaintFinding &finding = *m_CurrentFinding;
        SubjectiveCatalogues &catalogues = modSubjective::catalogues();
        // Works because the lists were filled in catalogue order: a row found at position 3 is
        // list index 3. An id not in the catalogue clears the choice with -1.
        auto showChoice = [](Db::Recordset &catalogue, QComboBox *list, const QString &id) {
            list->setCurrentIndex(
                modSubjective::findId(catalogue, id) ? catalogue.absolutePosition() : -1);
        };
        showChoice(catalogues.gStatusRS, ui->cStatus, finding.Status());
        showChoice(catalogues.gGradeRS, ui->cSeverity, finding.Severity());
        // Copied right after the stored choice is shown, so the earlier value stays readable while
        // the user picks another. Frequency does the same.
        ui->cSeverityPrev->setText(ui->cSeverity->currentText());
        showChoice(catalogues.gFrequencyRS, ui->cFrequency, finding.Frequency());
        ui->cFrequencyPrev->setText(ui->cFrequency->currentText());
        ui->cPainScale->setValue(FindingScales::painPosition(finding.PainScale(), m_PainIncrement));
        ui->cImprove->setValue(FindingScales::improvePosition(finding.Improve()));
        modSubjective::SelectListItemsFromIdList(
            finding.Aggravation(), catalogues.gAggravateRS, ui->cAggravate);
        modSubjective::SelectListItemsFromIdList(
            finding.Relief(), catalogues.gImproveRS, ui->cRelieve);
        // Emptied first, since DisplayDetailSets appends to the rows already there.
        InitDetailSetGrid();
        InitDetailSetPaletteGrid();
        DisplayDetailSets(finding.Adjective());
        // Zero counts as no earlier value; SetView has hidden the label, and it stays hidden.
        if (finding.PainScalePrev() > 0) {
            ui->cPainScaleValue_1->setText(QString::number(double(finding.PainScalePrev())));
            ui->cPainScaleLabel_1->show();
        }
        if (finding.ImprovePrev() > 0) {
            ui->cImproveValue_1->setText(QString::number(finding.ImprovePrev()));
            ui->cImproveLabel_1->show();
        }
        m_side.DisplaySide(finding.Side());
        // Called directly because a slider emits nothing when it is set to the value it already
        // has, which would leave the text empty after SetView cleared it. Both calls mark the
        // complaint changed, and the callers reset that.
        improveChanged(false);
        painScaleChanged(false);
        modSubjective::FillRegionTree(
            m_Complaint.Adjectives, catalogues.gAdjectiveRS, ui->tvwListPalette);
    });
}

// Copies the controls into the open finding and returns true when that went through. It returns
// false with no finding open, with the list full, or after a trapped error, since the flag is set
// as the last step. A commit marks the record changed but does not write it to the database;
// writeRecord does that.
bool frmPatientSubjective::UpdateComplaint()
{
    if (!m_CurrentFinding)
        return false;
    bool committed = false;
    trapped("UpdateComplaint", false, [&] {
        // The limit counts new complaints: those of the record stay editable.
        if (m_CurrentRow == -1 && m_ComplaintFindings.size() >= MaxComplaints) {
            MsgBox(QStringLiteral("A maximum of 15 complaints are supported.  This complaint "
                                  "cannot be saved."));
            // Cleared so that the refused complaint does not bring up the question again.
            m_ComplaintDirty.setDirty(false);
            dropOpenComplaint();
            return;
        }
        SubjectiveCatalogues &catalogues = modSubjective::catalogues();
        // The reverse of showChoice: the list index becomes the catalogue's row position, and the
        // ID is read there. Index 2 reads the third row. No choice and the blank entry both give
        // an empty id.
        auto chosenId = [](Db::Recordset &catalogue, const QComboBox *list) {
            const int index = list->currentIndex();
            if (index < 0 || list->currentText() == Blank)
                return QString();
            catalogue.setAbsolutePosition(index);
            return catalogue.value(QStringLiteral("ID")).toString();
        };
        // An empty list of ids is stored as a single space, not as empty text.
        auto idsOrBlank = [](const QString &ids) {
            return ids.isEmpty() ? QStringLiteral(" ") : ids;
        };
        // For a complaint already in the list this is the list's own object, so the setters below
        // change the record's finding directly and only its grid row needs an update.
        clsComplaintFinding &finding = *m_CurrentFinding;
        finding.setStatus(chosenId(catalogues.gStatusRS, ui->cStatus));
        finding.setSeverity(chosenId(catalogues.gGradeRS, ui->cSeverity));
        finding.setFrequency(chosenId(catalogues.gFrequencyRS, ui->cFrequency));
        finding.setSide(m_side.GetSide());
        finding.setPainScale(FindingScales::painAt(ui->cPainScale->value(), m_PainIncrement));
        finding.setImprove(FindingScales::improveAt(ui->cImprove->value()));
        finding.setAggravation(idsOrBlank(
            modSubjective::BuildIdListFromSelection(catalogues.gAggravateRS, ui->cAggravate)));
        finding.setRelief(idsOrBlank(
            modSubjective::BuildIdListFromSelection(catalogues.gImproveRS, ui->cRelieve)));
        finding.setAdjective(idsOrBlank(detailSetsOfComplaint()));
        const QString status = ui->cStatus->currentIndex() >= 0 ? ui->cStatus->currentText() : QString();
        // After the append AddToExistingComplaint sets m_CurrentRow to the new row, so a second
        // commit of the same complaint updates that row instead of adding another.
        if (m_CurrentRow == -1) {
            m_ComplaintFindings.append(m_CurrentFinding);
            AddToExistingComplaint(finding.code(), m_Complaint.Desc, status, finding.Side());
        } else {
            UpdateExistingComplaintGrid(finding.code(), m_Complaint.Desc, status, finding.Side());
        }
        m_ComplaintDirty.setDirty(false);
        markDirty();
        SetView(1);
        committed = true;
    });
    return committed;
}

void frmPatientSubjective::InitExistingComplaintGrid()
{
    FlexGrid *grid = ui->cExistingComplaints;
    grid->setRedraw(false);
    grid->setCols(4);
    // Cutting the grid to its heading row removes the complaints listed before; showRecord relies
    // on this when it fills the grid again.
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setTextMatrix(0, ComplaintColumn, QStringLiteral("Complaints"));
    grid->setTextMatrix(0, CodeColumn, QString());
    grid->setTextMatrix(0, SideColumn, QStringLiteral("Side"));
    grid->setTextMatrix(0, StatusColumn, QStringLiteral("Status"));
    grid->setColWidth(ComplaintColumn, pixels(2500));
    // Hidden but needed: the code is how a clicked or deleted row is matched to its finding.
    grid->setColHidden(CodeColumn, true);
    grid->setColWidth(SideColumn, pixels(600));
    grid->setColWidth(StatusColumn, pixels(3500));
    grid->setRedraw(true);
}

// --- The complaint grid and commands -----------------------------------------

void frmPatientSubjective::AddToExistingComplaint(
    const QString &code, const QString &description, const QString &status, const QString &side)
{
    FlexGrid *grid = ui->cExistingComplaints;
    grid->setRows(grid->rows() + 1);
    // Moves the current row as a side effect, because the update below writes to it. After
    // showRecord it names the last row although no complaint was opened, so the row alone does not
    // tell that one is being edited.
    m_CurrentRow = grid->rows() - 1;
    UpdateExistingComplaintGrid(code, description, status, side);
}

void frmPatientSubjective::UpdateExistingComplaintGrid(
    const QString &code, const QString &description, const QString &status, const QString &side)
{
    FlexGrid *grid = ui->cExistingComplaints;
    grid->setTextMatrix(m_CurrentRow, ComplaintColumn, description);
    grid->setTextMatrix(m_CurrentRow, CodeColumn, code);
    grid->setTextMatrix(m_CurrentRow, SideColumn, side);
    grid->setTextMatrix(m_CurrentRow, StatusColumn, status);
}

void frmPatientSubjective::complaintGridClicked(int row)
{
    FlexGrid *grid = ui->cExistingComplaints;
    // Ignores the heading row and a grid that has no complaints.
    if (row < grid->fixedRows() || grid->rows() <= grid->fixedRows())
        return;
    // From now on a click on the body drawing adds a region to the detail set instead of listing
    // complaints.
    m_ViewMode = 2;
    EditComplaint(row);
    EnableDetailSetEditing(false);
}

void frmPatientSubjective::EditComplaint(int row)
{
    trapped("EditComplaint", false, [&] {
        // Comes before m_Complaint is replaced, because a commit still needs the description of
        // the complaint being left.
        settleOpenComplaint();
        FlexGrid *grid = ui->cExistingComplaints;
        // Committing the open complaint may have added a row; the clicked
        // row names the same complaint still.
        const QString code = grid->textMatrix(row, CodeColumn);
        m_Complaint.Clear();
        m_Complaint.setCode(code);
        m_Complaint.ReadComplaintDetail();
        m_CurrentFinding = GetComplaintFinding(code);
        if (!m_CurrentFinding) {
            // A row whose code has no finding is taken out, and the complaint is opened as a new
            // one with row -1, so a commit adds finding and row together.
            grid->removeItem(row);
            m_CurrentRow = -1;
            m_CurrentFinding = std::make_shared<clsComplaintFinding>();
            m_CurrentFinding->setCode(m_Complaint.code());
        } else {
            m_CurrentRow = row;
        }
        SetView(2);
        DisplayComplaint();
        m_ComplaintDirty.setDirty(false);
    });
}

void frmPatientSubjective::complaintTreeActivated()
{
    trapped("tvwListNew_DblClick", true, [this] {
        QTreeWidgetItem *node = ui->tvwListNew->currentItem();
        if (!node)
            return;
        // The first top-level node is the heading of the tree and opens nothing.
        if (node != ui->tvwListNew->topLevelItem(0)) {
            m_SelectedCode = modSubjective::nodeTag(node);
            ui->tvwListNew->hide();
            NewComplaint(m_SelectedCode);
            SetView(2);
            m_ComplaintDirty.setIgnoreDirty(false);
            // Marked changed at once, although nothing was entered: picking the complaint is
            // itself an edit, so leaving it asks, and a save commits it through
            // commitPendingEdits.
            m_ComplaintDirty.setDirty(true);
        }
        m_ViewMode = 2;
    });
}

void frmPatientSubjective::DeleteComplaint()
{
    trapped("DeleteComplaint", false, [this] {
        FlexGrid *grid = ui->cExistingComplaints;
        const int row = grid->currentRow();
        // Without a selected complaint there is nothing to ask about.
        if (row < grid->fixedRows() || row >= grid->rows())
            return;
        if (MsgBox(QStringLiteral("Are you sure you want to remove complaint:  ")
                    + grid->textMatrix(row, ComplaintColumn),
                MsgBoxStyle::YesNo | MsgBoxStyle::Question)
            != MsgBoxAnswer::Yes)
            return;
        const QString code = grid->textMatrix(row, CodeColumn);
        const FindingPtr finding = GetComplaintFinding(code);
        if (!finding)
            throw SpinologError(ErrorNumber::ItemNotFound,
                QStringLiteral("Item not found in this collection."), objectName());
        // When the deleted complaint is the open one, it is closed without the save question, as
        // its edits have nowhere to go.
        if (m_CurrentFinding && m_CurrentFinding->code().compare(code, Qt::CaseInsensitive) == 0) {
            m_CurrentRow = -1;
            m_CurrentFinding.reset();
            m_ComplaintDirty.setDirty(false);
            SetView(1);
        }
        // Rows below the removed one move up. With row 5 open and row 3 deleted, the open
        // complaint is found in row 4.
        if (m_CurrentRow > row)
            --m_CurrentRow;
        m_ComplaintFindings.removeOne(finding);
        grid->removeItem(row);
        markDirty();
    });
}

void frmPatientSubjective::complaintButton(int index)
{
    trapped("cButton_Click", false, [&] {
        switch (index) {
        case 0:
            DeleteComplaint();
            break;
        case 2:
            UpdateComplaint();
            break;
        case 3:
            settleOpenComplaint();
            break;
        }
        // Each of the commands leads back to the mode in which a click on the body lists the
        // complaints of a region.
        m_ViewMode = 1;
    });
    // Outside the trapped body, so the drawing is also reset after a reported error.
    ui->cBodyView->Reset();
}

// --- Detail sets -------------------------------------------------------------

namespace {

void initSetGrid(FlexGrid *grid, const QString &heading)
{
    grid->setRedraw(false);
    grid->setCols(3);
    // Leaves the heading row alone, so calling this on a filled grid empties it.
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setTextMatrix(0, TextColumn, heading);
    grid->setTextMatrix(0, SetColumn, QString());
    grid->setColHidden(SetColumn, true);
    grid->setColWidth(0, 18);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setRedraw(true);
}

void markHeading(FlexGrid *grid, int row)
{
    // The subtotal mark carries meaning: headingRowAbove, DeleteDetailSet and
    // detailSetsOfComplaint find the start of a set by it. The bold type is only for the eye.
    grid->setIsSubtotal(row, true);
    grid->setCellBold(row, TextColumn, true);
}

} // namespace

void frmPatientSubjective::InitDetailSetGrid()
{
    trapped("InitDetailSetGrid", false,
        [this] { initSetGrid(ui->cDetailSet, QStringLiteral("Detail Sets")); });
}

void frmPatientSubjective::InitDetailSetPaletteGrid()
{
    trapped("InitDetailSetPaletteGrid", false,
        [this] { initSetGrid(ui->cDetailSetPalette, QStringLiteral("Detail Set")); });
}

// Appends a row for each id of the set that the adjective catalogue knows, the marker as heading
// and the others indented. The hidden column differs by grid: for a set of the marker, A and B,
// the master grid holds the whole set text in all three rows, while the palette holds the marker,
// A and B one by one.
void frmPatientSubjective::addSetRows(FlexGrid *grid, const QString &set, bool ownIds)
{
    Db::Recordset &adjectives = modSubjective::catalogues().gAdjectiveRS;
    for (const QString &id : modSubjective::splitIdList(set)) {
        if (!modSubjective::findId(adjectives, id))
            continue;
        const int row = grid->rows();
        grid->setRows(row + 1);
        const bool heading = id == DetailSets::Marker;
        grid->setTextMatrix(
            row, TextColumn, (heading ? QString() : Indent) + modSubjective::description(adjectives));
        grid->setTextMatrix(row, SetColumn, ownIds ? id : set);
        if (heading)
            markHeading(grid, row);
    }
}

void frmPatientSubjective::AddDetailSetToMasterGrid(const QString &set)
{
    trapped("AddDetailSetToMasterGrid", false, [&] { addSetRows(ui->cDetailSet, set, false); });
}

void frmPatientSubjective::AddDetailSetToPaletteGrid(const QString &set)
{
    trapped(
        "AddDetailSetToPaletteGrid", false, [&] { addSetRows(ui->cDetailSetPalette, set, true); });
}

void frmPatientSubjective::DisplayDetailSets(const QString &list)
{
    trapped("DisplayDetailSets", false, [&] {
        for (const QString &set : DetailSets::split(list))
            AddDetailSetToMasterGrid(set);
    });
}

int frmPatientSubjective::headingRowAbove(int row) const
{
    const FlexGrid *grid = ui->cDetailSet;
    // Walks up to the nearest heading. With headings in rows 1 and 4, row 3 gives 1 and row 4
    // gives itself. No selection, or the grid's fixed row, gives -1, which callers take as no set.
    for (; row >= grid->fixedRows(); --row) {
        if (grid->isSubtotal(row))
            return row;
    }
    return -1;
}

void frmPatientSubjective::EditDetailSet()
{
    trapped("EditDetailSet", false, [this] {
        const int heading = headingRowAbove(ui->cDetailSet->currentRow());
        if (heading < 0)
            return;
        // The heading's hidden cell holds the whole set, so one row is enough to load the palette.
        SetDetailSet(m_Complaint.Desc, m_Complaint.Adjectives,
            ui->cDetailSet->textMatrix(heading, SetColumn));
    });
}

QString frmPatientSubjective::SetDetailSet(
    const QString &description, const QString &adjectives, const QString &set)
{
    Q_UNUSED(description)
    trapped("SetDetailSet", false, [&] {
        m_ViewMode = 2;
        ui->cBodyView->Reset();
        modSubjective::FillRegionTree(
            adjectives, modSubjective::catalogues().gAdjectiveRS, ui->tvwListPalette);
        // Emptied before the set is added, so that an unfinished set in the palette is replaced
        // and not mixed with this one.
        InitDetailSetPaletteGrid();
        m_PaletteSet = set;
        AddDetailSetToPaletteGrid(m_PaletteSet);
    });
    return m_PaletteSet;
}

void frmPatientSubjective::DeleteDetailSet()
{
    trapped("DeleteDetailSet", false, [this] {
        FlexGrid *grid = ui->cDetailSet;
        const int heading = headingRowAbove(grid->currentRow());
        if (heading < 0)
            return;
        // Extends to the row before the next heading, or to the end of the grid for the last set.
        int last = heading;
        while (last + 1 < grid->rows() && !grid->isSubtotal(last + 1))
            ++last;
        // Removed from the bottom up, so the rows still to go keep their numbers. With headings in
        // rows 1 and 4, deleting the first set removes rows 3, 2 and 1.
        for (int row = last; row >= heading; --row)
            grid->removeItem(row);
        m_ComplaintDirty.setDirty(true);
    });
}

void frmPatientSubjective::AddAdjectiveToPalette(const QString &id, const QString &description)
{
    trapped("AddAdjectiveToPalette", false, [&] {
        FlexGrid *grid = ui->cDetailSetPalette;
        const int first = grid->fixedRows();
        // The first adjective brings the marker with it, since a set needs a heading row to be
        // found again in the master grid. If the catalogue lacks the marker, no heading is added.
        if (grid->rows() <= first) {
            Db::Recordset &adjectives = modSubjective::catalogues().gAdjectiveRS;
            if (modSubjective::findId(adjectives, DetailSets::Marker)) {
                grid->setRows(first + 1);
                grid->setTextMatrix(first, SetColumn, DetailSets::Marker);
                grid->setTextMatrix(first, TextColumn, modSubjective::description(adjectives));
                markHeading(grid, first);
            }
        }
        QStringList ids;
        for (int row = first; row < grid->rows(); ++row)
            ids.append(grid->textMatrix(row, SetColumn));
        // Decides from the ids in the palette whether the chosen one is removed or inserted, and
        // where. The position counts from the first row under the heading: position 2 with one
        // fixed row is grid row 3.
        const DetailSets::PaletteChange change = DetailSets::paletteChange(ids, id);
        const int row = first + change.row;
        if (change.kind == DetailSets::PaletteChange::Remove) {
            grid->removeItem(row);
            return;
        }
        // Tabs separate the columns: the leading one leaves column 0 empty, the id goes to the
        // hidden column and the indented text to the visible one.
        grid->addItem(u'\t' + id + u'\t' + Indent + description, row);
    });
}

void frmPatientSubjective::commitPalette()
{
    trapped("cCommitPaletteClick", true, [this] {
        FlexGrid *palette = ui->cDetailSetPalette;
        QStringList ids;
        for (int row = palette->fixedRows(); row < palette->rows(); ++row)
            ids.append(palette->textMatrix(row, SetColumn));
        // The palette rows hold single ids, and joining them gives the form a set is stored in:
        // rows M, A and B become M~A~B.
        m_PaletteSet = ids.join(u'~');
        // An empty palette adds no set and leaves the complaint unmarked.
        if (!m_PaletteSet.isEmpty()) {
            AddDetailSetToMasterGrid(m_PaletteSet);
            m_ComplaintDirty.setDirty(true);
        }
        // Removing the first row under the heading until none is left avoids counting while the
        // rows move up.
        while (palette->rows() > palette->fixedRows())
            palette->removeItem(palette->fixedRows());
    });
    ui->cBodyView->Reset();
}

QString frmPatientSubjective::detailSetsOfComplaint() const
{
    QStringList sets;
    const FlexGrid *grid = ui->cDetailSet;
    // Takes the heading rows only, because every row of a set repeats the whole set. Two sets of
    // three rows give two entries, not six. An empty result is turned into a space by
    // UpdateComplaint.
    for (int row = grid->fixedRows(); row < grid->rows(); ++row) {
        if (grid->isSubtotal(row))
            sets.append(grid->textMatrix(row, SetColumn));
    }
    return sets.join(u'~');
}

void frmPatientSubjective::EnableDetailSetEditing(bool on)
{
    // The sets can be changed only while the related tab is shown; the background turns from white
    // to cyan when they are locked.
    ui->cDetailSet->setEnabled(on);
    ui->cDSButton_2->setEnabled(on);
    ui->cSpecific->setVisible(on);
    QPalette colours = ui->cDetailSet->palette();
    colours.setColor(QPalette::Base, on ? QColor(255, 255, 255) : QColor(0, 255, 255));
    ui->cDetailSet->setPalette(colours);
}

// --- Body view ---------------------------------------------------------------

void frmPatientSubjective::ShowBodyView(int index)
{
    trapped("ShowBodyView", false, [&] {
        const auto &views = modSubjective::catalogues().gBodyViews;
        // The index is a position in the list of views and not the number the control expects, so
        // it is translated. A position outside the list leaves the drawing as it is.
        if (index >= 0 && index < int(views.size()))
            ui->cBodyView->ShowView(views.at(index).viewNumber);
    });
}

void frmPatientSubjective::AddBodyRegion(const QString &code)
{
    trapped("AddBodyRegion", false, [&] {
        Db::Recordset &adjectives = modSubjective::catalogues().gAdjectiveRS;
        // A region without an adjective of its code adds nothing.
        if (modSubjective::findId(adjectives, code))
            AddAdjectiveToPalette(code, modSubjective::description(adjectives));
    });
}

void frmPatientSubjective::bodyViewClicked()
{
    trapped("cBodyView_Click", true, [this] {
        BodyView *body = ui->cBodyView;
        // While a complaint is being edited the click picks a region for the palette. Region 12
        // gives the code PY12 in general mode; in specific mode the control's own region text
        // follows PY, and the related tab must be shown, else the click is refused with a beep.
        if (m_ViewMode != 1) {
            if (!ui->cSpecific->isChecked()) {
                AddBodyRegion(QStringLiteral("PY") + QString::number(body->RegionNumber()));
            } else if (ui->cTab->currentIndex() != RelatedTab) {
                ErrorBeep();
                body->Reset();
            } else {
                AddBodyRegion(QStringLiteral("PY") + body->SpecificRegion());
            }
            return;
        }
        // With no complaint being edited, the region's number selects the group of complaints that
        // fills the tree, filtered with the patient's sex.
        m_SuperSet.Clear();
        m_SuperSet.setCode(QString::number(body->RegionNumber()));
        modSubjective::FillComplaintTree(m_SuperSet.Desc, m_SuperSet.Data, m_Sex, ui->tvwListNew);
        ui->tvwListNew->setCurrentItem(ui->tvwListNew->topLevelItem(0));
        body->Reset();
    });
}

// --- Finding controls --------------------------------------------------------

void frmPatientSubjective::markComplaintChanged()
{
    m_ComplaintDirty.setDirty(true);
}

void frmPatientSubjective::painScaleChanged(bool dragging)
{
    // Steps of a drag only refresh the text; a finished change also marks the complaint.
    if (!dragging)
        markComplaintChanged();
    ui->cPainScaleValue_0->setText(
        FindingScales::painText(ui->cPainScale->value(), m_PainIncrement, dragging));
}

void frmPatientSubjective::improveChanged(bool dragging)
{
    if (!dragging)
        markComplaintChanged();
    ui->cImproveValue_0->setText(FindingScales::improveText(ui->cImprove->value(), dragging));
}

void frmPatientSubjective::blankChoice(QComboBox *combo)
{
    if (combo->currentText() == Blank)
        combo->setCurrentIndex(-1);
}

void frmPatientSubjective::sideOptionClicked(QAbstractButton *chosen)
{
    // Bilateral is cleared first and the chosen side set last, since a change of the bilateral box
    // can clear both sides.
    ui->cBilaterally->showState(Qt::Unchecked);
    // Left and Right exclude each other.
    (chosen == ui->cLeft ? ui->cRight : ui->cLeft)->setChecked(false);
    // A click on a side already down would release it; setting it again keeps it chosen.
    chosen->setChecked(true);
    markComplaintChanged();
}
