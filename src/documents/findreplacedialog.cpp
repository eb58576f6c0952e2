// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/findreplacedialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Searches a text editor for a phrase and, in replace mode, changes one match or all of them. The
// editor's own selection links the steps: findNext leaves its match selected there, and replace
// takes a matching selection as the one to change before it searches on. updateButtons greys out
// what the present input does not allow, and the search methods test the same conditions
// themselves. The outcome of a search is shown in the status label.
FindReplaceDialog::FindReplaceDialog(QTextEdit *editor, QWidget *parent)
    : QDialog(parent)
    , m_editor(editor)
{
    setObjectName(u"frmFindReplace"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *fields = new QGridLayout;
    auto *findLabel = new QLabel(u"Fi&nd what:"_s, this);
    m_find = new QLineEdit(this);
    m_find->setObjectName(u"txtFind"_s);
    findLabel->setBuddy(m_find);
    m_replaceLabel = new QLabel(u"Re&place with:"_s, this);
    m_replace = new QLineEdit(this);
    m_replace->setObjectName(u"txtReplace"_s);
    m_replaceLabel->setBuddy(m_replace);
    m_matchCase = new QCheckBox(u"Match &case"_s, this);
    m_matchCase->setObjectName(u"chkMatchCase"_s);
    m_wholeWord = new QCheckBox(u"Find &whole words only"_s, this);
    m_wholeWord->setObjectName(u"chkWholeWord"_s);
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(m_find, 0, 1);
    fields->addWidget(m_replaceLabel, 1, 0);
    fields->addWidget(m_replace, 1, 1);
    fields->addWidget(m_matchCase, 2, 0, 1, 2);
    fields->addWidget(m_wholeWord, 3, 0, 1, 2);
    fields->setColumnMinimumWidth(1, 220);

    m_findNext = new QPushButton(u"&Find Next"_s, this);
    m_findNext->setObjectName(u"cmdFindNext"_s);
    m_findNext->setDefault(true);
    m_replaceOne = new QPushButton(u"&Replace"_s, this);
    m_replaceOne->setObjectName(u"cmdReplace"_s);
    m_replaceAll = new QPushButton(u"Replace &All"_s, this);
    m_replaceAll->setObjectName(u"cmdReplaceAll"_s);
    auto *close = new QPushButton(u"Close"_s, this);
    close->setObjectName(u"cmdClose"_s);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : { m_findNext, m_replaceOne, m_replaceAll, close })
        buttons->addWidget(button);
    buttons->addStretch();

    auto *top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(buttons);
    m_status = new QLabel(this);
    m_status->setObjectName(u"lblStatus"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_status);

    connect(m_findNext, &QPushButton::clicked, this, &FindReplaceDialog::findNext);
    connect(m_replaceOne, &QPushButton::clicked, this, &FindReplaceDialog::replace);
    connect(m_replaceAll, &QPushButton::clicked, this, &FindReplaceDialog::replaceAll);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_find, &QLineEdit::textChanged, this, &FindReplaceDialog::updateButtons);
    // A window left open after its editor is gone would have nothing to search, so it closes with
    // it.
    if (editor)
        connect(editor, &QObject::destroyed, this, &QDialog::close);
    // Comes last because it shows, hides and enables widgets that must all exist by now.
    setReplacing(false);
}

void FindReplaceDialog::setReplacing(bool replacing)
{
    m_replacing = replacing;
    setWindowTitle(replacing ? u"Replace"_s : u"Find"_s);
    m_replaceLabel->setVisible(replacing);
    m_replace->setVisible(replacing);
    m_replaceOne->setVisible(replacing);
    m_replaceAll->setVisible(replacing);
    // A message left from an earlier search would not fit the new mode.
    m_status->clear();
    updateButtons();
    // The window takes a new size because a row and two buttons have come or gone.
    adjustSize();
}

void FindReplaceDialog::setFindText(const QString &text)
{
    m_find->setText(text);
}

