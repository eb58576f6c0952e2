// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/diagnosis/dxsetstore.h"
#include "patient/recordlistsource.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <optional>

class QComboBox;
class RecordListModel;

namespace Db {
class Database;
}

// The list of a chart's diagnosis sets, newest diagnosis date first, each
// under its diagnosis date and time. The box shows the shown set's date also
// while that set is new or re-dated and so no row of the list yet. Esc in
// the closed list asks the window to close.
//
// The sets are listed a page at a time (RecordListModel): the first page
// when the list is read, more as its drop-down is scrolled, as the set
// chosen nears the end of what is listed, and all of them for the End key,
// so that a long history costs what is looked at.
class DxSetList : public QObject
{
    Q_OBJECT

public:
    explicit DxSetList(QComboBox *list, QObject *parent = nullptr);
    ~DxSetList() override;

    // The text the list shows for a diagnosis date.
    static QString text(const QDateTime &dxDate);

    // Reads the chart's first sets anew, their keys and dates, each set
    // itself when it is first asked for; none is chosen. Throws
    // SpinologError; the list then stays as it was.
    void read(Db::Database &db, const QString &chart);
    // The sets listed so far.
    int count() const;
    bool isEmpty() const { return count() == 0; }
    // The key of the set listed at the index; nothing is read.
    qint64 uidAt(int index) const;
    // The set listed at the index, read with its counter when first asked
    // for (one gone meanwhile is its key and date alone, without a counter).
    // Throws SpinologError.
    const DxSetRecord &at(int index);
    // The counter read with the set of that key when at() read it last and
    // it was not taken yet: true once, with the counter (nothing when the
    // set has none). False for a set read before, whose counter is to be
    // read anew.
    bool takeCounterReadWith(qint64 uid, std::optional<DxCounter> &counter);
    // The set's place in the list, reading on until it is listed; -1 when
    // it is not.
    int indexOf(qint64 uid);

    // Chooses the set at `current`, or the first when there is none there;
    // an empty list is disabled.
    void choose(int current);
    // Shows the date in the box, listed or not.
    void showDate(const QDateTime &dxDate);

Q_SIGNALS:
    void escapePressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<QList<RecordListEntry>> readPage(const RecordListEntry *after, int limit);
    // The box as wide as the widest of the sets listed from `first` on.
    void fitList(int first);

    QPointer<QComboBox> m_list;
    RecordListModel *m_model; // owned by this list
    Db::Database *m_db = nullptr; // not owned: the database of the sets read last
    QString m_chart;
    QHash<qint64, DxSetRecord> m_read; // the sets asked for, by key
    struct CounterRead
    {
        qint64 uid = 0;
        std::optional<DxCounter> counter;
    };
    std::optional<CounterRead> m_counterRead; // read with the set read last, until taken
};
