// SPDX-License-Identifier: GPL-2.0-or-later
#include "clspatient.h"

#include "controls/fieldprocedures.h"
#include "core/datasession.h"
#include "core/msgbox.h"
#include "patient/rowfields.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

using namespace Qt::StringLiterals;

namespace {

// Holds one patient's data and formats it for display. setChart drops much of what belonged to the
// previous chart, then reads the personal and financial rows; insurance, employer, attorney and
// diagnoses wait for their own Read methods. Some getters return copies made by ReadPersonal,
// others read the personal row it leaves open. Failures in the separately called reads end in a
// message box, while ReadPersonal and ReadFinancial let them reach the caller.
const QString BlackoutChart = u"%%Blackout"_s;
const QString PhonePattern = u"(###) ###-####"_s;

// The personal and catalogue copies keep a blank for Null; the name parts
// read from the open row give "".
constexpr NullPolicy::Shows BlankForNull = NullPolicy::Shows::Blank;

// Accepts ASCII digits only; an empty text is not a number.
bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// 7 digits "###-####", 10 digits "(###) ###-####"; anything else as it is.
// The digits are placed as they stand, so leading zeros are kept.
QString patientPhone(const QString &value)
{
    // A number that already holds punctuation or blanks is passed through, so formatting twice
    // changes nothing.
    if (!allDigits(value))
        return value;
    if (value.size() == 7)
        return value.left(3) + QLatin1Char('-') + value.mid(3);
    // "0125550100" gives "(012) 555-0100"; the seven digits "5550100" give "555-0100" above.
    if (value.size() == 10)
        return QLatin1Char('(') + value.left(3) + QLatin1String(") ") + value.mid(3, 3)
            + QLatin1Char('-') + value.mid(6);
    return value;
}

QString failureText(const QString &action, const SpinologError &error)
{
    return operationFailedText(action, error.number(), error.description());
}

[[noreturn]] void noCurrentRecord()
{
    throw SpinologError(ErrorNumber::NoCurrentRecord, u"No current record."_s, u"clsPatient"_s);
}

} // namespace

clsPatient::clsPatient() = default;

clsPatient::~clsPatient() = default;

Db::Database &clsPatient::database() const
{
    // An assigned database takes precedence over the session's; lookUpContact does not come
    // through here.
    if (m_db)
        return *m_db;
    return DataSession::publicDatabase(u"clsPatient"_s);
}

// Errors count as having no row, so getters can ask at any time without a handler of their own.
bool clsPatient::hasPersonalRow() const
{
    try {
        return m_personal.isOpen() && m_personal.hasCurrent();
    } catch (const SpinologError &) {
        return false;
    }
}

// Gives a null value when there is no row, when the read fails and when the field is Null; callers
// cannot tell these apart.
QVariant clsPatient::personalField(const QString &field) const
{
    if (!hasPersonalRow())
        return QVariant();
    try {
        return m_personal.value(field);
    } catch (const SpinologError &) {
        return QVariant();
    }
}

void clsPatient::clearPersonalCopies()
{
    m_address.clear();
    m_city.clear();
    m_state.clear();
    m_zip.clear();
    m_race.clear();
    m_sexCode.clear();
    m_admitted = QDateTime();
    m_ssn.clear();
    m_email.clear();
    // ReadPersonal leaves this alone when the stored type is Null, so the 0 set here is what
    // remains.
    m_refType = 0;
    m_refBy.clear();
    m_empId.clear();
    m_attyId.clear();
    m_employed = false;
    m_empStatus = 0;
    m_student = false;
    m_studentStatus = 0;
}

void clsPatient::clearDiagnoses()
{
    // The three arrays run in parallel: one slot index names the same diagnosis in each.
    for (int slot = 0; slot < 8; ++slot) {
        m_dxId[slot].clear();
        m_dxIcd[slot].clear();
        m_dxBrief[slot].clear();
    }
    m_customDiagnosis.clear();
}

