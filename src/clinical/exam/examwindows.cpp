// SPDX-License-Identifier: GPL-2.0-or-later
#include "examwindows.h"

#include "clinical/exam/frmpatientgeneralphysical.h"
#include "clinical/exam/frmpatientorthoneuro.h"
#include "clinical/exam/frmpatientrom.h"
#include "clinical/exam/frmpatientspinal.h"
#include "clinical/exam/frmpatientxray.h"
#include "patient/patientwindowregistry.h"

using namespace Qt::StringLiterals;

void registerExamWindows(PatientWindowRegistry &registry)
{
    auto rom = makeKind<frmPatientROM>(u"ROM"_s, u"frmPatientROM"_s, u"Range of Motion"_s);
    rom.afterSave = AfterSave::CloseAtOnce;
    rom.loadFailureMessage = u"Unable to load ROM window."_s;
    rom.saveFailureMessage = u"Unable to update ROM record."_s;
    rom.readFailureMessage = u"Unable to read ROM record."_s;
    rom.displayFailureMessage = u"Unable to display ROM record."_s;
    // Shows an earlier exam's values; its save adds the new exam. The first
    // table of the catalogue, and its first movement raised by one step.
    rom.saves.table = u"SG_DSD"_s;
    rom.saves.shownFirst = {
        { u"SG_DSD"_s,
            { { u"Type"_s, u"ROM"_s }, { u"Created"_s, QDateTime(QDate(2024, 3, 1), QTime(9, 0)) },
                { u"Data"_s,
                    u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~Flexion~50~1~30~1~2~>"_s } } }
    };
    rom.saves.sampleEdit = { { u"cROMTable"_s, SampleEditStep::Action::Choose },
        { u"cExamFinding"_s, SampleEditStep::Action::Click, {}, 3, 7 } };
    registry.registerKind(rom);

    auto orthoNeuro = makeKind<frmPatientOrthoNeuro>(
        u"OrthoNeuro"_s, u"frmPatientOrthoNeuro"_s, u"Orthopedic and  Neurological"_s);
    orthoNeuro.afterSave = AfterSave::CloseOnTimer;
    orthoNeuro.errorStyle = ErrorStyle::OwnMessageBox;
    orthoNeuro.closesWhenLoadFailed = false;
    orthoNeuro.toolTips = { { ToolBarButton::Save, u"Save changes and close window"_s } };
    // A positive straight leg raise, applied.
    orthoNeuro.saves.table = u"SG_DSD"_s;
    orthoNeuro.saves.sampleEdit
        = { { u"tvwAvailTest"_s, SampleEditStep::Action::Activate, u"Straight leg raise"_s },
              { u"optPositive"_s }, { u"cTBTestButton_0"_s } };
    registry.registerKind(orthoNeuro);

    auto physical = makeKind<frmPatientGeneralPhysical>(
        u"GeneralPhysical"_s, u"frmPatientGeneralPhysical"_s, u"General Physical"_s);
    physical.afterSave = AfterSave::CloseAtOnce;
    physical.errorStyle = ErrorStyle::OwnMessageBox;
    physical.closesWhenLoadFailed = false;
    physical.extraButtons = { ToolBarButton::New, ToolBarButton::Delete };
    physical.toolTips = { { ToolBarButton::Save, u"Save Changes"_s },
        { ToolBarButton::New, u"New patient"_s }, { ToolBarButton::Delete, u"Delete note"_s } };
    physical.saves.table = u"SG_DSD"_s;
    physical.saves.sampleEdit = { { u"cPhysical_0"_s } };
    registry.registerKind(physical);

    auto xray = makeKind<frmPatientXRay>(u"Xray"_s, u"frmPatientXRay"_s, u"X-ray"_s);
    // The list has its own buttons and saves nothing.
    xray.toolBar = ToolBarKind::Own;
    xray.afterSave = AfterSave::StayOpen;
    xray.loadFailureMessage = u"Unable to load X-ray window."_s;
    xray.saves.nothingSaved = u"the list saves nothing: each study is written by its own dialog"_s;
    registry.registerKind(xray);

    auto spinal
        = makeKind<frmPatientSpinal>(u"Spinal"_s, u"frmPatientSpinal"_s, u"Spinal Adjustments"_s);
    spinal.afterSave = AfterSave::StayOpen;
    // The third button of the tool bar clears the spine.
    spinal.extraButtons = { ToolBarButton::New };
    spinal.toolTips = { { ToolBarButton::Save, u"Save changes and close window"_s },
        { ToolBarButton::New, u"Clear Spine"_s } };
    // Edits today's chart, shown beside an earlier day's; the second
    // segment marked from the keyboard.
    spinal.saves.table = u"tblPalpation"_s;
    spinal.saves.shownFirst = {
        { u"tblPalpation"_s,
            { { u"ExamDate"_s, QDateTime(QDate(2024, 3, 1), QTime(9, 0)) },
                { u"Findings"_s, u"L5=PRI~|"_s } } },
        { u"tblPalpation"_s, { { u"Findings"_s, u"T6=PLI~F|"_s } }, { u"ExamDate"_s } },
    };
    spinal.saves.sampleEdit
        = { { u"cPalpation"_s, SampleEditStep::Action::Keys, u"Home, Down, Space"_s } };
    spinal.saves.editedColumn = u"Findings"_s;
    registry.registerKind(spinal);
}
