// SPDX-License-Identifier: GPL-2.0-or-later
#include "coresession.h"

#include "platform/audio/audiobackend.h"

#include "core/modglobalerrorhandler.h"
#include "core/msgbox.h"
#include "core/processingwindow.h"
#include "platform/services/platformservices.h"
#include "platform/system/system.h"
#include "platform/widgets/fieldrefusal.h"

#include <QProcess>

#include <utility>

namespace {
// Set by the constructor and cleared by the destructor; current(), coreHooks() and coreSession()
// all read it.
CoreSession *s_current = nullptr;
} // namespace

CoreSession::CoreSession()
    : gComputerName(System::computerName())
    , gWindowsUserName(System::userName())
    , m_trapHandler([](const TrapCall &call) { return GlobalErrorHandler(call); })
{
    Q_ASSERT_X(!s_current, "CoreSession", "one core session at a time");
    s_current = this;
    // The platform's controls refuse typing through the program's message
    // box, where platform services keep the reporter: the workstation's
    // session installs them first; a fuzzer's bare session has none.
    if (PlatformServices::installed()) {
        // Holds no reference to the session, yet the destructor still takes it out, so no refusal
        // opens a message box after the session has ended.
        FieldRefusal::setReporter([](QWidget *, const QString &message) {
            MsgBox(message, MsgBoxStyle::Information | MsgBoxStyle::OKOnly);
        });
    }
}

CoreSession::~CoreSession()
{
    // Shutting down can take about three seconds: up to 2 s for the program to end by itself, then
    // a kill and at most 1 s more for it to be gone before the QProcess is destroyed.
    if (m_screenKeyboard && m_screenKeyboard->state() != QProcess::NotRunning) {
        m_screenKeyboard->terminate();
        if (!m_screenKeyboard->waitForFinished(2000))
            m_screenKeyboard->kill();
        m_screenKeyboard->waitForFinished(1000);
    }
    FieldRefusal::setReporter({});
    s_current = nullptr;
}

CoreSession *CoreSession::current()
{
    return s_current;
}

ErrorTrap::Handler CoreSession::setTrapHandler(ErrorTrap::Handler handler)
{
    return std::exchange(m_trapHandler, std::move(handler));
}

void CoreSession::setProcessingWindowFactory(ProcessingWindowFactory factory)
{
    m_processingFactory = std::move(factory);
}

std::unique_ptr<ProcessingWindow> CoreSession::createProcessingWindow() const
{
    // A factory that returns null counts as no factory, and the quiet window takes its place.
    if (m_processingFactory) {
        if (auto window = m_processingFactory())
            return window;
    }
    return ProcessingWindow::quiet();
}

QProcess &CoreSession::startScreenKeyboardProcess()
{
    // Makes the QProcess on the first call and returns the same one afterwards; the caller starts
    // the program on it.
    if (!m_screenKeyboard)
        m_screenKeyboard = std::make_unique<QProcess>();
    return *m_screenKeyboard;
}

const CoreSession::Hooks *coreHooks()
{
    return s_current ? &s_current->hooks : nullptr;
}

CoreSession &coreSession()
{
    Q_ASSERT_X(s_current, "coreSession", "the program has no core session");
    return *s_current;
}

std::shared_ptr<AudioBackend> CoreSession::audio() const
{
    // The system's devices are looked up on first use and then kept, so setAudio() before that
    // avoids the lookup, and setAudio(nullptr) brings it back.
    if (!m_audio)
        m_audio = systemAudio();
    return m_audio;
}
