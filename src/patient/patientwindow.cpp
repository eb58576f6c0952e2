// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientwindow.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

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
        return { "&Save", "Save the changes and close" };
    case ToolBarButton::Undo:
        return { "&Undo", "Drop the unsaved changes" };
    case ToolBarButton::New:
        return { "&New", "Start a new record" };
    case ToolBarButton::Delete:
        return { "&Delete", "Delete the record shown" };
    case ToolBarButton::Print:
        return { "&Print", "Print the record shown" };
    }
    return { "", "" };
}

} // namespace

PatientWindow::PatientWindow(PatientWindowKind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(std::move(kind))
    , m_tagKey(m_kind.key)
    , m_bindings([this] { markDirty(); })
{
    setObjectName(m_kind.formName);
    setWindowTitle(m_kind.designCaption);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    if (m_kind.afterSave != AfterSave::OwnToolPanel) {
        auto *strip = new QWidget(this);
        strip->setObjectName(QStringLiteral("cToolBar"));
        buildToolBar(strip);
        layout->addWidget(strip);
    }
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("cContent"));
    layout->addWidget(m_content, 1);

    m_saveTimer = new QTimer(this);
    m_saveTimer->setObjectName(QStringLiteral("SaveTimer"));
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(SaveTimerInterval);
    connect(m_saveTimer, &QTimer::timeout, this, &PatientWindow::closeWindow);

    // Save (0) and Undo (1) are enabled only while the window is dirty.
    m_dirty.setParent(this);
    if (!m_toolBar.isEmpty()) {
        m_dirty.ToolBar(int(ToolBarButton::Save), int(ToolBarButton::Undo));
        toolBarButton(ToolBarButton::Save)->setEnabled(false);
        toolBarButton(ToolBarButton::Undo)->setEnabled(false);
    }
}

PatientWindow::~PatientWindow() = default;

void PatientWindow::buildToolBar(QWidget *strip)
{
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    QList<ToolBarButton> buttons { ToolBarButton::Save, ToolBarButton::Undo };
    buttons += m_kind.extraButtons;
    for (ToolBarButton button : std::as_const(buttons)) {
        const ButtonText text = buttonText(button);
        auto *control = new QToolButton(strip);
        control->setObjectName(QStringLiteral("cToolBarButton_") + QString::number(int(button)));
        control->setText(QCoreApplication::translate("PatientWindow", text.caption));
        control->setToolTip(QCoreApplication::translate("PatientWindow", text.toolTip));
        control->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // Ribbon buttons latch: a press acts and releases the button; the
        // release it reports does nothing.
        control->setCheckable(true);
        connect(control, &QAbstractButton::toggled, this, [this, button](bool pressed) {
            if (pressed)
                toolBarPressed(button);
        });
        row->addWidget(control);
        m_toolBar.insert(button, control);
    }
    row->addStretch(1);
}

QAbstractButton *PatientWindow::toolBarButton(ToolBarButton button) const
{
    return m_toolBar.value(button, nullptr);
}

void PatientWindow::toolBarPressed(ToolBarButton button)
{
    if (QAbstractButton *control = toolBarButton(button)) {
        const QSignalBlocker quiet(control);
        control->setChecked(false);
    }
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
        case AfterSave::OwnToolPanel:
            break;
        }
        return;
    case ToolBarButton::Undo:
        // The stored record again, as it was read: nothing is re-read.
        try {
            Display();
        } catch (const SpinologError &error) {
            reportFailure(QStringLiteral("Display"), QString(), error);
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
    setWindowTitle(
        m_kind.designCaption + QStringLiteral(":  ") + patient.fullName + u' ' + patient.chart);
    m_loaded = true;
    try {
        readData();
        Display();
    } catch (const SpinologError &error) {
        reportFailure(QStringLiteral("Form_Load"), m_kind.loadFailureMessage, error);
        if (m_kind.closesWhenLoadFailed)
            m_closePending = true;
    }
}

void PatientWindow::Display()
{
    m_dirty.setIgnoreDirty(true);
    m_bindings.clearControls();
    showRecord();
    m_bindings.markShown();
    m_dirty.setDirty(false);
}

void PatientWindow::markDirty()
{
    m_dirty.setDirty(true);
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
    try {
        commitPendingEdits();
        if (!m_dirty.Dirty())
            return true;
        DataSession *session = DataSession::current();
        if (!hasRecord()) {
            // Nothing to write.
        } else if (session && session->gWorkspace) {
            Db::TransactionGuard transaction(*session->gWorkspace);
            writeRecord();
            transaction.commit();
        } else {
            writeRecord();
        }
    } catch (const SpinologError &error) {
        reportFailure(QStringLiteral("Update"), m_kind.saveFailureMessage, error);
        // The save failed: the edits stay, and so does the window.
        m_dirty.setDirty(true);
        return false;
    }
    m_bindings.markShown();
    m_dirty.setDirty(false);
    Q_EMIT saved();
    return true;
}

void PatientWindow::reportFailure(
    const QString &procedure, const QString &message, const SpinologError &error)
{
    if (m_kind.errorStyle == ErrorStyle::OwnMessageBox) {
        MsgBox(message + QStringLiteral("\r\n\r\nOperation returned:  ")
                + QString::number(error.number()) + QStringLiteral(" - ") + error.description(),
            MsgBoxStyle::Exclamation);
        return;
    }
    ErrorTrap::handle(TrapCall { objectName(), procedure, error, 0, false,
        m_kind.errorStyle == ErrorStyle::GlobalHandler ? message : QString(), false });
}

bool PatientWindow::queryClose()
{
    switch (m_kind.closeQuestion) {
    case CloseQuestion::OwnQuestions:
        return closeRequested();
    case CloseQuestion::SaveWithoutAsking:
        return Update();
    case CloseQuestion::Ask:
        break;
    }
    const int answer = m_dirty.QuerySaveChanges(
        QStringLiteral("Would you like to save your changes to ") + windowTitle() + u'?');
    return answer != MsgBoxAnswer::Yes || Update();
}

void PatientWindow::closeEvent(QCloseEvent *event)
{
    if (!queryClose()) {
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
