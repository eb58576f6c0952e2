// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/editedrecord.h"

#include <QDialog>
#include <QList>

#include <memory>

class CheckListGrid;
class CheckListRows;
class QFrame;
class QLabel;
class QPushButton;
class UnboundGrid;

// The check list dialog: the user ticks any number of entries of one
// user-maintained list and the ticked entries come back as one "~"-joined
// text. The check list object does the reading, ticking, adding and
// renaming (written to the catalogue at once); the dialog adds Apply and
// Cancel, the result flag OK and the save question on closing.
class frmCheckList : public QDialog
{
    Q_OBJECT

public:
    explicit frmCheckList(QWidget *parent = nullptr);
    ~frmCheckList() override;

    // True when the dialog was closed with Apply (or Yes to the save question).
    bool OK() const { return m_ok; }
    void setOK(bool ok) { m_ok = ok; }

    // The list's rows (not owned) and Type; call before setTickedEntries.
    void SetData(CheckListRows *rsData, const QString &sType);
    // The ticked entries as one text: what the user ticked, and what to tick.
    QString Data() const;
    void setTickedEntries(const QString &text);

    // The heading of the list ("(Check all that apply)").
    QString gridCaption() const;
    void setGridCaption(const QString &caption);

    UnboundGrid *cCheckBoxGrid() const { return m_grid; }
    QPushButton *cCmd(int index) const { return m_commands.value(index); }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void commandClicked(int index);
    // Takes the ticks, the row still being typed included: Apply, or Yes to
    // the leave question.
    void applyChoice();
    CheckListGrid *gridObject();

    bool m_ok = false;
    // The ticks of this use: their leave question when the title bar closes
    // the dialog, whose Yes keeps them (OK).
    EditedRecord m_choice;
    std::unique_ptr<CheckListGrid> m_gridObject; // created on first use
    QFrame *m_panel;
    QLabel *m_caption;
    UnboundGrid *m_grid;
    QList<QPushButton *> m_commands; // cCmd_0 "Apply", cCmd_1 "Cancel"
};
