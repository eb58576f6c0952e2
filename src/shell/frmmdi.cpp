// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmmdi.h"

#include "controls/latchingtoolbutton.h"
#include "core/appinfo.h"
#include "core/clssgdatabase.h"
#include "core/commondialogs.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/modlogs.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "core/openpatienttable.h"
#include "documents/clsvoicenotes.h"
#include "documents/frmrecorder.h"
#include "patient/modpatient.h"
#include "patient/panelvalueaccessible.h"
#include "patient/patientsession.h"
#include "patient/patientwindow.h"
#include "platform/clock/clock.h"
#include "platform/settings/settings.h"
#include "platform/vb/conversion.h"
#include "platform/vb/dates.h"
#include "schedule/frontdeskaccess.h"
#include "schedule/schedulewindows.h"
#include "shell/attendantserver.h"
#include "shell/clspreference.h"
#include "shell/clsspinolog.h"
#include "shell/clstbsections.h"
#include "shell/frmabout.h"
#include "shell/frmbackupinfo.h"
#include "shell/frmimages.h"
#include "shell/frmprintersetup.h"
#include "shell/frmsharedimages.h"
#include "shell/modmain.h"
#include "shell/modpatientspinolog.h"
#include "shell/patientmenu.h"
#include "shell/patientverticalmenu.h"
#include "shell/romsortorder.h"
#include "shell/shellappointmentbookhost.h"
#include "shell/shellfrontdeskhost.h"
#include "shell/shellsession.h"
#include "shell/signedinlabel.h"
#include "shell/soapedititems.h"
#include "shell/statbar.h"
#include "shell/stepthroughnote.h"
#include "shell/systemmemory.h"
#include "shell/toolsmenu.h"
#include "shell/verticalmenu.h"
#include "shell/windowplacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString ObjectName = QStringLiteral("frmMDI");
const QString PositionSection = QStringLiteral("Main Window");
// The old screen unit: 15 twips to the pixel.
constexpr int TwipsPerPixel = 15;
// Below this much physical memory the hardware advice is shown.
constexpr qint64 RecommendedMemory = 0x7000000;

QAction *menuItem(QMenu *menu, const QString &name, const QString &caption,
    const QKeySequence &shortcut = QKeySequence())
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

void separator(QMenu *menu, const QString &name)
{
    menu->addSeparator()->setObjectName(name);
}

ShellSession &shell()
{
    ShellSession *session = ShellSession::current();
    Q_ASSERT_X(session, "frmMDI", "the main window lives inside a shell session");
    return *session;
}

// The open patients; nullptr before the patient session starts.
OpenPatientTable *openPatientTable()
{
    const ShellSession *session = ShellSession::current();
    return session ? session->openPatientTable() : nullptr;
}

bool working()
{
    ShellSession *session = ShellSession::current();
    return session && session->hasSpinolog() && session->gSpinolog().Working();
}

} // namespace

frmMDI::frmMDI(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(ObjectName);
    setAttribute(Qt::WA_DeleteOnClose);
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("MDIClient"));
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &frmMDI::subWindowActivated);
    registerScheduleWindows(
        m_officeWindows, [] { return std::make_unique<ShellFrontDeskHost>(); },
        [this] { return std::make_unique<ShellAppointmentBookHost>(this); });

    auto *central = new QWidget(this);
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildPanel());
    layout->addWidget(m_mdiArea, 1);
    setCentralWidget(central);
    m_VoiceNote = new clsVoiceNotes(this);
    m_frmRecorder = new frmRecorder([this](int index) { RecorderCommandHandler(index); }, this);
    m_frmRecorder->setObjectName(QStringLiteral("frmRecorder"));
    connect(m_frmRecorder, &frmRecorder::OnHide, m_cRecorder,
        [this] { m_cRecorder->setChecked(false); });
    buildMenus();
    m_stepThrough = new StepThroughNote(m_cQuaddle, this);
    m_frmImages = new frmImages(this);
    m_frmSharedImages = new frmSharedImages(this);

    m_OpenTimer = new QTimer(this);
    m_OpenTimer->setObjectName(QStringLiteral("OpenTimer"));
    m_OpenTimer->setInterval(500);
    connect(m_OpenTimer, &QTimer::timeout, this, &frmMDI::OpenTimer_Timer);
    m_cMainTimer = new QTimer(this);
    m_cMainTimer->setObjectName(QStringLiteral("cMainTimer"));
    m_cMainTimer->setInterval(15000);
    connect(m_cMainTimer, &QTimer::timeout, this, &frmMDI::cMainTimer_Timer);

    if (OpenPatientTable *patients = openPatientTable())
        connect(patients, &OpenPatientTable::patientsChanged, this, &frmMDI::RefreshMenuStates);
    registerPatientControls();
    resize(1024, 720);
    RefreshMenuStates();
}

