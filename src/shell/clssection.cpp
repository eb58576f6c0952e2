// SPDX-License-Identifier: GPL-2.0-or-later
#include "clssection.h"

#include "core/datasession.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Loads the windows of a menu section on first display and shows the one that is clicked. Name,
// Owner and ParentForm must be set before that: the first two select the rows, and the third is
// copied into each window as it is read. Null picture numbers become -1.
qint16 integer(const Db::Recordset &row, const QString &field)
{
    const QVariant value = row.value(field);
    return value.isNull() ? qint16(-1) : qint16(value.toInt());
}

} // namespace

bool clsSection::Click(int WindowIndex)
{
    Display();
    // The windows are loaded by the line above, so the range is tested against the real list. With
    // three windows 0 to 2 are valid and 3 gives false.
    return WindowIndex >= 0 && WindowIndex < m_windows.size()
        && m_windows.at(WindowIndex).Display();
}

void clsSection::Display()
{
    // The flag decides, not an empty list, so a section without windows is not queried on every
    // click.
    if (!m_loaded)
        Serialize(0);
}

int clsSection::Serialize(int Direction)
{
    if (Direction != 0)
        return 0;
    Db::QueryDef query
        = DataSession::catalogueDatabase(u"clsSection"_s).queryDef(u"qrySGVGetTBSectionForms"_s);
    query.setParameter(u"SectionName"_s, Name);
    query.setParameter(u"Owner"_s, Owner);
    Db::Recordset rows = query.openRecordset(Db::RecordsetType::Dynaset);
    // Rows are gathered in a local list and handed over after the last one. An error midway leaves
    // the members and the flag untouched, and the next display tries again.
    QList<clsWindow> windows;
    for (; !rows.eof(); rows.moveNext()) {
        clsWindow window;
        window.Caption = Db::textOf(rows, u"Caption"_s);
        window.Description = Db::textOf(rows, u"Description"_s);
        window.tooltip = Db::textOf(rows, u"tooltip"_s);
        window.id = rows.value(u"id"_s).toInt();
        window.Name = Db::textOf(rows, u"Name"_s);
        window.Owner = Db::textOf(rows, u"Owner"_s);
        window.Picture = integer(rows, u"Picture"_s);
        window.PictureType = integer(rows, u"PictureType"_s);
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
