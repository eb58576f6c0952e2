// SPDX-License-Identifier: GPL-2.0-or-later
#include "generalinfo.h"

#include "core/datasession.h"
#include "platform/db/fieldtext.h"
#include "platform/error/objectnotset.h"

using namespace Qt::StringLiterals;

namespace GeneralInfo {

// Finds one row of the shared general information recordset by seeking its key on the GI_T_TYPE
// index, which must be chosen before the seek. The seek moves the shared recordset's current row.
std::optional<QString> lookUp(const QString &key)
{
    DataSession *data = DataSession::current();
    if (!data || !data->gGeneralInfoRS.isOpen())
        throw ObjectNotSetError(u"GeneralInfo"_s);
    Db::Recordset &rows = data->gGeneralInfoRS;
    rows.setIndex(u"GI_T_TYPE"_s);
    rows.seek(u"="_s, { key });
    if (rows.noMatch())
        return std::nullopt;
    const QVariant text = rows.value(u"GI_DATA"_s);
    return Db::textOf(text);
}

} // namespace GeneralInfo