void clsPatient::setChart(const QString &chart)
{
    // Set before the reads, because they take their query parameter from m_chart.
    m_chart = chart;
    // Nothing of the previous patient may show for this one.
    m_insurance.close();
    // Contacts go back to empty and are not looked up again here; ReadEmployer and ReadAttorney
    // have to be called for the new chart.
    m_emp = Contact();
    m_atty = Contact();
    clearDiagnoses();
    // Only records what to look for; the carrier's query waits until one of its fields is read.
    Carrier.describePrimaryPolicy(chart);
    ReadPersonal();
    ReadFinancial();
    FreeLocks();
}

void clsPatient::ReadPersonal()
{
    // Done first, so that the blocked-time chart and a read that throws both leave empty copies.
    clearPersonalCopies();
    if (m_chart == BlackoutChart) {
        // The appointment book's blocked time: no patient behind it.
        m_personal.close();
        return;
    }
    Db::QueryDef query = database().queryDef(u"qryPatientPersonal"_s);
    query.setParameter(u"Chart"_s, m_chart);
    // Stays open after this method, because the name, phone and birth date getters read from it
    // directly.
    m_personal = query.openRecordset(Db::RecordsetType::Dynaset);
    if (!m_personal.hasCurrent())
        noCurrentRecord();
    const Db::Recordset &row = m_personal;

    m_address = RowFields::text(row, u"Addr1"_s, BlankForNull);
    // The second address line follows a vertical tab, character 11, the same separator FullAddress
    // puts before the city. A Null or empty second line adds no separator.
    const QVariant addr2 = row.value(u"Addr2"_s);
    if (!addr2.isNull() && !addr2.toString().isEmpty())
        m_address += QChar(11) + addr2.toString();
    m_city = RowFields::text(row, u"City"_s, BlankForNull);
    m_state = RowFields::text(row, u"st"_s, BlankForNull);
    const QVariant zip = row.value(u"Zip"_s);
    // A Null zip becomes one blank, the mark by which FullAddress leaves a part out.
    m_zip = zip.isNull() ? u" "_s : FormatZipCode(zip).toString();
    const QVariant admit = row.value(u"Admit"_s);
    // A Null date becomes the zero date here, whereas clearPersonalCopies leaves an invalid
    // QDateTime.
    m_admitted = admit.isNull() ? Vb::zeroDate() : Vb::cDate(admit);
    m_race = RowFields::text(row, u"Race"_s, BlankForNull);
    m_sexCode = RowFields::text(row, u"Sex"_s, BlankForNull);
    m_refBy = RowFields::text(row, u"ReferredBy"_s, BlankForNull);
    m_empId = RowFields::text(row, u"EmpID"_s, BlankForNull);
    m_attyId = RowFields::text(row, u"AttyID"_s, BlankForNull);
    m_employed = RowFields::flag(row, u"Employed"_s);
    m_empStatus = RowFields::smallInteger(row, u"EmpStatus"_s);
    m_student = RowFields::flag(row, u"School"_s);
    m_studentStatus = RowFields::smallInteger(row, u"SchoolStatus"_s);
    const QVariant referralType = row.value(u"ReferralType"_s);
    if (!referralType.isNull())
        m_refType = Vb::cInt(referralType);
    const QVariant ssn = row.value(u"SSN"_s);
    // A stored value made of blanks trims to an empty text while Null becomes one blank, so SSN()
    // tests for both.
    m_ssn = ssn.isNull() ? u" "_s : Vb::trim(ssn.toString());
    const QVariant email = row.value(u"Email"_s);
    m_email = email.isNull() ? u" "_s : Vb::trim(email.toString());
}

void clsPatient::ReadFinancial()
{
    // A chart without a financial row is no error here: TBalance then gives zero and
    // PastDueTimePeriod an empty text.
    Db::QueryDef query = database().queryDef(u"qryPatientFinancial"_s);
    query.setParameter(u"Chart"_s, m_chart);
    m_financial = query.openRecordset(Db::RecordsetType::Dynaset);
}

