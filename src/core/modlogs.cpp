// SPDX-License-Identifier: GPL-2.0-or-later
#include "modlogs.h"

#include "core/appinfo.h"
#include "core/clserrorobj.h"
#include "core/clssgdatabase.h"
#include "core/coresession.h"
#include "core/datasession.h"
#include "core/modglobalerrorhandler.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/system/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

QString computerName()
{
    const CoreSession *session = CoreSession::current();
    return session ? session->gComputerName : QString();
}

QString userName()
{
    const CoreSession *session = CoreSession::current();
    return session ? session->gWindowsUserName : QString();
}

const clsSGDatabase *environment()
{
    const DataSession *session = DataSession::current();
    return session ? session->gDBEnvironment.get() : nullptr;
}

QString versionField()
{
    return QLatin1Char('v') + AppInfo::version();
}

// Appends the line with one unbuffered write; false when the file could not
// be opened or written whole.
bool appendLine(const QString &path, const QString &line)
{
    // The log names patients: its owner's alone, like the data.
    PrivateFiles::prepareFile(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray bytes = line.toUtf8();
    return file.write(bytes) == bytes.size();
}

// The application log's line of an event, appended to the file.
void appendApplicationLine(const QString &path, const QString &site, const QString &event)
{
    appendLine(path,
        LogLine({ site, LogTime(Clock::now()), computerName(), userName(), event,
            AppInfo::programFileName(), versionField() }));
}

void stampWorkstation()
{
    DataSession *session = DataSession::current();
    if (!session || !session->gPublicDB)
        return;
    const QDateTime now = Clock::now();
    Db::Recordset rs
        = session->gPublicDB->openRecordset(u"SELECT * FROM \"tblGeneral\" WHERE \"ID\" = ?"_s,
            Db::RecordsetType::Dynaset, { WorkstationID() });
    if (rs.eof()) {
        rs.addNew();
        rs.setValue(u"ID"_s, WorkstationID());
    } else {
        rs.edit();
    }
    rs.setValue(u"Data"_s, now);
    rs.setValue(u"ReplicationModified"_s, now);
    rs.update();
}

} // namespace

QString LogLine(const QStringList &fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString &field : fields) {
        QString text = field;
        text.replace(QLatin1Char('"'), QLatin1String("\"\""));
        quoted.append(QLatin1Char('"') + text + QLatin1Char('"'));
    }
    return quoted.join(QLatin1Char(',')) + QLatin1String("\r\n");
}

QString LogTime(const QDateTime &time)
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(time, u"M/d/yyyy h:mm:ss AP"_s);
}

QString WorkstationID()
{
    return computerName() + QLatin1Char('~') + AppInfo::programBaseName();
}

bool WriteErrorLog(
    const QString &ObjectName, const QString &ProcName, const clsErrorObj &ErrorObject, int Line)
{
    const clsSGDatabase *env = environment();
    bool written = false;
    if (env) {
        try {
            const QString line = LogLine({ env->Site(), LogTime(Clock::now()), computerName(),
                userName(), AppInfo::programFileName(), versionField(), ObjectName, ProcName,
                QString::number(Line), QString::number(ErrorObject.Number), ErrorObject.Description,
                ErrorObject.Source, QString::number(ErrorObject.LastDLLError) });
            written = appendLine(env->InformationPath() + QLatin1String("sgs.log"), line);
        } catch (...) {
            written = false; // the error is shown below instead
        }
    }
    if (!written) {
        // The line is lost; the user still hears of the error.
        QString message;
        ShowUnexpectedError(ObjectName, ProcName, ErrorObject, Line, message);
    }
    return written;
}

void WriteApplicationLog(bool Start, const QString &FileName)
{
    const clsSGDatabase *env = environment();
    if (!env)
        return;
    if (Start) {
        try {
            stampWorkstation();
        } catch (...) {
            // The row stays as it was; the line is still written.
        }
    }
    try {
        const QString name = FileName.isEmpty() ? u"sgsapp.log"_s : FileName;
        appendApplicationLine(
            env->FullPublicPath() + name, env->Site(), Start ? u"Start"_s : u"Stop"_s);
    } catch (...) {
        // The log is a record for the site, never a reason to stop.
    }
}

void WriteApplicationLogEvent(
    const QString &Folder, const QString &FileName, const QString &Site, const QString &Event)
{
    if (Folder.isEmpty())
        return;
    try {
        const QString name = FileName.isEmpty() ? u"sgsapp.log"_s : FileName;
        appendApplicationLine(QDir(Folder).filePath(name), Site, Event);
    } catch (...) {
        // As above: a log that cannot be written stops nothing.
    }
}
