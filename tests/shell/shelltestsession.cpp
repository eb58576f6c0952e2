// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "platform/widgets/unboundgrid.h"

#include "inmemoryopenpatients.h"

#include "core/openpatienttable.h"
#include "shell/frmmdi.h"

#include <QCoreApplication>
#include <QEvent>

using namespace Qt::StringLiterals;

// Puts a shell session with a scripted attendant on top of a core test session and takes it down
// again in a fixed order. The constructor only connects the parts: the attendant is made later,
// when the shell calls the factory, so the script can be edited until then. Unless real patients
// are wanted, the core is given a plain pointer to an in-memory table that this object owns.
ShellTestSession::ShellTestSession(bool demo, bool realPatients)
    : m_core(demo)
{
    m_shell = std::make_unique<ShellSession>();
    m_shell->attendantFactory = [this]() -> std::unique_ptr<AttendantServer> {
        if (!script.reachable)
            return nullptr;
        // The attendant gets a copy, so later changes to this script do not reach it; change
        // attendant()->script instead.
        return std::make_unique<ScriptedAttendant>(script);
    };
    if (realPatients)
        return;
    m_fakePatients = std::make_unique<InMemoryOpenPatients>();
    m_fakePatients->setNameLookup(
        [](const QString &chart) -> std::optional<QString> { return u"Patient "_s + chart; });
    m_core.core().setOpenPatientTable(m_fakePatients.get());
}

ShellTestSession::~ShellTestSession()
{
    // The shell goes first, while the patient table and the core still exist, and settle() then
    // runs the deletions it left pending.
    m_shell.reset();
    settle();
    // Withdrawn before it is freed, and only if it is still the table in use.
    if (m_fakePatients && m_core.core().openPatientTable() == m_fakePatients.get())
        m_core.core().setOpenPatientTable(nullptr);
    m_fakePatients.reset();
}

ScriptedAttendant *ShellTestSession::attendant() const
{
    if (!m_shell->hasSpinolog())
        return nullptr;
    return qobject_cast<ScriptedAttendant *>(m_shell->gSpinolog().Attendant());
}

StartRoad ShellTestSession::start(const QString &commandLine)
{
    return Main(commandLine);
}

frmMDI *ShellTestSession::mainWindow() const
{
    return m_shell->mainWindow();
}

frmMDI *ShellTestSession::placeMainOnSmallestScreen() const
{
    frmMDI *main = mainWindow();
    if (!main)
        return nullptr;
    main->setWindowState(Qt::WindowNoState);
    // The height is 768 - 40 - 30 = 698, so from y = 30 the window ends at 728 and leaves 40
    // pixels below it.
    main->setGeometry(QRect(0, 30, 1366, 768 - 40 - 30));
    settle();
    return main;
}

void ShellTestSession::openPatients(const QStringList &charts, bool autoOpen)
{
    for (const QString &chart : charts)
        m_shell->openPatients().OpenPatientByChart(chart, autoOpen);
}

void ShellTestSession::settle()
{
    // Sent explicitly because processEvents() alone does not run deferred deletions posted outside
    // a running event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool ShellTestSession::selectChart(UnboundGrid *grid, const QString &chart)
{
    grid->moveFirst();
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        grid->setCurrentIndex(grid->model()->index(row, 0));
        if (grid->cellText(0) == chart)
            return true;
    }
    return false;
}

void ShellTestSession::serveWindow(const QString &key, PatientWindowKind::Factory factory)
{
    const PatientWindowKind *registered = m_shell->patientWindows().kind(key);
    Q_ASSERT(registered);
    PatientWindowKind kind = *registered;
    kind.factory = std::move(factory);
    m_shell->patientWindows().registerKind(std::move(kind));
}
