// SPDX-License-Identifier: GPL-2.0-or-later
#include "mainwindowpanel.h"
#include "ui_mainwindowpanel.h"

#include "core/openpatienttable.h"
#include "patient/panelvalueaccessible.h"
#include "platform/clock/clock.h"
#include "platform/vb/dates.h"
#include "platform/widgets/pressbuttonaccessible.h"
#include "platform/widgets/standardicons.h"
#include "shell/frmmdi_p.h"
#include "shell/patientverticalmenu.h"

#include <QStyle>

using namespace Qt::StringLiterals;

// Sets up the panel beside the work area, with its buttons, the patient's vertical menu and the
// time since the patient was opened. Clicks in the menu go to PatientVerticalMenu, while a right
// click on the recorder button is passed on as a signal with its screen position. The time label
// changes only when showTimeSinceOpened() is called, so a caller has to repeat that call to keep
// it running.
MainWindowPanel::MainWindowPanel(QWidget *parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::MainWindowPanel>())
{
    // Creates the widgets that every later line uses, so it has to come first.
    ui->setupUi(this);
    ui->cToolBarButton_3->setIcon(StandardIcons::icon(QStyle::SP_FileDialogContentsView));
    ui->cRecorder->setIcon(StandardIcons::icon(QStyle::SP_MediaVolume));
    // Down while the recorder bar shows: a toggle button, not a check box.
    PressButtonAccessible::installToggle(ui->cRecorder);
    connect(ui->cRecorder, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &at) { Q_EMIT recorderMenuRequested(ui->cRecorder->mapToGlobal(at)); });
    PanelValueAccessible::setCaption(ui->lblOpenTimer, u"Time since the patient was opened"_s);

    PatientVerticalMenu::fill(*ui->VMPat);
    connect(ui->VMPat, &VerticalMenu::itemClick, this, &PatientVerticalMenu::VMPat_ItemClick);
    connect(ui->VMPat, &VerticalMenu::menuClick, this, &PatientVerticalMenu::VMPat_MenuClick);

    // The panel keeps its old width unless an item's caption needs more: no
    // caption is cut short, also beside the scroll bar.
    const QMargins margins = ui->lines->contentsMargins();
    ensurePolished(); // the captions measured in the style they are shown in
    const QScrollArea *scroller = ui->VMPatScroller;
    // Room for the scroll bar is counted even while it is hidden. With a menu hint of 100, margins
    // of 4 and 4, a frame of 1 and a bar of 16, the need is 100 + 8 + 2 + 16 = 126. It is measured
    // once, so items added later do not widen the panel.
    setFixedWidth(qMax(1455 / MainWindowInternal::TwipsPerPixel,
        ui->VMPat->sizeHint().width() + margins.left() + margins.right() + 2 * frameWidth()
            + scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller)));
}

// Defined here, where the generated form class is complete, as its owning pointer needs that to
// delete it.
MainWindowPanel::~MainWindowPanel() = default;

LatchingToolButton *MainWindowPanel::selectPatientButton() const
{
    return ui->cToolBarButton_3;
}

QToolButton *MainWindowPanel::recorderButton() const
{
    return ui->cRecorder;
}

QToolButton *MainWindowPanel::quaddleButton() const
{
    return ui->cQuaddle;
}

VerticalMenu *MainWindowPanel::verticalMenu() const
{
    return ui->VMPat;
}

void MainWindowPanel::showTimeSinceOpened(const OpenPatientTable *patients)
{
    static const QColor green(0, 192, 0);
    static const QColor red(255, 0, 0);
    QLabel *label = ui->lblOpenTimer;
    QPalette palette = label->palette();
    const int active = patients ? patients->gActivePatient() : -1;
    // No table and no active patient look the same: a green 00:00.
    if (active == -1) {
        label->setText(u"00:00"_s);
        palette.setColor(QPalette::WindowText, green);
        label->setPalette(palette);
        label->update();
        return;
    }
    const QDateTime openedAt = patients->OpenedAt(active);
    qint64 seconds = 0;
    // A missing or zero opening time counts as 0 seconds, and so does one later than the clock,
    // which would otherwise give a negative time.
    if (openedAt.isValid() && openedAt != Vb::zeroDate())
        seconds = qMax<qint64>(0, Vb::dateDiff(u"s", openedAt, Clock::now()));
    const qint64 minutes = seconds / 60;
    const qint64 rest = seconds % 60;
    // The colour turns at five full minutes: 299 seconds show 04:59 in green, 300 show 05:00 in
    // red.
    palette.setColor(QPalette::WindowText, minutes < 5 ? green : red);
    label->setPalette(palette);
    // Two digits are a minimum, not a limit: 65 seconds give 01:05 and 6000 give 100:00, as
    // minutes are not carried into hours.
    label->setText(
        u"%1:%2"_s.arg(minutes, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0')));
    label->update();
}
