// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class clsSmartDate;

namespace Ui {
class WC2Page;
}

// The "WC-2" page of the policy window: the items of a work-compensation
// report. The window never makes the page usable; of its controls only the
// "WC-4 Report Type" list is stored, as the policy's ReportType (the
// window binds it). Every edit marks the policy changed; "Print WC-2" does
// nothing.
class WC2Page : public QWidget
{
    Q_OBJECT

public:
    // The entries of the "WC-4 Report Type" list.
    static constexpr int ReportTypes = 3;

    explicit WC2Page(std::function<void()> markChanged, QWidget *parent = nullptr);
    ~WC2Page() override;

    QComboBox *reportType() const;
    // The blank policy: the seven boxes it empties.
    void clearForBlankPolicy();
    // "Patient has reached MMI." empties and disables the next visit.
    void applyMmiRule();
    // The percentage's range check, as leaving the box runs it.
    void checkDisabilityPercent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::WC2Page> ui;
    std::unique_ptr<clsSmartDate> m_dischargeDate;
    std::function<void()> m_markChanged;
};
