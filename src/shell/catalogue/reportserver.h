// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/catalogue/reportdocument.h"

#include <QObject>
#include <QString>

class QDate;
class QWidget;
namespace Db {
class Database;
}

// What the report servers share: the database and site they were bound to,
// the window their dialogs belong to, and where a finished report goes (the
// print preview unless a test keeps it). A server that is not initialised
// refuses to run a report (error 91).
class ReportServer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ReportServer() override;

    bool isInitialized() const { return m_initialized; }
    Db::Database *publicDatabase() const { return m_public; }
    QString site() const { return m_site; }

    // The window the report's dialogs belong to (not owned).
    void setOwner(QWidget *owner) { m_owner = owner; }
    void setOutput(ReportOutput output) { m_output = std::move(output); }
    void setDateChooser(ReportDateChooser chooser) { m_dateChooser = std::move(chooser); }

protected:
    void bind(Db::Database *publicDatabase, const QString &site);
    // The public database; error 91 when the server is not initialised.
    Db::Database &database() const;
    // Hands the report to the output.
    void publish(const ReportTable &report);
    // A report of one day: asks for the day (today to start with) and
    // fills the report's title and its line with the day and printedLine();
    // false when the user cancelled.
    bool startDayReport(const QString &title, ReportTable &report, QDate &day);
    // "<site>  -  printed mm/dd/yyyy hh:mm AM".
    QString printedLine() const;

private:
    Db::Database *m_public = nullptr; // not owned
    QString m_site;
    bool m_initialized = false;
    QWidget *m_owner = nullptr; // not owned
    ReportOutput m_output;
    ReportDateChooser m_dateChooser;
};