void FindReplaceDialog::setReplaceText(const QString &text)
{
    m_replace->setText(text);
}

QTextDocument *FindReplaceDialog::document() const
{
    return m_editor ? m_editor->document() : nullptr;
}

int FindReplaceDialog::findFlags() const
{
    QTextDocument::FindFlags flags;
    if (m_matchCase->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (m_wholeWord->isChecked())
        flags |= QTextDocument::FindWholeWords;
    return int(flags);
}

void FindReplaceDialog::updateButtons()
{
    // Only the search text is required; an empty replacement is allowed and deletes the matches.
    const bool searchable = !m_find->text().isEmpty();
    m_findNext->setEnabled(searchable);
    m_replaceOne->setEnabled(searchable && m_editor && !m_editor->isReadOnly());
    m_replaceAll->setEnabled(searchable && m_editor && !m_editor->isReadOnly());
}

bool FindReplaceDialog::findNext()
{
    QTextDocument *text = document();
    if (!text || m_find->text().isEmpty())
        return false;
    const auto flags = QTextDocument::FindFlags(findFlags());
    // A search from a cursor with a selection begins after it, so repeated calls go from match to
    // match.
    QTextCursor found = text->find(m_find->text(), m_editor->textCursor(), flags);
    // If the only match is the one already selected, the search from the start finds it again, and
    // the result is still true.
    if (found.isNull())
        found = text->find(m_find->text(), 0, flags); // on from the start
    if (found.isNull()) {
        m_status->setText(u"\"%1\" was not found."_s.arg(m_find->text()));
        return false;
    }
    m_status->clear();
    m_editor->setTextCursor(found);
    return true;
}

bool FindReplaceDialog::selectionMatches() const
{
    // The editor is used without a test here; replace has made sure of it before.
    const QTextCursor selection = m_editor->textCursor();
    if (!selection.hasSelection())
        return false;
    const Qt::CaseSensitivity sensitivity
        = m_matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return selection.selectedText().compare(m_find->text(), sensitivity) == 0;
}

bool FindReplaceDialog::replace()
{
    if (!m_editor || m_editor->isReadOnly() || m_find->text().isEmpty())
        return false;
    // When the selection is not a match, nothing is changed and the call only finds the next one;
    // a second call then replaces it.
    if (selectionMatches()) {
        QTextCursor selection = m_editor->textCursor();
        selection.insertText(m_replace->text());
        // The insertion was made through a copy of the caret. Setting it back puts the caret
        // behind the replacement, where findNext goes on.
        m_editor->setTextCursor(selection);
    }
    // The result tells whether another match was found, not whether one was replaced: it is false
    // after the last match has been changed, unless the replacement itself matches.
    return findNext();
}

int FindReplaceDialog::replaceAll()
{
    QTextDocument *text = document();
    if (!text || m_editor->isReadOnly() || m_find->text().isEmpty())
        return 0;
    const auto flags = QTextDocument::FindFlags(findFlags());
    QTextCursor edit(text);
    // The edit block belongs to the document, so the replacements made through the other cursor
    // join it and are undone in one step.
    edit.beginEditBlock();
    int replaced = 0;
    // Starts at the top whatever the caret's place, and never wraps round.
    QTextCursor found = text->find(m_find->text(), 0, flags);
    while (!found.isNull()) {
        // Inserting replaces the match and leaves the cursor behind the new text. Changing "a" to
        // "aa" in "aba" gives "aaba" with the cursor at 2, then "aabaa" with the cursor at 5, and
        // ends with 2 replaced.
        found.insertText(m_replace->text());
        ++replaced;
        // On after the replacement, so that it is never searched again.
        found = text->find(m_find->text(), found, flags);
    }
    edit.endEditBlock();
    m_status->setText(replaced == 0 ? u"\"%1\" was not found."_s.arg(m_find->text())
                                    : u"%1 replaced."_s.arg(replaced));
    return replaced;
}
