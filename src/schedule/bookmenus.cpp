// SPDX-License-Identifier: GPL-2.0-or-later
#include "bookmenus.h"

#include "core/modappointmentpatient.h"
#include "platform/vb/format.h"
#include "schedule/appointmentmoves.h"

#include <QAction>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace BookMenus {

namespace {

const QString BlackoutName = u"Blackout"_s;
const QString BlackoutChart = u"%%Blackout"_s;
constexpr int OpenPatientItems = 3;

// Text from the records shown as it is: "&" is no access key.
QString literal(QString text)
{
    return text.replace(u'&', u"&&"_s);
}

// Every item shown and enabled, as designed; the rules then change some.
void resetItems(const QMenu &menu)
{
    for (QAction *each : menu.actions()) {
        each->setVisible(true);
        each->setEnabled(true);
    }
}

void setItem(const QMenu &menu, int index, const QString &caption)
{
    if (QAction *found = item(menu, index))
        found->setText(caption);
}

void showItem(const QMenu &menu, int index, bool shown)
{
    if (QAction *found = item(menu, index))
        found->setVisible(shown);
}

void enableItem(const QMenu &menu, int index, bool enabled)
{
    if (QAction *found = item(menu, index))
        found->setEnabled(enabled);
}

} // namespace

bool isPatientOnFile(const QString &chart)
{
    return !chart.isEmpty() && !HasDoubleStarPrefix(chart) && !HasDoublePercentPrefix(chart);
}

QAction *item(const QMenu &menu, int index)
{
    const QString name = menu.objectName() + u"Item_"_s + QString::number(index);
    for (QAction *each : menu.actions()) {
        if (each->objectName() == name)
            return each;
    }
    return nullptr;
}

void prepareSchedule(QMenu &menu, const ScheduleState &state)
{
    resetItems(menu);
    setItem(menu, 0, Vb::format(state.slotTime, u"h:nn am/pm dddd, mmmm d"_s));

    // The book's own patient; a potential patient or a pseudo-patient such
    // as a blackout marker cannot be booked again from here.
    const bool ownPatient = !state.patient.isEmpty();
    showItem(menu, 2, ownPatient);
    if (ownPatient) {
        setItem(menu, 2, u"Schedule "_s + literal(state.patient));
        enableItem(menu, 2, isPatientOnFile(state.chart));
    }
    showItem(menu, 3, state.pickedUp);
    if (state.pickedUp) {
        AppointmentRecord pickedUp;
        pickedUp.Apt = state.pickedUpTime;
        setItem(menu, 3, AppointmentMoves::moveCaption(pickedUp));
    }
    showItem(menu, 4, ownPatient);

    // The other open patients, each in the item of its table position.
    bool anyOther = false;
    for (int i = 0; i < OpenPatientItems; ++i) {
        const bool other
            = i < state.openPatients.size() && state.openPatients.at(i).chart != state.chart;
        showItem(menu, 5 + i, other);
        if (other)
            setItem(menu, 5 + i, u"Schedule "_s + literal(state.openPatients.at(i).name));
        anyOther = anyOther || other;
    }
    showItem(menu, 8, anyOther);
    enableItem(menu, 11, !state.composite);
}

void prepareAppointment(QMenu &menu, const AppointmentState &state)
{
    resetItems(menu);
    const bool pseudo = HasDoublePercentPrefix(state.chart);
    // Both ends of a blackout are blackout rows, the end marker without a
    // name of its own included.
    const QString name = state.chart == BlackoutChart ? BlackoutName : state.name;
    setItem(
        menu, 0, literal(name) + u": "_s + Vb::format(state.apt, u"h:nn am/pm, dddd, mmmm d"_s));
    const bool potential = HasDoubleStarPrefix(state.chart);
    // A range is lifted from its start (or one-row) marker.
    const bool marker
        = !state.composite && pseudo && state.name == BlackoutName && !state.multipleSelection;
    enableItem(menu, 5, potential);
    enableItem(menu, 6, marker);
    // A potential patient's appointment and a range's start marker offer
    // only their own command. A blackout's rows are never moved, resolved or
    // edited, in any view: that would lift part of the blackout.
    const bool ownCommand = potential || marker;
    for (const int index : { 2, 3, 4 })
        enableItem(menu, index, !ownCommand && !pseudo);
    enableItem(menu, 8, !ownCommand);
}

void prepareHistory(QMenu &menu, const HistoryState &state)
{
    resetItems(menu);
    setItem(menu, 0, Vb::format(state.apt, u"h:nn am/pm, dddd, mmmm d, yyyy"_s));
    enableItem(menu, 2, !HasDoubleStarPrefix(state.bookChart));
}

} // namespace BookMenus
