// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <memory>

class QLineEdit;
class QWidget;
class clsSmartDate;
class clsSmartTime;

// The diagnosis date and time of the shown set. The set list normally
// shows it; Date/Time swaps the list for a date box and a time box. A box
// left with a time that is no time says "You have entered an invalid time."
// and keeps the focus, a date that is no date is refused by the date box;
// a valid pair is told by entered().
class DxDateEntry : public QObject
{
    Q_OBJECT

public:
    DxDateEntry(QLineEdit *date, QLineEdit *time, QWidget *list, QObject *parent = nullptr);
    ~DxDateEntry() override;

    // 0 shows the list, 1 the two boxes (the date box takes the focus); any
    // other mode changes nothing.
    void setMode(int mode);
    bool isEntering() const;
    // Shows the moment in the boxes; an invalid one shows the empty date.
    void show(const QDateTime &moment);
    void clear();

Q_SIGNALS:
    // Typed in either box.
    void edited();
    // A box was left holding a valid date and time.
    void entered(const QDateTime &moment);

private:
    void boxLeft(const QLineEdit *box);

    QPointer<QLineEdit> m_dateBox;
    QPointer<QLineEdit> m_timeBox;
    QPointer<QWidget> m_list;
    std::unique_ptr<clsSmartDate> m_date;
    std::unique_ptr<clsSmartTime> m_time;
};