void frmMDI::registerPatientControls()
{
    const auto action
        = [this](const char *name) { return findChild<QAction *>(QLatin1String(name)); };
    m_patientControls.mnuFileExit = action("mnuFileExit");
    m_patientControls.mnuFileClosePatient = action("mnuFileClosePatient");
    m_patientControls.mnuFileCloseAllPatient = action("mnuFileCloseAllPatient");
    m_patientControls.mnuFileNewPatient = action("mnuFileNewPatient");
    m_patientControls.cQuaddle = m_cQuaddle;
    m_patientControls.VMPat = m_VMPat;
    m_patientControls.setVMPatGroup = [this](int group) { m_VMPat->setCurrentMenu(group); };
    if (PatientSession *patients = PatientSession::current())
        patients->setMainWindowControls(m_patientControls);
}

frmMDI::~frmMDI()
{
    // The children go after this object: nothing of theirs may reach it then.
    m_mdiArea->disconnect(this);
    if (OpenPatientTable *patients = openPatientTable())
        patients->disconnect(this);
}

QWidget *frmMDI::buildPanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("cMainToolBar"));
    panel->setFrameShape(QFrame::StyledPanel);

    m_cToolBarButton = new LatchingToolButton(panel);
    m_cToolBarButton->setObjectName(QStringLiteral("cToolBarButton_3"));
    m_cToolBarButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_cToolBarButton->setText(QStringLiteral("Select Patient"));
    m_cToolBarButton->setToolTip(QStringLiteral("Select Patient"));
    m_cToolBarButton->setAccessibleName(QStringLiteral("Select Patient"));
    m_cToolBarButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_cToolBarButton->setFocusPolicy(Qt::StrongFocus);
    m_cToolBarButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(
        m_cToolBarButton, &LatchingToolButton::latched, this, [this] { cToolBarButton_Click(3); });

    // Shows and hides the recorder bar; its menu on a right click.
    m_cRecorder = new QToolButton(panel);
    m_cRecorder->setObjectName(QStringLiteral("cRecorder"));
    m_cRecorder->setCheckable(true);
    m_cRecorder->setText(QStringLiteral("Recorder"));
    m_cRecorder->setToolTip(QStringLiteral("Recorder"));
    m_cRecorder->setAccessibleName(QStringLiteral("Recorder"));
    m_cRecorder->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    m_cRecorder->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_cRecorder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_cRecorder->setFocusPolicy(Qt::StrongFocus);
    m_cRecorder->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_cRecorder, &QToolButton::toggled, this,
        [this](bool shown) { m_frmRecorder->setVisible(shown); });
    connect(m_cRecorder, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        m_frmImages->popup(
            QStringLiteral("mnuMDIRecorder"), m_cRecorder, m_cRecorder->mapToGlobal(at));
    });

    m_cQuaddle = new QToolButton(panel);
    m_cQuaddle->setObjectName(QStringLiteral("cQuaddle"));
    m_cQuaddle->setCheckable(true);
    m_cQuaddle->setToolTip(QStringLiteral("Quaddle text generation"));
    m_cQuaddle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_cQuaddle->setFocusPolicy(Qt::StrongFocus);

    m_lblOpenTimer = new QLabel(QStringLiteral("00:00"), panel);
    m_lblOpenTimer->setObjectName(QStringLiteral("lblOpenTimer"));
    m_lblOpenTimer->setAlignment(Qt::AlignCenter);
    PanelValueAccessible::setCaption(
        m_lblOpenTimer, QStringLiteral("Time since the patient was opened"));
    QFont font = m_lblOpenTimer->font();
    font.setBold(true);
    m_lblOpenTimer->setFont(font);

    m_VMPat = new VerticalMenu(panel);
    m_VMPat->setObjectName(QStringLiteral("VMPat"));
    PatientVerticalMenu::fill(*m_VMPat);
    connect(m_VMPat, &VerticalMenu::itemClick, this, &PatientVerticalMenu::VMPat_ItemClick);
    connect(m_VMPat, &VerticalMenu::menuClick, this, &PatientVerticalMenu::VMPat_MenuClick);

    auto *lines = new QVBoxLayout(panel);
    lines->setContentsMargins(2, 22, 2, 2);
    lines->addWidget(m_cToolBarButton);
    lines->addWidget(m_cRecorder);
    auto *line0 = new QFrame(panel);
    line0->setObjectName(QStringLiteral("Line1_0"));
    line0->setFrameShape(QFrame::HLine);
    lines->addWidget(line0);
    lines->addWidget(m_cQuaddle);
    lines->addWidget(m_lblOpenTimer);
    auto *line1 = new QFrame(panel);
    line1->setObjectName(QStringLiteral("Line1_1"));
    line1->setFrameShape(QFrame::HLine);
    lines->addWidget(line1);
    // A long group of the menu scrolls in the panel rather than make the
    // main window taller than the screen.
    auto *scroller = new QScrollArea(panel);
    scroller->setObjectName(QStringLiteral("VMPatScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidgetResizable(true);
    scroller->setWidget(m_VMPat);
    lines->addWidget(scroller, 1);
    // The panel keeps its old width unless an item's caption needs more: no
    // caption is cut short, also beside the scroll bar.
    const QMargins margins = lines->contentsMargins();
    panel->ensurePolished(); // the captions measured in the style they are shown in
    panel->setFixedWidth(qMax(1455 / TwipsPerPixel,
        m_VMPat->sizeHint().width() + margins.left() + margins.right() + 2 * panel->frameWidth()
            + scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller)));
    return panel;
}

