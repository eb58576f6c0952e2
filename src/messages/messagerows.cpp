// SPDX-License-Identifier: GPL-2.0-or-later
#include "messagerows.h"

#include "controls/editedrecord.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "core/retryonlock.h"
#include "messages/frmmsgprop.h"
#include "messages/patientmessage.h"
#include "patient/rowmerge.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/newestfirstpage.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/format.h"
#include "platform/widgets/modaldialog.h"

using namespace Qt::StringLiterals;

namespace MessageRows {

namespace {

const QString MomentFormat = u"dddd, mmmm d, yyyy \\a\\t h:nnam/pm"_s;

// How often a save is merged again with a save another workstation stored
// between its read and its write.
constexpr int MergeAttempts = 3;

void writeDialog(Db::Recordset &messages, const frmMsgProp &dialog)
{
    messages.setValue(u"Description"_s, dialog.descriptionText());
    messages.setValue(u"Note"_s, dialog.noteText());
    messages.setValue(u"AutoPurge"_s, dialog.deleteWhenComplete() ? -1 : 0);
    messages.setValue(u"SG"_s, dialog.availableInSG() ? -1 : 0);
    messages.setValue(u"DueDate"_s, dialog.DueDate.Value());
}

void writeCompletion(Db::Recordset &messages, const QVariant &by, const QVariant &at)
{
    messages.setValue(u"CompletedBy"_s, by);
    messages.setValue(u"CompletedDate"_s, at);
}

bool sameDay(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.toDateTime().date() == b.toDateTime().date();
}

qint16 dialogStatus(frmMsgProp &dialog)
{
    return dialog.Status.Value().value_or(PatientMessage::Open);
}

} // namespace

QList<PatientMessage> listedMessages(
    Db::Database &db, const QString &chart, bool onlyOpen, const PatientMessage *after, int limit)
{
    static const QString Columns = u"SELECT \"RecordID\", \"DueDate\", \"Status\", "
                                   "\"Description\" FROM \"tblPatientMessage\" "
                                   "WHERE \"Chart\" = ? AND "_s;
    // A chart holds a few messages or twenty thousand: each page is planned
    // for its chart.
    static const QString Table = u"\"tblPatientMessage\""_s;
    static const Db::NewestFirstList All { Columns, u"\"DueDate\""_s, u"\"RecordID\""_s, Table,
        true };
    static const Db::NewestFirstList Open { Columns + u"\"Status\" = 0 AND "_s, u"\"DueDate\""_s,
        u"\"RecordID\""_s, Table, true };
    std::optional<Db::NewestFirstAfter> from;
    if (after)
        from = Db::NewestFirstAfter { after->dueDate, after->recordId };
    QList<PatientMessage> listed;
    Db::readNewestFirstPage(
        db, onlyOpen ? Open : All, { chart }, from, limit, [&listed](const Db::Recordset &rows) {
            PatientMessage message;
            message.recordId = rows.value(0);
            message.dueDate = rows.value(1);
            message.status = rows.value(2);
            message.description = rows.value(3);
            listed.append(std::move(message));
        });
    return listed;
}

QList<ListedProject> listedProjects(Db::Database &db, const QString &chart, const QString &userId)
{
    Db::QueryDef query = db.queryDef(u"qryPatientToDo"_s);
    query.setParameter(u"Chart"_s, chart);
    query.setParameter(u"UserID"_s, userId);
    // Read once from first to last: the list keeps the values it shows.
    Db::Recordset rows = query.openRecordset(Db::RecordsetType::ForwardOnly);
    // The columns are found once: a patient can have hundreds of projects.
    const int id = rows.fieldPosition(u"id"_s);
    const int dueDate = rows.fieldPosition(u"DueDate"_s);
    const int beginTime = rows.fieldPosition(u"BeginTime"_s);
    const int status = rows.fieldPosition(u"Status"_s);
    const int description = rows.fieldPosition(u"tblAction.Description"_s);
    const int priority = rows.fieldPosition(u"Priority"_s);
    const int category = rows.fieldPosition(u"tblActionCategory.Description"_s);
    const int responsible = rows.fieldPosition(u"Responsible"_s);
    QList<ListedProject> listed;
    for (; !rows.eof(); rows.moveNext())
        listed.append({ rows.value(id), rows.value(dueDate), rows.value(beginTime),
            rows.value(status), rows.value(description), rows.value(priority), rows.value(category),
            rows.value(responsible) });
    return listed;
}

Db::Recordset messageRow(Db::Database &db, const QVariant &recordId)
{
    return db.openRecordset(u"SELECT * FROM \"tblPatientMessage\" WHERE \"RecordID\" = ?"_s,
        Db::RecordsetType::Dynaset, { recordId });
}

PatientMessage openedMessage(const PatientMessage &listed, const Db::Recordset &row)
{
    PatientMessage opened = PatientMessage::read(row);
    // What the list showed is what the user saw: a change made elsewhere
    // since is merged or refused, as a change to anything else shown.
    opened.dueDate = listed.dueDate;
    opened.status = listed.status;
    opened.description = listed.description;
    return opened;
}

void writeMerged(
    Db::Recordset &messages, const PatientMessage &shown, const std::function<void()> &write)
{
    RowMerge asShown;
    asShown.remember(shown.columns());
    // Optimistic: the row is read with its version and nothing is locked,
    // so that two saves at one moment never meet a lock; the update refuses
    // when the row moved on since the read.
    messages.setLockEdits(false);
    for (int attempt = 1;; ++attempt) {
        messages.edit();
        try {
            asShown.merge(messages, write);
        } catch (...) {
            messages.cancelUpdate();
            throw;
        }
        try {
            messages.update();
            return;
        } catch (const SpinologError &error) {
            // Stored elsewhere since the read: merged again with that save.
            if (error.number() != ErrorNumber::ChangedByOther || attempt == MergeAttempts)
                throw;
        }
    }
}

QString momentText(const QVariant &moment)
{
    if (moment.isNull())
        return QString();
    return Vb::format(moment.toDateTime(), MomentFormat);
}

QString enteredCaption(const PatientMessage &row)
{
    return u"Entered by "_s + Db::textOf(row.enteredBy) + u" on "_s + momentText(row.enteredDate);
}

QString completedCaption(const PatientMessage &row)
{
    if (row.completedBy.isNull() && row.completedDate.isNull())
        return QString();
    return u"Completed by "_s + Db::textOf(row.completedBy) + u"\r\n on "_s
        + momentText(row.completedDate);
}

void fillDialog(frmMsgProp &dialog, const PatientMessage &row)
{
    dialog.setEnteredCaption(enteredCaption(row));
    dialog.setDescriptionText(row.descriptionText());
    dialog.setNoteText(row.noteText());
    dialog.showStoredStatus(row.statusCode());
    dialog.setDeleteWhenComplete(row.deleteWhenComplete());
    dialog.setAvailableInSG(row.availableInSG());
    dialog.DueDate.setValue(row.dueDate);
    dialog.setCompletedCaption(completedCaption(row));
}

void fillNewDialog(frmMsgProp &dialog)
{
    dialog.setEnteredCaption(QString());
    dialog.DueDate.setValue(Clock::now());
}

void addMessage(
    Db::Recordset &messages, frmMsgProp &dialog, const QString &chart, const QString &userId)
{
    const QDateTime now = Clock::now();
    const qint16 status = dialogStatus(dialog);
    messages.addNew();
    messages.setValue(u"Chart"_s, chart);
    messages.setValue(u"EnteredDate"_s, now);
    messages.setValue(u"EnteredBy"_s, userId);
    messages.setValue(u"Status"_s, status);
    writeDialog(messages, dialog);
    // Whatever its status: a message saved as Complete gets its completer
    // when it is confirmed again as Complete.
    writeCompletion(messages, QVariant(), QVariant());
    messages.setValue(u"ReplicationModified"_s, now);
    messages.update();
}

void addMessage(Db::Database &db, frmMsgProp &dialog, const QString &chart, const QString &userId)
{
    Db::Recordset messages = messageRow(db, QVariant());
    addMessage(messages, dialog, chart, userId);
}

void saveMessage(
    Db::Recordset &messages, const PatientMessage &shown, frmMsgProp &dialog, const QString &userId)
{
    const QDateTime now = Clock::now();
    writeMerged(messages, shown, [&] {
        messages.setValue(u"Chart"_s, shown.chart);
        writeDialog(messages, dialog);
        // The dialog shows the day only: the day as shown, left alone, keeps
        // the stored moment and is no change of this user's.
        if (sameDay(dialog.DueDate.Value(), shown.dueDate))
            messages.setValue(u"DueDate"_s, shown.dueDate);
        if (!dialog.statusKept()) {
            const qint16 status = dialogStatus(dialog);
            messages.setValue(u"Status"_s, status);
            if (status != PatientMessage::Complete)
                writeCompletion(messages, QVariant(), QVariant());
            else if (shown.completedBy.isNull())
                writeCompletion(messages, userId, now);
        }
        messages.setValue(u"ReplicationModified"_s, now);
    });
}

void completeMessage(Db::Recordset &messages, const PatientMessage &shown, const QString &userId,
    bool keepStoredCompleter)
{
    const QDateTime now = Clock::now();
    writeMerged(messages, shown, [&] {
        messages.setValue(u"Status"_s, qint16(PatientMessage::Complete));
        if (!keepStoredCompleter || shown.completedBy.isNull())
            writeCompletion(messages, userId, now);
        messages.setValue(u"ReplicationModified"_s, now);
    });
}

void deleteMessage(Db::Database &database, Db::Recordset &messages, const PatientMessage &shown)
{
    // The row is locked and compared before it goes, in one transaction, so
    // that a change made meanwhile is never deleted unseen: a deletion
    // overlaps every change.
    RowMerge asShown;
    asShown.remember(shown.columns());
    Db::Transaction transaction(database);
    asShown.removeUnchanged(messages);
    transaction.commit();
}

Subject messageSave()
{
    return { u"Unable to save the message"_s, u"The message"_s, u"Your changes were not saved."_s };
}

Subject messageDeletion()
{
    return { u"Unable to delete the message"_s, u"The message"_s, u"It was not deleted."_s };
}

Subject projectSave()
{
    return { u"Unable to save the project"_s, u"The project"_s, u"Your changes were not saved."_s };
}

Subject projectDeletion()
{
    return { u"Unable to delete the project"_s, u"The project"_s, u"It was not deleted."_s };
}

Subject shownAgain(const Subject &subject)
{
    Subject again = subject;
    again.notDone
        = u"Your changes were not saved and are still shown; copy what you need, or cancel."_s;
    return again;
}

QString changedElsewhereText(const Subject &subject)
{
    return EditedRecord::changedElsewhereText(subject.what, subject.notDone);
}

WriteResult write(const QString &objectName, const QString &procedure, const Subject &subject,
    const std::function<void()> &body)
{
    try {
        body();
        return WriteResult::Written;
    } catch (const SpinologError &error) {
        // A row deleted or changed at another workstation is never written
        // over: the user is told why nothing was saved.
        if (error.number() == ErrorNumber::RecordDeleted) {
            MsgBox(operationFailedText(
                       subject.unableText + u":  another workstation has deleted it."_s,
                       error.number(), error.description()),
                MsgBoxStyle::Exclamation);
            return WriteResult::Deleted;
        }
        if (error.number() == ErrorNumber::ChangedByOther) {
            MsgBox(changedElsewhereText(subject), MsgBoxStyle::Exclamation);
            return WriteResult::ChangedElsewhere;
        }
        // A row another workstation holds is told in the handler's own
        // words, and in those alone: no general error box follows them.
        ErrorTrap::handle(TrapCall {
            objectName, procedure, error, 1, false, {}, isRecordLocked(error.number()) });
        return WriteResult::Failed;
    }
}

bool runWrite(const QString &objectName, const QString &procedure, const Subject &subject,
    const std::function<void()> &body)
{
    return write(objectName, procedure, subject, body) == WriteResult::Written;
}

WriteResult confirmAndWrite(ModalDialog<frmMsgProp> &dialog, const QString &objectName,
    const QString &procedure, const Subject &subject, const std::function<void()> &save)
{
    const Subject comesBack = shownAgain(subject);
    WriteResult written = WriteResult::Cancelled;
    for (;;) {
        if (dialog.exec() == ModalResult::Gone || !dialog->OK)
            return written;
        // Refused for another workstation's change: the dialog comes back
        // with the user's edits, to copy or to cancel.
        written = write(objectName, procedure, comesBack, save);
        if (written != WriteResult::ChangedElsewhere || !dialog.get())
            return written;
    }
}

} // namespace MessageRows
