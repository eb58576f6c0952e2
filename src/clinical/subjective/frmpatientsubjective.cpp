// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientsubjective.h"
#include "ui_frmpatientsubjective.h"

#include "bodyviewchoice.h"
#include "modsubjective.h"
#include "nodekeyfilter.h"
#include "subjectiverecord.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "patient/clspatient.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "patient/soapdata.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/pressbuttonaccessible.h"

#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace {

// The position in cTab of the tab on which detail sets can be edited. The tab handler and
// bodyViewClicked() both compare with it, so it must follow the order of the tabs in the form.
constexpr int RelatedTab = 1;

// The window's form, laid out on its content.
std::unique_ptr<Ui::frmPatientSubjective> formOn(QWidget *content)
{
    auto form = std::make_unique<Ui::frmPatientSubjective>();
    // setupUi() makes the widgets children of the content, which owns them; the returned form owns
    // just the structure pointing at them.
    form->setupUi(content);
    return form;
}

// A latching ribbon button: a press acts and releases the button; the
// release it reports does nothing.
void latch(QAbstractButton *button, QObject *context, std::function<void()> command)
{
    PressButtonAccessible::install(button);
    QObject::connect(button, &QAbstractButton::toggled, context,
        [button, command = std::move(command)](bool pressed) {
            if (!pressed)
                return;
            {
                const QSignalBlocker quiet(button);
                button->setChecked(false);
            }
            // The button is already up when the command runs, so a message box opened by the
            // command does not leave it looking pressed.
            command();
        });
}

// A text of a catalogue row for the status shown in the grid.
QString statusDescription(const QString &status)
{
    return modSubjective::catalogues().gStatusRS.descriptionOf(status);
}

} // namespace

// m_list, m_finding and m_sets take widgets of the form, so ui has to be initialised before them.
frmPatientSubjective::frmPatientSubjective(const PatientWindowKind &kind)
    : PatientWindow(kind)
    , ui(formOn(content()))
    , m_complaint(u"complaint"_s)
    , m_stored(objectName())
    , m_list(ui->cExistingComplaints)
    , m_finding(*ui)
    , m_sets(ui->cDetailSet, ui->cDetailSetPalette, objectName())
{
    m_complaint.dirty().setParent(this);
    m_complaint.dirty().setApplyButton(ui->cButton_2);
    m_complaint.setSteps({
        .show =
            [this] {
                // The view goes first: it empties the value labels and lists the factors of the
                // definition, and DisplayComplaint() then fills those labels and selects among
                // those factors.
                SetView(2);
                DisplayComplaint();
            },
        .write = {},
        .commitPendingEdits = {},
        .save = [this] { return UpdateComplaint(); },
    });
    m_complaint.setFailureReporter([this](const SpinologError &error) {
        ErrorTrap::handle(
            TrapCall { objectName(), u"UpdateComplaint"_s, error, 0, false, {}, true });
    });
    // Another workstation's complaints, saved since this window read the
    // record, are not written over.
    record().setWhat(u"The subjective record"_s);
    // The version found in the database at saving is set against the one readData() remembered.
    record().setStoredVersion([this] {
        return SoapData::NewestVersion(
            DataSession::publicDatabase(objectName()), chart(), SubjectiveRecord::Type);
    });
    ui->cButton_2->setEnabled(false);
    connectControls();
    // Told once the record is stored.
    connect(this, &PatientWindow::saved, this, &frmPatientSubjective::showStatusMessage);
    // The window starts with no complaint open: the tree of new complaints is shown, and the
    // detail sets are locked until their tab is chosen.
    SetView(1);
    EnableDetailSetEditing(false);
    ui->cSpecific->setChecked(true);
    m_list.clear();
    m_sets.InitDetailSetGrid();
    m_sets.InitDetailSetPaletteGrid();
}

frmPatientSubjective::~frmPatientSubjective() = default;

// --- The window --------------------------------------------------------------

