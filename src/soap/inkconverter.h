// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The converter between stored notes and the handheld's rich-ink form. A
// note is stored only when the converter accepts its bytes; every reader
// turns stored bytes back into rich text through it.
class InkConverter
{
public:
    virtual ~InkConverter();

    // Whether the converter can be used on this workstation (the handheld's
    // synchronisation software it needs is there).
    virtual bool isAvailable() const { return true; }
    // Whether the converter started; a converter that did not is not used.
    virtual bool hasInitialised() const { return true; }
    // True when the note can be streamed into the handheld's form; the
    // converter may rewrite the bytes, and the caller stores them as they
    // are afterwards.
    virtual bool AcceptNote(QByteArray &bytes) = 0;
    // What the last accepted note holds besides text.
    virtual bool HasInk() const { return false; }
    virtual bool HasAudio() const { return false; }
    // The rich text of stored bytes.
    virtual QByteArray ToRichText(QByteArrayView stored) const = 0;
};

// Our converter: notes are kept as their RTF bytes, so bytes pass through
// unchanged. It refuses only what is no RTF at all.
class PassThroughInkConverter : public InkConverter
{
public:
    bool AcceptNote(QByteArray &bytes) override;
    QByteArray ToRichText(QByteArrayView stored) const override;
};
