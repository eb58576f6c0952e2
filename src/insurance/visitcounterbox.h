// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/clseditnumeric.h"
#include "controls/clssmartdate.h"
#include "controls/clssmarttime.h"
#include "controls/editedrecord.h"
#include "insurance/visitcounterrecord.h"

#include <QDateTime>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace Ui {
class VisitCounterBox;
}
namespace Db {
class Database;
} // namespace Db

// The "Pacewarden" tab of the policy window: the insurance visit counters of
// the shown policy (Type 1 rows of tblVisitCounter owned by its RecordID),
// newest begin time first. The current counter is the row whose
// RecordCreated is the policy's CounterId; the others are history. The box
// writes its rows (and the policy's CounterId when a counter period starts)
// through VisitCounterRecord; it never marks the policy changed. Deleting the current counter
// leaves the CounterId, which the office program shares: the counter comes
// back empty under the same key. Entries are kept by their row's key, not by the text shown.
// Save writes what was edited here over what another workstation saved
// since the counter was shown (RowMerge): its changes of other fields stay,
// a field both changed is refused with nothing written and the edits kept.
// The counter shown is a record of the policy window of its own (record()):
// an edit marks it, its Save button saves it, and leaving it (the window
// closed, another counter picked, a new one started) asks the one leave
// question first.
class VisitCounterBox : public QWidget
{
    Q_OBJECT

public:
    // `database` is not owned; nullptr uses the program's public database.
    explicit VisitCounterBox(QWidget *parent = nullptr, Db::Database *database = nullptr);
    ~VisitCounterBox() override;

    // The window's blank state: no counters, the fields emptied.
    void clear();
    // The window shows a policy: its RecordID, CounterId (Null: no counter)
    // and chart. Loads the counters; the fields are enabled only when the
    // policy has any, and Save is disabled.
    void showPolicy(qint32 recordId, const QVariant &counterId, const QString &chart);
    // The policy's CounterId as the box last wrote or was given it.
    QVariant counterId() const { return m_counterId; }
    // The counter shown, as a record of the window: saved by the box's own
    // Save, not by the window's.
    EditedRecord &record() { return m_counter; }

    void LoadCounter();
    void ReloadCounter();
    // False (reported, Save left enabled) when the row was not stored.
    bool SaveCounter();
    void CounterChanged();
    void AddCounter();

signals:
    // The policy's CounterId was written (a new period).
    void counterIdChanged(const QVariant &counterId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Entry = VisitCounterRecord::Entry;
    // The counter's fields as the box shows them.
    using Fields = VisitCounterRecord::Fields;

    void showRow(qint32 id);
    Fields shownFields() const;
    void setCounterFieldsEnabled(bool enabled);
    // Another counter picked in the list: shown once the one shown may be left.
    void counterPicked();
    void listRows(const QList<Entry> &rows, qint32 select);
    void DeleteCounter();
    void SetBeginsOnMode(int mode = 0);
    void editButtonLatched();
    // The begin time in the edit fields; invalid when the date is empty.
    QDateTime composedBeginTime() const;
    // A period that ends before it begins counts nothing: false, and the
    // user told, when `expires` is a date before `begin`'s.
    static bool expiryFollowsBegin(const QVariant &expires, const QDateTime &begin);

    std::unique_ptr<Ui::VisitCounterBox> ui;
    clsSmartDate m_expiresOn;
    clsSmartDate m_editDate;
    clsSmartTime m_editTime;
    clsEditNumeric m_chargeLimit;
    // The policy's stored counters, the one shown remembered for its save.
    VisitCounterRecord m_rows;
    QVariant m_counterId;
    qint32 m_shownRow = 0; // RecordID of the counter shown, 0 for none
    QDateTime m_shownBegin;
    Fields m_shownFields; // the fields as the row filled them
    // The counter shown as a record: its edits, its leave question, and the
    // refusal of a save over another workstation's change.
    EditedRecord m_counter;
};
