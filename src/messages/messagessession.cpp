// SPDX-License-Identifier: GPL-2.0-or-later
#include "messagessession.h"

#include "messages/actionalarms.h"
#include "messages/clsmessagealerts.h"
#include "messages/messagehost.h"

namespace {
// Gives code without a session at hand one place to find it. The constructor sets this pointer and
// the destructor clears it, while the alarm check and the alerts are built on first request with a
// reference back to their session.
MessagesSession *s_current = nullptr;
} // namespace

MessagesSession::MessagesSession()
    : m_quietHost(std::make_unique<MessageHost>())
{
    Q_ASSERT_X(!s_current, "MessagesSession", "one messages session at a time");
    s_current = this;
}

MessagesSession::~MessagesSession()
{
    // Both hold on to this session, so they go while current() and host() still answer.
    m_alarms.reset();
    m_alerts.reset();
    if (s_current == this)
        s_current = nullptr;
}

MessagesSession *MessagesSession::current()
{
    return s_current;
}

void MessagesSession::setHost(MessageHost *host)
{
    m_host = host;
}

MessageHost &MessagesSession::host() const
{
    return m_host ? *m_host : *m_quietHost;
}

ActionAlarms &MessagesSession::actionAlarms()
{
    if (!m_alarms)
        m_alarms = std::make_unique<ActionAlarms>(*this);
    return *m_alarms;
}

clsMessageAlerts &MessagesSession::gMessageAlerts()
{
    if (!m_alerts)
        m_alerts = std::make_unique<clsMessageAlerts>(*this);
    return *m_alerts;
}
