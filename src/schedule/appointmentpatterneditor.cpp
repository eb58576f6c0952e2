// SPDX-License-Identifier: GPL-2.0-or-later
#include "appointmentpatterneditor.h"

#include "controls/editedrecord.h"
#include "controls/indexedrows.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "platform/widgets/unboundrowsource.h"
#include "schedule/appointmentpattern.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

using namespace Qt::StringLiterals;

// The appointments of the repeat pattern; bookmark = position.
class AppointmentPatternEditor::Rows : public UnboundRowSource
{
public:
    // Shows and edits the appointments of a repeat pattern in an unbound grid. The editor's
    // controls supply the days, frequency and visits, PatternCreate() replaces m_pattern with the
    // result, and this row source reads the same list by position. Remarks typed in the grid go
    // back into that list, so after it is replaced or emptied the grid must be rebound.
    explicit Rows(QList<AppointmentRecord> &pattern)
        : m_pattern(pattern)
    { }

    void UnboundReadData(UnboundRowBuffer &rowBuf, const QVariant &start, bool prior) override;
    void UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation) override;

private:
    QList<AppointmentRecord> &m_pattern;
};

void AppointmentPatternEditor::Rows::UnboundReadData(
    UnboundRowBuffer &rowBuf, const QVariant &start, bool prior)
{
    // `row` is the place in the buffer being filled, `position` the index in the pattern.
    readIndexedRows(rowBuf, start, prior, int(m_pattern.size()), [&](int row, int position) {
        const AppointmentRecord &apt = m_pattern.at(position);
        QStringList plan;
        for (const PlanLine &line : apt.PlanLines) {
            // Unused plan lines are left out, so the joined text has no empty entries between its
            // commas.
            if (!line.ID.isEmpty())
                plan.append(line.ID);
        }
        rowBuf.setValue(row, PatternApt, AppointmentPattern::appointmentText(apt.Apt));
        rowBuf.setValue(row, PatternProvider, apt.Provider);
        rowBuf.setValue(row, PatternSlot, apt.Slot);
        rowBuf.setValue(row, PatternPlan, plan.join(u", "_s));
        rowBuf.setValue(row, PatternRemark, apt.Remarks);
    });
}

void AppointmentPatternEditor::Rows::UnboundWriteData(
    UnboundRowBuffer &rowBuf, const QVariant &writeLocation)
{
    const int position = writeLocation.toInt();
    // A null remark leaves the stored one alone, while an empty text replaces it.
    if (position >= 0 && position < m_pattern.size() && !rowBuf.value(0, PatternRemark).isNull())
        m_pattern[position].Remarks = rowBuf.value(0, PatternRemark).toString();
}

// Builds the columns in the order of the Column enum, whose values serve as column indexes
// throughout. Rows only binds its reference to m_pattern here: that member is declared after
// m_rows and is not constructed yet, so the constructor of Rows must not read it.
AppointmentPatternEditor::AppointmentPatternEditor(const Controls &controls,
    const AppointmentRecord &working, EditedRecord &record, QObject *parent)
    : QObject(parent)
    , m_controls(controls)
    , m_working(working)
    , m_record(record)
    , m_rows(std::make_unique<Rows>(m_pattern))
{
    const QStringList columns { u"Appointment"_s, u"Provider"_s, u"Slot"_s, u"Plan"_s,
        u"Remark"_s };
    for (int c = 0; c < columns.size(); ++c) {
        UnboundGridColumn column;
        column.name = columns.at(c);
        column.caption = columns.at(c);
        // The remark is the one column UnboundWriteData() stores, so the others are locked.
        column.locked = c != PatternRemark;
        column.width = c == PatternApt ? 140 : (c == PatternRemark ? 200 : 70);
        m_controls.appointments->addColumn(column);
    }
    m_controls.appointments->setAllowAddNew(false);
    m_controls.appointments->setAllowDelete(false);

    // clicked comes from the user and not from setChecked(), so code that ticks days must call
    // PatternEnable() itself, as PatternClear() does.
    for (QCheckBox *day : m_controls.days)
        connect(day, &QCheckBox::clicked, this, &AppointmentPatternEditor::PatternEnable);
    connect(m_controls.frequency, &QComboBox::currentIndexChanged, this,
        &AppointmentPatternEditor::PatternEnable);
    connect(m_controls.visits, &QComboBox::currentIndexChanged, this,
        &AppointmentPatternEditor::PatternEnable);
    // The record is marked here and not in PatternCreate(), so a direct call to that method leaves
    // it unmarked.
    connect(m_controls.create, &QPushButton::clicked, this, [this] {
        PatternCreate();
        m_record.markModified();
    });
    connect(m_controls.clear, &QPushButton::clicked, this, &AppointmentPatternEditor::PatternClear);
    connect(m_controls.appointments, &UnboundGrid::AfterColUpdate, this,
        &AppointmentPatternEditor::cellChanged);
}

