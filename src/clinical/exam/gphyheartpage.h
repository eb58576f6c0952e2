// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/exam/gphypage.h"

#include <memory>

class PatientWindow;
namespace Ui {
class GphyHeartPage;
}

// The general physical exam's "Heart" tab: the heart findings with the
// murmurs and the heart sounds, enabled while "Heart Abnormal" is ticked,
// and the auscultation beside them.
class GphyHeartPage : public GphyPage
{
    Q_OBJECT

public:
    // Reads the page's shared lists over the window's public database; their
    // changes are edits of the window's exam.
    GphyHeartPage(PatientWindow &window, QWidget *parent);
    ~GphyHeartPage() override;

    void showExam(const GphyRecord &exam) override;
    void takeExam(GphyRecord &exam) const override;
    void commitPendingEdits() override;

private:
    // The heart findings are enabled while the heart is abnormal, the
    // murmurs' timing while murmurs are ticked too.
    void heartRule();

    std::unique_ptr<Ui::GphyHeartPage> ui;
};
