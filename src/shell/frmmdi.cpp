// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmmdi.h"
#include "frmmdi_p.h"

#include "controls/latchingtoolbutton.h"
#include "core/appinfo.h"
#include "core/clssgdatabase.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/modlogs.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "core/openpatienttable.h"
#include "documents/clsdocument.h"
#include "documents/clsvoicenotes.h"
#include "documents/documentwindows.h"
#include "documents/frmrecorder.h"
#include "patient/patientsession.h"
#include "platform/settings/settings.h"
#include "platform/vb/conversion.h"
#include "schedule/frontdeskaccess.h"
#include "schedule/schedulewindows.h"
#include "shell/clstbsections.h"
#include "shell/frmimages.h"
#include "shell/frmsharedimages.h"
#include "shell/mainwindowchildren.h"
#include "shell/mainwindowmenus.h"
#include "shell/mainwindowpanel.h"
#include "shell/modmain.h"
#include "shell/romsortorder.h"
#include "shell/shellappointmentbookhost.h"
#include "shell/shellfrontdeskhost.h"
#include "shell/signedinlabel.h"
#include "shell/soapedititems.h"
#include "shell/statbar.h"
#include "shell/stepthroughnote.h"
#include "shell/systemmemory.h"
#include "shell/toolsmenu.h"
#include "shell/verticalmenu.h"
#include "shell/windowplacement.h"
#include "soap/soapwindows.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

using namespace MainWindowInternal;

namespace {

// Builds the main window, loads it, and sees to its timers and its closing. The constructor
// creates the window area, panel, recorder, menus and timers and connects them; Form_Load then
// runs the start-up steps in order, up to showing the front desk. After that, many calls are
// passed on to the children, the menus, the panel or the voice notes. The shell session is shared
// by all of this: while it is marked working, closeEvent refuses to close. On closing, the
// position is saved in twips, and GetMainWindowPos reads it back at the next start.
const QString PositionSection = u"Main Window"_s;
// Below this much physical memory the hardware advice is shown.
constexpr qint64 RecommendedMemory = 0x7000000;

} // namespace

// The order matters: the office windows are registered in m_children, and the menus are given the
// children, the panel's vertical menu and the voice notes, so those exist first.
// registerPatientControls looks up actions by name and therefore follows the menus.
frmMDI::frmMDI(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(ObjectName);
    setAttribute(Qt::WA_DeleteOnClose);
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(u"MDIClient"_s);
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A window that closes hands the front to the one used before it, so
    // that a saved exam leaves the user in the patient's visit.
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    m_children = std::make_unique<MainWindowChildren>(*m_mdiArea);
    registerOfficeWindows();

    auto *central = new QWidget(this);
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_panel = new MainWindowPanel(central);
    layout->addWidget(m_panel);
    layout->addWidget(m_mdiArea, 1);
    setCentralWidget(central);
    connect(m_panel->selectPatientButton(), &LatchingToolButton::latched, this,
        [this] { cToolBarButton_Click(3); });
    m_VoiceNote = new clsVoiceNotes(this);
    m_frmRecorder = new frmRecorder([this](int index) { RecorderCommandHandler(index); }, this);
    m_frmRecorder->setObjectName(u"frmRecorder"_s);
    QToolButton *recorder = m_panel->recorderButton();
    connect(
        m_frmRecorder, &frmRecorder::OnHide, recorder, [recorder] { recorder->setChecked(false); });
    // The bar and the button follow each other without a loop: when the bar hides, the button is
    // released, which calls hide() on a bar already hidden, and toggled is sent only when the
    // checked state changes.
    connect(recorder, &QToolButton::toggled, this, [this](bool down) {
        if (down)
            m_frmRecorder->showWithin(QRect(m_mdiArea->mapToGlobal(QPoint()), m_mdiArea->size()));
        else
            m_frmRecorder->hide();
    });
    // The handler reads m_frmImages when the menu is asked for, so it can be connected before that
    // window is created further down.
    connect(m_panel, &MainWindowPanel::recorderMenuRequested, this, [this](const QPoint &at) {
        m_frmImages->popup(u"mnuMDIRecorder"_s, m_panel->recorderButton(), at);
    });
    m_menus = new MainWindowMenus(
        *this, *m_children, m_patientControls, *m_panel->verticalMenu(), *m_VoiceNote);
    m_stepThrough = new StepThroughNote(m_panel->quaddleButton(), this);
    m_frmImages = new frmImages(this);
    m_frmSharedImages = new frmSharedImages(this);

    m_OpenTimer = new QTimer(this);
    m_OpenTimer->setObjectName(u"OpenTimer"_s);
    m_OpenTimer->setInterval(500);
    connect(m_OpenTimer, &QTimer::timeout, this, &frmMDI::OpenTimer_Timer);
    m_cMainTimer = new QTimer(this);
    m_cMainTimer->setObjectName(u"cMainTimer"_s);
    m_cMainTimer->setInterval(15000);
    connect(m_cMainTimer, &QTimer::timeout, this, &frmMDI::cMainTimer_Timer);

    // Without a patient table at this moment no connection is made, and the menus then change only
    // when RefreshMenuStates is called directly.
    if (OpenPatientTable *patients = openPatientTable())
        connect(patients, &OpenPatientTable::patientsChanged, this, &frmMDI::RefreshMenuStates);
    registerPatientControls();
    resize(1024, 720);
    RefreshMenuStates();
}

