// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmdocumentprocessing.h"

#include "core/msgbox.h"
#include "documents/clsdocument.h"
#include "documents/documenteditor.h"
#include "documents/mergevalues.h"
#include "patient/openpatientrecord.h"
#include "patient/patientsession.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Builds a word-processing window from a row of buttons above a rich-text editor, and hands the
// document work to one clsDocument. Button clicks go to that object, which is given the editor as
// its text control, while each text change in the editor reports back to it as changed data. Merge
// fields come from a fixed vocabulary and are filled from the active patient or from one the
// caller passes in. Closing asks the same object first, so it decides whether the window may go.
const QString WindowCaption = u"Document Processing"_s;

} // namespace

frmDocumentProcessing::frmDocumentProcessing(QWidget *parent)
    : QWidget(parent)
    , m_document(new clsDocument(this))
    , m_editor(new DocumentEditor(this))
{
    setObjectName(u"frmDocumentProcessing"_s);
    setWindowTitle(WindowCaption);
    m_editor->setObjectName(u"cDocument"_s);
    m_editor->setAccessibleName(u"Document"_s);

    // Must exist, with its layout, before the first addButton call, which uses both. The order of
    // the calls is the order of the buttons from left to right.
    m_buttons = new QWidget(this);
    m_buttons->setObjectName(u"cButtons"_s);
    auto *row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);

    // The underlined letters N, O, S, A, E, M and R differ across the row, so each Alt shortcut
    // reaches one button; a new caption needs a free letter.
    connect(addButton(u"cNew"_s, u"&New"_s, u"Start a new document"_s), &QPushButton::clicked,
        m_document, &clsDocument::NewFile);
    connect(addButton(u"cOpen"_s, u"&Open..."_s, u"Open a document"_s), &QPushButton::clicked, this,
        [this] { m_document->OpenFile(); });
    connect(addButton(u"cSave"_s, u"&Save"_s, u"Save the document"_s), &QPushButton::clicked, this,
        [this] { m_document->SaveFile(); });
    connect(addButton(u"cSaveAs"_s, u"Save &As..."_s, u"Save the document under another name"_s),
        &QPushButton::clicked, this, [this] { m_document->SaveFileAs(); });

    // The fields, by group; each is inserted at the caret.
    QPushButton *insert
        = addButton(u"cInsertField"_s, u"Insert Fi&eld"_s, u"Insert a merge field at the caret"_s);
    // QPushButton::setMenu does not take ownership, so the menu is made a child of the button and
    // goes with it.
    m_fieldMenu = new QMenu(insert);
    m_fieldMenu->setObjectName(u"mnuFields"_s);
    for (const MergeValues::FieldGroup &group : MergeValues::vocabulary()) {
        QMenu *submenu = m_fieldMenu->addMenu(group.caption);
        for (const QString &name : group.names) {
            // The name is captured by copy because the action outlives this loop.
            connect(submenu->addAction(name), &QAction::triggered, this, [this, name] {
                m_document->InsertField(name);
                m_editor->setFocus();
            });
        }
    }
    insert->setMenu(m_fieldMenu);

    connect(addButton(u"cMerge"_s, u"&Merge with Patient"_s,
                u"Fill the fields from the current patient"_s),
        &QPushButton::clicked, this, &frmDocumentProcessing::mergeCurrentPatient);
    connect(addButton(u"cPrint"_s, u"P&rint..."_s, u"Print the document"_s), &QPushButton::clicked,
        this, [this] { m_document->PrintFile(); });
    row->addStretch(1);

    auto *lines = new QVBoxLayout(this);
    lines->addWidget(m_buttons);
    lines->addWidget(m_editor, 1);
    setTabOrder(m_buttons, m_editor);

    // This also fires for text changed by code, not only for typing.
    connect(m_editor, &QTextEdit::textChanged, this, [this] { m_document->setDataChanged(true); });
    // The caption is set before the window is its parent: it would show the
    // window before the main window's area holds it.
    m_document->setCaption(WindowCaption);
    m_document->SetTextControl(m_editor);
    m_document->SetParent(this);
    // Starts the window through the same call as the New button, once the editor and parent are
    // set.
    m_document->NewFile();
    resize(900, 600);
}

frmDocumentProcessing::~frmDocumentProcessing() = default;

QPushButton *frmDocumentProcessing::addButton(
    const QString &name, const QString &caption, const QString &tip)
{
    auto *button = new QPushButton(caption, m_buttons);
    button->setObjectName(name);
    button->setToolTip(tip);
    // Inside a dialog, an auto-default button could be pressed by Enter.
    button->setAutoDefault(false);
    m_buttons->layout()->addWidget(button);
    return button;
}

void frmDocumentProcessing::mergeCurrentPatient()
{
    PatientSession *patients = PatientSession::current();
    // A missing session, no active entry and an entry without a patient all end in the same
    // message, with the document untouched.
    OpenPatientRecord *entry = patients ? patients->activeEntry() : nullptr;
    if (!entry || !entry->Patient) {
        MsgBox(u"Please open the patient whose details fill the document."_s,
            MsgBoxStyle::Information);
        return;
    }
    mergePatient(*entry->Patient);
}

void frmDocumentProcessing::mergePatient(clsPatient &patient)
{
    // Works on the patient given, which need not be the active one; focus then returns to the
    // text.
    m_document->MergeFields(patient);
    m_editor->setFocus();
}

void frmDocumentProcessing::closeEvent(QCloseEvent *event)
{
    // Changes that were neither saved nor let go keep the window open.
    if (!m_document->SaveAsk()) {
        event->ignore();
        return;
    }
    event->accept();
}
