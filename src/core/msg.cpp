// SPDX-License-Identifier: GPL-2.0-or-later
#include "msg.h"

#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"

#include <QDebug>

using namespace Qt::StringLiterals;

namespace {

// Holds the catalogue of numbered messages in one switch that turns a number and two arguments
// into a box style and a finished text. The query functions and ShowMessage all go through that
// one lookup, so what they report and what is displayed cannot differ. ShowMessage passes the
// result on to MsgBox and hands its answer back. Nothing is kept between calls.
const QString CrLf = u"\r\n"_s;

QString dashes()
{
    return QString(79, QLatin1Char('-'));
}

// The style doubles as the marker for a missing entry, so each catalogue entry needs a style of
// zero or more.
struct Message
{
    int style = -1; // -1: not in the catalogue
    QString text;
};

// The wordings used by several numbers are put together before the switch, on every call,
// whichever number is asked for. Both arguments may be empty, which the callers that want only the
// style rely on.
Message lookUp(qint16 id, const QString &a1, const QString &a2)
{
    const QString deleteQuestion = QLatin1String("Are you sure you want to delete:") + CrLf + a1;
    const QString saveQuestion = QLatin1String("Do you want to save your changes to:") + CrLf + a1;
    const QString inUse = a1
        + QLatin1String(" is currently in use in the following tables and may not be deleted:")
        + CrLf + dashes() + CrLf + a2;
    // With no name to show, the question becomes a plain sentence instead of ending in a colon and
    // an empty line.
    const QString saveChanges = a1.isEmpty()
        ? u"Would you like to save your changes?"_s
        : QLatin1String("Would you like to save your changes to:") + CrLf + a1;
    switch (id) {
    case 10:
        // MsgBox reads a style in parts: 292 is 256 + 32 + 4, where 4 falls under the button mask
        // 0x0F and 32 under the icon mask 0x70. The 256 lies outside both and is all that
        // separates this style from the 36 of the save questions.
        return { 292, deleteQuestion };
    case 124:
        return { 36, saveQuestion };
    case 125:
        return { 64, inUse };
    case 150:
        return { 292, deleteQuestion };
    case 151:
        return { 64, u"Please enter a valid City and State combination before filing."_s };
    case 152:
        return { 36,
            a1 + QLatin1String(" is not on file in your city catalog. Would you like to add it?") };
    case 170:
        return { 292, deleteQuestion };
    case 171:
        return { 64, u"Please enter a valid Category."_s };
    case 172:
        return { 64, inUse };
    case 203:
        // The second argument follows "open" directly, so it must bring its own leading space.
        // With "3" and an empty second argument the text starts "You have 3 patients open. Please
        // close".
        return { 64,
            QLatin1String("You have ") + a1 + QLatin1String(" patients open") + a2
                + QLatin1String(". Please close") + CrLf
                + QLatin1String("one or more patients before opening additional files.") };
    case 300:
        return { 64,
            u"Please enter the name and phone number for this new patient appointment."_s };
    case 301:
        return { 64, u"Please enter a Remark or Treatment Plan for this appointment."_s };
    case 400:
        return { 64, u"Please enter a valid month and day."_s };
    case 401:
        return { 64, u"Please enter a valid month, day and year."_s };
    case 500:
        return { 36, saveQuestion };
    case 510:
        return { 16,
            QLatin1String("You may not delete ") + a1 + QLatin1String(".") + CrLf
                + QLatin1String("There are transactions which need claims created.") };
    case 600:
        return { 16, QLatin1String("Chart ") + a1 + QLatin1String(" is assigned to:") + CrLf + a2 };
    case 601:
        return { 65,
            QLatin1String("Please complete the following required information:this patient:") + CrLf
                + dashes() + CrLf + a1 };
    case 700:
        return { 16, a1 + CrLf + CrLf + QLatin1String("Please call Customer Service ASAP.") };
    case 800:
        return { 16,
            QLatin1String("The transactions you entered were unable to be filed.") + CrLf + CrLf
                + QLatin1String("Please call Customer Service ASAP.") };
    case 1000:
        // The two arguments are joined without a separator; any space between them has to come
        // from the caller.
        return { 16, QLatin1String("Unable to ") + a1 + a2 };
    case 1300:
        // A row of the sign-in lists that another workstation removed meanwhile.
        return { 64,
            QLatin1String(
                "The patient you've selected was changed or removed at another workstation.")
                + CrLf + QLatin1String("The list has been refreshed.") };
    case 1400:
        return { 64, u"The appointment you've selected is for a new patient."_s };
    case 1500:
        return { 64, a1 + a2 };
    case 1600:
        // Same text as 1650, but 35 leaves 3 under the button mask where 36 leaves 4, so the two
        // numbers offer different buttons.
        return { 35, saveChanges };
    case 1650:
        return { 36, saveChanges };
    case 1700:
        return { 64,
            QLatin1String("Please complete the following required information:") + CrLf + dashes()
                + CrLf + a1 };
    case 1800:
        return { 35, u"Would you like to add the staff action to the log?"_s };
    default:
        return {};
    }
}

} // namespace

bool MessageExists(qint16 id)
{
    return lookUp(id, QString(), QString()).style >= 0;
}

// An unknown number gives 0 here, not -1. No entry uses 0, but MessageExists is the direct test.
int MessageStyle(qint16 id)
{
    const int style = lookUp(id, QString(), QString()).style;
    return style < 0 ? 0 : style;
}

QString MessageText(qint16 id, const QString &A1, const QString &A2)
{
    return lookUp(id, A1, A2).text;
}

qint16 ShowMessage(qint16 id, const QString &A1, const QString &A2)
{
    const Message message = lookUp(id, A1, A2);
    // Checked before the beep, so an unknown number leaves only a warning in the log. The caller
    // cannot tell its 1 from a real OK.
    if (message.style < 0) {
        qWarning() << "ShowMessage: no message number" << id;
        return 1;
    }
    ErrorBeep();
    return qint16(MsgBox(message.text, message.style));
}
