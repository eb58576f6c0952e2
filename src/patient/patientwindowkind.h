// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class PatientWindow;

// The tool-bar buttons of a patient window, by their index in the window's
// cToolBarButton array. Save and Undo follow the dirty flag.
enum class ToolBarButton {
    Save = 0,
    Undo = 1,
    New = 2,
    Delete = 3,
    Print = 4,
};

// Which tool bar the window shows.
enum class ToolBarKind {
    Frame, // the frame's latching tool bar: Save, Undo and the kind's extra buttons
    Own, // the window's own buttons in its form instead
};

// What the frame's Save button does once Update has saved.
enum class AfterSave {
    CloseAtOnce, // the window closes
    CloseOnTimer, // pending events run, then the 250 ms save timer closes it
    StayOpen, // the window stays open
};

// What closing a window with unsaved changes does.
enum class CloseQuestion {
    Ask, // "Would you like to save your changes to <caption>?", Yes saves first
    SaveWithoutAsking, // Update, no question
};

// What generating a SOAP note does with the patient's other open windows.
enum class BeforeNote {
    SavedAndClosed, // saved without a question, then closed
    ClosedThroughQuestion, // closed as the user would, with its closing question
    LeftOpen, // left as it is (the note window itself)
};

// How a window reports a failure of its main operations (load, read, save).
enum class ErrorStyle {
    GlobalHandler, // the program's error handler with the window's "Unable to ..." message
    OwnMessageBox, // the window's own box: the sentence, "Operation returned:  ", number and text
    NoTrap, // the window traps nothing: the error reaches whoever called
};

// The open-patient record's field that holds the window, for the windows
// other subsystems reach through the patient (the SOAP note and subjective windows).
enum class PatientSlot {
    None,
    SOAPNotesWindow,
    SubjectiveWindow,
};

// One kind of patient window: its window key, its form, and how it departs
// from the common frame. Each folder declares its kinds and registers them at
// start-up (see docs/patient-windows.md); the frame and the dispatch read
// these settings and know no window by name.
struct PatientWindowKind
{
    QString key; // the window key ("Assessment"), compared exactly
    QString formName; // the window's objectName ("frmPatientAssessment")
    QString designCaption; // the caption before ":  <full name> <chart>"
    // A window captioned otherwise: what comes before "<full name> <chart>"
    // in place of "<design caption>:  ".
    QString patientCaptionPrefix;
    // The design caption is followed by the full name and the chart before
    // the frame's ":  <full name> <chart>" (the patient named twice).
    bool captionNamesPatient = false;

    ToolBarKind toolBar = ToolBarKind::Frame;
    AfterSave afterSave = AfterSave::CloseAtOnce;
    // The buttons beyond Save and Undo (New, Delete, Print).
    QList<ToolBarButton> extraButtons;
    // The frame's Undo button; false for a window whose tool bar has none.
    bool undoButton = true;
    // The window's own tool tips; a button not named keeps the frame's
    // ("Save changes", "Undo Changes", ...).
    QList<std::pair<ToolBarButton, QString>> toolTips;
    // A failed load closes the window at its next activation.
    bool closesWhenLoadFailed = true;
    CloseQuestion closeQuestion = CloseQuestion::Ask;
    ErrorStyle errorStyle = ErrorStyle::GlobalHandler;
    // The messages of the window's failures; empty passes none to the handler.
    QString loadFailureMessage;
    QString saveFailureMessage;
    // Reading the records and showing one; empty: the load message while
    // loading, none for Undo.
    QString readFailureMessage;
    QString displayFailureMessage;
    PatientSlot patientSlot = PatientSlot::None;
    BeforeNote beforeNote = BeforeNote::SavedAndClosed;
    // Activating the window only renews its patient's index; the current
    // patient stays as it is. Otherwise the window's patient becomes current.
    bool activationKeepsCurrentPatient = false;

    // The caption of a window of this kind bound to the patient.
    QString caption(const QString &fullName, const QString &chart) const
    {
        const QString patient = fullName + u' ' + chart;
        if (!patientCaptionPrefix.isEmpty())
            return patientCaptionPrefix + patient;
        return designCaption + (captionNamesPatient ? u' ' + patient : QString())
            + QStringLiteral(":  ") + patient;
    }

    // Makes a new window of this kind, not yet bound to a patient.
    using Factory = std::function<std::unique_ptr<PatientWindow>(const PatientWindowKind &kind)>;
    Factory factory;
};

// A kind whose windows are of the class Window, made with the kind and the
// extra arguments given here (copied into the factory): the one way a folder
// spells its kinds, settings following as assignments.
template<typename Window, typename... Args>
PatientWindowKind makeKind(QString key, QString formName, QString designCaption, Args... args)
{
    PatientWindowKind kind;
    kind.key = std::move(key);
    kind.formName = std::move(formName);
    kind.designCaption = std::move(designCaption);
    kind.factory = [args...](const PatientWindowKind &of) -> std::unique_ptr<PatientWindow> {
        return std::make_unique<Window>(of, args...);
    };
    return kind;
}
