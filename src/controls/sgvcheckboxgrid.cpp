// SPDX-License-Identifier: GPL-2.0-or-later
#include "sgvcheckboxgrid.h"

#include "controls/checklistcatalogue.h"
#include "controls/checklistrows.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/comboboxaccessible.h"
#include "platform/widgets/unboundgrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Builds a check-list grid with an optional caption above and a "Show selected only" box below,
// and leaves the handling of the list to m_list. setListType() opens the list: the rows for the
// type and owner are held in m_rsData, and m_list works on a plain pointer to them. Database and
// owner must be set before the type, since their setters do not reload. The grid also gets an
// accessible name from the nearest text that describes it.
sgvCheckBoxGrid::sgvCheckBoxGrid(QWidget *parent)
    : QWidget(parent)
    , m_ownerName(CheckListCatalogue::SharedOwner)
{
    m_caption = new QLabel(this);
    m_caption->setObjectName(u"caption"_s);
    m_caption->hide();
    m_grid = new UnboundGrid(this);
    m_grid->setObjectName(u"grid"_s);
    m_caption->setBuddy(m_grid);
    m_grid->horizontalHeader()->hide();
    m_selectedOnly = new QCheckBox(u"Show selected only"_s, this);
    m_selectedOnly->setObjectName(u"showSelectedOnly"_s);
    m_selectedOnly->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_caption);
    layout->addWidget(m_grid);
    layout->addWidget(m_selectedOnly);

    m_list.setGrid(m_grid);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_list.setOwner(this);
    m_list.setSelItemCheckBox(m_selectedOnly);
    // clicked comes from the user only; checking the box from code does not reach m_list here.
    connect(m_selectedOnly, &QCheckBox::clicked, this,
        [this](bool checked) { m_list.setShowSelected(checked); });
    connect(m_grid, &UnboundGrid::Change, this, &sgvCheckBoxGrid::Change);
}

sgvCheckBoxGrid::~sgvCheckBoxGrid()
{
    // This runs before the members and then the child widgets are destroyed, so m_list lets go of
    // the grid while both still exist.
    m_list.setGrid(nullptr);
}

void sgvCheckBoxGrid::setOwnerName(const QString &owner)
{
    m_ownerName = owner;
    // m_list learns the new owner at once, but the rows already listed stay until the next
    // setListType().
    m_list.setNewRowOwner(owner);
}

void sgvCheckBoxGrid::setDatabase(Db::Database *database)
{
    m_database = database;
}

void sgvCheckBoxGrid::setListType(const QString &type)
{
    m_listType = type;
    openList();
}

void sgvCheckBoxGrid::openList()
{
    // m_list drops its pointer before the rows are released; the other way round it would briefly
    // point at rows already let go.
    m_list.setRsData(nullptr);
    m_rsData.reset();
    if (!m_database || m_listType.isEmpty())
        return;
    m_rsData = CheckListRows::listedFor(*m_database, m_listType, m_ownerName);
    m_list.setSType(m_listType);
    m_list.setRsData(m_rsData.get());
}

QString sgvCheckBoxGrid::Data()
{
    return m_list.Data();
}

void sgvCheckBoxGrid::setData(const QString &text)
{
    m_list.setData(text);
}

void sgvCheckBoxGrid::CommitEdit()
{
    m_list.Update();
}

void sgvCheckBoxGrid::showEvent(QShowEvent *event)
{
    // Named again at each show, because labels, titles and parents may have been set since the
    // constructor ran.
    nameTheGrid();
    QWidget::showEvent(event);
}

void sgvCheckBoxGrid::nameTheGrid()
{
    // Its caption; without one, the window's label of the list, or else the
    // group or the page it stands on.
    QString name = m_caption->text();
    if (name.isEmpty())
        name = ComboBoxAccessible::nameOf(this);
    // The search goes outward and stops at the first text found: a group titled "&History" gives
    // "History", and a group without a title is passed over.
    for (const QWidget *outer = parentWidget(); name.isEmpty() && outer;
         outer = outer->parentWidget()) {
        if (const auto *group = qobject_cast<const QGroupBox *>(outer))
            name = group->title().remove(QLatin1Char('&'));
        else if (const auto *tabs = qobject_cast<const QTabWidget *>(outer))
            name = tabs->tabText(tabs->currentIndex()).remove(QLatin1Char('&'));
    }
    m_grid->setAccessibleName(name);
}

QString sgvCheckBoxGrid::caption() const
{
    return m_caption->text();
}

void sgvCheckBoxGrid::setCaption(const QString &caption)
{
    m_caption->setText(caption);
    // Without a text the label is hidden, so it takes no room in the layout.
    m_caption->setVisible(!caption.isEmpty());
    nameTheGrid();
}

bool sgvCheckBoxGrid::showSelectedOnlyCheckBox() const
{
    // isHidden() gives the box's own setting, even before the window around it is shown;
    // isVisible() would be false then.
    return !m_selectedOnly->isHidden();
}

void sgvCheckBoxGrid::setShowSelectedOnlyCheckBox(bool show)
{
    m_selectedOnly->setVisible(show);
}