void clsPatient::ReadInsurance()
{
    // An open recordset belongs to the current chart, since setChart closes it. After a failed
    // open it is still closed, so the next call tries again.
    if (m_insurance.isOpen())
        return;
    try {
        Db::QueryDef query = database().queryDef(u"qrySGVPatientInsurance"_s);
        query.setParameter(u"Chart"_s, m_chart);
        m_insurance = query.openRecordset(Db::RecordsetType::Dynaset);
    } catch (const SpinologError &error) {
        MsgBox(failureText(u"Unable to read patient insurance information."_s, error),
            MsgBoxStyle::Exclamation);
    }
}

// The table name is joined into the statement because SQL cannot bind identifiers, so it must come
// from the code, as both callers do it; the id is bound as a parameter. Without a matching row the
// contact's fields are empty, while Null columns of a found row give a blank.
clsPatient::Contact clsPatient::lookUpContact(
    const QString &table, const QString &id, bool attorney) const
{
    Contact found;
    // Always the public database: the catalogues live there.
    Db::Recordset rows = DataSession::publicDatabase(u"clsPatient"_s)
                             .openRecordset(QLatin1String("SELECT * FROM \"") + table
                                     + QLatin1String("\" WHERE \"ID\" = ?"),
                                 Db::RecordsetType::Snapshot, { id });
    if (!rows.hasCurrent())
        return found;
    found.address = RowFields::text(rows, u"Address"_s, BlankForNull);
    found.city = RowFields::text(rows, u"City"_s, BlankForNull);
    found.fax = RowFields::text(rows, u"Fax"_s, BlankForNull);
    // The two tables name this column differently, and the contact person is read for attorneys
    // only.
    found.name = RowFields::text(rows, attorney ? u"Name"_s : u"Employer"_s, BlankForNull);
    if (attorney)
        found.contact = RowFields::text(rows, u"Contact"_s, BlankForNull);
    found.phone = RowFields::text(rows, u"Phone"_s, BlankForNull);
    found.state = RowFields::text(rows, u"State"_s, BlankForNull);
    found.zip = RowFields::text(rows, u"Zip"_s, BlankForNull);
    return found;
}

void clsPatient::ReadEmployer()
{
    // Reset before the lookup, so a failure shows no employer and not an earlier one. The id is
    // the copy ReadPersonal made, so that has to run first.
    m_emp = Contact();
    try {
        m_emp = lookUpContact(u"tblEmployer"_s, m_empId, false);
    } catch (const SpinologError &error) {
        MsgBox(failureText(u"Unable to read patient employer information."_s, error),
            MsgBoxStyle::Exclamation);
    }
}

void clsPatient::ReadAttorney()
{
    // Same order as in ReadEmployer: reset, then look up by the id ReadPersonal copied.
    m_atty = Contact();
    try {
        m_atty = lookUpContact(u"tblAttorney"_s, m_attyId, true);
    } catch (const SpinologError &error) {
        MsgBox(failureText(u"Unable to read patient attorney information."_s, error),
            MsgBoxStyle::Exclamation);
    }
}

QString clsPatient::FirstName() const
{
    return RowFields::text(m_personal, u"First"_s);
}

QString clsPatient::LastName() const
{
    return RowFields::text(m_personal, u"Last"_s);
}

QString clsPatient::MI() const
{
    return RowFields::text(m_personal, u"MI"_s);
}

QString clsPatient::Suffix() const
{
    return RowFields::text(m_personal, u"SFX"_s);
}

QString clsPatient::Nickname() const
{
    return RowFields::text(m_personal, u"Casual"_s);
}

QString clsPatient::title() const
{
    return RowFields::text(m_personal, u"title"_s);
}

QString clsPatient::ProviderID() const
{
    return RowFields::text(m_personal, u"DOC"_s);
}

QString clsPatient::FullAddress() const
{
    QString address = m_address;
    // Compares with one blank, the copy of a Null field. City "Salem" and state "OR" give "Salem,
    // OR" and two spaces before the zip; with a Null state the zip follows the comma and its
    // space.
    if (m_city != QLatin1String(" "))
        address += QChar(11) + m_city + QLatin1String(", ");
    if (m_state != QLatin1String(" "))
        address += m_state + QLatin1String("  ");
    if (m_zip != QLatin1String(" "))
        address += m_zip;
    return address;
}

