// SPDX-License-Identifier: GPL-2.0-or-later
// One workstation of the concurrency test: adds 1 to a shared counter row
// `count` times through an optimistic table-type recordset, trying again when
// another workstation changed or locked the row, and prints how many of its
// increments were saved.
//
//   optimisticincrement sqlite FILE COUNT
//   optimisticincrement postgres HOST PORT USER DATABASE COUNT

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<Db::Database> openFrom(const QStringList &args, int &count)
{
    Db::OpenOptions options;
    options.lockTimeoutMs = 5000;
    if (args.value(1) == QLatin1String("sqlite") && args.size() == 4) {
        count = args.at(3).toInt();
        return Db::Database::openSqlite(args.at(2), options);
    }
    if (args.value(1) == QLatin1String("postgres") && args.size() == 7) {
        Db::PostgresSettings settings;
        settings.host = args.at(2);
        settings.port = args.at(3).toInt();
        settings.user = args.at(4);
        settings.database = args.at(5);
        count = args.at(6).toInt();
        return Db::Database::openPostgres(settings, options);
    }
    return nullptr;
}

bool isRetryable(int number)
{
    return number == ErrorNumber::ChangedByOther
        || (number >= ErrorNumber::LockedSave && number <= ErrorNumber::LockedTable)
        || number == ErrorNumber::LockedByOther;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int count = 0;
    try {
        const auto db = openFrom(app.arguments(), count);
        if (!db) {
            std::fputs("usage: optimisticincrement sqlite FILE COUNT | postgres HOST PORT USER "
                       "DATABASE COUNT\n",
                stderr);
            return 2;
        }
        Db::Recordset rs = db->openTable(u"tblCounter"_s);
        rs.setLockEdits(false);
        int saved = 0;
        int refused = 0;
        while (saved < count) {
            try {
                rs.seek(u"="_s, { u"A"_s });
                rs.edit();
                rs.setValue(u"N"_s, rs.value(u"N"_s).toInt() + 1);
                rs.update();
                ++saved;
            } catch (const SpinologError &error) {
                if (!isRetryable(error.number()))
                    throw;
                ++refused;
            }
        }
        QTextStream(stdout) << saved << ' ' << refused << Qt::endl;
    } catch (const SpinologError &error) {
        QTextStream(stderr) << error.number() << ' ' << error.description() << Qt::endl;
        return 1;
    }
    return 0;
}
