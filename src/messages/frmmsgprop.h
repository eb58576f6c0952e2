// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/clsactionstatus.h"
#include "controls/clsdirty.h"
#include "controls/clssmartdate.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class frmMsgProp;
}

// The message property dialog "Message Properties": the description, the
// start date, the status, "Delete when complete", "Available in SG" and the
// notes of one patient message. The dialog never touches the database: its
// callers fill it from a row and write the row back when OK is true (see
// messagerows.h). OK is enabled exactly while the dialog holds a change.
class frmMsgProp : public QDialog
{
    Q_OBJECT

public:
    // `completionRight` answers whether the signed-in user may complete
    // messages; it is asked each time the status becomes Complete.
    explicit frmMsgProp(std::function<bool()> completionRight, QWidget *parent = nullptr);
    ~frmMsgProp() override;

    // The date field on cDueDate and the status list on cStatus.
    clsSmartDate DueDate;
    clsActionStatus Status;
    // True when the dialog was closed with OK.
    bool OK = false;

    // Shows a stored status. A stored Complete that this user may not
    // complete is shown as it is, with the list disabled, so that confirming
    // the dialog does not reopen the message; any other status goes through
    // the status rule.
    void showStoredStatus(qint16 code);
    // True when the status list shows a stored Complete that this user may
    // not change: the row's status and completion are kept on saving.
    bool statusKept() const { return m_statusKept; }

    QString descriptionText() const;
    QString noteText() const;
    void setDescriptionText(const QString &text);
    void setNoteText(const QString &text);
    void setEnteredCaption(const QString &caption);
    void setCompletedCaption(const QString &caption);
    bool deleteWhenComplete() const;
    void setDeleteWhenComplete(bool ticked);
    bool availableInSG() const;
    void setAvailableInSG(bool ticked);
    // Whether the dialog holds a change (its OK button follows it).
    bool isDirty() const { return m_dirty.Dirty(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void statusChanged();
    void showCompletion(bool complete);
    void markDirty();

    std::unique_ptr<Ui::frmMsgProp> ui;
    std::function<bool()> m_completionRight;
    clsDirty m_dirty;
    bool m_statusKept = false;
};