void frmPatientSubjective::connectControls()
{
    connect(ui->cExistingComplaints, &QTableWidget::cellClicked, this,
        [this](int row, int) { complaintGridClicked(row); });
    connect(ui->cExistingComplaints, &QTableWidget::cellActivated, this,
        [this](int row, int) { complaintGridClicked(row); });
    connect(
        ui->tvwListNew, &QTreeWidget::itemActivated, this, [this] { complaintTreeActivated(); });
    // The buttons are looked up by object name, so these numbers must match both the names in the
    // form and the cases of complaintButton().
    for (int index : { 0, 2, 3 }) {
        auto *button
            = content()->findChild<QAbstractButton *>(u"cButton_"_s + QString::number(index));
        latch(button, this, [this, index] { complaintButton(index); });
    }
    latch(ui->cDSButton_2, this, [this] {
        ErrorTrap::runProcedure(objectName(), u"cDSButton_Click"_s, [this] { DeleteDetailSet(); });
    });
    connect(ui->cCommitPalette, &QPushButton::clicked, this, [this] { commitPalette(); });
    // Editing moves a set: it is loaded into the palette and then taken off the list, and
    // commitPalette() appends it again. Loading must come first, because it reads the set at the
    // current row, which the deletion removes.
    connect(ui->cDetailSet, &QTableWidget::cellDoubleClicked, this, [this] {
        EditDetailSet();
        DeleteDetailSet();
    });
    // One handler serves both mouse and keyboard. A node without a tag adds nothing, and a second
    // press on the same adjective takes it out of the palette again.
    auto paletteClick = [this](QTreeWidgetItem *node) {
        ErrorTrap::runProcedure(objectName(), u"tvwListPalette_NodeClick"_s, [this, node] {
            const QString tag = modSubjective::nodeTag(node);
            if (!tag.isEmpty())
                m_sets.AddAdjectiveToPalette(tag, node->text(0));
        });
    };
    connect(ui->tvwListPalette, &QTreeWidget::itemClicked, this, paletteClick);
    new NodeKeyFilter(ui->tvwListPalette, paletteClick);
    connect(ui->cTab, &QTabWidget::currentChanged, this,
        [this](int index) { EnableDetailSetEditing(index == RelatedTab); });

    // clicked does not fire when setUpControls() ticks an option, so that method draws the
    // starting view itself.
    connect(ui->optView_0, &QRadioButton::clicked, this, [this] { ShowBodyView(0); });
    connect(ui->optView_1, &QRadioButton::clicked, this, [this] { ShowBodyView(1); });
    connect(ui->cBodyView, &BodyView::Click, this, [this] { bodyViewClicked(); });

    connect(&m_finding, &FindingEditor::changed, &m_complaint, &EditedRecord::markModified);
}

void frmPatientSubjective::setUpControls()
{
    // The patient.
    m_Sex.clear();
    // The sex stays empty when there is no session or the chart is not among the open patients.
    // Its first letter is what bodyViewClicked() hands to FillComplaintTree().
    if (PatientSession *patients = PatientSession::current()) {
        const int index = patients->FindOpenPatient(chart());
        if (index >= 0) {
            if (const std::shared_ptr<clsPatient> &patient = patients->gOpenPatients(index).Patient)
                m_Sex = patient->Sex().left(1);
        }
    }
    // This fills lists from the catalogues, so InitSubjective() must have succeeded first, as
    // readData() makes sure.
    m_finding.setUp(patientSession().host().option(PSINC));

    // The drawing of the user's option, when it names one.
    const int view = BodyViewChoice::startingView(patientSession().host().option(BODYVIEW),
        int(modSubjective::catalogues().gBodyViews.size()));
    if (view == 0)
        ui->optView_0->setChecked(true);
    else if (view == 1)
        ui->optView_1->setChecked(true);
    // Drawn in every case, even when the view matches neither option; ShowBodyView() ignores an
    // index outside the catalogue.
    ShowBodyView(view);
}

// View 1 shows the tree of new complaints and view 2 the open complaint; another number changes
// nothing. This sets the display alone: m_CurrentFinding and m_CurrentRow are left to the callers.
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
    ui->tvwListNew->setVisible(false);
    // The complaint's group stays hidden while its controls are refilled and is shown again at the
    // end.
    ui->cCurrentComplaint->setVisible(false);
    ui->cButton_2->setVisible(false);
    ui->cButton_3->setVisible(false);
    // m_Complaint must hold the definition of the complaint being opened by now, which
    // readDefinition() sees to.
    ui->cCurrentComplaint->setTitle(m_Complaint.Desc);
    m_finding.prepareFor(m_Complaint);
    ui->cAdditionalInfo->setPlainText(m_Complaint.Info);
    // Filling the lists can set off changed(), which would mark the complaint as modified before
    // the user touched it. A failure is trapped here, so the tabs below still appear.
    ErrorTrap::runProcedure(objectName(), u"SetView"_s,
        [this] { m_complaint.fillQuietly([this] { m_finding.listFactors(m_Complaint); }); });
    // Going back to the first tab also turns detail set editing off through the tab handler,
    // provided another tab was showing.
    ui->cTab->setCurrentIndex(0);
    ui->cCurrentComplaint->setVisible(true);
    ui->cButton_2->setVisible(true);
    ui->cButton_3->setVisible(true);
}

