// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a spinal palpation found, segment by segment: C1 to L5, the sacrum
// and the two sides of the pelvis. Each segment may carry a subluxation
// listing and the marks fixation, tenderness and muscle spasm.
//
// Stored as one text: an entry per segment with findings, in spine order,
// "<segment>=<listing>~<marks>|", marks being the letters F, T and S
// ("C5=PRS~FT|L4=~S|"). Reading is tolerant: segment names in any letter
// case, blanks around the parts, unknown segments, listings and marks are
// skipped, and a segment named twice keeps its last entry.
class PalpationChart
{
public:
    enum Mark {
        Fixation = 0x1,
        Tenderness = 0x2,
        Spasm = 0x4,
    };

    struct Segment
    {
        QString listing; // empty: no subluxation
        int marks = 0;
        bool isEmpty() const { return listing.isEmpty() && marks == 0; }
        bool operator==(const Segment &) const = default;
    };

    PalpationChart();

    // The segments' names, top to bottom ("C1" … "L5", "Sacrum", "Left Pelvis", "Right Pelvis").
    static const QStringList &segmentNames();
    static int segmentCount() { return int(segmentNames().size()); }
    // The listings a segment cycles through, in order (the empty listing comes first).
    static const QStringList &listings(int segment);

    const Segment &segment(int index) const { return m_segments.at(index); }
    void setListing(int index, const QString &listing);
    void toggleMark(int index, Mark mark);
    // The next (or, with `back`, the previous) listing of the cycle.
    void cycleListing(int index, bool back = false);
    void clearSegment(int index);
    void clear();
    bool isEmpty() const;

    QString toText() const;
    static PalpationChart fromText(const QString &text);

    bool operator==(const PalpationChart &) const = default;

private:
    QList<Segment> m_segments;
};
