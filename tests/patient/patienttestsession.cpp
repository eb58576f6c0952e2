// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "core/clssgdatabase.h"
#include "core/modsgocommonfunctions.h"

#include <QCloseEvent>

using namespace Qt::StringLiterals;

// Stands in for the shell and its windows, and builds the sessions that use them.
// PatientTestSession sets up the data folder, opens the public data and then makes FakeShell the
// host of the patient session, whose calls end up in the shell's log and lists. Windows added to
// the shell write their close requests to that same log, so one list shows the order of events
// across all of them. A session that could not be set up keeps a skip reason, and a test has to
// check for it before using the accessors.
FakePatientWindow::FakePatientWindow(const QString &chart_, const QString &key_, QStringList *log)
    : chart(chart_)
    , key(key_)
    , m_log(log)
{
    setObjectName(u"frm"_s + key_);
    dirty.setParent(this);
    dirty.setDirty(false);
}

void FakePatientWindow::closeEvent(QCloseEvent *event)
{
    m_log->append(u"close "_s + chart + key);
    if (onClose)
        onClose();
    // Only the result 6 leads to a save. A failing save ignores the event and leaves the window
    // dirty and open; a good one sets saved and clears the tracker.
    if (dirty.QuerySaveChanges() == 6) {
        if (saveFails) {
            event->ignore();
            return;
        }
        saved = true;
        dirty.setDirty(false);
    }
    event->accept();
}

FakePatientWindow *FakeShell::addWindow(const QString &chart, const QString &key)
{
    auto window = std::make_unique<FakePatientWindow>(chart, key, &log);
    FakePatientWindow *raw = window.get();
    windows.append({ raw, chart, key });
    // The shell owns the widget until its own end. Unloading removes only the list entry, so the
    // pointer returned here can still be asked for saved afterwards.
    m_owned.push_back(std::move(window));
    return raw;
}

void FakeShell::SetStatusText(const QString &text)
{
    log.append(u"status "_s + text);
}

void FakeShell::OpenDefaultPatientForms()
{
    log.append(u"default forms"_s);
}

QList<LoadedWindow> FakeShell::loadedWindows() const
{
    QList<LoadedWindow> loaded;
    for (const LoadedWindow &window : windows) {
        if (window.window)
            loaded.append(window);
    }
    return loaded;
}

bool FakeShell::unloadWindow(QWidget *window)
{
    // close() returns false when closeEvent ignored the event, and the entry then stays listed as
    // loaded.
    if (!window->close())
        return false;
    windows.removeIf([window](const LoadedWindow &entry) { return entry.window == window; });
    return true;
}

void FakeShell::showWindow(QWidget *window)
{
    log.append(u"show "_s + window->objectName());
}

bool FakeShell::showNewPatientWindow()
{
    log.append(u"new patient window"_s);
    if (newPatientWindow)
        return newPatientWindow();
    // The General window loads in new-patient mode.
    addWindow(QString(), u"NP"_s);
    // Moves the new-patient state from 1 to 2 only; another value is left as it is.
    if (patientSession().gNewPatientOpen() == 1)
        patientSession().setNewPatientOpen(2);
    return true;
}

void FakeShell::StartVoiceNote(const QString &chart, const QString &patient)
{
    log.append(u"voice note "_s + chart + QLatin1Char('|') + patient);
}

QDateTime FakeShell::frontDeskNow() const
{
    return deskNow.isValid() ? deskNow : PatientHost::frontDeskNow();
}

QDate FakeShell::frontDeskDate() const
{
    return deskDate.isValid() ? deskDate : PatientHost::frontDeskDate();
}

bool FakeShell::showGridMenu(QWidget *grid, const QPoint &)
{
    gridMenuOrigins.append(grid);
    return true;
}

bool FakeShell::showTestMenu(QWidget *tree, const QPoint &)
{
    testMenuOrigins.append(tree);
    return true;
}

bool FakeShell::showOrganizerMenu(QWidget *window, const QPoint &, bool projects)
{
    organizerMenus.append({ window, projects });
    return true;
}

FakeShell &fakeShell()
{
    // The cast is unchecked and holds only while the current session's host is a FakeShell, as the
    // constructor below arranges.
    return static_cast<FakeShell &>(patientSession().host());
}

PatientTestSession::PatientTestSession(bool demo)
    : m_folder(demo)
{
    if (!m_folder.isValid()) {
        m_skipReason = m_folder.skipReason();
        return;
    }
    m_core = std::make_unique<CoreSession>();
    m_core->gComputerName = u"FRONTDESK1"_s;
    m_core->gWindowsUserName = u"reception"_s;
    m_data = std::make_unique<DataSession>();
    m_data->gDBEnvironment->setSite(u"Main"_s);
    m_boxes = std::make_unique<ScriptedMsgBox>();
    setBeepHandler([this] { ++m_beeps; });
    if (!OpenPublicData(true)) {
        m_skipReason = u"the public data could not be opened"_s;
        return;
    }
    m_patients = std::make_unique<PatientSession>();
    m_patients->setHost(&m_shell);
    m_patients->setAlarmPlayer([this](const QString &file) { m_alarms.append(file); });
    m_panel = std::make_unique<PatientPanel>();
    m_patients->setPatientPanel(m_panel.get());
    m_valid = true;
}

PatientTestSession::~PatientTestSession()
{
    // The order matters: m_shell is declared after m_patients and would be destroyed before it, so
    // the session is ended here while its host still exists. The panel goes first, then each
    // session before the ones created ahead of it.
    m_panel.reset();
    m_patients.reset();
    m_boxes.reset();
    m_data.reset();
    m_core.reset();
}
