// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>

#include <memory>

class QTextDocument;
class QTextEdit;
class QToolBar;
class clsPatient;

// The print preview of a patient's document: the document read-only in Toc1
// under a tool bar that prints it ("Print"), shows its pages ("Page
// Preview") or exports it as an RTF file ("Export to RTF"). Printing or a
// successful export closes the window.
class frmRichText : public QDialog
{
    Q_OBJECT

public:
    explicit frmRichText(QWidget *parent = nullptr);
    ~frmRichText() override;

    QTextEdit *Toc1() const { return m_editor; }
    // The patient whose names make the proposed file name.
    void SetPatient(const clsPatient &patient);
    // A header printed at the top of every page (a copy is kept).
    void setPageHeader(const QTextDocument &header);

    // "Last, First MI [chart].rtf".
    static QString ProposedFileName(
        const QString &last, const QString &first, const QString &mi, const QString &chart);

    // Asks for a file and writes the document there as RTF; true when it was
    // written. The folder of a chosen file is where the next export starts.
    bool SaveRichTextAs();
    // Prints on the printer the user picks; true when printed.
    bool PrintDocument();
    void ShowPagePreview();

private:
    void Toolbar1_ButtonClick(const QString &key);

    QToolBar *m_toolBar = nullptr; // child
    QTextEdit *m_editor = nullptr; // child
    QString m_last;
    QString m_first;
    QString m_mi;
    QString m_chart;
    std::unique_ptr<QTextDocument> m_pageHeader;
};
