// SPDX-License-Identifier: GPL-2.0-or-later
#include "searchfold.h"

#include "platform/db/sqldialect.h"

namespace Db {

QString searchFold(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const char32_t letter : decomposed.toUcs4()) {
        if (letter >= 0x0300 && letter <= 0x036F)
            continue;
        const char32_t upper = QChar::toUpper(letter);
        if (QChar::requiresSurrogates(upper)) {
            folded += QChar(QChar::highSurrogate(upper));
            folded += QChar(QChar::lowSurrogate(upper));
        } else {
            folded += QChar(char16_t(upper));
        }
    }
    return folded;
}

QStringList searchFoldColumn(const SqlDialect &dialect, const QString &table,
    const QString &sourceColumn, const QString &foldColumn, const QString &indexName)
{
    const QString quotedTable = SqlDialect::quote(table);
    QStringList statements = dialect.searchFoldColumn(
        quotedTable, SqlDialect::quote(sourceColumn), SqlDialect::quote(foldColumn));
    statements << QLatin1String("CREATE INDEX ") + SqlDialect::quote(indexName + u'.' + table)
            + QLatin1String(" ON ") + quotedTable + QLatin1String(" (")
            + SqlDialect::quote(foldColumn) + QLatin1Char(')');
    return statements;
}

} // namespace Db
