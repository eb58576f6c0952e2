// SPDX-License-Identifier: GPL-2.0-or-later
#include "gphylungspage.h"

#include "ui_gphylungspage.h"

#include "clinical/exam/gphyrecord.h"

#include <algorithm>

namespace {

// The chest fields' range and decimals, as the form sets them.
constexpr double ChestMinimum = 0;
constexpr double ChestMaximum = 999.9;
constexpr int ChestDecimals = 1;

} // namespace

GphyLungsPage::GphyLungsPage(QWidget *parent)
    : GphyPage(parent)
    , ui(std::make_unique<Ui::GphyLungsPage>())
{
    ui->setupUi(this);
    // asShown repeats the field's rounding and range from the constants, so form and constants
    // must change together. Only debug builds check this, and only on the first field.
    Q_ASSERT(ui->cChest_0->decimals() == ChestDecimals && ui->cChest_0->maximum() == ChestMaximum
        && ui->cChest_0->minimum() == ChestMinimum);
    for (QDoubleSpinBox *chest : { ui->cChest_0, ui->cChest_1 })
        connect(chest, &QDoubleSpinBox::valueChanged, this, &GphyPage::edited);
    connect(ui->cLobes, &UnboundGrid::Change, this, &GphyPage::edited);
    connect(ui->cLungsAbnormal, &QCheckBox::clicked, this, [this] {
        // The controls are already enabled or disabled when the window hears of the edit.
        lungRule();
        Q_EMIT edited();
    });
}

GphyLungsPage::~GphyLungsPage() = default;

void GphyLungsPage::showExam(const GphyRecord &exam)
{
    ui->cChest_0->setValue(exam.chest[0]);
    ui->cChest_1->setValue(exam.chest[1]);
    ui->cLungsAbnormal->setChecked(exam.lungsAbnormal);
    // setChecked emits no clicked, so the rule is applied here.
    lungRule();
}

void GphyLungsPage::takeExam(GphyRecord &exam) const
{
    exam.lungsAbnormal = ui->cLungsAbnormal->isChecked();
    // The fields hold doubles and the record floats, hence the casts.
    exam.chest = { float(ui->cChest_0->value()), float(ui->cChest_1->value()) };
}

void GphyLungsPage::commitPendingEdits()
{
    ui->cLobes->updateRow();
}

UnboundGrid *GphyLungsPage::lobes() const
{
    return ui->cLobes;
}

void GphyLungsPage::asShown(GphyRecord &exam)
{
    // A spin box rounds to its decimals, then keeps to its range.
    for (float &chest : exam.chest) {
        // With one decimal 85.26 becomes 85.3. Rounding comes before the limits, so 1200 ends as
        // 999.9 and -4 as 0. Working on the record alone, this needs no page.
        const double rounded = QString::number(double(chest), 'f', ChestDecimals).toDouble();
        chest = float(std::clamp(rounded, ChestMinimum, ChestMaximum));
    }
}

void GphyLungsPage::lungRule()
{
    const bool abnormal = ui->cLungsAbnormal->isChecked();
    ui->cLungsFrame->setEnabled(abnormal);
    ui->cLobes->setEnabled(abnormal);
}
