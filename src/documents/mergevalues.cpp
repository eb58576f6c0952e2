// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/mergevalues.h"

#include "documents/frmrecipientcatalogs.h"

#include "core/appinfo.h"
#include "core/datasession.h"
#include "patient/clspatient.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/vb/format.h"
#include "platform/widgets/modaldialog.h"

#include <QGuiApplication>
#include <QInputDialog>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Turns the name of a merge field into its text for one patient. value() looks the name up in the
// table of fields(), then among the recipient fields that ask the user through MergePrompts, and
// last tries "Referred by". The table is shared by all MergeValues objects, so its entries hold no
// patient: each is a function that gets the object it works for. What has been read already is
// kept per object, in flags and in m_lastVisit, so that many fields of one merge share a single
// lookup. vocabulary() groups the names for choosing, and they must match the names used for the
// lookup.
const QString DateFormat = u"mm/dd/yyyy"_s;
const QString CurrencyFormat = u"Currency"_s;

// The patient's own database comes first; the session's is used when the patient has none, and
// must be open then.
Db::Database &publicDatabase(clsPatient &patient)
{
    return patient.db() ? *patient.db() : *dataSession().gPublicDB;
}

// The mouse pointer the user expects in a dialog, whatever a long operation
// has set; put back when the dialog is done.
class ArrowPointer
{
public:
    // Override cursors form a stack: this one covers a wait cursor set earlier, and the destructor
    // takes it off again, on every way out of the scope.
    ArrowPointer() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowPointer() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore twice and take off a cursor that belongs to someone else.
    ArrowPointer(const ArrowPointer &) = delete;
    ArrowPointer &operator=(const ArrowPointer &) = delete;
};

// The input box's prompt of each "Ask For Recipient" field.
const QHash<QString, QString> &recipientPrompts()
{
    // The keys also decide which names count as "Ask For" fields, in knows() as well as in
    // recipientValue(); a new one needs an entry here and in vocabulary().
    static const QHash<QString, QString> prompts {
        { u"Ask For Recipient Full Name"_s, u"Please enter the recipient's full name."_s },
        { u"Ask For Recipient First Name"_s, u"Please enter the recipient's first name."_s },
        { u"Ask For Recipient Last Name"_s, u"Please enter the recipient's last name."_s },
        { u"Ask For Recipient Address"_s, u"Please enter the recipient's address."_s },
        { u"Ask For Recipient City"_s, u"Please enter the recipient's city."_s },
        { u"Ask For Recipient State"_s, u"Please enter the recipient's state."_s },
        { u"Ask For Recipient Zip"_s, u"Please enter the recipient's zip code."_s },
    };
    return prompts;
}

} // namespace

MergePrompts::~MergePrompts() = default;

// Cancelling gives an empty text, just as confirming an empty box does; the caller can't tell them
// apart by content, and the field is filled with nothing.
QString MergePrompts::askText(const QString &prompt)
{
    ModalDialog<QInputDialog> dialog(m_parent);
    dialog->setWindowTitle(AppInfo::title());
    dialog->setLabelText(prompt);
    dialog->setInputMode(QInputDialog::TextInput);
    if (dialog.exec() != ModalResult::Accepted)
        return QString();
    return dialog->textValue();
}

QString MergePrompts::pickRecipient()
{
    // Lives until the function returns, so the arrow is shown for as long as the picker is open.
    const ArrowPointer arrow;
    ModalDialog<frmRecipientCatalogs> picker(m_parent);
    // When the result is Gone the picker is not touched again. Cancel needs no test of its own,
    // because the picker's reject() has already emptied the address.
    if (picker.exec() == ModalResult::Gone)
        return QString();
    return picker->address();
}

MergeValues::MergeValues(clsPatient &patient, MergePrompts &prompts)
    : m_patient(patient)
    , m_prompts(prompts)
{ }

// Accepts "M" and "Male" in any mix of cases. Everything else, an empty text included, counts as
// not male and yields "she" and "her" in the fields that ask.
bool MergeValues::isMale(const QString &sex)
{
    const QString upper = sex.toUpper();
    return upper == QLatin1String("M") || upper == QLatin1String("MALE");
}

