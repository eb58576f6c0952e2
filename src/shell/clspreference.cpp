// SPDX-License-Identifier: GPL-2.0-or-later
#include "clspreference.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/modsgocommonfunctions.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "platform/settings/settings.h"
#include "platform/vb/conversion.h"
#include "platform/vb/dates.h"
#include "shell/frmpreferences.h"

#include <QPointer>

namespace {

const QString General = QStringLiteral("General");
const QString FrontDesk = QStringLiteral("FrontDesk");
const QString Insurance = QStringLiteral("Insurance");
const QString PatientBilling = QStringLiteral("PatientBilling");

QString readText(const QString &section, const QString &key)
{
    return Settings::getSetting(Settings::SgoIni, section, key, QString());
}

// The stored whole number, or the default when the key is missing or its
// text is not a 16-bit whole number.
qint16 readInteger(const QString &section, const QString &key, qint16 defaultValue)
{
    if (!clsPreference::isStored(section, key))
        return defaultValue;
    try {
        return Vb::cInt(QVariant(readText(section, key)));
    } catch (const SpinologError &) {
        return defaultValue;
    }
}

void write(const QString &section, const QString &key, const QString &value)
{
    if (!Settings::saveSetting(Settings::SgoIni, section, key, value))
        throw SpinologError(ErrorNumber::PermissionDenied,
            QStringLiteral("The settings file '%1' cannot be written.")
                .arg(Settings::filePath(Settings::SgoIni)),
            QStringLiteral("clsPreference"));
}

void write(const QString &section, const QString &key, qint16 value)
{
    write(section, key, QString::number(value));
}

} // namespace

clsPreference::clsPreference()
{
    // A settings file that cannot be read leaves the members at their
    // defaults or what was read: the preferences never stop the start-up.
    ignoringErrors([this] { RefreshSettings(); });
}

bool clsPreference::isStored(const QString &section, const QString &key)
{
    const Settings::Entries entries = Settings::allSettings(Settings::SgoIni, section);
    for (const auto &entry : entries) {
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void clsPreference::RefreshSettings()
{
    // The default of the counter source follows the billing of the last 90 days.
    std::optional<qint16> counterDefault;
    try {
        DataSession *data = DataSession::current();
        if (data && data->gPublicDB) {
            Db::Recordset recent = data->gPublicDB->openRecordset(
                QStringLiteral("SELECT COUNT(*) FROM \"tblTransaction\" WHERE \"DOE\" > ?"),
                Db::RecordsetType::Snapshot, { Vb::dateAdd(u"d", -90, Clock::now()) });
            counterDefault = (!recent.eof() && recent.value(0).toInt() > 0) ? 0 : 1;
        }
    } catch (...) {
        // Without the transactions (a lost connection, a database being set
        // up) there is no default to give: the counter source stays as it is.
        counterDefault.reset();
    }

    SaveTone = readInteger(General, QStringLiteral("SaveTone"), 1);
    SelText = readInteger(General, QStringLiteral("SelText"), 0);
    EnterTab = readInteger(General, QStringLiteral("EnterTab"), 0);
    PointAndClick = readInteger(General, QStringLiteral("PointAndClick"), 0);
    if (counterDefault)
        CounterSource = readInteger(General, QStringLiteral("CounterSource"), *counterDefault);
    m_FDRefreshSeconds = readInteger(FrontDesk, QStringLiteral("RefreshSeconds"), 0);
    m_FDLookAheadMinutes = readInteger(FrontDesk, QStringLiteral("LookAheadMinutes"), 600);
    InsPrinter = readText(Insurance, QStringLiteral("Printer"));
    InsAddrCorr = readInteger(Insurance, QStringLiteral("AddrCorr"), 1);
    InsHCFAType = readInteger(Insurance, QStringLiteral("HCFAType"), 1);
    InsPostMethod = readInteger(Insurance, QStringLiteral("PostType"), 1);
    PatBillMaxPay = readInteger(PatientBilling, QStringLiteral("MaximumPayment"), 150);
    PatBillCreateInterest = readInteger(PatientBilling, QStringLiteral("CreateInterest"), 0);
    PatBillDueDate = readInteger(PatientBilling, QStringLiteral("DueDate"), 10);
    PatBillPrinter = readText(PatientBilling, QStringLiteral("Printer"));
    PatBillAddrCorr = readInteger(PatientBilling, QStringLiteral("AddrCorr"), 1);
    PatBillUseClinic = readInteger(PatientBilling, QStringLiteral("UseClinic"), 0);
}

void clsPreference::Edit(QWidget *owner)
{
    {
        QPointer<frmPreferences> dialog = new frmPreferences(*this, owner);
        dialog->exec();
        delete dialog;
    }
    RefreshSettings();
}

void clsPreference::Update()
{
    ErrorTrap trap(QStringLiteral("clsPreference"), QStringLiteral("Update"));
    trap.setMessage(QStringLiteral("Unable to save registry settings."));
    if (!trap.run(10, [&] {
            write(Insurance, QStringLiteral("Printer"), InsPrinter);
            write(Insurance, QStringLiteral("AddrCorr"), InsAddrCorr);
            write(Insurance, QStringLiteral("HCFAType"), InsHCFAType);
            write(Insurance, QStringLiteral("PostType"), InsPostMethod);
            write(General, QStringLiteral("SaveTone"), SaveTone);
            write(General, QStringLiteral("SelText"), SelText);
            write(General, QStringLiteral("EnterTab"), EnterTab);
            write(General, QStringLiteral("PointAndClick"), PointAndClick);
            write(General, QStringLiteral("CounterSource"), CounterSource);
            write(PatientBilling, QStringLiteral("MaximumPayment"), PatBillMaxPay);
            write(PatientBilling, QStringLiteral("CreateInterest"), PatBillCreateInterest);
            write(PatientBilling, QStringLiteral("DueDate"), PatBillDueDate);
            write(PatientBilling, QStringLiteral("Printer"), PatBillPrinter);
            write(PatientBilling, QStringLiteral("AddrCorr"), PatBillAddrCorr);
            write(PatientBilling, QStringLiteral("UseClinic"), PatBillUseClinic);
            write(FrontDesk, QStringLiteral("RefreshSeconds"), FDRefreshSeconds());
            write(FrontDesk, QStringLiteral("LookAheadMinutes"), FDLookAheadMinutes());
        }))
        return;
    PlayChime();
}
