// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/rtfpicturereader.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal TwipsPerPixel = 15.0; // 1440 twips an inch, 96 layout pixels an inch

} // namespace

bool RtfPictureReader::apply(RtfKeywords::Keyword keyword, int parameter)
{
    using K = RtfKeywords::Keyword;
    switch (keyword) {
    case K::PngBlip:
        m_type = Type::Png;
        return true;
    case K::JpegBlip:
        m_type = Type::Jpeg;
        return true;
    case K::OtherBlip:
        m_type = Type::Other;
        return true;
    case K::PictureGoalWidth:
        m_goalWidth = parameter;
        return true;
    case K::PictureGoalHeight:
        m_goalHeight = parameter;
        return true;
    case K::PictureScaleX:
        m_scaleX = parameter;
        return true;
    case K::PictureScaleY:
        m_scaleY = parameter;
        return true;
    default:
        return false;
    }
}

void RtfPictureReader::appendHex(QByteArrayView text)
{
    if (isFull(0))
        return;
    // Line breaks and spaces between digits are skipped without disturbing a half-read byte.
    for (char c : text) {
        int value = -1;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        if (value < 0)
            continue;
        // The high half is kept in m_nibble between calls, so a byte may be split over two pieces
        // of text: "4" and then "F" give 4 * 16 + 15 = 79.
        if (m_nibble < 0) {
            m_nibble = value;
        } else {
            m_data.append(char(m_nibble * 16 + value));
            m_nibble = -1;
        }
    }
}

void RtfPictureReader::appendBinary(QByteArrayView bytes)
{
    // The bytes are taken whole or not at all. The minus one lets data that fills the limit
    // exactly still pass.
    if (!isFull(bytes.size() - 1))
        m_data.append(bytes);
}

bool RtfPictureReader::isFull(qsizetype adding) const
{
    return m_data.size() + adding >= qsizetype(MaxMegabytes) * 1024 * 1024;
}

std::optional<RtfPictureReader::Shown> RtfPictureReader::decode(QString *problem) const
{
    if (m_type != Type::Png && m_type != Type::Jpeg) {
        *problem = u"A picture in a format other than PNG or JPEG was left out."_s;
        return std::nullopt;
    }
    // QBuffer needs a non-const array, which m_data is not in this const method; the copy shares
    // its bytes.
    QByteArray data = m_data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, m_type == Type::Png ? "png" : "jpeg");
    // Bounds the memory of the decoded image, which can be far larger than its compressed data.
    reader.setAllocationLimit(MaxMegabytes);
    Shown shown;
    if (!reader.read(&shown.image) || shown.image.isNull()) {
        *problem = u"A picture could not be decoded and was left out."_s;
        return std::nullopt;
    }
    // The name comes from the content, so the same picture used twice shares one resource name.
    shown.name = QLatin1String("rtfimage:")
        + QLatin1String(QCryptographicHash::hash(m_data, QCryptographicHash::Sha1).toHex());

    // The wanted size is in twips, scaled in percent; else the picture's own.
    const auto extent = [](int goal, int scale, int pixels) {
        // A goal of 1440 twips at 50 percent gives 96 and then 48 pixels. Without a goal the
        // image's pixel size is scaled instead.
        const qreal size = goal > 0 ? goal / TwipsPerPixel : qreal(pixels);
        const qreal scaled = size * (scale > 0 ? std::min(scale, 10000) : 100) / 100.0;
        // Keeps the shown size from collapsing to nothing or growing without bound.
        return std::clamp(scaled, 1.0, 20000.0);
    };
    shown.width = extent(m_goalWidth, m_scaleX, shown.image.width());
    shown.height = extent(m_goalHeight, m_scaleY, shown.image.height());
    return shown;
}