void frmMDI::registerOfficeWindows()
{
    OfficeWindows &windows = m_children->officeWindows();
    // The hosts are passed as factories, not as finished objects, so the registered windows decide
    // when one is made. The appointment book's host also gets this window.
    registerScheduleWindows(
        windows, [] { return std::make_unique<ShellFrontDeskHost>(); },
        [this] { return std::make_unique<ShellAppointmentBookHost>(this); });
    registerDocumentWindows(windows);
    registerSoapOfficeWindows(windows);
}

void frmMDI::registerPatientControls()
{
    // The search goes by object name and gives nullptr for a name it does not find, so renaming an
    // action elsewhere leaves its entry here empty without an error.
    const auto action
        = [this](const char *name) { return findChild<QAction *>(QLatin1String(name)); };
    m_patientControls.mnuFileExit = action("mnuFileExit");
    m_patientControls.mnuFileClosePatient = action("mnuFileClosePatient");
    m_patientControls.mnuFileCloseAllPatient = action("mnuFileCloseAllPatient");
    m_patientControls.mnuFileNewPatient = action("mnuFileNewPatient");
    m_patientControls.cQuaddle = m_panel->quaddleButton();
    m_patientControls.VMPat = m_panel->verticalMenu();
    m_patientControls.setVMPatGroup
        = [menu = m_panel->verticalMenu()](int group) { menu->setCurrentMenu(group); };
    // Handed over last, when every entry above has been filled in.
    if (PatientSession *patients = PatientSession::current())
        patients->setMainWindowControls(m_patientControls);
}

frmMDI::~frmMDI()
{
    // The children go after this object: nothing of theirs may reach it then.
    m_children.reset();
    // QObject would cut this connection only in its own destructor, after the members of this
    // class are gone; a change of patients in between would run RefreshMenuStates on a
    // half-destroyed window.
    if (OpenPatientTable *patients = openPatientTable())
        patients->disconnect(this);
}

