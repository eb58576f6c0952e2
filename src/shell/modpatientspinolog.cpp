// SPDX-License-Identifier: GPL-2.0-or-later
#include "modpatientspinolog.h"

#include "core/ignoreerrors.h"
#include "core/openpatienttable.h"
#include "patient/patientwindow.h"
#include "patient/patientwindowregistry.h"
#include "platform/widgets/newwindowsettling.h"
#include "schedule/frontdeskaccess.h"
#include "shell/clsspinolog.h"
#include "shell/clsspinologoptions.h"
#include "shell/frmmdi.h"
#include "shell/shellsession.h"
#include "shell/statbar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopeGuard>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

frmMDI *mainWindow()
{
    ShellSession *shell = ShellSession::current();
    return shell ? shell->mainWindow() : nullptr;
}

QMdiSubWindow *subWindowOf(QWidget *window)
{
    return window ? qobject_cast<QMdiSubWindow *>(window->parentWidget()) : nullptr;
}

// Restores the session's Working flag when leaving, also on an error.
class WorkingGuard
{
public:
    explicit WorkingGuard(clsSpinolog &session)
        : m_session(session)
        , m_previous(session.Working())
    {
        m_session.setWorking(true);
    }
    ~WorkingGuard() { m_session.setWorking(m_previous); }
    WorkingGuard(const WorkingGuard &) = delete;
    WorkingGuard &operator=(const WorkingGuard &) = delete;

private:
    clsSpinolog &m_session;
    bool m_previous;
};

// Lets a closed window go as a window of its own. A widget deleted within
// the main window has each of its children, and their children in turn,
// looked for among the main window's widgets waiting to be painted: a
// window of a few hundred widgets is searched through many times over as it
// goes. Taken out of its frame first, it is looked for once, and its widgets
// go with a window that paints nothing.
class ClosedWindowRelease : public QObject
{
public:
    ClosedWindowRelease(QMdiSubWindow *sub, QWidget *window)
        : QObject(sub)
        , m_window(window)
    {
        sub->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::DeferredDelete && m_window && m_window->parent() == watched) {
            QWidget *window = m_window;
            window->setParent(nullptr);
            delete window;
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

// Puts a new window into the main window and shows it.
QMdiSubWindow *addToMainWindow(frmMDI &main, QWidget *window, bool minimised)
{
    QMdiSubWindow *previous = main.mdiArea()->activeSubWindow();
    QMdiSubWindow *sub = nullptr;
    {
        const HeldWindowTitle title(window);
        sub = main.mdiArea()->addSubWindow(window);
        new ClosedWindowRelease(sub, window);
        if (minimised) {
            // Shown without taking the focus from the window in front.
            sub->showMinimized();
            if (previous && previous != sub)
                main.mdiArea()->setActiveSubWindow(previous);
        } else {
            // A frame not yet shown shows itself at its normal size before
            // it maximises, hides and shows again: the window would be laid
            // out at both sizes and shown twice. It is held back until its
            // frame is maximised, then shown once, at the place the frame
            // gives it.
            window->hide();
            sub->showMaximized();
            window->setGeometry(sub->contentsRect());
            window->show();
            main.mdiArea()->setActiveSubWindow(sub);
            window->setFocus();
        }
        settleNewWindow(window);
    }
    return sub;
}

} // namespace

QString WindowTag(const QWidget *window)
{
    const auto *patientWindow = qobject_cast<const PatientWindow *>(window);
    return patientWindow ? patientWindow->tag() : QString();
}

QString WindowChart(const QWidget *window)
{
    const auto *patientWindow = qobject_cast<const PatientWindow *>(window);
    return patientWindow ? patientWindow->chart() : QString();
}

QString WindowKey(const QWidget *window)
{
    const auto *patientWindow = qobject_cast<const PatientWindow *>(window);
    return patientWindow ? patientWindow->key() : QString();
}

QList<QWidget *> LoadedWindows()
{
    QList<QWidget *> windows;
    frmMDI *main = mainWindow();
    if (!main)
        return windows;
    const QList<QMdiSubWindow *> subs = main->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *sub : subs) {
        // A closed window waits for its deletion: it is no longer loaded.
        if (sub->widget() && !sub->isHidden())
            windows.append(sub->widget());
    }
    return windows;
}

PatientWindow *FindPatientWindow(const QString &chart, const QString &key)
{
    const QList<QWidget *> windows = LoadedWindows();
    for (QWidget *window : windows) {
        auto *patientWindow = qobject_cast<PatientWindow *>(window);
        if (patientWindow && patientWindow->chart() == chart && patientWindow->key() == key)
            return patientWindow;
    }
    return nullptr;
}

PatientWindow *FindTaggedWindow(const QString &tag)
{
    const QList<QWidget *> windows = LoadedWindows();
    for (QWidget *window : windows) {
        auto *patientWindow = qobject_cast<PatientWindow *>(window);
        if (patientWindow && patientWindow->tag() == tag)
            return patientWindow;
    }
    return nullptr;
}

void BringWindowToFront(QWidget *window)
{
    QMdiSubWindow *sub = subWindowOf(window);
    frmMDI *main = mainWindow();
    if (!sub || !main)
        return;
    sub->showMaximized();
    main->mdiArea()->setActiveSubWindow(sub);
    window->setFocus();
}

