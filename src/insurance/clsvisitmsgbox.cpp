// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsvisitmsgbox.h"

#include "core/msgbox.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

using namespace Qt::StringLiterals;

namespace {

// Builds a warning from counter fields that the caller fills in beforehand, then hands it to a
// message box. CounterType picks the title, the opening sentence, the closing advice and the
// layout, with 2 and 1 as the kinds that have wording of their own. The title also serves inside
// the text, as the subject of the lines that report an overrun. Nothing is cached, so text and
// title follow the fields as they stand at each call.
const QString CrLf = u"\r\n"_s;

QString money(const Currency &amount)
{
    return Vb::format(amount, u"Currency"_s);
}

using modPacewarden::dollarsNotDetermined;
using modPacewarden::NotDetermined;

} // namespace

void clsVisitMsgBox::setName(const QString &name)
{
    m_name = Vb::trim(name);
}

void clsVisitMsgBox::setDateStamp(const QString &stamp)
{
    m_dateStamp = Vb::trim(stamp);
}

QString clsVisitMsgBox::title() const
{
    if (CounterType == 2)
        return u"Diagnosis Pacewarden®"_s;
    if (CounterType == 1)
        return u"Insurance Pacewarden®"_s;
    return QString();
}

QString clsVisitMsgBox::text() const
{
    const QString heading = title();
    // Any amount at or below the sentinel counts as not determined, while days and visits are
    // compared with theirs for equality.
    const bool dollarsKnown = DollarsRemaining > dollarsNotDetermined();

    QString opening;
    const QString kind = CounterType == 2 ? u"The diagnosis Pacewarden"_s
        : CounterType == 1                ? u"The insurance authorization Pacewarden"_s
                                          : QString();
    if (!kind.isEmpty()) {
        opening = DaysRemaining == 0 ? QString(kind + u" for "_s + m_name + u" expires today.  "_s)
                                     : QString(kind + u" has expired for "_s + m_name + u".  "_s);
    }

    QString details;
    // Each starred line brings its own leading line break, so a value left out leaves no blank
    // line behind. The sentinel has to be ruled out first, since the sign then decides the
    // wording: 12 gives "Days remaining, not used: 12" and -3 gives "expired 3 day(s) ago".
    if (DaysRemaining != NotDetermined) {
        details += CrLf;
        details += DaysRemaining >= 0
            ? QString(u"* Days remaining, not used: "_s + QString::number(DaysRemaining))
            : u"* "_s + heading + u" expired "_s + QString::number(-DaysRemaining)
                + u" day(s) ago due to the expiration DATE.  "_s;
    }
    if (VisitsRemaining != NotDetermined) {
        details += CrLf;
        if (VisitsRemaining > 0)
            details += u"* Visits remaining, not used:  "_s + QString::number(VisitsRemaining);
        else if (VisitsRemaining == 0)
            details += u"* Visits remaining:  0"_s;
        else
            details += u"* "_s + heading + u" expired "_s + QString::number(-VisitsRemaining)
                + u" visit(s) ago due to authorized VISITS.  "_s;
    }
    if (dollarsKnown) {
        details += CrLf;
        details += DollarsRemaining >= Currency()
            ? QString(u"* Dollars remaining, not used:  "_s + money(DollarsRemaining))
            : u"* "_s + heading + u" DOLLAR limit exceeded by "_s + money(-DollarsRemaining)
                + u".  "_s;
    }

    // Case does not matter here, but any text other than "male", an empty one included, selects
    // the feminine sentences.
    const bool male = Sex.toUpper() == u"MALE"_s;
    QString advice;
    if (DaysRemaining < 0 && DaysRemaining != NotDetermined)
        advice += u"The expiration DATE has passed.  "_s;
    if (VisitsRemaining < 1 && VisitsRemaining != NotDetermined)
        advice += male ? u"He has reached his authorized VISIT count.  "_s
                       : u"She has reached her authorized VISIT count.  "_s;
    // The limit counts as reached below one cent, so exactly zero already brings this sentence,
    // just as zero visits brings the one above.
    if (dollarsKnown && DollarsRemaining < Currency::fromString(u"0.01"))
        advice += male ? u"He has reached his DOLLAR authorization limit.  "_s
                       : u"She has reached her DOLLAR authorization limit.  "_s;
    if (CounterType == 2)
        advice += CrLf + CrLf
            + u"Please confirm that the patient is scheduled for a reexamination.  "_s;
    else if (CounterType == 1)
        advice += CrLf + CrLf
            + u"Please contact the insurance carrier for updated authorization information.  "_s;

    const QString references = u"Pacewarden date/time reference:  "_s + m_dateStamp + CrLf
        + u"Expiration date:  "_s + ExpirationDate + CrLf + u"Visits allowed:  "_s;
    // Diagnosis counters end with the visits allowed, where 0 is shown as "Undefined". The other
    // layout adds the carrier at the top and a dollar limit at the end, and prints 0 visits as a
    // number.
    if (CounterType == 2) {
        return opening + CrLf + advice + CrLf + details + CrLf + CrLf + CrLf + references
            + (VisitsAllowed == 0 ? u"Undefined"_s : QString::number(VisitsAllowed));
    }
    // The limit is printed without its sign: a DollarsAllowed of -500 appears as 500.
    return u"Insurance Carrier:  "_s + InsuranceCo + CrLf + CrLf + opening + CrLf + advice + CrLf
        + details + CrLf + CrLf + CrLf + references + QString::number(VisitsAllowed) + CrLf
        + u"Dollar limit:  "_s
        + money(DollarsAllowed < Currency() ? -DollarsAllowed : DollarsAllowed);
}

void clsVisitMsgBox::ShowMessage() const
{
    MsgBox(text(), MsgBoxStyle::OKOnly, title());
}