// Runs start-up as numbered steps, each under the same error trap. The first one that fails ends
// the loading, so a later step can rely on the earlier ones.
void frmMDI::Form_Load()
{
    ErrorTrap trap(ObjectName, u"MDIForm_Load"_s);
    trap.setMessage(QLatin1String("Unable to load ") + AppInfo::title());
    // Gives true when the body ran without an error. Otherwise it sets m_closePending, which
    // event() acts on, and the caller returns at once.
    const auto step = [&](int statement, const std::function<void()> &body) {
        if (trap.run(statement, body))
            return true;
        m_closePending = true;
        return false;
    };
    // From here closeEvent turns down every request to close until the flag is cleared.
    if (!step(1, [] { shell().gSpinolog().setWorking(true); }))
        return;
    if (!step(2, [] {
            // The limit 0x7000000 is 117,440,512 bytes, or 112 MB, a little below the 128 MB named
            // in the text: a computer reporting 120 MB gets no message. A size of zero or less is
            // taken as unknown and also passes.
            const qint64 memory = SystemMemory::physicalBytes();
            if (memory > 0 && memory < RecommendedMemory)
                MsgBox(u"This computer has LESS than the recommended minimum of 128MB "
                       "physical RAM.  Please upgrade your hardware to at least 128MB "
                       "RAM, or preferably 256MB RAM."_s,
                    MsgBoxStyle::OKOnly, u"HARDWARE UPGRADE RECOMMENDATION"_s);
        }))
        return;
    if (!step(3, [this] { SetMDIWindowPosition(this); }))
        return;
    // Comes after SetMDIWindowPosition because it starts from the present geometry and replaces
    // only the values that were stored.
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
            SetStatusFlag(environment.SpoolMode(), u"S"_s);
            SetStatusFlag(environment.RedirectMode(), u"Rd"_s);
        }))
        return;
    if (!step(11, [this] { InitializeDesktop(); }))
        return;
    // The note writes the range-of-motion tables in this order; a failure
    // has been told and leaves the order empty.
    if (!step(12, [this] { GetROMSortOrder(); }))
        return;
    // Lets waiting events, such as painting, be handled before the front desk is loaded.
    QCoreApplication::processEvents();
    // Timers may start before the desk is there: cMainTimer_Timer does nothing while frontDesk()
    // is nullptr.
    if (!step(13, [this] {
            m_OpenTimer->start();
            m_cMainTimer->start();
            ShowFrontDesk();
        }))
        return;
    // What an interrupted run left behind is dealt with before a new voice note is started.
    if (!step(14, [this] {
            m_VoiceNote->FinishInterruptedSaves();
            clsDocument::removeInterruptedSaves();
            m_VoiceNote->StartVoiceNote(QString(), u"[Unassigned]"_s);
        }))
        return;
    // No step follows, so the result is not tested; a failure still sets m_closePending.
    step(15, [] { WriteApplicationLog(true, u"Spinolog.log"_s); });
}

bool frmMDI::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_closePending) {
        // The zero timer puts close() off until this activation event has been delivered.
        // m_closePending is not reset, so if closeEvent refuses, the next activation tries again.
        QTimer::singleShot(0, this, [this] { close(); });
    }
    return QMainWindow::event(event);
}

// Everything that can refuse comes first; the timer, the saved position and the log are touched
// only once closing is certain. A new question to the user belongs before that point.
void frmMDI::closeEvent(QCloseEvent *event)
{
    // Refused while the program works (start-up, default windows, clean-up).
    if (working()) {
        event->ignore();
        return;
    }
    // A voice note recorded but not saved is not dropped without a question.
    if (!m_VoiceNote->mayDropRecording()) {
        event->ignore();
        return;
    }
    // Nor is an ink note edited but not saved: the window asks as it closes.
    if (QWidget *annotation = m_menus ? m_menus->toolsCommands()->annotationWindow() : nullptr;
        annotation && !annotation->close()) {
        event->ignore();
        return;
    }
    // A patient window that refuses to close keeps the program running.
    bool closed = true;
    // closed starts as true, so an error inside CloseAllPatients does not keep the program open;
    // only a plain refusal does.
    ignoringErrors([&closed] { closed = shell().openPatients().CloseAllPatients(); });
    if (!closed) {
        event->ignore();
        return;
    }
    // Each closing step is wrapped on its own, so an error in one, such as saving the position,
    // does not keep the rest from running. ExitApplication comes last.
    ignoringErrors([this] { m_cMainTimer->stop(); });
    ignoringErrors([this] { SaveMainWindowPos(); });
    ignoringErrors([] { WriteApplicationLog(false, u"Spinolog.log"_s); });
    ignoringErrors([this] { hide(); });
    ignoringErrors([] { ExitApplication(); });
    // The window has WA_DeleteOnClose, so accepting the event also leads to its deletion.
    event->accept();
}

void frmMDI::InitializeDesktop()
{
    ErrorTrap trap(ObjectName, u"InitializeDesktop"_s);
    trap.setSuppressDialog(true);
    // Errors are handled inside this method, so step 11 of Form_Load goes on without the sections.
    // The parent, name and owner are set before Display, which works from them.
    trap.run(10, [this] {
        clsTBSections *sections = shell().gTBSections.get();
        if (!sections)
            return;
        sections->ParentForm = this;
        sections->Name = u"MAINTOOLBAR"_s;
        sections->setOwner(shell().gCurrentUserName);
        sections->Display();
    });
}