void frmMDI::buildMenus()
{
    QMenuBar *bar = menuBar();
    const QString title = AppInfo::title();

    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(menuItem(file, QStringLiteral("mnuFileNewPatient"), QStringLiteral("New Patient"),
                QKeySequence(Qt::CTRL | Qt::Key_N)),
        &QAction::triggered, this, &frmMDI::mnuFileNewPatient_Click);
    connect(menuItem(file, QStringLiteral("mnuFileOpenPatient"), QStringLiteral("&Open Patient"),
                QKeySequence(Qt::CTRL | Qt::Key_O)),
        &QAction::triggered, this, &frmMDI::mnuFileOpenPatient_Click);
    separator(file, QStringLiteral("mnuFileSep"));
    connect(menuItem(file, QStringLiteral("mnuFileClosePatient"), QStringLiteral("&Close Patient"),
                QKeySequence(Qt::Key_F12)),
        &QAction::triggered, this, &frmMDI::mnuFileClosePatient_Click);
    connect(menuItem(file, QStringLiteral("mnuFileCloseAllPatient"),
                QStringLiteral("Close &All Patients"), QKeySequence(Qt::SHIFT | Qt::Key_F12)),
        &QAction::triggered, this, &frmMDI::mnuFileCloseAllPatient_Click);
    separator(file, QStringLiteral("mnuFileSep2"));
    connect(
        menuItem(file, QStringLiteral("mnuFilePrinterSetup"), QStringLiteral("Printe&r Setup...")),
        &QAction::triggered, this, &frmMDI::mnuFilePrinterSetup_Click);
    separator(file, QStringLiteral("mnuFileSep1"));
    // The attendant's way to let another person sign in here.
    connect(menuItem(file, QStringLiteral("mnuFileChangeUser"), QStringLiteral("Change &User...")),
        &QAction::triggered, this, &frmMDI::mnuFileChangeUser_Click);
    connect(menuItem(file, QStringLiteral("mnuFileExit"), QLatin1String("E&xit ") + title),
        &QAction::triggered, this, &frmMDI::mnuFileExit_Click);

    m_mnuPatient = bar->addMenu(QStringLiteral("&Patient"));
    m_mnuPatient->setObjectName(QStringLiteral("mnuPatient"));
    PatientMenu::build(
        *m_mnuPatient, m_patientControls, [this](int group) { m_VMPat->setCurrentMenu(group); });

    m_mnuTools = bar->addMenu(QStringLiteral("&Tools"));
    m_mnuTools->setObjectName(QStringLiteral("mnuTools"));
    m_toolsCommands = new ToolsMenu(*m_mnuTools, this, *m_VoiceNote);
    connect(m_toolsCommands, &ToolsMenu::settingsRequested, this, &frmMDI::mnuToolsSettings_Click);

    m_mnuWindow = bar->addMenu(QStringLiteral("&Window"));
    m_mnuWindow->setObjectName(QStringLiteral("mnuWindow"));
    const QString arrangements[2] = { QStringLiteral("&Cascade"), QStringLiteral("Arrange All") };
    for (int index = 0; index < 2; ++index)
        connect(menuItem(m_mnuWindow, QStringLiteral("mnuWindowItem_%1").arg(index),
                    arrangements[index]),
            &QAction::triggered, this, [this, index] { mnuWindowItem_Click(index); });
    // Ctrl+F4 closes the active child, as the close button of its title
    // would; the front desk, which stays open all day, stays.
    auto *closeChild = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
    closeChild->setObjectName(QStringLiteral("keyCloseChild"));
    const auto closeActiveChild = [this] {
        QMdiSubWindow *active = m_mdiArea->activeSubWindow();
        if (!active)
            return;
        const OfficeWindowKind *office = m_officeWindows.kindOf(active->widget());
        if (office && office->staysOpen)
            return;
        active->close();
    };
    connect(closeChild, &QShortcut::activated, this, closeActiveChild);
    // The child's own system menu holds the same keys.
    connect(closeChild, &QShortcut::activatedAmbiguously, this, closeActiveChild);
    m_windowListStart = m_mnuWindow->addSeparator();
    m_windowListStart->setObjectName(QStringLiteral("mnuWindowListSep"));
    connect(m_mnuWindow, &QMenu::aboutToShow, this, &frmMDI::updateWindowMenu);

    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(
        menuItem(help, QStringLiteral("mnuHelpBackups"), QStringLiteral("&Backup Information...")),
        &QAction::triggered, this, &frmMDI::mnuHelpBackups_Click);
    separator(help, QStringLiteral("mnuHelpSep1"));
    connect(menuItem(help, QStringLiteral("mnuHelpAbout"), QLatin1String("&About ") + title),
        &QAction::triggered, this, &frmMDI::mnuHelpAbout_Click);
}

