// SPDX-License-Identifier: GPL-2.0-or-later
#include "searchfold.h"

#include "platform/db/sqldialect.h"

#include <array>

namespace Db {

namespace {

void appendUpper(QString &text, char32_t letter)
{
    const char32_t upper = QChar::toUpper(letter);
    if (QChar::requiresSurrogates(upper)) {
        text += QChar(QChar::highSurrogate(upper));
        text += QChar(QChar::lowSurrogate(upper));
    } else {
        text += QChar(char16_t(upper));
    }
}

// The fold by its definition: the whole text decomposed, the marks dropped,
// each letter made upper case.
QString foldByDecomposition(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const char32_t letter : decomposed.toUcs4()) {
        if (letter < 0x0300 || letter > 0x036F)
            appendUpper(folded, letter);
    }
    return folded;
}

// The letters that UTF-8 writes in one or two bytes (up to U+07FF: ASCII,
// the Latin letters with their accents, Greek, Cyrillic...) whose fold is
// plain ASCII: the ASCII letter, 0 for a mark that is dropped, -1 for a
// letter whose fold is anything else. A text made only of such letters
// folds letter by letter to what its whole decomposition gives: every mark
// that decomposition would reorder is dropped. Names are such texts, and
// the searches fold every candidate row.
constexpr char16_t TableEnd = 0x800;
using FoldTable = std::array<qint8, TableEnd>;

const FoldTable &plainFolds()
{
    static const FoldTable table = [] {
        FoldTable folds;
        for (char16_t letter = 0; letter < TableEnd; ++letter) {
            const QString folded = foldByDecomposition(QString(QChar(letter)));
            if (folded.isEmpty())
                folds[letter] = 0;
            else if (folded.size() == 1 && folded.at(0).unicode() > 0
                && folded.at(0).unicode() < 0x80)
                folds[letter] = qint8(folded.at(0).unicode());
            else
                folds[letter] = -1;
        }
        return folds;
    }();
    return table;
}

} // namespace

QString upperCase(const QString &text)
{
    QString upper;
    upper.reserve(text.size());
    for (const char32_t letter : text.toUcs4())
        appendUpper(upper, letter);
    return upper;
}

QString searchFold(const QString &text)
{
    const FoldTable &folds = plainFolds();
    QString folded;
    folded.reserve(text.size());
    for (const QChar letter : text) {
        const char16_t code = letter.unicode();
        const int fold = code < TableEnd ? folds[code] : -1;
        if (fold < 0)
            return foldByDecomposition(text);
        if (fold > 0)
            folded += QChar(char16_t(fold));
    }
    return folded;
}

std::optional<QByteArray> searchFoldPlainUtf8(QByteArrayView text)
{
    const FoldTable &folds = plainFolds();
    QByteArray folded;
    folded.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const auto lead = uchar(text[at]);
        char16_t code = lead;
        if (lead >= 0x80) {
            // Two bytes or none: a lead byte of 110xxxxx (not overlong)
            // and one continuation byte.
            if (lead < 0xC2 || lead > 0xDF || at + 1 >= text.size())
                return std::nullopt;
            const auto next = uchar(text[++at]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            code = char16_t(((lead & 0x1F) << 6) | (next & 0x3F));
        }
        const int fold = folds[code];
        if (fold < 0)
            return std::nullopt;
        if (fold > 0)
            folded += char(fold);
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
