// SPDX-License-Identifier: GPL-2.0-or-later
#include "captionlabel.h"

#include <QCache>
#include <QTextDocument>

namespace {

// Captions differ by the few hundred; a label whose text is a record's
// value (a name) adds one each, and the oldest go first.
constexpr qsizetype KeptCaptions = 2048;

} // namespace

CaptionLabel::CaptionLabel(QWidget *parent)
    : QLabel(parent)
{ }

bool CaptionLabel::isCaption() const
{
    if (wordWrap() || !pixmap().isNull() || !picture().isNull() || movie())
        return false;
    switch (textFormat()) {
    case Qt::PlainText:
        return true;
    case Qt::AutoText:
        return !Qt::mightBeRichText(text());
    default:
        return false;
    }
}

size_t qHash(const CaptionLabel::Caption &caption, size_t seed)
{
    const QMargins &margins = caption.contentsMargins;
    return qHashMulti(seed, caption.style, caption.alignment, caption.indent, caption.margin,
        caption.frameWidth, margins.left(), margins.top(), margins.right(), margins.bottom(),
        caption.minimumSize.width(), caption.minimumSize.height(), caption.maximumSize.width(),
        caption.maximumSize.height(), caption.direction, caption.hasBuddy, caption.format,
        caption.font, caption.text);
}

CaptionLabel::Sizes CaptionLabel::sizes() const
{
    static QCache<Caption, Sizes> kept(KeptCaptions);
    // The style's polish may set the font or the margins measured by.
    ensurePolished();
    Caption caption { style(), int(alignment()), indent(), margin(), frameWidth(),
        contentsMargins(), minimumSize(), maximumSize(), int(layoutDirection()), buddy() != nullptr,
        int(textFormat()), font(), text() };
    if (const Sizes *found = kept.object(caption))
        return *found;
    const Sizes measured { QLabel::sizeHint(), QLabel::minimumSizeHint() };
    kept.insert(std::move(caption), new Sizes(measured));
    return measured;
}

QSize CaptionLabel::sizeHint() const
{
    return isCaption() ? sizes().hint : QLabel::sizeHint();
}

QSize CaptionLabel::minimumSizeHint() const
{
    return isCaption() ? sizes().minimum : QLabel::minimumSizeHint();
}
