// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

class QWidget;

// The table of open patients: at most three, one of them current, each with
// its chart, name, opening time, next appointment and the note and complaint
// windows it holds, and the commands that open, create and close them.
//
// The patient session owns the program's table and registers it with the
// core session; the common procedures and the shell reach it there. Tests
// may register a table of their own before the patient session starts.
class OpenPatientTable : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~OpenPatientTable() override;

    static constexpr int MaxOpenPatients = 3;

    virtual qint16 gOpenPatientCount() const = 0;
    // The current patient's index, -1 when there is none.
    virtual qint16 gActivePatient() const = 0;
    // A patient window's activation makes its patient current; an index
    // outside the table leaves no patient current.
    virtual void setActivePatient(int index) = 0;
    // The index of the open patient with exactly that chart, -1 when none.
    virtual int FindOpenPatient(const QString &chart) const = 0;
    // Outside the table: an empty text, a null time.
    virtual QString Chart(int index) const = 0;
    virtual QString FullName(int index) const = 0;
    virtual QDateTime OpenedAt(int index) const = 0;
    virtual void setNextAppointment(int index, const QDateTime &when) = 0;
    // The patient's note and complaint windows, set when the dispatch opens them.
    virtual void setSOAPNotesWindow(int index, QWidget *window) = 0;
    virtual void setSubjectiveWindow(int index, QWidget *window) = 0;

    // Start-up: no patient open, none current.
    virtual void resetTable() = 0;
    // A blank chart says "Chart number is blank."; otherwise opens the patient
    // (a fourth one is refused) and makes it current; autoOpen opens the
    // user's default windows. True when the patient is open and current.
    virtual bool OpenPatientByChart(const QString &chart, bool autoOpen) = 0;
    // The New Patient window, when the attendant allows it.
    virtual void NewPatient() = 0;
    // Closes the current patient's windows and the patient. False when
    // nothing was closed: no patient current, or a window of the patient
    // stayed open (its save failed, or the user cancelled).
    virtual bool ClosePatient() = 0;
    // False when a window refused to close and patients remain open.
    virtual bool CloseAllPatients() = 0;

Q_SIGNALS:
    // The open patients or the current one changed: the main window sets its
    // menus and buttons from the count.
    void patientsChanged();
};
