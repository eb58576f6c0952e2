// SPDX-License-Identifier: GPL-2.0-or-later
#include "findingcontrols.h"

#include "platform/vb/conversion.h"
#include "platform/vb/singletext.h"

#include <QAbstractButton>

#include <cmath>

using namespace Qt::StringLiterals;

BilateralCheckBox::BilateralCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    // Without the third state the box could not hold PartiallyChecked, which stands for "Midline".
    setTristate(true);
}

void BilateralCheckBox::showState(Qt::CheckState state)
{
    // Listeners of stateChanged run inside this call, while the caption is still that of the old
    // state.
    setCheckState(state);
    setText(state == Qt::PartiallyChecked ? tr("&Midline") : tr("&Bilateral"));
}

void BilateralCheckBox::nextCheckState()
{
    // Qt's own order for a three-state box is unticked, grey, ticked; this override puts ticked
    // before grey, and going through showState() keeps the caption in step.
    switch (checkState()) {
    case Qt::Unchecked:
        showState(Qt::Checked);
        break;
    case Qt::Checked:
        showState(Qt::PartiallyChecked);
        break;
    case Qt::PartiallyChecked:
        showState(Qt::Unchecked);
        break;
    }
}

void SideControls::DisplaySide(const QString &side) const
{
    // The box first: its change clears the option buttons.
    if (side == QLatin1String("B"))
        bilateral->showState(Qt::Checked);
    else if (side == QLatin1String("M"))
        bilateral->showState(Qt::PartiallyChecked);
    else
        bilateral->showState(Qt::Unchecked);
    left->setChecked(side == QLatin1String("L"));
    right->setChecked(side == QLatin1String("R"));
}

QString SideControls::GetSide() const
{
    // The options are asked before the box, so an option that is set decides the side whatever the
    // box shows.
    if (left->isChecked())
        return u"L"_s;
    if (right->isChecked())
        return u"R"_s;
    if (bilateral->checkState() == Qt::Checked)
        return u"B"_s;
    if (bilateral->checkState() == Qt::PartiallyChecked)
        return u"M"_s;
    return u" "_s;
}

namespace FindingScales {

namespace {

int wholeNumber(double value)
{
    // Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    return int(std::nearbyint(value));
}

} // namespace

float painIncrement(const QVariant &option)
{
    if (!option.isValid() || option.isNull() || !Vb::isNumeric(option))
        return 1;
    const double value = Vb::cDbl(option);
    // A step of 0 or less gives no usable scale: the default step serves.
    // A coarse step is kept: the scale then has few positions, or one.
    return value > 0 ? float(value) : 1.0f;
}

int painMaximum(float increment)
{
    // A step of 0.5 gives 20 positions above 0, a step of 3 gives 3, and a step of 30 gives 0.
    return wholeNumber(10.0 / double(increment));
}

int painTickInterval(float increment)
{
    // A step of 0.5 gives 20 / 10 = 2; a step of 4 gives a maximum of 2, whose tenth rounds to 0
    // and is raised to 1.
    return qMax(1, wholeNumber(painMaximum(increment) / 10.0));
}

int painPosition(float pain, float increment)
{
    return wholeNumber(double(pain) / double(increment));
}

float painAt(int position, float increment)
{
    return float(double(increment) * position);
}

int improvePosition(int improve)
{
    // A value between two positions is not kept exactly: 25 goes to position 2, which improveAt()
    // reads back as 20.
    return wholeNumber(improve / 10.0);
}

int improveAt(int position)
{
    return position * 10;
}

QString painText(int position, float increment, bool dragging)
{
    if (position == 0 && !dragging)
        return QString();
    const double pain = double(increment) * position;
    return increment < 1 ? QString::number(pain, 'f', 1) : QString::number(pain, 'f', 0);
}

QString improveText(int position, bool dragging)
{
    if (position == 0 && !dragging)
        return QString();
    return QString::number(position * 10) + u'%';
}

} // namespace FindingScales