// Built on the first call and returned by reference afterwards. Every name has to be spelled
// exactly as in fields(), recipientPrompts() or the separate tests for "Recipient Catalog" and
// "Referred by", since lookups are case-sensitive; a name that matches none of them would come out
// as a single space. The "&" in a group title marks its shortcut letter.
const QList<MergeValues::FieldGroup> &MergeValues::vocabulary()
{
    static const QList<FieldGroup> groups {
        { u"&Patient"_s,
            { u"Chart"_s, u"Full Name"_s, u"Title"_s, u"First"_s, u"Initial"_s, u"Last"_s,
                u"Suffix"_s, u"Nickname"_s, u"Address"_s, u"Full Address"_s, u"City"_s, u"State"_s,
                u"Zip"_s, u"Home Phone"_s, u"Work Phone"_s, u"DOB"_s, u"SSN"_s, u"Race"_s, u"Sex"_s,
                u"He/She"_s, u"His/Her"_s, u"Admitted"_s, u"Referred by"_s } },
        { u"&Balances"_s,
            { u"Patient Balance"_s, u"Insurance Balance"_s, u"Total Balance"_s, u"Minimum Due"_s,
                u"Past Due"_s, u"Past Due Date"_s, u"Past Due Time Period"_s,
                u"Payment Arrangement"_s } },
        { u"P&rovider"_s,
            { u"Provider Formal Name"_s, u"Provider Casual Name"_s, u"Provider Clinic"_s,
                u"Provider Address"_s, u"Provider City"_s, u"Provider State"_s, u"Provider Zip"_s,
                u"Provider Full Address"_s, u"Provider Phone"_s, u"Provider Fax"_s,
                u"Provider EIN"_s, u"Provider TIN"_s, u"Provider SSN"_s,
                u"Provider State License"_s, u"Collection Manager Full Name"_s } },
        { u"&Visit"_s,
            { u"Custom Diagnosis"_s, u"ICD Diagnosis"_s, u"Last Visit Date"_s, u"Current Date"_s,
                u"SOAP Date"_s, u"SOAP Note"_s } },
        { u"&Carrier"_s,
            { u"Adjuster Full Name"_s, u"Adjuster Title"_s, u"Adjuster First"_s, u"Adjuster MI"_s,
                u"Adjuster Last"_s, u"Adjuster Phone"_s, u"Adjuster Fax"_s, u"Carrier Address"_s,
                u"Carrier City"_s, u"Carrier State"_s, u"Carrier Zip"_s, u"Insured ID"_s } },
        { u"&Attorney"_s,
            { u"Attorney Firm"_s, u"Attorney Contact"_s, u"Attorney Address"_s, u"Attorney City"_s,
                u"Attorney State"_s, u"Attorney Zip"_s, u"Attorney Phone"_s, u"Attorney Fax"_s } },
        { u"&Employer"_s,
            { u"Employer Name"_s, u"Employer Address"_s, u"Employer City"_s, u"Employer State"_s,
                u"Employer Zip"_s, u"Employer Phone"_s, u"Employer Fax"_s, u"School Name"_s } },
        { u"Reci&pient"_s,
            { u"Recipient Catalog"_s, u"Ask For Recipient Full Name"_s,
                u"Ask For Recipient First Name"_s, u"Ask For Recipient Last Name"_s,
                u"Ask For Recipient Address"_s, u"Ask For Recipient City"_s,
                u"Ask For Recipient State"_s, u"Ask For Recipient Zip"_s } },
    };
    return groups;
}

// Asks the same sources as value() but only for the name, so it opens no dialog and reads nothing
// from the database. A field handled outside the table has to be added in both methods.
bool MergeValues::knows(const QString &name)
{
    return fields().contains(name) || name == QLatin1String("Recipient Catalog")
        || name == QLatin1String("Referred by") || recipientPrompts().contains(name);
}

// A name found nowhere gives a single space, whereas an empty optional can come only from
// referredBy(). An "Ask For" field the user cancelled still counts as answered: its optional holds
// an empty text, so the search stops there.
std::optional<QString> MergeValues::value(const QString &name)
{
    const QHash<QString, Field> &table = fields();
    if (const auto found = table.constFind(name); found != table.constEnd())
        return (*found)(*this);
    if (std::optional<QString> asked = recipientValue(name))
        return asked;
    if (name == QLatin1String("Referred by"))
        return referredBy();
    return u" "_s;
}

