// SPDX-License-Identifier: GPL-2.0-or-later
#include "xrayfindings.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <utility>

namespace XrayFindings {

namespace {

const QString Stop = QStringLiteral(".  ");

// The steps of the two scales, in the order a merged item lists them.
const QStringList Steps { QStringLiteral("Mild"), QStringLiteral("Moderate"),
    QStringLiteral("Severe"), QStringLiteral("Grade 1"), QStringLiteral("Grade 2"),
    QStringLiteral("Grade 3"), QStringLiteral("Grade 4") };

struct Segment
{
    QString step;
    QString preposition;
    QString levels;
};

QList<Segment> segmentsOf(const QString &graded)
{
    static const QRegularExpression segment(
        QStringLiteral("(Mild|Moderate|Severe|Grade [1-4]) (at|between) ([^.]*)\\."));
    QList<Segment> segments;
    for (auto match = segment.globalMatch(graded); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        segments.append({ found.captured(1), found.captured(2), found.captured(3) });
    }
    return segments;
}

QString regionPhrase(const std::array<bool, 3> &regions)
{
    const auto [cervical, thoracic, lumbar] = regions;
    QString phrase = cervical ? QStringLiteral("cervical") : QString();
    if (thoracic) {
        if (phrase.isEmpty())
            phrase = lumbar ? QStringLiteral("thoracic and lumbar") : QStringLiteral("thoracic");
        else
            phrase += lumbar ? QStringLiteral(", thoracic and lumbar")
                             : QStringLiteral(" and thoracic");
    } else if (lumbar) {
        phrase
            = phrase.isEmpty() ? QStringLiteral("lumbar") : phrase + QStringLiteral(" and lumbar");
    }
    return phrase;
}

// "a", "a or b", "a, b or c".
QString alternatives(const QStringList &words)
{
    if (words.size() <= 1)
        return words.value(0);
    return QStringList(words.mid(0, words.size() - 1)).join(QStringLiteral(", "))
        + QStringLiteral(" or ") + words.last();
}

QDate readDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    for (const QString &format : { QStringLiteral("MM/dd/yyyy"), QStringLiteral("M/d/yyyy"),
             QStringLiteral("yyyy-MM-dd"), QStringLiteral("MM-dd-yyyy") }) {
        const QDate date = QDate::fromString(trimmed.left(format.size() + 2).trimmed(), format);
        if (date.isValid())
            return date;
        const QDate exact
            = QDate::fromString(trimmed.section(u' ', 0, 0).section(u'T', 0, 0), format);
        if (exact.isValid())
            return exact;
    }
    return QDate();
}

// The record's items as views of it, exactly ItemCount of them: the texts
// between the "|"s, the last one's closing "|" optional, missing ones empty
// and any beyond ItemCount left out.
std::array<QStringView, ItemCount> itemViews(QStringView findings)
{
    std::array<QStringView, ItemCount> items;
    qsizetype start = 0;
    for (size_t index = 0; index < items.size() && start <= findings.size(); ++index) {
        qsizetype end = findings.indexOf(u'|', start);
        if (end < 0)
            end = findings.size();
        items[index] = findings.sliced(start, end - start);
        start = end + 1;
    }
    return items;
}

} // namespace

QStringList Items(const QString &findings)
{
    QStringList items;
    items.reserve(ItemCount);
    for (const QStringView item : itemViews(findings))
        items.append(item.toString());
    return items;
}

QString Record(const QStringList &items)
{
    QString record;
    for (int index = 0; index < ItemCount; ++index)
        record += items.value(index) + u'|';
    return record;
}

QString CaseFirstLetter(const QString &text, bool upper)
{
    if (text.isEmpty())
        return text;
    return (upper ? text.left(1).toUpper() : text.left(1).toLower()) + text.mid(1);
}

QString LorKyp(const QString &item, bool longForm)
{
    const qsizetype at = item.indexOf(QLatin1StringView("reversed"));
    if (at < 0) {
        return longForm
            ? QStringLiteral("There is a ") + item.toLower() + QStringLiteral(" lordosis.  ")
            : QStringLiteral("Lordosis: ") + item.toLower() + Stop;
    }
    const QString description = (item.left(at) + item.mid(at + 9)).toLower();
    return longForm ? QStringLiteral("There is a ") + description + QStringLiteral(" kyposis.  ")
                    : QStringLiteral("Kyposis: ") + description + Stop;
}

