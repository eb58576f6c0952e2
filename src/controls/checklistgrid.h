// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/unboundrowsource.h"

#include <QString>

#include <functional>
#include <memory>

class CheckListRows;
class UnboundGrid;

// The check list object behind the check list dialog: it shows the rows of
// one Type of the check-list catalogue in an unbound grid (a tick and the
// item's text per row), writes added and renamed items to the catalogue at
// once, and gives the ticked items as one "~"-joined text.
//
// The dialog lives below the questionnaire classes that implement it, so it
// creates the object through a factory that the program registers at
// start-up.
class CheckListGrid : public UnboundRowSource
{
public:
    ~CheckListGrid() override;

    // Binds the grid: the object becomes the owner of its rows.
    virtual void setGrid(UnboundGrid *grid) = 0;
    // The catalogue rows of one Type (not owned).
    virtual void setRsData(CheckListRows *rows) = 0;
    // The Type written into rows the user adds.
    virtual void setSType(const QString &type) = 0;
    // The ticked items, each followed by "~".
    virtual QString Data() = 0;
    // Ticks the items named in such a text.
    virtual void setData(const QString &data) = 0;
    // Commits the grid's pending row edit.
    virtual void Update() = 0;

    using Factory = std::function<std::unique_ptr<CheckListGrid>()>;
    // Registers the factory with the core session, which must exist; it
    // ends with the session. Returns the factory it replaces.
    static Factory setFactory(Factory factory);
    // A new object, or none when no factory is registered (or no session runs).
    static std::unique_ptr<CheckListGrid> create();
};
