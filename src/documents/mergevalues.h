// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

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
// single blank. One object serves one merge: the rows behind the fields
// (the diagnoses, the attorney, the employer, the last visit) are read once
// however many fields show them, and read again by the next merge. Reads
// that fail throw (SpinologError); a failed read is tried again by the next
// field that needs it, so one failing field spoils no other.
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

    // The names a merge fills, in groups for a menu of fields to insert.
    struct FieldGroup
    {
        QString caption;
        QStringList names;
    };
    static const QList<FieldGroup> &vocabulary();
    // Whether the name is one of the vocabulary's (any other gives a blank).
    static bool knows(const QString &name);

private:
    // A field's value for this merge.
    using Field = std::function<QString(MergeValues &)>;
    // The fields read from the patient's rows, by name.
    static const QHash<QString, Field> &fields();
    std::optional<QString> recipientValue(const QString &name);
    void readContactsOnce(bool &read, void (clsPatient::*reader)());
    QString diagnoses();
    QString customDiagnosis();
    void readDiagnosesOnce();
    QString lastVisitDate();
    std::optional<QString> referredBy();

    clsPatient &m_patient;
    MergePrompts &m_prompts;
    bool m_diagnosesRead = false;
    bool m_attorneyRead = false;
    bool m_employerRead = false;
    std::optional<QString> m_lastVisit;
};
