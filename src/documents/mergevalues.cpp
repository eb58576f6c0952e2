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

std::optional<QString> MergeValues::value(const QString &name)
{
    using Reader = std::optional<QString> (MergeValues::*)(const QString &);
    for (const Reader reader :
        { &MergeValues::patientValue, &MergeValues::providerValue, &MergeValues::carrierValue,
            &MergeValues::contactValue, &MergeValues::recipientValue }) {
        if (std::optional<QString> found = (this->*reader)(name))
            return found;
    }
    if (name == QLatin1String("Referred by"))
        return referredBy();
    return QStringLiteral(" ");
}

std::optional<QString> MergeValues::patientValue(const QString &name)
{
    clsPatient &p = m_patient;
    const QHash<QString, std::function<QString()>> values {
        { QStringLiteral("Chart"), [&] { return p.Chart(); } },
        { QStringLiteral("Full Name"), [&] { return p.FullName(); } },
        { QStringLiteral("Title"), [&] { return p.title(); } },
        { QStringLiteral("First"), [&] { return p.FirstName(); } },
        { QStringLiteral("Initial"), [&] { return p.MI(); } },
        { QStringLiteral("Last"), [&] { return p.LastName(); } },
        { QStringLiteral("Suffix"), [&] { return p.Suffix(); } },
        { QStringLiteral("Nickname"), [&] { return p.Nickname(); } },
        { QStringLiteral("Full Address"), [&] { return p.FullAddress(); } },
        { QStringLiteral("City"), [&] { return p.City(); } },
        { QStringLiteral("State"), [&] { return p.State(); } },
        { QStringLiteral("Zip"), [&] { return p.ZipCode(); } },
        { QStringLiteral("Race"), [&] { return p.Race(); } },
        { QStringLiteral("Sex"), [&] { return p.Sex(); } },
        { QStringLiteral("Work Phone"), [&] { return p.WPhone(); } },
        { QStringLiteral("SSN"), [&] { return p.SSN(); } },
        { QStringLiteral("Address"), [&] { return p.Address(); } },
        { QStringLiteral("Home Phone"), [&] { return p.HPhone(); } },
        { QStringLiteral("DOB"), [&] { return Vb::format(p.DOB(), DateFormat); } },
        { QStringLiteral("Admitted"),
            [&] {
                return p.Admitted().isValid()
                    ? Vb::format(p.Admitted(), QStringLiteral("Short Date"))
                    : QString();
            } },
        { QStringLiteral("Patient Balance"),
            [&] {
                return Vb::format(p.Financial().value(QStringLiteral("PatBal")), CurrencyFormat);
            } },
        { QStringLiteral("Insurance Balance"),
            [&] {
                return Vb::format(p.Financial().value(QStringLiteral("InsBal")), CurrencyFormat);
            } },
        { QStringLiteral("Minimum Due"),
            [&] {
                return Vb::format(p.Financial().value(QStringLiteral("StmtDue")), CurrencyFormat);
            } },
        { QStringLiteral("Past Due"),
            [&] {
                return Vb::format(p.Financial().value(QStringLiteral("PastDue")), CurrencyFormat);
            } },
        { QStringLiteral("Total Balance"),
            [&] { return Vb::format(p.TBalance(), CurrencyFormat); } },
        { QStringLiteral("Past Due Date"),
            [&] {
                return Vb::format(p.Financial().value(QStringLiteral("PastDueDate")), DateFormat);
            } },
        { QStringLiteral("Past Due Time Period"), [&] { return p.PastDueTimePeriod(); } },
        { QStringLiteral("Payment Arrangement"),
            [&] { return textOf(p.Financial().value(QStringLiteral("PaymentArrangement"))); } },
        { QStringLiteral("Custom Diagnosis"), [&] { return customDiagnosis(); } },
        { QStringLiteral("ICD Diagnosis"), [&] { return diagnoses(); } },
        { QStringLiteral("SOAP Date"), [] { return QStringLiteral("<SOAP Date>"); } },
        { QStringLiteral("SOAP Note"), [] { return QStringLiteral("<SOAP Note>"); } },
        { QStringLiteral("Last Visit Date"), [&] { return lastVisitDate(); } },
        { QStringLiteral("Current Date"),
            [] { return Vb::format(QDateTime(Clock::today(), QTime()), DateFormat); } },
        { QStringLiteral("He/She"),
            [&] { return isMale(p.Sex()) ? QStringLiteral("he") : QStringLiteral("she"); } },
        { QStringLiteral("His/Her"),
            [&] { return isMale(p.Sex()) ? QStringLiteral("his") : QStringLiteral("her"); } },
    };
    const auto found = values.constFind(name);
    if (found == values.constEnd())
        return std::nullopt;
    return (*found)();
}

