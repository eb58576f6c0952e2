// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/exam/gphypage.h"

#include <memory>

class UnboundGrid;
namespace Ui {
class GphyHeadPage;
}

// The general physical exam's "Head" tab: ears, nose and throat, the
// remarks, and the lymph-node grid, whose nodes the window keeps.
class GphyHeadPage : public GphyPage
{
    Q_OBJECT

public:
    explicit GphyHeadPage(QWidget *parent);
    ~GphyHeadPage() override;

    void showExam(const GphyRecord &exam) override;
    void takeExam(GphyRecord &exam) const override;
    void commitPendingEdits() override;

    UnboundGrid *lymphNodes() const;

    // The page's part of the exam as its controls give it back once shown:
    // the remarks' line breaks as the text box keeps them.
    static void asShown(GphyRecord &exam);

private:
    std::unique_ptr<Ui::GphyHeadPage> ui;
};