void frmMDI::RefreshMenuStates()
{
    const OpenPatientTable *patients = openPatientTable();
    // A missing patient table counts as no open patients. That is the case when the constructor
    // calls this before the patient session has started.
    applyOpenPatientCount(m_patientControls, patients ? patients->gOpenPatientCount() : 0);
    ShellSession *session = ShellSession::current();
    // Changing the user needs a signed-in attendant. The tests run from left to right, so
    // gSpinolog() is not asked for before hasSpinolog() has confirmed it.
    if (QAction *changeUser = findChild<QAction *>(u"mnuFileChangeUser"_s))
        changeUser->setEnabled(
            session && session->hasSpinolog() && session->gSpinolog().Attendant() != nullptr);
}

// Restores what SaveMainWindowPos wrote. Each value stands alone: one that is missing or not a
// number leaves that side of the present geometry as it is.
void frmMDI::GetMainWindowPos()
{
    ErrorTrap trap(ObjectName, u"GetMainWindowPos"_s);
    trap.setSuppressDialog(true);
    trap.run(10, [this] {
        const QString title = AppInfo::title();
        // Each value is applied when it is a number other than -1.
        const auto stored
            = [&](const QString &key, const QString &defaultValue) -> std::optional<int> {
            const QString text = Settings::getSetting(title, PositionSection, key, defaultValue);
            // The marker -1 cannot clash with a saved coordinate, since those are multiples of 15:
            // a left edge at pixel -1 is stored as -15.
            if (!Vb::isNumeric(text) || text.trimmed() == QLatin1String("-1"))
                return std::nullopt;
            return Vb::cLng(text);
        };
        QRect area = geometry();
        bool restored = false;
        if (const auto left = stored(u"Left"_s, u"-1"_s)) {
            // Stored values are twips: 1500 gives pixel 100. moveLeft and moveTop keep the size,
            // while setHeight and setWidth keep the top left corner.
            area.moveLeft(*left / TwipsPerPixel);
            restored = true;
        }
        if (const auto top = stored(u"Top"_s, u"-1"_s)) {
            area.moveTop(*top / TwipsPerPixel);
            restored = true;
        }
        if (const auto height = stored(u"Height"_s, u"-1"_s)) {
            // The division drops the remainder, so a stored height of 10 would give 0; at least
            // one pixel is kept.
            area.setHeight(qMax(1, *height / TwipsPerPixel));
            restored = true;
        }
        if (const auto width = stored(u"Width"_s, u"-1"_s)) {
            area.setWidth(qMax(1, *width / TwipsPerPixel));
            restored = true;
        }
        // A position saved on a screen that is gone (or never reached) is
        // brought back, title bar and all.
        setGeometry(WindowPlacement::keptOnScreen(area));
        // A minimised state is never saved, so never restored. The first
        // start on a workstation uses the whole screen.
        const auto state = stored(u"WindowState"_s, u"0"_s);
        // A state of 2 means maximised, as SaveMainWindowPos writes it. The state is not counted
        // in restored, so with no stored position or size the window is maximised even when the
        // state reads 0. The geometry is set before this, which makes it the size the window
        // returns to when it is no longer maximised.
        if (!restored || (state && *state == 2))
            setWindowState(windowState() | Qt::WindowMaximized);
    });
}

void frmMDI::SaveMainWindowPos()
{
    ErrorTrap trap(ObjectName, u"SaveMainWindowPos"_s);
    trap.setSuppressDialog(true);
    trap.run(10, [this] {
        // A minimised window writes nothing, so the values of an earlier save stay in force.
        if (isMinimized())
            return;
        const QString title = AppInfo::title();
        // For a maximised window this is the geometry it would return to, not the full screen; the
        // current geometry serves only when Qt has no valid one.
        const QRect area = normalGeometry().isValid() ? normalGeometry() : geometry();
        const auto save = [&](const QString &key, int value) {
            Settings::saveSetting(title, PositionSection, key, QString::number(value));
        };
        save(u"WindowState"_s, isMaximized() ? 2 : 0);
        // Pixels become twips again: a left edge at 100 is written as 1500, which GetMainWindowPos
        // divides back to 100.
        save(u"Left"_s, area.left() * TwipsPerPixel);
        save(u"Top"_s, area.top() * TwipsPerPixel);
        save(u"Height"_s, area.height() * TwipsPerPixel);
        save(u"Width"_s, area.width() * TwipsPerPixel);
    });
}