const QHash<QString, MergeValues::Field> &MergeValues::fields()
{
    // Made once: a letter has dozens of fields and a run of letters many more.
    static const QHash<QString, Field> table = [] {
        QHash<QString, Field> all;
        // Captures the table by reference, which is fine only because this helper and those built
        // on it are used up before the lambda returns. The functions stored in the table must
        // capture by value, since they live on.
        const auto add
            = [&all](const QString &name, Field field) { all.insert(name, std::move(field)); };
        // Stores the pointer to the getter, not its result; the getter runs at each lookup, on the
        // patient of the object passed in.
        const auto patient = [&add](const QString &name, QString (clsPatient::*member)() const) {
            add(name, [member](MergeValues &m) { return (m.m_patient.*member)(); });
        };
        // Reads the column from the patient's Financial() row at lookup time and formats it as
        // currency.
        const auto money = [&add](const QString &name, const QString &column) {
            add(name, [column](MergeValues &m) {
                return Vb::format(m.m_patient.Financial().value(column), CurrencyFormat);
            });
        };

        patient(u"Chart"_s, &clsPatient::Chart);
        patient(u"Full Name"_s, &clsPatient::FullName);
        patient(u"Title"_s, &clsPatient::title);
        patient(u"First"_s, &clsPatient::FirstName);
        patient(u"Initial"_s, &clsPatient::MI);
        patient(u"Last"_s, &clsPatient::LastName);
        patient(u"Suffix"_s, &clsPatient::Suffix);
        patient(u"Nickname"_s, &clsPatient::Nickname);
        patient(u"Full Address"_s, &clsPatient::FullAddress);
        patient(u"City"_s, &clsPatient::City);
        patient(u"State"_s, &clsPatient::State);
        add(u"Zip"_s, [](MergeValues &m) { return m.m_patient.ZipCode(); });
        patient(u"Race"_s, &clsPatient::Race);
        patient(u"Sex"_s, &clsPatient::Sex);
        patient(u"Work Phone"_s, &clsPatient::WPhone);
        patient(u"SSN"_s, &clsPatient::SSN);
        patient(u"Address"_s, &clsPatient::Address);
        patient(u"Home Phone"_s, &clsPatient::HPhone);
        add(u"DOB"_s, [](MergeValues &m) { return Vb::format(m.m_patient.DOB(), DateFormat); });
        add(u"Admitted"_s, [](MergeValues &m) {
            // An invalid date gives an empty text and never reaches the formatter.
            const QDateTime admitted = m.m_patient.Admitted();
            return admitted.isValid() ? Vb::format(admitted, u"Short Date"_s) : QString();
        });
        money(u"Patient Balance"_s, u"PatBal"_s);
        money(u"Insurance Balance"_s, u"InsBal"_s);
        money(u"Minimum Due"_s, u"StmtDue"_s);
        // The amount past due at the last statement: the row has no other.
        money(u"Past Due"_s, u"StmtPastDue"_s);
        // Comes from TBalance(), not from adding up the two balance fields above.
        add(u"Total Balance"_s,
            [](MergeValues &m) { return Vb::format(m.m_patient.TBalance(), CurrencyFormat); });
        add(u"Past Due Date"_s, [](MergeValues &m) {
            return Vb::format(m.m_patient.Financial().value(u"PastDueDate"_s), DateFormat);
        });
        patient(u"Past Due Time Period"_s, &clsPatient::PastDueTimePeriod);
        add(u"Payment Arrangement"_s, [](MergeValues &m) {
            return Db::textOf(m.m_patient.Financial().value(u"PaymentArrangement"_s));
        });
        add(u"Custom Diagnosis"_s, [](MergeValues &m) { return m.customDiagnosis(); });
        add(u"ICD Diagnosis"_s, [](MergeValues &m) { return m.diagnoses(); });
        // This field and the next return their own markers, so a merge leaves "<SOAP Date>" and
        // "<SOAP Note>" standing in the text.
        add(u"SOAP Date"_s, [](MergeValues &) { return u"<SOAP Date>"_s; });
        add(u"SOAP Note"_s, [](MergeValues &) { return u"<SOAP Note>"_s; });
        add(u"Last Visit Date"_s, [](MergeValues &m) { return m.lastVisitDate(); });
        add(u"Current Date"_s, [](MergeValues &) {
            // A valid date with a null time becomes midnight of that day, so the value is valid
            // for formatting.
            return Vb::format(QDateTime(Clock::today(), QTime()), DateFormat);
        });
        // Both pronouns are lower case, whatever their place in the sentence.
        add(u"He/She"_s,
            [](MergeValues &m) { return isMale(m.m_patient.Sex()) ? u"he"_s : u"she"_s; });
        add(u"His/Her"_s,
            [](MergeValues &m) { return isMale(m.m_patient.Sex()) ? u"his"_s : u"her"_s; });

        // A helper apart from the patient's because these getters are non-const members of another
        // class, which makes their pointer type different. Provider() is called at each lookup.
        const auto provider = [&add](const QString &name, QString (clsProvider::*member)()) {
            add(name, [member](MergeValues &m) { return (m.m_patient.Provider().*member)(); });
        };
        provider(u"Provider Formal Name"_s, &clsProvider::Formal);
        provider(u"Provider Casual Name"_s, &clsProvider::Casual);
        provider(u"Provider Clinic"_s, &clsProvider::Clinic);
        provider(u"Provider Address"_s, &clsProvider::Address);
        provider(u"Provider City"_s, &clsProvider::City);
        provider(u"Provider State"_s, &clsProvider::State);
        provider(u"Provider Zip"_s, &clsProvider::ZipCode);
        provider(u"Provider EIN"_s, &clsProvider::EIN);
        provider(u"Provider TIN"_s, &clsProvider::TIN);
        provider(u"Provider SSN"_s, &clsProvider::SSN);
        provider(u"Provider State License"_s, &clsProvider::StateLicense);
        provider(u"Provider Full Address"_s, &clsProvider::FullAddress);
        provider(u"Provider Phone"_s, &clsProvider::Phone);
        provider(u"Provider Fax"_s, &clsProvider::Fax);
        provider(u"Collection Manager Full Name"_s, &clsProvider::ManagerFullName);

        // Like the provider helper, but Carrier is a data member of the patient. The adjuster's
        // fields and the carrier's address are read from this same object.
        const auto carrier = [&add](const QString &name, QString (clsCarrier::*member)()) {
            add(name, [member](MergeValues &m) { return (m.m_patient.Carrier.*member)(); });
        };
        carrier(u"Adjuster Full Name"_s, &clsCarrier::FullName);
        carrier(u"Adjuster First"_s, &clsCarrier::FirstName);
        carrier(u"Adjuster Last"_s, &clsCarrier::LastName);
        carrier(u"Adjuster MI"_s, &clsCarrier::MI);
        carrier(u"Adjuster Title"_s, &clsCarrier::title);
        carrier(u"Carrier Address"_s, &clsCarrier::Address);
        carrier(u"Carrier City"_s, &clsCarrier::City);
        carrier(u"Carrier State"_s, &clsCarrier::State);
        carrier(u"Carrier Zip"_s, &clsCarrier::ZipCode);
        carrier(u"Adjuster Phone"_s, &clsCarrier::Phone);
        carrier(u"Adjuster Fax"_s, &clsCarrier::Fax);
        carrier(u"Insured ID"_s, &clsCarrier::SubID);

        // The attorney and the employer are looked up once a merge.
        using Contact = std::function<void(const QString &, QString (clsPatient::*)() const)>;
        // Makes a helper for one group of contact fields from two member pointers: the flag that
        // says the group has been read and the method that reads it. The flag is a pointer to
        // member because the table is shared while the flag belongs to each object; m.*read finds
        // the right one at lookup time. Each entry makes sure of the read before it calls its
        // getter, so the fields of a group can be looked up in any order.
        const auto contact = [&add](bool MergeValues::*read, void (clsPatient::*lookUp)()) {
            return Contact(
                [&add, read, lookUp](const QString &name, QString (clsPatient::*member)() const) {
                    add(name, [read, lookUp, member](MergeValues &m) {
                        m.readContactsOnce(m.*read, lookUp);
                        return (m.m_patient.*member)();
                    });
                });
        };
        // The first of these eight fields to be looked up runs ReadAttorney(); the other seven
        // then find m_attorneyRead set.
        const Contact attorney = contact(&MergeValues::m_attorneyRead, &clsPatient::ReadAttorney);
        attorney(u"Attorney Firm"_s, &clsPatient::AttyName);
        attorney(u"Attorney Contact"_s, &clsPatient::AttyContact);
        attorney(u"Attorney Address"_s, &clsPatient::AttyAddress);
        attorney(u"Attorney City"_s, &clsPatient::AttyCity);
        attorney(u"Attorney State"_s, &clsPatient::AttyState);
        attorney(u"Attorney Zip"_s, &clsPatient::AttyZip);
        attorney(u"Attorney Phone"_s, &clsPatient::AttyPhone);
        attorney(u"Attorney Fax"_s, &clsPatient::AttyFax);
        // Has its own flag, so a letter without employer fields never causes the employer to be
        // read.
        const Contact employer = contact(&MergeValues::m_employerRead, &clsPatient::ReadEmployer);
        employer(u"Employer Name"_s, &clsPatient::EmpName);
        employer(u"Employer Address"_s, &clsPatient::EmpAddress);
        employer(u"Employer City"_s, &clsPatient::EmpCity);
        employer(u"Employer State"_s, &clsPatient::EmpState);
        employer(u"Employer Zip"_s, &clsPatient::EmpZip);
        employer(u"Employer Phone"_s, &clsPatient::EmpPhone);
        employer(u"Employer Fax"_s, &clsPatient::EmpFax);
        add(u"School Name"_s, [](MergeValues &m) {
            m.readContactsOnce(m.m_employerRead, &clsPatient::ReadEmployer);
            return u" "_s;
        });
        return all;
    }();
    return table;
}

