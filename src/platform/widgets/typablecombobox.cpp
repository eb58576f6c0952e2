// SPDX-License-Identifier: GPL-2.0-or-later
#include "typablecombobox.h"

#include <QCompleter>
#include <QLineEdit>

TypableComboBox::TypableComboBox(QWidget *parent)
    : QComboBox(parent)
{ }

void TypableComboBox::setTypable(bool typable)
{
    if (!typable || isEditable())
        return;
    // The line QComboBox::setEditable(true) gives a box.
    auto *edit = new QLineEdit(this);
    edit->setPalette(palette());
    // An edit that comes with a completer is given none by the box; the box
    // then takes this one as its own (its signals, its widget), without the
    // model until it is needed.
    auto *completer = new QCompleter(this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    edit->setCompleter(completer);
    setLineEdit(edit);
    edit->setCompleter(nullptr);
    setCompleter(completer);
    m_completesEntries = false;
}

void TypableComboBox::focusInEvent(QFocusEvent *event)
{
    completeFromEntries();
    QComboBox::focusInEvent(event);
}

void TypableComboBox::keyPressEvent(QKeyEvent *event)
{
    completeFromEntries();
    QComboBox::keyPressEvent(event);
}

void TypableComboBox::completeFromEntries()
{
    if (m_completesEntries)
        return;
    m_completesEntries = true;
    if (QCompleter *completer = this->completer()) {
        completer->setModel(model());
        completer->setCompletionColumn(modelColumn());
    }
}
