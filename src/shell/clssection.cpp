// SPDX-License-Identifier: GPL-2.0-or-later
#include "clssection.h"

#include "core/datasession.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

#include <algorithm>

namespace {

QString text(const Db::Recordset &row, const QString &field)
{
    const QVariant value = row.value(field);
    return value.isNull() ? QString() : value.toString();
}

qint16 integer(const Db::Recordset &row, const QString &field)
{
    const QVariant value = row.value(field);
    return value.isNull() ? qint16(-1) : qint16(value.toInt());
}

} // namespace

bool clsSection::Click(int WindowIndex)
{
    Display();
    return WindowIndex >= 0 && WindowIndex < m_windows.size() && m_windows.at(WindowIndex).Display();
}

void clsSection::Display()
{
    if (!m_loaded)
        Serialize(0);
}

int clsSection::Serialize(int Direction)
{
    if (Direction != 0)
        return 0;
    Db::QueryDef query
        = DataSession::catalogueDatabase(QStringLiteral("clsSection"))
              .queryDef(QStringLiteral("qrySGVGetTBSectionForms"));
    query.setParameter(QStringLiteral("SectionName"), Name);
    query.setParameter(QStringLiteral("Owner"), Owner);
    Db::Recordset rows = query.openRecordset(Db::RecordsetType::Dynaset);
    QList<clsWindow> windows;
    for (; !rows.eof(); rows.moveNext()) {
        clsWindow window;
        window.Caption = text(rows, QStringLiteral("Caption"));
        window.Description = text(rows, QStringLiteral("Description"));
        window.tooltip = text(rows, QStringLiteral("tooltip"));
        window.id = rows.value(QStringLiteral("id")).toInt();
        window.Name = text(rows, QStringLiteral("Name"));
        window.Owner = text(rows, QStringLiteral("Owner"));
        window.Picture = integer(rows, QStringLiteral("Picture"));
        window.PictureType = integer(rows, QStringLiteral("PictureType"));
        window.ParentForm = ParentForm;
        // The windows are keyed by their name: a second row of a key is not kept.
        const bool known = std::any_of(windows.cbegin(), windows.cend(),
            [&](const clsWindow &each) { return each.Name == window.Name; });
        if (!known)
            windows.append(window);
    }
    rows.close();
    m_windows = windows;
    m_loaded = true;
    return 0;
}
