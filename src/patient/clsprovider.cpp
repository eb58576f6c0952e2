// SPDX-License-Identifier: GPL-2.0-or-later
#include "patient/clsprovider.h"

#include "controls/fieldprocedures.h"
#include "core/datasession.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"

using namespace Qt::StringLiterals;

namespace {

// Serves one provider's stored values, fetched lazily: each getter that returns a stored value
// calls read() first, and read() queries the database only if the current id has not been read
// yet. Changing the id only marks the values as unread, so the old texts stay in the fields until
// the next getter replaces or clears them. An id without a row counts as read too, with all values
// emptied. FullAddress() and ManagerFullName() put their texts together anew on each call from the
// same fields.
QString orBlank(const QVariant &value)
{
    return value.isNull() ? u" "_s : value.toString();
}

// Only the empty string and exactly one blank count as absent; two blanks would pass as a value.
bool present(const QString &part)
{
    return !part.isEmpty() && part != QLatin1String(" ");
}

} // namespace

void clsProvider::setId(const QString &id)
{
    // Setting the same id again keeps the values already read and costs no new query.
    if (id == m_id)
        return;
    m_id = id;
    m_read = false;
    m_rows = Db::Recordset();
}

// Leaves the id and the read flag alone, so read() can empty the values and still count the id as
// done.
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
    Db::QueryDef query = dataSession().gPublicDB->queryDef(u"qryProviderPersonal"_s);
    query.setParameter(u"id"_s, m_id);
    m_rows = query.openRecordset(Db::RecordsetType::Dynaset);
    // Set before the test for a row, so that a missing provider beeps and shows its message once,
    // not for every getter called afterwards. If opening the query throws, the flag stays false
    // and the next getter tries again.
    m_read = true;
    if (m_rows.eof()) {
        // The fields may still hold the previous provider's values here, since setId() does not
        // empty them.
        clear();
        ErrorBeep();
        MsgBox(QLatin1String("Provider ") + m_id
                + QLatin1String(
                    " could not be read from the catalog.\r\nPlease contact Customer Service."),
            MsgBoxStyle::Information);
        return;
    }
    const Db::Recordset &row = m_rows;
    m_clinic = Db::textOf(row.value(u"Clinic"_s));
    m_fax = FormatPhoneNumber(row.value(u"Fax"_s));
    m_formal = Db::textOf(row.value(u"Name"_s));
    // Null becomes one blank here, as for the other fields read through orBlank(), whereas a
    // missing row leaves the same field empty.
    m_casual = orBlank(row.value(u"Casual"_s));
    m_address = Db::textOf(row.value(u"Address"_s));
    m_city = Db::textOf(row.value(u"City"_s));
    m_state = Db::textOf(row.value(u"State"_s));
    m_zipCode = FormatZipCode(row.value(u"Zip"_s)).toString();
    m_phone = FormatPhoneNumber(row.value(u"Phone"_s));
    m_tin = orBlank(row.value(u"FID"_s));
    m_ein = orBlank(row.value(u"EID"_s));
    m_ssn = FormatSSN(row.value(u"SSN"_s)).toString();
    m_stateLicense = orBlank(row.value(u"StateLicense"_s));
    m_pin = orBlank(row.value(u"PIN"_s));
    m_grp = orBlank(row.value(u"GRP"_s));
    const QVariant cityRate = row.value(u"CityTaxRate"_s);
    // Null counts as a rate of 0, and so does text that is no number, because toFloat() then gives
    // 0.
    m_cityTaxRate = cityRate.isNull() ? 0.0f : cityRate.toFloat();
    const QVariant stateRate = row.value(u"StateTaxRate"_s);
    m_stateTaxRate = stateRate.isNull() ? 0.0f : stateRate.toFloat();
    m_managerTitle = Db::textOf(row.value(u"ManagerTitle"_s));
    m_managerFirst = Db::textOf(row.value(u"ManagerFirst"_s));
    m_managerMI = Db::textOf(row.value(u"ManagerMI"_s));
    m_managerLast = Db::textOf(row.value(u"ManagerLast"_s));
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
    // With the city "Salem", the state "OR" and the ZIP code "97301", the address is followed by
    // character 11 and "Salem, OR  97301".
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
    // BuildFullName() takes the last name first, then the first name and the middle initial; the
    // two remaining parts are passed empty.
    return BuildFullName(m_managerLast, m_managerFirst, m_managerMI, QString(), QString());
}
