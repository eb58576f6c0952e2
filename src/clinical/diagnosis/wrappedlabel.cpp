// SPDX-License-Identifier: GPL-2.0-or-later
#include "wrappedlabel.h"

#include <QFont>
#include <QHash>

namespace {

// What a wrapped label's measures depend on: its text and how it is set,
// the width asked (none for its own sizes), its width limits, its frame and
// whether its access key is shown.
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
    int minimumWidth = 0;
    int maximumWidth = 0;
    int frameWidth = 0;
    bool hasBuddy = false;
    int direction = 0;

    bool operator==(const HeightKey &other) const = default;
};

size_t qHash(const HeightKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.dpi, key.width, key.contents.left(),
        key.contents.top(), key.contents.right(), key.contents.bottom(), key.margin, key.indent,
        key.alignment, key.format, key.minimumWidth, key.maximumWidth, key.frameWidth, key.hasBuddy,
        key.direction);
}

HeightKey keyOf(const WrappedLabel &label, int width)
{
    return { label.text(), label.font(), label.logicalDpiY(), width, label.contentsMargins(),
        label.margin(), label.indent(), int(label.alignment()), int(label.textFormat()),
        label.minimumWidth(), label.maximumWidth(), label.frameWidth(), label.buddy() != nullptr,
        int(label.layoutDirection()) };
}

// A few labels at the widths their windows try: far more than a session
// asks. Past it they are laid out again from the start.
constexpr qsizetype HeightsKept = 1024;

QHash<HeightKey, int> &sessionHeights()
{
    static QHash<HeightKey, int> heights;
    return heights;
}

struct Sizes
{
    QSize hint;
    QSize minimum;
};

// The labels' own sizes, kept as the heights are.
QHash<HeightKey, Sizes> &sessionSizes()
{
    static QHash<HeightKey, Sizes> sizes;
    return sizes;
}

} // namespace

WrappedLabel::WrappedLabel(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(true);
}

QSize WrappedLabel::sizeHint() const
{
    return ownSize(false);
}

QSize WrappedLabel::minimumSizeHint() const
{
    return ownSize(true);
}

QSize WrappedLabel::ownSize(bool minimum) const
{
    // Measured in the polished font, as the label measures itself.
    ensurePolished();
    const HeightKey key = keyOf(*this, -1);
    QHash<HeightKey, Sizes> &kept = sessionSizes();
    auto found = kept.constFind(key);
    if (found == kept.cend()) {
        // The label keeps the sizes it measured through a change of its
        // width limits: measured afresh, they are the label's as it is now,
        // as another label set the same way finds them.
        const_cast<WrappedLabel *>(this)->setWordWrap(true);
        if (kept.size() >= HeightsKept)
            kept.clear();
        found = kept.insert(key, Sizes { QLabel::sizeHint(), QLabel::minimumSizeHint() });
    }
    return minimum ? found->minimum : found->hint;
}

int WrappedLabel::heightForWidth(int width) const
{
    const HeightKey key = keyOf(*this, width);
    QHash<HeightKey, int> &heights = sessionHeights();
    if (const auto found = heights.constFind(key); found != heights.cend())
        return *found;
    const int height = QLabel::heightForWidth(width);
    if (heights.size() >= HeightsKept)
        heights.clear();
    heights.insert(key, height);
    return height;
}