// The flag is passed by reference so that the caller's own member is set.
void MergeValues::readContactsOnce(bool &read, void (clsPatient::*reader)())
{
    if (read)
        return;
    (m_patient.*reader)();
    // Set after the read: should the reader throw, the next field tries again.
    read = true;
}

// An empty optional means that the name is no recipient field and value() should go on looking; an
// empty text means that the user gave no answer. Answers are not kept here, so each call opens its
// dialog again.
std::optional<QString> MergeValues::recipientValue(const QString &name)
{
    const QHash<QString, QString> &prompts = recipientPrompts();
    if (const auto found = prompts.constFind(name); found != prompts.constEnd())
        return m_prompts.askText(*found);
    if (name == QLatin1String("Recipient Catalog"))
        return m_prompts.pickRecipient();
    return std::nullopt;
}

// Shared by both diagnosis fields, so a letter that uses the two reads the diagnoses once. It must
// run before any diagnosis getter of the patient is used here.
void MergeValues::readDiagnosesOnce()
{
    if (m_diagnosesRead)
        return;
    m_patient.ReadDx();
    m_diagnosesRead = true;
}

QString MergeValues::customDiagnosis()
{
    readDiagnosesOnce();
    const QString custom = m_patient.CustomDiagnosis();
    // A patient without a custom diagnosis gets "N/A", so the place in the letter does not stay
    // blank.
    return custom.isEmpty() ? u"N/A"_s : custom;
}