// --- The record --------------------------------------------------------------

void frmPatientSubjective::readData()
{
    // Checked before anything is filled, since the controls and the rows of the grid both draw on
    // the catalogues.
    if (!modSubjective::InitSubjective())
        throw SpinologError(ErrorNumber::CannotOpen,
            u"The complaint catalogues could not be opened."_s, objectName());
    setUpControls();
    m_stored.resetBookmark();
    m_stored.read(chart());
    record().rememberStoredVersion(m_stored.version());
}

void frmPatientSubjective::showRecord()
{
    // Undo reads the record again and leaves "Save changes" as it was: a
    // record with changes still counts as changed once shown again.
    const bool wasModified = record().isModified();
    // Whatever was open is dropped with the rest of the unsaved changes.
    if (m_CurrentFinding) {
        // The finding is let go and the row reset together, so that a later save cannot write to a
        // row of the grid that is about to be cleared.
        m_CurrentFinding.reset();
        m_CurrentRow = -1;
        m_complaint.setModified(false);
        SetView(1);
    }
    m_list.clear();
    for (const clsComplaintFinding &stored : m_stored.findings()) {
        // The grid gets its own copy of each finding, so edits in the window leave the findings
        // held by m_stored as they were read.
        auto finding = std::make_shared<clsComplaintFinding>(stored);
        // With no complaint open, m_Complaint serves as scratch space for the descriptions. It and
        // m_CurrentRow are left at the last row, and both are set afresh when a complaint is
        // opened.
        m_Complaint.Clear();
        m_Complaint.setCode(finding->code());
        m_CurrentRow
            = m_list.append(finding, m_Complaint.Desc, statusDescription(finding->Status()));
    }
    // The statuses carried over on reading are changes to save.
    if (m_stored.carried() || wasModified)
        record().markShownModified();
}

void frmPatientSubjective::commitPendingEdits()
{
    // The open complaint, when it has changes.
    m_complaint.save();
}

void frmPatientSubjective::writeRecord()
{
    // Cleared before the write, so that a write that throws cannot leave the answer of an earlier
    // save behind for showStatusMessage().
    m_statusesUnchanged = false;
    m_statusesUnchanged
        = m_stored.write(chart(), m_list.findings(), PatientSession::currentUserId());
}

void frmPatientSubjective::showStatusMessage()
{
    if (!m_statusesUnchanged)
        return;
    // Reset before the message, so it is shown once for a save.
    m_statusesUnchanged = false;
    MsgBox(u"There are complaint(s) that need to have the status updated. They will be reported "
           "using the status of Unchanged."_s,
        MsgBoxStyle::Information);
}

QList<clsComplaintFinding> frmPatientSubjective::complaintFindings() const
{
    // The findings are copied out, so a caller that changes them does not change the grid's own.
    QList<clsComplaintFinding> findings;
    for (const FindingPtr &finding : m_list.findings())
        findings.append(*finding);
    return findings;
}

// --- Complaint editing -------------------------------------------------------

void frmPatientSubjective::dropOpenComplaint()
{
    // A new complaint has no row yet, so nothing else needs its finding and it is let go. One from
    // the grid stays current and unaltered, because its controls are read back in
    // UpdateComplaint() and not before.
    if (m_CurrentRow == -1)
        m_CurrentFinding.reset();
    SetView(1);
}

// Runs before another complaint is opened and does not hold its caller back: any answer other than
// Yes drops the edits, and the open complaint then counts as unchanged.
void frmPatientSubjective::settleOpenComplaint()
{
    // Asked only when the open complaint has changes: "Would you like to
    // save your changes?".
    if (m_complaint.isModified() && m_complaint.askToSave(QString()) == MsgBoxAnswer::Yes)
        m_complaint.save();
    else
        dropOpenComplaint();
    m_complaint.setModified(false);
}

