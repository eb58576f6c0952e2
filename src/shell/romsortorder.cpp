// SPDX-License-Identifier: GPL-2.0-or-later
#include "romsortorder.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "shell/clsspinologoptions.h"
#include "shell/shellsession.h"

using namespace Qt::StringLiterals;

// Builds the order string in two trapped steps: the first reads the ids from the catalogue, the
// second stores the string in the shell's options. If either step fails the result is empty, even
// when the ids had been read.
QString GetROMSortOrder()
{
    ErrorTrap trap(u"frmMDI"_s, u"GetROMSortOrder"_s);
    trap.setMessage(u"Unable to get ROM generation order."_s);
    QString order;
    if (!trap.run(10, [&] {
            Db::QueryDef query
                = DataSession::catalogueDatabase(u"frmMDI"_s).queryDef(u"qrySGVGetROMTable"_s);
            query.setParameter(u"Owner"_s, u"*PUBLIC"_s);
            for (Db::Recordset rows = query.openRecordset(Db::RecordsetType::Snapshot); !rows.eof();
                 rows.moveNext()) {
                const QVariant id = rows.value(u"id"_s);
                // A null id is skipped with its "~": ids 3, null, 12 give "3~12~".
                if (!id.isNull())
                    order += id.toString() + QLatin1Char('~');
            }
        }))
        return QString();
    if (!trap.run(20, [&] {
            ShellSession *shell = ShellSession::current();
            // A missing shell or missing options is no failure; the order is still returned.
            if (shell && shell->gOptions)
                shell->gOptions->SetOption(clsSpinologOptions::ROMORDER, order);
        }))
        return QString();
    return order;
}