QString clsPatient::ZipCode()
{
    // Can open the personal row itself, so unlike a plain getter it may throw. For the
    // blocked-time chart ReadPersonal returns early and the zip is empty.
    if (!m_personal.isOpen())
        ReadPersonal();
    return m_zip;
}

QString clsPatient::FullName() const
{
    // Tested once up front, so that no row gives an empty text without a call to BuildFullName.
    if (!hasPersonalRow())
        return QString();
    return BuildFullName(personalField(u"Last"_s), personalField(u"First"_s),
        personalField(u"MI"_s), personalField(u"title"_s), personalField(u"SFX"_s));
}

Currency clsPatient::TBalance() const
{
    try {
        // A Null balance counts as zero, so 50 for the patient and Null for the insurance give 50.
        // A missing row or a failed read also gives zero, which callers cannot tell from a settled
        // account.
        if (!m_financial.isOpen() || !m_financial.hasCurrent())
            return Currency();
        const QVariant patient = m_financial.value(u"PatBal"_s);
        const QVariant insurance = m_financial.value(u"InsBal"_s);
        return (patient.isNull() ? Currency() : Vb::cCur(patient))
            + (insurance.isNull() ? Currency() : Vb::cCur(insurance));
    } catch (const SpinologError &) {
        return Currency();
    }
}

QString clsPatient::PastDueTimePeriod() const
{
    // Stays 0 without a row or a due date, and 0 or less ends in an empty text; a due date still
    // to come gives a negative count.
    qint64 days = 0;
    try {
        if (m_financial.isOpen() && m_financial.hasCurrent()) {
            const QVariant due = m_financial.value(u"PastDueDate"_s);
            if (!due.isNull())
                days = Vb::dateDiff(u"d", Vb::cDate(due), Clock::now());
        }
    } catch (const SpinologError &) {
        days = 0;
    }
    if (days <= 0)
        return QString();
    double count = double(days);
    QString unit = u" day"_s;
    // The units change after 14 and 45 days: 14 gives "14 days", 15 is 2.14 weeks and gives "2
    // weeks", 45 is 6.43 and gives "6 weeks", 46 is 1.53 months and gives "2 months".
    if (days > 45) {
        count = double(days) / 30.0;
        unit = u" month"_s;
    } else if (days > 14) {
        count = double(days) / 7.0;
        unit = u" week"_s;
    }
    const QString number = Vb::format(QVariant(count), u"#"_s);
    QString text = number + unit;
    // Decided on the rounded number, so the ending fits the figure shown. Weeks and months start
    // at 2, which leaves "1 day" as the only singular.
    if (Vb::val(number) > 1)
        text += QLatin1Char('s');
    return text;
}

QString clsPatient::Sex() const
{
    if (m_sexCode == QLatin1String("M"))
        return u"Male"_s;
    if (m_sexCode == QLatin1String("F"))
        return u"Female"_s;
    // Any other code is shown as stored, including the blank that stands for Null.
    return m_sexCode;
}

clsProvider &clsPatient::Provider()
{
    // The id is set again at each call because the chart may have changed. The reference is to one
    // shared member, so a later call for another patient changes what an earlier caller holds.
    m_provider.setId(ProviderID());
    return m_provider;
}

QVariant clsPatient::DOB() const
{
    // Three kinds of result: a null value when there is no row or the date cannot be converted, an
    // empty text when no birth date is given, and otherwise a QDateTime.
    if (!hasPersonalRow())
        return QVariant();
    const QVariant dob = personalField(u"DOB"_s);
    if (dob.isNull())
        return QString();
    try {
        const QDateTime date = Vb::cDate(dob);
        // The date 9999-12-31 counts as no birth date.
        if (date.date() == QDate(9999, 12, 31))
            return QString();
        return date;
    } catch (const SpinologError &) {
        return QVariant();
    }
}

QString clsPatient::HPhone() const
{
    const QVariant phone = personalField(u"HPhone"_s);
    // Null also covers a missing row, because personalField answers both alike.
    if (phone.isNull())
        return QString();
    return Vb::trim(patientPhone(phone.toString()));
}

