// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class frmMsgProp;
template<typename Dialog> class ModalDialog;
struct PatientMessage;
namespace Db {
class Database;
class Recordset;
} // namespace Db

// The rules by which a message row fills the property dialog and the
// dialog is written back into a row, and the completion and deletion of a
// message, for every caller of the dialog (the pop-up sequence, the messages
// window). Every write goes to the row the recordset stands on, by its key,
// edited optimistically (nothing is locked while the dialog or another
// workstation's save is under way), and is merged with what another
// workstation saved since the caller read the message: a column only one of
// them changed keeps that change; one both changed to different values
// raises "changed by another user" (3197) and nothing is written. A
// deletion overlaps every change: it goes only when the row is still as
// shown. A row deleted meanwhile raises "Record is deleted" (3167).
namespace MessageRows {

// Up to `limit` of the chart's messages (only the open ones, or all) as the
// messages window lists them, after `after` (from the first without it):
// newest due date first, then those without one, each run by key, newest
// first; each with its key and the listed columns (DueDate, Status and
// Description) only; the rest is read when a message is opened. A page
// deep in a long list costs what the first one does. Throws SpinologError.
QList<PatientMessage> listedMessages(
    Db::Database &db, const QString &chart, bool onlyOpen, const PatientMessage *after, int limit);

// A project (tblAction) as the messages window lists it.
struct ListedProject
{
    QVariant id;
    QVariant dueDate;
    QVariant beginTime;
    QVariant status;
    QVariant description;
    QVariant priority;
    QVariant category; // the category's description
    QVariant responsible;
};
// The chart's projects that the user may see (any that is not private, and
// the private ones the user entered or is responsible for), by due day,
// begin time and id.
QList<ListedProject> listedProjects(Db::Database &db, const QString &chart, const QString &userId);
// The stored message `recordId`, to write; without a key an empty set to
// add a message to.
Db::Recordset messageRow(Db::Database &db, const QVariant &recordId);
// The message opened from the list, as the user sees it: the listed columns
// as listed, the others as `row` holds them now.
PatientMessage openedMessage(const PatientMessage &listed, const Db::Recordset &row);

// A moment as the message captions show it: "Monday, June 3, 2024 at 9:05am".
QString momentText(const QVariant &moment);
// "Entered by <id> on <moment>".
QString enteredCaption(const PatientMessage &row);
// "Completed by <id>" CR LF " on <moment>"; empty when neither is stored.
QString completedCaption(const PatientMessage &row);

// Writes into the stored message `shown`, on which the recordset stands:
// `write` puts this user's values into the row, which is then merged with
// what is stored now and updated. A save another workstation stored between
// the read and the update is merged as well: the row is read again and
// merged once more, a few times at most. Every write of a stored message
// goes through here.
void writeMerged(
    Db::Recordset &messages, const PatientMessage &shown, const std::function<void()> &write);

// Fills the dialog from a stored message.
void fillDialog(frmMsgProp &dialog, const PatientMessage &row);
// Fills the dialog for a new message: no entered line, starts now.
void fillNewDialog(frmMsgProp &dialog);

// Adds a new message of the chart from the confirmed dialog, entered by the
// user now. It has no completer, whatever its status: a message saved as
// Complete gets one when it is later confirmed as Complete (saveMessage).
void addMessage(
    Db::Recordset &messages, frmMsgProp &dialog, const QString &chart, const QString &userId);
// The same into the database's messages.
void addMessage(Db::Database &db, frmMsgProp &dialog, const QString &chart, const QString &userId);
// Writes the confirmed dialog into the stored message `shown`, on which the
// recordset stands. Complete with no stored completer is completed by the
// user now, Complete with one keeps it, any other status clears both; a
// status the dialog kept (a stored Complete this user may not change) keeps
// the status and the completion as stored.
void saveMessage(Db::Recordset &messages, const PatientMessage &shown, frmMsgProp &dialog,
    const QString &userId);
// Completes the stored message `shown`. `keepStoredCompleter`: a completer
// already stored stays (the messages window); otherwise the user and now
// are written (the pop-up sequence).
void completeMessage(Db::Recordset &messages, const PatientMessage &shown, const QString &userId,
    bool keepStoredCompleter);
// Deletes the stored message `shown` of the recordset over `database`.
void deleteMessage(Db::Database &database, Db::Recordset &messages, const PatientMessage &shown);

// What a write came to.
enum class WriteResult {
    Cancelled, // a dialog was cancelled before anything was written
    Written,
    Deleted, // another workstation deleted the row: told, nothing written
    ChangedElsewhere, // refused over another workstation's change: told
    Failed, // reported through the program's error handler
};

// What a write does, for what the user is told when it cannot be done.
struct Subject
{
    QString unableText; // "Unable to save the message", for a row deleted meanwhile
    QString what; // "The message", for a change made on another workstation
    QString notDone; // what came of the user's action then
};
Subject messageSave();
Subject messageDeletion();
Subject projectSave();
Subject projectDeletion();
// The subject of a write from a dialog that comes back when the write is
// refused over another workstation's change: the edits are still shown.
Subject shownAgain(const Subject &subject);
// The text that refuses a write over another workstation's change.
QString changedElsewhereText(const Subject &subject);

// Runs a write of procedure `procedure` of `objectName`. A row deleted at
// another workstation meanwhile is told as the subject's `unableText` with
// the reason, a change made there (an overlap) as the one refusal of a
// change made on another workstation; any other failure goes to the
// program's error handler.
WriteResult write(const QString &objectName, const QString &procedure, const Subject &subject,
    const std::function<void()> &body);
// write(), true when the row was written.
bool runWrite(const QString &objectName, const QString &procedure, const Subject &subject,
    const std::function<void()> &body);

// Shows the filled `dialog` modally and, when it is confirmed, writes it
// with `save`. A write refused over another workstation's change shows the
// dialog again with the user's edits still in it (to copy, or to cancel),
// until the user cancels or a write goes through; the result is the last
// write's, or Cancelled when the dialog was never confirmed.
WriteResult confirmAndWrite(ModalDialog<frmMsgProp> &dialog, const QString &objectName,
    const QString &procedure, const Subject &subject, const std::function<void()> &save);

} // namespace MessageRows
