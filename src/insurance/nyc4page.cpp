// SPDX-License-Identifier: GPL-2.0-or-later
#include "nyc4page.h"

#include "ui_nyc4page.h"

#include "controls/latchingtoolbutton.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/modsgocommonfunctions.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "insurance/nyc4fields.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QKeyEvent>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace {

// Runs the C-4 page: m_reports reads and writes the rows, m_fields holds the boxes, and m_record
// holds the changed flag and the save and leave steps. Choosing an entry reads its row into the
// boxes; New and Clone put an unstored entry on top, which a save then inserts. The combo box and
// m_list match by position and must change together, with the combo's signals blocked so that
// entryChosen() does not read a row midway. Filling or resetting comes first, then enabling, then
// setCommands(), which settles the buttons and the changed flag.
const QString ObjectName = u"frmPatInsCarrier"_s;

} // namespace

NYC4Page::NYC4Page(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::NYC4Page>())
    , m_record(u"C-4"_s)
{
    // Has to come before NYC4Fields is built, which looks up the page's children by name and
    // connects to them.
    ui->setupUi(this);
    m_fields
        = std::make_unique<NYC4Fields>(this, ui.get(), m_record, [this] { MarkNYC4Changed(); });
    ui->cRecordHistory->installEventFilter(this);
    connect(ui->ssNYC4New, &LatchingToolButton::latched, this, &NYC4Page::ssNYC4New_Click);
    connect(ui->ssNYC4Clone, &LatchingToolButton::latched, this, &NYC4Page::ssNYC4Clone_Click);
    connect(ui->ssNYC4Delete, &LatchingToolButton::latched, this, &NYC4Page::ssNYC4Delete_Click);
    connect(ui->ssNYC4Save, &LatchingToolButton::latched, this, &NYC4Page::ssNYC4Save_Click);
    connect(ui->cRecordHistory, &QComboBox::currentIndexChanged, this, &NYC4Page::entryChosen);

    // The report is saved by its own Save button and by the closing
    // question; the policy's Update leaves it alone.
    m_record.setWhat(u"The New York C4 form"_s);
    // The page has no Undo: the form is read again when the window is.
    m_record.setChangedElsewhereAdvice(
        u"copy any text you want to keep, close the window without saving the form, then "
        "open it again and choose the form in the list to see the other workstation's "
        "version."_s);
    m_record.setMergesColumns();
    m_record.setSavedByUpdate(false);
    m_record.setSavedBeforeNote(false);
    m_record.setCloseQuestion([] {
        return MsgBox(NYC4Record::leaveQuestion(), MsgBoxStyle::YesNo | MsgBoxStyle::Question);
    });
    m_record.setSteps({
        .show = [this] { open(m_chart); },
        .write = {},
        .commitPendingEdits = {},
        .save = [this] { return saveReport(); },
    });
    // After a save that kept another workstation's values: the report saved.
    m_record.setShowStored([this] { ReadNYC4Record(); });
    // The changed flag is the Save button.
    connect(&m_record, &EditedRecord::modifiedChanged, ui->ssNYC4Save, &QWidget::setEnabled);
    // The connection above carries later changes only, so the button's first state is set by hand.
    ui->ssNYC4Save->setEnabled(false);
    // The order matters: resetting marks the report changed and can open dependent boxes, so the
    // form is locked after it, and setCommands() with saveOn false clears the flag last.
    NYC4_UI_Init(true, false);
    NYC4_UI_Enable(false);
    setCommands(true, false, false, false, true);
}

NYC4Page::~NYC4Page() = default;

// --- Opening and showing -----------------------------------------------------------

void NYC4Page::open(const QString &chart)
{
    m_chart = chart;
    ui->PercentLoss->clear();
    // 0 (no chart or no reports) and -1 (the list could not be read) both go on to the blank,
    // locked form, where New is the way forward.
    if (OpenNC4Set() > 0)
        return; // the newest report is shown, the commands set
    NYC4_UI_Init(true, false);
    NYC4_UI_Enable(false);
    setCommands(true, false, false, false, true);
    setSaved(true);
}

// Returns the number of reports listed, 0 also without a chart, or -1 after a failure it has
// reported. The old entries are gone in each case, since both lists are cleared before the read.
int NYC4Page::OpenNC4Set()
{
    QComboBox *list = ui->cRecordHistory;
    {
        const QSignalBlocker quiet(list);
        list->clear();
    }
    m_list.clear();
    m_reports.forgetShown();
    if (m_chart.isEmpty())
        return 0;
    try {
        m_list.OpenNC4Set(DataSession::publicDatabase(ObjectName), m_chart);
    } catch (const SpinologError &) {
        MsgBox(u"Error:  OpenNC4Set"_s);
        return -1;
    }
    {
        const QSignalBlocker quiet(list);
        for (int position = 0; position < m_list.count(); ++position)
            list->addItem(m_list.text(position));
        // Adding to an empty combo box makes the first item current by itself. Going back to -1
        // makes setCurrentIndex(0) below a real change, which emits the signal that loads the
        // report.
        list->setCurrentIndex(-1);
    }
    // Choosing the first entry shows it.
    if (m_list.count() > 0)
        list->setCurrentIndex(0);
    // The count is above 0 even when reading the first report failed; entryChosen() has then
    // locked the form and set the commands itself.
    return m_list.count();
}

