// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsadditemcombo.h"

#include "controls/checklistrows.h"
#include "controls/frmadditemcombo.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

// Connects a combo box to a list of rows that the user can edit. setRsData takes over the rows,
// setCombo binds the box and fills it from them, and Customize runs the editor on the same rows
// and refills the box. Data and setData deal only with the box's own entries.
clsAddItemCombo::clsAddItemCombo() = default;

clsAddItemCombo::~clsAddItemCombo()
{
    // The editor was given a plain pointer to the rows, so it goes before them.
    m_editor.reset();
}

void clsAddItemCombo::setRsData(std::unique_ptr<CheckListRows> rows)
{
    m_rsData = std::move(rows);
    // An editor that already exists must be given the new rows, since the assignment above
    // destroyed the old ones.
    if (m_editor)
        m_editor->setRsData(m_rsData.get());
}

void clsAddItemCombo::setCombo(QComboBox *combo)
{
    m_combo = combo;
    if (m_rsData)
        FillCombo();
}

QComboBox *clsAddItemCombo::Combo() const
{
    return m_combo;
}

void clsAddItemCombo::FillCombo()
{
    if (!m_combo)
        return;
    m_combo->clear();
    m_combo->addItem(QString()); // lets the user choose no entry at all
    if (m_rsData)
        m_combo->addItems(m_rsData->descriptions());
    // Qt can select the first item added to an empty box by itself, so the choice is cleared
    // explicitly.
    m_combo->setCurrentIndex(-1);
}

void clsAddItemCombo::Customize()
{
    if (!m_editor)
        m_editor = std::make_unique<frmAddItemCombo>();
    m_editor->setWindowTitle(u"Modify "_s + m_sDesc + u" List"_s);
    m_editor->setHeader(m_sDesc);
    m_editor->setRsData(m_rsData.get());
    m_editor->setSType(m_sType);
    m_editor->exec();
    // Refilling clears the box, so the earlier choice and texts added by setData are gone
    // afterwards.
    FillCombo();
}

QString clsAddItemCombo::Data() const
{
    return m_combo ? m_combo->currentText() : QString();
}

void clsAddItemCombo::setData(const QString &value)
{
    if (!m_combo)
        return;
    const QString text = value.trimmed();
    if (text.isEmpty()) {
        m_combo->setCurrentIndex(-1);
        return;
    }
    // MatchFixedString compares whole texts without regard to case, so "abc" finds "ABC" instead
    // of adding a second entry.
    int index = m_combo->findText(text, Qt::MatchFixedString);
    if (index < 0) {
        m_combo->addItem(text);
        index = m_combo->count() - 1;
    }
    m_combo->setCurrentIndex(index);
}