void frmMDI::Form_Load()
{
    ErrorTrap trap(ObjectName, QStringLiteral("MDIForm_Load"));
    trap.setMessage(QLatin1String("Unable to load ") + AppInfo::title());
    const auto step = [&](int statement, const std::function<void()> &body) {
        if (trap.run(statement, body))
            return true;
        m_closePending = true;
        return false;
    };
    if (!step(1, [] { shell().gSpinolog().setWorking(true); }))
        return;
    if (!step(2, [] {
            const qint64 memory = SystemMemory::physicalBytes();
            if (memory > 0 && memory < RecommendedMemory)
                MsgBox(
                    QStringLiteral("This computer has LESS than the recommended minimum of 128MB "
                                   "physical RAM.  Please upgrade your hardware to at least 128MB "
                                   "RAM, or preferably 256MB RAM."),
                    MsgBoxStyle::OKOnly, QStringLiteral("HARDWARE UPGRADE RECOMMENDATION"));
        }))
        return;
    if (!step(3, [this] { SetMDIWindowPosition(this); }))
        return;
    if (!step(4, [this] { GetMainWindowPos(); }))
        return;
    if (!step(5, [this] { setWindowTitle(AppInfo::title()); }))
        return;
    if (!step(6, [this] {
            auto *signedIn = new SignedInLabel(this);
            statusBar()->addPermanentWidget(signedIn);
            signedIn->follow(shell().gSpinolog().Attendant(), shell().gCurrentUserName);
        }))
        return;
    if (!step(10, [] {
            const clsSGDatabase &environment = *dataSession().gDBEnvironment;
            SetStatusFlag(environment.SpoolMode(), QStringLiteral("S"));
            SetStatusFlag(environment.RedirectMode(), QStringLiteral("Rd"));
        }))
        return;
    if (!step(11, [this] { InitializeDesktop(); }))
        return;
    // The note writes the range-of-motion tables in this order; a failure
    // has been told and leaves the order empty.
    if (!step(12, [this] { GetROMSortOrder(); }))
        return;
    QCoreApplication::processEvents();
    if (!step(13, [this] {
            m_OpenTimer->start();
            m_cMainTimer->start();
            ShowFrontDesk();
        }))
        return;
    if (!step(
            14, [this] { m_VoiceNote->StartVoiceNote(QString(), QStringLiteral("[Unassigned]")); }))
        return;
    step(15, [] { WriteApplicationLog(true, QStringLiteral("Spinolog.log")); });
}

