// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/soapnoteeditors.h"

#include "soap/droppunctuation.h"
#include "soap/noteeditor.h"
#include "soap/richtexthelpers.h"

#include "controls/textentryservices.h"
#include "core/appinfo.h"
#include "patient/clspatient.h"
#include "patient/patientsession.h"
#include "platform/settings/settings.h"
#include "platform/spell/spellchecker.h"

#include <QTabWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Connects the signals of the three editors to handlers that carry the pane number, so one handler
// serves all panes. Text changes and drops both end at the pane's tracker. A drop is handled in
// two steps, before and after the text goes in, joined by the start position kept in between. The
// edit commands find their editor through the selected tab, and the fitted view's state is also
// written to the settings.
const QString SoapMainSection = u"SOAPMain"_s;
constexpr int NewNarrativeButton = 3;

QString booleanText(bool value)
{
    return value ? u"True"_s : u"False"_s;
}

} // namespace

SoapNoteEditors::SoapNoteEditors(const Parts &parts, QObject *parent)
    : QObject(parent)
    , m_parts(parts)
{
    for (int pane = 0; pane < PaneCount; ++pane)
        connectEditor(pane);
}

SoapNoteEditors::~SoapNoteEditors() = default;

void SoapNoteEditors::connectEditor(int pane)
{
    // Every pane must have an editor: the pointer is used here at once and by later calls without
    // a check.
    NoteEditor *noteEditor = m_parts.editors.at(pane);
    Q_ASSERT(noteEditor);
    connect(noteEditor, &NoteEditor::gotFocus, this,
        [noteEditor] { TextEntryServices::SetActiveControl(noteEditor); });
    connect(noteEditor, &NoteEditor::changed, this, [this, pane] { editorChanged(pane); });
    connect(noteEditor, &NoteEditor::dropStarting, this, [this, pane] { dropStarting(pane); });
    connect(noteEditor, &NoteEditor::dropInserted, this, [this, pane] { dropInserted(pane); });
    connect(
        noteEditor, &NoteEditor::caretEngaged, this, [noteEditor] { TocEngageCaret(*noteEditor); });
}

NoteEditor *SoapNoteEditors::editor(int pane) const
{
    return m_parts.editors.at(pane);
}

// A tracker supplied by the window takes precedence. Otherwise the first call makes one and later
// calls return the same object, so the dirty state is kept between calls.
clsDirty &SoapNoteEditors::tracker(int pane)
{
    if (clsDirty *given = m_parts.trackers.at(pane))
        return *given;
    std::unique_ptr<clsDirty> &tracker = m_trackers.at(pane);
    if (!tracker) {
        tracker = std::make_unique<clsDirty>();
        tracker->setParent(m_parts.window);
    }
    return *tracker;
}

// The tab index doubles as the pane number, so the tabs must stand in the order of Pane. Null when
// there is no tab widget, no current tab (-1) or a tab past the third.
NoteEditor *SoapNoteEditors::selectedEditor() const
{
    const int tab = m_parts.tabs ? m_parts.tabs->currentIndex() : -1;
    return tab >= 0 && tab < PaneCount ? m_parts.editors.at(tab) : nullptr;
}

void SoapNoteEditors::editorChanged(int pane)
{
    // Set before the early return below, so a change in any pane counts as unsaved.
    tracker(pane).setDirty(true);
    if (pane != PaneNarrative || !m_parts.window)
        return;
    const QString name = u"cToolBarButton_"_s + QString::number(NewNarrativeButton);
    // Looked up by name at each change, here "cToolBarButton_3"; if there is no such child,
    // nothing happens. Setting the property by name works without knowing the button's class.
    if (QObject *button = m_parts.window->findChild<QObject *>(name))
        button->setProperty("enabled", false);
}

void SoapNoteEditors::dropStarting(int pane)
{
    // Must run before the text is inserted, as dropInserted needs this position. All panes share
    // the one value, so a drop has to finish before the next begins.
    m_dropStart = TocLeadingPunctuation(*editor(pane));
}

void SoapNoteEditors::dropInserted(int pane)
{
    TocDropPunctuation(*editor(pane), m_dropStart);
    tracker(pane).setDirty(true);
    // Starting a QTimer that is already running restarts it, so a second drop soon after begins
    // the wait again.
    if (m_parts.focusTimer)
        m_parts.focusTimer->start();
}

void SoapNoteEditors::runOnSelected(int command)
{
    // With no editor selected the command is dropped silently.
    if (NoteEditor *target = selectedEditor())
        target->RunCommand(command);
}

void SoapNoteEditors::Undo()
{
    runOnSelected(NoteEditor::CommandUndo);
}

void SoapNoteEditors::Redo()
{
    runOnSelected(NoteEditor::CommandRedo);
}

void SoapNoteEditors::Cut()
{
    runOnSelected(NoteEditor::CommandCut);
}

void SoapNoteEditors::Copy()
{
    runOnSelected(NoteEditor::CommandCopy);
}

void SoapNoteEditors::Paste()
{
    runOnSelected(NoteEditor::CommandPaste);
}

void SoapNoteEditors::SelectAll()
{
    if (NoteEditor *target = selectedEditor())
        TerSelectAll(*target);
}

QString SoapNoteEditors::fittedViewKey(int pane)
{
    switch (pane) {
    case PaneCurrent:
        return u"FittedCurrent"_s;
    case PanePrevious:
        return u"FittedPrevious"_s;
    default:
        return u"FittedNarrative"_s;
    }
}

void SoapNoteEditors::FittedView()
{
    NoteEditor *target = selectedEditor();
    if (!target)
        return;
    // The toggle runs first and the state is then read back from the editor, so the setting holds
    // what the view really became. Switching it on in the Prior tab stores "True" under
    // "FittedPrevious".
    target->RunCommand(NoteEditor::CommandFittedView);
    const int pane = m_parts.tabs->currentIndex();
    Settings::saveSetting(AppInfo::title(), SoapMainSection, fittedViewKey(pane),
        booleanText(target->IsCommandChecked(NoteEditor::CommandFittedView)));
}

void SoapNoteEditors::InitSpellTimeHist(int patientIndex, const QString &chart)
{
    SpellChecker *checker = editor(PaneCurrent)->spellChecker();
    // Without a checker the method ends before the patient is looked up, so no record is loaded
    // for nothing.
    if (!checker)
        return;
    // Held by reference, so a patient created below stays in the session's entry and the next call
    // finds it there.
    OpenPatientRecord &entry = patientSession().gOpenPatients(patientIndex);
    if (!entry.Patient) {
        entry.Patient = std::make_shared<clsPatient>();
        entry.Patient->setChart(chart);
    }
    ::InitSpellTimeHist(*checker, *entry.Patient);
}

// The member function of the same name must call this with a leading ::, since the plain name
// would find only the member. The words are lowered here, so "Smith" is handed over as "smith".
void InitSpellTimeHist(SpellChecker &checker, const clsPatient &patient)
{
    // One change, so that the notes are marked again once (not at all for
    // the same patient's words).
    checker.setSessionWords(
        { patient.LastName().toLower(), patient.FirstName().toLower(), patient.City().toLower() });
}
