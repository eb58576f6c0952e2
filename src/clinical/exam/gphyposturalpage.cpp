// SPDX-License-Identifier: GPL-2.0-or-later
#include "gphyposturalpage.h"

#include "ui_gphyposturalpage.h"

#include "clinical/exam/gphyrecord.h"
#include "patient/sharedlists.h"

using namespace Qt::StringLiterals;

// Moves posture, mental state, movement, build, fitness and limp between a GphyRecord and the
// controls. The constructor ties each check list and combo to its shared list on behalf of the
// window, which has to happen before showExam puts data in them. showExam and takeExam mirror each
// other field by field, so a new finding belongs in both.
GphyPosturalPage::GphyPosturalPage(PatientWindow &window, QWidget *parent)
    : GphyPage(parent)
    , ui(std::make_unique<Ui::GphyPosturalPage>())
{
    ui->setupUi(this);
    SharedLists::setUpCheckList(ui->cCheckBoxGrid_0, u"GPHY_POSTURE"_s, u"Posture"_s, &window);
    SharedLists::setUpCheckList(ui->cCheckBoxGrid_1, u"GPHY_MENTAL"_s, u"Mental"_s, &window);
    SharedLists::setUpAddItemCombo(ui->cAddItemCombo_0, u"GPHY_MOVEMENT"_s, u"Movement"_s, &window);
    SharedLists::setUpAddItemCombo(ui->cAddItemCombo_1, u"GPHY_BUILD"_s, u"Build"_s, &window);
    SharedLists::setUpAddItemCombo(
        ui->cAddItemCombo_2, u"GPHY_FITNESS"_s, u"Physical Fitness"_s, &window);
    // clicked follows the user only, so ticking these boxes in showExam raises no edited.
    for (QCheckBox *limp : { ui->cLimp_0, ui->cLimp_1 })
        connect(limp, &QCheckBox::clicked, this, &GphyPage::edited);
}

GphyPosturalPage::~GphyPosturalPage() = default;

void GphyPosturalPage::showExam(const GphyRecord &exam)
{
    ui->cCheckBoxGrid_0->setData(exam.posture);
    ui->cCheckBoxGrid_1->setData(exam.mental);
    ui->cAddItemCombo_0->setText(exam.movement);
    ui->cAddItemCombo_1->setText(exam.build);
    ui->cAddItemCombo_2->setText(exam.fitness);
    // Box 0 is the left side and box 1 the right, here and in takeExam.
    ui->cLimp_0->setChecked(exam.limpLeft);
    ui->cLimp_1->setChecked(exam.limpRight);
}

void GphyPosturalPage::takeExam(GphyRecord &exam) const
{
    exam.posture = ui->cCheckBoxGrid_0->Data();
    exam.mental = ui->cCheckBoxGrid_1->Data();
    exam.movement = ui->cAddItemCombo_0->Text();
    exam.build = ui->cAddItemCombo_1->Text();
    exam.fitness = ui->cAddItemCombo_2->Text();
    exam.limpLeft = ui->cLimp_0->isChecked();
    exam.limpRight = ui->cLimp_1->isChecked();
}

void GphyPosturalPage::commitPendingEdits()
{
    // The two check lists are committed here, while the combos and limp boxes have no such step.
    ui->cCheckBoxGrid_0->CommitEdit();
    ui->cCheckBoxGrid_1->CommitEdit();
}

QPushButton *GphyPosturalPage::checkListButton(int index) const
{
    QPushButton *const buttons[] = { ui->cCmd_0, ui->cCmd_1, ui->cCmd_2 };
    // The index must be 0, 1 or 2; it is not checked.
    return buttons[index];
}
