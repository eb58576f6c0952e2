// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

class clsMessageAlerts;
class MessageHost;

// The program-wide state of the patient messages: the shell's services
// (MessageHost) and the one pop-up sequence gMessageAlerts, made on first
// use and kept until the session ends. The program owns exactly one, made
// with the patient session; tests build one around each test.
class MessagesSession
{
public:
    MessagesSession();
    ~MessagesSession();
    MessagesSession(const MessagesSession &) = delete;
    MessagesSession &operator=(const MessagesSession &) = delete;

    // The one instance, or nullptr before start-up and after shut-down.
    static MessagesSession *current();

    // Not owned; nullptr returns to the quiet stand-in (no user, no right).
    void setHost(MessageHost *host);
    MessageHost &host() const;

    clsMessageAlerts &gMessageAlerts();

private:
    std::unique_ptr<MessageHost> m_quietHost;
    MessageHost *m_host = nullptr; // not owned
    std::unique_ptr<clsMessageAlerts> m_alerts;
};
