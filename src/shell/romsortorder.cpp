// SPDX-License-Identifier: GPL-2.0-or-later
#include "romsortorder.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "shell/clsspinologoptions.h"
#include "shell/shellsession.h"

QString GetROMSortOrder()
{
    ErrorTrap trap(QStringLiteral("frmMDI"), QStringLiteral("GetROMSortOrder"));
    trap.setMessage(QStringLiteral("Unable to get ROM generation order."));
    QString order;
    if (!trap.run(10, [&] {
            Db::QueryDef query = DataSession::catalogueDatabase(QStringLiteral("frmMDI"))
                                     .queryDef(QStringLiteral("qrySGVGetROMTable"));
            query.setParameter(QStringLiteral("Owner"), QStringLiteral("*PUBLIC"));
            for (Db::Recordset rows = query.openRecordset(Db::RecordsetType::Snapshot);
                 !rows.eof(); rows.moveNext()) {
                const QVariant id = rows.value(QStringLiteral("id"));
                if (!id.isNull())
                    order += id.toString() + QLatin1Char('~');
            }
        }))
        return QString();
    if (!trap.run(20, [&] {
            ShellSession *shell = ShellSession::current();
            if (shell && shell->gOptions)
                shell->gOptions->SetOption(clsSpinologOptions::ROMORDER, order);
        }))
        return QString();
    return order;
}
