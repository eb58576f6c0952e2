// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/clsadditemcombo.h"

#include <QWidget>

class QComboBox;
class QToolButton;

namespace Db {
class Database;
}

// A combo box over one Type of the check-list catalogue that the user can
// extend, as the history windows place it: set the owner, the database, the
// list type (which reads the list) and the list's title. The user chooses
// an entry or types one; the button beside it opens the list editor. A text
// the list does not hold is shown as given (and not added to the list).
class sgvAddItemCombo : public QWidget
{
    Q_OBJECT

public:
    explicit sgvAddItemCombo(QWidget *parent = nullptr);
    ~sgvAddItemCombo() override;

    QString OwnerName() const { return m_ownerName; }
    void setOwnerName(const QString &owner) { m_ownerName = owner; }
    Db::Database *Database() const { return m_database; }
    void setDatabase(Db::Database *database); // not owned
    QString ListType() const { return m_listType; }
    // Reads the list of that Type; raises SpinologError when it cannot.
    void setListType(const QString &type);
    // The list's name, shown in the editor.
    QString ListTitle() const { return m_list.sDesc(); }
    void setListTitle(const QString &title);
    void setDescription(const QString &title) { setListTitle(title); }

    // The chosen or typed item; "" clears.
    QString Text() const;
    void setText(const QString &text);

    // Opens the list editor; the text shown stays.
    void Customize();

    QComboBox *combo() const { return m_combo; }
    QToolButton *customizeButton() const { return m_customize; }
    clsAddItemCombo *list() { return &m_list; }

signals:
    // The user changed the value.
    void Change();

private:
    QString m_ownerName;
    Db::Database *m_database = nullptr; // not owned
    QString m_listType;
    QComboBox *m_combo;
    QToolButton *m_customize;
    clsAddItemCombo m_list;
    bool m_settingText = false;
};
