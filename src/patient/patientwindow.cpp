// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientwindow.h"

#include "controls/latchingtoolbutton.h"
#include "controls/textlimit.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/fieldrefusal.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int SaveTimerInterval = 250;

struct ButtonText
{
    const char *caption;
    const char *toolTip;
};

ButtonText buttonText(ToolBarButton button)
{
    switch (button) {
    case ToolBarButton::Save:
        return { "&Save", "Save changes" };
    case ToolBarButton::Undo:
        return { "&Undo", "Undo Changes" };
    case ToolBarButton::New:
        return { "&New", "Start a new record" };
    case ToolBarButton::Delete:
        return { "&Delete", "Delete the record shown" };
    case ToolBarButton::Print:
        return { "P&rint", "Print the record shown" };
    }
    return { "", "" };
}

// The record's lock key and name, from the patient its window is bound to:
// two saves of one patient's records compare and write one after the other.
void bindToPatient(EditedRecord &record, const QString &chart, const PatientWindowKind &kind)
{
    if (record.lockKey().isEmpty())
        record.setLockKey(u"patient:"_s + chart);
    if (record.what().isEmpty())
        record.setWhat(u"The "_s + kind.designCaption + u" record"_s);
}

} // namespace

PatientWindow::PatientWindow(PatientWindowKind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(std::move(kind))
    , m_tagKey(m_kind.key)
    , m_bindings([this] { markModified(); })
    , m_record(u"record"_s)
{
    setObjectName(m_kind.formName);
    setWindowTitle(m_kind.designCaption);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    if (m_kind.toolBar == ToolBarKind::Frame) {
        auto *strip = new QWidget(this);
        strip->setObjectName(u"cToolBar"_s);
        buildToolBar(strip);
        layout->addWidget(strip);
    }
    // The window's own controls scroll where the main window is smaller than
    // they need (windows arranged side by side, a small screen): a window
    // never makes the main window grow.
    auto *scroller = new QScrollArea(this);
    scroller->setObjectName(u"cContentScroller"_s);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    m_content = new QWidget(scroller);
    m_content->setObjectName(u"cContent"_s);
    scroller->setWidget(m_content);
    layout->addWidget(scroller, 1);

    m_saveTimer = new QTimer(this);
    m_saveTimer->setObjectName(u"SaveTimer"_s);
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(SaveTimerInterval);
    connect(m_saveTimer, &QTimer::timeout, this, &PatientWindow::closeWindow);

    m_record.dirty().setParent(this);
    m_record.setSteps({
        .show =
            [this] {
                m_bindings.clearControls();
                showRecord();
                m_bindings.markShown();
            },
        .write =
            [this] {
                // A window that keeps no record (yet) has nothing to write.
                if (hasRecord())
                    writeRecord();
            },
        .commitPendingEdits = [this] { commitPendingEdits(); },
        .save = {},
    });
    addRecord(m_record);
    // What the bound controls show now is what is stored.
    connect(&m_record, &EditedRecord::saved, this, [this] { m_bindings.markShown(); });
    m_record.setFailureReporter([this](const SpinologError &error) {
        reportFailure(u"Update"_s, m_kind.saveFailureMessage, error);
    });
    followChanges();
}

PatientWindow::~PatientWindow()
{
    // The records outlive the list that holds them (the default record is a
    // member, the others belong to the derived window or to children): they
    // tell this window nothing more.
    for (EditedRecord *record : std::as_const(m_records))
        disconnect(record, nullptr, this, nullptr);
}

void PatientWindow::addRecord(EditedRecord &record, const EditedRecord *before)
{
    if (m_records.contains(&record))
        return;
    const qsizetype at = before ? m_records.indexOf(before) : -1;
    m_records.insert(at < 0 ? m_records.size() : at, &record);
    // Its save takes what was typed into the window's focused control.
    record.setEditor(this);
    if (&record != &m_record) {
        record.dirty().setParent(this);
        record.setFailureReporter([this](const SpinologError &error) {
            reportFailure(u"Update"_s, m_kind.saveFailureMessage, error);
        });
    }
    // A record added once the window is loaded (a page made when first
    // shown) is bound to the patient as the load binds the others.
    if (m_loaded)
        bindToPatient(record, m_chart, m_kind);
    connect(&record, &EditedRecord::modifiedChanged, this, &PatientWindow::followChanges);
    connect(&record, &EditedRecord::saved, this, [this] { m_recordWritten = true; });
    connect(
        &record, &QObject::destroyed, this, [this, gone = &record] { m_records.removeAll(gone); });
}

bool PatientWindow::isDirty() const
{
    for (const EditedRecord *record : m_records) {
        if (record->isModified())
            return true;
    }
    return false;
}

bool PatientWindow::isShowing() const
{
    for (const EditedRecord *record : m_records) {
        if (record->isShowing())
            return true;
    }
    return false;
}

void PatientWindow::setButtonsFollowingChanges(const QList<ToolBarButton> &buttons)
{
    m_followingButtons = buttons;
    followChanges();
}

void PatientWindow::followChanges()
{
    // Save and Undo are enabled only while a record holds unsaved changes.
    const bool modified = isDirty();
    for (ToolBarButton button : std::as_const(m_followingButtons)) {
        if (QAbstractButton *control = toolBarButton(button))
            control->setEnabled(modified);
    }
}

void PatientWindow::buildToolBar(QWidget *strip)
{
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    QList<ToolBarButton> buttons { ToolBarButton::Save };
    if (m_kind.undoButton)
        buttons += ToolBarButton::Undo;
    buttons += m_kind.extraButtons;
    for (ToolBarButton button : std::as_const(buttons)) {
        const ButtonText text = buttonText(button);
        auto *control = new LatchingToolButton(strip);
        control->setObjectName(u"cToolBarButton_"_s + QString::number(int(button)));
        control->setText(QCoreApplication::translate("PatientWindow", text.caption));
        QString toolTip = QCoreApplication::translate("PatientWindow", text.toolTip);
        for (const auto &[of, own] : m_kind.toolTips) {
            if (of == button)
                toolTip = own;
        }
        control->setToolTip(toolTip);
        control->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(control, &LatchingToolButton::latched, this,
            [this, button] { toolBarPressed(button); });
        row->addWidget(control);
        m_toolBar.insert(button, control);
    }
    row->addStretch(1);
    // Ctrl+S saves, as in every window of the program, while Save is offered.
    auto *saveKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    saveKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(saveKey, &QShortcut::activated, this, [this] {
        // A date typed and not yet taken is an edit: it may be what
        // offers Save.
        if (!FieldRefusal::takeTypedEntry(this))
            return;
        QAbstractButton *save = toolBarButton(ToolBarButton::Save);
        if (save && save->isEnabled())
            save->click();
    });
}

QAbstractButton *PatientWindow::toolBarButton(ToolBarButton button) const
{
    return m_toolBar.value(button, nullptr);
}

void PatientWindow::toolBarPressed(ToolBarButton button)
{
    switch (button) {
    case ToolBarButton::Save:
        if (!Update())
            return;
        switch (m_kind.afterSave) {
        case AfterSave::CloseAtOnce:
            closeWindow();
            break;
        case AfterSave::CloseOnTimer:
            QCoreApplication::processEvents();
            m_saveTimer->start();
            break;
        case AfterSave::StayOpen:
            // The window shows the same record as before: the status bar
            // tells that it went in.
            patientSession().host().SetStatusText(u"Saved"_s);
            break;
        }
        return;
    case ToolBarButton::Undo:
        // The stored record again, as it was read: nothing is re-read,
        // unless a save was refused because another workstation changed the
        // record: then its version is read and shown.
        try {
            if (hasStaleRecord())
                refresh();
            else
                Display();
        } catch (const SpinologError &error) {
            reportFailure(u"Display"_s, m_kind.displayFailureMessage, error);
        }
        return;
    case ToolBarButton::New:
    case ToolBarButton::Delete:
    case ToolBarButton::Print:
        toolBarCommand(button);
        return;
    }
}

void PatientWindow::load(const PatientBinding &patient)
{
    m_chart = patient.chart;
    m_patientIndex = patient.index;
    setWindowTitle(m_kind.caption(patient.fullName, patient.chart));
    m_loaded = true;
    for (EditedRecord *record : std::as_const(m_records))
        bindToPatient(*record, m_chart, m_kind);
    // Each step reports its failure with its own message where the kind
    // gives one, else with the load message.
    const auto failed
        = [this](const QString &procedure, const QString &message, const SpinologError &error) {
              if (message.isEmpty())
                  reportFailure(u"Form_Load"_s, m_kind.loadFailureMessage, error);
              else
                  reportFailure(procedure, message, error);
              if (m_kind.closesWhenLoadFailed)
                  m_closePending = true;
          };
    // Every length limit of the window counts characters and refuses a paste
    // that would not fit.
    TextLimit::applyToBoxes(m_content);
    try {
        readData();
    } catch (const SpinologError &error) {
        failed(u"ReadData"_s, m_kind.readFailureMessage, error);
        return;
    }
    try {
        Display();
    } catch (const SpinologError &error) {
        failed(u"Display"_s, m_kind.displayFailureMessage, error);
    }
}

void PatientWindow::Display()
{
    // A copy: a record's show step may not add or remove records.
    const QList<EditedRecord *> records = m_records;
    for (EditedRecord *record : records)
        record->show();
}

bool PatientWindow::hasStaleRecord() const
{
    for (const EditedRecord *record : m_records) {
        if (record->isStale())
            return true;
    }
    return false;
}

void PatientWindow::refresh()
{
    readData();
    const QList<EditedRecord *> records = m_records;
    for (EditedRecord *record : records)
        record->refresh();
}

void PatientWindow::markModified()
{
    m_record.markModified();
}

bool PatientWindow::activate()
{
    if (m_closePending) {
        QTimer::singleShot(0, this, &PatientWindow::closeWindow);
        return false;
    }
    return true;
}

bool PatientWindow::Update()
{
    return saveInTurn([](const EditedRecord &record) {
        return record.savedByUpdate() ? RecordTurn::Saved : RecordTurn::Left;
    });
}

bool PatientWindow::saveBeforeNote()
{
    return saveInTurn([](const EditedRecord &record) {
        return record.savedBeforeNote() ? RecordTurn::Saved : RecordTurn::Asked;
    });
}

bool PatientWindow::saveInTurn(const std::function<RecordTurn(const EditedRecord &)> &turn)
{
    // What was typed into the focused control is taken before any record
    // is saved or asked about: a text it refuses stops them all, nothing
    // stored, and a date it takes is an edit the questions are about.
    if (!FieldRefusal::takeTypedEntry(this))
        return false;
    m_recordWritten = false;
    const bool done = saveModifiedRecords(
        m_records, u"Would you like to save your changes to "_s + windowTitle() + u'?', turn);
    if (m_recordWritten)
        Q_EMIT saved();
    return done;
}

void PatientWindow::reportFailure(
    const QString &procedure, const QString &message, const SpinologError &error)
{
    if (m_kind.errorStyle == ErrorStyle::OwnMessageBox) {
        MsgBox(message + u"\r\n\r\nOperation returned:  "_s + QString::number(error.number())
                + u" - "_s + error.description(),
            MsgBoxStyle::Exclamation);
        return;
    }
    ErrorTrap::handle(TrapCall { objectName(), procedure, error, 0, false,
        m_kind.errorStyle == ErrorStyle::GlobalHandler ? message : QString(), false });
}

bool PatientWindow::queryClose()
{
    switch (m_kind.closeQuestion) {
    case CloseQuestion::SaveWithoutAsking:
        return Update();
    case CloseQuestion::Ask:
        break;
    }
    return saveInTurn({});
}

void PatientWindow::closeEvent(QCloseEvent *event)
{
    bool mayClose = false;
    try {
        mayClose = queryClose();
    } catch (const SpinologError &error) {
        // The closing question itself failed. An invalid procedure call is
        // passed over; anything else is told. A record it left modified
        // keeps the window open, so that no edit is dropped unasked.
        if (error.number() != ErrorNumber::InvalidProcedureCall)
            reportFailure(u"Form_QueryUnload"_s,
                u"Unable to unload "_s + windowTitle() + u" window."_s, error);
        mayClose = !isDirty();
    }
    if (!mayClose) {
        event->ignore();
        return;
    }
    m_saveTimer->stop();
    event->accept();
}

bool PatientWindow::closeWindow()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return frame->close();
    return close();
}
