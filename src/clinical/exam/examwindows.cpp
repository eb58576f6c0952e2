// SPDX-License-Identifier: GPL-2.0-or-later
#include "examwindows.h"

#include "clinical/exam/frmpatientgeneralphysical.h"
#include "clinical/exam/frmpatientorthoneuro.h"
#include "clinical/exam/frmpatientrom.h"
#include "clinical/exam/frmpatientspinal.h"
#include "clinical/exam/frmpatientxray.h"
#include "patient/patientwindowregistry.h"

using namespace Qt::StringLiterals;

// Describes five patient windows to the registry, each as a kind that makeKind builds from a
// window class, two names and a caption. The kind is then adjusted field by field and handed to
// registerKind once it is complete. The fields settle what follows a save, how failures are
// reported and which tool bar buttons the window has. At least the orthopaedic and general
// physical windows get their kind back as the constructor argument.
void registerExamWindows(PatientWindowRegistry &registry)
{
    auto rom = makeKind<frmPatientROM>(u"ROM"_s, u"frmPatientROM"_s, u"Range of Motion"_s);
    rom.afterSave = AfterSave::CloseAtOnce;
    rom.loadFailureMessage = u"Unable to load ROM window."_s;
    rom.saveFailureMessage = u"Unable to update ROM record."_s;
    rom.readFailureMessage = u"Unable to read ROM record."_s;
    rom.displayFailureMessage = u"Unable to display ROM record."_s;
    registry.registerKind(rom);

    auto orthoNeuro = makeKind<frmPatientOrthoNeuro>(
        u"OrthoNeuro"_s, u"frmPatientOrthoNeuro"_s, u"Orthopedic and  Neurological"_s);
    orthoNeuro.afterSave = AfterSave::CloseOnTimer;
    // No failure texts are set on this kind: the window passes its own texts to reportFailure. Its
    // new, repeat and delete commands are buttons on its own form, so no extra tool bar buttons
    // are asked for either.
    orthoNeuro.errorStyle = ErrorStyle::OwnMessageBox;
    orthoNeuro.closesWhenLoadFailed = false;
    orthoNeuro.toolTips = { { ToolBarButton::Save, u"Save changes and close window"_s } };
    registry.registerKind(orthoNeuro);

    auto physical = makeKind<frmPatientGeneralPhysical>(
        u"GeneralPhysical"_s, u"frmPatientGeneralPhysical"_s, u"General Physical"_s);
    physical.afterSave = AfterSave::CloseAtOnce;
    physical.errorStyle = ErrorStyle::OwnMessageBox;
    physical.closesWhenLoadFailed = false;
    // Both buttons end in frmPatientGeneralPhysical::toolBarCommand, which acts on these two and
    // ignores others. Delete is disabled there while the picker stands on its first entry.
    physical.extraButtons = { ToolBarButton::New, ToolBarButton::Delete };
    physical.toolTips = { { ToolBarButton::Save, u"Save Changes"_s },
        { ToolBarButton::New, u"New patient"_s }, { ToolBarButton::Delete, u"Delete note"_s } };
    registry.registerKind(physical);

    auto xray = makeKind<frmPatientXRay>(u"Xray"_s, u"frmPatientXRay"_s, u"X-ray"_s);
    // The list has its own buttons and saves nothing.
    xray.toolBar = ToolBarKind::Own;
    xray.afterSave = AfterSave::StayOpen;
    xray.loadFailureMessage = u"Unable to load X-ray window."_s;
    registry.registerKind(xray);

    auto spinal
        = makeKind<frmPatientSpinal>(u"Spinal"_s, u"frmPatientSpinal"_s, u"Spinal Adjustments"_s);
    spinal.afterSave = AfterSave::StayOpen;
    // The third button of the tool bar clears the spine.
    spinal.extraButtons = { ToolBarButton::New };
    spinal.toolTips = { { ToolBarButton::Save, u"Save changes and close window"_s },
        { ToolBarButton::New, u"Clear Spine"_s } };
    registry.registerKind(spinal);
}
