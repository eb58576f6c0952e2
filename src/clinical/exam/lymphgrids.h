// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"
#include "platform/widgets/unboundrowsource.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class UnboundGrid;
class CheckListRows;

// The lymph nodes of the general physical exam: one grid row per node of
// the check-list catalogue type "GPHY_LYMPH_NODE" with four findings
// (Solitary, Normal, Enlarged, Enlarged & Tender). Normal excludes the
// others, and Enlarged excludes Enlarged & Tender. Typed nodes join the
// catalogue at once as shared rows, and typed names rename theirs; both need
// the user's right to customise the shared lists.
//
// Data holds the nodes with a Normal, Enlarged or Enlarged & Tender finding,
// each as name, Normal, Enlarged, Enlarged & Tender, Solitary ("-1" ticked,
// "0" clear), every field closed by "~".
class clsLymphNodes : public UnboundRowSource
{
public:
    enum Column { ColName, ColSolitary, ColNormal, ColEnlarged, ColTender };
    struct Entry
    {
        QString Description;
        std::array<bool, 4> flags {}; // by column, ColSolitary first
        std::optional<Db::Bookmark> catalogueRow; // none for a name the catalogue lacks
    };

    clsLymphNodes();
    ~clsLymphNodes() override;

    // Binds the grid and reads the catalogue (again). A failure is told to
    // the user and leaves the list as far as it was read.
    void setGrid(UnboundGrid *grid);
    // Reads the catalogue (again) into the grid bound, if any; a failure as
    // for setGrid().
    void readCatalogue();
    // Binds a grid made after the catalogue was read: it shows the nodes as
    // they stand, reading nothing.
    void showIn(UnboundGrid *grid);

    void BeforeUpdate(bool &cancel) override;
    // The current cell was clicked: ticking a finding first clears those it excludes.
    void Click();
    void UnboundAddData(UnboundRowBuffer &rowBuf, QVariant &newRowBookmark) override;
    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override;
    void UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation) override;

    QString Data() const;
    void setData(const QString &text);

    const QList<Entry> &entries() const { return m_entries; }

    static const QString ListType;

private:
    void loadCatalogue();
    // Whether the user may write shared catalogue rows; says so when not.
    bool mayCustomize() const;

    QPointer<UnboundGrid> m_grid;
    std::unique_ptr<CheckListRows> m_catalogue;
    QList<Entry> m_entries;
};

// The five lung lobes of the general physical exam with three sounds each
// (Rales, Wheezing, Rhonchus). Data always holds all five lobes, each as
// name, Rales, Wheezing, Rhonchus ("-1" or "0"), every field closed by "~".
class clsLobes : public UnboundRowSource
{
public:
    static constexpr int LobeCount = 5;
    struct Lobe
    {
        QString Name;
        std::array<bool, 3> sounds {}; // Rales, Wheezing, Rhonchus
    };

    clsLobes();
    ~clsLobes() override;

    void setGrid(UnboundGrid *grid);

    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override;
    void UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation) override;

    QString Data() const;
    void setData(const QString &text);

    const std::array<Lobe, LobeCount> &lobes() const { return m_lobes; }

private:
    void rebind();

    QPointer<UnboundGrid> m_grid;
    std::array<Lobe, LobeCount> m_lobes;
};
