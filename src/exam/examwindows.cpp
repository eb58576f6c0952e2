// SPDX-License-Identifier: GPL-2.0-or-later
#include "examwindows.h"

#include "exam/frmpatientrom.h"
#include "patient/patientwindowregistry.h"

void registerExamWindows(PatientWindowRegistry &registry)
{
    PatientWindowKind rom;
    rom.key = QStringLiteral("ROM");
    rom.formName = QStringLiteral("frmPatientROM");
    rom.designCaption = QStringLiteral("Range of Motion");
    rom.afterSave = AfterSave::CloseAtOnce;
    rom.loadFailureMessage = QStringLiteral("Unable to load ROM window.");
    rom.saveFailureMessage = QStringLiteral("Unable to update ROM record.");
    rom.factory
        = [](const PatientWindowKind &kind) { return std::make_unique<frmPatientROM>(kind); };
    registry.registerKind(rom);
}
