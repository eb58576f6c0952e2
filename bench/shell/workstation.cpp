// SPDX-License-Identifier: GPL-2.0-or-later
#include "workstation.h"

#include "benchattendant.h"

#include "core/clssgdatabase.h"
#include "core/datasetup.h"
#include "core/msgbox.h"
#include "patient/modpatient.h"
#include "patient/patientsession.h"
#include "platform/settings/settings.h"
#include "shell/frmmdi.h"
#include "shell/modmain.h"
#include "shell/shellsession.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

// Counts the paints of a window and its children (a window covered by its
// children gets none of its own).
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const bool ours = m_window
            && (watched == m_window || m_window->isAncestorOf(static_cast<QWidget *>(watched)));
        if (ours)
            ++paints;
        static const bool trace = qEnvironmentVariableIsSet("BENCH_TRACE_PAINTS");
        if (trace) {
            const QRect rect = static_cast<QPaintEvent *>(event)->rect();
            std::fprintf(stderr, "paint%s %s %s %dx%d+%d+%d\n", ours ? "*" : "",
                watched->metaObject()->className(), qPrintable(watched->objectName()), rect.width(),
                rect.height(), rect.x(), rect.y());
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

// Closes every modal dialog as it shows, but those of the kept names.
class DialogCloser : public QObject
{
public:
    DialogCloser() { qApp->installEventFilter(this); }
    QStringList kept;
    QPointer<QWidget> mainWindow;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (event->type() != QEvent::Show || !dialog || !dialog->isModal()
            || kept.contains(dialog->objectName()))
            return false;
        if (!m_seen.contains(dialog->windowTitle())) {
            m_seen.insert(dialog->windowTitle());
            std::fprintf(stderr, "dialog closed: %s (%s)\n", qPrintable(dialog->windowTitle()),
                qPrintable(dialog->objectName()));
        }
        QTimer::singleShot(0, dialog, [this, dialog] {
            dialog->close();
            // A window manager gives the main window back its activation
            // when a dialog closes; the offscreen platform does not, and the
            // next window opened would be painted again when it came.
            if (mainWindow && !QApplication::activeModalWidget())
                mainWindow->activateWindow();
        });
        return false;
    }

private:
    QSet<QString> m_seen;
};

Workstation::Workstation(Db::Engine engine, const ClinicSize &size)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder for the workstation");
    Settings::setFolder(m_dir.filePath(u"settings"_s));
    // The public database goes where the set-up keeps the site's.
    const QString dataPath = QDir(m_dir.path()).absoluteFilePath(u"Data"_s);
    clsSGDatabase layout;
    layout.useSetUpLayout(dataPath);
    layout.setSite(u"Main"_s);
    QString publicPath;
    if (engine == Db::Engine::Sqlite) {
        publicPath = layout.FullPublicPathName();
        QDir().mkpath(QFileInfo(publicPath).absolutePath());
    }
    m_clinic = std::make_unique<Clinic>(engine, size, publicPath);
    m_clinic->completeBigPatient();

    DataSetup::Options options;
    options.folder = m_dir.path();
    if (engine == Db::Engine::Postgres)
        options.publicServer = m_clinic->postgresSettings();
    DataSetup::run(options);
    // The clinic counts its patients' visits by their charges (the
    // preference's choice when billing is entered every day; the generated
    // charges end before the last ninety days, which would choose the notes).
    Settings::saveSetting(Settings::SgoIni, u"General"_s, u"CounterSource"_s, u"0"_s);

    setMsgBoxResponder([this](const MsgBoxRequest &request) {
        if (m_messageBoxes++ == 0)
            std::fprintf(stderr, "message box: %s\n", qPrintable(request.prompt));
        return MsgBoxAnswer::No;
    });
    m_dialogCloser = std::make_unique<DialogCloser>();
    m_shell = std::make_unique<ShellSession>();
    m_shell->attendantFactory = [] { return std::make_unique<BenchAttendant>(); };
    if (Main(u"-NOSPLASH"_s) != StartRoad::Normal || !m_shell->mainWindow())
        throw std::runtime_error("the program did not start on the bench's workstation");
    frmMDI &main = mainWindow();
    // A maximised window on the clinics' smallest screen, less the task bar.
    main.setWindowState(Qt::WindowNoState);
    main.setGeometry(QRect(0, 0, 1366, 768 - 40));
    m_dialogCloser->mainWindow = &main;
    main.activateWindow();
    settle();
}

Workstation::~Workstation()
{
    // The patients first, as the user closes them before leaving: their
    // windows' closing brings the front desk forward, which must not happen
    // while the shut-down closes the front desk itself.
    closePatients();
    ExitApplication();
    settle();
    m_shell.reset();
    settle();
    setMsgBoxResponder({});
    m_dialogCloser.reset();
    m_clinic.reset();
    Settings::setFolder(QString());
    if (m_messageBoxes > 0)
        std::fprintf(stderr, "%d message boxes on the workstation\n", m_messageBoxes);
}

frmMDI &Workstation::mainWindow() const
{
    return *m_shell->mainWindow();
}

void Workstation::keepDialog(const QString &objectName)
{
    m_dialogCloser->kept.append(objectName);
}

void Workstation::openOnly(const QString &chart)
{
    PatientSession &patients = patientSession();
    if (patients.gOpenPatientCount() == 1 && FindOpenPatient(chart) == 0 && patients.activeEntry())
        return;
    closePatients();
    if (!OpenPatient(chart, false))
        throw std::runtime_error("the patient " + chart.toStdString() + " did not open");
    settle();
}

void Workstation::closePatients()
{
    CloseAllPatients();
    settle();
}

void Workstation::closeWindow(QWidget *window)
{
    if (!window)
        return;
    // Traced as a wait: the close paints what the window uncovered.
    std::optional<PaintCounter> traced;
    if (qEnvironmentVariableIsSet("BENCH_TRACE_PAINTS")) {
        std::fprintf(stderr, "until closed: %s\n", qPrintable(window->objectName()));
        traced.emplace(nullptr);
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        sub->close();
    else
        window->close();
    settle();
}

void Workstation::settle()
{
    // Each round delivers what the one before posted; three rounds in a
    // row without a posted event end it.
    for (int round = 0, quiet = 0; round < 50 && quiet < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
        const bool busy = QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents);
        quiet = busy ? 0 : quiet + 1;
    }
}

void Workstation::untilPainted(QWidget *window)
{
    QPointer<QWidget> watched(window);
    const PaintCounter counter(window);
    if (window && qEnvironmentVariableIsSet("BENCH_TRACE_PAINTS"))
        std::fprintf(stderr, "until painted: %s\n", qPrintable(window->objectName()));
    settle();
    for (int round = 0; watched && counter.paints == 0 && round < 20; ++round) {
        if (round == 0 && qEnvironmentVariableIsSet("BENCH_SHOW_FORCED_PAINTS"))
            std::fprintf(stderr, "forced paint: %s\n", qPrintable(watched->objectName()));
        watched->update();
        settle();
    }
}

} // namespace BenchClinic
