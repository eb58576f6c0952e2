// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QWidget>

class GeneralWindowContext;

namespace Db {
class Recordset;
}

// The referral fields of the "Personal" page: the referral type, the
// referring patient or attorney, and the buttons for the referral types and
// the patients this one referred.
class ReferralBox : public QWidget
{
    Q_OBJECT

public:
    explicit ReferralBox(GeneralWindowContext &window, QWidget *parent = nullptr);
    ~ReferralBox() override;

    // Fills the type list from tblReferralType.
    void LoadReferralType();
    // The share of ClearFields: no type, no referring patient.
    void clearFields();
    // The load and save steps on the patient's SG_DP row (save: in Edit or AddNew).
    void load(Db::Recordset &personal);
    void save(Db::Recordset &personal);

private:
    GeneralWindowContext &m_window;
};