void frmPatientSubjective::readDefinition(const QString &code)
{
    m_Complaint.Clear();
    // The code has to be set before ReadComplaintDetail(), as it names the complaint whose details
    // are wanted.
    m_Complaint.setCode(code);
    m_Complaint.ReadComplaintDetail();
}

void frmPatientSubjective::NewComplaint(const QString &code)
{
    ErrorTrap::runProcedure(objectName(), u"NewComplaint"_s, [&] {
        // Saving the open complaint still uses m_Complaint, m_CurrentRow and m_CurrentFinding, so
        // it must be settled before the lines below replace them.
        settleOpenComplaint();
        if (code.isEmpty())
            return;
        readDefinition(code);
        // A row of -1 marks a complaint not yet in the grid; UpdateComplaint() then appends a row
        // instead of rewriting one.
        m_CurrentRow = -1;
        // A complaint already in the grid is opened with its existing finding, so choosing it
        // again from the tree makes no second row.
        m_CurrentFinding = m_list.finding(code);
        if (!m_CurrentFinding) {
            m_CurrentFinding = std::make_shared<clsComplaintFinding>();
            m_CurrentFinding->setCode(code);
            // With no stored record the complaint gets the status of an initial visit; otherwise
            // the status starts empty for the user to choose.
            m_CurrentFinding->setStatus(
                m_stored.found() ? QString() : QString(SubjectiveRecord::InitialVisitStatus));
        } else {
            m_CurrentRow = m_list.rowOf(code);
            if (m_CurrentRow >= 0)
                m_list.select(m_CurrentRow);
        }
        // Runs the show step given in the constructor, which switches to view 2 and fills the
        // controls from m_CurrentFinding.
        m_complaint.show();
    });
}

void frmPatientSubjective::EditComplaint(int row)
{
    ErrorTrap::runProcedure(objectName(), u"EditComplaint"_s, [&] {
        settleOpenComplaint();
        // Committing the open complaint may have added a row; the clicked
        // row names the same complaint still.
        const QString code = m_list.code(row);
        readDefinition(code);
        m_CurrentFinding = m_list.finding(code);
        // A row without a finding behind it is taken out and its complaint starts over as a new
        // one, to be appended when it is saved.
        if (!m_CurrentFinding) {
            m_list.removeRow(row);
            m_CurrentRow = -1;
            m_CurrentFinding = std::make_shared<clsComplaintFinding>();
            m_CurrentFinding->setCode(m_Complaint.code());
        } else {
            m_CurrentRow = row;
        }
        m_complaint.show();
    });
}

void frmPatientSubjective::DisplayComplaint()
{
    if (!m_CurrentFinding)
        return;
    ErrorTrap::runProcedure(objectName(), u"DisplayComplaint"_s, [this] {
        m_finding.show(*m_CurrentFinding);
        // The list and the palette still hold the previous complaint's sets, so both are emptied
        // before this one's are listed; a set not yet committed goes with them.
        m_sets.InitDetailSetGrid();
        m_sets.InitDetailSetPaletteGrid();
        m_sets.DisplayDetailSets(m_CurrentFinding->Adjective());
        // The palette tree offers the adjectives named by this complaint's definition, not the
        // whole catalogue.
        modSubjective::FillRegionTree(
            m_Complaint.Adjectives, modSubjective::catalogues().gAdjectiveRS, ui->tvwListPalette);
    });
}

bool frmPatientSubjective::UpdateComplaint()
{
    if (!m_CurrentFinding)
        return false;
    // Set to true as the last step, so the limit and a trapped failure both return false.
    bool committed = false;
    ErrorTrap::runProcedure(objectName(), u"UpdateComplaint"_s, [&] {
        // The limit counts new complaints: those of the record stay editable.
        if (m_CurrentRow == -1 && m_list.size() >= MaxComplaints) {
            MsgBox(u"A maximum of 15 complaints are supported.  This complaint cannot be saved."_s);
            // The complaint is dropped as well as refused: with the flag cleared, the user is not
            // asked to save it again when opening another.
            m_complaint.setModified(false);
            dropOpenComplaint();
            return;
        }
        clsComplaintFinding &finding = *m_CurrentFinding;
        // The controls are read straight into the finding that the grid shares, so an existing row
        // needs its texts redrawn below but no finding put back.
        m_finding.read(finding);
        finding.setAdjective(m_sets.storedSets());
        const QString status = m_finding.statusText();
        // The appended row becomes the current one, so a further save of the same complaint would
        // rewrite it and add no duplicate.
        if (m_CurrentRow == -1)
            m_CurrentRow = m_list.append(m_CurrentFinding, m_Complaint.Desc, status);
        else
            m_list.showRow(m_CurrentRow, finding, m_Complaint.Desc, status);
        // The open complaint is now in the grid and counts as clean, while the record as a whole
        // has become changed and still has to be saved.
        m_complaint.setModified(false);
        markModified();
        SetView(1);
        committed = true;
    });
    return committed;
}

