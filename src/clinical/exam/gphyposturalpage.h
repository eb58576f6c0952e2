// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/exam/gphypage.h"

#include <memory>

class PatientWindow;
class QPushButton;
namespace Ui {
class GphyPosturalPage;
}

// The general physical exam's "Postural/Mental/Physical" tab: the posture
// and mental state check lists, movement, build and fitness, the limp, and
// the three check-list buttons (walk and gait, race, other), whose texts
// the window keeps.
class GphyPosturalPage : public GphyPage
{
    Q_OBJECT

public:
    // Reads the page's shared lists over the window's public database; their
    // changes are edits of the window's exam.
    GphyPosturalPage(PatientWindow &window, QWidget *parent);
    ~GphyPosturalPage() override;

    void showExam(const GphyRecord &exam) override;
    void takeExam(GphyRecord &exam) const override;
    void commitPendingEdits() override;

    // "Walk / Gait ...", "Race ..." and "Other...", by index.
    QPushButton *checkListButton(int index) const;

private:
    std::unique_ptr<Ui::GphyPosturalPage> ui;
};