QString clsPatient::WPhone() const
{
    const QVariant phone = personalField(u"WPhone"_s);
    // No number, no extension either: a stored empty number is no number.
    if (phone.isNull() || phone.toString().trimmed().isEmpty())
        return QString();
    return patientPhone(phone.toString()) + PhoneExtensionSuffix(personalField(u"Ext"_s));
}

QString clsPatient::SSN() const
{
    if (m_ssn.isEmpty() || m_ssn == QLatin1String(" "))
        return QString();
    return FormatSSN(QVariant(m_ssn)).toString();
}

QString clsPatient::Marital() const
{
    return Db::textOf(personalField(u"MARSTAT"_s));
}

QString clsPatient::AttyPhone() const
{
    // Has a number to format only after ReadAttorney has run for this chart; setChart empties the
    // contact.
    return Vb::format(QVariant(m_atty.phone), PhonePattern);
}

QString clsPatient::AttyFax() const
{
    return Vb::format(QVariant(m_atty.fax), PhonePattern);
}

QString clsPatient::EmpPhone() const
{
    // Depends on ReadEmployer in the same way.
    return Vb::format(QVariant(m_emp.phone), PhonePattern);
}

QString clsPatient::EmpFax() const
{
    return Vb::format(QVariant(m_emp.fax), PhonePattern);
}

void clsPatient::ReadDx(bool /*Refresh*/)
{
    // A chart without a set shows no diagnoses, never the previous chart's.
    clearDiagnoses();
    Db::Recordset sets;
    Db::Recordset details;
    try {
        // Takes only the newest set; UID decides between sets with the same DateStamp.
        sets = database().openRecordset(u"SELECT * FROM \"tblDXSet\" WHERE \"Chart\" = ? "
                                        "ORDER BY \"DateStamp\" DESC, \"UID\" DESC LIMIT 1"_s,
            Db::RecordsetType::Snapshot, { m_chart });
        if (sets.hasCurrent()) {
            m_customDiagnosis = Db::textOf(sets.value(u"Narrative"_s));
            Db::QueryDef query = database().queryDef(u"qryPatDXDetail"_s);
            // Hands DX1 to DX8 of the set to the query as CODE1 to CODE8, so one query fetches the
            // details of all eight codes.
            for (int code = 1; code <= 8; ++code) {
                const QString field = u"DX%1"_s.arg(code);
                query.setParameter(u"CODE%1"_s.arg(code), Db::textOf(sets.value(field)));
            }
            details = query.openRecordset(Db::RecordsetType::Snapshot);
            int slot = 0;
            // Slots fill in the order the query returns its rows, so slot 0 need not be the code
            // from DX1.
            while (details.hasCurrent()) {
                // Guards the eight-slot arrays: a ninth row throws to the handler below, which
                // shows a message, and the eight diagnoses already stored stay.
                if (slot > 7)
                    throw SpinologError(9, u"Subscript out of range"_s, u"clsPatient"_s);
                m_dxId[slot] = Db::textOf(details.value(u"id"_s));
                m_dxBrief[slot] = Db::textOf(details.value(u"Brief"_s));
                m_dxIcd[slot] = Db::textOf(details.value(u"ICD"_s));
                ++slot;
                details.moveNext();
            }
        }
    } catch (const SpinologError &error) {
        MsgBox(
            failureText(u"Unable to read patient diagnosis."_s, error), MsgBoxStyle::Exclamation);
    }
}

QString clsPatient::DiagnosisID(int Index) const
{
    // Slots count from 0 to 7; any other index gives an empty text instead of reading past the
    // array, and so does a slot that ReadDx did not fill.
    return Index < 0 || Index > 7 ? QString() : m_dxId[Index];
}

QString clsPatient::DiagnosisICD(int Index) const
{
    return Index < 0 || Index > 7 ? QString() : m_dxIcd[Index];
}

QString clsPatient::DiagnosisBrief(int Index) const
{
    return Index < 0 || Index > 7 ? QString() : m_dxBrief[Index];
}
