// SPDX-License-Identifier: GPL-2.0-or-later
#include "testdatafolder.h"

#include "platform/settings/settings.h"

using namespace Qt::StringLiterals;

// Builds a complete data set-up inside a temporary folder. Settings are redirected before anything
// else runs; on the PostgreSQL run a public database is then created and its connection passed to
// the set-up. An unusable database or a SpinologError leaves the object invalid, with the cause in
// the skip reason.
TestDataFolder::TestDataFolder(bool demo)
{
    Settings::setFolder(settingsFolder());
    DataSetup::Options options;
    options.folder = m_dir.path();
    options.demo = demo;
    if (TestEngine::isPostgres()) {
        // The public database as the set-up makes it, which the set-up keeps.
        m_server = std::make_unique<PublicSchemaDatabase>(demo);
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
    // This body runs before m_dir is destroyed, so the directory still exists here.
    Settings::setFolder(QString());
}

QString TestDataFolder::settingsFolder() const
{
    return m_dir.filePath(u"settings"_s);
}
