// SPDX-License-Identifier: GPL-2.0-or-later
#include "coresession.h"

#include "core/modglobalerrorhandler.h"
#include "core/processingwindow.h"
#include "platform/system/system.h"

#include <QProcess>

namespace {
CoreSession *s_current = nullptr;
} // namespace

CoreSession::CoreSession()
    : gComputerName(System::computerName())
    , gWindowsUserName(System::userName())
{
    Q_ASSERT_X(!s_current, "CoreSession", "one core session at a time");
    s_current = this;
    m_previousHandler
        = ErrorTrap::setHandler([](const TrapCall &call) { return GlobalErrorHandler(call); });
}

CoreSession::~CoreSession()
{
    if (m_screenKeyboard && m_screenKeyboard->state() != QProcess::NotRunning) {
        m_screenKeyboard->terminate();
        if (!m_screenKeyboard->waitForFinished(2000))
            m_screenKeyboard->kill();
        m_screenKeyboard->waitForFinished(1000);
    }
    ErrorTrap::setHandler(std::move(m_previousHandler));
    s_current = nullptr;
}

CoreSession *CoreSession::current()
{
    return s_current;
}

void CoreSession::setProcessingWindowFactory(ProcessingWindowFactory factory)
{
    m_processingFactory = std::move(factory);
}

std::unique_ptr<ProcessingWindow> CoreSession::createProcessingWindow() const
{
    if (m_processingFactory) {
        if (auto window = m_processingFactory())
            return window;
    }
    return ProcessingWindow::quiet();
}

QProcess &CoreSession::startScreenKeyboardProcess()
{
    if (!m_screenKeyboard)
        m_screenKeyboard = std::make_unique<QProcess>();
    return *m_screenKeyboard;
}

CoreSession &coreSession()
{
    Q_ASSERT_X(s_current, "coreSession", "the program has no core session");
    return *s_current;
}
