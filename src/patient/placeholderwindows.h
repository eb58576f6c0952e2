// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/patientwindow.h"

class PatientWindowRegistry;

// A patient window that names its window key: it serves a key whose folder
// has not registered its own window yet, with that window's kind settings,
// so that every command that opens a window works meanwhile.
class frmPatientPlaceholder : public PatientWindow
{
    Q_OBJECT

public:
    explicit frmPatientPlaceholder(PatientWindowKind kind, QWidget *parent = nullptr);
    ~frmPatientPlaceholder() override;

    bool hasRecord() const override { return false; }
};

// Registers a stand-in for every patient window key whose window is not
// built yet. Called first at start-up: a folder that registers the key later
// replaces its stand-in.
void registerPlaceholderWindows(PatientWindowRegistry &registry);
