// SPDX-License-Identifier: GPL-2.0-or-later
#include "schemaupgrade.h"

#include "core/errorofexception.h"
#include "core/modlogs.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"

using namespace Qt::StringLiterals;

namespace SchemaUpgrade {

namespace {

void writeLog(const LogPlace &log, const QString &event)
{
    if (!log.folder.isEmpty())
        WriteApplicationLogEvent(log.folder, QString(), log.site, event);
}

} // namespace

bool openedUpToDate(Db::Database &database, SchemaSetup::Kind kind, const LogPlace &log)
{
    const int at = SchemaSetup::version(database);
    const int current = SchemaSetup::currentVersion();
    if (at == 0 || at == current)
        return true;
    const QString name = database.name();
    try {
        WaitCursor busy;
        SchemaSetup::migrate(database, kind);
    } catch (const std::exception &caught) {
        const SpinologError error = errorOfException(caught);
        if (at > current) {
            MsgBox(error.description(), MsgBoxStyle::Critical);
            return false;
        }
        writeLog(log, u"Database %1 not brought up to date: %2"_s.arg(name, error.description()));
        MsgBox(operationFailedText(u"Unable to bring the database '%1' up to date from schema "
                                   "version %2 to %3, which this program needs."_s.arg(name)
                                       .arg(at)
                                       .arg(current),
                   error.number(), error.description())
                + u"\r\n\r\nClose the program on the other workstations and start it again, "
                  "or run \"spinolog --setup DIR\" with the options this workstation was "
                  "set up with."_s,
            MsgBoxStyle::Critical);
        return false;
    }
    writeLog(log,
        u"Database %1 brought up to date: schema version %2 to %3"_s.arg(name).arg(at).arg(
            current));
    MsgBox(u"The database '%1' was brought up to date for this program (schema version %2 "
           "to %3)."_s.arg(name)
               .arg(at)
               .arg(current),
        MsgBoxStyle::Information);
    return true;
}

} // namespace SchemaUpgrade
