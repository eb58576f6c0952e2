// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/clscheckboxgrid.h"

#include <QWidget>

#include <memory>

class CheckListRows;
class QCheckBox;
class QLabel;
class UnboundGrid;

namespace Db {
class Database;
}

// A check list over one Type of the check-list catalogue, as the history
// windows place it: set the owner, the database and the list type (which
// reads the list), then Data. The list keeps its catalogue itself (new
// items go in at once); Data is the ticked items, each followed by "~".
class sgvCheckBoxGrid : public QWidget
{
    Q_OBJECT

public:
    explicit sgvCheckBoxGrid(QWidget *parent = nullptr);
    ~sgvCheckBoxGrid() override;

    QString OwnerName() const { return m_ownerName; }
    void setOwnerName(const QString &owner);
    Db::Database *Database() const { return m_database; }
    void setDatabase(Db::Database *database); // not owned
    QString ListType() const { return m_listType; }
    // Reads the list of that Type; raises SpinologError when it cannot.
    void setListType(const QString &type);

    // "" clears every tick; a stored text restores the ticks it holds.
    QString Data();
    void setData(const QString &text);
    // Ends a pending edit so that Data includes it.
    void CommitEdit();

    // Designer settings: the list's heading and the "show selected only" box.
    QString caption() const;
    void setCaption(const QString &caption);
    bool showSelectedOnlyCheckBox() const;
    void setShowSelectedOnlyCheckBox(bool show);

    UnboundGrid *grid() const { return m_grid; }
    clsCheckBoxGrid *list() { return &m_list; }

signals:
    // The user changed a tick or an item.
    void Change();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void nameTheGrid();
    void openList();

    QString m_ownerName;
    Db::Database *m_database = nullptr; // not owned
    QString m_listType;
    std::unique_ptr<CheckListRows> m_rsData;
    QLabel *m_caption;
    UnboundGrid *m_grid;
    QCheckBox *m_selectedOnly;
    clsCheckBoxGrid m_list;
};
