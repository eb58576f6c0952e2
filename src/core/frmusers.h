// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "core/userrows.h"

#include <QDialog>
#include <QList>

class QListWidget;
class QPushButton;

// The user picker: lists the users (saved query "qryUsers" of the public
// database) by name and gives back the id of the one chosen.
//
// The caller sets UserID to preselect a user and the caption to the purpose
// of the choice, shows it modally (exec), then reads OK and, when true, UserID.
class frmUsers : public QDialog
{
    Q_OBJECT

public:
    explicit frmUsers(QWidget *parent = nullptr);
    ~frmUsers() override;

    bool OK = false; // true when the user confirmed
    // Set before showing to preselect; after "OK" the chosen user's id, or
    // the empty text when none was selected.
    QString UserID;

    // Fills the list from qryUsers and selects the entry of UserID; exec()
    // does this on its own when it has not been done.
    void Form_Load();
    int exec() override;

private:
    void cCommand_Click(int index);
    void confirm();

    QListWidget *m_cUsers = nullptr;
    QPushButton *m_cCommand[2] = { nullptr, nullptr };
    QList<UserRows::ListedUser> m_users; // list entry n is user n
    bool m_loaded = false;
};
