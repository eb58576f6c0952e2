// SPDX-License-Identifier: GPL-2.0-or-later
#include "subjectiverecord.h"

namespace SubjectiveRecord {

QString join(const QStringList &findings)
{
    QString record;
    for (const QString &finding : findings)
        record += u'|' + finding + u'|';
    return record;
}

QStringList split(const QString &record)
{
    // The first character and the second "|" between two findings are
    // skipped; a finding has at least one character.
    QStringList findings;
    qsizetype start = 0;
    for (;;) {
        ++start;
        const qsizetype end = start + 1 < record.size() ? record.indexOf(u'|', start + 1) : -1;
        if (end < 0)
            break;
        findings.append(record.mid(start, end - start));
        start = end + 1;
    }
    return findings;
}

bool holdsForOneVisit(const QString &status)
{
    const QString upper = status.toUpper();
    return upper == QLatin1String("NP") || upper == QLatin1String("EX")
        || upper == QLatin1String("RC");
}

bool mustBeSetAgain(const QString &status)
{
    return status.compare(CarriedStatus, Qt::CaseInsensitive) == 0;
}

} // namespace SubjectiveRecord
