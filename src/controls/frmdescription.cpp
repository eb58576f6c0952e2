// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmdescription.h"

#include "textentryservices.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Asks for a free text and tells through OK() whether it was applied. The caller sets the prompt
// and text, shows the dialog and then reads OK() and Description(). Each edit marks m_dirty, which
// governs the Apply button, and showEvent() resets both it and the flag. An event filter on the
// text box and its viewport passes focus and drops to TextEntryServices.
frmDescription::frmDescription(QWidget *parent)
    : QDialog(parent)
    , m_label(new QLabel(u"#"_s, this))
    , m_text(new QPlainTextEdit(this))
    , m_apply(new QPushButton(u"Apply"_s, this))
    , m_cancel(new QPushButton(u"Cancel"_s, this))
{
    setObjectName(u"frmDescription"_s);
    setWindowTitle(u"#"_s);
    setModal(true);
    m_label->setObjectName(u"cLabel"_s);
    m_label->setWordWrap(true);
    m_label->setBuddy(m_text);
    m_text->setObjectName(u"cDescription"_s);
    m_text->setTabChangesFocus(true);
    m_apply->setObjectName(u"cCmd_0"_s);
    m_apply->setDefault(true);
    m_cancel->setObjectName(u"cCmd_1"_s);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_apply);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_text);
    layout->addLayout(buttons);

    m_dirty.setApplyButton(m_apply);
    m_dirty.setDirty(false);

    connect(m_text, &QPlainTextEdit::textChanged, this, [this] { m_dirty.setDirty(true); });
    connect(m_apply, &QPushButton::clicked, this, [this] { buttonClicked(0); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { buttonClicked(1); });
    m_text->installEventFilter(this);
    m_text->viewport()->installEventFilter(this);
}

void frmDescription::setPrompt(const QString &prompt)
{
    m_label->setText(prompt);
}

void frmDescription::setDescription(const QString &text)
{
    // This emits textChanged and so marks the text dirty; showEvent() clears that again when the
    // text is set before showing.
    m_text->setPlainText(text);
}

QString frmDescription::Description() const
{
    return m_text->toPlainText();
}

void frmDescription::showEvent(QShowEvent *event)
{
    m_ok = false;
    m_dirty.setDirty(false);
    m_text->setFocus();
    QDialog::showEvent(event);
}

bool frmDescription::eventFilter(QObject *watched, QEvent *event)
{
    // Only noted in passing: the event still goes on to the text box.
    if (watched == m_text && event->type() == QEvent::FocusIn)
        TextEntryServices::SetActiveControl(m_text);
    // Drops reach the viewport of a scrolling widget and not the widget itself, hence the second
    // filter. Returning true keeps the text box from handling a drop that was already inserted.
    if (watched == m_text->viewport() && event->type() == QEvent::Drop) {
        if (TextEntryServices::InsertDroppedText(m_text, static_cast<QDropEvent *>(event)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmDescription::buttonClicked(int index)
{
    // Hiding also ends a running exec(), but without an accepted result, so OK() is what tells
    // Apply from Cancel. The text stays in the box either way.
    m_ok = index == 0;
    hide();
}
