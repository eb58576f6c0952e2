// SPDX-License-Identifier: GPL-2.0-or-later
#include "treatmentplandata.h"

#include "core/storedentities.h"

using namespace Qt::StringLiterals;

namespace {

QString encodeMessage(const QString &message)
{
    return StoredEntities::encode(message, u"<>");
}

QString decodeMessage(const QString &stored)
{
    return StoredEntities::decode(stored, u"<>");
}

QString orBlank(const QString &value)
{
    return value.isEmpty() ? u" "_s : value;
}

} // namespace

QString TreatmentPlanData::toString() const
{
    QString modalityField;
    for (const Modality &modality : modalities)
        modalityField += modality.id + u':' + modality.regions.join(u", "_s) + u'~';
    return u'<' + orBlank(careStatus.trimmed()) + u"><"_s + orBlank(visitStatus.trimmed()) + u"><"_s
        + modalityField + u"><"_s + encodeMessage(message.trimmed()) + u'>';
}

QList<TreatmentPlanData::Modality> TreatmentPlanData::parseModalities(const QString &field)
{
    QList<Modality> result;
    QStringList pieces = field.trimmed().split(u'~');
    pieces.removeLast(); // the text after the last "~" ends no piece
    for (const QString &piece : std::as_const(pieces)) {
        const qsizetype colon = piece.indexOf(u':');
        if (colon < 0)
            continue;
        // Ids are trimmed as the regions are, so that what is written reads
        // back the same.
        Modality modality { piece.left(colon).trimmed(), {} };
        for (const QString &region : piece.mid(colon + 1).split(u',')) {
            const QString id = region.trimmed();
            if (!id.isEmpty())
                modality.regions.append(id);
        }
        result.append(modality);
    }
    return result;
}

TreatmentPlanData::Parsed TreatmentPlanData::parse(const QString &data)
{
    Parsed parsed;
    qsizetype position = 0;
    for (int field = 0; field < 4; ++field) {
        const qsizetype end = data.indexOf(u'>', position);
        if (end < 0) {
            if (field == 1)
                parsed.error = u"Error Parseing Data String."_s;
            else if (field == 2)
                parsed.error = u"Error Parsing Data String."_s;
            return parsed;
        }
        // The character at `position` is taken for the "<"; a field that
        // starts with ">" is empty (never the rest of the string).
        const QString text
            = end > position ? data.mid(position + 1, end - position - 1) : QString();
        position = end + 1;
        switch (field) {
        case 0:
            parsed.plan.careStatus = text.trimmed();
            break;
        case 1:
            parsed.plan.visitStatus = text.trimmed();
            break;
        case 2:
            parsed.plan.modalities = parseModalities(text);
            break;
        case 3:
            parsed.plan.message = decodeMessage(text);
            break;
        }
        parsed.fields = field + 1;
    }
    return parsed;
}