// --- The complaint grid and commands -----------------------------------------

void frmPatientSubjective::complaintGridClicked(int row)
{
    if (!m_list.isComplaintRow(row))
        return;
    // Body clicks are judged by this mode: 2 is set while a complaint is worked on, and
    // complaintButton() sets it back to 1.
    m_ViewMode = 2;
    EditComplaint(row);
    // Needed besides the tab handler, which stays silent when the first tab was already showing.
    EnableDetailSetEditing(false);
}

void frmPatientSubjective::complaintTreeActivated()
{
    ErrorTrap::runProcedure(
        objectName(), u"tvwListNew_DblClick"_s,
        [this] {
            QTreeWidgetItem *node = ui->tvwListNew->currentItem();
            if (!node)
                return;
            // The first top-level item is the heading that FillComplaintTree() gets its text for,
            // not a complaint, so activating it opens nothing.
            if (node != ui->tvwListNew->topLevelItem(0)) {
                m_SelectedCode = modSubjective::nodeTag(node);
                ui->tvwListNew->hide();
                NewComplaint(m_SelectedCode);
                SetView(2);
                // A complaint started from the tree counts as changed from the start.
                m_complaint.setModified(true);
            }
            m_ViewMode = 2;
        },
        {}, true);
}

void frmPatientSubjective::DeleteComplaint()
{
    ErrorTrap::runProcedure(objectName(), u"DeleteComplaint"_s, [this] {
        const int row = ui->cExistingComplaints->currentRow();
        if (!m_list.isComplaintRow(row))
            return;
        if (MsgBox(u"Are you sure you want to remove complaint:  "_s + m_list.description(row),
                MsgBoxStyle::YesNo | MsgBoxStyle::Question)
            != MsgBoxAnswer::Yes)
            return;
        // The code is fetched while the row still exists, and a row without a finding raises the
        // error before anything has been changed.
        const QString code = m_list.code(row);
        if (!m_list.finding(code))
            throw SpinologError(
                ErrorNumber::ItemNotFound, u"Item not found in this collection."_s, objectName());
        // Deleting the open complaint closes it without asking to save; left open, a later save
        // would bring it back. The codes are compared without regard to case.
        if (m_CurrentFinding && m_CurrentFinding->code().compare(code, Qt::CaseInsensitive) == 0) {
            m_CurrentRow = -1;
            m_CurrentFinding.reset();
            m_complaint.setModified(false);
            SetView(1);
        }
        // Rows below the deleted one move up, so the open complaint's row has to follow: with row
        // 4 open, deleting row 2 makes it 3. A row of -1 is left as it is.
        if (m_CurrentRow > row)
            --m_CurrentRow;
        m_list.remove(row);
        markModified();
    });
}

void frmPatientSubjective::complaintButton(int index)
{
    ErrorTrap::runProcedure(objectName(), u"cButton_Click"_s, [&] {
        // The cases are the numbers in the buttons' names: 0 deletes the complaint at the grid's
        // current row, 2 saves the open one and 3 closes it, asking first when it has changes.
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
        m_ViewMode = 1;
    });
    // Stands outside the trap, so the region marked on the drawing is cleared after a trapped
    // failure too.
    ui->cBodyView->Reset();
}

// --- Detail sets -------------------------------------------------------------

void frmPatientSubjective::EditDetailSet()
{
    ErrorTrap::runProcedure(objectName(), u"EditDetailSet"_s, [this] {
        // With no set at the current row nothing is loaded, and a set being built in the palette
        // is kept.
        if (const std::optional<QString> set = m_sets.currentSet())
            SetDetailSet(m_Complaint.Desc, m_Complaint.Adjectives, *set);
    });
}

