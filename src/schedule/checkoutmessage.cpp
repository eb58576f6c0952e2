// SPDX-License-Identifier: GPL-2.0-or-later
#include "checkoutmessage.h"

#include "core/appinfo.h"
#include "core/frmmsgbox.h"
#include "core/msgbox.h"
#include "platform/settings/settings.h"
#include "schedule/checkinstate.h"

#include <optional>

namespace {

const QString Section = QStringLiteral("MessageBox");
const QString CrLf = QStringLiteral("\r\n");

QString reasonText(int reason)
{
    switch (reason) {
    case 1:
        return QStringLiteral("The selected patient is still being used by Quaddle++.");
    case 2:
        return QStringLiteral("The selected patient has transaction that were specified by "
                              "Quaddle++.  These transaction should be processed by Tamberlinex.");
    case 3:
        return QStringLiteral("The selected patient was checked in by Tamberlinex and should be "
                              "checked out by the same software.");
    case 4:
        return QStringLiteral("The selected patient was checked in by Spinolog and should be "
                              "checked out by the same software.");
    default:
        return QString();
    }
}

QString setting(const QString &key)
{
    return Settings::getSetting(AppInfo::title(), Section, key).trimmed();
}

QString answerKey(const QString &key)
{
    return key + QLatin1String(" Answer");
}

// The answer remembered with "Do not show this message", when there is one.
std::optional<int> rememberedAnswer(const QString &key)
{
    if (setting(key) != QLatin1String("1"))
        return std::nullopt;
    bool ok = false;
    const int answer = setting(answerKey(key)).toInt(&ok);
    if (ok && (answer == MsgBoxAnswer::Yes || answer == MsgBoxAnswer::No))
        return answer;
    // Ticked without an answer to go by: the box asks again.
    Settings::saveSetting(AppInfo::title(), Section, key, QStringLiteral("0"));
    return std::nullopt;
}

} // namespace

bool CheckOutMessage(int Reason, bool bDisplayOverride)
{
    const QString key = QStringLiteral("CheckOutMsg%1").arg(Reason);
    if (!bDisplayOverride) {
        if (const std::optional<int> answer = rememberedAnswer(key))
            return *answer == MsgBoxAnswer::Yes;
    }
    frmMsgBox box;
    QString closing;
    if (bDisplayOverride) {
        box.setButtons(MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation);
        closing = QStringLiteral(
            "This patient has been overriden and can not be checked out at this time.");
    } else {
        box.setEnableShowAgain(true);
        box.setButtons(MsgBoxStyle::YesNo | MsgBoxStyle::Question);
        box.Key = key;
        closing = QStringLiteral("Would you like to override and checkout this patient?");
    }
    const QString reason = reasonText(Reason);
    if (!reason.isEmpty())
        box.setPrompt(reason + CrLf + CrLf + closing);
    box.Display(1, nullptr);
    const int answer = box.result;
    if (!bDisplayOverride && setting(key) == QLatin1String("1"))
        Settings::saveSetting(AppInfo::title(), Section, answerKey(key), QString::number(answer));
    return answer == MsgBoxAnswer::Yes;
}

bool IsReadyToCheckOut(const QVariant &pendingCommit, bool bDisplayOverride)
{
    if (CheckInState::isHeldByBilling(pendingCommit))
        return CheckOutMessage(1, bDisplayOverride);
    return true;
}
