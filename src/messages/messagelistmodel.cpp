// SPDX-License-Identifier: GPL-2.0-or-later
#include "messagelistmodel.h"

#include <algorithm>

// Serves a table from rows held in the paged base: show() replaces them with a first page and
// keeps the reader, which readPage() asks for the rows after a given message. Both take a page
// shorter than PageSize as the last. Cell text comes from the callback at each data() call.
MessageListModel::MessageListModel(QStringList headers, CellText cellText, QObject *parent)
    : PagedTableModel(parent)
    , m_headers(std::move(headers))
    , m_cellText(cellText)
{ }

MessageListModel::~MessageListModel() = default;

void MessageListModel::show(QList<PatientMessage> first, PageReader reader)
{
    const auto told = telling();
    beginResetModel();
    m_read = std::move(reader);
    // 100 rows leave the list open to a further read; 99 or none mark it complete.
    setComplete(first.size() < PageSize);
    rows() = std::move(first);
    endResetModel();
}

const PatientMessage *MessageListModel::listed(const QVariant &key) const
{
    if (key.isNull())
        return nullptr;
    const qlonglong recordId = key.toLongLong();
    const auto found
        = std::find_if(rows().cbegin(), rows().cend(), [recordId](const PatientMessage &message) {
              return message.recordId.toLongLong() == recordId;
          });
    // Points into the held rows, so it must not be kept across show() or a further page.
    return found == rows().cend() ? nullptr : &*found;
}

std::optional<MessageListModel::Page> MessageListModel::readPage(const PatientMessage *after)
{
    if (!m_read)
        return std::nullopt;
    std::optional<QList<PatientMessage>> page = m_read(after, PageSize);
    if (!page)
        return std::nullopt;
    // With exactly 200 messages the second page is full, so a third, empty one ends the list.
    const bool last = page->size() < PageSize;
    return Page { std::move(*page), last };
}

int MessageListModel::columnCount(const QModelIndex &parent) const
{
    // Cells of a table have no children, so a valid parent has no columns.
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant MessageListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const PatientMessage &message = rowAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return m_cellText(message, index.column());
    case Qt::UserRole:
        return message.recordId;
    default:
        return QVariant();
    }
}

QVariant MessageListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_headers.size())
        return m_headers.at(section);
    return PagedTableModel::headerData(section, orientation, role);
}