qint32 NYC4Page::selectedRecordId() const
{
    return m_list.recordId(ui->cRecordHistory->currentIndex());
}

// An unstored entry has no row to read, so choosing it leaves the boxes as they are.
void NYC4Page::entryChosen(int index)
{
    if (index < 0 || ui->cRecordHistory->currentText().isEmpty() || selectedRecordId() == -1)
        return;
    if (LoadNYC4Record()) {
        // The fields and commands are set by the load.
        setCommands(true, true, true, false, ui->cRecordHistory->isEnabledTo(this));
    } else {
        NYC4_UI_Enable(false);
        // isEnabledTo(this) leaves out whether the page or a window around it is disabled, so such
        // an outer state is not written into the list's own.
        setCommands(true, false, false, false, ui->cRecordHistory->isEnabledTo(this));
    }
}

// The boxes are enabled after the read because enable() looks at the checks the report has just
// set.
bool NYC4Page::LoadNYC4Record()
{
    if (!ReadNYC4Record())
        return false;
    NYC4_UI_Enable(true);
    setCommands(true, true, true, false, true);
    return true;
}

// Fills the boxes without touching the commands, which is why it also serves as the step that
// shows a stored report after a save. show() runs only once the row has been read, so a failed
// read leaves the boxes unchanged.
bool NYC4Page::ReadNYC4Record()
{
    try {
        const QVariantMap report = m_reports.read(DataSession::publicDatabase(ObjectName),
            selectedRecordId(), ui->cRecordHistory->currentText());
        // Every field is set: nothing of the report shown before stays.
        m_record.fillQuietly([&] { m_fields->show(report); });
    } catch (const SpinologError &error) {
        report(u"ReadNYC4Record"_s, error);
        return false;
    }
    return true;
}

// --- The fields' states -----------------------------------------------------------

void NYC4Page::NYC4_UI_Init(bool reset, bool addEntry)
{
    // One moment serves both the entry's stamp and the date boxes, so they agree to the second.
    const QDateTime moment = Clock::nowToTheSecond();
    if (addEntry) {
        QComboBox *list = ui->cRecordHistory;
        // Inserting above the current entry moves the current index, for example from 0 to 1.
        // Unblocked, that would make entryChosen() read the old row into the boxes again.
        const QSignalBlocker quiet(list);
        m_list.addNew(moment);
        list->insertItem(0, m_list.text(0));
        list->setCurrentIndex(0);
    }
    // Clone stops here: the boxes keep the report shown, which becomes the content of the new
    // entry.
    if (!reset)
        return;
    m_fields->reset(moment);
    MarkNYC4Changed();
}

void NYC4Page::NYC4_UI_Enable(bool enable)
{
    m_fields->enable(enable);
}

bool NYC4Page::IsNYC4Changed() const
{
    return m_record.isModified();
}

void NYC4Page::MarkNYC4Changed()
{
    // Ignored while a report is read.
    m_record.markModified();
}

void NYC4Page::setSaved(bool saved)
{
    m_record.setModified(!saved);
}

// saveOn is also the changed flag: true marks the report as having unsaved edits, false as saved.
// A call made before the boxes are filled would have its flag overwritten.
void NYC4Page::setCommands(bool newOn, bool cloneOn, bool deleteOn, bool saveOn, bool listOn)
{
    ui->ssNYC4New->setEnabled(newOn);
    ui->ssNYC4Clone->setEnabled(cloneOn);
    ui->ssNYC4Delete->setEnabled(deleteOn);
    setSaved(!saveOn);
    // Set directly as well, so the button is right even when the flag did not change and no signal
    // came.
    ui->ssNYC4Save->setEnabled(saveOn);
    ui->cRecordHistory->setEnabled(listOn);
}

// --- The percent box and the list ----------------------------------------------------

bool NYC4Page::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->cRecordHistory && ui->cRecordHistory->isEnabled()) {
        // The list opens on a click, F4 or Alt+Down: unsaved changes first.
        // The user who stays keeps the list closed.
        if (event->type() == QEvent::MouseButtonPress) {
            if (!aboutToDropDown())
                return true;
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Alt+Up asks as well. The question is the last operand, so other keys never raise it.
            if ((key->key() == Qt::Key_F4
                    || ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)
                        && (key->modifiers() & Qt::AltModifier)))
                && !aboutToDropDown())
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool NYC4Page::aboutToDropDown()
{
    // The report's own leave question. No opens the list with the edits
    // still shown and still counted until another entry is chosen.
    switch (m_record.leave()) {
    case EditedRecord::Stay:
        return false;
    case EditedRecord::Dropped:
        // Puts the flag back so Save stays available; loading another entry clears it through
        // setCommands().
        m_record.setModified(true);
        return true;
    case EditedRecord::NotModified:
    case EditedRecord::Saved:
        return true;
    }
    return true;
}

