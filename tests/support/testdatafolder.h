// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "support/publicschemadatabase.h"

#include "core/datasetup.h"

#include <QTemporaryDir>

#include <memory>

// A workstation's data in a temporary folder, made by the program's own
// set-up: settings (in their own folder), the data folders, the public and
// system databases and the verbiage template. On the PostgreSQL run the public
// database lives on the test server. Settings go back to normal afterwards.
class TestDataFolder
{
public:
    explicit TestDataFolder(bool demo = false);
    ~TestDataFolder();
    TestDataFolder(const TestDataFolder &) = delete;
    TestDataFolder &operator=(const TestDataFolder &) = delete;

    bool isValid() const { return m_valid; }
    QString skipReason() const { return m_skipReason; }

    QString folder() const { return m_dir.path(); }
    QString settingsFolder() const;
    const DataSetup::Result &result() const { return m_result; }
    const TestDatabase *publicServer() const { return m_server.get(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<PublicSchemaDatabase> m_server;
    DataSetup::Result m_result;
    bool m_valid = false;
    QString m_skipReason;
};