QString MergeValues::diagnoses()
{
    readDiagnosesOnce();
    QString lines;
    for (int index = 0; index <= m_patient.DiagnosisCount(); ++index) {
        // An entry without an ID is passed over, so it leaves no line with only a tab.
        if (m_patient.DiagnosisID(index).isEmpty())
            continue;
        // One line for each diagnosis, code and short text parted by a tab, as in "M54.5\tLow back
        // pain\r\n". The last line ends in a line break too, and without diagnoses the result is
        // empty.
        lines += m_patient.DiagnosisICD(index) + QLatin1Char('\t') + m_patient.DiagnosisBrief(index)
            + QLatin1String("\r\n");
    }
    return lines;
}

// The finished text is kept in m_lastVisit, "<unknown>" included, so the query runs once for each
// object even when there is no visit.
QString MergeValues::lastVisitDate()
{
    if (m_lastVisit)
        return *m_lastVisit;
    Db::QueryDef query = publicDatabase(m_patient).queryDef(u"qryPatientLastVisit"_s);
    query.setParameter(u"Chart"_s, m_patient.Chart());
    Db::Recordset rows = query.openRecordset(Db::RecordsetType::Snapshot);
    // Two cases end as a null date: no row at all, and a row whose MaxOfDOS is null. Both become
    // "<unknown>" below.
    const QVariant date = rows.hasCurrent() ? rows.value(u"MaxOfDOS"_s) : QVariant();
    m_lastVisit = date.isNull() ? u"<unknown>"_s : Vb::format(date, DateFormat);
    return *m_lastVisit;
}

std::optional<QString> MergeValues::referredBy()
{
    // Only type 0 is looked up as a patient chart; any other type gives no value at all, which
    // differs from the single space of an unknown field.
    if (m_patient.RefType() != 0)
        return std::nullopt;
    // The chart is bound to the "?" and not pasted into the statement, so quotes in it can't break
    // the SQL. Nothing is cached: each lookup of this field queries again.
    Db::Recordset referrer = publicDatabase(m_patient).openRecordset(
        u"SELECT \"First\", \"Last\" FROM \"SG_DP\" WHERE \"Chart\" = ?"_s,
        Db::RecordsetType::Snapshot, { m_patient.RefBy() });
    // RefBy() names a chart that is not in the table, so there is no name to give.
    if (!referrer.hasCurrent())
        return std::nullopt;
    // "Ann" and "Smith" give "Ann Smith"; the space is added even when one of the two is empty.
    return Db::textOf(referrer.value(u"First"_s)) + QLatin1Char(' ')
        + Db::textOf(referrer.value(u"Last"_s));
}
