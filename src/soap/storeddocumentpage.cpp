// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/storeddocumentpage.h"

#include "soap/notelist.h"

#include "core/errortrap.h"

#include <QTreeView>

using namespace Qt::StringLiterals;

// Holds the part that pages of stored documents share: a click in the list goes to the derived
// page, which can call showStored to swap the document. The record's show and save steps lead to
// the derived page's showDocument and saveDocument, with m_shown as the key of the document on
// display.
StoredDocumentPage::StoredDocumentPage(const QString &recordName, QTreeView *list,
    NoteEditor *editor, SoapNoteHost &host, SoapPageFrame frame, QWidget *window)
    : QObject(window)
    , m_list(list)
    , m_editor(editor)
    , m_host(host)
    , m_frame(std::move(frame))
    , m_window(window)
    , m_record(recordName)
{
    m_record.setSteps({
        .show = [this] { showDocument(); },
        .write = {},
        .commitPendingEdits = {},
        .save = [this] { return saveDocument(); },
    });
    connect(m_list, &QAbstractItemView::clicked, this, [this] { listClicked(); });
    connect(m_list, &QAbstractItemView::activated, this, [this] { listClicked(); });
}

bool StoredDocumentPage::leaveShown()
{
    return m_record.mayLeave([this] { return m_record.dirty().QuerySaveChanges(saveQuestion()); });
}

bool StoredDocumentPage::showStored(qint64 key)
{
    // The question is about the document being left.
    if (!leaveShown())
        return false;
    // Set before show(), whose step displays the document of this key.
    m_shown = key;
    m_record.show();
    return true;
}

void StoredDocumentPage::prepareList(const QString &procedure, const QStringList &captions)
{
    ErrorTrap(u"frmPatientSOAPNotes"_s, procedure).run(1, [&] {
        NoteList::Prepare(m_list, captions);
    });
}

void StoredDocumentPage::resetShown()
{
    // An empty key means that no stored document is shown.
    m_shown.reset();
    m_editing = false;
    m_frame.resetPane();
}
