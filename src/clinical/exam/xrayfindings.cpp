// SPDX-License-Identifier: GPL-2.0-or-later
#include "xrayfindings.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <utility>

using namespace Qt::StringLiterals;

namespace XrayFindings {

namespace {

// Turns a findings record into the short clause list and the long narrative of a report, and
// merges the records of several studies. MergeInto adds one study after another to a list of
// items, Record joins that list again, and GetFindings and LongFindings read the joined text. The
// full stop with two blanks held here is part of the data format: it ends a graded segment, tells
// MergeInto which values need MergeValues, and fixes the step of 3 characters used in GetDiskThin.
// Changing its length breaks all of these.
const QString Stop = u".  "_s;

// The steps of the two scales, in the order a merged item lists them.
const QStringList Steps { u"Mild"_s, u"Moderate"_s, u"Severe"_s, u"Grade 1"_s, u"Grade 2"_s,
    u"Grade 3"_s, u"Grade 4"_s };

// "Mild at C5, C6.  " gives the step "Mild", the preposition "at" and the levels "C5, C6". The
// closing stop is not kept; MergeValues writes it again.
struct Segment
{
    QString step;
    QString preposition;
    QString levels;
};

// Matches are taken in text order, and levels run up to the first full stop, so they cannot
// contain one. A plain value such as "C5" gives an empty list, which MergeValues takes as the sign
// to join with a comma.
QList<Segment> segmentsOf(const QString &graded)
{
    static const QRegularExpression segment(
        u"(Mild|Moderate|Severe|Grade [1-4]) (at|between) ([^.]*)\\."_s);
    QList<Segment> segments;
    for (auto match = segment.globalMatch(graded); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        segments.append({ found.captured(1), found.captured(2), found.captured(3) });
    }
    return segments;
}

// The order is cervical, thoracic, lumbar. Lumbar is settled inside the thoracic branch because it
// decides between a comma and "and": all three give "cervical, thoracic and lumbar", the first two
// "cervical and thoracic".
QString regionPhrase(const std::array<bool, 3> &regions)
{
    const auto [cervical, thoracic, lumbar] = regions;
    QString phrase = cervical ? u"cervical"_s : QString();
    if (thoracic) {
        if (phrase.isEmpty())
            phrase = lumbar ? u"thoracic and lumbar"_s : u"thoracic"_s;
        else
            phrase += lumbar ? u", thoracic and lumbar"_s : u" and thoracic"_s;
    } else if (lumbar) {
        phrase = phrase.isEmpty() ? u"lumbar"_s : phrase + u" and lumbar"_s;
    }
    return phrase;
}

// "a", "a or b", "a, b or c".
QString alternatives(const QStringList &words)
{
    // An empty list gives an empty string here, so words.last() below is reached only with two
    // words or more.
    if (words.size() <= 1)
        return words.value(0);
    return QStringList(words.mid(0, words.size() - 1)).join(u", "_s) + u" or "_s + words.last();
}

// Month comes before day in the slashed forms, so "03/04/2001" is March 4. Text that fits no
// format gives an invalid date, which GetDates skips.
QDate readDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    for (const QString &format :
        { u"MM/dd/yyyy"_s, u"M/d/yyyy"_s, u"yyyy-MM-dd"_s, u"MM-dd-yyyy"_s }) {
        // The two extra characters let "12/31/2001", 10 long, fit the 8-character format
        // "M/d/yyyy".
        const QDate date = QDate::fromString(trimmed.left(format.size() + 2).trimmed(), format);
        if (date.isValid())
            return date;
        // A time after the date is cut at the first blank or "T": "3/5/2001 10:00" is read as
        // "3/5/2001".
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
    // The views borrow the characters of the caller's string, which must stay alive and unchanged
    // while they are used.
    std::array<QStringView, ItemCount> items;
    qsizetype start = 0;
    // A start equal to the size is still allowed and gives an empty last item; sliced() would be
    // out of range one step further. "a|b" ends with start 4 past size 3, and the other 15 items
    // stay empty.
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
    // value() yields an empty text for a missing index, so a short list still gives 17 bars;
    // entries past the 17th are dropped.
    for (int index = 0; index < ItemCount; ++index)
        record += items.value(index) + u'|';
    return record;
}

QString CaseFirstLetter(const QString &text, bool upper)
{
    if (text.isEmpty())
        return text;
    // Only the first character changes, so "Severe at C6" becomes "severe at C6" and the level
    // keeps its capital.
    return (upper ? text.left(1).toUpper() : text.left(1).toLower()) + text.mid(1);
}

QString LorKyp(const QString &item, bool longForm)
{
    // The search is case-sensitive and decides between the two curves. The 9 characters skipped
    // below are the word and the blank after it: "reversed mild" gives "Kyposis: mild.  " in the
    // short form.
    const qsizetype at = item.indexOf(QLatin1StringView("reversed"));
    if (at < 0) {
        return longForm ? u"There is a "_s + item.toLower() + u" lordosis.  "_s
                        : u"Lordosis: "_s + item.toLower() + Stop;
    }
    const QString description = (item.left(at) + item.mid(at + 9)).toLower();
    return longForm ? u"There is a "_s + description + u" kyposis.  "_s
                    : u"Kyposis: "_s + description + Stop;
}

QString GetDiskThin(const QString &item, int kind)
{
    if (item.isEmpty())
        return QString();
    // The severity ends at the first blank; an item without one is malformed and gives no
    // sentence.
    qsizetype p = item.indexOf(u' ');
    if (p < 0)
        return QString();
    // A grade is two words. In "Grade 1 at L5.  " the first blank is at 5, and adding 2 moves to
    // the blank after the digit, so the severity becomes "grade 1 ".
    if (kind == 15)
        p += 2;
    const QString severity = item.left(p + 1).toLower();
    QString sentence;
    switch (kind) {
    case 2:
        sentence = u"There is a "_s + severity + u"narrowing of the disk spaces "_s;
        break;
    case 4:
        sentence = u"There is a "_s + severity + u"ferominal encroachement "_s;
        break;
    case 9:
        sentence = u"A "_s + severity + u"osteoarthritis was found "_s;
        break;
    case 15:
        sentence = u"There is a "_s + severity + u"spondylolithesis "_s;
        break;
    default:
        return QString();
    }
    // Finds the stop of the first segment. In "Mild at C5.  " it is at 10 and the size is 13, so
    // nothing follows and the rest of the item, stop included, closes the sentence.
    const qsizetype q = item.indexOf(u'.', p + 1);
    if (q < 0)
        return QString();
    if (item.size() <= q + 3)
        return sentence + item.mid(p + 1);
    // More segments follow, so the first is added without its stop. "Mild at C5.  Severe at C6.  "
    // as kind 2 ends in "narrowing of the disk spaces at C5 and severe at C6.  ".
    sentence += item.mid(p + 1, q - p - 1);
    const qsizetype r = item.indexOf(u'.', q + 1);
    if (r < 0)
        return QString();
    if (item.size() <= r + 3)
        return sentence + u" and "_s + CaseFirstLetter(item.mid(q + 3), false);
    // With three segments or more, the second is set off by a comma and everything after it
    // follows "and", with only its first letter lowered.
    return sentence + u", "_s + CaseFirstLetter(item.mid(q + 3, r - q - 3), false) + u" and "_s
        + CaseFirstLetter(item.mid(r + 3), false);
}

QString MergeValues(const QString &first, const QString &second)
{
    // Segments of the first value come before those of the second, and this order is kept within
    // each step. Repeated levels are not removed.
    const QList<Segment> segments = segmentsOf(first) + segmentsOf(second);
    if (segments.isEmpty()) {
        // Items that close with their own stop join before it: "C5, C6.  ".
        const QString head = first.endsWith(Stop) ? first.chopped(Stop.size()) : first;
        return head + u", "_s + second;
    }
    QString merged;
    // Going through the scale rather than the segments gives a fixed order of severity and
    // collects each step into one segment.
    for (const QString &step : Steps) {
        QString levels;
        QString preposition;
        for (const Segment &segment : segments) {
            if (segment.step != step)
                continue;
            if (!levels.isEmpty())
                levels += u", "_s;
            // The preposition is written only when it changes: "Mild at C5.  " with "Mild between
            // C6 and C7.  " gives "Mild at C5, between C6 and C7.  ", while two "at" segments give
            // "Mild at C5, C6.  ".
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
    // Takes the item's number counted from 1, while the direct items.at() calls below count from
    // 0, so items.at(7) is item 8. An empty suffix is for items that carry their own stop in the
    // record; adding another would double it.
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
        result += CaseFirstLetter(items.at(11).toString(), true) + u" osteoporosis.  "_s;
    clause(13, u"Schmorl's nodes at ", Stop);
    if (!items.at(13).isEmpty())
        result += CaseFirstLetter(items.at(13).toString(), true) + u" scoliosis.  "_s;
    clause(15, u"Scheuermann's disease: ", {});
    clause(16, u"Spondylolithesis: ", {});
    clause(17, u"Subluxation on ", {});
    return result;
}

// Draws from Qt's process-wide generator, so the sentence order can differ between calls on the
// same record. Pass LongFindings a fixed source to get a repeatable order.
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

    // Item n has its sentence in slot n - 1. Slot 6 is never filled, because item 7 has no
    // sentence.
    std::array<QString, ItemCount> slot;
    slot[0] = sentence(1, u"There is evidence of ankylosis between "_s, Stop);
    slot[1] = sentence(2, u"A congenital deformity was found at "_s, Stop);
    slot[2] = item(3).isEmpty() ? u"All disk spaces are fairly preserved.  "_s
                                : GetDiskThin(item(3), 2);
    slot[3] = sentence(4, u"There is a facet imbrication between "_s, Stop);
    slot[4] = GetDiskThin(item(5), 4);
    slot[5] = sentence(6, u"Evidence of fracture: "_s, QString());
    slot[7] = item(8).isEmpty() ? QString() : LorKyp(item(8), true);
    slot[8] = sentence(9, u"Luxation was found at "_s, Stop);
    slot[9] = GetDiskThin(item(10), 9);
    slot[10] = sentence(11, u"Osteophytes: "_s, QString());
    slot[11] = item(12).isEmpty()
        ? QString()
        : CaseFirstLetter(item(12), true) + u" osteoporosis is present.  "_s;
    slot[12] = sentence(13, u"Schmorl's nodes can be seen at "_s, Stop);
    slot[13] = item(14).isEmpty() ? QString()
                                  : CaseFirstLetter(item(14), true) + u" scoliosis is present.  "_s;
    // The item may close with its own stop, as the short form expects.
    slot[14] = sentence(
        15, u"Scheuermann's disease: "_s, item(15).trimmed().endsWith(u'.') ? QString() : Stop);
    slot[15] = GetDiskThin(item(16), 15);
    slot[16] = sentence(17, u"There is subluxation at "_s, QString());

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
            notFound = { u"fracture"_s, u"dislocation"_s };
        if (!osseous)
            notFound.append(u"osseous pathology"_s);
    } else {
        if (!dislocation)
            notFound.append(u"dislocation"_s);
        if (!osseous)
            notFound.append(u"osseous pathology"_s);
    }
    QString text
        = u"Radiographic evaluation of the "_s + regionPhrase(regions) + u" spine revealed"_s;
    // An empty record for the cervical region opens with "no evidence of fracture, dislocation or
    // osseous pathology"; when nothing can be denied, a colon leads into the findings.
    text += notFound.isEmpty() ? u": "_s : u" no evidence of "_s + alternatives(notFound) + Stop;

    // Slots 2 and 5 are left out because they are written first, in fixed places, and slot 6
    // because it is empty. A new sentence needs its slot added here, with the size and the two
    // factors of 14 and the limits of 13 below changed to match.
    std::array<int, 14> order { 0, 1, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
    // Swapping entries keeps each slot in the list exactly once, so no sentence is lost or
    // repeated. Eleven swaps take 22 draws; a source that returns 0 throughout leaves the order as
    // listed.
    for (int swap = 0; swap < 11; ++swap) {
        const int a = int(14 * random());
        const int b = int(14 * random());
        // The clamp keeps the index valid if a source returns 1.0, which would give 14.
        std::swap(order.at(std::clamp(a, 0, 13)), order.at(std::clamp(b, 0, 13)));
    }
    text += slot[5];
    text += slot[2];
    for (int index : order)
        text += slot.at(index);
    return text;
}

// The dates may come in any order, since only the smallest and largest count. The empty piece
// after a closing "|" is skipped as unreadable.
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
        return english.toString(earliest, u"MMM d yyyy"_s);
    if (earliest.year() == latest.year())
        return english.toString(earliest, u"MMM d"_s) + u" to "_s
            + english.toString(latest, u"MMM d, yyyy"_s);
    return english.toString(earliest, u"MMM d, yyyy"_s) + u" to "_s
        + english.toString(latest, u"MMM d, yyyy"_s);
}

void MergeInto(QStringList &collected, const QString &findings)
{
    // Lets a caller start with an empty list; the indexing below needs 17 entries.
    while (collected.size() < ItemCount)
        collected.append(QString());
    const QStringList items = Items(findings);
    for (int index = 0; index < ItemCount; ++index) {
        const QString &value = items.at(index);
        if (value.isEmpty())
            continue;
        // The stored text, not the item number, chooses the way to merge: "C5" and "C6" become
        // "C5, C6", while a text closed with the stop goes through MergeValues so that the stop
        // stays at the end.
        QString &into = collected[index];
        if (into.isEmpty())
            into = value;
        else if (into.endsWith(Stop))
            into = MergeValues(into, value);
        else
            into += u", "_s + value;
    }
}

} // namespace XrayFindings
