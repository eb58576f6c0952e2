// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

class ActionAlarms;
class clsMessageAlerts;
class MessageHost;

// The program-wide state of the patient messages and projects: the shell's
// services (MessageHost), the one pop-up sequence gMessageAlerts and the
// projects' alarm check, each made on first use and kept until the session
// ends. The program owns exactly one, made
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
    // The projects' alarm check; its timer runs once start() was called.
    ActionAlarms &actionAlarms();

private:
    std::unique_ptr<MessageHost> m_quietHost;
    MessageHost *m_host = nullptr; // not owned
    std::unique_ptr<clsMessageAlerts> m_alerts;
    std::unique_ptr<ActionAlarms> m_alarms;
};