AppointmentPatternEditor::~AppointmentPatternEditor()
{
    // The grid asks its source while it goes; the source goes after it.
    m_controls.appointments->releaseSource(m_rows.get(), this);
}

void AppointmentPatternEditor::showAppointments()
{
    m_controls.appointments->setSource(m_rows.get());
}

std::array<bool, 6> AppointmentPatternEditor::patternDays() const
{
    std::array<bool, 6> days {};
    for (int d = 0; d < 6; ++d)
        days[d] = m_controls.days[d]->isChecked();
    return days;
}

void AppointmentPatternEditor::PatternClear()
{
    {
        // Refilling a combo box changes its current index several times; the blockers keep
        // PatternEnable() from running on half-filled lists.
        const QSignalBlocker frequency(m_controls.frequency);
        const QSignalBlocker visits(m_controls.visits);
        m_controls.frequency->clear();
        m_controls.frequency->addItems(AppointmentPattern::frequencyTexts());
        m_controls.frequency->setCurrentIndex(0);
        m_controls.visits->clear();
        for (int n = 1; n <= 15; ++n)
            m_controls.visits->addItem(QString::number(n));
        // Adding items to an empty combo box selects the first one. Going back to -1 keeps
        // "Create" disabled until a number of visits is chosen.
        m_controls.visits->setCurrentIndex(-1);
    }
    const int weekday = m_working.Apt.date().dayOfWeek(); // Monday 1 ... Sunday 7
    // A Sunday appointment has weekday 7 and so ticks no box.
    for (int d = 0; d < 6; ++d)
        m_controls.days[d]->setChecked(d + 1 == weekday);
    PatternEnable();
    m_pattern.clear();
    m_controls.appointments->cancelRow();
    m_controls.appointments->rebind();
}

void AppointmentPatternEditor::PatternEnable()
{
    const std::array<bool, 6> days = patternDays();
    // setOnFile() only stores its flag, so a change of patient shows on the button after the next
    // call of this method.
    m_controls.create->setEnabled(m_onFile
        && std::any_of(days.cbegin(), days.cend(), [](bool day) { return day; })
        && m_controls.frequency->currentIndex() >= 0 && m_controls.visits->currentIndex() >= 0);
}

void AppointmentPatternEditor::PatternCreate()
{
    // The row being edited is cancelled before the list is replaced, because its bookmark is a
    // mere position and could fall on a different appointment in the new list.
    m_controls.appointments->cancelRow();
    // The visits list starts at 1, so index 9 asks for 10 visits. Slot count and remark are copied
    // as they stand now; changing those controls later does not alter appointments already made.
    m_pattern = AppointmentPattern::create(m_working, patternDays(),
        AppointmentPattern::frequencyWeeks(m_controls.frequency->currentIndex()),
        m_controls.visits->currentIndex() + 1, m_controls.slotCount->value(),
        m_controls.remark->currentText());
    m_controls.appointments->rebind();
}

void AppointmentPatternEditor::cellChanged(int column)
{
    const QVariant bookmark = m_controls.appointments->bookmark();
    if (column != PatternRemark || bookmark.isNull())
        return;
    const int position = bookmark.toInt();
    // Stores the remark as soon as the cell is updated, so appointments() has it without waiting
    // for the grid to write the row.
    if (position >= 0 && position < m_pattern.size())
        m_pattern[position].Remarks = m_controls.appointments->cellText(PatternRemark);
    m_record.markModified();
}
