// SPDX-License-Identifier: GPL-2.0-or-later
#include "visitrecordwindow.h"

#include "core/datasession.h"
#include "patient/patientsession.h"
#include "patient/soapdata.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/error/spinologerror.h"

using namespace Qt::StringLiterals;

// Edits one visit record of a chart as a tagged data string. readData() loads the row into
// m_stored, showRecord() passes that copy to the bound controls and then to showData(), and
// writeRecord() gathers both again and saves them. The lambda set here looks up the newest version
// in the database with the chart current at the time of the call, while readData() reports the
// version it read.
VisitRecordWindow::VisitRecordWindow(PatientWindowKind kind, QString type, QWidget *parent)
    : PatientWindow(std::move(kind), parent)
    , m_type(std::move(type))
{
    record().setStoredVersion([this] {
        return SoapData::NewestVersion(DataSession::publicDatabase(objectName()), chart(), m_type);
    });
}

VisitRecordWindow::~VisitRecordWindow() = default;

void VisitRecordWindow::readData()
{
    // Cleared before the query, so that a chart without a row does not keep the data of the
    // previous read.
    m_stored = TaggedData();
    m_hasRow = false;
    Db::Recordset rows
        = SoapData::GetSoapData(DataSession::publicDatabase(objectName()), chart(), m_type);
    // Remembered before the test for a row, so that a chart without a record also has its version
    // noted.
    record().rememberStoredVersion(SoapData::RecordVersion(rows));
    if (rows.eof())
        return;
    m_hasRow = true;
    const QVariant stored = rows.value(u"Data"_s);
    m_stored = TaggedData::parse(Db::textOf(stored));
}

void VisitRecordWindow::showRecord()
{
    bindings().showTags(m_stored);
    showData(m_stored);
}

void VisitRecordWindow::writeRecord()
{
    // The bound controls come first; collectData() then works on their result and can add to it or
    // replace it.
    TaggedData record = bindings().tags();
    collectData(record);
    // The row is opened for the write alone: its lock lasts the save.
    Db::Recordset rows
        = SoapData::GetSoapData(DataSession::publicDatabase(objectName()), chart(), m_type);
    // The fresh query decides between adding and editing, not m_hasRow. Chart, type and creation
    // time are set on a new row only.
    if (rows.eof()) {
        rows.addNew();
        rows.setValue(u"Chart"_s, chart());
        rows.setValue(u"Type"_s, m_type);
        rows.setValue(u"Created"_s, Clock::nowToTheSecond());
    } else {
        rows.edit();
    }
    rows.setValue(u"Data"_s, record.toString());
    SoapData::SetWriteStamp(rows, PatientSession::currentUserId());
    rows.update();
    // The copy in memory follows only after update() has returned.
    m_stored = record;
    m_hasRow = true;
}
