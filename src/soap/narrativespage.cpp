// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/narrativespage.h"

#include "soap/exportdocument.h"
#include "soap/frmdirlist.h"
#include "soap/narratives.h"
#include "soap/narrativeservice.h"
#include "soap/noteeditor.h"
#include "soap/notelist.h"
#include "soap/noteprinting.h"
#include "soap/richtexthelpers.h"
#include "soap/soapnotehost.h"

#include "core/appinfo.h"
#include "core/clssgdatabase.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/modaldialog.h"

#include <QCoreApplication>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

// Runs the list of a patient's narratives and the editor that shows one of them. m_shown holds the
// RecordID of the narrative in the editor; when it is empty, the text is a new narrative and
// m_name the category it will be stored under. Choosing a row reads the stored document into the
// editor, while generating one leaves m_shown empty and marks the record modified. Saving uses the
// same state: storeNarrative updates the row m_shown names, or adds one. Failures of the database
// work are reported by an ErrorTrap, whose false result the methods use to stop early.
const QString ObjectName = u"frmPatientSOAPNotes"_s;

// Nothing is returned when the dialog went away while it was open; the picker is not touched after
// that. Otherwise the result is its FileName, which may be empty.
std::optional<QString> pickTemplate(const QString &folder, QWidget *owner)
{
    ModalDialog<frmDirList> picker(owner);
    picker->setWindowTitle(u"Narrative Templates"_s);
    picker->Filter = u"*.txm"_s;
    picker->Path = folder;
    picker->LoadList();
    if (picker.exec() == ModalResult::Gone)
        return std::nullopt;
    return picker->FileName;
}

} // namespace

NarrativesPage::NarrativesPage(
    QTreeView *list, NoteEditor *editor, SoapNoteHost &host, SoapPageFrame frame, QWidget *window)
    : StoredDocumentPage(u"narrative"_s, list, editor, host, std::move(frame), window)
    , m_chooseTemplate([window](const QString &folder) { return pickTemplate(folder, window); })
{ }

QString NarrativesPage::saveQuestion() const
{
    return u"Would you like to save your changes to "_s + m_name + u" narrative?"_s;
}

// The set-up runs once. Showing the page again leaves the list, its selection and the narrative in
// the editor as they were.
void NarrativesPage::pageShown()
{
    if (m_listReady)
        return;
    InitNarrative();
    LoadNarrative();
    m_listReady = true;
}

void NarrativesPage::InitNarrative()
{
    // The headings follow the order in which LoadNarrative fills a row: date, category, author.
    prepareList(u"InitNarrative"_s, { u"Create Date"_s, u"Type"_s, u"Created By"_s });
}

void NarrativesPage::LoadNarrative()
{
    WaitCursor busy;
    ErrorTrap trap(ObjectName, u"LoadNarrative"_s);
    trap.setMessage(u"Unable to load Narrative."_s);
    // The list is emptied before the reading, so a failed one leaves no rows of an earlier state
    // behind.
    NoteList::Clear(m_list);
    trap.run(3, [&] {
        // A chart keeps a handful of narratives: they are listed at once.
        QList<NoteList::Row> rows;
        for (const Narratives::Entry &entry :
            Narratives::ChartNarratives(DataSession::publicDatabase(ObjectName), chart()))
            rows.append({ entry.id, entry.noteDate, entry.category, entry.enteredBy });
        // Fill asks for rows by passing the last one it has. The first request passes none and
        // gets the whole list; a later one gets an empty list, which means there is no more. The
        // rows are captured by value, so the callback does not depend on the local list.
        NoteList::Fill(m_list, u"LoadNarrative"_s, [rows](const NoteList::Row *after, int) {
            return after ? QList<NoteList::Row>() : rows;
        });
    });
}

void NarrativesPage::DisplayNarrative()
{
    m_record.show();
}

