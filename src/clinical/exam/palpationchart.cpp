// SPDX-License-Identifier: GPL-2.0-or-later
#include "palpationchart.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Keeps one entry of findings per spinal segment and converts the whole set to a single text and
// back. The order of segmentNames ties it together: a position in that list is the index that the
// edits, the listings and the text conversion share. Edits change one entry in place, toText
// writes out the entries that hold something, and fromText starts from an empty chart and fills in
// what it recognises. The sacrum's index, 24, follows from the 7 + 12 + 5 vertebrae before it.
constexpr int SacrumIndex = 24;

// The letters of the marks in the stored text, in the order they are written.
constexpr struct
{
    PalpationChart::Mark mark;
    QChar letter;
} MarkLetters[] = {
    { PalpationChart::Fixation, u'F' },
    { PalpationChart::Tenderness, u'T' },
    { PalpationChart::Spasm, u'S' },
};

// Returns -1 for an unknown name, which fromText takes as the sign to skip the entry.
int segmentIndex(const QString &name)
{
    const QStringList &names = PalpationChart::segmentNames();
    for (int index = 0; index < names.size(); ++index) {
        if (names.at(index).compare(name, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

} // namespace

PalpationChart::PalpationChart()
    : m_segments(segmentCount())
{ }

const QStringList &PalpationChart::segmentNames()
{
    // Built once, on the first call. SacrumIndex and the choice in listings depend on this order,
    // so a segment added or moved here means changing them too.
    static const QStringList names = [] {
        QStringList all;
        for (int n = 1; n <= 7; ++n)
            all.append(u'C' + QString::number(n));
        for (int n = 1; n <= 12; ++n)
            all.append(u'T' + QString::number(n));
        for (int n = 1; n <= 5; ++n)
            all.append(u'L' + QString::number(n));
        all << u"Sacrum"_s << u"Left Pelvis"_s << u"Right Pelvis"_s;
        return all;
    }();
    return names;
}

const QStringList &PalpationChart::listings(int segment)
{
    // Vertebrae: the body's rotation (posterior right or left) with the
    // spinous's wedge superior or inferior; C1 moves as a ring; the sacrum
    // and the ilia have listings of their own.
    static const QStringList atlas { QString(), u"ASR"_s, u"ASL"_s, u"ASRA"_s, u"ASLA"_s, u"ASRP"_s,
        u"ASLP"_s };
    static const QStringList vertebra { QString(), u"PR"_s, u"PL"_s, u"PRS"_s, u"PLS"_s, u"PRI"_s,
        u"PLI"_s };
    static const QStringList sacrum { QString(), u"P-R"_s, u"P-L"_s, u"PI-R"_s, u"PI-L"_s,
        u"AS"_s };
    static const QStringList ilium { QString(), u"PI"_s, u"AS"_s, u"IN"_s, u"EX"_s, u"PI-IN"_s,
        u"PI-EX"_s, u"AS-IN"_s, u"AS-EX"_s };
    // Index 0 is C1, 1 to 23 are the other vertebrae, 24 is the sacrum, and 25 and 26 are the
    // sides of the pelvis.
    if (segment == 0)
        return atlas;
    if (segment < SacrumIndex)
        return vertebra;
    return segment == SacrumIndex ? sacrum : ilium;
}

void PalpationChart::setListing(int index, const QString &listing)
{
    // The text is stored unchecked; it is fromText that compares a listing with the segment's own
    // list.
    m_segments[index].listing = listing;
}

void PalpationChart::toggleMark(int index, Mark mark)
{
    // Flips this mark's bit alone; the segment's other marks and its listing stay.
    m_segments[index].marks ^= mark;
}

void PalpationChart::cycleListing(int index, bool back)
{
    const QStringList &cycle = listings(index);
    // A listing outside the cycle counts as position 0, the empty one. Going back adds size - 1
    // instead of subtracting 1, so the remainder never turns negative: for a vertebra with 7
    // listings, back from 0 gives (0 + 6) % 7 = 6, "PLI".
    const int at = std::max(0, int(cycle.indexOf(m_segments.at(index).listing)));
    const int next = (at + (back ? cycle.size() - 1 : 1)) % cycle.size();
    m_segments[index].listing = cycle.at(next);
}

void PalpationChart::clearSegment(int index)
{
    m_segments[index] = Segment();
}

void PalpationChart::clear()
{
    std::fill(m_segments.begin(), m_segments.end(), Segment());
}

bool PalpationChart::isEmpty() const
{
    return std::all_of(
        m_segments.cbegin(), m_segments.cend(), [](const Segment &s) { return s.isEmpty(); });
}

QString PalpationChart::toText() const
{
    QString text;
    for (int index = 0; index < m_segments.size(); ++index) {
        const Segment &found = m_segments.at(index);
        if (found.isEmpty())
            continue;
        text += segmentNames().at(index) + u'=' + found.listing + u'~';
        for (const auto &mark : MarkLetters) {
            if (found.marks & mark.mark)
                text += mark.letter;
        }
        text += u'|';
    }
    return text;
}

PalpationChart PalpationChart::fromText(const QString &text)
{
    PalpationChart chart;
    for (const QString &entry : text.split(u'|', Qt::SkipEmptyParts)) {
        const int found = segmentIndex(entry.section(u'=', 0, 0).trimmed());
        if (found < 0)
            continue;
        const QString value = entry.section(u'=', 1);
        const QString listing = value.section(u'~', 0, 0).trimmed().toUpper();
        const QString marks = value.section(u'~', 1).trimmed().toUpper();
        Segment segment;
        // An unknown listing leaves the field empty, but the marks of the same entry are still
        // read.
        if (listings(found).contains(listing))
            segment.listing = listing;
        for (const auto &mark : MarkLetters) {
            if (marks.contains(mark.letter))
                segment.marks |= mark.mark;
        }
        // Replaces the whole segment, so a repeated name does not merge its marks with those of
        // the earlier entry.
        chart.m_segments[found] = segment;
    }
    return chart;
}
