// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextDocument;
class QTextEdit;

// The modeless find window of a text editor, and with "Replace with:" shown,
// its replace window. Searches run from the caret to the end and go on from
// the start; a text that is not in the document is said in the window's
// status line, never in a message box.
class FindReplaceDialog : public QDialog
{
    Q_OBJECT

public:
    // The editor is not owned; the window closes when the editor goes.
    explicit FindReplaceDialog(QTextEdit *editor, QWidget *parent = nullptr);

    bool isReplacing() const { return m_replacing; }
    void setReplacing(bool replacing);

    void setFindText(const QString &text);
    void setReplaceText(const QString &text);

    // Selects the next occurrence; false when there is none.
    bool findNext();
    // Replaces the selected occurrence (when the selection is one), then
    // finds the next.
    bool replace();
    // Replaces every occurrence in one undo step; the number replaced.
    int replaceAll();

private:
    QTextDocument *document() const;
    int findFlags() const;
    bool selectionMatches() const;
    void updateButtons();

    QPointer<QTextEdit> m_editor;
    bool m_replacing = false;
    QLineEdit *m_find; // txtFind
    QLabel *m_replaceLabel;
    QLineEdit *m_replace; // txtReplace
    QCheckBox *m_matchCase; // chkMatchCase
    QCheckBox *m_wholeWord; // chkWholeWord
    QPushButton *m_findNext; // cmdFindNext
    QPushButton *m_replaceOne; // cmdReplace
    QPushButton *m_replaceAll; // cmdReplaceAll
    QLabel *m_status; // lblStatus
};
