// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/clscarrier.h"
#include "patient/clsprovider.h"
#include "platform/db/recordset.h"
#include "platform/vb/currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>

namespace Db {
class Database;
}

// The read-only record of one patient, shared by all of the patient's
// windows. Setting Chart loads the personal row (qryPatientPersonal) and the
// financial row (qryPatientFinancial); both row sets stay open for the
// record's life, and the General window edits through them. The name parts,
// FullName, DOB, Marital and the phones read the open personal row at each
// call; the address, race, sex, admission, SSN, e-mail, referral, employer and
// attorney ids are copies taken when the chart is set. Employer and attorney
// details, the insurance policies and the diagnosis set load on request.
//
// Every load starts from an empty record: a Null column, a missing row or the
// blackout pseudo-chart never shows the previous patient's data.
class clsPatient
{
public:
    clsPatient();
    ~clsPatient();
    clsPatient(const clsPatient &) = delete;
    clsPatient &operator=(const clsPatient &) = delete;

    // The database to read from; nullptr (the default) means gPublicDB.
    Db::Database *db() const { return m_db; }
    void setDb(Db::Database *database) // not owned
    {
        m_db = database;
        Carrier.setDb(database);
    }

    // The adjuster and carrier of the chart's primary policy, for letters;
    // read at its first use after the chart was set.
    clsCarrier Carrier;

    Db::Recordset &Financial() { return m_financial; }
    Db::Recordset &Personal() { return m_personal; }
    Db::Recordset &Insurance() { return m_insurance; }

    // Opens the chart's policies (qrySGVPatientInsurance) unless they are
    // open; a failure is told to the user and leaves Insurance as it was.
    void ReadInsurance();
    // Look the employer and attorney up by the ids of the personal row; a
    // failure is told to the user.
    void ReadEmployer();
    void ReadAttorney();
    // Load the personal and financial rows; failures reach the caller.
    void ReadPersonal();
    void ReadFinancial();

    // Addr1, then a vertical tab and Addr2 when there is one.
    QString Address() const { return m_address; }
    QString City() const { return m_city; }
    // Field First of the personal row (empty when Null); failures reach the caller.
    QString FirstName() const;
    // Address, then city, state and ZIP code, each left out when unknown.
    QString FullAddress() const;
    QString LastName() const;
    QString MI() const;
    // The doctor's provider id (field DOC).
    QString ProviderID() const;
    // The patient's provider, for letters: the provider of ProviderID, read
    // at its first value (always from gPublicDB).
    clsProvider &Provider();
    QString State() const { return m_state; }
    QString Suffix() const;
    QString Nickname() const;
    QString title() const;
    // Loads the personal row first when none is open.
    QString ZipCode();
    // "Title First M. Last Suffix"; empty when the row cannot be read.
    QString FullName() const;
    // PatBal plus InsBal; a Null amount counts as 0, no row gives 0.
    Currency TBalance() const;
    // How long the account has been past due ("3 days", "2 weeks", "1 month").
    QString PastDueTimePeriod() const;

    QString Chart() const { return m_chart; }
    // Stores the chart and loads the personal and financial rows; a failure
    // reaches the caller (the chart is stored already).
    void setChart(const QString &chart);

    QString Race() const { return m_race; }
    // "Male", "Female", or the stored code as it is.
    QString Sex() const;
    // The date of birth; the empty text when it is Null or 12/31/9999; no
    // value when the row cannot be read.
    QVariant DOB() const;
    QDateTime Admitted() const { return m_admitted; }
    QString AccountType() const { return QString(); }
    QString HPhone() const;
    QString WPhone() const;
    QString SSN() const;
    QString SexCode() const { return m_sexCode; }
    QString Marital() const;
    void EditMinimumPayment() { }
    void AuditCoPayPatient() { }

    // The newest diagnosis set and its catalogue details; the argument makes
    // no difference. A failure is told to the user.
    void ReadDx(bool Refresh = false);
    QString CustomDiagnosis() const { return m_customDiagnosis; }
    void setCustomDiagnosis(const QString &text) { m_customDiagnosis = text; }
    // The highest slot index: always 7.
    qint16 DiagnosisCount() const { return 7; }
    QString DiagnosisID(int Index) const;
    QString DiagnosisICD(int Index) const;
    QString DiagnosisBrief(int Index) const;
    // Always Null: the summary finds the last visit itself.
    QVariant GetLastVisitDate() const { return QVariant(); }

    QString Email() const { return m_email; }
    void setEmail(const QString &email) { m_email = email; }
    qint16 RefType() const { return m_refType; }
    void setRefType(qint16 type) { m_refType = type; }
    QString RefBy() const { return m_refBy; }
    void setRefBy(const QString &chart) { m_refBy = chart; }

    QString AttyID() const { return m_attyId; }
    void setAttyID(const QString &id) { m_attyId = id; }
    QString AttyName() const { return m_atty.name; }
    QString AttyContact() const { return m_atty.contact; }
    QString AttyAddress() const { return m_atty.address; }
    QString AttyCity() const { return m_atty.city; }
    QString AttyState() const { return m_atty.state; }
    QString AttyZip() const { return m_atty.zip; }
    QString AttyPhone() const;
    QString AttyFax() const;
    QString EmpName() const { return m_emp.name; }
    QString EmpAddress() const { return m_emp.address; }
    QString EmpCity() const { return m_emp.city; }
    QString EmpState() const { return m_emp.state; }
    QString EmpZip() const { return m_emp.zip; }
    bool Employed() const { return m_employed; }
    qint16 EmpStatus() const { return m_empStatus; }
    bool Student() const { return m_student; }
    qint16 StudentStatus() const { return m_studentStatus; }
    QString EmpPhone() const;
    QString EmpFax() const;

private:
    // A catalogue entry (employer or attorney) as last looked up.
    struct Contact
    {
        QString name, contact, address, city, state, zip, phone, fax;
    };

    Db::Database &database() const;
    bool hasPersonalRow() const;
    // The personal row's field, Null when it cannot be read.
    QVariant personalField(const QString &field) const;
    void clearPersonalCopies();
    void clearDiagnoses();
    Contact lookUpContact(const QString &table, const QString &id, bool attorney) const;

    Db::Database *m_db = nullptr; // not owned
    Db::Recordset m_financial;
    Db::Recordset m_personal;
    Db::Recordset m_insurance;
    clsProvider m_provider;

    QString m_chart;
    QString m_address;
    QString m_city;
    QString m_state;
    QString m_zip;
    QString m_race;
    QString m_sexCode;
    QDateTime m_admitted;
    QString m_ssn;
    QString m_email;
    qint16 m_refType = 0;
    QString m_refBy;
    QString m_empId;
    QString m_attyId;
    bool m_employed = false;
    qint16 m_empStatus = 0;
    bool m_student = false;
    qint16 m_studentStatus = 0;
    Contact m_emp;
    Contact m_atty;

    std::array<QString, 8> m_dxId;
    std::array<QString, 8> m_dxIcd;
    std::array<QString, 8> m_dxBrief;
    QString m_customDiagnosis;
};
