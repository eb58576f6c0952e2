// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/mergevalues.h"

#include "documents/frmrecipientcatalogs.h"

#include "core/appinfo.h"
#include "core/datasession.h"
#include "patient/clspatient.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/vb/format.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QPointer>

#include <functional>
#include <utility>

namespace {

const QString DateFormat = QStringLiteral("mm/dd/yyyy");
const QString CurrencyFormat = QStringLiteral("Currency");

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

Db::Database &publicDatabase(clsPatient &patient)
{
    return patient.db() ? *patient.db() : *dataSession().gPublicDB;
}

// The mouse pointer the user expects in a dialog, whatever a long operation
// has set; put back when the dialog is done.
class ArrowPointer
{
public:
    ArrowPointer() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowPointer() { QGuiApplication::restoreOverrideCursor(); }
    ArrowPointer(const ArrowPointer &) = delete;
    ArrowPointer &operator=(const ArrowPointer &) = delete;
};

// The input box's prompt of each "Ask For Recipient" field.
const QHash<QString, QString> &recipientPrompts()
{
    static const QHash<QString, QString> prompts {
        { QStringLiteral("Ask For Recipient Full Name"),
            QStringLiteral("Please enter the recipient's full name.") },
        { QStringLiteral("Ask For Recipient First Name"),
            QStringLiteral("Please enter the recipient's first name.") },
        { QStringLiteral("Ask For Recipient Last Name"),
            QStringLiteral("Please enter the recipient's last name.") },
        { QStringLiteral("Ask For Recipient Address"),
            QStringLiteral("Please enter the recipient's address.") },
        { QStringLiteral("Ask For Recipient City"),
            QStringLiteral("Please enter the recipient's city.") },
        { QStringLiteral("Ask For Recipient State"),
            QStringLiteral("Please enter the recipient's state.") },
        { QStringLiteral("Ask For Recipient Zip"),
            QStringLiteral("Please enter the recipient's zip code.") },
    };
    return prompts;
}

} // namespace

MergePrompts::~MergePrompts() = default;

QString MergePrompts::askText(const QString &prompt)
{
    QPointer<QInputDialog> dialog = new QInputDialog(m_parent);
    dialog->setWindowTitle(AppInfo::title());
    dialog->setLabelText(prompt);
    dialog->setInputMode(QInputDialog::TextInput);
    QString text;
    if (dialog->exec() == QDialog::Accepted && dialog)
        text = dialog->textValue();
    delete dialog.data();
    return text;
}

QString MergePrompts::pickRecipient()
{
    const ArrowPointer arrow;
    QPointer<frmRecipientCatalogs> picker = new frmRecipientCatalogs(m_parent);
    picker->exec();
    const QString address = picker ? picker->address() : QString();
    delete picker.data();
    return address;
}

MergeValues::MergeValues(clsPatient &patient, MergePrompts &prompts)
    : m_patient(patient)
    , m_prompts(prompts)
{ }

bool MergeValues::isMale(const QString &sex)
{
    const QString upper = sex.toUpper();
    return upper == QLatin1String("M") || upper == QLatin1String("MALE");
}

