// SPDX-License-Identifier: GPL-2.0-or-later
#include "romtodaydelegate.h"

#include "romentry.h"

#include "controls/wholenumberkeys.h"
#include "core/msgbox.h"

#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;

RomTodayDelegate::RomTodayDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

QWidget *RomTodayDelegate::createEditor(
    QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(option)
    Q_UNUSED(index)
    auto *editor = new QLineEdit(parent); // the view owns it
    editor->setObjectName(u"cTodayEditor"_s);
    editor->setAlignment(Qt::AlignCenter);
    editor->setFrame(false);
    editor->installEventFilter(const_cast<RomTodayDelegate *>(this));
    // Digits only, whole degrees: a typed point is refused with the digits
    // after it, any other character with the beep.
    WholeNumberKeys::install(editor, WholeNumberKeys::Characters::DigitsOnly);
    m_editor = editor;
    return editor;
}

void RomTodayDelegate::setModelData(
    QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // No joint moves beyond a full turn: such a value is a typing slip.
    if (const auto *line = qobject_cast<QLineEdit *>(editor);
        line && line->text().trimmed().toLongLong() > RomEntry::MaxDegrees) {
        MsgBox(RomEntry::tooManyDegrees(), MsgBoxStyle::Exclamation);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
    // Every edit that ends counts, the value changed or not.
    emit edited(index);
}

void RomTodayDelegate::commitOpenEditor()
{
    if (!m_editor)
        return;
    QLineEdit *editor = m_editor;
    m_editor = nullptr;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool RomTodayDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QLineEdit *>(object);
    if (!editor || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        m_editor = nullptr;
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        emit enterPressed();
        return true;
    }
    // The characters are the editor's whole-number reading's (digits only).
    return QStyledItemDelegate::eventFilter(object, event);
}