// Has three outcomes: an empty pane when nothing is chosen, the stored rich text, or the older
// plain text, which is converted on the spot.
void NarrativesPage::showDocument()
{
    if (!m_shown) {
        ResetNarrative();
        return;
    }
    if (m_frame.initSpelling)
        m_frame.initSpelling();
    ErrorTrap trap(ObjectName, u"DisplayNarrative"_s);
    trap.setMessage(u"Unable to display Narrative."_s);
    Narratives::Stored stored;
    if (!trap.run(3,
            [&] { stored = Narratives::Read(DataSession::publicDatabase(ObjectName), *m_shown); }))
        return;
    // Set only after a successful read, so a failure leaves the former name in place.
    m_name = stored.category;
    if (stored.hasRichText) {
        trap.run(4, [&] {
            m_editor->SetContent(stored.richText, u"Spinolog"_s);
            m_editor->MoveCaret(NoteEditor::CaretToStart);
            m_editor->setFocus();
            m_editor->SetReadOnly(false);
        });
        return;
    }
    // The older layout's text becomes the narrative's rich text at once.
    trap.run(5, [&] {
        m_editor->SetContent(stored.olderText.toLatin1(), u"Spinolog"_s);
        m_editor->SetReadOnly(false);
        m_editor->MoveCaret(NoteEditor::CaretToStart);
        m_editor->setFocus();
        // Has to follow SetContent, since storeNarrative takes its text from the editor. m_shown
        // is set here, so the row is updated rather than added, and the next showing finds binNote
        // and takes the branch above.
        storeNarrative();
    });
}

void NarrativesPage::lvwNarrative_Click()
{
    QCoreApplication::processEvents();
    // The selection is read after the pending events have run, so it is the one that holds by
    // then.
    const std::optional<qint64> selected = NoteList::Selected(m_list);
    if (!selected)
        return;
    if (!EditNarrative(*selected)) {
        // The narrative whose edits could not be saved stays shown, and chosen.
        NoteList::Select(m_list, m_shown);
        return;
    }
    m_editing = true;
    m_frame.setEditing(true);
    for (int button :
        { SoapButton::Delete, SoapButton::Export, SoapButton::Print, SoapButton::Generate })
        m_frame.setButton(button, true);
}

bool NarrativesPage::EditNarrative(qint64 id)
{
    return showStored(id);
}

// m_shown decides: a set id is written over, an empty one leads to a new row under m_name.
bool NarrativesPage::storeNarrative()
{
    ErrorTrap trap(ObjectName, u"UpdateNarrative"_s);
    trap.setMessage(u"Unable to update narrative."_s);
    const QByteArray document = TerGetText(*m_editor);
    return trap.run(1, [&] {
        if (m_shown) {
            Narratives::Update(DataSession::publicDatabase(ObjectName), *m_shown, document);
        } else {
            Narratives::Add(DataSession::publicDatabase(ObjectName), chart(), m_name, document,
                m_host.currentUserName());
            // Only a new row needs the list read again; an update changes none of the columns it
            // shows.
            LoadNarrative();
        }
    });
}

// An unmodified narrative is not written, so its modification stamp stays, and the result is still
// true.
bool NarrativesPage::UpdateNarrative(bool keepShown)
{
    // A narrative that was not stored stays on screen with its changes.
    if (m_record.isModified() && !storeNarrative())
        return false;
    if (!keepShown)
        ResetNarrative();
    return true;
}

void NarrativesPage::SaveNarrativeAs()
{
    ExportDocumentAs(*m_editor, m_window, u"SaveNarrativeAs"_s, u"Unable to export Narrative."_s);
}

void NarrativesPage::DeleteNarrative()
{
    const std::optional<qint64> selected = NoteList::ConfirmedForDeletion(m_list, u"Narrative"_s);
    if (!selected)
        return;
    const qint64 id = *selected;
    // Deleting the narrative on screen asks nothing about its edits, as they go with it. When
    // another row is chosen, the shown narrative must be left first, and if that fails nothing is
    // deleted.
    if (m_shown != id && !leaveShown())
        return;
    WaitCursor busy;
    ErrorTrap trap(ObjectName, u"DeleteNarrative"_s);
    trap.setMessage(u"Unable to delete narrative."_s);
    if (!trap.run(3, [&] { Narratives::Delete(DataSession::publicDatabase(ObjectName), id); }))
        return;
    // Reached only after the row is gone. The changed mark is dropped before the view closes, so
    // that edits of a deleted narrative do not count as unsaved.
    m_record.setModified(false);
    ResetNarrative();
    LoadNarrative();
}

