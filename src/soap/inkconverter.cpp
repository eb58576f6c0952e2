// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/inkconverter.h"

#include "platform/richtext/notebytes.h"

InkConverter::~InkConverter() = default;

bool PassThroughInkConverter::AcceptNote(QByteArray &bytes)
{
    return NoteBytes::isRtf(bytes);
}

QByteArray PassThroughInkConverter::ToRichText(QByteArrayView stored) const
{
    return NoteBytes::toRtf(stored).toByteArray();
}
