// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>

class PatientHost;
class QCheckBox;
class QLineEdit;
class QWidget;

namespace Db {
class Database;
class Recordset;
} // namespace Db

// The work-compensation employer of a policy, on the "Other" page: the
// check box "Employed", the employer box "name (ID)" that only the program
// fills, the "..." button to the employer catalogue, and the six address
// lines. The policy keeps Employed and EmpID.
//
// The employer's ID is kept beside the box, never read back from its text:
// showing a policy sets it to the stored EmpID (whether or not the catalogue
// still has that employer), a pick to the chosen one; a save writes it
// while the box is ticked. The catalogue is looked up by that ID when the
// policy is shown, whatever the employer's status; nothing reads the whole
// catalogue. The page is made when first shown: until then the ID is kept
// and nothing is looked up.
class PolicyEmployer : public QObject
{
    Q_OBJECT

public:
    struct Controls
    {
        QCheckBox *cEmpType = nullptr;
        QWidget *cEmpFrame = nullptr;
        QLineEdit *cWCEmployer = nullptr;
        QWidget *cEmpCmd = nullptr;
        std::array<QLineEdit *, 6> cEmpStatic {}; // address, city, state, ZIP, phone, fax
    };

    explicit PolicyEmployer(std::function<void()> markChanged, QObject *parent = nullptr);
    ~PolicyEmployer() override;

    // The "Other" page was made: its controls show the employer of the
    // policy shown meanwhile, looked up by its ID now.
    void pageMade(const Controls &controls, Db::Database &db);
    bool isMade() const { return m_controls.cEmpType != nullptr; }
    // Whether a save stores the employer: the page is made and "Employed"
    // ticked. A page never made leaves the stored EmpID as it is.
    bool storesEmployer() const;

    // The employer the policy names: EmpID looked up in tblEmployer. Not
    // found (or none): an empty box and empty address lines, the ID kept.
    void ShowPolicyEmployer(Db::Database &db, const QVariant &empId);
    // The six address lines from an employer row; phone and fax laid into
    // "(###) ###-####" when they are ten digits.
    void DisplayEmployerInfo(const Db::Recordset &employer);
    // The frame follows "Employed"; the policy is marked changed.
    void cEmpType_Click();
    // The employer catalogue of the host; a chosen employer replaces the
    // box, the ID and the address lines as the catalogue gives them.
    void cEmpCmd_Click(PatientHost &host, QWidget *owner);

    // The employer's ID as a save writes it.
    QString empId() const { return m_empId; }

    // "name (ID)", or "(ID)" when the name is Null.
    static QString displayText(const QVariant &name, const QString &id);
    // A stored phone as shown: ten digits as "(###) ###-####", anything else as stored.
    static QString phoneText(const QVariant &value);

private:
    void followType();
    void setLines(const std::array<QString, 6> &lines);

    Controls m_controls;
    std::function<void()> m_markChanged;
    QString m_empId;
};
