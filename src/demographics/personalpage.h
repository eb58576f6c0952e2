// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/recordbindings.h"

#include <QDate>
#include <QObject>
#include <QStringList>

#include <memory>

class GeneralWindowContext;
class clsAliasMarital;
class clsAliasSex;
class clsEditMask;
class clsPatientRace;
class clsPatientStatus;
class clsSmartDate;
class QComboBox;

namespace Db {
class Database;
class Recordset;
} // namespace Db
namespace Ui {
class frmPatGeneral;
}

// The General window's "Personal" page and the chart block above the pages:
// chart, status, household, account type, provider, admitted date, X-ray
// number and licence; name, address, birth date, sex, marital status, race,
// social security number, phones and e-mail; and the appointment-reminder
// settings of the Financial page, which are columns of the same row. Each
// field is bound to its column of the patient's SG_DP row; the lists keep a
// stored value they have no entry for in an entry of its own, so that the
// next save writes it back unchanged.
class PersonalPage : public QObject
{
    Q_OBJECT

public:
    PersonalPage(Ui::frmPatGeneral &ui, GeneralWindowContext &window, QObject *parent = nullptr);
    ~PersonalPage() override;

    // The New Patient window: the chart-type list in front of the chart box.
    void setNewPatient(bool newPatient);
    // Fills the account-type list (the active types), the provider list (the
    // active providers of all) and the state list (from the system database).
    void loadLists(Db::Recordset &accountTypes, Db::Recordset &providers, Db::Database *systemDb);

    // The page's share of clearing the window before a load.
    void clearFields();
    // A new patient's values: chart "Automatic", the front desk's date, "Active".
    void setNewPatientValues(const QDate &admitted);

    // The load and save steps on the patient's SG_DP row (save: in Edit or AddNew).
    void load(const Db::Recordset &personal);
    void save(Db::Recordset &personal) const;

    // The state to remember for the next new patient ("" for none).
    QString chosenState() const;
    // The remembered state: the per-user setting "LastState".
    static QString rememberedState();
    static void rememberState(const QString &state);

    // The required items that are missing, in the order of the message;
    // the names and the two lists are trimmed in place first.
    QStringList missingRequired();

    // The chart-type list was set to "Automatic" or "Custom".
    void chartTypeChosen();
    // Shows or hides the head-of-household group.
    void ShowHOHControls(bool show);
    // The title rule: "Mr." chooses Male, "Mrs.", "Ms." and "Miss" Female.
    void titleChanged(const QString &title);

Q_SIGNALS:
    // The user chose an account type (its ID) in the list.
    void accountTypeChosen(const QString &id);

protected:
    // The chart box's key filter; an empty list opens when tabbed into.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bindFields();
    void connectChanges();
    void fillFixedLists();

    Ui::frmPatGeneral &ui;
    GeneralWindowContext &m_window;
    std::unique_ptr<clsPatientStatus> m_status;
    std::unique_ptr<clsPatientRace> m_race;
    std::unique_ptr<clsAliasSex> m_sex;
    std::unique_ptr<clsAliasMarital> m_marital;
    std::unique_ptr<clsSmartDate> m_admitted;
    std::unique_ptr<clsSmartDate> m_dob;
    std::unique_ptr<clsEditMask> m_zip;
    std::unique_ptr<clsEditMask> m_hPhone;
    std::unique_ptr<clsEditMask> m_wPhone;
    std::unique_ptr<clsEditMask> m_ssn;
    RecordBindings m_bindings; // over the editors above
};
