// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "demographics/referraltypechoice.h"

#include <QVariant>
#include <QWidget>

#include <memory>
#include <optional>

class GeneralWindowContext;

namespace Db {
class Recordset;
}

namespace Ui {
class ReferralBox;
}

// The referral fields of the "Personal" page: the referral type, the
// referring patient or attorney, and the buttons for the referral types and
// the patients this one referred.
class ReferralBox : public QWidget, public ReferralTypeChoice
{
    Q_OBJECT

public:
    explicit ReferralBox(GeneralWindowContext &window, QWidget *parent = nullptr);
    ~ReferralBox() override;

    // Fills the type list from tblReferralType. The type chosen before stays
    // chosen when the list still holds it.
    void LoadReferralType() override;
    QWidget *choiceWidget() override { return this; }
    // The share of ClearFields: no type, no referring patient. The referring
    // attorney stays for a new patient entered after the last one.
    void clearFields();
    // The referring attorney box back to its designed text, before a patient
    // on file is shown.
    void clearReferringAttorney();
    // The load and save steps on the patient's SG_DP row (save: in Edit or AddNew).
    void load(Db::Recordset &personal);
    void save(Db::Recordset &personal);

    // The buttons: 1 "..." (the referrer), 2 "Referrals", 3 "..." (the types).
    void Command_Click(int index);
    // The referring attorney, chosen in the catalogue server.
    void BrowseAttnyCatalog();

private:
    // A stored type the list does not hold: kept, with its referrer, for as
    // long as the user leaves it chosen.
    struct KeptReferral
    {
        QVariant type;
        QVariant referredBy;
    };

    void cReferralType_Click();
    void showReferrerControls(int type);
    int chosenType() const; // -1: the blank entry or none
    void SelectItemByData(const QVariant &value);
    void addKeptEntry();
    void ShowRefAttorney(const QString &id);

    std::unique_ptr<Ui::ReferralBox> ui;
    GeneralWindowContext &m_window;
    std::optional<KeptReferral> m_kept;
};