bool frmMDI::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_closePending) {
        QTimer::singleShot(0, this, [this] { close(); });
    }
    return QMainWindow::event(event);
}

void frmMDI::closeEvent(QCloseEvent *event)
{
    // Refused while the program works (start-up, default windows, clean-up).
    if (working()) {
        event->ignore();
        return;
    }
    // Closed by hand (Alt+F4, the title bar) the window follows the rule of
    // File > Exit, which is not offered while patients are open.
    const OpenPatientTable *patients = openPatientTable();
    if (event->spontaneous() && patients && patients->gOpenPatientCount() > 0) {
        event->ignore();
        MsgBox(QLatin1String("Please close the open patients before you exit ") + AppInfo::title()
                + QLatin1Char('.'),
            MsgBoxStyle::Information);
        return;
    }
    // A voice note recorded but not saved is not dropped without a question.
    if (!m_VoiceNote->mayDropRecording()) {
        event->ignore();
        return;
    }
    // Nor is an ink note edited but not saved: the window asks as it closes.
    if (QWidget *annotation = m_toolsCommands ? m_toolsCommands->annotationWindow() : nullptr;
        annotation && !annotation->close()) {
        event->ignore();
        return;
    }
    // A patient window that refuses to close keeps the program running.
    bool closed = true;
    ignoringErrors([&closed] { closed = shell().openPatients().CloseAllPatients(); });
    if (!closed) {
        event->ignore();
        return;
    }
    ignoringErrors([this] { m_cMainTimer->stop(); });
    ignoringErrors([this] { SaveMainWindowPos(); });
    ignoringErrors([] { WriteApplicationLog(false, QStringLiteral("Spinolog.log")); });
    ignoringErrors([this] { hide(); });
    ignoringErrors([] { ExitApplication(); });
    event->accept();
}

FrontDeskAccess *frmMDI::frontDesk() const
{
    return dynamic_cast<FrontDeskAccess *>(m_officeWindows.window(FrontDeskKey));
}

void frmMDI::ShowFrontDesk()
{
    // Showing the front desk shows the main window.
    if (!isVisible())
        show();
    m_officeWindows.show(FrontDeskKey, *m_mdiArea);
}

void frmMDI::closeChildren()
{
    const QList<QMdiSubWindow *> subs = m_mdiArea->subWindowList();
    for (QMdiSubWindow *sub : subs)
        ignoringErrors([sub] { sub->close(); });
}

void frmMDI::cToolBarButton_Click(int)
{
    ShowFrontDesk();
}

void frmMDI::subWindowActivated(QMdiSubWindow *window)
{
    QWidget *content = window ? window->widget() : nullptr;
    if (m_officeWindows.kindOf(content)) {
        m_officeWindows.activated(content);
        return;
    }
    auto *patientWindow = qobject_cast<PatientWindow *>(content);
    if (!patientWindow || patientWindow->chart().isEmpty())
        return;
    // A window whose load failed closes itself instead.
    if (!patientWindow->activate())
        return;
    // Its patient's index is renewed (none when the patient was closed
    // meanwhile), and the patient becomes the current one again unless the
    // window's kind keeps the current patient.
    OpenPatientTable &patients = shell().openPatients();
    const int index = patients.FindOpenPatient(patientWindow->chart());
    patientWindow->setPatientIndex(index);
    if (!patientWindow->kind().activationKeepsCurrentPatient)
        patients.setActivePatient(index);
    patientWindow->activated();
}

void frmMDI::PatientListCommandHandler(qint16 Cmd, qint16 Index)
{
    ErrorTrap trap(ObjectName, QStringLiteral("PatientListCommandHandler"));
    trap.setSuppressDialog(true);
    trap.run(10, [&] {
        if (Cmd == 4)
            shell().openPatients().setActivePatient(Index);
    });
}

