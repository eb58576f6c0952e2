// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QSize>
#include <QString>

// A label of one line of plain text (a field's caption) whose size is
// measured once a session for each caption: a label measures its text three
// times when it is first laid out, through a full text layout each time,
// and every window opened lays out the same captions again. The sizes are
// kept by everything they depend on (the text, the font, the style, the
// alignment, indent, margins and frame, the buddy that makes its mnemonic
// shown, the size limits); any other label (word-wrapped, rich text, a
// picture) is measured by QLabel itself.
class CaptionLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CaptionLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Everything QLabel measures a line of text by.
    struct Caption
    {
        const QStyle *style = nullptr;
        int alignment = 0;
        int indent = 0;
        int margin = 0;
        int frameWidth = 0;
        QMargins contentsMargins;
        QSize minimumSize;
        QSize maximumSize;
        int direction = 0;
        bool hasBuddy = false;
        int format = 0;
        QFont font;
        QString text;

        bool operator==(const Caption &) const = default;
    };

private:
    struct Sizes
    {
        QSize hint;
        QSize minimum;
    };
    // The sizes QLabel gives this label, measured now or found kept.
    Sizes sizes() const;
    bool isCaption() const;
};

size_t qHash(const CaptionLabel::Caption &caption, size_t seed = 0);
