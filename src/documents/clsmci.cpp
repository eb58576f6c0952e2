// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsmci.h"

#include "core/appinfo.h"
#include "core/coresession.h"
#include "core/msgbox.h"
#include "platform/audio/audiobackend.h"
#include "platform/audio/wavecommands.h"
#include "platform/clock/clock.h"

#include <QRandomGenerator>

namespace {

// The alias: the moment "mmddyyyyhhmmss" followed by a random number below
// one, as a single-precision number reads as text (no leading zero).
QString newAlias()
{
    const float random = float(QRandomGenerator::global()->generateDouble());
    QString text = QString::number(random, 'g', 7);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return Clock::now().toString(QStringLiteral("MMddyyyyhhmmss")) + text;
}

} // namespace

clsMCI::clsMCI(QObject *parent)
    : QObject(parent)
    , m_device(std::make_unique<WaveCommands>([] { return coreSession().audio(); }))
    , m_alias(newAlias())
{ }

clsMCI::clsMCI(std::shared_ptr<AudioBackend> audio, QObject *parent)
    : QObject(parent)
    , m_device(std::make_unique<WaveCommands>(std::move(audio)))
    , m_alias(newAlias())
{ }

clsMCI::~clsMCI()
{
    if (m_open)
        mciClose();
}

bool clsMCI::SendCommand(QString command, QString *reply)
{
    if (m_wait)
        command += QStringLiteral(" wait ");
    if (m_notify)
        command += QStringLiteral(" notify ");
    Q_EMIT commandSent(command);
    QString answer;
    m_errorFlag = m_device->send(command, &answer);
    if (m_errorFlag < 1) {
        if (reply)
            *reply = answer.left(254);
        if (m_notify)
            Q_EMIT OnDone();
        return true;
    }
    MsgBox(m_device->errorText(m_errorFlag).left(254), MsgBoxStyle::OKOnly, AppInfo::title());
    Q_EMIT OnError();
    return false;
}

void clsMCI::sendWhileOpen(const QString &command)
{
    if (m_open)
        SendCommand(command);
}

qint16 clsMCI::mciMode()
{
    if (!m_open)
        return 0;
    QString reply;
    if (!SendCommand(QStringLiteral("status ") + m_alias + QStringLiteral(" mode "), &reply))
        return 0;
    const QString mode = reply.toLower();
    if (mode == u"open")
        return 1;
    if (mode == u"playing")
        return 2;
    if (mode == u"recording")
        return 3;
    if (mode == u"stopped")
        return 4;
    if (mode == u"paused")
        return 5;
    return 0;
}

void clsMCI::mciOpen(bool bNew)
{
    if (m_open)
        mciClose();
    // A new recording: "open new " and " type " make two blanks in a row.
    const QString source = bNew ? QStringLiteral("new ") : m_fileName;
    const QString command = QStringLiteral("open ") + source + QStringLiteral(" type ")
        + m_deviceType + QStringLiteral(" alias ") + m_alias;
    if (!SendCommand(command))
        return;
    m_open = true;
    if (bNew)
        mciSetDeviceSetting();
}

void clsMCI::mciClose()
{
    if (!m_open)
        return;
    if (mciMode() == 2)
        mciStop();
    if (mciMode() == 3)
        mciStop();
    if (mciMode() == 5)
        mciStop();
    if (SendCommand(QStringLiteral("close ") + m_alias))
        m_open = false;
}

void clsMCI::mciSetDeviceSetting()
{
    QString command = QStringLiteral("set ") + m_alias + QStringLiteral(" format tag pcm ");
    if (m_bitsPerSample != 0)
        command += QStringLiteral("bitspersample ") + QString::number(m_bitsPerSample) + u' ';
    command += m_stereo ? QStringLiteral("channels 2 ") : QStringLiteral("channels 1 ");
    if (m_samplesPerSec != 0)
        command += QStringLiteral("samplespersec ") + QString::number(m_samplesPerSec) + u' ';
    sendWhileOpen(command);
}

void clsMCI::mciRecord()
{
    const QString over = m_overwrite ? QStringLiteral(" overwrite ") : QString();
    sendWhileOpen(QStringLiteral("record ") + m_alias + over);
}

void clsMCI::mciPlay()
{
    sendWhileOpen(QStringLiteral("play ") + m_alias);
}

void clsMCI::mciPause()
{
    sendWhileOpen(QStringLiteral("pause ") + m_alias);
}

void clsMCI::mciResume()
{
    sendWhileOpen(QStringLiteral("resume ") + m_alias);
}

void clsMCI::mciStop()
{
    sendWhileOpen(QStringLiteral("stop ") + m_alias);
}

void clsMCI::mciForward()
{
    sendWhileOpen(QStringLiteral("seek ") + m_alias + QStringLiteral(" to end"));
}

void clsMCI::mciRewind()
{
    sendWhileOpen(QStringLiteral("seek ") + m_alias + QStringLiteral(" to start"));
}

void clsMCI::mciSave()
{
    sendWhileOpen(QStringLiteral("save ") + m_alias + u' ' + m_fileName);
}
