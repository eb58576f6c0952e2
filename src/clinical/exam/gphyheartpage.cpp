// SPDX-License-Identifier: GPL-2.0-or-later
#include "gphyheartpage.h"

#include "ui_gphyheartpage.h"

#include "clinical/exam/gphycontrols.h"
#include "clinical/exam/gphyrecord.h"
#include "patient/sharedlists.h"

using namespace Qt::StringLiterals;

// Moves the heart findings, murmur timing, heart sounds and auscultation texts between a
// GphyRecord and the controls. The constructor sets up the shared lists for the window before any
// exam is shown. User changes to the tick boxes and option buttons are passed on as edited, and
// heartRule enables controls from the ticks, both after a click and after showExam.
GphyHeartPage::GphyHeartPage(PatientWindow &window, QWidget *parent)
    : GphyPage(parent)
    , ui(std::make_unique<Ui::GphyHeartPage>())
{
    ui->setupUi(this);
    SharedLists::setUpCheckList(
        ui->cCheckBoxGrid_2, u"GPHY_HEARTSOUND"_s, u"Heart Sounds"_s, &window);
    SharedLists::setUpAddItemCombo(
        ui->cAddItemCombo_3, u"GPHY_AUS_HEART"_s, u"Heart Auscultation"_s, &window);
    SharedLists::setUpAddItemCombo(
        ui->cAddItemCombo_4, u"GPHY_AUS_ARTERY"_s, u"Corotid Artery Auscultation"_s, &window);
    SharedLists::setUpAddItemCombo(
        ui->cAddItemCombo_5, u"GPHY_AUS_AORTA"_s, u"Abdominal Aorta"_s, &window);
    for (QCheckBox *finding : GphyControls::find<QCheckBox, 3>(this, "cHeart_"))
        connect(finding, &QCheckBox::clicked, this, &GphyPage::edited);
    for (QRadioButton *timing : GphyControls::find<QRadioButton, 3>(this, "cMurmurs_"))
        connect(timing, &QRadioButton::clicked, this, &GphyPage::edited);
    // This box is also in the loop above; the second connection is there because the murmurs'
    // timing depends on it.
    connect(ui->cHeart_2, &QCheckBox::clicked, this, &GphyHeartPage::heartRule);
    connect(ui->cHeartAbnormal, &QCheckBox::clicked, this, [this] {
        heartRule();
        Q_EMIT edited();
    });
}

GphyHeartPage::~GphyHeartPage() = default;

void GphyHeartPage::showExam(const GphyRecord &exam)
{
    ui->cHeartAbnormal->setChecked(exam.heartAbnormal);
    const auto heart = GphyControls::find<QCheckBox, 3>(this, "cHeart_");
    for (size_t i = 0; i < heart.size(); ++i)
        heart[i]->setChecked(exam.heart[i]);
    GphyControls::chooseWord(GphyControls::find<QRadioButton, 3>(this, "cMurmurs_"),
        GphyRecord::MurmurWords, exam.murmurTiming);
    ui->cCheckBoxGrid_2->setData(exam.heartSounds);
    ui->cAddItemCombo_3->setText(exam.ausHeart);
    ui->cAddItemCombo_4->setText(exam.ausArtery);
    ui->cAddItemCombo_5->setText(exam.ausAorta);
    // setChecked emits no clicked, so the rule has to be applied by hand once both boxes are set.
    heartRule();
}

void GphyHeartPage::takeExam(GphyRecord &exam) const
{
    // Disabled controls are read as well, so findings stay in the exam when the heart is no longer
    // ticked as abnormal.
    exam.heartAbnormal = ui->cHeartAbnormal->isChecked();
    const auto heart = GphyControls::find<QCheckBox, 3>(this, "cHeart_");
    for (size_t i = 0; i < heart.size(); ++i)
        exam.heart[i] = heart[i]->isChecked();
    exam.murmurTiming = GphyControls::chosenWord(
        GphyControls::find<QRadioButton, 3>(this, "cMurmurs_"), GphyRecord::MurmurWords);
    exam.heartSounds = ui->cCheckBoxGrid_2->Data();
    exam.ausHeart = ui->cAddItemCombo_3->Text();
    exam.ausArtery = ui->cAddItemCombo_4->Text();
    exam.ausAorta = ui->cAddItemCombo_5->Text();
}

void GphyHeartPage::commitPendingEdits()
{
    ui->cCheckBoxGrid_2->CommitEdit();
}

void GphyHeartPage::heartRule()
{
    const bool abnormal = ui->cHeartAbnormal->isChecked();
    ui->cHeartFrame->setEnabled(abnormal);
    // Both ticks are needed: with the heart abnormal but cHeart_2 clear, the frame is enabled and
    // the three timings are not.
    for (QRadioButton *timing : GphyControls::find<QRadioButton, 3>(this, "cMurmurs_"))
        timing->setEnabled(abnormal && ui->cHeart_2->isChecked());
}
