// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace Db {
class Database;
}

// Writes a narrative of a patient from a template and returns it as an RTF
// document. One service serves the whole run once it is initialised.
class NarrativeService
{
public:
    virtual ~NarrativeService();

    // Called once, right after the service was made.
    virtual void Initialize(Db::Database &db, const QString &site) = 0;
    // The signed-in user, set before every narrative.
    virtual void setUserName(const QString &userName) = 0;
    // The narrative of the chart from the template of that base name; the
    // errors of a missing template or patient reach the caller.
    virtual QByteArray GenerateNarrative(const QString &chart, const QString &templateName) = 0;
};

// Makes the service; throws when it cannot be made.
using NarrativeServiceFactory = std::function<std::unique_ptr<NarrativeService>()>;

// Our service: the template "<name>.txm" of the narrative folder (RTF, or
// plain text) with its merge fields («Last», «Clinic Name» …) filled from the
// patient. Only a plain base name is taken: no folder separators, no "..".
class TemplateNarrativeGenerator : public NarrativeService
{
public:
    // The largest template read.
    static constexpr qint64 TemplateSizeLimit = 4 * 1024 * 1024;

    explicit TemplateNarrativeGenerator(QString narrativeFolder);

    void Initialize(Db::Database &db, const QString &site) override;
    void setUserName(const QString &userName) override { m_userName = userName; }
    QByteArray GenerateNarrative(const QString &chart, const QString &templateName) override;

    // Whether the name can stand for a template of the folder.
    static bool isTemplateName(const QString &templateName);

private:
    QString m_folder;
    Db::Database *m_db = nullptr; // not owned; the public database outlives the service
    QString m_userName;
};
