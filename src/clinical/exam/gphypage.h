// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QWidget>

struct GphyRecord;

// A tab of the general physical exam after the first, a form of its own that
// the window makes when the tab is first shown: the controls of its part of
// the exam. Until then the window holds that part as it was shown.
class GphyPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Shows the page's part of the exam; that is no edit.
    virtual void showExam(const GphyRecord &exam) = 0;
    // Writes what the page's controls hold into the exam.
    virtual void takeExam(GphyRecord &exam) const = 0;
    // Commits the edits pending in the page's grids and check lists.
    virtual void commitPendingEdits() { }

Q_SIGNALS:
    // The user changed a finding of the page.
    void edited();
};
