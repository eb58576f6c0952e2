// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/diagnosis/dxsetstore.h"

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

    // Reads the chart's sets anew (not yet listed). Throws SpinologError.
    void read(Db::Database &db, const QString &chart);
    const QList<DxSetRecord> &sets() const { return m_sets; }
    bool isEmpty() const { return m_sets.isEmpty(); }
    const DxSetRecord &at(int index) const { return m_sets.at(index); }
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
    QList<DxSetRecord> m_sets;
    bool m_listed = false; // the box lists m_sets as read
};
