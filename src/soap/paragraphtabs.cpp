// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/paragraphtabs.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// Builds tab stop lists and writes them into a run of paragraphs of a document. Twip positions
// become layout pixels in tabStop, and withStop keeps a list sorted with one stop per position.
// The public functions that change a document pass a small change function to changeBlocks, which
// applies it paragraph by paragraph.
constexpr qreal TwipsPerPixel = 15.0; // 1440 twips an inch, 96 layout pixels an inch

QTextOption::Tab tabStop(int type, int twips)
{
    // 720 twips become 720 / 15 = 48 pixels. Equal twips give equal results, which lets withStop
    // compare positions exactly.
    const qreal position = twips / TwipsPerPixel;
    switch (type) {
    case ParagraphTabs::Right:
        return QTextOption::Tab(position, QTextOption::RightTab);
    case ParagraphTabs::Center:
        return QTextOption::Tab(position, QTextOption::CenterTab);
    case ParagraphTabs::Decimal:
        return QTextOption::Tab(position, QTextOption::DelimiterTab, QChar(u'.'));
    // A type outside the enum gives a left tab too.
    default:
        return QTextOption::Tab(position, QTextOption::LeftTab);
    }
}

// Puts the stop among the stops, in place of one at its position, and
// orders them by position.
void withStop(QList<QTextOption::Tab> &stops, const QTextOption::Tab &stop)
{
    stops.removeIf([&stop](const QTextOption::Tab &tab) { return tab.position == stop.position; });
    stops.append(stop);
    std::stable_sort(
        stops.begin(), stops.end(), [](const QTextOption::Tab &a, const QTextOption::Tab &b) {
            return a.position < b.position;
        });
}

template<typename Change>
void changeBlocks(QTextDocument &document, int from, int to, Change change)
{
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    QTextBlock block = document.findBlock(from);
    // `from` must not lie after `to`: the loop ends early only on meeting this block, and
    // otherwise runs to the end of the document.
    const QTextBlock last = document.findBlock(to);
    for (; block.isValid(); block = block.next()) {
        // Starts from the paragraph's own format, because setBlockFormat replaces the whole
        // format; alignment and margins would be lost otherwise.
        QTextBlockFormat format = block.blockFormat();
        change(format);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
        if (block == last)
            break;
    }
    cursor.endEditBlock();
}

} // namespace

namespace ParagraphTabs {

QList<QTextOption::Tab> stops(int type, const QList<int> &twips)
{
    QList<QTextOption::Tab> stops;
    // Positions 1440, 720, 1440 give two stops, at 48 and 96 pixels.
    for (const int position : twips)
        withStop(stops, tabStop(type, position));
    return stops;
}

void clear(QTextDocument &document, int from, int to)
{
    changeBlocks(document, from, to, [](QTextBlockFormat &format) { format.setTabPositions({}); });
}

void add(QTextDocument &document, int from, int to, int type, int twips)
{
    const QTextOption::Tab stop = tabStop(type, twips);
    changeBlocks(document, from, to, [&stop](QTextBlockFormat &format) {
        // Read from the paragraph itself, so paragraphs with different stops keep their own
        // besides the new one.
        QList<QTextOption::Tab> stops = format.tabPositions();
        withStop(stops, stop);
        format.setTabPositions(stops);
    });
}

void replace(QTextDocument &document, int from, int to, const QList<QTextOption::Tab> &stops)
{
    changeBlocks(
        document, from, to, [&stops](QTextBlockFormat &format) { format.setTabPositions(stops); });
}

} // namespace ParagraphTabs
