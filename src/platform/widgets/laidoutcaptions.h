// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QCache>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QString>

class QPainter;
class QRect;

// The captions the style draws (labels, buttons, check boxes, group box
// titles, tabs, header sections, combo box texts), kept laid out for the
// session. The style's own way lays a caption out and shapes its text again
// at every paint, and every window opened paints the same captions as the
// last one did; a caption drawn here is shaped the first time only, and is
// then drawn from its glyphs where the painter would have put them, clipped
// as it would have clipped them. A caption is kept as a static text; one
// with an underlined access key ("&Name") as the painter's own layout of it,
// the key underlined as a run of its own, which no static text draws.
//
// Only a caption the stored form draws exactly as QPainter::drawText() would
// is drawn here: one line (no line break, tab or length variants), no
// wrapping or forced justification, a font without lines of its own
// (underline, strike-out, overline), a solid brush and a painter that is
// neither rotated nor sheared; draw() says false for any other, having drawn
// nothing, and the caller draws it its own way. The style's test paints
// generated captions both ways and requires the same pixels.
//
// The item views keep their cells' lines in LaidOutLines, one font per view,
// placed as a view's style places a cell's text. A caption is placed as
// QPainter::drawText places it (its height unrounded, its direction, its
// access keys), and captions of every font share this one session cache, so
// the two are not one class.
class LaidOutCaptions
{
public:
    explicit LaidOutCaptions(int capacity = 4000);
    ~LaidOutCaptions();

    LaidOutCaptions(const LaidOutCaptions &) = delete;
    LaidOutCaptions &operator=(const LaidOutCaptions &) = delete;

    // Draws text in rect with the alignment and text flags of
    // QPainter::drawText, in the palette's brush of textRole (the painter's
    // pen for QPalette::NoRole), as the Fusion style draws an item's text,
    // enabled or not. False, having drawn nothing, where the caption is not
    // one of those drawn here.
    bool draw(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
        const QString &text, QPalette::ColorRole textRole);

    // How many captions are kept laid out.
    int count() const { return int(m_captions.count()); }

private:
    struct Caption;

    // The same text shaped in another font or direction is another caption.
    struct Key
    {
        QString text;
        QList<int> accessKeys; // where its underlined characters are
        QFont font;
        Qt::LayoutDirection direction;

        bool operator==(const Key &other) const = default;
        friend size_t qHash(const Key &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.accessKeys, key.font, int(key.direction));
        }
    };

    const Caption *find(const QString &text, const QList<int> &accessKeys, const QFont &font,
        Qt::LayoutDirection direction);

    QCache<Key, Caption> m_captions;
};
