// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/soapnotehost.h"

#include <QHash>
#include <QStringList>

// An ink converter that answers as the test says and keeps what it was given.
class ScriptedInkConverter : public InkConverter
{
public:
    bool accept = true;
    bool ink = false;
    bool audio = false;
    QList<QByteArray> handed;

    bool AcceptNote(QByteArray &bytes) override
    {
        handed.append(bytes);
        return accept;
    }
    bool HasInk() const override { return ink; }
    bool HasAudio() const override { return audio; }
    QByteArray ToRichText(QByteArrayView stored) const override
    {
        return PassThroughInkConverter().ToRichText(stored);
    }
};

// The shell as the note window sees it, recording what it is asked.
class ScriptedSoapHost : public SoapNoteHost
{
public:
    QStringList log;
    bool othersSave = true;
    QHash<int, QVariant> options;
    QString user = QStringLiteral("PLD");
    ScriptedInkConverter converter;

    bool SaveAndCloseOtherPatientForms(const QString &chart) override
    {
        log.append(QStringLiteral("SaveAndCloseOtherPatientForms ") + chart);
        return othersSave;
    }
    QVariant GetOption(int index) const override
    {
        return options.contains(index) ? options.value(index) : SoapNoteHost::GetOption(index);
    }
    QString currentUserName() const override { return user; }
    void CancelQuaddle() override { log.append(QStringLiteral("CancelQuaddle")); }
    void ShowFrontDesk() override { log.append(QStringLiteral("ShowFrontDesk")); }
    InkConverter &inkConverter() override { return converter; }
};
