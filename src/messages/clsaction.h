// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/rowmerge.h"
#include "platform/db/recordset.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class clsActionCategory;
class clsActionStatus;
class MessageHost;
namespace Db {
class Database;
}
namespace MessageRows {
struct Subject;
enum class WriteResult;
} // namespace MessageRows

// One action (a project, a to-do) of tblAction: what is to be done, its due
// day with begin and end times, priority, category, status, the user it is
// assigned to, the private flag, notes and the alarm. The one class that
// reads, creates, edits, completes, snoozes and deletes an action row; its
// callers (the projects page, the alarm window) keep one object and load one
// action after another into it.
class clsAction
{
public:
    // The alarm's lead-time units (AlarmPeriod).
    enum Period : qint16 { Minutes = 0, Hours = 1, Days = 2, Weeks = 3, Months = 4 };

    // `host`: the signed-in user and the save chime; not owned.
    explicit clsAction(MessageHost &host);
    ~clsAction();
    clsAction(const clsAction &) = delete;
    clsAction &operator=(const clsAction &) = delete;

    QVariant Alarm; // Null: no alarm
    qint16 AlarmValue = 1;
    qint16 AlarmPeriod = Hours;
    QString Chart;
    QDate DueDate;
    QDateTime EnteredDate;
    QString Description;
    QString Note;
    QString Patient; // the patient's full name, shown only
    QString Priority = QStringLiteral("3");
    QString Responsible;
    bool Security = false;

    clsActionCategory &Category();
    clsActionStatus &Status();

    // A blank new action (not yet marked new): due today, entered now, no
    // alarm, the defaults of a new row.
    void Init();
    // As a new action (Init, then marked new) or, with `asNew` false, the
    // current row loaded again.
    void Display(bool asNew);
    bool isNew() const { return m_new; }
    // Whether the object holds an action: a new one or one that was read.
    bool hasAction() const { return m_new || m_loaded; }

    // Whether loading an action that no longer exists tells the user.
    enum class IfGone { Tell, PassOver };
    // Loads the action of that id. An action that no longer exists is
    // reported (unless passed over) and leaves the object empty (hasAction()
    // false): nothing that follows runs on the previous action's values.
    // False then.
    bool setId(qint32 id, IfGone gone = IfGone::Tell);
    QVariant id() const;

    // Times as the dialog gives them (a time text) or as stored; the getters
    // give Null unless the value is a valid date or time.
    void setBeginTime(const QVariant &time) { m_beginTime = time; }
    QVariant BeginTime() const;
    void setEndTime(const QVariant &time) { m_endTime = time; }
    QVariant EndTime() const;

    // Setting the entering user also makes them responsible when nobody is.
    void setEnteredBy(const QString &user);
    QString EnteredBy() const { return m_enteredBy; }

    // Saves the action in one transaction; true when it was stored. A new
    // action gets a free random id below 10,000,000.
    bool Update();
    // Saves the action as its property dialog gave it back (frmAction): a
    // save refused over another workstation's change is told as one whose
    // dialog comes back with the user's edits.
    MessageRows::WriteResult saveProperties();
    // The property dialog is closed: a new action that was not saved is no
    // action any more.
    void closeProperties();
    // Deletes the action while it is as loaded; true when it went. The
    // command that deletes asks first (deletePrompt); a refusal over another
    // workstation's change is told.
    bool Delete();
    // Status Complete, no alarm, saved.
    bool Complete();
    // No alarm (`dontRemind`), or the alarm now plus `amount` units of
    // `period`; saved.
    bool Snooze(bool dontRemind, qint16 amount, qint16 period);
    // The alarm from the due moment and the lead time: off clears it; on and
    // `changed` computes it (a due moment already past: now plus the lead
    // time); on and unchanged keeps it. The property dialog runs it on OK.
    void ComputeAlarm(bool on, bool changed);

    // Tests: where new ids come from (a random number below 10,000,000).
    using IdSource = std::function<qint32()>;
    void setIdSource(IdSource source) { m_idSource = std::move(source); }

    // The text of the deletion question for a description.
    static QString deletePrompt(const QString &description);

private:
    // Update(), told as `subject` when it cannot be done.
    MessageRows::WriteResult save(const MessageRows::Subject &subject);
    void AdjustEndTime();
    void load();
    void clear();
    qint32 freeId(Db::Database &database);
    void open(qint32 id);

    MessageHost &m_host;
    std::unique_ptr<clsActionCategory> m_category;
    std::unique_ptr<clsActionStatus> m_status;
    Db::Recordset m_row;
    RowMerge m_shown; // the stored action as loaded, for the save's merge
    bool m_new = false;
    bool m_loaded = false;
    QVariant m_beginTime;
    QVariant m_endTime;
    QString m_enteredBy;
    IdSource m_idSource;
};
