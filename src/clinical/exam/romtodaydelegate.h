// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QLineEdit;

// The editor of the Today cell of the range-of-motion grid: digits and
// Backspace pass, Enter ends the edit and asks for the next row, any other
// character beeps and is dropped.
class RomTodayDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit RomTodayDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    void setModelData(
        QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // Ends an open edit, keeping what was typed.
    void commitOpenEditor();

signals:
    // An edit of the cell ended and its text was stored, changed or not.
    void edited(const QModelIndex &index) const;
    // Enter was pressed in the editor.
    void enterPressed() const;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    mutable QPointer<QLineEdit> m_editor;
};
