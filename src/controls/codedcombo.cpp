// SPDX-License-Identifier: GPL-2.0-or-later
#include "codedcombo.h"

#include "fieldsupport.h"

#include <QComboBox>

CodedCombo::CodedCombo(Scheme scheme, QList<Item> items)
    : m_scheme(scheme)
    , m_items(std::move(items))
{ }

CodedCombo::~CodedCombo() = default;

QString CodedCombo::textOfCode(int code) const
{
    // The table is searched in order, so with a repeated code the first item's text is returned.
    for (const Item &item : m_items) {
        if (item.code == code)
            return item.text;
    }
    return QString();
}

void CodedCombo::bind(QComboBox *combo)
{
    // Mapped and text lookups use an item's table position as its list index, so the combo box has
    // to be empty here; entries already in it would shift every match.
    m_combo = combo;
    if (!m_combo)
        return;
    QStringList texts;
    for (const Item &item : std::as_const(m_items))
        texts.append(item.text);
    FieldSupport::appendItems(*m_combo, texts);
}

int CodedCombo::listIndex() const
{
    return m_combo ? m_combo->currentIndex() : -1;
}

bool CodedCombo::setListIndex(int index)
{
    // An index of -1 passes on purpose: QComboBox takes it as no selection.
    if (!m_combo || index < -1 || index >= m_combo->count())
        return false;
    m_combo->setCurrentIndex(index);
    return true;
}

void CodedCombo::selectCode(int code)
{
    switch (m_scheme) {
    case Scheme::Position:
        setListIndex(code);
        return;
    case Scheme::PositionPlusOne:
        // Code 3 selects index 2; selectedCode() adds the 1 back.
        setListIndex(code - 1);
        return;
    case Scheme::Mapped:
        for (qsizetype i = 0; i < m_items.size(); ++i) {
            if (m_items.at(i).code == code) {
                setListIndex(int(i));
                return;
            }
        }
        return;
    case Scheme::TextCode:
    case Scheme::ItemText:
        return;
    }
}

std::optional<qint16> CodedCombo::selectedCode() const
{
    const int index = listIndex();
    if (index < 0)
        return std::nullopt;
    switch (m_scheme) {
    case Scheme::Position:
        return qint16(index);
    case Scheme::PositionPlusOne:
        return qint16(index + 1);
    case Scheme::Mapped:
        // The combo box can hold more entries than the table, and an index past the table has no
        // code.
        if (index < m_items.size())
            return qint16(m_items.at(index).code);
        return std::nullopt;
    case Scheme::TextCode:
    case Scheme::ItemText:
        break;
    }
    return std::nullopt;
}

void CodedCombo::selectCodeText(const QString &codeText)
{
    if (codeText.isEmpty()) {
        setListIndex(-1);
        return;
    }
    // Without a match the loop runs out and the selection stays.
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const Item &item = m_items.at(i);
        const QString &key = m_scheme == Scheme::TextCode ? item.codeText : item.text;
        if (key == codeText) {
            setListIndex(int(i));
            return;
        }
    }
}

QString CodedCombo::selectedCodeText() const
{
    // The text comes from the combo box itself, so in an editable one it may be typed text that no
    // item has.
    if (m_scheme == Scheme::ItemText)
        return m_combo ? m_combo->currentText() : QString();
    const int index = listIndex();
    if (index < 0 || index >= m_items.size())
        return QString();
    return m_items.at(index).codeText;
}

QComboBox *CodedCombo::Combo() const
{
    return m_combo;
}

void CodedCombo::release()
{
    // Only the binding is dropped: the combo box keeps its entries and selection, while
    // listIndex() answers -1 from now on.
    m_combo = nullptr;
}
