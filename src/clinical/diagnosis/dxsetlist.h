// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/diagnosis/dxsetstore.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QComboBox;

namespace Db {
class Database;
}

// The list of a chart's diagnosis sets, newest diagnosis date first, each
// under its diagnosis date and time. The box shows the shown set's date also
// while that set is new or re-dated and so no row of the list yet. Esc in
// the closed list asks the window to close.
class DxSetList : public QObject
{
    Q_OBJECT

public:
    explicit DxSetList(QComboBox *list, QObject *parent = nullptr);
    ~DxSetList() override;

    // The text the list shows for a diagnosis date.
    static QString text(const QDateTime &dxDate);

    // Reads the chart's sets anew (not yet listed): their keys and dates, each
    // set itself when it is first asked for. Throws SpinologError.
    void read(Db::Database &db, const QString &chart);
    int count() const { return int(m_dates.size()); }
    bool isEmpty() const { return m_dates.isEmpty(); }
    // The set listed at the index, read when first asked for (one gone
    // meanwhile is its key and date alone). Throws SpinologError.
    const DxSetRecord &at(int index);
    // The set's place in the list, -1 when it is not listed.
    int indexOf(qint64 uid) const;

    // Lists the sets read, choosing the one at `current` when there is one;
    // an empty list is disabled.
    void fill(int current);
    // Shows the date in the box, listed or not.
    void showDate(const QDateTime &dxDate);

Q_SIGNALS:
    void escapePressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QComboBox> m_list;
    Db::Database *m_db = nullptr; // not owned: the database of the sets read last
    QList<DxSetStore::DxSetDate> m_dates;
    QHash<qint64, DxSetRecord> m_read; // the sets asked for, by key
    bool m_listed = false; // the box lists m_dates as read
};
