// SPDX-License-Identifier: GPL-2.0-or-later
#include "clscarrier.h"

#include "controls/fieldprocedures.h"
#include "core/datasession.h"
#include "core/modsgocommonfunctions.h"
#include "patient/rowfields.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/vb/dates.h"

using namespace Qt::StringLiterals;

// Loads the adjuster, carrier and insured details of one policy and hands them out through getters
// that load on demand. setChart and describePrimaryPolicy only mark the view as stale, whereas
// setCreated reads at once, so the chart has to be set before Created for that load to use the
// right pair. ensureLoaded first turns a pending search for the primary policy into a Created
// value, then load fills the fields from a single row.
clsCarrier::clsCarrier(Db::Database *database)
    : m_database(database)
    , m_created(Vb::zeroDate())
{ }

Db::Database &clsCarrier::database() const
{
    return m_database ? *m_database : DataSession::publicDatabase(u"clsCarrier"_s);
}

void clsCarrier::setCreated(const QDateTime &created)
{
    // An explicit Created overrides a pending primary search even when the date equals the current
    // one, so the flag falls before the comparison.
    m_findPrimary = false;
    if (created == m_created)
        return;
    m_created = created;
    // Cleared before the load, so that a load that throws leaves the view unloaded and the next
    // read tries again.
    m_loaded = false;
    load();
}

void clsCarrier::setChart(const QString &chart)
{
    if (chart == m_chart)
        return;
    // Created and a pending primary search are kept: the next read pairs the new chart with the
    // old Created, or searches that chart's policies.
    m_chart = chart;
    m_loaded = false;
}

void clsCarrier::describePrimaryPolicy(const QString &chart)
{
    m_chart = chart;
    // A placeholder until the first read runs the search; Created() returns it until then.
    m_created = Vb::zeroDate();
    m_findPrimary = true;
    m_loaded = false;
}

QDateTime clsCarrier::primaryPolicyCreated()
{
    // A policy with order 0 wins over an older one with order 1; a Null order counts as not 0.
    // RecordID settles equal Created values.
    Db::Recordset policy = database().openRecordset(
        u"SELECT \"Created\" FROM \"tblThirdParty\" WHERE \"Chart\" = ? AND \"Status\" = 1 "
        "ORDER BY CASE WHEN \"ZOrder\" = 0 THEN 0 ELSE 1 END, \"Created\", \"RecordID\""_s,
        Db::RecordsetType::ForwardOnly, { m_chart });
    if (policy.eof() || policy.value(0).isNull())
        return Vb::zeroDate();
    return policy.value(0).toDateTime();
}

void clsCarrier::ensureLoaded()
{
    if (m_loaded)
        return;
    if (m_findPrimary) {
        m_created = primaryPolicyCreated();
        // Dropped only after the lookup has returned, so a lookup that throws is repeated at the
        // next read.
        m_findPrimary = false;
    }
    load();
}

void clsCarrier::clearFields()
{
    // A new text field has to join this list, or it would keep the previous policy's value when no
    // row is found.
    for (QString *field :
        { &m_firstName, &m_mi, &m_lastName, &m_title, &m_fullName, &m_address, &m_city, &m_state,
            &m_zipCode, &m_phone, &m_fax, &m_faxLocal, &m_faxAreaCode, &m_subId, &m_company })
        field->clear();
    m_noPacewarden = false;
}

