// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <optional>

class clsPatient;
class QWidget;

// What a merge asks of the user: the recipient's details typed into an input
// box, and an address chosen in the recipient picker. Tests answer through a
// stand-in.
class MergePrompts
{
public:
    explicit MergePrompts(QWidget *parent = nullptr) // not owned
        : m_parent(parent)
    { }
    virtual ~MergePrompts();

    // The text typed into an input box titled with the application title;
    // empty when cancelled.
    virtual QString askText(const QString &prompt);
    // The address of the recipient picker (frmRecipientCatalogs); empty when
    // cancelled.
    virtual QString pickRecipient();

private:
    QWidget *m_parent; // not owned
};

// The values of a document's merge fields for one patient, by the field's
// name (exact, letter case included). A name outside the vocabulary gives a
// single blank. Reads that fail throw (SpinologError); each field is read on
// its own, so one failing field spoils no other.
class MergeValues
{
public:
    MergeValues(clsPatient &patient, MergePrompts &prompts); // neither owned

    // The field's text; nothing when the field keeps what it shows ("Referred
    // by" of a patient referred otherwise than by a patient, or by a chart
    // with no patient).
    std::optional<QString> value(const QString &name);

    // "he"/"his" for "M" and "Male" in any letter case, else "she"/"her".
    static bool isMale(const QString &sex);

private:
    std::optional<QString> patientValue(const QString &name);
    std::optional<QString> providerValue(const QString &name);
    std::optional<QString> carrierValue(const QString &name);
    std::optional<QString> contactValue(const QString &name);
    std::optional<QString> recipientValue(const QString &name);
    QString diagnoses();
    QString customDiagnosis();
    void readDiagnosesOnce();
    QString lastVisitDate();
    std::optional<QString> referredBy();

    clsPatient &m_patient;
    MergePrompts &m_prompts;
    bool m_diagnosesRead = false;
};
