// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/richtext/rtfkeywords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <optional>

// Reads a \pict group: the picture's kind and wanted size, and its data as
// hexadecimal text or \bin bytes. PNG and JPEG pictures are decoded.
class RtfPictureReader
{
public:
    static constexpr int MaxMegabytes = 64;

    // A picture as it is shown: its image, the name of the document's
    // resource that holds it, and its size in layout pixels.
    struct Shown
    {
        QImage image;
        QString name;
        qreal width = 0;
        qreal height = 0;
    };

    // \pict: a new picture.
    void start() { *this = {}; }
    // Applies a picture's word; false when the word is none.
    bool apply(RtfKeywords::Keyword keyword, int parameter);
    // The picture's data as hexadecimal digits; other characters are left out.
    void appendHex(QByteArrayView text);
    // The picture's data as bytes (\bin).
    void appendBinary(QByteArrayView bytes);
    // The group ended: its data is let go.
    void clearData() { m_data.clear(); }

    // The picture decoded; nothing, with why in `problem`, when it is of
    // another kind than PNG or JPEG or cannot be decoded.
    std::optional<Shown> decode(QString *problem) const;

private:
    enum class Type { Unknown, Png, Jpeg, Other };

    bool isFull(qsizetype adding) const;

    Type m_type = Type::Unknown;
    QByteArray m_data;
    int m_nibble = -1; // high half of a byte whose low half is to come
    int m_goalWidth = 0; // twips
    int m_goalHeight = 0;
    int m_scaleX = 100; // percent
    int m_scaleY = 100;
};
