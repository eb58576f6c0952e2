// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsstregion.h"

#include "core/storedentities.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/strings.h"
#include "platform/vb/windows1252.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// A region's text lives in a "|"-joined list inside a test result, inside
// the exam record's "<id~result>": a name or note holding one of these is
// written with entities.
constexpr QStringView Delimiters = u"~|<>";

} // namespace

// The note field is never left empty: a missing note goes out as one blank, which the trim in
// setData turns back into an empty note.
QString clsSTRegion::Data() const
{
    // The check has to come before the cast, which would wrap 256 to 0 and store a different
    // finding without notice.
    if (iFinding < 0 || iFinding > 255)
        throw SpinologError(ErrorNumber::InvalidProcedureCall,
            u"Invalid procedure call or argument"_s, u"clsSTRegion"_s);
    const QChar finding(Windows1252::toUnicode(static_cast<unsigned char>(iFinding)));
    return StoredEntities::encode(sRegion, Delimiters) + u'~' + finding + u'~'
        + (sSensation.isEmpty() ? u" "_s : StoredEntities::encode(sSensation, Delimiters)) + u'~';
}

void clsSTRegion::setData(const QString &text)
{
    QStringList fields = text.split(u'~');
    // For "Neck~x~ ~" the split gives four parts, the last one empty; dropping it leaves name,
    // finding and note. Text with no "~" leaves nothing, and the region stays unchanged.
    fields.removeLast(); // not closed by "~"
    if (fields.isEmpty())
        return;
    sRegion = StoredEntities::decode(Vb::trim(fields.at(0)), Delimiters);
    if (fields.size() < 2)
        return;
    const QString finding = fields.at(1);
    if (finding.isEmpty())
        throw SpinologError(ErrorNumber::InvalidProcedureCall,
            u"Invalid procedure call or argument"_s, u"clsSTRegion"_s);
    // A character with no Windows-1252 number becomes 0, for which findingText is empty. Only the
    // first character counts.
    iFinding = Windows1252::fromUnicode(finding.at(0).unicode()).value_or(0);
    if (fields.size() < 3)
        return;
    sSensation = StoredEntities::decode(Vb::trim(fields.at(2)), Delimiters);
}

QString clsSTRegion::findingText() const
{
    QString text;
    switch (iFinding) {
    case Normal:
        return u"Normal"_s;
    case Anesthesia:
        return u"Anesthesia"_s;
    case Hyperesthesia:
        text = u"Hyperesthesia"_s;
        break;
    case Hypoesthesia:
        text = u"Hypoesthesia"_s;
        break;
    case Paraesthesia:
        text = u"Paraesthesia"_s;
        break;
    default:
        return QString();
    }
    // Normal and anesthesia have returned by now, so their notes are not shown.
    if (!sSensation.isEmpty())
        text += u' ' + sSensation;
    return text;
}
