// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmrecorder.h"
#include "ui_frmrecorder.h"

#include "core/errortrap.h"
#include "platform/widgets/escapecloses.h"
#include "platform/widgets/pressbuttonaccessible.h"
#include "platform/widgets/standardicons.h"

#include <QPainter>
#include <QRect>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A red dot: the record button's picture.
QIcon recordIcon()
{
    QPixmap dot(16, 16);
    // A new pixmap has undefined contents; without the fill, the area around the dot could show
    // anything.
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(200, 0, 0));
    painter.setPen(Qt::NoPen);
    // 12 pixels wide from 2 on, which leaves a margin of 2 on each side of the 16.
    painter.drawEllipse(QRectF(2, 2, 12, 12));
    return QIcon(dot);
}

} // namespace

// The number in a button's name ties everything together: it finds the button in the form, picks
// its picture and is what m_command receives. The form must hold a QToolButton for each of cCmd_0
// to cCmd_10, because the results of findChild() are used without a null check.
frmRecorder::frmRecorder(Command command, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , ui(std::make_unique<Ui::frmRecorder>())
    , m_command(std::move(command))
{
    ui->setupUi(this);
    EscapeCloses::install(this);
    const std::pair<int, QStyle::StandardPixmap> pictures[] = {
        { 10, QStyle::SP_FileIcon },
        { 8, QStyle::SP_DialogSaveButton },
        { 9, QStyle::SP_TrashIcon },
        { 6, QStyle::SP_ArrowBack },
        { 7, QStyle::SP_ArrowForward },
        { 0, QStyle::SP_MediaSkipBackward },
        { 1, QStyle::SP_MediaSkipForward },
        { 2, QStyle::SP_MediaPlay },
        { 3, QStyle::SP_MediaStop },
    };
    for (const auto &[index, picture] : pictures)
        findChild<QToolButton *>(u"cCmd_%1"_s.arg(index))->setIcon(StandardIcons::icon(picture));
    ui->cCmd_4->setIcon(recordIcon());
    for (int index = 0; index <= 10; ++index) {
        auto *button = findChild<QToolButton *>(u"cCmd_%1"_s.arg(index));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setFixedSize(28, 28);
        // Pictures that act once: buttons to screen readers, not check boxes.
        PressButtonAccessible::install(button);
        connect(button, &QToolButton::clicked, this, [this, index] { cCmd_Click(index); });
    }
}

frmRecorder::~frmRecorder() = default;

void frmRecorder::showWithin(const QRect &area)
{
    // Placed once shown: only then does the bar know its final size.
    show();
    const int width = frameGeometry().width();
    // QRect::right() is left + width - 1, hence the + 1. For an area from 0 to 1919 and a bar 300
    // wide, x is 1919 + 1 - 300 = 1620. A bar wider than the area starts at its left edge, so that
    // its first buttons stay in view.
    move(std::max(area.left(), area.right() + 1 - width), area.top());
    raise();
    activateWindow();
    ui->cCmd_10->setFocus(Qt::ActiveWindowFocusReason);
}

void frmRecorder::cCmd_Click(int index)
{
    // The click that putting the button back up raises is swallowed here.
    if (m_busy)
        return;
    // Stays set while the command runs, so a click that arrives meanwhile, for example through an
    // event loop the command opens, is dropped and not queued.
    m_busy = true;
    ErrorTrap::runProcedure(objectName(), u"cCmd_Click"_s, [&] {
        if (m_command)
            m_command(index);
    });
    findChild<QToolButton *>(u"cCmd_%1"_s.arg(index))->setChecked(false);
    // Released only after the button is back up, as the check at the top relies on it until then.
    m_busy = false;
}

// Tells listeners about a close only; a plain hide() sends no close event and therefore no
// OnHide().
void frmRecorder::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    Q_EMIT OnHide();
}
