// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "messages/patientmessage.h"
#include "platform/widgets/pagedtablemodel.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

// A chart's pop-up messages as the messages window lists them, in the
// columns its headers name (the window says what a cell shows), the
// message's key as Qt::UserRole of any cell.
// The messages are read a page at a time as the list is scrolled to the end
// of what it holds (canFetchMore/fetchMore), so that a long history costs
// what is looked at; a cell's text is made when the view asks for it.
class MessageListModel : public PagedTableModel<PatientMessage>
{
    Q_OBJECT

public:
    // The messages read at a time: more than the list shows at once.
    static constexpr int PageSize = 100;

    // Up to `limit` messages in the list's order after `after` (from the
    // first when nullptr), with their listed columns; nothing when they could
    // not be read (the reader has told the user why).
    using PageReader = std::function<std::optional<QList<PatientMessage>>(
        const PatientMessage *after, int limit)>;

    // The text of a message's cell in a column.
    using CellText = QString (*)(const PatientMessage &message, int column);

    MessageListModel(QStringList headers, CellText cellText, QObject *parent = nullptr);
    ~MessageListModel() override;

    // Lists `first`, the first page `reader` gave, in place of every row
    // (one reset: nothing stays selected), and reads on through `reader`.
    void show(QList<PatientMessage> first, PageReader reader);
    // The message listed with the key (its RecordID); nullptr when none is.
    const PatientMessage *listed(const QVariant &key) const;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::optional<Page> readPage(const PatientMessage *after) override;

    QStringList m_headers;
    CellText m_cellText;
    PageReader m_read;
};
