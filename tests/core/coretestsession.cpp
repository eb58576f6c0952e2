// SPDX-License-Identifier: GPL-2.0-or-later
#include "coretestsession.h"

#include "core/clssgdatabase.h"
#include "core/frmerrorlog.h"
#include "core/modsgocommonfunctions.h"

#include <QFile>

using namespace Qt::StringLiterals;

// Sets up a workstation for one test and lets the test read back what it did: beeps are counted,
// error-log viewers recorded, boxes scripted. The core session comes first, then the data session
// with its site, and the destructor takes them down in reverse.
CoreTestSession::CoreTestSession(bool demo)
    : m_data(demo)
{
    m_core = std::make_unique<CoreSession>();
    m_core->gComputerName = u"FRONTDESK1"_s;
    m_core->gWindowsUserName = u"reception"_s;
    m_session = std::make_unique<DataSession>();
    m_session->gDBEnvironment->setSite(u"Main"_s);
    m_boxes = std::make_unique<ScriptedMsgBox>();
    setBeepHandler([this] { ++m_beeps; });
    setErrorLogResponder([this](const QString &caption, const QString &text) {
        m_errorLogs.append({ caption, text });
    });
}

CoreTestSession::~CoreTestSession()
{
    // The responder writes into this object, so it goes before the members do.
    setErrorLogResponder({});
    m_boxes.reset();
    m_session.reset();
    m_core.reset();
}

QStringList CoreTestSession::errorLogLines() const
{
    QFile file(m_session->gDBEnvironment->InformationPath() + QLatin1String("sgs.log"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1String("\r\n"));
    // The log ends in a line end, so "a\r\nb\r\n" splits into three pieces; the empty last one is
    // dropped.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList CoreTestSession::shownBoxes() const
{
    QStringList shown;
    for (const MsgBoxRequest &request : m_boxes->shown())
        shown.append((request.errorDialog ? u"dialog"_s : request.title) + QLatin1Char('|')
            + request.prompt);
    return shown;
}
