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

namespace {

const QString ObjectName = QStringLiteral("frmImages");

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
    setWindowTitle(QStringLiteral("Form1"));

    QMenu *notes = addMenu(QStringLiteral("mnuSOAPNotes"), QStringLiteral("SOAPContext"));
    addItems(notes, QStringLiteral("mnuSOAPNotesItem"),
        { QStringLiteral("&Print notes..."), QStringLiteral("Customize Categories..."),
            QStringLiteral("Customize Initials..."), QStringLiteral("Refresh List"),
            QStringLiteral("Delete"), QStringLiteral("-"), QStringLiteral("Properties...") },
        [this](int index) { mnuSOAPNotesItem_Click(index); });
    const QList<QAction *> noteItems = notes->actions();
    noteItems.at(1)->setVisible(false);
    noteItems.at(1)->setEnabled(false);
    noteItems.at(2)->setVisible(false);

    addItems(addMenu(QStringLiteral("mnuRichText"), QStringLiteral("RichText")),
        QStringLiteral("mnuRichTextItem"),
        { QStringLiteral("Undo"), QStringLiteral("-"), QStringLiteral("Redo"), QStringLiteral("-"),
            QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste"),
            QStringLiteral("-"), QStringLiteral("Select All"), QStringLiteral("-"),
            QStringLiteral("Toggle View") },
        [this](int index) { m_mainWindow->SOAPMainItemHandler(index, origin()); });

    addItems(addMenu(QStringLiteral("mnuGrid"), QStringLiteral("Grid")),
        QStringLiteral("mnuGridItem"), gridMenuCaptions(),
        [this](int index) { mnuGridItem_Click(index); });

    addItem(addMenu(QStringLiteral("mnuPlanModality"), QStringLiteral("PlanModality")),
        QStringLiteral("mnuModalityItem"), QStringLiteral("Customize Modalities..."),
        [this] { planItem(QStringLiteral("mnuModalityItem_Click"), 2); });
    addItem(addMenu(QStringLiteral("mnuPlanRegion"), QStringLiteral("PlanRegion")),
        QStringLiteral("mnuRegionItem"), QStringLiteral("Customize Regions..."),
        [this] { planItem(QStringLiteral("mnuRegionItem_Click"), 3); });

    // The orthopaedic test menu's items have no command of their own.
    QMenu *tests = addMenu(QStringLiteral("mnuON"), QStringLiteral("ONContext"));
    addItem(tests, QStringLiteral("mnuONFindTest_0"), QStringLiteral("Search"));
    addItem(tests, QStringLiteral("mnuONItem_1"), QStringLiteral("Perform"));
    addItem(tests, QStringLiteral("mnuONItem_2"), QStringLiteral("-"));
    addItem(tests, QStringLiteral("mnuONItem_3"), QStringLiteral("Customize..."));

    // Menus that no window shows at present.
    addItems(addMenu(QStringLiteral("mnuPatientList"), QStringLiteral("PatientList")),
        QStringLiteral("mnuPatientListItem"), {});
    addMenu(QStringLiteral("mnuWindowsList"), QStringLiteral("WindowsList"));
    addItem(addMenu(QStringLiteral("mnuPlanVisitStatus"), QStringLiteral("PlanVisitStatus")),
        QStringLiteral("mnuVisitStatusItem"), QStringLiteral("Customize Visit Statuses..."),
        [this] { planItem(QStringLiteral("mnuVisitStatusItem_Click"), 1); });
    QMenu *recorder = addMenu(QStringLiteral("mnuMDIRecorder"), QStringLiteral("Recorder"));
    const std::pair<const char *, int> recorderItems[] = { { "Show Recorder", -1 }, { "Play", 2 },
        { "Record", 4 }, { "Rewind", 0 }, { "Forward", 1 }, { "Stop", 3 } };
    int element = 0;
    for (const auto &[caption, command] : recorderItems) {
        const int code = command;
        addItem(recorder, QStringLiteral("mnuMDIRecorderItem_%1").arg(element++),
            QLatin1StringView(caption), [this, code] { recorderItem(code); });
    }
    addItem(recorder, QStringLiteral("mnuMDIRecorderTranscribe"),
        QStringLiteral("Transcribe Voice Notes"));

    Form_Load();
}

frmImages::~frmImages() = default;

void frmImages::Form_Load()
{
    ErrorTrap trap(ObjectName, QStringLiteral("Form_Load"));
    trap.setMessage(QStringLiteral("Unable to initialize patient windows."));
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
    ErrorTrap trap(ObjectName, QStringLiteral("mnuGridItem_Click"));
    trap.setSuppressDialog(true);
    trap.run(10, [&] { GridMenuOn(origin(), Index); });
}

void frmImages::planItem(const QString &procedure, int index)
{
    ErrorTrap trap(ObjectName, procedure);
    trap.setSuppressDialog(true);
    trap.run(10, [&] {
        if (ShellSession *session = shell(); session && session->commands.planItemHandler)
            session->commands.planItemHandler(index);
    });
}

void frmImages::recorderItem(int command)
{
    ErrorTrap trap(ObjectName, QStringLiteral("mnuMDIRecorderItem_Click"));
    trap.setSuppressDialog(true);
    trap.run(10, [&] { m_mainWindow->RecorderCommandHandler(command); });
}
