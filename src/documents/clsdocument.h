// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/frmprocessing.h"
#include "documents/txmfile.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class DocumentEditor;
class EditedRecord;
class MergePrompts;
class QPaintDevice;
class QPainter;
class QPrinter;
class clsPatient;

// One document, such as a letter, in a document editor: it creates, opens,
// saves and asks to save documents, as ".txm" (a page-layout header, then
// the editor's data) or as rich text; keeps the file name and the caption of
// the window that shows it; forwards the editing commands and the spelling
// check; fills the merge fields ("<First>", "<Last>" ...) from a patient
// record; and prints the document page by page. Every document shares one
// page layout, the documents session's.
//
// A host hands it the editor (SetTextControl) and itself (SetParent), sets
// Caption, then NewFile or OpenFile; DataChanged is set after edits; then
// SaveFile or SaveFileAs, and SaveAsk before closing. The unsaved changes
// are the document's record (EditedRecord): its save question is the one
// leave question, so a Yes whose save did not happen (Save As cancelled, a
// file that cannot be written) keeps the document and its text.
//
// Files are written whole: to a new file that replaces the old one only when
// it is complete, so a failed save never damages the file that was there. A
// file that cannot be read leaves the document, its name and its type as
// they were.
class clsDocument : public QObject
{
    Q_OBJECT

public:
    enum FileType : qint16 { NoFileType = 0, TxmDocument = 1, RichText = 2 };

    explicit clsDocument(QObject *parent = nullptr);
    ~clsDocument() override;

    // The names of the fields, item n (from 0 here) being field n + 1.
    QStringList m_colFields;
    // The host window: its caption shows the document's kind and name.
    QPointer<QWidget> Parent;
    QPointer<DocumentEditor> TextControl;
    // The name the progress window shows while printing; the file name when
    // empty.
    QString PrintFileName;

    void SetTextControl(DocumentEditor *editor);
    void SetParent(QWidget *parent);

    QString Name() const { return m_strName; }
    // The name; an ending of ".txm" or ".rtf" (any letter case) sets the type.
    void setName(const QString &sName);
    // The kind of document, which begins the window's caption; shows the window.
    void setCaption(const QString &caption);
    QString caption() const { return m_strCaption; }
    // Once true it stays true until a new document, a read or a write.
    bool DataChanged() const;
    void setDataChanged(bool changed);
    qint16 DocumentFileType() const { return m_intFileType; }

    // False, with the document as it was, when its unsaved changes keep it
    // (the save question's Cancel or a save that did not happen).
    bool NewFile();
    // Without a name, the open dialog. True when a document was loaded.
    bool OpenFile(const QString &fileName = QString());
    bool OpenFileRead();
    // True when the document was written.
    bool SaveFile();
    bool SaveFileAs();
    // Offers to save unsaved changes; true when the document may be left:
    // unchanged, saved, or its changes let go (No). False when the user
    // stays with them: the box closed unanswered, or a Yes whose save did
    // not happen.
    bool SaveAsk();
    void Edit(int iItem);
    void SpellCheck();
    // At start-up: what saves killed half-way left in the documents folder
    // and in the folder of the document last opened goes, where the
    // document each was to replace is there.
    static void removeInterruptedSaves();

    // --- Merge fields ------------------------------------------------------------

    // "<" & sField & ">" at the caret, as plain text.
    void InsertField(const QString &sField);
    // The number of the first field of that name (exact); 0 when none.
    qint16 GetFieldIndex(const QString &sFieldName);
    // Fills every field from the patient record. A field that cannot be
    // filled keeps its text and the merge goes on; the user is told once
    // which fields were not filled.
    void MergeFields(clsPatient &patient);
    // What the merge asks of the user (not owned); the input boxes and the
    // recipient picker when none is set.
    void setMergePrompts(MergePrompts *prompts) { m_prompts = prompts; }

    // --- Printing ------------------------------------------------------------------

    // The program's printer device (not owned); the document's own one when
    // none is set.
    void setPrinter(QPrinter *printer) { m_printer = printer; }
    QPrinter &printer();
    // Prints on the printer, through the print dialog when ShowPrinter, with
    // the progress window when ShowStatusForm. True when the job was printed
    // to its end; a cancelled dialog prints nothing; Cancel in the progress
    // window aborts the job (a PDF file begun is removed) and unloads the
    // window.
    bool PrintFile(
        bool ShowPrinter = true, bool UnloadStatusForm = true, bool ShowStatusForm = true);
    // Prints every page into the painter's running job on a paged device,
    // which the caller ends: a new page before every page but the first, or
    // with newPageAfter after every page.
    void PrintComposite(QPainter &painter, bool newPageAfter = false);
    // Prints the first page on the painter's device.
    void PrintCompositeFirstPage(QPainter &painter);
    // The printer set-up dialog; false when cancelled.
    bool SelectPrinter();
    // The progress window while it is loaded.
    frmProcessing *progressWindow() const { return m_frmProgress; }

private:
    bool WriteDocument();
    bool ShowSaveAsDialog();
    void CollectFields();
    bool fieldsCollected() const;
    bool readDocument(const QString &fileName);
    static qint16 fileTypeOf(const QString &name, qint16 otherwise);
    void showCaption(const QString &name);
    void unloadProgress();

    QString m_strCaption;
    QString m_strName;
    qint16 m_intFileType = NoFileType;
    EditedRecord *m_record = nullptr; // child: the unsaved changes
    QPointer<frmProcessing> m_frmProgress;
    QPrinter *m_printer = nullptr; // not owned
    std::unique_ptr<QPrinter> m_ownPrinter;
    MergePrompts *m_prompts = nullptr; // not owned
    std::unique_ptr<MergePrompts> m_ownPrompts;
};