const QList<MergeValues::FieldGroup> &MergeValues::vocabulary()
{
    static const QList<FieldGroup> groups {
        { QStringLiteral("&Patient"),
            { QStringLiteral("Chart"), QStringLiteral("Full Name"), QStringLiteral("Title"),
                QStringLiteral("First"), QStringLiteral("Initial"), QStringLiteral("Last"),
                QStringLiteral("Suffix"), QStringLiteral("Nickname"), QStringLiteral("Address"),
                QStringLiteral("Full Address"), QStringLiteral("City"), QStringLiteral("State"),
                QStringLiteral("Zip"), QStringLiteral("Home Phone"), QStringLiteral("Work Phone"),
                QStringLiteral("DOB"), QStringLiteral("SSN"), QStringLiteral("Race"),
                QStringLiteral("Sex"), QStringLiteral("He/She"), QStringLiteral("His/Her"),
                QStringLiteral("Admitted"), QStringLiteral("Referred by") } },
        { QStringLiteral("&Balances"),
            { QStringLiteral("Patient Balance"), QStringLiteral("Insurance Balance"),
                QStringLiteral("Total Balance"), QStringLiteral("Minimum Due"),
                QStringLiteral("Past Due"), QStringLiteral("Past Due Date"),
                QStringLiteral("Past Due Time Period"), QStringLiteral("Payment Arrangement") } },
        { QStringLiteral("P&rovider"),
            { QStringLiteral("Provider Formal Name"), QStringLiteral("Provider Casual Name"),
                QStringLiteral("Provider Clinic"), QStringLiteral("Provider Address"),
                QStringLiteral("Provider City"), QStringLiteral("Provider State"),
                QStringLiteral("Provider Zip"), QStringLiteral("Provider Full Address"),
                QStringLiteral("Provider Phone"), QStringLiteral("Provider Fax"),
                QStringLiteral("Provider EIN"), QStringLiteral("Provider TIN"),
                QStringLiteral("Provider SSN"), QStringLiteral("Provider State License"),
                QStringLiteral("Collection Manager Full Name") } },
        { QStringLiteral("&Visit"),
            { QStringLiteral("Custom Diagnosis"), QStringLiteral("ICD Diagnosis"),
                QStringLiteral("Last Visit Date"), QStringLiteral("Current Date"),
                QStringLiteral("SOAP Date"), QStringLiteral("SOAP Note") } },
        { QStringLiteral("&Carrier"),
            { QStringLiteral("Adjuster Full Name"), QStringLiteral("Adjuster Title"),
                QStringLiteral("Adjuster First"), QStringLiteral("Adjuster MI"),
                QStringLiteral("Adjuster Last"), QStringLiteral("Adjuster Phone"),
                QStringLiteral("Adjuster Fax"), QStringLiteral("Carrier Address"),
                QStringLiteral("Carrier City"), QStringLiteral("Carrier State"),
                QStringLiteral("Carrier Zip"), QStringLiteral("Insured ID") } },
        { QStringLiteral("&Attorney"),
            { QStringLiteral("Attorney Firm"), QStringLiteral("Attorney Contact"),
                QStringLiteral("Attorney Address"), QStringLiteral("Attorney City"),
                QStringLiteral("Attorney State"), QStringLiteral("Attorney Zip"),
                QStringLiteral("Attorney Phone"), QStringLiteral("Attorney Fax") } },
        { QStringLiteral("&Employer"),
            { QStringLiteral("Employer Name"), QStringLiteral("Employer Address"),
                QStringLiteral("Employer City"), QStringLiteral("Employer State"),
                QStringLiteral("Employer Zip"), QStringLiteral("Employer Phone"),
                QStringLiteral("Employer Fax"), QStringLiteral("School Name") } },
        { QStringLiteral("Reci&pient"),
            { QStringLiteral("Recipient Catalog"), QStringLiteral("Ask For Recipient Full Name"),
                QStringLiteral("Ask For Recipient First Name"),
                QStringLiteral("Ask For Recipient Last Name"),
                QStringLiteral("Ask For Recipient Address"),
                QStringLiteral("Ask For Recipient City"), QStringLiteral("Ask For Recipient State"),
                QStringLiteral("Ask For Recipient Zip") } },
    };
    return groups;
}

bool MergeValues::knows(const QString &name)
{
    return fields().contains(name) || name == QLatin1String("Recipient Catalog")
        || name == QLatin1String("Referred by") || recipientPrompts().contains(name);
}

std::optional<QString> MergeValues::value(const QString &name)
{
    const QHash<QString, Field> &table = fields();
    if (const auto found = table.constFind(name); found != table.constEnd())
        return (*found)(*this);
    if (std::optional<QString> asked = recipientValue(name))
        return asked;
    if (name == QLatin1String("Referred by"))
        return referredBy();
    return QStringLiteral(" ");
}