QString GetDiskThin(const QString &item, int kind)
{
    if (item.isEmpty())
        return QString();
    qsizetype p = item.indexOf(u' ');
    if (p < 0)
        return QString();
    if (kind == 15)
        p += 2;
    const QString severity = item.left(p + 1).toLower();
    QString sentence;
    switch (kind) {
    case 2:
        sentence = QStringLiteral("There is a ") + severity
            + QStringLiteral("narrowing of the disk spaces ");
        break;
    case 4:
        sentence
            = QStringLiteral("There is a ") + severity + QStringLiteral("ferominal encroachement ");
        break;
    case 9:
        sentence = QStringLiteral("A ") + severity + QStringLiteral("osteoarthritis was found ");
        break;
    case 15:
        sentence = QStringLiteral("There is a ") + severity + QStringLiteral("spondylolithesis ");
        break;
    default:
        return QString();
    }
    const qsizetype q = item.indexOf(u'.', p + 1);
    if (q < 0)
        return QString();
    if (item.size() <= q + 3)
        return sentence + item.mid(p + 1);
    sentence += item.mid(p + 1, q - p - 1);
    const qsizetype r = item.indexOf(u'.', q + 1);
    if (r < 0)
        return QString();
    if (item.size() <= r + 3)
        return sentence + QStringLiteral(" and ") + CaseFirstLetter(item.mid(q + 3), false);
    return sentence + QStringLiteral(", ") + CaseFirstLetter(item.mid(q + 3, r - q - 3), false)
        + QStringLiteral(" and ") + CaseFirstLetter(item.mid(r + 3), false);
}

QString MergeValues(const QString &first, const QString &second)
{
    const QList<Segment> segments = segmentsOf(first) + segmentsOf(second);
    if (segments.isEmpty()) {
        // Items that close with their own stop join before it: "C5, C6.  ".
        const QString head = first.endsWith(Stop) ? first.chopped(Stop.size()) : first;
        return head + QStringLiteral(", ") + second;
    }
    QString merged;
    for (const QString &step : Steps) {
        QString levels;
        QString preposition;
        for (const Segment &segment : segments) {
            if (segment.step != step)
                continue;
            if (!levels.isEmpty())
                levels += QStringLiteral(", ");
            if (segment.preposition != preposition)
                levels += segment.preposition + u' ';
            levels += segment.levels;
            preposition = segment.preposition;
        }
        if (!levels.isEmpty())
            merged += step + u' ' + levels + Stop;
    }
    return merged;
}

QString GetFindings(const QString &findings)
{
    // Read in place: the list shows this for every study it lists.
    const std::array<QStringView, ItemCount> items = itemViews(findings);
    QString result;
    const auto clause = [&result, &items](int item, QStringView before, QStringView after) {
        const QStringView value = items.at(size_t(item - 1));
        if (value.isEmpty())
            return;
        result += before;
        result += value;
        result += after;
    };
    clause(1, u"Ankylosis between ", Stop);
    clause(2, u"Congenital deformity at ", Stop);
    clause(3, u"Degenerative disk disease: ", {});
    clause(4, u"Facet imbrication between ", Stop);
    clause(5, u"IVF Encroachment: ", {});
    clause(6, u"Evidence of fracture: ", {});
    if (!items.at(7).isEmpty())
        result += LorKyp(items.at(7).toString(), false);
    clause(9, u"Luxation at ", Stop);
    clause(10, u"Osteoarthrosis: ", {});
    clause(11, u"Osteophytes: ", {});
    if (!items.at(11).isEmpty())
        result
            += CaseFirstLetter(items.at(11).toString(), true) + QStringLiteral(" osteoporosis.  ");
    clause(13, u"Schmorl's nodes at ", Stop);
    if (!items.at(13).isEmpty())
        result += CaseFirstLetter(items.at(13).toString(), true) + QStringLiteral(" scoliosis.  ");
    clause(15, u"Scheuermann's disease: ", {});
    clause(16, u"Spondylolithesis: ", {});
    clause(17, u"Subluxation on ", {});
    return result;
}

RandomSource systemRandom()
{
    return [] { return QRandomGenerator::global()->generateDouble(); };
}

