// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class frmDirList;
}

// Lists a folder's files that match a pattern by their names up to the first
// dot, and returns the one the user picks (empty when cancelled).
class frmDirList : public QDialog
{
    Q_OBJECT

public:
    explicit frmDirList(QWidget *parent = nullptr);
    ~frmDirList() override;

    QString Filter; // "*.txm"
    QString Path; // the folder, with or without a closing separator
    QString FileName; // the choice, or empty

    // Fills the list from Path and Filter: plain, visible files only.
    void LoadList();

protected:
    void reject() override;

private:
    void SeleteFile();
    void cButton_Click(int index);

    std::unique_ptr<Ui::frmDirList> ui;
};
