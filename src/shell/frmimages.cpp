// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmimages.h"

#include "core/errortrap.h"
#include "platform/widgets/standardicons.h"
#include "shell/clspatientforms.h"
#include "shell/frmmdi.h"
#include "shell/popuptargets.h"
#include "shell/shellsession.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

// Builds the program's pop-up menus and serves a small set of named pictures. The constructor
// makes each menu and ties the items that have a command to handlers that pass the choice on: to
// the main window, to the session's command hook, to GridMenuOn, or into the session's
// gPopupMenuChoice. The rich-text and grid commands also receive origin(). Handlers that need the
// session look it up at the moment of the click and do nothing without one.
const QString ObjectName = u"frmImages"_s;

ShellSession *shell()
{
    return ShellSession::current();
}

} // namespace

frmImages::frmImages(frmMDI *mainWindow)
    : PopupMenuWindow(mainWindow)
    , m_mainWindow(mainWindow)
{
    setObjectName(ObjectName);
    setWindowTitle(u"Form1"_s);

    QMenu *notes = addMenu(u"mnuSOAPNotes"_s, u"SOAPContext"_s);
    addItems(notes, u"mnuSOAPNotesItem"_s,
        { u"&Print notes..."_s, u"Customize Categories..."_s, u"Customize Initials..."_s,
            u"Refresh List"_s, u"Delete"_s, u"-"_s, u"Properties..."_s },
        [this](int index) { mnuSOAPNotesItem_Click(index); });
    // The positions count from the caption list: 1 is Customize Categories and 2 Customize
    // Initials. Dropping their captions would shift the rest; hiding them keeps Refresh List at 3
    // and Delete at 4.
    const QList<QAction *> noteItems = notes->actions();
    noteItems.at(1)->setVisible(false);
    noteItems.at(1)->setEnabled(false);
    noteItems.at(2)->setVisible(false);

    addItems(addMenu(u"mnuRichText"_s, u"RichText"_s), u"mnuRichTextItem"_s,
        { u"Undo"_s, u"-"_s, u"Redo"_s, u"-"_s, u"Cut"_s, u"Copy"_s, u"Paste"_s, u"-"_s,
            u"Select All"_s, u"-"_s, u"Toggle View"_s },
        [this](int index) { m_mainWindow->SOAPMainItemHandler(index, origin()); });

    addItems(addMenu(u"mnuGrid"_s, u"Grid"_s), u"mnuGridItem"_s, gridMenuCaptions(),
        [this](int index) { mnuGridItem_Click(index); });

    // The numbers given to planItem are catalogue numbers: 1 visit statuses, 2 modalities, 3
    // regions.
    addItem(addMenu(u"mnuPlanModality"_s, u"PlanModality"_s), u"mnuModalityItem"_s,
        u"Customize Modalities..."_s, [this] { planItem(u"mnuModalityItem_Click"_s, 2); });
    addItem(addMenu(u"mnuPlanRegion"_s, u"PlanRegion"_s), u"mnuRegionItem"_s,
        u"Customize Regions..."_s, [this] { planItem(u"mnuRegionItem_Click"_s, 3); });

    // The orthopaedic test menu's items have no command of their own.
    QMenu *tests = addMenu(u"mnuON"_s, u"ONContext"_s);
    addItem(tests, u"mnuONFindTest_0"_s, u"Search"_s);
    addItem(tests, u"mnuONItem_1"_s, u"Perform"_s);
    addItem(tests, u"mnuONItem_2"_s, u"-"_s);
    addItem(tests, u"mnuONItem_3"_s, u"Customize..."_s);

    // Menus that no window shows at present.
    addItems(addMenu(u"mnuPatientList"_s, u"PatientList"_s), u"mnuPatientListItem"_s, {});
    addMenu(u"mnuWindowsList"_s, u"WindowsList"_s);
    addItem(addMenu(u"mnuPlanVisitStatus"_s, u"PlanVisitStatus"_s), u"mnuVisitStatusItem"_s,
        u"Customize Visit Statuses..."_s, [this] { planItem(u"mnuVisitStatusItem_Click"_s, 1); });
    QMenu *recorder = addMenu(u"mnuMDIRecorder"_s, u"Recorder"_s);
    // The second value is the command code, which is independent of the menu order: Rewind is
    // mnuMDIRecorderItem_3 but sends 0.
    const std::pair<const char *, int> recorderItems[] = { { "Show Recorder", -1 }, { "Play", 2 },
        { "Record", 4 }, { "Rewind", 0 }, { "Forward", 1 }, { "Stop", 3 } };
    int element = 0;
    for (const auto &[caption, command] : recorderItems) {
        // A plain copy, since C++ before C++20 does not let a lambda capture a structured binding;
        // it is captured by value because the loop variables are gone when the item is clicked.
        const int code = command;
        addItem(recorder, u"mnuMDIRecorderItem_%1"_s.arg(element++), QLatin1StringView(caption),
            [this, code] { recorderItem(code); });
    }
    addItem(recorder, u"mnuMDIRecorderTranscribe"_s, u"Transcribe Voice Notes"_s);

    Form_Load();
}

