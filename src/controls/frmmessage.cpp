// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmmessage.h"

#include "fieldsupport.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Shows a message in a modeless window with an optional meter and Cancel button. The owner sets
// the text, turns the meter on and polls Canceled() while it works. Cancel only sets that flag,
// and reject() turns Esc into the same press, so the window stays until the owner hides it.
// Controls are placed by fixed twip measures, converted to pixels for this window.
frmMessage::frmMessage(QWidget *parent)
    : QDialog(parent)
    , m_border(new QFrame(this))
    , m_border3D(new QFrame(this))
    , m_text(new QLabel(this))
    , m_meter(new QProgressBar(this))
    , m_cancel(new QPushButton(u"Cancel"_s, this))
{
    setObjectName(u"frmMessage"_s);
    setWindowTitle(FieldSupport::applicationTitle());
    setModal(false);
    const auto px = [this](int twips) { return FieldSupport::twipsToPixels(twips, this); };

    m_border->setObjectName(u"Border"_s);
    m_border->setFrameShape(QFrame::Box);
    m_border3D->setObjectName(u"Border_3D"_s);
    m_border3D->setFrameShape(QFrame::Panel);
    m_border3D->setFrameShadow(QFrame::Sunken);
    m_text->setObjectName(u"msgText"_s);
    m_meter->setObjectName(u"cMeter"_s);
    m_meter->setRange(0, 100);
    m_meter->setValue(0);
    m_meter->hide();
    m_cancel->setObjectName(u"cCmd"_s);
    m_cancel->hide();
    m_cancel->setEnabled(false);

    // The design: the text inside the borders, the meter and Cancel below it.
    m_border->setGeometry(px(120), px(110), px(4560), px(1440));
    m_border3D->setGeometry(px(130), px(125), px(4560), px(1440));
    m_text->move(px(390), px(375));
    m_meter->setGeometry(px(390), px(800), px(2900), px(300));
    m_cancel->setGeometry(px(3450), px(760), px(1080), px(380));
    // The plain border is lowered last and so lies beneath the sunken one, with both behind the
    // text and controls.
    m_border3D->lower();
    m_border->lower();
    resize(px(4920), px(1700));

    connect(m_cancel, &QPushButton::clicked, this, [this] { m_canceled = true; });
}

void frmMessage::setMessage(const QString &text)
{
    m_text->setText(text);
    // No layout manages the label, so it must be resized to its new text here.
    m_text->adjustSize();
}

void frmMessage::setShowMeter(bool show)
{
    m_meter->setVisible(show);
    m_cancel->setVisible(show);
}

void frmMessage::setEnableCancel(bool enable)
{
    // Showing and enabling are separate: Cancel can be pressed only after both.
    m_cancel->setEnabled(enable);
}

bool frmMessage::event(QEvent *event)
{
    // A press left from earlier use must not cancel the next task.
    if (event->type() == QEvent::WindowActivate)
        m_canceled = false;
    return QDialog::event(event);
}

void frmMessage::reject()
{
    // The base reject() is not called, as it would hide the window. QDialog also routes the title
    // bar's close through here and ignores the close while the window is still visible.
    if (m_cancel->isVisible() && m_cancel->isEnabled())
        m_cancel->click();
}
