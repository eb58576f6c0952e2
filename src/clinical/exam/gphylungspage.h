// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/exam/gphypage.h"

#include <memory>

class UnboundGrid;
namespace Ui {
class GphyLungsPage;
}

// The general physical exam's "Lungs" tab: the lobe grid, enabled while
// "Lungs Abnormal" is ticked, whose sounds the window keeps, and the chest
// circumference.
class GphyLungsPage : public GphyPage
{
    Q_OBJECT

public:
    explicit GphyLungsPage(QWidget *parent);
    ~GphyLungsPage() override;

    void showExam(const GphyRecord &exam) override;
    void takeExam(GphyRecord &exam) const override;
    void commitPendingEdits() override;

    UnboundGrid *lobes() const;

    // The page's part of the exam as its controls give it back once shown:
    // the chest circumference as its fields hold it (their range, one
    // decimal).
    static void asShown(GphyRecord &exam);

private:
    void lungRule();

    std::unique_ptr<Ui::GphyLungsPage> ui;
};
