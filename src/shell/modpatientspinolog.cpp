// SPDX-License-Identifier: GPL-2.0-or-later
#include "modpatientspinolog.h"

#include "shell/clsspinolog.h"
#include "shell/clsspinologoptions.h"
#include "shell/frmmdi.h"
#include "shell/frmpatientplaceholder.h"
#include "schedule/frontdeskaccess.h"
#include "shell/openpatients.h"
#include "shell/patientwindowregistry.h"
#include "shell/shellsession.h"
#include "shell/statbar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>

namespace {

const char *const TagProperty = "Tag";
const char *const ChartProperty = "PatientChart";
const char *const KeyProperty = "WindowKey";

frmMDI *mainWindow()
{
    ShellSession *shell = ShellSession::current();
    return shell ? shell->mainWindow() : nullptr;
}

QMdiSubWindow *subWindowOf(QWidget *window)
{
    return window ? qobject_cast<QMdiSubWindow *>(window->parentWidget()) : nullptr;
}

template<typename Step> void ignoringErrors(Step step)
{
    try {
        step();
    } catch (...) { }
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

// Puts a new window into the main window and shows it.
QMdiSubWindow *addToMainWindow(frmMDI &main, QWidget *window, bool minimised)
{
    QMdiSubWindow *previous = main.mdiArea()->activeSubWindow();
    QMdiSubWindow *sub = main.mdiArea()->addSubWindow(window);
    if (minimised) {
        // Shown without taking the focus from the window in front.
        sub->showMinimized();
        if (previous && previous != sub)
            main.mdiArea()->setActiveSubWindow(previous);
    } else {
        sub->showMaximized();
        main.mdiArea()->setActiveSubWindow(sub);
        window->setFocus();
    }
    return sub;
}

} // namespace

void SetPatientWindowTag(QWidget *window, const QString &chart, const QString &key)
{
    window->setProperty(TagProperty, QString(chart + key));
    window->setProperty(ChartProperty, chart);
    window->setProperty(KeyProperty, key);
}

QString WindowTag(const QWidget *window)
{
    return window ? window->property(TagProperty).toString() : QString();
}

QString WindowChart(const QWidget *window)
{
    return window ? window->property(ChartProperty).toString() : QString();
}

QString WindowKey(const QWidget *window)
{
    return window ? window->property(KeyProperty).toString() : QString();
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

QWidget *FindPatientWindow(const QString &chart, const QString &key)
{
    const QList<QWidget *> windows = LoadedWindows();
    for (QWidget *window : windows) {
        if (window->property(KeyProperty).isValid() && WindowChart(window) == chart
            && WindowKey(window) == key)
            return window;
    }
    return nullptr;
}

QWidget *FindTaggedWindow(const QString &tag)
{
    const QList<QWidget *> windows = LoadedWindows();
    for (QWidget *window : windows) {
        if (window->property(TagProperty).isValid() && WindowTag(window) == tag)
            return window;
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

void ClosePatientWindows(const QString &chart)
{
    const QList<QWidget *> windows = LoadedWindows();
    for (QWidget *window : windows) {
        if (window->property(KeyProperty).isValid() && WindowChart(window) == chart) {
            if (QMdiSubWindow *sub = subWindowOf(window))
                sub->close();
        }
    }
}

void OpenNewPatientWindow()
{
    frmMDI *main = mainWindow();
    if (!main)
        return;
    auto *window = new frmPatientPlaceholder(
        QStringLiteral("frmNewPatient"), QStringLiteral("New Patient"), QStringLiteral("NP"));
    SetPatientWindowTag(window, QString(), QStringLiteral("NP"));
    addToMainWindow(*main, window, false);
}

void ShowPatientForm(const QString &Key, const std::optional<QString> &Chart, bool Minimised)
{
    ShellSession *shell = ShellSession::current();
    frmMDI *main = mainWindow();
    if (!shell || !main)
        return;
    OpenPatients &patients = shell->openPatients();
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

    if (QWidget *open = FindPatientWindow(chart, Key)) {
        BringWindowToFront(open);
    } else if (PatientWindowRegistry::kind(Key)) {
        QWidget *window = shell->patientWindows().create(Key);
        if (window) {
            if (Key == QLatin1String("SOAPNotes"))
                patients.setSOAPNotesWindow(index, window);
            else if (Key == QLatin1String("Subjective"))
                patients.setSubjectiveWindow(index, window);
            SetMousePointerBusy(true);
            SetPatientWindowTag(window, chart, Key);
            window->setWindowTitle(window->windowTitle() + QLatin1String(":  ")
                + patients.FullName(index) + QLatin1Char(' ') + patients.Chart(index));
            addToMainWindow(*main, window, Minimised);
        }
    }
    SetMousePointerBusy(false);
}

void OpenDefaultPatientForms()
{
    ShellSession *shell = ShellSession::current();
    if (!shell || !shell->gOptions)
        return;
    WorkingGuard working(shell->gSpinolog());
    const QString keys = shell->gOptions->GetOption(clsSpinologOptions::AUTOOPEN).toString();
    if (keys.isEmpty())
        return;
    qsizetype start = 0;
    for (;;) {
        QCoreApplication::processEvents();
        const qsizetype bar = keys.indexOf(QLatin1Char('|'), start);
        if (bar < 0)
            break;
        ShowPatientForm(keys.mid(start, bar - start), std::nullopt, true);
        start = bar + 1;
    }
    // The options may have gone meanwhile (a user change while yielding).
    if (shell->gOptions)
        ShowPatientForm(shell->gOptions->GetOption(clsSpinologOptions::DISPONTOP).toString());
}

void SaveAndCloseOtherPatientForms(const QString &Chart)
{
    const QList<QWidget *> windows = LoadedWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWidget *window = *it;
        ignoringErrors([&] {
            if (!window->property(KeyProperty).isValid() || WindowChart(window) != Chart
                || WindowKey(window) == QLatin1String("SOAPNotes"))
                return;
            if (window->metaObject()->indexOfMethod("Update()") >= 0)
                QMetaObject::invokeMethod(window, "Update", Qt::DirectConnection);
            if (QMdiSubWindow *sub = subWindowOf(window))
                sub->close();
            else
                window->close();
        });
    }
}

void ResetSearchFields()
{
    ignoringErrors([] {
        ShellSession *shell = ShellSession::current();
        frmMDI *main = mainWindow();
        FrontDeskAccess *desk = main ? main->frontDesk() : nullptr;
        if (!shell || !desk)
            return;
        QWidget *window = desk->window();
        if (auto *status = window->findChild<QComboBox *>(QStringLiteral("cStatus"))) {
            const QString wanted = shell->gOptions
                ? shell->gOptions->GetOption(clsSpinologOptions::STATUS).toString()
                : QString();
            const int row = status->findText(wanted);
            if (row >= 0 || status->isEditable())
                status->setCurrentText(wanted);
        }
        auto *name = window->findChild<QLineEdit *>(QStringLiteral("cName"));
        if (auto *chart = window->findChild<QLineEdit *>(QStringLiteral("cChart")))
            chart->clear();
        if (name) {
            name->clear();
            name->setFocus();
        }
    });
}