bool ClosePatientWindows(const QString &chart)
{
    bool allClosed = true;
    const QList<QWidget *> windows = LoadedWindows();
    for (QWidget *window : windows) {
        auto *patientWindow = qobject_cast<PatientWindow *>(window);
        if (patientWindow && patientWindow->chart() == chart && !patientWindow->closeWindow())
            allClosed = false;
    }
    return allClosed;
}

void OpenNewPatientWindow()
{
    ShellSession *shell = ShellSession::current();
    frmMDI *main = mainWindow();
    if (!shell || !main)
        return;
    // The General window, captioned "New Patient", without a patient yet.
    std::unique_ptr<PatientWindow> window = shell->patientWindows().create(u"General"_s);
    if (!window)
        return;
    window->setTagKey(u"NP"_s);
    window->load(PatientBinding {});
    window->setWindowTitle(u"New Patient"_s);
    addToMainWindow(*main, window.release(), false);
}

void ShowPatientForm(const QString &Key, const std::optional<QString> &Chart, bool Minimised)
{
    ShellSession *shell = ShellSession::current();
    frmMDI *main = mainWindow();
    if (!shell || !main)
        return;
    OpenPatientTable &patients = shell->openPatients();
    if (patients.gActivePatient() == -1) {
        SetMousePointerBusy(false);
        return;
    }
    int index = patients.gActivePatient();
    QString chart;
    if (Chart) {
        chart = *Chart;
        index = patients.FindOpenPatient(chart);
        // Only open patients have windows.
        if (index < 0) {
            SetMousePointerBusy(false);
            return;
        }
    } else {
        chart = patients.Chart(index);
    }

    if (PatientWindow *open = FindPatientWindow(chart, Key)) {
        BringWindowToFront(open);
    } else if (std::unique_ptr<PatientWindow> window = shell->patientWindows().create(Key)) {
        SetMousePointerBusy(true);
        window->load(PatientBinding { index, chart, patients.FullName(index) });
        switch (window->kind().patientSlot) {
        case PatientSlot::SOAPNotesWindow:
            patients.setSOAPNotesWindow(index, window.get());
            break;
        case PatientSlot::SubjectiveWindow:
            patients.setSubjectiveWindow(index, window.get());
            break;
        case PatientSlot::None:
            break;
        }
        addToMainWindow(*main, window.release(), Minimised);
    }
    SetMousePointerBusy(false);
}

void OpenDefaultPatientForms()
{
    ShellSession *shell = ShellSession::current();
    if (!shell || !shell->gOptions)
        return;
    WorkingGuard working(shell->gSpinolog());
    OpenPatientTable &patients = shell->openPatients();
    if (patients.gActivePatient() == -1)
        return;
    // The windows are the patient's just opened: a window shown meanwhile
    // (the one in front when a new one opens minimised, or one the user
    // chose while this yields) makes its own patient current.
    const QString chart = patients.Chart(patients.gActivePatient());
    const QString keys = shell->gOptions->GetOption(clsSpinologOptions::AUTOOPEN).toString();
    if (keys.isEmpty())
        return;
    qsizetype start = 0;
    for (;;) {
        QCoreApplication::processEvents();
        const qsizetype bar = keys.indexOf(QLatin1Char('|'), start);
        if (bar < 0)
            break;
        ShowPatientForm(keys.mid(start, bar - start), chart, true);
        start = bar + 1;
    }
    // The patient opened is the current one, and its window goes on top.
    const int index = patients.FindOpenPatient(chart);
    if (index < 0)
        return; // closed meanwhile
    patients.setActivePatient(index);
    // The options may have gone meanwhile (a user change while yielding).
    if (shell->gOptions)
        ShowPatientForm(
            shell->gOptions->GetOption(clsSpinologOptions::DISPONTOP).toString(), chart);
}

bool SaveAndCloseOtherPatientForms(const QString &Chart)
{
    // Closing them activates nothing: the note window stays the active one,
    // also where a window shows the front desk as it closes.
    const QPointer<frmMDI> main = mainWindow();
    if (main)
        main->holdFrontDesk(true);
    const auto release = qScopeGuard([&main] {
        if (main)
            main->holdFrontDesk(false);
    });
    const QList<QWidget *> windows = LoadedWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QPointer<PatientWindow> window = qobject_cast<PatientWindow *>(*it);
        if (!window || window->chart() != Chart)
            continue;
        switch (window->kind().beforeNote) {
        case BeforeNote::LeftOpen:
            continue;
        case BeforeNote::ClosedThroughQuestion:
            break;
        case BeforeNote::SavedAndClosed:
            if (!window->saveBeforeNote()) {
                // Its edits are not stored: the user sees the window, and the
                // note is not written as if they were.
                BringWindowToFront(window);
                return false;
            }
            break;
        }
        // Saved and clean, or asked as the user would be when closing it.
        if (window && !window->closeWindow()) {
            BringWindowToFront(window);
            return false;
        }
    }
    return true;
}

void ResetSearchFields()
{
    // A refresh of what the user sees: an error in it is passed over.
    ignoringErrors([] {
        ShellSession *shell = ShellSession::current();
        frmMDI *main = mainWindow();
        FrontDeskAccess *desk = main ? main->frontDesk() : nullptr;
        if (!shell || !desk)
            return;
        desk->ResetSearchFields(shell->gOptions
                ? shell->gOptions->GetOption(clsSpinologOptions::STATUS).toString()
                : QString());
    });
}
