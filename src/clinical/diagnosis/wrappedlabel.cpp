// SPDX-License-Identifier: GPL-2.0-or-later
#include "wrappedlabel.h"

#include <QFont>
#include <QHash>

namespace {

// What a wrapped label's height at a width depends on.
struct HeightKey
{
    QString text;
    QFont font;
    int dpi = 0;
    int width = 0;
    QMargins contents;
    int margin = 0;
    int indent = 0;
    int alignment = 0;
    int format = 0;

    bool operator==(const HeightKey &other) const = default;
};

size_t qHash(const HeightKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.dpi, key.width, key.contents.left(),
        key.contents.top(), key.contents.right(), key.contents.bottom(), key.margin, key.indent,
        key.alignment, key.format);
}

// A few labels at the widths their windows try: far more than a session
// asks. Past it they are laid out again from the start.
constexpr qsizetype HeightsKept = 1024;

QHash<HeightKey, int> &sessionHeights()
{
    static QHash<HeightKey, int> heights;
    return heights;
}

} // namespace

WrappedLabel::WrappedLabel(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(true);
}

int WrappedLabel::heightForWidth(int width) const
{
    const HeightKey key { text(), font(), logicalDpiY(), width, contentsMargins(), margin(),
        indent(), int(alignment()), int(textFormat()) };
    QHash<HeightKey, int> &heights = sessionHeights();
    if (const auto found = heights.constFind(key); found != heights.cend())
        return *found;
    const int height = QLabel::heightForWidth(width);
    if (heights.size() >= HeightsKept)
        heights.clear();
    heights.insert(key, height);
    return height;
}