QString frmPatientSubjective::SetDetailSet(
    const QString &description, const QString &adjectives, const QString &set)
{
    Q_UNUSED(description)
    ErrorTrap::runProcedure(objectName(), u"SetDetailSet"_s, [&] {
        m_ViewMode = 2;
        ui->cBodyView->Reset();
        modSubjective::FillRegionTree(
            adjectives, modSubjective::catalogues().gAdjectiveRS, ui->tvwListPalette);
        // Loading empties the palette first, so a set still being built there is replaced.
        m_sets.loadPalette(set);
    });
    return m_sets.paletteSet();
}

void frmPatientSubjective::DeleteDetailSet()
{
    // The complaint counts as changed when a set was really removed, not when the current row
    // belonged to none.
    if (m_sets.DeleteDetailSet())
        m_complaint.markModified();
}

void frmPatientSubjective::commitPalette()
{
    ErrorTrap::runProcedure(
        objectName(), u"cCommitPaletteClick"_s,
        [this] {
            // An error raised while committing skips the mark, as does an empty palette, so
            // neither makes the complaint count as changed.
            if (m_sets.commitPalette())
                m_complaint.markModified();
        },
        {}, true);
    ui->cBodyView->Reset();
}

void frmPatientSubjective::EnableDetailSetEditing(bool on)
{
    ui->cDetailSet->setEnabled(on);
    ui->cDSButton_2->setEnabled(on);
    ui->cSpecific->setVisible(on);
    // The list's own palette is copied and put back with two entries altered, which keeps its
    // other colours.
    QPalette colours = ui->cDetailSet->palette();
    colours.setColor(QPalette::Base, on ? QColor(255, 255, 255) : QColor(0, 255, 255));
    // The list is off, not hidden: its sets stay readable on the cyan.
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 0, 0));
    ui->cDetailSet->setPalette(colours);
}

// --- Body view ---------------------------------------------------------------

void frmPatientSubjective::ShowBodyView(int index)
{
    ErrorTrap::runProcedure(objectName(), u"ShowBodyView"_s, [&] {
        // The index is a position in the catalogue, which differs from the view number the drawing
        // is given. An index out of range leaves the current drawing in place.
        const auto &views = modSubjective::catalogues().gBodyViews;
        if (index >= 0 && index < int(views.size()))
            ui->cBodyView->ShowView(views.at(index).viewNumber);
    });
}

void frmPatientSubjective::AddBodyRegion(const QString &code)
{
    ErrorTrap::runProcedure(objectName(), u"AddBodyRegion"_s, [&] {
        const SubjectiveCatalogue &adjectives = modSubjective::catalogues().gAdjectiveRS;
        // A region whose code is not in the adjective catalogue is passed over without a message.
        // A known one goes through the same toggle as the tree, so clicking it twice takes it out
        // again.
        const int position = adjectives.find(code);
        if (position >= 0)
            m_sets.AddAdjectiveToPalette(code, adjectives.description(position));
    });
}

void frmPatientSubjective::bodyViewClicked()
{
    ErrorTrap::runProcedure(
        objectName(), u"cBodyView_Click"_s,
        [this] {
            BodyView *body = ui->cBodyView;
            // BodyViewChoice::click() settles what the click means from the mode, the "specific"
            // box, the tab and the region; the effects are all carried out below.
            const BodyViewChoice::Click clicked = BodyViewChoice::click(m_ViewMode,
                ui->cSpecific->isChecked(), ui->cTab->currentIndex() == RelatedTab,
                body->RegionNumber(), body->SpecificRegion());
            switch (clicked.kind) {
            // This case returns without resetting the drawing, so the region just added stays
            // marked; the other two cases clear it.
            case BodyViewChoice::Click::AddRegion:
                AddBodyRegion(clicked.code);
                return;
            case BodyViewChoice::Click::Refuse:
                ErrorBeep();
                body->Reset();
                return;
            case BodyViewChoice::Click::ListComplaints:
                // A separate definition is used for the lookup, so that the m_Complaint of a
                // complaint still open is not overwritten.
                m_SuperSet.Clear();
                m_SuperSet.setCode(clicked.code);
                modSubjective::FillComplaintTree(
                    m_SuperSet.Desc, m_SuperSet.Data, m_Sex, ui->tvwListNew);
                // The heading is made current, so activating the tree before a complaint is picked
                // does nothing.
                ui->tvwListNew->setCurrentItem(ui->tvwListNew->topLevelItem(0));
                body->Reset();
                return;
            }
        },
        {}, true);
}
