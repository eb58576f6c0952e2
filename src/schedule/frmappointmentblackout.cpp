// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmappointmentblackout.h"

#include "controls/textlimit.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "platform/vb/format.h"
#include "schedule/blackoutranges.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Collects a remark for a chosen time range and hands both to the blackout storage. The range and
// provider must be in place through setSelection before Save is pressed, because save takes them
// from the members as they then stand. The dialog is accepted only after a write without failure,
// so an accepted result tells the opener that the markers were stored.
const QString ObjectName = u"frmAppointmentBlackout"_s;
constexpr int RemarkLength = 50;

// A null buddy is allowed and leaves the caption unlinked, as for the two read-only times.
QLabel *captionFor(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

frmAppointmentBlackout::frmAppointmentBlackout(QWidget *parent)
    : QDialog(parent)
    , m_txtFrom(new QLabel(this))
    , m_txtThrough(new QLabel(this))
    , m_txtRemarks(new QLineEdit(this))
    , m_cButtonSave(new QPushButton(u"&Save"_s, this))
{
    setObjectName(ObjectName);
    setWindowTitle(u"Blackout Appointment Range"_s);
    m_txtFrom->setObjectName(u"txtFrom"_s);
    m_txtFrom->setAccessibleName(u"From"_s);
    m_txtThrough->setObjectName(u"txtThrough"_s);
    m_txtThrough->setAccessibleName(u"Through"_s);
    m_txtRemarks->setObjectName(u"txtRemarks"_s);
    m_txtRemarks->setAccessibleName(u"Remarks"_s);
    // The remark's 50 characters, and never a NUL, which no column keeps.
    TextLimit::apply(m_txtRemarks, RemarkLength);
    m_cButtonSave->setObjectName(u"cButtonSave"_s);
    m_cButtonSave->setDefault(true);

    auto *form = new QFormLayout;
    form->addRow(captionFor(this, u"From"_s, nullptr), m_txtFrom);
    form->addRow(captionFor(this, u"Through"_s, nullptr), m_txtThrough);
    form->addRow(captionFor(this, u"Remarks"_s, m_txtRemarks), m_txtRemarks);
    // Wide enough for about 50 average characters, so a full remark usually shows without
    // scrolling.
    m_txtRemarks->setMinimumWidth(m_txtRemarks->fontMetrics().averageCharWidth() * RemarkLength);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cButtonSave);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setTabOrder(m_txtRemarks, m_cButtonSave);

    // The result is dropped here: on false the dialog simply stays open with the remark still in
    // it.
    connect(m_cButtonSave, &QPushButton::clicked, this, [this] { save(); });
}

frmAppointmentBlackout::~frmAppointmentBlackout() = default;

// Setting the public members directly would leave the two labels out of step with what save
// writes. The labels carry no date: 14:05 shows as 2:05 pm whatever the day.
void frmAppointmentBlackout::setSelection(
    qint16 selectionType, const QDateTime &start, const QDateTime &end, const QString &provider)
{
    m_SelectionType = selectionType;
    m_dtStart = start;
    m_dtEnd = end;
    m_ProviderID = provider;
    m_txtFrom->setText(Vb::format(start, u"h:nn am/pm"_s));
    m_txtThrough->setText(Vb::format(end, u"h:nn am/pm"_s));
}

bool frmAppointmentBlackout::save()
{
    const BlackoutRanges::Blackout blackout { .selectionType = m_SelectionType,
        .start = m_dtStart,
        .end = m_dtEnd,
        .provider = m_ProviderID,
        .remarks = m_txtRemarks->text() };
    ErrorTrap trap(ObjectName, u"cButtonSave_Click"_s);
    trap.setMessage(u"Unable to save the blackout."_s);
    // Both the return value and the trap's failed state are tested, so accept() is not reached
    // after a failure that only one of them shows.
    if (!trap.run(10,
            [&] {
                BlackoutRanges::save(
                    DataSession::publicDatabase(ObjectName), *dataSession().gWorkspace, blackout);
            })
        || trap.failed())
        return false;
    accept();
    return true;
}
