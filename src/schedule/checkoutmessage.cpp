// SPDX-License-Identifier: GPL-2.0-or-later
#include "checkoutmessage.h"

#include "core/appinfo.h"
#include "core/frmmsgbox.h"
#include "core/msgbox.h"
#include "platform/settings/settings.h"
#include "schedule/checkinstate.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString Section = u"MessageBox"_s;
const QString CrLf = u"\r\n"_s;

// A reason outside 1 to 4 gives an empty text, and CheckOutMessage() then sets no prompt at all,
// leaving out the closing question too.
QString reasonText(int reason)
{
    switch (reason) {
    case 1:
        return u"The selected patient is still being used by Quaddle++."_s;
    case 2:
        return u"The selected patient has transaction that were specified by "
               "Quaddle++.  These transaction should be processed by Tamberlinex."_s;
    case 3:
        return u"The selected patient was checked in by Tamberlinex and should be "
               "checked out by the same software."_s;
    case 4:
        return u"The selected patient was checked in by Spinolog and should be "
               "checked out by the same software."_s;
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
    // Only "1" counts as ticked; a setting that is absent or holds anything else makes the box
    // appear.
    if (setting(key) != QLatin1String("1"))
        return std::nullopt;
    bool ok = false;
    const int answer = setting(answerKey(key)).toInt(&ok);
    // Only Yes or No may stand in for the user. An absent or unreadable answer, or another
    // button's code, falls through and clears the tick.
    if (ok && (answer == MsgBoxAnswer::Yes || answer == MsgBoxAnswer::No))
        return answer;
    // Ticked without an answer to go by: the box asks again.
    Settings::saveSetting(AppInfo::title(), Section, key, u"0"_s);
    return std::nullopt;
}

} // namespace

bool CheckOutMessage(int Reason, bool bDisplayOverride)
{
    const QString key = u"CheckOutMsg%1"_s.arg(Reason);
    // The override view skips the remembered answer, so an earlier Yes cannot let a patient
    // through there.
    if (!bDisplayOverride) {
        if (const std::optional<int> answer = rememberedAnswer(key))
            return *answer == MsgBoxAnswer::Yes;
    }
    frmMsgBox box;
    QString closing;
    if (bDisplayOverride) {
        // With only an OK button the result is not Yes, so this branch ends in false.
        box.setButtons(MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation);
        closing = u"This patient has been overriden and can not be checked out at this time."_s;
    } else {
        box.setEnableShowAgain(true);
        box.setButtons(MsgBoxStyle::YesNo | MsgBoxStyle::Question);
        // The key is built from the reason, so each reason has its own tick and answer: reason 1
        // uses "CheckOutMsg1" and "CheckOutMsg1 Answer".
        box.Key = key;
        closing = u"Would you like to override and checkout this patient?"_s;
    }
    const QString reason = reasonText(Reason);
    if (!reason.isEmpty())
        box.setPrompt(reason + CrLf + CrLf + closing);
    box.Display(1, nullptr);
    const int answer = box.result;
    // The setting was not "1" before the box opened, or rememberedAnswer() had reset it, so "1"
    // here means it was ticked in this box. The answer is stored beside it for the next call; a No
    // is remembered as well and then refuses without asking.
    if (!bDisplayOverride && setting(key) == QLatin1String("1"))
        Settings::saveSetting(AppInfo::title(), Section, answerKey(key), QString::number(answer));
    return answer == MsgBoxAnswer::Yes;
}

bool IsReadyToCheckOut(const QVariant &pendingCommit, bool bDisplayOverride)
{
    // Only a held row leads to the question, always with reason 1; any other row passes without a
    // box.
    if (CheckInState::isHeldByBilling(pendingCommit))
        return CheckOutMessage(1, bDisplayOverride);
    return true;
}
