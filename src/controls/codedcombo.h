// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class QComboBox;

// The common part of the coded-value lists: a fixed table of stored codes and
// display texts bound to a combo box. Binding appends the texts to the list
// (it does not empty it first); the scheme says how a code finds its item:
//
// - Position: the code is the list index.
// - PositionPlusOne: the code is the list index plus 1.
// - Mapped: each code has its own item; codes and list order differ.
// - TextCode: a short code text ("F") per item.
// - ItemText: the stored value is the item's display text.
//
// "No selection" is explicit: integer getters give no value (0 is a real code
// in several lists) and text getters the empty text. A code that the list
// does not have leaves the selection as it was.
class CodedCombo
{
public:
    enum class Scheme { Position, PositionPlusOne, Mapped, TextCode, ItemText };

    struct Item
    {
        int code = 0;
        QString codeText; // TextCode lists
        QString text;
    };

    QComboBox *Combo() const;
    // The display text of a code in the class's table, "" when it has none.
    QString textOfCode(int code) const;

protected:
    CodedCombo(Scheme scheme, QList<Item> items);
    ~CodedCombo();
    CodedCombo(const CodedCombo &) = delete;
    CodedCombo &operator=(const CodedCombo &) = delete;

    void bind(QComboBox *combo);
    void release();

    // Position, PositionPlusOne and Mapped lists.
    void selectCode(int code);
    std::optional<qint16> selectedCode() const;
    // TextCode and ItemText lists; the empty text clears the selection.
    void selectCodeText(const QString &codeText);
    QString selectedCodeText() const;

    // The list index; -1 for none (or no combo box).
    int listIndex() const;
    // Sets the list index when it lies within -1 .. count - 1 (the combo
    // box's valid values); false, and nothing changed, otherwise.
    bool setListIndex(int index);

    const QList<Item> &items() const { return m_items; }

private:
    Scheme m_scheme;
    QList<Item> m_items;
    QPointer<QComboBox> m_combo;
};