void frmMDI::InitializeDesktop()
{
    ErrorTrap trap(ObjectName, QStringLiteral("InitializeDesktop"));
    trap.setSuppressDialog(true);
    trap.run(10, [this] {
        clsTBSections *sections = shell().gTBSections.get();
        if (!sections)
            return;
        sections->ParentForm = this;
        sections->Name = QStringLiteral("MAINTOOLBAR");
        sections->setOwner(shell().gCurrentUserName);
        sections->Display();
    });
}

void frmMDI::RefreshMenuStates()
{
    const OpenPatientTable *patients = openPatientTable();
    applyOpenPatientCount(m_patientControls, patients ? patients->gOpenPatientCount() : 0);
    ShellSession *session = ShellSession::current();
    if (QAction *changeUser = findChild<QAction *>(QStringLiteral("mnuFileChangeUser")))
        changeUser->setEnabled(
            session && session->hasSpinolog() && session->gSpinolog().Attendant() != nullptr);
}

void frmMDI::OpenTimer_Timer()
{
    static const QColor green(0, 192, 0);
    static const QColor red(255, 0, 0);
    QPalette palette = m_lblOpenTimer->palette();
    const OpenPatientTable *patients = openPatientTable();
    const int active = patients ? patients->gActivePatient() : -1;
    if (active == -1) {
        m_lblOpenTimer->setText(QStringLiteral("00:00"));
        palette.setColor(QPalette::WindowText, green);
        m_lblOpenTimer->setPalette(palette);
        m_lblOpenTimer->update();
        return;
    }
    const QDateTime openedAt = patients->OpenedAt(active);
    qint64 seconds = 0;
    if (openedAt.isValid() && openedAt != Vb::zeroDate())
        seconds = qMax<qint64>(0, Vb::dateDiff(u"s", openedAt, Clock::now()));
    const qint64 minutes = seconds / 60;
    const qint64 rest = seconds % 60;
    palette.setColor(QPalette::WindowText, minutes < 5 ? green : red);
    m_lblOpenTimer->setPalette(palette);
    m_lblOpenTimer->setText(QStringLiteral("%1:%2")
                                .arg(minutes, 2, 10, QLatin1Char('0'))
                                .arg(rest, 2, 10, QLatin1Char('0')));
    m_lblOpenTimer->update();
}

void frmMDI::cMainTimer_Timer()
{
    ErrorTrap trap(ObjectName, QStringLiteral("cMainTimer_Timer"));
    trap.setSuppressDialog(true);
    trap.run(10, [this] {
        if (FrontDeskAccess *desk = frontDesk())
            desk->FrontDeskTimerTick();
    });
}

void frmMDI::GetMainWindowPos()
{
    ErrorTrap trap(ObjectName, QStringLiteral("GetMainWindowPos"));
    trap.setSuppressDialog(true);
    trap.run(10, [this] {
        const QString title = AppInfo::title();
        // Each value is applied when it is a number other than -1.
        const auto stored
            = [&](const QString &key, const QString &defaultValue) -> std::optional<int> {
            const QString text = Settings::getSetting(title, PositionSection, key, defaultValue);
            if (!Vb::isNumeric(text) || text.trimmed() == QLatin1String("-1"))
                return std::nullopt;
            return Vb::cLng(text);
        };
        QRect area = geometry();
        bool restored = false;
        if (const auto left = stored(QStringLiteral("Left"), QStringLiteral("-1"))) {
            area.moveLeft(*left / TwipsPerPixel);
            restored = true;
        }
        if (const auto top = stored(QStringLiteral("Top"), QStringLiteral("-1"))) {
            area.moveTop(*top / TwipsPerPixel);
            restored = true;
        }
        if (const auto height = stored(QStringLiteral("Height"), QStringLiteral("-1"))) {
            area.setHeight(qMax(1, *height / TwipsPerPixel));
            restored = true;
        }
        if (const auto width = stored(QStringLiteral("Width"), QStringLiteral("-1"))) {
            area.setWidth(qMax(1, *width / TwipsPerPixel));
            restored = true;
        }
        // A position saved on a screen that is gone (or never reached) is
        // brought back, title bar and all.
        setGeometry(WindowPlacement::keptOnScreen(area));
        // A minimised state is never saved, so never restored. The first
        // start on a workstation uses the whole screen.
        const auto state = stored(QStringLiteral("WindowState"), QStringLiteral("0"));
        if (!restored || (state && *state == 2))
            setWindowState(windowState() | Qt::WindowMaximized);
    });
}

