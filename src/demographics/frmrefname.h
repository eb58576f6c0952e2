// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>

class QLineEdit;
class frmRefTypes;

// "Add Referral Type": one new type, named as typed. Adding needs the
// customisation right; the type list is read again afterwards.
class frmRefName : public QDialog
{
    Q_OBJECT

public:
    explicit frmRefName(frmRefTypes *typeList);
    ~frmRefName() override;

    // "&OK": adds the type and closes; an empty name, a refused right or a
    // failed write says so and keeps the dialog open.
    void cmdOK();

private:
    QLineEdit *txtRefType; // owned by the dialog
    QPointer<frmRefTypes> m_typeList;
};
