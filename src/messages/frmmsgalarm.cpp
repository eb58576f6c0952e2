// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmmsgalarm.h"

#include "core/msgbox.h"
#include "messages/messagetexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Shows one message and reports the button pressed as a number. The caller sets the text and
// enables the step buttons, shows the window and then reads ButtonPressed, which the next show
// event resets to Closed. While visible, the window holds an arrow override cursor, pushed in
// showEvent and popped in hideEvent.
frmMsgAlarm::frmMsgAlarm(bool completionRight, QWidget *parent)
    : QDialog(parent)
    , m_completionRight(completionRight)
{
    setObjectName(u"frmMsgAlarm"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *layout = new QVBoxLayout(this);
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(u"Description"_s);
    m_description->setReadOnly(true);
    m_description->setAccessibleName(u"Message"_s);
    m_description->setMinimumSize(360, 110);
    layout->addWidget(m_description);

    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    // Left to right, which is also the tab order.
    const std::array<std::pair<qint16, QString>, 5> row { {
        { OK, u"OK"_s },
        { Complete, u"Complete"_s },
        { Properties, u"P&roperties..."_s },
        { Previous, u"< Previous"_s },
        { Next, u"Next >"_s },
    } };
    QWidget *previousInTab = nullptr;
    for (const auto &[choice, caption] : row) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(u"cCommand_%1"_s.arg(choice));
        button->setAutoDefault(false);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, choice = choice] { choose(choice); });
        // Stored by choice, not by place in the row: OK stands first on screen but at index 5
        // here.
        m_commands[std::size_t(choice)] = button;
        if (previousInTab)
            setTabOrder(previousInTab, button);
        previousInTab = button;
    }
    // The text is created first but comes last in the tab order, after the buttons.
    setTabOrder(previousInTab, m_description);
    m_commands[OK]->setDefault(true);
}

frmMsgAlarm::~frmMsgAlarm() = default;

void frmMsgAlarm::setDescription(const QString &text)
{
    m_description->setPlainText(text);
}

void frmMsgAlarm::setPreviousEnabled(bool enabled)
{
    m_commands[Previous]->setEnabled(enabled);
}

void frmMsgAlarm::setNextEnabled(bool enabled)
{
    m_commands[Next]->setEnabled(enabled);
}

void frmMsgAlarm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The normal pointer while the user reads, whatever the opening shows.
    if (!m_arrowCursor) {
        // Qt stacks override cursors, so each one set needs exactly one restore. The flag keeps
        // the pair even when a second show event arrives without a hide between.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        m_arrowCursor = true;
    }
    // Esc does not pass through choose, so the value set here is what the caller then reads.
    ButtonPressed = Closed;
    m_commands[OK]->setFocus();
}

void frmMsgAlarm::hideEvent(QHideEvent *event)
{
    if (m_arrowCursor) {
        QApplication::restoreOverrideCursor();
        m_arrowCursor = false;
    }
    QDialog::hideEvent(event);
}

void frmMsgAlarm::closeEvent(QCloseEvent *event)
{
    ButtonPressed = Closed;
    QDialog::closeEvent(event);
}

void frmMsgAlarm::choose(qint16 choice)
{
    // Without the right, Complete only brings the message: the window stays open and ButtonPressed
    // keeps its value.
    if (choice == Complete && !m_completionRight) {
        MsgBox(MessageTexts::noCompletionRightInPopup(), MsgBoxStyle::OKOnly,
            MessageTexts::userSecurity());
        return;
    }
    ButtonPressed = choice;
    // Every recorded choice ends as Accepted, so the dialog's result does not tell the buttons
    // apart; ButtonPressed does.
    done(Accepted);
}