void clsCarrier::load()
{
    clearFields();
    Db::QueryDef query = database().queryDef(u"qryInsuranceAdjuster"_s);
    query.setParameter(u"Chart"_s, m_chart);
    query.setParameter(u"Created"_s, m_created);
    const Db::Recordset row = query.openRecordset(Db::RecordsetType::ForwardOnly);
    // Set before the test for a row, so a policy without one beeps once and not at each getter.
    m_loaded = true;
    if (row.eof()) {
        ErrorBeep();
        return;
    }
    const auto text = [&row](const QString &column) { return RowFields::text(row, column); };
    // Replaces all five name fields together, so parts of two sources never mix. The title is not
    // passed to BuildFullName and has no say in whether the next source is tried.
    const auto takeName = [&](const QString &table) {
        m_firstName = text(table + u".AdjusterFirst"_s);
        m_mi = text(table + u".AdjusterMI"_s);
        m_lastName = text(table + u".AdjusterLast"_s);
        m_title = text(table + u".AdjusterTitle"_s);
        m_fullName = BuildFullName(m_lastName, m_firstName, m_mi, QString(), QString());
    };
    takeName(u"tblThirdParty"_s);
    m_noPacewarden = RowFields::flag(row, u"NoPacewarden"_s);
    if (m_fullName.isEmpty())
        takeName(u"tblCoverage"_s);
    if (m_fullName.isEmpty()) {
        m_firstName = u"Insurance"_s;
        m_lastName = u"Adjuster"_s;
        m_mi.clear();
        // The plan's title was just copied by takeName and would otherwise stand beside the
        // stand-by name.
        m_title.clear();
        m_fullName = BuildFullName(m_lastName, m_firstName, m_mi, QString(), QString());
    }

    // Phone and fax always come from one source, chosen by its fax.
    const auto takeNumbers = [&](const QString &phoneColumn, const QString &faxColumn) {
        // A policy with a phone but no fax loses that phone too, because the next source
        // overwrites both. The last source is not tested, so its phone stands even without a fax.
        const QVariant fax = row.value(faxColumn);
        m_phone = FormatPhoneNumber(row.value(phoneColumn));
        m_fax = FormatPhoneNumber(fax);
        m_faxLocal = PhoneNumberWithoutAreaCode(fax);
        m_faxAreaCode = PhoneAreaCode(fax);
    };
    takeNumbers(u"tblThirdParty.AdjusterPhone"_s, u"tblThirdParty.AdjusterFax"_s);
    if (m_fax.isEmpty())
        takeNumbers(u"tblCoverage.AdjusterPhone"_s, u"tblCoverage.AdjusterFax"_s);
    if (m_fax.isEmpty())
        takeNumbers(u"Phone"_s, u"Fax"_s);

    m_address = text(u"Address"_s);
    m_city = text(u"City"_s);
    m_state = text(u"State"_s);
    m_zipCode = FormatZipCode(row.value(u"Zip"_s)).toString();
    m_subId = text(u"SubID"_s);
    m_company = text(u"Company"_s);
}

QString clsCarrier::Phone()
{
    ensureLoaded();
    return m_phone;
}

QString clsCarrier::Fax()
{
    ensureLoaded();
    return m_fax;
}

QString clsCarrier::FaxLocal()
{
    ensureLoaded();
    return m_faxLocal;
}

QString clsCarrier::FaxAreaCode()
{
    ensureLoaded();
    return m_faxAreaCode;
}

QVariant clsCarrier::NoPacewarden()
{
    ensureLoaded();
    return m_noPacewarden;
}

QString clsCarrier::FirstName()
{
    ensureLoaded();
    return m_firstName;
}

QString clsCarrier::Company()
{
    ensureLoaded();
    return m_company;
}

QString clsCarrier::MI()
{
    ensureLoaded();
    return m_mi;
}

QString clsCarrier::LastName()
{
    ensureLoaded();
    return m_lastName;
}

QString clsCarrier::title()
{
    ensureLoaded();
    return m_title;
}

QString clsCarrier::FullName()
{
    ensureLoaded();
    return m_fullName;
}

QString clsCarrier::Address()
{
    ensureLoaded();
    return m_address;
}

QString clsCarrier::City()
{
    ensureLoaded();
    return m_city;
}

QString clsCarrier::State()
{
    ensureLoaded();
    return m_state;
}

QString clsCarrier::ZipCode()
{
    ensureLoaded();
    return m_zipCode;
}

QString clsCarrier::SubID()
{
    ensureLoaded();
    return m_subId;
}
