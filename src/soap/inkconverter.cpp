// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/inkconverter.h"

#include "platform/richtext/notebytes.h"

InkConverter::~InkConverter() = default;

bool PassThroughInkConverter::AcceptNote(QByteArray &bytes)
{
    // Either stored form: the zero byte last or first.
    return NoteBytes::isRtf(NoteBytes::toRtf(bytes));
}

QByteArray PassThroughInkConverter::ToRichText(QByteArrayView stored) const
{
    return NoteBytes::toRtf(stored).toByteArray();
}
