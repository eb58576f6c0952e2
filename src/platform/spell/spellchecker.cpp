// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/spell/spellchecker.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell.hxx>

Q_LOGGING_CATEGORY(lcSpell, "spinolog.platform.spell")

namespace {

const char *const DictionaryFolders[] = {
    "/usr/share/hunspell",
    "/usr/share/myspell/dicts",
    "/usr/share/myspell",
};

} // namespace

SpellChecker::SpellChecker(const QString &dictionaryBase, QObject *parent)
    : QObject(parent)
    , m_base(dictionaryBase)
{
    const QString aff = dictionaryBase + QLatin1String(".aff");
    const QString dic = dictionaryBase + QLatin1String(".dic");
    if (dictionaryBase.isEmpty() || !QFileInfo::exists(aff) || !QFileInfo::exists(dic)) {
        qCWarning(lcSpell) << "no spelling dictionary at" << dictionaryBase;
        return;
    }
    m_hunspell = std::make_unique<Hunspell>(
        QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    const std::string encoding = m_hunspell->get_dict_encoding();
    auto named = QStringConverter::encodingForName(encoding.c_str());
    const QStringConverter::Encoding codec = named.value_or(QStringConverter::Utf8);
    if (!named)
        qCWarning(lcSpell) << "dictionary encoding" << encoding.c_str() << "read as UTF-8";
    m_encoder = std::make_unique<QStringEncoder>(codec);
    m_decoder = std::make_unique<QStringDecoder>(codec);
}

SpellChecker::~SpellChecker() = default;

QString SpellChecker::defaultDictionary()
{
    for (const char *folder : DictionaryFolders) {
        const QString base = QLatin1String(folder) + QLatin1String("/en_US");
        if (QFileInfo::exists(base + QLatin1String(".dic"))
            && QFileInfo::exists(base + QLatin1String(".aff")))
            return base;
    }
    return QString();
}

QByteArray SpellChecker::encoded(const QString &word) const
{
    return m_encoder->encode(word);
}

bool SpellChecker::isCorrect(const QString &word) const
{
    if (!m_hunspell || word.isEmpty())
        return true;
    if (m_sessionWords.contains(word.toLower()))
        return true;
    return m_hunspell->spell(encoded(word).toStdString());
}

QStringList SpellChecker::suggestions(const QString &word) const
{
    QStringList result;
    if (!m_hunspell || word.isEmpty())
        return result;
    const std::vector<std::string> found = m_hunspell->suggest(encoded(word).toStdString());
    result.reserve(qsizetype(found.size()));
    for (const std::string &suggestion : found)
        result.append(
            m_decoder->decode(QByteArrayView(suggestion.data(), qsizetype(suggestion.size()))));
    return result;
}

void SpellChecker::addSessionWord(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s\\-]+"));
    bool added = false;
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    for (const QString &word : parts) {
        const QString key = word.toLower();
        if (m_sessionWords.contains(key))
            continue;
        m_sessionWords.append(key);
        added = true;
    }
    if (added)
        Q_EMIT wordsChanged();
}

void SpellChecker::clearSessionWords()
{
    if (m_sessionWords.isEmpty())
        return;
    m_sessionWords.clear();
    Q_EMIT wordsChanged();
}
