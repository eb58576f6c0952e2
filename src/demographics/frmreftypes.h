// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "demographics/referraltypelistview.h"

#include <QDialog>
#include <QPointer>

class QListWidget;
class ReferralTypeChoice;

// "Referral Types": the practice's referral types, with "&Add" for a new
// one. One list serves the whole program and is not modal; when it closes,
// the referral box that opened it last reads its type list again.
class frmRefTypes : public QDialog, public ReferralTypeListView
{
    Q_OBJECT

public:
    explicit frmRefTypes(QWidget *parent = nullptr);
    ~frmRefTypes() override;

    // Shows the program's type list for the opener, making it first when
    // there is none; the list is read afresh.
    static frmRefTypes *showFor(ReferralTypeChoice *opener);

    // Reads the descriptions into the list (errors leave it as it is).
    void LoadReferralTypes() override;
    // "&Add": the add dialog, for a user with the customisation right.
    void cmdAdd();

    void done(int result) override;

private:
    QListWidget *lstTypes; // owned by the dialog
    ReferralTypeChoice *m_opener = nullptr; // while m_openerWidget lives
    QPointer<QWidget> m_openerWidget;
};
