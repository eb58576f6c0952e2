// SPDX-License-Identifier: GPL-2.0-or-later
#include "clscomplaint.h"

#include "generalinfo.h"

#include "core/msgbox.h"
#include "platform/vb/conversion.h"

using namespace Qt::StringLiterals;

namespace {

// A stored switch: a number (0 off, any other on), or "True" / "False".
// Anything else raises "Type mismatch".
bool switchValue(const QString &text)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return Vb::cDbl(text) != 0;
}

} // namespace

void clsComplaint::setCode(const QString &code)
{
    if (code.isEmpty() || code == m_code)
        return;
    m_code = code;
    ReadComplaintHeader();
}

void clsComplaint::ReadComplaintHeader()
{
    if (m_code.isEmpty())
        return;
    const std::optional<QString> header = GeneralInfo::lookUp(u"CH~"_s + m_code);
    if (!header) {
        MsgBox(u"The following complaint was not found:  "_s + m_code, MsgBoxStyle::Exclamation);
        return;
    }
    applyHeader(*header);
}

std::optional<clsComplaint> clsComplaint::findHeader(const QString &code)
{
    const std::optional<QString> header = GeneralInfo::lookUp(u"CH~"_s + code);
    if (!header)
        return std::nullopt;
    clsComplaint complaint;
    complaint.m_code = code;
    complaint.applyHeader(*header);
    return complaint;
}

void clsComplaint::applyHeader(const QString &h)
{
    // description~male~female; anything after the female switch is not read.
    const qsizetype p1 = h.indexOf(u'~');
    if (p1 >= 0)
        Desc = h.left(p1);
    const qsizetype p2 = p1 >= 0 ? h.indexOf(u'~', p1 + 1) : -1;
    if (p2 >= 0)
        Male = switchValue(h.mid(p1 + 1, p2 - p1 - 1));
    Female = switchValue(h.mid(p2 + 1, 1));
}

void clsComplaint::ReadComplaintDetail()
{
    if (m_code.isEmpty())
        return;
    const std::optional<QString> detail = GeneralInfo::lookUp(u"CA~"_s + m_code);
    if (!detail)
        return;
    const QString &d = *detail;
    // Seven groups "<...>": the switches, then the six texts.
    qsizetype e = d.indexOf(u'>', 1);
    if (e >= 0) {
        const QString switches = d.mid(1, e - 1);
        PainScale = switchValue(switches.left(1));
        Improve = switchValue(switches.mid(2, 1));
    }
    for (QString *field : { &Body, &Adjectives, &Aggravation, &Relief, &Info, &Verbiage }) {
        // A group starts one ">" and one "<" further; a missing ">" starts the
        // search for the next group from the beginning again.
        const qsizetype start = e + 2;
        e = d.indexOf(u'>', start);
        if (e >= 0)
            *field = d.mid(start, e - start);
        else
            e = -1;
    }
}

void clsComplaint::Clear()
{
    m_code.clear();
    Desc.clear();
    Body.clear();
    Adjectives.clear();
    Aggravation.clear();
    Relief.clear();
    Info.clear();
    Verbiage.clear();
    Female = false;
    Male = false;
    PainScale = false;
    Improve = true;
}