OfficeWindows &frmMDI::officeWindows()
{
    return m_children->officeWindows();
}

const OfficeWindows &frmMDI::officeWindows() const
{
    return m_children->officeWindows();
}

// This and the two methods below follow m_menus without a test, so they may be called only after
// the constructor has created the menus.
QMenu *frmMDI::patientMenu() const
{
    return m_menus->patientMenu();
}

QMenu *frmMDI::toolsMenu() const
{
    return m_menus->toolsMenu();
}

ToolsMenu *frmMDI::toolsCommands() const
{
    return m_menus->toolsCommands();
}

VerticalMenu *frmMDI::verticalMenu() const
{
    return m_panel->verticalMenu();
}

void frmMDI::updateWindowMenu()
{
    m_menus->updateWindowMenu();
}

void frmMDI::OpenTimer_Timer()
{
    m_panel->showTimeSinceOpened(openPatientTable());
}

FrontDeskAccess *frmMDI::frontDesk() const
{
    return m_children->frontDesk();
}

// Does nothing while the children are closing or any hold is open. Holds are counted, so after two
// calls of holdFrontDesk(true) it takes two releases before the desk can come forward again.
void frmMDI::ShowFrontDesk()
{
    // Not while the program ends: a window closing then brings back neither
    // the desk nor the main window.
    if (m_children->closingChildren() || m_frontDeskHeld > 0)
        return;
    // Showing the front desk shows the main window.
    if (!isVisible())
        show();
    m_children->showOfficeWindow(FrontDeskKey);
}

void frmMDI::closeChildren()
{
    m_children->closeChildren();
}

// The index is not used: every value shows the front desk.
void frmMDI::cToolBarButton_Click(int)
{
    ShowFrontDesk();
}

void frmMDI::PatientListCommandHandler(qint16 Cmd, qint16 Index)
{
    ErrorTrap trap(ObjectName, u"PatientListCommandHandler"_s);
    trap.setSuppressDialog(true);
    // A command other than 4 is ignored. An error while switching patients is trapped without a
    // dialog.
    trap.run(10, [&] {
        if (Cmd == 4)
            shell().openPatients().setActivePatient(Index);
    });
}

void frmMDI::cMainTimer_Timer()
{
    ErrorTrap trap(ObjectName, u"cMainTimer_Timer"_s);
    trap.setSuppressDialog(true);
    // The dialog is suppressed because this runs every 15 seconds; a lasting error would otherwise
    // put up a message at each tick.
    trap.run(10, [this] {
        if (FrontDeskAccess *desk = frontDesk())
            desk->FrontDeskTimerTick();
    });
}

void frmMDI::CancelQuaddle()
{
    m_stepThrough->CancelQuaddle();
}

void frmMDI::ShowAppointmentWindow()
{
    m_menus->toolsCommands()->ShowAppointmentWindow();
}

QWidget *frmMDI::showAppointmentBook()
{
    return m_children->showOfficeWindow(AppointmentBookKey);
}

void frmMDI::LoadWordmere()
{
    m_menus->toolsCommands()->wordmere().LoadWordmere();
}

QString frmMDI::GetROMSortOrder()
{
    // The leading :: picks the free function of the same name; without it the method would call
    // itself without end.
    return ::GetROMSortOrder();
}

void frmMDI::SOAPMainItemHandler(int Index, QWidget *origin)
{
    // The given origin wins over the active window. With neither, the target is nullptr and is
    // passed on as such.
    QWidget *target = origin;
    if (!target) {
        QMdiSubWindow *active = m_mdiArea->activeSubWindow();
        target = active ? active->widget() : nullptr;
    }
    ::SOAPMainItemHandler(target, Index);
}

// Serves the recorder bar through the callback given in the constructor. That callback is made
// before m_menus exists, which works because the member is read only when command -2 arrives.
void frmMDI::RecorderCommandHandler(int Index)
{
    ErrorTrap::runProcedure(ObjectName, u"RecorderCommandHandler"_s, [&] {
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
            m_menus->toolsCommands()->mnuToolsTellvaneVoiceNotes_Click();
            break;
        default:
            break;
        }
    });
}
