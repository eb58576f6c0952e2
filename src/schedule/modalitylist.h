// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/unboundrowsource.h"

#include <QList>
#include <QString>

#include <array>

namespace Db {
class Database;
}

// The active modalities of the catalogue by description, read once when the
// appointment editor opens: its remark list, its slot look-ups and the rows
// of the plan column's drop-down ("Plan", "Description", "Procedures",
// "Slot"; bookmark = position).
class ModalityList : public UnboundRowSource
{
public:
    struct Modality
    {
        QString ID;
        QString Description;
        int Slot = 0;
        std::array<QString, 8> PID;
    };

    void load(Db::Database &db);
    // The statement load() reads.
    static QString selectStatement();
    int size() const { return int(m_rows.size()); }
    const Modality &at(int position) const { return m_rows.at(position); }
    // The position of the modality, -1 when it is not an active one.
    int indexOf(const QString &id) const;
    // The modality's slot count, 0 when it is not an active one.
    int slotOf(const QString &id) const;
    // The non-empty procedure entries joined by ", ".
    static QString procedures(const std::array<QString, 8> &entries);

    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override;

private:
    QList<Modality> m_rows;
};
