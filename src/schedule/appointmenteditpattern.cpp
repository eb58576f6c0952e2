// SPDX-License-Identifier: GPL-2.0-or-later
// The appointment editor's weekly repeat pattern: its days, frequency and
// number of visits, and the grid of the appointments it makes.
#include "frmappointmentedit.h"
#include "frmappointmentedit_p.h"
#include "ui_frmappointmentedit.h"

#include "controls/indexedrows.h"
#include "patient/editedrecord.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "schedule/appointmentpattern.h"

using namespace AppointmentEditInternal;

void PatternRows::UnboundReadData(UnboundRowBuffer &rowBuf, const QVariant &start, bool prior)
{
    readIndexedRows(rowBuf, start, prior, int(m_form.m_pattern.size()), [&](int row, int position) {
        const AppointmentRecord &apt = m_form.m_pattern.at(position);
        QStringList plan;
        for (const PlanLine &line : apt.PlanLines) {
            if (!line.ID.isEmpty())
                plan.append(line.ID);
        }
        rowBuf.setValue(row, PatternApt, AppointmentPattern::appointmentText(apt.Apt));
        rowBuf.setValue(row, PatternProvider, apt.Provider);
        rowBuf.setValue(row, PatternSlot, apt.Slot);
        rowBuf.setValue(row, PatternPlan, plan.join(QStringLiteral(", ")));
        rowBuf.setValue(row, PatternRemark, apt.Remarks);
    });
}

void PatternRows::UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation)
{
    const int position = writeLocation.toInt();
    if (position >= 0 && position < m_form.m_pattern.size()
        && !rowBuf.value(0, PatternRemark).isNull())
        m_form.m_pattern[position].Remarks = rowBuf.value(0, PatternRemark).toString();
}

std::array<bool, 6> frmAppointmentEdit::patternDays() const
{
    return { ui->cPatternDays_0->isChecked(), ui->cPatternDays_1->isChecked(),
        ui->cPatternDays_2->isChecked(), ui->cPatternDays_3->isChecked(),
        ui->cPatternDays_4->isChecked(), ui->cPatternDays_5->isChecked() };
}

void frmAppointmentEdit::PatternClear()
{
    {
        const QSignalBlocker frequency(ui->cPatternFrequency);
        const QSignalBlocker visits(ui->cPatternVisits);
        ui->cPatternFrequency->clear();
        ui->cPatternFrequency->addItems(AppointmentPattern::frequencyTexts());
        ui->cPatternFrequency->setCurrentIndex(0);
        ui->cPatternVisits->clear();
        for (int n = 1; n <= 15; ++n)
            ui->cPatternVisits->addItem(QString::number(n));
        ui->cPatternVisits->setCurrentIndex(-1);
    }
    QCheckBox *days[] = { ui->cPatternDays_0, ui->cPatternDays_1, ui->cPatternDays_2,
        ui->cPatternDays_3, ui->cPatternDays_4, ui->cPatternDays_5 };
    const int weekday = m_working.Apt.date().dayOfWeek(); // Monday 1 ... Sunday 7
    for (int d = 0; d < 6; ++d)
        days[d]->setChecked(d + 1 == weekday);
    PatternEnable();
    m_pattern.clear();
    ui->cPatternAppointments->cancelRow();
    ui->cPatternAppointments->rebind();
}

void frmAppointmentEdit::PatternEnable()
{
    const std::array<bool, 6> days = patternDays();
    ui->cCommand_0->setEnabled(isOnFile()
        && std::any_of(days.cbegin(), days.cend(), [](bool day) { return day; })
        && ui->cPatternFrequency->currentIndex() >= 0 && ui->cPatternVisits->currentIndex() >= 0);
}

void frmAppointmentEdit::PatternCreate()
{
    ui->cPatternAppointments->cancelRow();
    m_pattern = AppointmentPattern::create(m_working, patternDays(),
        AppointmentPattern::frequencyWeeks(ui->cPatternFrequency->currentIndex()),
        ui->cPatternVisits->currentIndex() + 1, ui->cTimeSlotSpin->value(),
        ui->cRemark->currentText());
    ui->cPatternAppointments->rebind();
}

void frmAppointmentEdit::patternCellChanged(int column)
{
    const QVariant bookmark = ui->cPatternAppointments->bookmark();
    if (column != PatternRemark || bookmark.isNull())
        return;
    const int position = bookmark.toInt();
    if (position >= 0 && position < m_pattern.size())
        m_pattern[position].Remarks = ui->cPatternAppointments->cellText(PatternRemark);
    m_record->markModified();
}
