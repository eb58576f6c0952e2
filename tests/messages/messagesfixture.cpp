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

using namespace Qt::StringLiterals;

// Supports the message and action tests with a prepared workstation, direct SQL for seeding and
// reading rows, and a timer that answers modal windows while the tested call is still blocked in
// them. When the test session is not valid the constructor stops early and messages stays null, so
// a test must check validity before it uses the sessions. Modal drivers register in one shared
// list whose newest member acts, so a driver made in an inner scope takes over until it is
// destroyed.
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
    // The alerts hook is cleared first, so the patients session holds no pointer there while the
    // messages session is destroyed.
    if (test.isValid())
        test.patients().setMessageAlerts(nullptr);
    messages.reset();
}

QVariant MessagesFixture::add(const MessageSeed &seed)
{
    db().execute(u"INSERT INTO \"tblPatientMessage\" (\"Chart\", \"EnteredDate\", "
                 "\"EnteredBy\", \"Description\", \"Note\", \"Status\", "
                 "\"AutoPurge\", \"DueDate\", \"CompletedBy\", \"CompletedDate\", "
                 "\"SG\", \"ReplicationModified\") "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        { seed.chart, QDateTime(QDate(2024, 6, 1), QTime(8, 30)), u"3"_s, seed.description,
            seed.note, seed.status, seed.autoPurge, seed.due, seed.completedBy, seed.completedDate,
            seed.sg, QDateTime(QDate(2024, 6, 1), QTime(8, 30)) });
    // The new key is read back as the highest RecordID, which relies on ascending ids and on no
    // other insert in between.
    const Db::Recordset added
        = db().openRecordset(u"SELECT MAX(\"RecordID\") AS \"id\" FROM \"tblPatientMessage\""_s,
            Db::RecordsetType::Snapshot);
    return added.value(u"id"_s);
}

QVariantMap MessagesFixture::row(const QVariant &recordId)
{
    return firstRow(u"SELECT * FROM \"tblPatientMessage\" WHERE \"RecordID\" = ?"_s, recordId);
}

QVariantMap MessagesFixture::actionRow(const QVariant &id)
{
    return firstRow(u"SELECT * FROM \"tblAction\" WHERE \"id\" = ?"_s, id);
}

QVariantMap MessagesFixture::firstRow(const QString &sql, const QVariant &key)
{
    const Db::Recordset stored = db().openRecordset(sql, Db::RecordsetType::Snapshot, { key });
    QVariantMap columns;
    // No match gives an empty map, while a Null column of a found row still has its key.
    if (!stored.hasCurrent())
        return columns;
    for (const QString &name : stored.fieldNames())
        columns.insert(name, stored.value(name));
    return columns;
}

int MessagesFixture::messageCount(const QString &chart)
{
    const Db::Recordset count = db().openRecordset(
        u"SELECT COUNT(*) AS \"n\" FROM \"tblPatientMessage\" WHERE \"Chart\" = ?"_s,
        Db::RecordsetType::Snapshot, { chart });
    return count.value(u"n"_s).toInt();
}

std::unique_ptr<Db::Database> MessagesFixture::otherWorkstation()
{
    Db::OpenOptions options;
    // Both connections are used from one test, so a lock held by the other could not be released
    // during a wait; 100 ms ends it quickly.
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
    then([button](QWidget *modal) { click(modal, u"cCommand_%1"_s.arg(button)); });
}

void ModalDriver::lookAndPress(int button)
{
    then([this, button](QWidget *modal) {
        views.append(look(modal));
        click(modal, u"cCommand_%1"_s.arg(button));
    });
}

AlarmView ModalDriver::look(QWidget *alarm)
{
    AlarmView view;
    view.title = alarm->windowTitle();
    if (auto *text = alarm->findChild<QPlainTextEdit *>(u"Description"_s))
        view.description = text->toPlainText();
    if (auto *previous = alarm->findChild<QPushButton *>(u"cCommand_0"_s))
        view.previous = previous->isEnabled();
    if (auto *next = alarm->findChild<QPushButton *>(u"cCommand_1"_s))
        view.next = next->isEnabled();
    return view;
}

void ModalDriver::click(QWidget *modal, const QString &name)
{
    // A missing button fails the test but leaves just this function; the calling step goes on.
    auto *button = modal->findChild<QPushButton *>(name);
    QVERIFY2(button, qPrintable(name));
    button->click();
}

void ModalDriver::tick()
{
    QWidget *modal = QApplication::activeModalWidget();
    // Leaving early keeps the steps queued until a visible window exists and this driver is the
    // newest.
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
    // The step leaves the queue before it runs, so stepsLeft() no longer counts it during the
    // call.
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    step(modal);
}
