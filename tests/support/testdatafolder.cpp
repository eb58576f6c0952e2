// SPDX-License-Identifier: GPL-2.0-or-later
#include "testdatafolder.h"

#include "core/schemasetup.h"
#include "platform/clock/clock.h"
#include "platform/settings/settings.h"

using namespace Qt::StringLiterals;

TestDataFolder::TestDataFolder(bool demo)
{
    Settings::setFolder(settingsFolder());
    DataSetup::Options options;
    options.folder = m_dir.path();
    options.demo = demo;
    if (TestEngine::isPostgres()) {
        // The public database as the set-up makes it, which the set-up keeps.
        const QString key = demo ? u"public demo of "_s + Clock::today().toString(Qt::ISODate)
                                 : u"public"_s;
        m_server = std::make_unique<TestDatabase>(key, [demo](Db::Database &database) {
            SchemaSetup::create(database, SchemaSetup::Kind::Public);
            if (demo)
                SchemaSetup::loadDemo(database, SchemaSetup::Kind::Public);
        });
        if (!m_server->isValid()) {
            m_skipReason = m_server->skipReason();
            return;
        }
        options.publicServer = m_server->postgresSettings();
    }
    try {
        m_result = DataSetup::run(options);
        m_valid = true;
    } catch (const SpinologError &error) {
        m_skipReason = u"set-up failed: %1 - %2"_s.arg(error.number()).arg(error.description());
    }
}

TestDataFolder::~TestDataFolder()
{
    Settings::setFolder(QString());
}

QString TestDataFolder::settingsFolder() const
{
    return m_dir.filePath(u"settings"_s);
}
