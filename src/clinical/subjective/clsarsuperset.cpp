// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsarsuperset.h"

#include "generalinfo.h"
#include "modsubjective.h"

#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

void clsARSuperSet::setCode(const QString &code)
{
    if (!modSubjective::gSubjectiveReady() || code.isEmpty() || code == m_code)
        return;
    m_code = code;
    Db::Recordset &sets = modSubjective::catalogues().gARSuperSetRS;
    if (!modSubjective::findId(sets, m_code))
        return;
    const QVariant description = sets.value(u"Description"_s);
    Desc = Db::textOf(description);
    if (const std::optional<QString> codes = GeneralInfo::lookUp(generalInfoKey(m_code)))
        Data = *codes;
}

void clsARSuperSet::Clear()
{
    m_code.clear();
    Desc.clear();
    Data.clear();
}

QString clsARSuperSet::generalInfoKey(const QString &id)
{
    bool numeric = false;
    const qlonglong number = id.trimmed().toLongLong(&numeric);
    return u"ARSS~"_s + (numeric ? u"%1"_s.arg(number, 5, 10, QLatin1Char('0')) : id);
}
