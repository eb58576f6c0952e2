// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/soapwindows.h"

#include "soap/frmpatientsoapnotes.h"
#include "soap/frmrichinkannotate.h"
#include "soap/inkconverter.h"
#include "soap/soapnotehost.h"

#include "patient/officewindows.h"
#include "patient/patientwindowregistry.h"

using namespace Qt::StringLiterals;

void registerSoapWindows(PatientWindowRegistry &registry, std::shared_ptr<SoapNoteHost> host)
{
    auto notes = makeKind<frmPatientSOAPNotes>(
        u"SOAPNotes"_s, u"frmPatientSOAPNotes"_s, u"Patient File"_s, host);
    // Its own vertical tool bar; closing asks about each of its pages'
    // records. It stays open after a failed load, without a patient.
    notes.toolBar = ToolBarKind::Own;
    notes.afterSave = AfterSave::StayOpen;
    notes.closeQuestion = CloseQuestion::Ask;
    notes.closesWhenLoadFailed = false;
    notes.loadFailureMessage = u"Unable to load patient file window."_s;
    notes.saveFailureMessage = u"Unable to save SOAP Note."_s;
    notes.patientSlot = PatientSlot::SOAPNotesWindow;
    // The note is generated in it: it is not saved and closed before a note.
    notes.beforeNote = BeforeNote::LeftOpen;
    registry.registerKind(notes);
}

void registerSoapOfficeWindows(OfficeWindows &windows)
{
    OfficeWindowKind annotation;
    annotation.key = InkAnnotationKey;
    annotation.ownWindow = true;
    annotation.factory = []() -> std::unique_ptr<QWidget> {
        return std::make_unique<frmRichInkAnnotate>(std::make_unique<PassThroughInkConverter>());
    };
    windows.registerKind(std::move(annotation));
}
