// SPDX-License-Identifier: GPL-2.0-or-later
// The panel along the main window's left edge: the select-patient and
// recorder buttons, the step-through button, the time since the current
// patient was opened, and the vertical menu.
#include "frmmdi.h"
#include "frmmdi_p.h"

#include "controls/latchingtoolbutton.h"
#include "core/openpatienttable.h"
#include "documents/frmrecorder.h"
#include "patient/panelvalueaccessible.h"
#include "platform/clock/clock.h"
#include "platform/vb/dates.h"
#include "shell/frmimages.h"
#include "shell/patientverticalmenu.h"
#include "shell/verticalmenu.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

using namespace MainWindowInternal;

// Builds the panel at the main window's left edge and keeps its patient timer up to date.
// buildPanel() creates the widgets, stores those needed later in members of frmMDI, stacks them in
// one column and fixes the panel's width from the filled menu. The buttons' signals lead to the
// front desk, the recorder bar and the recorder's popup menu, while the vertical menu's go to
// PatientVerticalMenu. OpenTimer_Timer() then rewrites the label made here from the open-patient
// table, so the panel must be built before it first runs.
QWidget *frmMDI::buildPanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(u"cMainToolBar"_s);
    panel->setFrameShape(QFrame::StyledPanel);

    m_cToolBarButton = new LatchingToolButton(panel);
    m_cToolBarButton->setObjectName(u"cToolBarButton_3"_s);
    m_cToolBarButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_cToolBarButton->setText(u"Select Patient"_s);
    m_cToolBarButton->setToolTip(u"Select Patient"_s);
    m_cToolBarButton->setAccessibleName(u"Select Patient"_s);
    m_cToolBarButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_cToolBarButton->setFocusPolicy(Qt::StrongFocus);
    m_cToolBarButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // cToolBarButton_Click() ignores the number it is given and shows the front desk.
    connect(
        m_cToolBarButton, &LatchingToolButton::latched, this, [this] { cToolBarButton_Click(3); });

    // Shows and hides the recorder bar; its menu on a right click.
    m_cRecorder = new QToolButton(panel);
    m_cRecorder->setObjectName(u"cRecorder"_s);
    m_cRecorder->setCheckable(true);
    m_cRecorder->setText(u"Recorder"_s);
    m_cRecorder->setToolTip(u"Recorder"_s);
    m_cRecorder->setAccessibleName(u"Recorder"_s);
    m_cRecorder->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    m_cRecorder->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_cRecorder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_cRecorder->setFocusPolicy(Qt::StrongFocus);
    // Without this policy Qt would not emit customContextMenuRequested, and the right click would
    // bring up no recorder menu.
    m_cRecorder->setContextMenuPolicy(Qt::CustomContextMenu);
    // toggled also fires when code changes the checked state, so the bar follows the button
    // however it is set. m_frmRecorder must exist before the first toggle.
    connect(m_cRecorder, &QToolButton::toggled, this,
        [this](bool shown) { m_frmRecorder->setVisible(shown); });
    connect(m_cRecorder, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The signal gives the point in the button's own coordinates, and the popup needs it on
        // the screen.
        m_frmImages->popup(u"mnuMDIRecorder"_s, m_cRecorder, m_cRecorder->mapToGlobal(at));
    });

    m_cQuaddle = new QToolButton(panel);
    m_cQuaddle->setObjectName(u"cQuaddle"_s);
    m_cQuaddle->setCheckable(true);
    m_cQuaddle->setToolTip(u"Quaddle text generation"_s);
    m_cQuaddle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_cQuaddle->setFocusPolicy(Qt::StrongFocus);

    m_lblOpenTimer = new QLabel(u"00:00"_s, panel);
    m_lblOpenTimer->setObjectName(u"lblOpenTimer"_s);
    m_lblOpenTimer->setAlignment(Qt::AlignCenter);
    PanelValueAccessible::setCaption(m_lblOpenTimer, u"Time since the patient was opened"_s);
    QFont font = m_lblOpenTimer->font();
    font.setBold(true);
    m_lblOpenTimer->setFont(font);

    m_VMPat = new VerticalMenu(panel);
    m_VMPat->setObjectName(u"VMPat"_s);
    // The menu is filled before the panel's width is worked out below, since its size hint has to
    // cover the captions.
    PatientVerticalMenu::fill(*m_VMPat);
    connect(m_VMPat, &VerticalMenu::itemClick, this, &PatientVerticalMenu::VMPat_ItemClick);
    connect(m_VMPat, &VerticalMenu::menuClick, this, &PatientVerticalMenu::VMPat_MenuClick);

    auto *lines = new QVBoxLayout(panel);
    lines->setContentsMargins(2, 22, 2, 2);
    lines->addWidget(m_cToolBarButton);
    lines->addWidget(m_cRecorder);
    auto *line0 = new QFrame(panel);
    line0->setObjectName(u"Line1_0"_s);
    line0->setFrameShape(QFrame::HLine);
    lines->addWidget(line0);
    lines->addWidget(m_cQuaddle);
    lines->addWidget(m_lblOpenTimer);
    auto *line1 = new QFrame(panel);
    line1->setObjectName(u"Line1_1"_s);
    line1->setFrameShape(QFrame::HLine);
    lines->addWidget(line1);
    // A long group of the menu scrolls in the panel rather than make the
    // main window taller than the screen.
    auto *scroller = new QScrollArea(panel);
    scroller->setObjectName(u"VMPatScroller"_s);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidgetResizable(true);
    // The scroll area takes over the menu as its child. As the area is resizable, the menu is
    // stretched to the width of the view.
    scroller->setWidget(m_VMPat);
    // The stretch of 1 gives the menu all the height the other rows leave over.
    lines->addWidget(scroller, 1);
    // The panel keeps its old width unless an item's caption needs more: no
    // caption is cut short, also beside the scroll bar.
    const QMargins margins = lines->contentsMargins();
    panel->ensurePolished(); // the captions measured in the style they are shown in
    // The width is the larger of the fixed minimum and what the menu needs. With a hint of 120,
    // margins of 2 and 2, a frame of 1 and a scroll bar of 16, the menu needs 120 + 4 + 2 + 16 =
    // 142 pixels. Leaving out the scroll bar would cut captions once a long group scrolls, as
    // horizontal scrolling is off.
    panel->setFixedWidth(qMax(1455 / TwipsPerPixel,
        m_VMPat->sizeHint().width() + margins.left() + margins.right() + 2 * panel->frameWidth()
            + scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller)));
    return panel;
}

