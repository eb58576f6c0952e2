// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDate>
#include <QDialog>
#include <QStringList>

#include <memory>

class clsSmartDate;
namespace Ui {
class XrayStudyDialog;
}

// One X-ray study as the study dialog edits it.
struct XrayStudy
{
    QDate date;
    QString area; // "Cervical", "Thoracic" or "Lumbar"
    QStringList films; // the views filmed, one film each
    QString findings; // the 17-item findings record
};

// The dialog of an X-ray study: its date, region and the views filmed, and
// its findings, the graded ones by severity (or grade) with their levels.
// OK is refused, with a message, while a finding holds "|" or a graded
// finding's levels hold a full stop: the record could not be read back.
class XrayStudyDialog : public QDialog
{
    Q_OBJECT

public:
    explicit XrayStudyDialog(QWidget *parent = nullptr);
    ~XrayStudyDialog() override;

    void setStudy(const XrayStudy &study);
    XrayStudy study() const;

    // The standard views of a region.
    static QStringList standardViews(const QString &area);

    void accept() override;

private:
    bool canAccept();
    void showViews(const QString &area, const QStringList &checked);
    QStringList checkedViews() const;
    QString itemText(int item) const;
    void setItemText(int item, const QString &text);

    std::unique_ptr<Ui::XrayStudyDialog> ui;
    std::unique_ptr<clsSmartDate> m_date; // the study date, typed as every date of the program
    QString m_item7; // kept as it was read
};
