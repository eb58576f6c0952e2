// SPDX-License-Identifier: GPL-2.0-or-later
#include "appointmentpattern.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace AppointmentPattern {

namespace {

// Turns a weekly repeat pattern into unsaved appointments and supplies the texts for choosing and
// listing them. A position in frequencyTexts() is looked up in Weeks by frequencyWeeks(), so both
// lists must keep the same order: position 4 is "Every 6 weeks" and gives 6. create() then walks
// week by week from the working appointment.
constexpr std::array<int, 6> Weeks { 1, 2, 3, 4, 6, 8 };

} // namespace

QStringList frequencyTexts()
{
    return { u"Every week"_s, u"Every 2 weeks"_s, u"Every 3 weeks"_s, u"Every 4 weeks"_s,
        u"Every 6 weeks"_s, u"Every 8 weeks"_s };
}

int frequencyWeeks(int position)
{
    return position >= 0 && position < int(Weeks.size()) ? Weeks[position] : 1;
}

QList<AppointmentRecord> create(const AppointmentRecord &working, const std::array<bool, 6> &days,
    int weeks, int visits, int slot, const QString &remark)
{
    QList<AppointmentRecord> list;
    // Without a checked day, or with a step of 0 weeks, the loop below might never fill the
    // visits.
    if (std::none_of(days.cbegin(), days.cend(), [](bool day) { return day; }) || weeks < 1)
        return list;
    // The Saturday before the appointment's week (Sunday to Saturday), at
    // its time of day: Sunday goes back one day, Saturday seven.
    const int weekday = working.Apt.date().dayOfWeek() % 7 + 1; // Sunday 1 ... Saturday 7
    QDateTime weekStart = working.Apt.addDays(-weekday);
    while (list.size() < visits) {
        for (int d = 0; d < 6 && list.size() < visits; ++d) {
            // From that Saturday, Monday is 2 days on and Saturday 7. For Wednesday 6 March 2024
            // weekStart is 2 March; with Monday and Wednesday checked, 2 weeks and 3 visits, 4
            // March is skipped as too early, and 6, 18 and 20 March are taken.
            const QDateTime candidate = weekStart.addDays(d + 2);
            if (!days[d] || candidate < working.Apt)
                continue;
            AppointmentRecord appointment;
            appointment.Chart = working.Chart;
            appointment.Name = working.Name;
            appointment.Provider = working.Provider;
            appointment.Apt = candidate;
            appointment.Slot = slot;
            appointment.Remarks = remark;
            appointment.PlanLines = working.PlanLines;
            list.append(appointment);
        }
        weekStart = weekStart.addDays(7 * weeks);
    }
    return list;
}

QString appointmentText(const QDateTime &apt)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(apt.time(), u"hh:mm AP"_s).left(5)
        + english.toString(apt.date(), u" dd, MMM (ddd)"_s);
}

} // namespace AppointmentPattern
