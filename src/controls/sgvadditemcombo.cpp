// SPDX-License-Identifier: GPL-2.0-or-later
#include "sgvadditemcombo.h"

#include "controls/checklistcatalogue.h"
#include "controls/checklistrows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Pairs an editable combo box with a button for the list editor. setListType() reads the rows
// through the database and owner name held at that moment, so both must be set before it; changing
// them later does not reload the list. m_settingText marks text changes made by the program, and
// Change is not emitted while it is set.
sgvAddItemCombo::sgvAddItemCombo(QWidget *parent)
    : QWidget(parent)
    , m_ownerName(CheckListCatalogue::SharedOwner)
{
    m_combo = new QComboBox(this);
    m_combo->setObjectName(u"combo"_s);
    m_combo->setEditable(true);
    // Enter on a typed text must not add it to the combo's entries.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_customize = new QToolButton(this);
    m_customize->setObjectName(u"cEditList"_s);
    m_customize->setText(u"..."_s);
    m_customize->setToolTip(u"Edit the list"_s);
    m_customize->setAccessibleName(u"Edit the list"_s);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_combo, 1);
    layout->addWidget(m_customize);
    setFocusProxy(m_combo);

    connect(m_combo, &QComboBox::editTextChanged, this, [this] {
        if (!m_settingText)
            emit Change();
    });
    connect(m_customize, &QToolButton::clicked, this, &sgvAddItemCombo::Customize);
}

sgvAddItemCombo::~sgvAddItemCombo() = default;

void sgvAddItemCombo::setDatabase(Db::Database *database)
{
    m_database = database;
}

void sgvAddItemCombo::setListType(const QString &type)
{
    m_listType = type;
    // Taken before the rows are exchanged, so that the value can be put back at the end.
    const QString shown = Text();
    // The rollback restores the flag on every way out, also when reading the list throws;
    // otherwise Change would stay silent afterwards.
    const QScopedValueRollback<bool> setting(m_settingText, true);
    // Detached first, so without a database or a type m_list is left with no rows instead of the
    // previous type's.
    m_list.setRsData(nullptr);
    if (m_database && !m_listType.isEmpty())
        m_list.setRsData(CheckListRows::listedFor(*m_database, m_listType, m_ownerName));
    m_list.setSType(m_listType);
    m_list.setCombo(m_combo);
    m_list.setData(shown);
}

void sgvAddItemCombo::setListTitle(const QString &title)
{
    m_list.setSDesc(title);
    m_combo->setAccessibleName(title);
}

QString sgvAddItemCombo::Text() const
{
    return m_combo->currentText();
}

void sgvAddItemCombo::setText(const QString &text)
{
    const QScopedValueRollback<bool> setting(m_settingText, true);
    m_list.setData(text);
    // A text of blanks alone counts as empty and clears the edit line.
    if (text.trimmed().isEmpty())
        m_combo->setEditText(QString());
}

void sgvAddItemCombo::Customize()
{
    const QString shown = Text();
    m_list.Customize();
    // The list was filled again: the value shown stays what it was.
    setText(shown);
}
