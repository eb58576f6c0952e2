// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/patientwindowkind.h"

#include <QList>
#include <QString>

#include <memory>

class PatientWindow;

// The patient window kinds by window key. Each folder registers its kinds
// from one registration function called at start-up; the dispatch
// (ShowPatientForm) creates windows through it and knows no window by name.
// Registering a key again replaces its kind, so a folder's window takes the
// place of the stand-in that served its key until it was built.
class PatientWindowRegistry
{
public:
    PatientWindowRegistry();
    ~PatientWindowRegistry();
    PatientWindowRegistry(const PatientWindowRegistry &) = delete;
    PatientWindowRegistry &operator=(const PatientWindowRegistry &) = delete;

    void registerKind(PatientWindowKind kind);
    void unregisterKind(const QString &key);

    // The kind of an exact key; nullptr for a key that opens nothing.
    const PatientWindowKind *kind(const QString &key) const;
    // Every kind, in the order of registration.
    QList<const PatientWindowKind *> kinds() const;

    // A new window of the key, not yet bound to a patient; nullptr for a key
    // that opens nothing or a factory that made none.
    std::unique_ptr<PatientWindow> create(const QString &key) const;

private:
    // Kinds stay where they are: windows keep a reference to theirs.
    QList<std::shared_ptr<const PatientWindowKind>> m_kinds;
};
