// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsarsuperset.h"

#include "generalinfo.h"
#include "modsubjective.h"

using namespace Qt::StringLiterals;

// Loads a set in two steps, the catalogue row for Desc and then the general information row for
// Data.
void clsARSuperSet::setCode(const QString &code)
{
    if (!modSubjective::gSubjectiveReady() || code.isEmpty() || code == m_code)
        return;
    // Stored before the search, so an unknown id is not looked up again until the code changes or
    // Clear() runs.
    m_code = code;
    const SubjectiveCatalogue &sets = modSubjective::catalogues().gARSuperSetRS;
    const int position = sets.find(m_code);
    if (position < 0)
        return;
    Desc = sets.description(position);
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
    // "42" gives "ARSS~00042"; an id that is no number is appended unchanged.
    return u"ARSS~"_s + (numeric ? u"%1"_s.arg(number, 5, 10, QLatin1Char('0')) : id);
}