const QHash<QString, MergeValues::Field> &MergeValues::fields()
{
    // Made once: a letter has dozens of fields and a run of letters many more.
    static const QHash<QString, Field> table = [] {
        QHash<QString, Field> all;
        const auto add
            = [&all](const QString &name, Field field) { all.insert(name, std::move(field)); };
        const auto patient = [&add](const QString &name, QString (clsPatient::*member)() const) {
            add(name, [member](MergeValues &m) { return (m.m_patient.*member)(); });
        };
        const auto money = [&add](const QString &name, const QString &column) {
            add(name, [column](MergeValues &m) {
                return Vb::format(m.m_patient.Financial().value(column), CurrencyFormat);
            });
        };

        patient(QStringLiteral("Chart"), &clsPatient::Chart);
        patient(QStringLiteral("Full Name"), &clsPatient::FullName);
        patient(QStringLiteral("Title"), &clsPatient::title);
        patient(QStringLiteral("First"), &clsPatient::FirstName);
        patient(QStringLiteral("Initial"), &clsPatient::MI);
        patient(QStringLiteral("Last"), &clsPatient::LastName);
        patient(QStringLiteral("Suffix"), &clsPatient::Suffix);
        patient(QStringLiteral("Nickname"), &clsPatient::Nickname);
        patient(QStringLiteral("Full Address"), &clsPatient::FullAddress);
        patient(QStringLiteral("City"), &clsPatient::City);
        patient(QStringLiteral("State"), &clsPatient::State);
        add(QStringLiteral("Zip"), [](MergeValues &m) { return m.m_patient.ZipCode(); });
        patient(QStringLiteral("Race"), &clsPatient::Race);
        patient(QStringLiteral("Sex"), &clsPatient::Sex);
        patient(QStringLiteral("Work Phone"), &clsPatient::WPhone);
        patient(QStringLiteral("SSN"), &clsPatient::SSN);
        patient(QStringLiteral("Address"), &clsPatient::Address);
        patient(QStringLiteral("Home Phone"), &clsPatient::HPhone);
        add(QStringLiteral("DOB"),
            [](MergeValues &m) { return Vb::format(m.m_patient.DOB(), DateFormat); });
        add(QStringLiteral("Admitted"), [](MergeValues &m) {
            const QDateTime admitted = m.m_patient.Admitted();
            return admitted.isValid() ? Vb::format(admitted, QStringLiteral("Short Date"))
                                      : QString();
        });
        money(QStringLiteral("Patient Balance"), QStringLiteral("PatBal"));
        money(QStringLiteral("Insurance Balance"), QStringLiteral("InsBal"));
        money(QStringLiteral("Minimum Due"), QStringLiteral("StmtDue"));
        // The amount past due at the last statement: the row has no other.
        money(QStringLiteral("Past Due"), QStringLiteral("StmtPastDue"));
        add(QStringLiteral("Total Balance"),
            [](MergeValues &m) { return Vb::format(m.m_patient.TBalance(), CurrencyFormat); });
        add(QStringLiteral("Past Due Date"), [](MergeValues &m) {
            return Vb::format(
                m.m_patient.Financial().value(QStringLiteral("PastDueDate")), DateFormat);
        });
        patient(QStringLiteral("Past Due Time Period"), &clsPatient::PastDueTimePeriod);
        add(QStringLiteral("Payment Arrangement"), [](MergeValues &m) {
            return textOf(m.m_patient.Financial().value(QStringLiteral("PaymentArrangement")));
        });
        add(QStringLiteral("Custom Diagnosis"), [](MergeValues &m) { return m.customDiagnosis(); });
        add(QStringLiteral("ICD Diagnosis"), [](MergeValues &m) { return m.diagnoses(); });
        add(QStringLiteral("SOAP Date"),
            [](MergeValues &) { return QStringLiteral("<SOAP Date>"); });
        add(QStringLiteral("SOAP Note"),
            [](MergeValues &) { return QStringLiteral("<SOAP Note>"); });
        add(QStringLiteral("Last Visit Date"), [](MergeValues &m) { return m.lastVisitDate(); });
        add(QStringLiteral("Current Date"), [](MergeValues &) {
            return Vb::format(QDateTime(Clock::today(), QTime()), DateFormat);
        });
        add(QStringLiteral("He/She"), [](MergeValues &m) {
            return isMale(m.m_patient.Sex()) ? QStringLiteral("he") : QStringLiteral("she");
        });
        add(QStringLiteral("His/Her"), [](MergeValues &m) {
            return isMale(m.m_patient.Sex()) ? QStringLiteral("his") : QStringLiteral("her");
        });

        const auto provider = [&add](const QString &name, QString (clsProvider::*member)()) {
            add(name, [member](MergeValues &m) { return (m.m_patient.Provider().*member)(); });
        };
        provider(QStringLiteral("Provider Formal Name"), &clsProvider::Formal);
        provider(QStringLiteral("Provider Casual Name"), &clsProvider::Casual);
        provider(QStringLiteral("Provider Clinic"), &clsProvider::Clinic);
        provider(QStringLiteral("Provider Address"), &clsProvider::Address);
        provider(QStringLiteral("Provider City"), &clsProvider::City);
        provider(QStringLiteral("Provider State"), &clsProvider::State);
        provider(QStringLiteral("Provider Zip"), &clsProvider::ZipCode);
        provider(QStringLiteral("Provider EIN"), &clsProvider::EIN);
        provider(QStringLiteral("Provider TIN"), &clsProvider::TIN);
        provider(QStringLiteral("Provider SSN"), &clsProvider::SSN);
        provider(QStringLiteral("Provider State License"), &clsProvider::StateLicense);
        provider(QStringLiteral("Provider Full Address"), &clsProvider::FullAddress);
        provider(QStringLiteral("Provider Phone"), &clsProvider::Phone);
        provider(QStringLiteral("Provider Fax"), &clsProvider::Fax);
        provider(QStringLiteral("Collection Manager Full Name"), &clsProvider::ManagerFullName);

        const auto carrier = [&add](const QString &name, QString (clsCarrier::*member)()) {
            add(name, [member](MergeValues &m) { return (m.m_patient.Carrier.*member)(); });
        };
        carrier(QStringLiteral("Adjuster Full Name"), &clsCarrier::FullName);
        carrier(QStringLiteral("Adjuster First"), &clsCarrier::FirstName);
        carrier(QStringLiteral("Adjuster Last"), &clsCarrier::LastName);
        carrier(QStringLiteral("Adjuster MI"), &clsCarrier::MI);
        carrier(QStringLiteral("Adjuster Title"), &clsCarrier::title);
        carrier(QStringLiteral("Carrier Address"), &clsCarrier::Address);
        carrier(QStringLiteral("Carrier City"), &clsCarrier::City);
        carrier(QStringLiteral("Carrier State"), &clsCarrier::State);
        carrier(QStringLiteral("Carrier Zip"), &clsCarrier::ZipCode);
        carrier(QStringLiteral("Adjuster Phone"), &clsCarrier::Phone);
        carrier(QStringLiteral("Adjuster Fax"), &clsCarrier::Fax);
        carrier(QStringLiteral("Insured ID"), &clsCarrier::SubID);

        // The attorney and the employer are looked up once a merge.
        using Contact = std::function<void(const QString &, QString (clsPatient::*)() const)>;
        const auto contact = [&add](bool MergeValues::*read, void (clsPatient::*lookUp)()) {
            return Contact(
                [&add, read, lookUp](const QString &name, QString (clsPatient::*member)() const) {
                    add(name, [read, lookUp, member](MergeValues &m) {
                        m.readContactsOnce(m.*read, lookUp);
                        return (m.m_patient.*member)();
                    });
                });
        };
        const Contact attorney = contact(&MergeValues::m_attorneyRead, &clsPatient::ReadAttorney);
        attorney(QStringLiteral("Attorney Firm"), &clsPatient::AttyName);
        attorney(QStringLiteral("Attorney Contact"), &clsPatient::AttyContact);
        attorney(QStringLiteral("Attorney Address"), &clsPatient::AttyAddress);
        attorney(QStringLiteral("Attorney City"), &clsPatient::AttyCity);
        attorney(QStringLiteral("Attorney State"), &clsPatient::AttyState);
        attorney(QStringLiteral("Attorney Zip"), &clsPatient::AttyZip);
        attorney(QStringLiteral("Attorney Phone"), &clsPatient::AttyPhone);
        attorney(QStringLiteral("Attorney Fax"), &clsPatient::AttyFax);
        const Contact employer = contact(&MergeValues::m_employerRead, &clsPatient::ReadEmployer);
        employer(QStringLiteral("Employer Name"), &clsPatient::EmpName);
        employer(QStringLiteral("Employer Address"), &clsPatient::EmpAddress);
        employer(QStringLiteral("Employer City"), &clsPatient::EmpCity);
        employer(QStringLiteral("Employer State"), &clsPatient::EmpState);
        employer(QStringLiteral("Employer Zip"), &clsPatient::EmpZip);
        employer(QStringLiteral("Employer Phone"), &clsPatient::EmpPhone);
        employer(QStringLiteral("Employer Fax"), &clsPatient::EmpFax);
        add(QStringLiteral("School Name"), [](MergeValues &m) {
            m.readContactsOnce(m.m_employerRead, &clsPatient::ReadEmployer);
            return QStringLiteral(" ");
        });
        return all;
    }();
    return table;
}

