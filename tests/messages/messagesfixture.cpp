// SPDX-License-Identifier: GPL-2.0-or-later
#include "messagesfixture.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

MessagesFixture::MessagesFixture(bool demo)
    : test(demo)
{
    if (!test.isValid())
        return;
    messages = std::make_unique<MessagesSession>();
    messages->setHost(&host);
}

MessagesFixture::~MessagesFixture()
{
    if (test.isValid())
        test.patients().setMessageAlerts(nullptr);
    messages.reset();
}

QVariant MessagesFixture::add(const MessageSeed &seed)
{
    db().execute(QStringLiteral("INSERT INTO \"tblPatientMessage\" (\"Chart\", \"EnteredDate\", "
                                "\"EnteredBy\", \"Description\", \"Note\", \"Status\", "
                                "\"AutoPurge\", \"DueDate\", \"CompletedBy\", \"CompletedDate\", "
                                "\"SG\", \"ReplicationModified\") "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { seed.chart, QDateTime(QDate(2024, 6, 1), QTime(8, 30)), QStringLiteral("3"),
            seed.description, seed.note, seed.status, seed.autoPurge, seed.due, seed.completedBy,
            seed.completedDate, seed.sg, QDateTime(QDate(2024, 6, 1), QTime(8, 30)) });
    const Db::Recordset added = db().openRecordset(
        QStringLiteral("SELECT MAX(\"RecordID\") AS \"id\" FROM \"tblPatientMessage\""),
        Db::RecordsetType::Snapshot);
    return added.value(QStringLiteral("id"));
}

QVariantMap MessagesFixture::row(const QVariant &recordId)
{
    return firstRow(
        QStringLiteral("SELECT * FROM \"tblPatientMessage\" WHERE \"RecordID\" = ?"), recordId);
}

QVariantMap MessagesFixture::actionRow(const QVariant &id)
{
    return firstRow(QStringLiteral("SELECT * FROM \"tblAction\" WHERE \"id\" = ?"), id);
}

QVariantMap MessagesFixture::firstRow(const QString &sql, const QVariant &key)
{
    const Db::Recordset stored = db().openRecordset(sql, Db::RecordsetType::Snapshot, { key });
    QVariantMap columns;
    if (!stored.hasCurrent())
        return columns;
    for (const QString &name : stored.fieldNames())
        columns.insert(name, stored.value(name));
    return columns;
}

int MessagesFixture::messageCount(const QString &chart)
{
    const Db::Recordset count = db().openRecordset(
        QStringLiteral("SELECT COUNT(*) AS \"n\" FROM \"tblPatientMessage\" WHERE \"Chart\" = ?"),
        Db::RecordsetType::Snapshot, { chart });
    return count.value(QStringLiteral("n")).toInt();
}

std::unique_ptr<Db::Database> MessagesFixture::otherWorkstation()
{
    Db::OpenOptions options;
    options.lockTimeoutMs = 100;
    const TestDatabase *server = test.folder().publicServer();
    return server ? server->open(options) : Db::Database::openSqlite(db().name(), options);
}

namespace {
QList<ModalDriver *> s_drivers; // the live drivers, the newest last
} // namespace

ModalDriver::~ModalDriver()
{
    s_drivers.removeOne(this);
}

ModalDriver::ModalDriver()
{
    s_drivers.append(this);
    m_timer.setInterval(5);
    m_timer.callOnTimeout(this, &ModalDriver::tick);
    m_timer.start();
}

void ModalDriver::press(int button)
{
    then([button](QWidget *modal) { click(modal, QStringLiteral("cCommand_%1").arg(button)); });
}

void ModalDriver::lookAndPress(int button)
{
    then([this, button](QWidget *modal) {
        views.append(look(modal));
        click(modal, QStringLiteral("cCommand_%1").arg(button));
    });
}

AlarmView ModalDriver::look(QWidget *alarm)
{
    AlarmView view;
    view.title = alarm->windowTitle();
    if (auto *text = alarm->findChild<QPlainTextEdit *>(QStringLiteral("Description")))
        view.description = text->toPlainText();
    if (auto *previous = alarm->findChild<QPushButton *>(QStringLiteral("cCommand_0")))
        view.previous = previous->isEnabled();
    if (auto *next = alarm->findChild<QPushButton *>(QStringLiteral("cCommand_1")))
        view.next = next->isEnabled();
    return view;
}

void ModalDriver::click(QWidget *modal, const QString &name)
{
    auto *button = modal->findChild<QPushButton *>(name);
    QVERIFY2(button, qPrintable(name));
    button->click();
}

void ModalDriver::tick()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || s_drivers.last() != this)
        return;
    if (m_steps.empty()) {
        ++unanswered;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    step(modal);
}
