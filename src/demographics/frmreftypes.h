// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>

class QListWidget;
class ReferralBox;

// Adding a referral type needs the user's customisation right; without it
// the user is told so and false comes back.
bool mayAddReferralTypes();

// "Referral Types": the practice's referral types, with "&Add" for a new
// one. One list serves the whole program and is not modal; when it closes,
// the referral box that opened it last reads its type list again.
class frmRefTypes : public QDialog
{
    Q_OBJECT

public:
    explicit frmRefTypes(QWidget *parent = nullptr);
    ~frmRefTypes() override;

    // Shows the program's type list for the opener, making it first when
    // there is none; the list is read afresh.
    static frmRefTypes *showFor(ReferralBox *opener);

    // Reads the descriptions into the list (errors leave it as it is).
    void LoadReferralTypes();
    // "&Add": the add dialog, for a user with the customisation right.
    void cmdAdd();

    void done(int result) override;

private:
    QListWidget *lstTypes; // owned by the dialog
    QPointer<ReferralBox> m_opener;
};
