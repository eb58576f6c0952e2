// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/soappageframe.h"

#include "controls/editedrecord.h"

#include <QObject>

#include <optional>

class NoteEditor;
class QTreeView;
class SoapNoteHost;

// A page of the SOAP note window that lists stored documents of the patient
// (the prior notes, the narratives) newest first and opens the chosen one
// in the window's editor. The document shown is the page's record: shown,
// it is the document as stored (or an empty pane when none is chosen);
// saved, the editor's text is stored. Leaving a modified document for
// another asks the page's question first.
class StoredDocumentPage : public QObject
{
    Q_OBJECT

public:
    EditedRecord &record() { return m_record; }
    // Whether a document is open in the editor.
    bool isEditing() const { return m_editing; }
    // Whether the editor shows a stored document (not a new one, not none).
    bool showsStoredDocument() const { return m_shown.has_value(); }

protected:
    // `recordName` names the record ("narrative"). The list and the editor
    // are the window's; the page is a child of `window`.
    StoredDocumentPage(const QString &recordName, QTreeView *list, NoteEditor *editor,
        SoapNoteHost &host, SoapPageFrame frame, QWidget *window);

    // The record's steps: shows the document of shownKey() (an empty pane
    // for none), and stores the editor's text.
    virtual void showDocument() = 0;
    virtual bool saveDocument() = 0;
    // A document of the list was clicked or activated.
    virtual void listClicked() = 0;
    // The question before the edits of the document shown are left.
    virtual QString saveQuestion() const = 0;

    // Offers to save the shown document's edits before something else takes
    // its place; false when the user wanted them saved and they could not be.
    bool leaveShown();
    // Shows the stored document, after offering to save the edits of the one
    // shown; false when they could not be saved (that one stays shown).
    bool showStored(qint64 key);
    // The list's columns, set up under the error trap of `procedure`.
    void prepareList(const QString &procedure, const QStringList &captions);
    // No document shown, the pane emptied; the page sets its buttons and
    // then marks the record clean.
    void resetShown();
    QString chart() const { return m_frame.chart(); }

    QTreeView *m_list; // the window's
    NoteEditor *m_editor; // the window's
    SoapNoteHost &m_host;
    SoapPageFrame m_frame;
    QWidget *m_window;
    EditedRecord m_record;
    std::optional<qint64> m_shown; // the stored document shown
    bool m_editing = false;
    bool m_listReady = false;
};
