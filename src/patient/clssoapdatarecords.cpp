// SPDX-License-Identifier: GPL-2.0-or-later
#include "clssoapdatarecords.h"

#include "core/datasession.h"
#include "core/ignoreerrors.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "patient/soapdata.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/format.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalBlocker>

namespace {

// The created text of a new record taken from a stored one.
const QString EndOfTimeText = QStringLiteral("12/31/9999 11:59:59");

QString dataOf(const Db::Recordset &row)
{
    const QVariant data = row.value(QStringLiteral("Data"));
    return data.isNull() ? QString() : data.toString();
}

QDateTime toTheSecond(const QDateTime &when)
{
    return QDateTime(
        when.date(), QTime(when.time().hour(), when.time().minute(), when.time().second()));
}

} // namespace

clsSOAPDataRecords::clsSOAPDataRecords() = default;

clsSOAPDataRecords::~clsSOAPDataRecords() = default;

Db::Database &clsSOAPDataRecords::db() const
{
    if (database)
        return *database;
    return DataSession::publicDatabase(QStringLiteral("clsSOAPDataRecords"));
}

void clsSOAPDataRecords::ReadData()
{
    try {
        m_current = Db::Bookmark();
        if (!m_rsData.isOpen())
            m_rsData = SoapData::GetSoapData(db(), sChart, sType);
        else
            m_rsData.requery();
        int rows = 0;
        if (!m_rsData.eof()) {
            m_rsData.moveLast();
            rows = m_rsData.recordCount();
            m_rsData.moveFirst();
        }
        m_bookmarks.clear();
        if (Combo) {
            const QSignalBlocker quiet(Combo);
            Combo->clear();
            Combo->addItem(sNewRecordCaption);
        }
        m_bookmarks.append(Db::Bookmark());
        m_bookmarks.reserve(rows + 1);
        for (; !m_rsData.eof(); m_rsData.moveNext()) {
            const QVariant created = m_rsData.value(QStringLiteral("Created"));
            const QString text = created.isNull()
                ? QStringLiteral("<Empty Date Stamp>")
                : Vb::format(created.toDateTime(), QStringLiteral("General Date"));
            if (Combo) {
                const QSignalBlocker quiet(Combo);
                Combo->addItem(text);
            }
            m_bookmarks.append(m_rsData.bookmark());
        }
        if (Combo) {
            const QSignalBlocker quiet(Combo);
            Combo->setCurrentIndex(-1);
        }
    } catch (const SpinologError &error) {
        MsgBox(QStringLiteral("Unable to read records for ") + sCaption
                + QStringLiteral(".\r\n\r\n") + QStringLiteral("Operation returned:  ")
                + QString::number(error.number()) + QStringLiteral(" - ") + error.description(),
            MsgBoxStyle::Exclamation);
    }
}

QString clsSOAPDataRecords::Data()
{
    int index = Combo ? Combo->currentIndex() : -1;
    if (index < 0)
        index = 0;
    m_current = index < m_bookmarks.size() ? m_bookmarks.at(index) : Db::Bookmark();
    if (!m_rsData.isOpen() || m_bookmarks.size() <= 1)
        return QString();
    if (m_current.isValid()) {
        m_rsData.setBookmark(m_current);
        const QVariant created = m_rsData.value(QStringLiteral("Created"));
        m_created = created.isNull() ? QDateTime() : created.toDateTime();
        m_createdText = created.isNull()
            ? QString()
            : Vb::format(m_created, QStringLiteral("mm-dd-yyyy hh:nn:ss"));
        return dataOf(m_rsData);
    }
    if (m_repeat.isValid()) {
        m_rsData.setBookmark(m_repeat);
        m_repeat = Db::Bookmark();
        m_createdText = EndOfTimeText;
        return dataOf(m_rsData);
    }
    if (!bEmptyNewRecord) {
        m_rsData.moveFirst();
        m_createdText = EndOfTimeText;
        return dataOf(m_rsData);
    }
    return QString();
}

void clsSOAPDataRecords::setData(const QString &data)
{
    if (!m_rsData.isOpen())
        m_rsData = SoapData::GetSoapData(db(), sChart, sType);
    QDateTime created;
    if (!m_current.isValid()) {
        created = toTheSecond(Clock::now());
        m_createdText = Vb::format(created, QStringLiteral("General Date"));
        m_rsData.addNew();
    } else {
        m_rsData.setBookmark(m_current);
        created = m_created;
        m_rsData.edit();
    }
    m_rsData.setValue(QStringLiteral("Chart"), sChart);
    if (created.isValid())
        m_rsData.setValue(QStringLiteral("Created"), created);
    m_rsData.setValue(QStringLiteral("Type"), sType);
    m_rsData.setValue(QStringLiteral("Data"), data);
    const QString user = userName.isEmpty() ? PatientSession::currentUserId() : userName;
    SoapData::SetWriteStamp(m_rsData, user);
    m_rsData.update();
    m_current = Db::Bookmark();
    if (sType == QLatin1String("ASMT"))
        copyToMirror(data);
}

void clsSOAPDataRecords::copyToMirror(const QString &data)
{
    // The visit record is written already; the handheld's copy is extra and
    // must not turn the save into a failure.
    ignoringErrors(
        [&] { SoapData::WriteMirror(db(), sChart, sType, data, SoapData::MirrorChange::NoQueue); });
}

void clsSOAPDataRecords::select(int index)
{
    if (Combo)
        Combo->setCurrentIndex(index);
}

void clsSOAPDataRecords::setButtons()
{
    if (!Combo)
        return;
    const int index = Combo->currentIndex();
    if (LessCmd)
        LessCmd->setEnabled(index > 0);
    if (GreaterCmd)
        GreaterCmd->setEnabled(index < Combo->count() - 1);
}

void clsSOAPDataRecords::PreviousRecord()
{
    if (Combo && Combo->currentIndex() > 0)
        select(Combo->currentIndex() - 1);
    setButtons();
}

void clsSOAPDataRecords::NextRecord()
{
    if (Combo && Combo->currentIndex() < Combo->count() - 1)
        select(Combo->currentIndex() + 1);
    setButtons();
}

void clsSOAPDataRecords::NewRecord()
{
    if (!Combo || Combo->count() == 0)
        return;
    select(0);
    setButtons();
}

void clsSOAPDataRecords::DeleteRecord()
{
    const WaitCursor busy;
    const int selected = Combo ? Combo->currentIndex() : -1;
    if (m_current.isValid()) {
        m_rsData.setBookmark(m_current);
        m_rsData.remove();
        ReadData();
    }
    const int count = Combo ? Combo->count() : 0;
    if (selected >= 0 && selected < count)
        select(selected);
    else if (selected - 1 >= 0 && selected - 1 <= count - 1)
        select(selected - 1);
    else
        select(0);
}

void clsSOAPDataRecords::Repeat()
{
    m_repeat = m_current;
    NewRecord();
}