QString LongFindings(
    const QString &findings, const std::array<bool, 3> &regions, const RandomSource &random)
{
    const QStringList items = Items(findings);
    const auto item = [&items](int number) -> const QString & { return items.at(number - 1); };
    const auto sentence = [&item](int number, const QString &before, const QString &after) {
        return item(number).isEmpty() ? QString() : before + item(number) + after;
    };

    std::array<QString, ItemCount> slot;
    slot[0] = sentence(1, QStringLiteral("There is evidence of ankylosis between "), Stop);
    slot[1] = sentence(2, QStringLiteral("A congenital deformity was found at "), Stop);
    slot[2] = item(3).isEmpty() ? QStringLiteral("All disk spaces are fairly preserved.  ")
                                : GetDiskThin(item(3), 2);
    slot[3] = sentence(4, QStringLiteral("There is a facet imbrication between "), Stop);
    slot[4] = GetDiskThin(item(5), 4);
    slot[5] = sentence(6, QStringLiteral("Evidence of fracture: "), QString());
    slot[7] = item(8).isEmpty() ? QString() : LorKyp(item(8), true);
    slot[8] = sentence(9, QStringLiteral("Luxation was found at "), Stop);
    slot[9] = GetDiskThin(item(10), 9);
    slot[10] = sentence(11, QStringLiteral("Osteophytes: "), QString());
    slot[11] = item(12).isEmpty()
        ? QString()
        : CaseFirstLetter(item(12), true) + QStringLiteral(" osteoporosis is present.  ");
    slot[12] = sentence(13, QStringLiteral("Schmorl's nodes can be seen at "), Stop);
    slot[13] = item(14).isEmpty()
        ? QString()
        : CaseFirstLetter(item(14), true) + QStringLiteral(" scoliosis is present.  ");
    // The item may close with its own stop, as the short form expects.
    slot[14] = sentence(15, QStringLiteral("Scheuermann's disease: "),
        item(15).trimmed().endsWith(u'.') ? QString() : Stop);
    slot[15] = GetDiskThin(item(16), 15);
    slot[16] = sentence(17, QStringLiteral("There is subluxation at "), QString());

    // The opening names what the two groups did not find: dislocation
    // (luxation, subluxation) and osseous pathology (Schmorl's nodes,
    // Scheuermann's disease, spondylolisthesis). Fracture is denied only with
    // dislocation, as the report has always read; a recorded fracture is
    // never denied, and then each group is named when it found nothing.
    const bool dislocation = !slot[8].isEmpty() || !slot[16].isEmpty();
    const bool osseous = !slot[12].isEmpty() || !slot[14].isEmpty() || !slot[15].isEmpty();
    QStringList notFound;
    if (slot[5].isEmpty()) {
        if (!dislocation)
            notFound = { QStringLiteral("fracture"), QStringLiteral("dislocation") };
        if (!osseous)
            notFound.append(QStringLiteral("osseous pathology"));
    } else {
        if (!dislocation)
            notFound.append(QStringLiteral("dislocation"));
        if (!osseous)
            notFound.append(QStringLiteral("osseous pathology"));
    }
    QString text = QStringLiteral("Radiographic evaluation of the ") + regionPhrase(regions)
        + QStringLiteral(" spine revealed");
    text += notFound.isEmpty() ? QStringLiteral(": ")
                               : QStringLiteral(" no evidence of ") + alternatives(notFound) + Stop;

    std::array<int, 14> order { 0, 1, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
    for (int swap = 0; swap < 11; ++swap) {
        const int a = int(14 * random());
        const int b = int(14 * random());
        std::swap(order.at(std::clamp(a, 0, 13)), order.at(std::clamp(b, 0, 13)));
    }
    text += slot[5];
    text += slot[2];
    for (int index : order)
        text += slot.at(index);
    return text;
}

QString GetDates(const QString &dates)
{
    QDate earliest;
    QDate latest;
    for (const QString &text : dates.split(u'|')) {
        const QDate date = readDate(text);
        if (!date.isValid())
            continue;
        if (!earliest.isValid() || date < earliest)
            earliest = date;
        if (!latest.isValid() || date > latest)
            latest = date;
    }
    if (!earliest.isValid())
        return QString();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    if (earliest == latest)
        return english.toString(earliest, QStringLiteral("MMM d yyyy"));
    if (earliest.year() == latest.year())
        return english.toString(earliest, QStringLiteral("MMM d")) + QStringLiteral(" to ")
            + english.toString(latest, QStringLiteral("MMM d, yyyy"));
    return english.toString(earliest, QStringLiteral("MMM d, yyyy")) + QStringLiteral(" to ")
        + english.toString(latest, QStringLiteral("MMM d, yyyy"));
}

void MergeInto(QStringList &collected, const QString &findings)
{
    while (collected.size() < ItemCount)
        collected.append(QString());
    const QStringList items = Items(findings);
    for (int index = 0; index < ItemCount; ++index) {
        const QString &value = items.at(index);
        if (value.isEmpty())
            continue;
        QString &into = collected[index];
        if (into.isEmpty())
            into = value;
        else if (into.endsWith(Stop))
            into = MergeValues(into, value);
        else
            into += QStringLiteral(", ") + value;
    }
}

} // namespace XrayFindings
