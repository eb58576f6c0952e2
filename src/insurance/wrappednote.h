// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QStaticText>

// A note of a few lines, wrapped, that does not ask its layout for a height
// for each width. A word-wrapped QLabel has a height for width: every layout
// around it, up to the window and its scroll area, then asks each of its
// items for heights for widths at every pass, laying the note's text out
// again for each width tried. This note asks for a measure of eighty
// letters (less when its text is shorter) and the height of its text at
// that measure, and is never narrower: given more width, its text wraps
// there in fewer lines, from the top. A text is wrapped once a session in
// each font, whichever window shows it, and laid out for painting once for
// the width it was last painted at by any note (a usable note is painted
// from that layout; a greyed one as QLabel paints it). A usable note's text
// is drawn into a picture once for its width, colour and pixel ratio, and
// each paint after that copies the picture: drawing the glyphs of a few
// lines again is the dearest part of painting a form's notes.
class WrappedNote : public QLabel
{
    Q_OBJECT

public:
    explicit WrappedNote(QWidget *parent = nullptr);

    bool hasHeightForWidth() const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // A text in a font, as every note of the session shares it: its size at
    // the measure, and its layout at the width it was last painted at.
    struct Wrapped
    {
        QSize size;
        QStaticText laidOut;
        // The text drawn at the width, in the colour and at the pixel ratio
        // it was last painted at; null until first painted.
        QPixmap drawn;
        int drawnWidth = -1;
        QColor drawnColour;
    };

    Wrapped &wrapped() const;
    QSize measuredSize() const;
    QRect textArea() const;

    // The size measured for the text and font shown; empty until measured.
    mutable QSize m_measured;
    mutable QString m_measuredText;
    // The text laid out at the width it was painted at last: a copy of the
    // session's, sharing its layout.
    QStaticText m_laidOut;
};
