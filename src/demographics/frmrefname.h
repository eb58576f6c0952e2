// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>

class QLineEdit;
class ReferralTypeListView;

// "Add Referral Type": one new type, named as typed. Adding needs the
// customisation right; the type list is read again afterwards.
class frmRefName : public QDialog
{
    Q_OBJECT

public:
    // The list is the dialog's parent and is told of the type added.
    frmRefName(ReferralTypeListView &typeList, QWidget *parent);
    ~frmRefName() override;

    // "&OK": adds the type and closes; an empty name, a refused right or a
    // failed write says so and keeps the dialog open.
    void cmdOK();

private:
    QLineEdit *txtRefType; // owned by the dialog
    ReferralTypeListView &m_typeList; // the parent's
};
