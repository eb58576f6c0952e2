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

FindReplaceDialog::FindReplaceDialog(QTextEdit *editor, QWidget *parent)
    : QDialog(parent)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("frmFindReplace"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *fields = new QGridLayout;
    auto *findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("txtFind"));
    findLabel->setBuddy(m_find);
    m_replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
    m_replace = new QLineEdit(this);
    m_replace->setObjectName(QStringLiteral("txtReplace"));
    m_replaceLabel->setBuddy(m_replace);
    m_matchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    m_matchCase->setObjectName(QStringLiteral("chkMatchCase"));
    m_wholeWord = new QCheckBox(QStringLiteral("Find &whole words only"), this);
    m_wholeWord->setObjectName(QStringLiteral("chkWholeWord"));
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(m_find, 0, 1);
    fields->addWidget(m_replaceLabel, 1, 0);
    fields->addWidget(m_replace, 1, 1);
    fields->addWidget(m_matchCase, 2, 0, 1, 2);
    fields->addWidget(m_wholeWord, 3, 0, 1, 2);
    fields->setColumnMinimumWidth(1, 220);

    m_findNext = new QPushButton(QStringLiteral("&Find Next"), this);
    m_findNext->setObjectName(QStringLiteral("cmdFindNext"));
    m_findNext->setDefault(true);
    m_replaceOne = new QPushButton(QStringLiteral("&Replace"), this);
    m_replaceOne->setObjectName(QStringLiteral("cmdReplace"));
    m_replaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
    m_replaceAll->setObjectName(QStringLiteral("cmdReplaceAll"));
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : { m_findNext, m_replaceOne, m_replaceAll, close })
        buttons->addWidget(button);
    buttons->addStretch();

    auto *top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(buttons);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_status);

    connect(m_findNext, &QPushButton::clicked, this, &FindReplaceDialog::findNext);
    connect(m_replaceOne, &QPushButton::clicked, this, &FindReplaceDialog::replace);
    connect(m_replaceAll, &QPushButton::clicked, this, &FindReplaceDialog::replaceAll);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_find, &QLineEdit::textChanged, this, &FindReplaceDialog::updateButtons);
    if (editor)
        connect(editor, &QObject::destroyed, this, &QDialog::close);
    setReplacing(false);
}

void FindReplaceDialog::setReplacing(bool replacing)
{
    m_replacing = replacing;
    setWindowTitle(replacing ? QStringLiteral("Replace") : QStringLiteral("Find"));
    m_replaceLabel->setVisible(replacing);
    m_replace->setVisible(replacing);
    m_replaceOne->setVisible(replacing);
    m_replaceAll->setVisible(replacing);
    m_status->clear();
    updateButtons();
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
    QTextCursor found = text->find(m_find->text(), m_editor->textCursor(), flags);
    if (found.isNull())
        found = text->find(m_find->text(), 0, flags); // on from the start
    if (found.isNull()) {
        m_status->setText(QStringLiteral("\"%1\" was not found.").arg(m_find->text()));
        return false;
    }
    m_status->clear();
    m_editor->setTextCursor(found);
    return true;
}

bool FindReplaceDialog::selectionMatches() const
{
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
    if (selectionMatches()) {
        QTextCursor selection = m_editor->textCursor();
        selection.insertText(m_replace->text());
        m_editor->setTextCursor(selection);
    }
    return findNext();
}

int FindReplaceDialog::replaceAll()
{
    QTextDocument *text = document();
    if (!text || m_editor->isReadOnly() || m_find->text().isEmpty())
        return 0;
    const auto flags = QTextDocument::FindFlags(findFlags());
    QTextCursor edit(text);
    edit.beginEditBlock();
    int replaced = 0;
    QTextCursor found = text->find(m_find->text(), 0, flags);
    while (!found.isNull()) {
        found.insertText(m_replace->text());
        ++replaced;
        // On after the replacement, so that it is never searched again.
        found = text->find(m_find->text(), found, flags);
    }
    edit.endEditBlock();
    m_status->setText(replaced == 0 ? QStringLiteral("\"%1\" was not found.").arg(m_find->text())
                                    : QStringLiteral("%1 replaced.").arg(replaced));
    return replaced;
}