void frmMDI::OpenTimer_Timer()
{
    static const QColor green(0, 192, 0);
    static const QColor red(255, 0, 0);
    QPalette palette = m_lblOpenTimer->palette();
    const OpenPatientTable *patients = openPatientTable();
    // A missing table counts like a table without a current patient: both give -1 and reset the
    // label to a green "00:00".
    const int active = patients ? patients->gActivePatient() : -1;
    if (active == -1) {
        m_lblOpenTimer->setText(u"00:00"_s);
        palette.setColor(QPalette::WindowText, green);
        m_lblOpenTimer->setPalette(palette);
        m_lblOpenTimer->update();
        return;
    }
    const QDateTime openedAt = patients->OpenedAt(active);
    qint64 seconds = 0;
    // An unset opening time, invalid or the zero date, leaves the count at 0. A clock set back
    // since the opening would give a negative difference, which is raised to 0.
    if (openedAt.isValid() && openedAt != Vb::zeroDate())
        seconds = qMax<qint64>(0, Vb::dateDiff(u"s", openedAt, Clock::now()));
    const qint64 minutes = seconds / 60;
    const qint64 rest = seconds % 60;
    // The colour depends on whole minutes: 299 seconds are 4 minutes and 59 seconds, shown "04:59"
    // in green, while 300 seconds give "05:00" in red.
    palette.setColor(QPalette::WindowText, minutes < 5 ? green : red);
    m_lblOpenTimer->setPalette(palette);
    // Two digits are a minimum and there are no hours: 65 seconds read "01:05" and 6000 seconds
    // "100:00".
    m_lblOpenTimer->setText(
        u"%1:%2"_s.arg(minutes, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0')));
    m_lblOpenTimer->update();
}
