// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/dbtypes.h"
#include "platform/widgets/unboundrowsource.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class CheckListRows;

class UnboundGrid;

// The hours a patient spends on other work activities: one grid row per
// activity of the catalogue type "WC_ACTIVITIES" (columns "Description" and
// "Duration (hr)"). Typed activities join the catalogue at once, as shared
// rows; renamed ones are renamed there. Data holds the activities with hours,
// each as its name, "~", the hours and "~" ("Filing~2.5~").
class clsWCActivity : public UnboundRowSource
{
public:
    struct Entry
    {
        QString Description;
        float Duration = 0;
        std::optional<Db::Bookmark> catalogueRow; // none for a name the catalogue lacks
    };

    clsWCActivity();
    ~clsWCActivity() override;

    // Binds the grid and reads the catalogue (again). A failure is told to
    // the user and leaves the list as far as it was read.
    void setGrid(UnboundGrid *grid);
    UnboundGrid *Grid() const;

    void BeforeUpdate(bool &cancel) override;
    void UnboundAddData(UnboundRowBuffer &rowBuf, QVariant &newRowBookmark) override;
    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override;
    void UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation) override;

    QString Data() const;
    void setData(const QString &text);

    const QList<Entry> &entries() const { return m_entries; }

private:
    void loadCatalogue();
    void rebind();

    QPointer<UnboundGrid> m_grid;
    std::unique_ptr<CheckListRows> m_catalogue;
    QList<Entry> m_entries;
};
