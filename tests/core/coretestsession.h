// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "core/coresession.h"
#include "core/datasession.h"
#include "support/scriptedmsgbox.h"
#include "support/testdatafolder.h"

#include <QPair>
#include <QStringList>

#include <memory>

// A workstation as the core services see it during a test: a set-up data
// folder (public database on the engine under test), the core and data
// sessions with the site "Main", scripted message boxes, counted beeps and a
// log viewer that records instead of showing. Nothing is opened yet.
class CoreTestSession
{
public:
    explicit CoreTestSession(bool demo = false);
    ~CoreTestSession();
    CoreTestSession(const CoreTestSession &) = delete;
    CoreTestSession &operator=(const CoreTestSession &) = delete;

    bool isValid() const { return m_data.isValid(); }
    QString skipReason() const { return m_data.skipReason(); }

    TestDataFolder &data() { return m_data; }
    CoreSession &core() { return *m_core; }
    DataSession &session() { return *m_session; }
    ScriptedMsgBox &boxes() { return *m_boxes; }

    int beeps() const { return m_beeps; }
    // The log viewers shown: caption and text.
    const QList<QPair<QString, QString>> &errorLogs() const { return m_errorLogs; }

    // The lines of "sgs.log" (without their line ends).
    QStringList errorLogLines() const;
    // The message boxes and error dialogs shown, as "title|prompt" or
    // "dialog|prompt" for the general error dialog.
    QStringList shownBoxes() const;

private:
    TestDataFolder m_data;
    std::unique_ptr<CoreSession> m_core;
    std::unique_ptr<DataSession> m_session;
    std::unique_ptr<ScriptedMsgBox> m_boxes;
    int m_beeps = 0;
    QList<QPair<QString, QString>> m_errorLogs;
};

// Skips (or, where PostgreSQL is promised, fails) a test whose data folder
// could not be made.
#define CORE_REQUIRE_SESSION(session) SPINOLOG_REQUIRE_DATABASE(session)