void MergeValues::readContactsOnce(bool &read, void (clsPatient::*reader)())
{
    if (read)
        return;
    (m_patient.*reader)();
    read = true;
}

std::optional<QString> MergeValues::recipientValue(const QString &name)
{
    const QHash<QString, QString> &prompts = recipientPrompts();
    if (const auto found = prompts.constFind(name); found != prompts.constEnd())
        return m_prompts.askText(*found);
    if (name == QLatin1String("Recipient Catalog"))
        return m_prompts.pickRecipient();
    return std::nullopt;
}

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
    return custom.isEmpty() ? QStringLiteral("N/A") : custom;
}

QString MergeValues::diagnoses()
{
    readDiagnosesOnce();
    QString lines;
    for (int index = 0; index <= m_patient.DiagnosisCount(); ++index) {
        if (m_patient.DiagnosisID(index).isEmpty())
            continue;
        lines += m_patient.DiagnosisICD(index) + QLatin1Char('\t') + m_patient.DiagnosisBrief(index)
            + QLatin1String("\r\n");
    }
    return lines;
}

QString MergeValues::lastVisitDate()
{
    if (m_lastVisit)
        return *m_lastVisit;
    Db::QueryDef query = publicDatabase(m_patient).queryDef(QStringLiteral("qryPatientLastVisit"));
    query.setParameter(QStringLiteral("Chart"), m_patient.Chart());
    Db::Recordset rows = query.openRecordset(Db::RecordsetType::Snapshot);
    const QVariant date = rows.hasCurrent() ? rows.value(QStringLiteral("MaxOfDOS")) : QVariant();
    m_lastVisit = date.isNull() ? QStringLiteral("<unknown>") : Vb::format(date, DateFormat);
    return *m_lastVisit;
}

std::optional<QString> MergeValues::referredBy()
{
    if (m_patient.RefType() != 0)
        return std::nullopt;
    Db::Recordset referrer = publicDatabase(m_patient).openRecordset(
        QStringLiteral("SELECT \"First\", \"Last\" FROM \"SG_DP\" WHERE \"Chart\" = ?"),
        Db::RecordsetType::Snapshot, { m_patient.RefBy() });
    if (!referrer.hasCurrent())
        return std::nullopt;
    return textOf(referrer.value(QStringLiteral("First"))) + QLatin1Char(' ')
        + textOf(referrer.value(QStringLiteral("Last")));
}
