// SPDX-License-Identifier: GPL-2.0-or-later
#include "datedrecordwindow.h"

#include "patient/recordlistpicker.h"

// Ties a window's list and step buttons to its dated records: the picker works directly on
// m_records and on the record() of PatientWindow, and each entry picked goes on to
// pickerChanged(). setUpPicker() must run before openRecords(), which opens that picker after
// setting the caption and chart it reads with.
DatedRecordWindow::DatedRecordWindow(
    PatientWindowKind kind, const QString &type, const QString &newRecordCaption, QWidget *parent)
    : PatientWindow(std::move(kind), parent)
    , m_records(QString(), type)
{
    m_records.sNewRecordCaption = newRecordCaption;
}

DatedRecordWindow::~DatedRecordWindow() = default;

void DatedRecordWindow::setUpPicker(
    QComboBox *list, QAbstractButton *previous, QAbstractButton *next)
{
    m_picker = new RecordListPicker(list, previous, next, this);
    m_picker->setSource(&m_records);
    m_picker->setRecord(&PatientWindow::record());
    m_picker->setQuestion([this] { return dirty().QuerySaveChanges(); });
    connect(m_picker, &RecordListPicker::entryPicked, this, [this] { pickerChanged(); });
}

void DatedRecordWindow::openRecords(const QString &caption)
{
    m_records.sCaption = caption;
    m_records.setChart(chart());
    m_picker->open();
}
