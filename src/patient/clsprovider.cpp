// SPDX-License-Identifier: GPL-2.0-or-later
#include "patient/clsprovider.h"

#include "controls/fieldprocedures.h"
#include "core/datasession.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"

namespace {

QString orEmpty(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QString orBlank(const QVariant &value)
{
    return value.isNull() ? QStringLiteral(" ") : value.toString();
}

bool present(const QString &part)
{
    return !part.isEmpty() && part != QLatin1String(" ");
}

} // namespace

void clsProvider::setId(const QString &id)
{
    if (id == m_id)
        return;
    m_id = id;
    m_read = false;
    m_rows = Db::Recordset();
}

void clsProvider::clear()
{
    for (QString *text : { &m_address, &m_casual, &m_city, &m_clinic, &m_ein, &m_formal, &m_fax,
             &m_grp, &m_phone, &m_pin, &m_ssn, &m_state, &m_stateLicense, &m_tin, &m_zipCode,
             &m_managerTitle, &m_managerFirst, &m_managerMI, &m_managerLast })
        text->clear();
    m_cityTaxRate = 0;
    m_stateTaxRate = 0;
}

void clsProvider::read()
{
    if (m_read)
        return;
    Db::QueryDef query = dataSession().gPublicDB->queryDef(QStringLiteral("qryProviderPersonal"));
    query.setParameter(QStringLiteral("id"), m_id);
    m_rows = query.openRecordset(Db::RecordsetType::Dynaset);
    m_read = true;
    if (m_rows.eof()) {
        clear();
        ErrorBeep();
        MsgBox(QLatin1String("Provider ") + m_id
                + QLatin1String(
                    " could not be read from the catalog.\r\nPlease contact Customer Service."),
            MsgBoxStyle::Information);
        return;
    }
    const Db::Recordset &row = m_rows;
    m_clinic = orEmpty(row.value(QStringLiteral("Clinic")));
    m_fax = FormatPhoneNumber(row.value(QStringLiteral("Fax")));
    m_formal = orEmpty(row.value(QStringLiteral("Name")));
    m_casual = orBlank(row.value(QStringLiteral("Casual")));
    m_address = orEmpty(row.value(QStringLiteral("Address")));
    m_city = orEmpty(row.value(QStringLiteral("City")));
    m_state = orEmpty(row.value(QStringLiteral("State")));
    m_zipCode = FormatZipCode(row.value(QStringLiteral("Zip"))).toString();
    m_phone = FormatPhoneNumber(row.value(QStringLiteral("Phone")));
    m_tin = orBlank(row.value(QStringLiteral("FID")));
    m_ein = orBlank(row.value(QStringLiteral("EID")));
    m_ssn = FormatSSN(row.value(QStringLiteral("SSN"))).toString();
    m_stateLicense = orBlank(row.value(QStringLiteral("StateLicense")));
    m_pin = orBlank(row.value(QStringLiteral("PIN")));
    m_grp = orBlank(row.value(QStringLiteral("GRP")));
    const QVariant cityRate = row.value(QStringLiteral("CityTaxRate"));
    m_cityTaxRate = cityRate.isNull() ? 0.0f : cityRate.toFloat();
    const QVariant stateRate = row.value(QStringLiteral("StateTaxRate"));
    m_stateTaxRate = stateRate.isNull() ? 0.0f : stateRate.toFloat();
    m_managerTitle = orEmpty(row.value(QStringLiteral("ManagerTitle")));
    m_managerFirst = orEmpty(row.value(QStringLiteral("ManagerFirst")));
    m_managerMI = orEmpty(row.value(QStringLiteral("ManagerMI")));
    m_managerLast = orEmpty(row.value(QStringLiteral("ManagerLast")));
}

QString clsProvider::Address()
{
    read();
    return m_address;
}

QString clsProvider::Casual()
{
    read();
    return m_casual;
}

QString clsProvider::City()
{
    read();
    return m_city;
}

QString clsProvider::Clinic()
{
    read();
    return m_clinic;
}

QString clsProvider::EIN()
{
    read();
    return m_ein;
}

QString clsProvider::Formal()
{
    read();
    return m_formal;
}

QString clsProvider::Fax()
{
    read();
    return m_fax;
}

QString clsProvider::GRP()
{
    read();
    return m_grp;
}

QString clsProvider::Phone()
{
    read();
    return m_phone;
}

QString clsProvider::PIN()
{
    read();
    return m_pin;
}

QString clsProvider::SSN()
{
    read();
    return m_ssn;
}

QString clsProvider::State()
{
    read();
    return m_state;
}

QString clsProvider::StateLicense()
{
    read();
    return m_stateLicense;
}

QString clsProvider::TIN()
{
    read();
    return m_tin;
}

QString clsProvider::ZipCode()
{
    read();
    return m_zipCode;
}

float clsProvider::CityTaxRate()
{
    read();
    return m_cityTaxRate;
}

float clsProvider::StateTaxRate()
{
    read();
    return m_stateTaxRate;
}

QString clsProvider::FullAddress()
{
    read();
    QString full = m_address;
    if (present(m_city))
        full += QChar(11) + m_city + QLatin1String(", ");
    if (present(m_state))
        full += m_state + QLatin1String("  ");
    if (present(m_zipCode))
        full += m_zipCode;
    return full;
}

QString clsProvider::ManagerFullName()
{
    read();
    return BuildFullName(m_managerLast, m_managerFirst, m_managerMI, QString(), QString());
}