std::optional<QString> MergeValues::providerValue(const QString &name)
{
    const QHash<QString, QString (clsProvider::*)()> members {
        { QStringLiteral("Provider Formal Name"), &clsProvider::Formal },
        { QStringLiteral("Provider Casual Name"), &clsProvider::Casual },
        { QStringLiteral("Provider Clinic"), &clsProvider::Clinic },
        { QStringLiteral("Provider Address"), &clsProvider::Address },
        { QStringLiteral("Provider City"), &clsProvider::City },
        { QStringLiteral("Provider State"), &clsProvider::State },
        { QStringLiteral("Provider Zip"), &clsProvider::ZipCode },
        { QStringLiteral("Provider EIN"), &clsProvider::EIN },
        { QStringLiteral("Provider TIN"), &clsProvider::TIN },
        { QStringLiteral("Provider SSN"), &clsProvider::SSN },
        { QStringLiteral("Provider State License"), &clsProvider::StateLicense },
        { QStringLiteral("Provider Full Address"), &clsProvider::FullAddress },
        { QStringLiteral("Provider Phone"), &clsProvider::Phone },
        { QStringLiteral("Provider Fax"), &clsProvider::Fax },
        { QStringLiteral("Collection Manager Full Name"), &clsProvider::ManagerFullName },
    };
    const auto found = members.constFind(name);
    if (found == members.constEnd())
        return std::nullopt;
    return (m_patient.Provider().*(*found))();
}

std::optional<QString> MergeValues::carrierValue(const QString &name)
{
    const QHash<QString, QString (clsCarrier::*)()> members {
        { QStringLiteral("Adjuster Full Name"), &clsCarrier::FullName },
        { QStringLiteral("Adjuster First"), &clsCarrier::FirstName },
        { QStringLiteral("Adjuster Last"), &clsCarrier::LastName },
        { QStringLiteral("Adjuster MI"), &clsCarrier::MI },
        { QStringLiteral("Adjuster Title"), &clsCarrier::title },
        { QStringLiteral("Carrier Address"), &clsCarrier::Address },
        { QStringLiteral("Carrier City"), &clsCarrier::City },
        { QStringLiteral("Carrier State"), &clsCarrier::State },
        { QStringLiteral("Carrier Zip"), &clsCarrier::ZipCode },
        { QStringLiteral("Adjuster Phone"), &clsCarrier::Phone },
        { QStringLiteral("Adjuster Fax"), &clsCarrier::Fax },
        { QStringLiteral("Insured ID"), &clsCarrier::SubID },
    };
    const auto found = members.constFind(name);
    if (found == members.constEnd())
        return std::nullopt;
    return (m_patient.Carrier.*(*found))();
}

std::optional<QString> MergeValues::contactValue(const QString &name)
{
    const QHash<QString, QString (clsPatient::*)() const> attorney {
        { QStringLiteral("Attorney Firm"), &clsPatient::AttyName },
        { QStringLiteral("Attorney Contact"), &clsPatient::AttyContact },
        { QStringLiteral("Attorney Address"), &clsPatient::AttyAddress },
        { QStringLiteral("Attorney City"), &clsPatient::AttyCity },
        { QStringLiteral("Attorney State"), &clsPatient::AttyState },
        { QStringLiteral("Attorney Zip"), &clsPatient::AttyZip },
        { QStringLiteral("Attorney Phone"), &clsPatient::AttyPhone },
        { QStringLiteral("Attorney Fax"), &clsPatient::AttyFax },
    };
    const QHash<QString, QString (clsPatient::*)() const> employer {
        { QStringLiteral("Employer Name"), &clsPatient::EmpName },
        { QStringLiteral("Employer Address"), &clsPatient::EmpAddress },
        { QStringLiteral("Employer City"), &clsPatient::EmpCity },
        { QStringLiteral("Employer State"), &clsPatient::EmpState },
        { QStringLiteral("Employer Zip"), &clsPatient::EmpZip },
        { QStringLiteral("Employer Phone"), &clsPatient::EmpPhone },
        { QStringLiteral("Employer Fax"), &clsPatient::EmpFax },
    };
    if (const auto found = attorney.constFind(name); found != attorney.constEnd()) {
        m_patient.ReadAttorney();
        return (m_patient.*(*found))();
    }
    if (const auto found = employer.constFind(name); found != employer.constEnd()) {
        m_patient.ReadEmployer();
        return (m_patient.*(*found))();
    }
    if (name == QLatin1String("School Name")) {
        m_patient.ReadEmployer();
        return QStringLiteral(" ");
    }
    return std::nullopt;
}

std::optional<QString> MergeValues::recipientValue(const QString &name)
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
    Db::QueryDef query = publicDatabase(m_patient).queryDef(QStringLiteral("qryPatientLastVisit"));
    query.setParameter(QStringLiteral("Chart"), m_patient.Chart());
    Db::Recordset rows = query.openRecordset(Db::RecordsetType::Snapshot);
    const QVariant date = rows.hasCurrent() ? rows.value(QStringLiteral("MaxOfDOS")) : QVariant();
    return date.isNull() ? QStringLiteral("<unknown>") : Vb::format(date, DateFormat);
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
