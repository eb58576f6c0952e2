// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>

class PatientSession;
class QWidget;
class clsPatient;

// Where an open patient's check-out stands. The values are those the
// office program's table held.
enum class CheckOut : qint16 {
    None = 0, // no check-out under way
    Started = 1, // started by the front desk: the visit's note is awaited
    NoteSaved = 2, // the visit's note is saved: the front desk completes it
};

// One entry of the open-patient table: an open patient with the state of its
// visit. A new entry starts with every field empty or zero, apart from Patient.
struct OpenPatientRecord
{
    // The four lines of the patient summary shown in the patient panel.
    std::array<QString, 4> Summary;
    // The appointment of the visit being checked out.
    qint32 AptID = 0;
    // The next open appointment; the zero date when there is none.
    QDateTime NextAppointment;
    // The creation stamp of a policy to preselect; empty when the entry is made.
    QVariant PolicyKey;
    // The visit's row in the check-in table.
    qint32 RecordID = 0;
    // -1 when the patient was opened from an appointment at the front desk.
    qint16 FromAppointment = 0;
    // The patient's record, shared by all of its windows.
    std::shared_ptr<clsPatient> Patient;
    QPointer<QWidget> SOAPNotesWindow;
    QPointer<QWidget> SubjectiveWindow;
    // When the entry was made (after the pop-up messages).
    QDateTime OpenedAt;

    // Where the visit's check-out stands. The patient session alone sets it
    // and announces each change.
    CheckOut CheckOutState() const { return m_checkOutState; }

private:
    friend class PatientSession;
    CheckOut m_checkOutState = CheckOut::None;
};
