// SPDX-License-Identifier: GPL-2.0-or-later
#include "datedrecordpager.h"

#include "core/msgbox.h"
#include "patient/patientwindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalBlocker>

DatedRecordPager::DatedRecordPager(
    PatientWindow *window, QComboBox *picker, QAbstractButton *newer, QAbstractButton *older)
    : QObject(window)
    , m_window(window)
    , m_picker(picker)
{
    m_records.Combo = picker;
    m_records.LessCmd = newer;
    m_records.GreaterCmd = older;
    connect(picker, &QComboBox::currentIndexChanged, this, &DatedRecordPager::pickerChanged);
    connect(newer, &QAbstractButton::clicked, this, [this] { m_records.PreviousRecord(); });
    connect(older, &QAbstractButton::clicked, this, [this] { m_records.NextRecord(); });
}

DatedRecordPager::~DatedRecordPager() = default;

void DatedRecordPager::open(
    const QString &type, const QString &newRecordCaption, bool emptyNewRecord)
{
    m_records.sChart = m_window->chart();
    m_records.sType = type;
    m_records.sCaption = m_window->kind().designCaption;
    m_records.sNewRecordCaption = newRecordCaption;
    m_records.bEmptyNewRecord = emptyNewRecord;
    m_records.ReadData();
    select(0);
}

bool DatedRecordPager::showsStored() const
{
    return m_shown > 0;
}

void DatedRecordPager::write(const QString &data)
{
    const bool added = !showsStored();
    m_records.setData(data);
    m_records.ReadData();
    // A new record is the newest: it follows the new-record entry.
    select(added ? 1 : m_shown);
    m_records.Data();
    m_lastWriteAdded = added;
}

void DatedRecordPager::select(int index)
{
    if (m_picker) {
        const QSignalBlocker quiet(m_picker);
        m_picker->setCurrentIndex(index);
    }
    m_shown = index;
    setButtons();
}

void DatedRecordPager::setButtons()
{
    if (!m_picker)
        return;
    const int index = m_picker->currentIndex();
    if (m_records.LessCmd)
        m_records.LessCmd->setEnabled(index > 0);
    if (m_records.GreaterCmd)
        m_records.GreaterCmd->setEnabled(index < m_picker->count() - 1);
}

bool DatedRecordPager::mayLeave(int &index)
{
    if (!m_window->isDirty())
        return true;
    const int answer = MsgBox(QStringLiteral("Would you like to save your changes to ")
            + m_window->windowTitle() + QStringLiteral("?"),
        MsgBoxStyle::YesNoCancel | MsgBoxStyle::Question);
    if (answer == MsgBoxAnswer::No)
        return true;
    if (answer != MsgBoxAnswer::Yes)
        return false;
    m_lastWriteAdded = false;
    if (!m_window->Update())
        return false;
    // The saved new record now stands among the stored ones.
    if (m_lastWriteAdded && index > 0)
        ++index;
    return true;
}

void DatedRecordPager::pickerChanged(int index)
{
    if (index == m_shown)
        return;
    if (!mayLeave(index)) {
        select(m_shown);
        return;
    }
    select(index);
    Q_EMIT show();
}

void DatedRecordPager::newRecord()
{
    int index = 0;
    if (m_shown != 0) {
        if (m_picker)
            m_picker->setCurrentIndex(0);
        return;
    }
    if (!mayLeave(index))
        return;
    select(0);
    Q_EMIT show();
}

void DatedRecordPager::deleteRecord()
{
    if (!showsStored())
        return;
    m_records.Data();
    const QSignalBlocker quiet(m_picker);
    m_records.DeleteRecord();
    m_shown = m_picker ? qMax(0, m_picker->currentIndex()) : 0;
    setButtons();
    Q_EMIT show();
}