void frmMDI::SaveMainWindowPos()
{
    ErrorTrap trap(ObjectName, QStringLiteral("SaveMainWindowPos"));
    trap.setSuppressDialog(true);
    trap.run(10, [this] {
        if (isMinimized())
            return;
        const QString title = AppInfo::title();
        const QRect area = normalGeometry().isValid() ? normalGeometry() : geometry();
        const auto save = [&](const QString &key, int value) {
            Settings::saveSetting(title, PositionSection, key, QString::number(value));
        };
        save(QStringLiteral("WindowState"), isMaximized() ? 2 : 0);
        save(QStringLiteral("Left"), area.left() * TwipsPerPixel);
        save(QStringLiteral("Top"), area.top() * TwipsPerPixel);
        save(QStringLiteral("Height"), area.height() * TwipsPerPixel);
        save(QStringLiteral("Width"), area.width() * TwipsPerPixel);
    });
}

void frmMDI::mnuFileNewPatient_Click()
{
    ErrorTrap trap(ObjectName, QStringLiteral("mnuFileNewPatient_Click"));
    trap.setSuppressDialog(true);
    trap.run(10, [] {
        // The attendant's right guards every road to a new patient.
        AttendantServer *attendant = shell().gSpinolog().Attendant();
        if (attendant && !attendant->AllowNewPatient())
            return;
        shell().openPatients().NewPatient();
    });
}

void frmMDI::mnuFileOpenPatient_Click()
{
    ErrorTrap trap(ObjectName, QStringLiteral("mnuFileOpenPatient_Click"));
    trap.setSuppressDialog(true);
    QString chart;
    bool autoOpen = false;
    if (!trap.run(10, [&] {
            ShowFrontDesk();
            FrontDeskAccess *desk = frontDesk();
            chart = desk ? desk->selectedChart() : QString();
            autoOpen = desk && desk->autoOpen();
        }))
        return;
    trap.run(20, [&] { shell().openPatients().OpenPatientByChart(chart, autoOpen); });
}

void frmMDI::mnuFileClosePatient_Click()
{
    ErrorTrap trap(ObjectName, QStringLiteral("mnuFileClosePatient_Click"));
    trap.setSuppressDialog(true);
    if (!trap.run(10, [] { shell().openPatients().ClosePatient(); }))
        return;
    trap.run(20, [] { ResetSearchFields(); });
}

void frmMDI::mnuFileCloseAllPatient_Click()
{
    ErrorTrap trap(ObjectName, QStringLiteral("mnuFileCloseAllPatient_Click"));
    trap.setSuppressDialog(true);
    if (!trap.run(10, [] { shell().openPatients().CloseAllPatients(); }))
        return;
    trap.run(20, [] { ResetSearchFields(); });
}

void frmMDI::mnuFilePrinterSetup_Click()
{
    ErrorTrap trap(ObjectName, QStringLiteral("mnuFilePrinterSetup_Click"));
    trap.setSuppressDialog(true);
    trap.run(10, [this] {
        QPointer<frmPrinterSetup> dialog
            = new frmPrinterSetup(QPrinterInfo::availablePrinterNames(), this);
        const bool chosen = dialog->exec() == QDialog::Accepted && dialog;
        const QString text = chosen ? dialog->chosenText() : QString();
        delete dialog.data();
        if (chosen)
            MsgBox(text, MsgBoxStyle::Information);
    });
}

void frmMDI::mnuFileChangeUser_Click()
{
    ErrorTrap trap(ObjectName, QStringLiteral("mnuFileChangeUser_Click"));
    trap.setSuppressDialog(true);
    trap.run(10, [this] {
        if (working())
            return;
        AttendantServer *attendant = shell().gSpinolog().Attendant();
        if (!attendant)
            return;
        OpenPatientTable &patients = shell().openPatients();
        if (patients.gOpenPatientCount() > 0) {
            const int answer
                = MsgBox(QStringLiteral("The open patients will be closed before another "
                                        "user signs in.  Do you want to go on?"),
                    MsgBoxStyle::YesNo | MsgBoxStyle::Question);
            if (answer != MsgBoxAnswer::Yes)
                return;
            patients.CloseAllPatients();
            if (patients.gOpenPatientCount() > 0)
                return;
            ResetSearchFields();
        }
        attendant->ChangeUser(this);
    });
}

