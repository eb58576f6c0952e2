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
#include "platform/widgets/modaldialog.h"
#include "shell/frmpreferences.h"

using namespace Qt::StringLiterals;

namespace {

// Moves the workstation preferences between the settings file and the members of clsPreference.
// RefreshSettings reads them on construction and after the dialog closes; Update writes them back
// as texts. The two methods spell out sections and keys separately, so a key must be changed in
// both or a saved value is not found again. The counter source differs from the rest: its default
// is worked out from the billing transactions.
const QString General = u"General"_s;
const QString FrontDesk = u"FrontDesk"_s;
const QString Insurance = u"Insurance"_s;
const QString PatientBilling = u"PatientBilling"_s;

// A missing key reads as an empty text, so for the printer names missing and empty come to the
// same.
QString readText(const QString &section, const QString &key)
{
    return Settings::getSetting(Settings::SgoIni, section, key, QString());
}

// The stored whole number, or the default when the key is missing or its
// text is not a 16-bit whole number.
qint16 readInteger(const QString &section, const QString &key, qint16 defaultValue)
{
    // Because readText gives an empty text for a missing key, the key is looked up first and only
    // stored texts reach the conversion.
    if (!clsPreference::isStored(section, key))
        return defaultValue;
    // A look-ahead stored as "40000" does not fit 16 bits, so the conversion throws and 600 is
    // used. Errors of other types pass through to the caller.
    try {
        return Vb::cInt(QVariant(readText(section, key)));
    } catch (const SpinologError &) {
        return defaultValue;
    }
}

// A refused write is turned into an exception, so that the trap in Update stops at the first key
// that fails.
void write(const QString &section, const QString &key, const QString &value)
{
    if (!Settings::saveSetting(Settings::SgoIni, section, key, value))
        throw SpinologError(ErrorNumber::PermissionDenied,
            u"The settings file '%1' cannot be written."_s.arg(
                Settings::filePath(Settings::SgoIni)),
            u"clsPreference"_s);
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

// Case is ignored, so a stored "countersource" counts as "CounterSource".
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
            // The cut-off is the present moment less 90 days, and an entry must be later than it
            // to count.
            Db::Recordset recent = data->gPublicDB->openRecordset(
                u"SELECT COUNT(*) FROM \"tblTransaction\" WHERE \"DOE\" > ?"_s,
                Db::RecordsetType::Snapshot, { Vb::dateAdd(u"d", -90, Clock::now()) });
            // Twelve recent transactions give 0, none gives 1.
            counterDefault = (!recent.eof() && recent.value(0).toInt() > 0) ? 0 : 1;
        }
    } catch (...) {
        // Without the transactions (a lost connection, a database being set
        // up) there is no default to give: the counter source stays as it is.
        counterDefault.reset();
    }

    SaveTone = readInteger(General, u"SaveTone"_s, 1);
    SelText = readInteger(General, u"SelText"_s, 0);
    EnterTab = readInteger(General, u"EnterTab"_s, 0);
    PointAndClick = readInteger(General, u"PointAndClick"_s, 0);
    // Without a default even a stored value is not read, and the member keeps what it had: 0 in a
    // new object.
    if (counterDefault)
        CounterSource = readInteger(General, u"CounterSource"_s, *counterDefault);
    m_FDRefreshSeconds = readInteger(FrontDesk, u"RefreshSeconds"_s, 0);
    m_FDLookAheadMinutes = readInteger(FrontDesk, u"LookAheadMinutes"_s, 600);
    InsPrinter = readText(Insurance, u"Printer"_s);
    InsAddrCorr = readInteger(Insurance, u"AddrCorr"_s, 1);
    InsHCFAType = readInteger(Insurance, u"HCFAType"_s, 1);
    InsPostMethod = readInteger(Insurance, u"PostType"_s, 1);
    PatBillMaxPay = readInteger(PatientBilling, u"MaximumPayment"_s, 150);
    PatBillCreateInterest = readInteger(PatientBilling, u"CreateInterest"_s, 0);
    PatBillDueDate = readInteger(PatientBilling, u"DueDate"_s, 10);
    PatBillPrinter = readText(PatientBilling, u"Printer"_s);
    PatBillAddrCorr = readInteger(PatientBilling, u"AddrCorr"_s, 1);
    PatBillUseClinic = readInteger(PatientBilling, u"UseClinic"_s, 0);
}

void clsPreference::Edit(QWidget *owner)
{
    {
        // The dialog works on this object, and its result is not looked at. Reading again
        // afterwards puts members that were changed but not saved back to their stored values. The
        // inner block destroys the dialog before that.
        ModalDialog<frmPreferences> dialog(*this, owner);
        dialog.exec();
    }
    RefreshSettings();
}

void clsPreference::Update()
{
    ErrorTrap trap(u"clsPreference"_s, u"Update"_s);
    trap.setMessage(u"Unable to save registry settings."_s);
    // All writes form one step: a failure ends it, keys written earlier keep their new values, and
    // the chime is not played.
    if (!trap.run(10, [&] {
            write(Insurance, u"Printer"_s, InsPrinter);
            write(Insurance, u"AddrCorr"_s, InsAddrCorr);
            write(Insurance, u"HCFAType"_s, InsHCFAType);
            write(Insurance, u"PostType"_s, InsPostMethod);
            write(General, u"SaveTone"_s, SaveTone);
            write(General, u"SelText"_s, SelText);
            write(General, u"EnterTab"_s, EnterTab);
            write(General, u"PointAndClick"_s, PointAndClick);
            // Once written, the key counts as stored, so RefreshSettings takes this value and no
            // longer the default drawn from the transactions.
            write(General, u"CounterSource"_s, CounterSource);
            write(PatientBilling, u"MaximumPayment"_s, PatBillMaxPay);
            write(PatientBilling, u"CreateInterest"_s, PatBillCreateInterest);
            write(PatientBilling, u"DueDate"_s, PatBillDueDate);
            write(PatientBilling, u"Printer"_s, PatBillPrinter);
            write(PatientBilling, u"AddrCorr"_s, PatBillAddrCorr);
            write(PatientBilling, u"UseClinic"_s, PatBillUseClinic);
            write(FrontDesk, u"RefreshSeconds"_s, FDRefreshSeconds());
            write(FrontDesk, u"LookAheadMinutes"_s, FDLookAheadMinutes());
        }))
        return;
    PlayChime();
}
