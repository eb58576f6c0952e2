// SPDX-License-Identifier: GPL-2.0-or-later
#include "examwindows.h"

#include "exam/frmpatientgeneralphysical.h"
#include "exam/frmpatientorthoneuro.h"
#include "exam/frmpatientrom.h"
#include "exam/frmpatientspinal.h"
#include "exam/frmpatientxray.h"
#include "patient/patientwindowregistry.h"

// Describes five examination windows to the registry. Each block fills one PatientWindowKind with
// its key, form name, caption, behaviour after a save and a factory, and then registers it; a
// field that a block leaves out keeps the default of PatientWindowKind. A factory builds a new
// window from the kind passed to it, so the blocks here create no window themselves.
void registerExamWindows(PatientWindowRegistry &registry, ExamOptionReader options)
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

    PatientWindowKind orthoNeuro;
    orthoNeuro.key = QStringLiteral("OrthoNeuro");
    orthoNeuro.formName = QStringLiteral("frmPatientOrthoNeuro");
    orthoNeuro.designCaption = QStringLiteral("Orthopedic and  Neurological");
    orthoNeuro.afterSave = AfterSave::CloseOnTimer;
    // With this error style no load or save message is given, unlike for the ROM window above.
    orthoNeuro.errorStyle = ErrorStyle::OwnMessageBox;
    orthoNeuro.closesWhenLoadFailed = false;
    // The lambda holds its own copy of the reader, because the parameter is gone once this
    // function returns and the factory can run later.
    orthoNeuro.factory = [options](const PatientWindowKind &kind) {
        auto window = std::make_unique<frmPatientOrthoNeuro>(kind);
        // An empty reader is allowed: calling it would throw, so the window then keeps the
        // body-view setting it was built with.
        if (options)
            window->setBodyViewOption(options(frmPatientOrthoNeuro::ONBODYVIEW));
        return window;
    };
    registry.registerKind(orthoNeuro);

    PatientWindowKind physical;
    physical.key = QStringLiteral("GeneralPhysical");
    physical.formName = QStringLiteral("frmPatientGeneralPhysical");
    physical.designCaption = QStringLiteral("General Physical");
    physical.afterSave = AfterSave::CloseAtOnce;
    physical.errorStyle = ErrorStyle::OwnMessageBox;
    physical.closesWhenLoadFailed = false;
    physical.extraButtons = { ToolBarButton::New, ToolBarButton::Delete };
    physical.factory = [](const PatientWindowKind &kind) {
        return std::make_unique<frmPatientGeneralPhysical>(kind);
    };
    registry.registerKind(physical);

    PatientWindowKind xray;
    xray.key = QStringLiteral("Xray");
    xray.formName = QStringLiteral("frmPatientXRay");
    xray.designCaption = QStringLiteral("X-ray");
    // The list has its own buttons and saves nothing.
    xray.toolBar = ToolBarKind::Own;
    xray.afterSave = AfterSave::StayOpen;
    // There is only a load message: a window that saves nothing has no failed save to report.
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
