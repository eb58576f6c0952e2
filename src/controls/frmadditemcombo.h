// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/unboundrowsource.h"

#include <QDialog>
#include <QList>

class CheckListRows;
class QFrame;
class QPushButton;
class UnboundGrid;

// The list editor of a user-maintained list (the rows of one Type of the
// check-list catalogue): a one-column grid where the user adds, renames and
// deletes entries. Every change is written to the catalogue as the grid
// commits its row; there is no Apply or Cancel. Blank entries are refused
// silently and duplicates with a message; the row then stays in editing.
class frmAddItemCombo : public QDialog, public UnboundRowSource
{
    Q_OBJECT

public:
    explicit frmAddItemCombo(QWidget *parent = nullptr);
    ~frmAddItemCombo() override;

    CheckListRows *rsData() const { return m_rsData; }
    void setRsData(CheckListRows *rows); // not owned
    QString sType() const { return m_sType; }
    void setSType(const QString &type) { m_sType = type; }
    // The heading of the grid's column.
    void setHeader(const QString &header);

    UnboundGrid *cGrid() const { return m_grid; }
    QPushButton *cCmd(int index) const { return m_commands.value(index); }

    // The grid's requests.
    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override;
    void UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation) override;
    void UnboundAddData(UnboundRowBuffer &rowBuf, QVariant &newRowBookmark) override;
    void UnboundDeleteRow(QVariant &bookmark) override;
    void BeforeUpdate(bool &cancel) override;

    // Asks, then deletes the current entry (the "Delete" button and the
    // grid's Delete key).
    void DeleteItem();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void commandClicked(int index);
    void updateDeleteButton();

    CheckListRows *m_rsData = nullptr; // not owned
    QString m_sType;
    QFrame *m_panel;
    UnboundGrid *m_grid;
    QList<QPushButton *> m_commands; // cCmd_0 "New", cCmd_1 "Delete", cCmd_2 "Close"
};
