// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/unboundrowsource.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class UnboundGrid;

namespace Db {
class Database;
}

// One restriction of the list: the shared catalogue's text with this
// notice's check, amount and units.
struct WorkRestrictionEntry
{
    bool Checked = false;
    QString Action;
    float Amount = 0; // 0: none
    QString Units;
    // Whether the entry stands for a catalogue row (false for a stored action
    // the catalogue no longer holds).
    bool inCatalogue = false;
};

// The work restrictions as a check list: one entry per row of the shared
// catalogue tblSGVWorkRestrictions (in its order), then entries for stored
// actions the catalogue lacks. The grid shows a tick, the action ("Item"),
// the amount and the units; a row's bookmark is its entry's index. Typing a
// new action adds it to the catalogue, changing one renames the catalogue
// row; both need the user's customisation right.
//
// The checked entries are kept as text: per entry its action, "~", its
// amount ("0" for none), "~", its units and "~".
class WorkRestrictionList : public QObject, public UnboundRowSource
{
    Q_OBJECT

public:
    WorkRestrictionList(Db::Database &db, QObject *parent = nullptr);
    ~WorkRestrictionList() override;

    // Binds the grid (adding its four columns).
    void setGrid(UnboundGrid *grid);
    // Reads the catalogue; raises SpinologError when it cannot.
    void LoadRestrictions();
    // Every entry unchecked, without amount and units.
    void ClearRestrictions();
    // Appends an entry for an action the catalogue lacks; returns its index.
    int AddRestriction(const QString &action);

    QString RestrictionsText() const;
    void DisplayRestrictions(const QString &text);
    // The checked restrictions a stored text names, in its order. Text after
    // the last "~" is no field; an amount that is no number is none.
    static QList<WorkRestrictionEntry> entriesOf(const QString &text);
    // The stored text of the checked entries: action, amount and units,
    // each followed by "~".
    static QString textOf(const QList<WorkRestrictionEntry> &entries);
    // An amount as the text stores it ("0" for none).
    // The amount as stored and shown: a Single's seven significant digits,
    // with a point.
    static QString amountText(float amount);

    const QList<WorkRestrictionEntry> &entries() const { return m_entries; }

    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override;
    void UnboundAddData(UnboundRowBuffer &rowBuf, QVariant &newRowBookmark) override;
    void UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation) override;
    void BeforeUpdate(bool &cancel) override;

Q_SIGNALS:
    // The user changed the list.
    void Change();

private:
    int indexOf(const QString &action) const;
    bool mayChangeCatalogue() const;
    void refresh();

    Db::Database &m_db;
    QPointer<UnboundGrid> m_grid;
    QList<WorkRestrictionEntry> m_entries;
};
