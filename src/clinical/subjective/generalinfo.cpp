// SPDX-License-Identifier: GPL-2.0-or-later
#include "generalinfo.h"

#include "core/datasession.h"
#include "platform/error/objectnotset.h"

namespace GeneralInfo {

std::optional<QString> lookUp(const QString &key)
{
    DataSession *data = DataSession::current();
    if (!data || !data->gGeneralInfoRS.isOpen())
        throw ObjectNotSetError(QStringLiteral("GeneralInfo"));
    Db::Recordset &rows = data->gGeneralInfoRS;
    rows.setIndex(QStringLiteral("GI_T_TYPE"));
    rows.seek(QStringLiteral("="), { key });
    if (rows.noMatch())
        return std::nullopt;
    const QVariant text = rows.value(QStringLiteral("GI_DATA"));
    return text.isNull() ? QString() : text.toString();
}

} // namespace GeneralInfo
