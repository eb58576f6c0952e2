// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsmci.h"

#include "core/appinfo.h"
#include "core/coresession.h"
#include "core/msgbox.h"
#include "platform/audio/audiobackend.h"
#include "platform/audio/wavecommands.h"
#include "platform/clock/clock.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace {

// The alias: the moment "mmddyyyyhhmmss" followed by a random number below
// one, as a single-precision number reads as text (no leading zero).
QString newAlias()
{
    // The double is narrowed to a float first, so seven significant digits are enough for the
    // text: 0.25 gives "0.25" and then ".25". A value below 0.0001 is written with an exponent, as
    // in "5e-05", and has no leading "0." to strip.
    const float random = float(QRandomGenerator::global()->generateDouble());
    QString text = QString::number(random, 'g', 7);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return Clock::now().toString(u"MMddyyyyhhmmss"_s) + text;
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

// Takes the command by value because the wait and notify words are appended to it. An error number
// below 1 counts as success; the reply is then handed back, cut to 254 characters, and OnDone
// follows at once when notify is set. On failure the reply stays untouched, and OnError is raised
// only after the message box has closed.
bool clsMCI::SendCommand(QString command, QString *reply)
{
    if (m_wait)
        command += u" wait "_s;
    if (m_notify)
        command += u" notify "_s;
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

// With the device closed nothing is sent and m_errorFlag keeps the result of an earlier command,
// so a zero there does not show that this command ran.
void clsMCI::sendWhileOpen(const QString &command)
{
    if (m_open)
        SendCommand(command);
}

// Asking for the mode is itself a command: it emits commandSent, replaces the error flag and shows
// a message when it fails.
qint16 clsMCI::mciMode()
{
    if (!m_open)
        return 0;
    QString reply;
    if (!SendCommand(u"status "_s + m_alias + u" mode "_s, &reply))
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

// The alias is the same for every open, so whatever is open under it is closed first.
void clsMCI::mciOpen(bool bNew)
{
    if (m_open)
        mciClose();
    // A new recording: "open new " and " type " make two blanks in a row.
    const QString source = bNew ? u"new "_s : m_fileName;
    const QString command
        = u"open "_s + source + u" type "_s + m_deviceType + u" alias "_s + m_alias;
    if (!SendCommand(command))
        return;
    // Must be set before the format is sent, since mciSetDeviceSetting goes through sendWhileOpen.
    m_open = true;
    if (bNew)
        mciSetDeviceSetting();
}

void clsMCI::mciClose()
{
    if (!m_open)
        return;
    // The mode is asked afresh before each test, so each one sees the state left by the stop
    // before it. A failed close leaves m_open true.
    if (mciMode() == 2)
        mciStop();
    if (mciMode() == 3)
        mciStop();
    if (mciMode() == 5)
        mciStop();
    if (SendCommand(u"close "_s + m_alias))
        m_open = false;
}

void clsMCI::mciSetDeviceSetting()
{
    // Zero bits or rate are left out of the command. With 16 bits, mono and 44100 it ends "format
    // tag pcm bitspersample 16 channels 1 samplespersec 44100 ".
    QString command = u"set "_s + m_alias + u" format tag pcm "_s;
    if (m_bitsPerSample != 0)
        command += u"bitspersample "_s + QString::number(m_bitsPerSample) + u' ';
    command += m_stereo ? u"channels 2 "_s : u"channels 1 "_s;
    if (m_samplesPerSec != 0)
        command += u"samplespersec "_s + QString::number(m_samplesPerSec) + u' ';
    sendWhileOpen(command);
}

void clsMCI::mciRecord()
{
    const QString over = m_overwrite ? u" overwrite "_s : QString();
    sendWhileOpen(u"record "_s + m_alias + over);
}

void clsMCI::mciPlay()
{
    sendWhileOpen(u"play "_s + m_alias);
}

void clsMCI::mciPause()
{
    sendWhileOpen(u"pause "_s + m_alias);
}

void clsMCI::mciResume()
{
    sendWhileOpen(u"resume "_s + m_alias);
}

void clsMCI::mciStop()
{
    sendWhileOpen(u"stop "_s + m_alias);
}

void clsMCI::mciForward()
{
    sendWhileOpen(u"seek "_s + m_alias + u" to end"_s);
}

void clsMCI::mciRewind()
{
    sendWhileOpen(u"seek "_s + m_alias + u" to start"_s);
}

// Needs setFileName first; the name already carries its quotes, which keep a path with blanks in
// one piece.
void clsMCI::mciSave()
{
    sendWhileOpen(u"save "_s + m_alias + u' ' + m_fileName);
}