void frmMDI::mnuFileExit_Click()
{
    ignoringErrors([this] { close(); });
}

void frmMDI::mnuWindowItem_Click(int Index)
{
    ignoringErrors([&] {
        if (Index == 0)
            m_mdiArea->cascadeSubWindows();
        else if (Index == 1)
            m_mdiArea->tileSubWindows();
    });
}

void frmMDI::updateWindowMenu()
{
    const QList<QAction *> actions = m_mnuWindow->actions();
    const qsizetype start = actions.indexOf(m_windowListStart);
    for (qsizetype i = start + 1; i < actions.size(); ++i) {
        m_mnuWindow->removeAction(actions.at(i));
        delete actions.at(i);
    }
    const QList<QMdiSubWindow *> subs = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    int number = 0;
    for (QMdiSubWindow *sub : subs) {
        if (sub->isHidden())
            continue;
        ++number;
        const QString prefix
            = number <= 9 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("%1 ").arg(number);
        QAction *item = m_mnuWindow->addAction(prefix + sub->windowTitle());
        item->setObjectName(QStringLiteral("mnuWindowList_%1").arg(number));
        item->setCheckable(true);
        item->setChecked(sub == m_mdiArea->activeSubWindow());
        const QPointer<QMdiSubWindow> target(sub);
        connect(item, &QAction::triggered, this, [this, target] {
            if (target) {
                if (target->isMinimized())
                    target->showNormal();
                m_mdiArea->setActiveSubWindow(target);
            }
        });
    }
}

void frmMDI::mnuHelpBackups_Click()
{
    ignoringErrors([this] {
        QPointer<frmBackupInfo> window = new frmBackupInfo(this);
        window->exec();
        delete window;
    });
}

void frmMDI::mnuHelpAbout_Click()
{
    ignoringErrors([this] {
        QPointer<frmAbout> window = new frmAbout(this);
        window->cImage()->setPixmap(windowIcon().pixmap(32, 32));
        window->setWindowIcon(windowIcon());
        window->exec();
        delete window;
    });
}

void frmMDI::mnuToolsSettings_Click()
{
    ErrorTrap trap(ObjectName, QStringLiteral("mnuToolsSettings_Click"));
    trap.setSuppressDialog(true);
    trap.run(10, [this] {
        if (clsPreference *preferences = shell().gPreference.get())
            preferences->Edit(this);
    });
}

void frmMDI::CancelQuaddle()
{
    m_stepThrough->CancelQuaddle();
}

void frmMDI::ShowAppointmentWindow()
{
    m_toolsCommands->ShowAppointmentWindow();
}

QWidget *frmMDI::showAppointmentBook()
{
    return m_officeWindows.show(AppointmentBookKey, *m_mdiArea);
}

QString frmMDI::GetROMSortOrder()
{
    return ::GetROMSortOrder();
}

void frmMDI::SOAPMainItemHandler(int Index, QWidget *origin)
{
    QWidget *target = origin;
    if (!target) {
        QMdiSubWindow *active = m_mdiArea->activeSubWindow();
        target = active ? active->widget() : nullptr;
    }
    ::SOAPMainItemHandler(target, Index);
}

void frmMDI::RecorderCommandHandler(int Index)
{
    ErrorTrap::runProcedure(ObjectName, QStringLiteral("RecorderCommandHandler"), [&] {
        switch (Index) {
        case 0:
            m_VoiceNote->RewindNote();
            break;
        case 1:
            m_VoiceNote->ForwardNote();
            break;
        case 2:
            m_VoiceNote->PlayNote();
            break;
        case 3:
            m_VoiceNote->StopNote();
            break;
        case 4:
            m_VoiceNote->RecordNote();
            break;
        case -2:
            m_toolsCommands->mnuToolsTellvaneVoiceNotes_Click();
            break;
        default:
            break;
        }
    });
}
