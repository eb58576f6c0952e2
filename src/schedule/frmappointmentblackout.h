// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The modal dialog that blacks out the rows selected in the book's day view
// for one provider: it shows the first and last selected times, takes a
// remark, and its Save writes the markers (BlackoutRanges::save). A save
// that fails is reported and the dialog stays open; closing it by its close
// box (or Esc) saves nothing.
class frmAppointmentBlackout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAppointmentBlackout(QWidget *parent = nullptr);
    ~frmAppointmentBlackout() override;

    qint16 m_SelectionType = 0;
    QDateTime m_dtStart;
    QDateTime m_dtEnd;
    QString m_ProviderID;

    // Sets the four members and shows the two times ("h:nn am/pm").
    void setSelection(qint16 selectionType, const QDateTime &start, const QDateTime &end,
        const QString &provider);

    QLabel *txtFrom() const { return m_txtFrom; }
    QLabel *txtThrough() const { return m_txtThrough; }
    QLineEdit *txtRemarks() const { return m_txtRemarks; }
    QPushButton *cButtonSave() const { return m_cButtonSave; }

private:
    // Saves and closes; false (the dialog open, the user told) on a failure.
    bool save();

    QLabel *m_txtFrom; // owned by the dialog
    QLabel *m_txtThrough;
    QLineEdit *m_txtRemarks;
    QPushButton *m_cButtonSave;
};
