// SPDX-License-Identifier: GPL-2.0-or-later
#include "examwindows.h"

#include "exam/frmpatientrom.h"
#include "exam/frmpatientspinal.h"
#include "exam/frmpatientxray.h"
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

    PatientWindowKind xray;
    xray.key = QStringLiteral("Xray");
    xray.formName = QStringLiteral("frmPatientXRay");
    xray.designCaption = QStringLiteral("X-ray");
    // The list has its own buttons and saves nothing.
    xray.afterSave = AfterSave::OwnToolPanel;
    xray.loadFailureMessage = QStringLiteral("Unable to load X-ray window.");
    xray.factory
        = [](const PatientWindowKind &kind) { return std::make_unique<frmPatientXRay>(kind); };
    registry.registerKind(xray);

    PatientWindowKind spinal;
    spinal.key = QStringLiteral("Spinal");
    spinal.formName = QStringLiteral("frmPatientSpinal");
    spinal.designCaption = QStringLiteral("Spinal Adjustments");
    spinal.afterSave = AfterSave::StayOpen;
    // The third button of the tool bar clears the spine.
    spinal.extraButtons = { ToolBarButton::New };
    spinal.factory
        = [](const PatientWindowKind &kind) { return std::make_unique<frmPatientSpinal>(kind); };
    registry.registerKind(spinal);
}
