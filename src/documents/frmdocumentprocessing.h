// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QWidget>

class DocumentEditor;
class QMenu;
class QPushButton;
class clsDocument;
class clsPatient;

// "Document Processing": letters and other documents with merge fields. The
// user writes or opens a document (".txm" or rich text), inserts fields
// ("<First>", "<Last>" ...) from the field menu, merges them with the
// current patient, prints the result and saves it. One document at a time;
// changes not saved are asked about before another document replaces it and
// before the window closes.
class frmDocumentProcessing : public QWidget
{
    Q_OBJECT

public:
    explicit frmDocumentProcessing(QWidget *parent = nullptr);
    ~frmDocumentProcessing() override;

    clsDocument &document() const { return *m_document; }
    DocumentEditor *editor() const { return m_editor; }
    QMenu *fieldMenu() const { return m_fieldMenu; }

    // Fills the document's fields from the current open patient; says so
    // when no patient is current.
    void mergeCurrentPatient();
    void mergePatient(clsPatient &patient);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QPushButton *addButton(const QString &name, const QString &caption, const QString &tip);

    clsDocument *m_document = nullptr; // child
    DocumentEditor *m_editor = nullptr; // child
    QMenu *m_fieldMenu = nullptr; // child
    QWidget *m_buttons = nullptr; // child
};