// --- The commands ---------------------------------------------------------------------

void NYC4Page::ssNYC4New_Click()
{
    NYC4_UI_Init(true, true);
    NYC4_UI_Enable(true);
    // New, Clone and the list stay off until this entry is saved or deleted, so there is one
    // unstored entry at a time and it stays the current one.
    setCommands(false, false, true, true, false);
}

void NYC4Page::ssNYC4Clone_Click()
{
    if (!ui->cRecordHistory->currentText().isEmpty()) {
        // No reset, only a new entry with RecordID -1, so a save inserts a second report and
        // leaves the one it was copied from alone.
        NYC4_UI_Init(false, true);
        NYC4_UI_Enable(true);
    }
    setCommands(false, false, true, true, false);
}

// The row goes first and the entry only after that succeeded; an unstored entry has no row and
// just leaves the list. Afterwards nothing is selected and the form is blank and locked.
void NYC4Page::ssNYC4Delete_Click()
{
    QComboBox *list = ui->cRecordHistory;
    const int entry = list->currentIndex();
    if (entry >= 0) {
        // Asked first, No the default.
        if (ShowMessage(10, list->currentText()) != MsgBoxAnswer::Yes)
            return;
        const qint32 recordId = selectedRecordId();
        if (recordId != -1) {
            try {
                m_reports.remove(DataSession::publicDatabase(ObjectName), recordId);
            } catch (const SpinologError &error) {
                // The report stays, listed and shown.
                report(u"ssNYC4Delete_Click"_s, error);
                return;
            }
        }
    }
    NYC4_UI_Init(true, false);
    NYC4_UI_Enable(false);
    if (entry >= 0) {
        // Removing the current item makes a neighbour current, and unblocked that would load the
        // neighbour's report into the form just cleared.
        const QSignalBlocker quiet(list);
        m_list.removeAt(entry);
        list->removeItem(entry);
        list->setCurrentIndex(-1);
    }
    setCommands(true, false, false, false, true);
}

void NYC4Page::ssNYC4Save_Click()
{
    // The button takes no focus: a date still being typed is the report's,
    // or refused before anything is stored.
    if (!m_record.takeTypedEntry())
        return;
    if (ui->cRecordHistory->currentText().isEmpty()) {
        MsgBox(u"Date/time stamp is undefined."_s);
        setCommands(true, true, true, false, true);
        return;
    }
    // A failed save is reported and stays unsaved.
    m_record.runOwnSave([this] { return SaveNYC4Data(); });
}

// The save step given to m_record in the constructor. Unlike the button's path it adds a message
// of its own on failure, after the one SaveNYC4Data() gave for a database error, and hands the
// outcome back.
bool NYC4Page::saveReport()
{
    if (ui->cRecordHistory->currentText().isEmpty()) {
        MsgBox(u"Date/time stamp is undefined."_s);
        return false;
    }
    if (SaveNYC4Data())
        return true;
    MsgBox(u"Error saving current NYC4 form."_s);
    return false;
}

// RecordID -1 means insert, any other means update. If an insert returns 57, the entry takes 57,
// so the next save of the same report updates that row and does not add another.
bool NYC4Page::SaveNYC4Data()
{
    QComboBox *list = ui->cRecordHistory;
    const int entry = list->currentIndex();
    if (entry < 0)
        return false;
    const qint32 recordId = selectedRecordId();
    try {
        Db::Database &db = DataSession::publicDatabase(ObjectName);
        const QVariantMap report = m_fields->values();
        const QDateTime created = m_list.at(entry).created;
        if (recordId == -1) {
            QDateTime stamp;
            const qint32 added = m_reports.insert(db, m_chart, created, report, stamp);
            // The stamp handed back by insert() replaces the one given at New or Clone, in m_list
            // and in the visible text alike.
            m_list.setStored(entry, added, stamp);
            const QSignalBlocker quiet(list);
            list->setItemText(entry, m_list.text(entry));
        } else {
            m_reports.update(db, recordId, m_chart, created, report, list->currentText());
        }
    } catch (const SpinologError &error) {
        report(u"SaveNYC4Data"_s, error);
        return false;
    }
    // Reached only on success. After a failure the commands and the changed flag stay, so the user
    // can try again.
    setCommands(true, true, true, false, true);
    return true;
}

// Sorts a failure three ways: a row changed by another goes to m_record, a missing row reported
// under this page's own name is shown as a plain message, and the rest goes to the error handler.
void NYC4Page::report(const QString &procedure, const SpinologError &error)
{
    if (error.number() == ErrorNumber::ChangedByOther) {
        m_record.reportSaveFailure(error);
        return;
    }
    // The source is compared too, so the same error number raised elsewhere still reaches the
    // handler.
    if (error.number() == ErrorNumber::NoCurrentRecord && error.source() == u"frmPatInsCarrier"_s) {
        ErrorBeep();
        MsgBox(error.description(), MsgBoxStyle::Exclamation);
        return;
    }
    ErrorTrap::handle(
        TrapCall { u"frmPatInsCarrier"_s, procedure, error, 1, false, QString(), false });
}