frmImages::~frmImages() = default;

void frmImages::Form_Load()
{
    ErrorTrap trap(ObjectName, u"Form_Load"_s);
    trap.setMessage(u"Unable to initialize patient windows."_s);
    // Without a session or its gPatientForms this step does nothing and raises no error.
    trap.run(10, [] {
        if (ShellSession *session = shell(); session && session->gPatientForms)
            session->gPatientForms->InitCCAvalPatFormMenu();
    });
}

QPixmap frmImages::picture(const QString &name) const
{
    static const std::pair<const char *, QStyle::StandardPixmap> pictures[] = {
        { "cGenerateImage", QStyle::SP_MediaPlay },
        { "cNewImage", QStyle::SP_FileIcon },
        { "cImage_0", QStyle::SP_DialogYesButton },
        { "cImage_1", QStyle::SP_DialogNoButton },
        { "cImage_2", QStyle::SP_DialogResetButton },
        { "cSelImage_2", QStyle::SP_DialogApplyButton },
        { "cAnimationImage_0", QStyle::SP_ArrowRight },
        { "cAnimationImage_1", QStyle::SP_ArrowLeft },
    };
    // The disabled look is the enabled picture greyed.
    static const std::pair<const char *, const char *> disabled[]
        = { { "cGenerateDisabled", "cGenerateImage" }, { "cNewDisabled", "cNewImage" } };
    QString source = name;
    QIcon::Mode mode = QIcon::Normal;
    // A greyed name is first turned into its enabled picture and a mode: cNewDisabled becomes
    // cNewImage with QIcon::Disabled, which gives SP_FileIcon in grey. Other names pass through
    // unchanged, and one that is in neither table ends as a null pixmap.
    for (const auto &[greyed, of] : disabled) {
        if (name == QLatin1StringView(greyed)) {
            source = QLatin1StringView(of);
            mode = QIcon::Disabled;
        }
    }
    for (const auto &[control, standard] : pictures) {
        if (source == QLatin1StringView(control))
            return StandardIcons::icon(standard).pixmap(QSize(32, 32), mode);
    }
    return QPixmap();
}

void frmImages::mnuSOAPNotesItem_Click(int Index)
{
    // The note window that showed the menu reads the choice when it closes.
    if (ShellSession *session = shell())
        session->gPopupMenuChoice = qint16(Index);
}

void frmImages::mnuGridItem_Click(int Index)
{
    ErrorTrap trap(ObjectName, u"mnuGridItem_Click"_s);
    trap.setSuppressDialog(true);
    trap.run(10, [&] { GridMenuOn(origin(), Index); });
}

void frmImages::planItem(const QString &procedure, int index)
{
    // The procedure argument gives the trap the name of the menu item's own handler, since the
    // plan menus share this method. With no planItemHandler set in the session the click has no
    // effect.
    ErrorTrap trap(ObjectName, procedure);
    trap.setSuppressDialog(true);
    trap.run(10, [&] {
        if (ShellSession *session = shell(); session && session->commands.planItemHandler)
            session->commands.planItemHandler(index);
    });
}

void frmImages::recorderItem(int command)
{
    ErrorTrap trap(ObjectName, u"mnuMDIRecorderItem_Click"_s);
    trap.setSuppressDialog(true);
    // The command is a code from the recorder table in the constructor, -1 to 4, not the item's
    // position.
    trap.run(10, [&] { m_mainWindow->RecorderCommandHandler(command); });
}