// Works in a fixed order: leave the shown narrative, choose a template, get the service, generate,
// and only then replace the editor's content.
void NarrativesPage::NewNarrative()
{
    if (!leaveShown())
        return;
    m_list->setCurrentIndex(QModelIndex());
    m_list->clearSelection();
    QCoreApplication::processEvents();

    // Stays empty without a session or its environment; no sample template is installed then, but
    // the chooser is still asked.
    QString folder;
    if (const DataSession *session = DataSession::current(); session && session->gDBEnvironment)
        folder = session->gDBEnvironment->NarrativePath();
    // A clinic without templates of its own starts with ours.
    if (!folder.isEmpty())
        NotePrinting::InstallSampleNarrativeTemplate(folder);
    // The page may be destroyed while this call runs, so no member may be used before the result
    // has been checked.
    const std::optional<QString> chosen = m_chooseTemplate(folder);
    if (!chosen)
        return; // the page went with its window meanwhile
    m_name = *chosen;
    if (m_name.isEmpty())
        return;

    // The tab strip and the tool bar wait with the generation, whatever its end.
    if (m_frame.setCommandsEnabled)
        m_frame.setCommandsEnabled(false);
    const auto enableCommands = qScopeGuard([this] {
        if (m_frame.setCommandsEnabled)
            m_frame.setCommandsEnabled(true);
    });

    ErrorTrap trap(ObjectName, u"NewNarrative"_s);
    trap.setMessage(u"Unable to generate Narrative."_s);
    NarrativeService *service = nullptr;
    // There are three outcomes. With a service the generation goes on. NarrativeServiceNotMade is
    // swallowed here, so made is true without a service and the message below appears. Another
    // error is thrown on to the trap, made is false, and that message is left out.
    const bool made = trap.run(6, [&] {
        try {
            service = &m_host.narrativeService();
        } catch (const SpinologError &error) {
            if (error.number() != SoapNoteHost::NarrativeServiceNotMade)
                throw;
        }
    });
    if (made && !service) {
        MsgBox(u"Unable to establish communication with "_s + AppInfo::title()
                + u" Report Server.  Please contact customer service."_s,
            MsgBoxStyle::Exclamation | MsgBoxStyle::OKOnly);
    }
    QByteArray document;
    // Without a service the generation is not tried. The user name is set before each narrative,
    // as the service is kept between calls and the user may differ.
    if (!service || !trap.run(9, [&] {
            service->setUserName(m_host.currentUserName());
            // The patient's own names are no spelling faults in the narrative.
            if (m_frame.initSpelling)
                m_frame.initSpelling();
            document = service->GenerateNarrative(chart(), m_name);
        })) {
        // Nothing stale is left to be saved as the new narrative.
        ResetNarrative();
        return;
    }
    // From here on the text is a new narrative: with m_shown empty, the next save adds a row
    // instead of writing over the one shown before.
    m_shown.reset();
    m_editor->SetContent(document, u"Spinolog"_s);
    m_editor->SetReadOnly(false);
    m_editor->MoveCaret(NoteEditor::CaretToStart);
    // Close keeps its state: a new narrative is not an opened one.
    for (int button : { SoapButton::Export, SoapButton::Print, SoapButton::SpellCheck })
        m_frame.setButton(button, true);
    // SetContent emits no changed signal while it loads, so the record is marked by hand.
    // UpdateNarrative then stores the generated text even if nobody types a word.
    m_record.markModified();
}

// Leaves the page ready for the next template: Generate is on, Print is off, and the cleared mark
// means UpdateNarrative has nothing to store.
void NarrativesPage::ResetNarrative()
{
    resetShown();
    m_frame.setButton(SoapButton::Generate, true);
    m_frame.setButton(SoapButton::Print, false);
    m_record.setModified(false);
}
