// SPDX-License-Identifier: GPL-2.0-or-later
#include "examnotewriters.h"

#include "clinical/exam/gphyrecord.h"
#include "clinical/exam/lymphgrids.h"
#include "clinical/exam/onexamrecord.h"
#include "clinical/exam/palpationchart.h"
#include "clinical/exam/romrecord.h"
#include "clinical/exam/testfindings.h"
#include "clinical/exam/xrayfindings.h"
#include "controls/checklistcatalogue.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/vb/singletext.h"
#include "soap/notewriterregistry.h"

namespace {

QString sentence(const QString &text)
{
    if (text.isEmpty() || text.endsWith(u'.'))
        return text;
    return text + u'.';
}

// The items of a "~"-joined list, blank ones left out.
QStringList listItems(const QString &text)
{
    QStringList items;
    for (const QString &item : CheckListCatalogue::splitItems(text)) {
        if (!item.trimmed().isEmpty())
            items.append(item.trimmed());
    }
    // A list stored without its closing "~" still names its last item.
    const qsizetype tail = text.lastIndexOf(u'~');
    const QString rest = text.mid(tail + 1).trimmed();
    if (!rest.isEmpty())
        items.append(CheckListCatalogue::decodeItem(rest));
    return items;
}

// ---- Range of motion ----------------------------------------------------

QString painWords(int pain)
{
    switch (pain) {
    case 1:
        return QStringLiteral(" with mild pain");
    case 2:
        return QStringLiteral(" with moderate pain");
    case 3:
        return QStringLiteral(" with severe pain");
    default:
        return QString();
    }
}

// "Cervical: flexion 40 degrees (normal 50) with mild pain, extension within
// normal limits."; empty when no movement of the table was measured.
QString romParagraph(const QString &block)
{
    const QList<RomRecord::FormatRow> rows = RomRecord::ReadTableBlock(block);
    if (rows.isEmpty())
        return QString();
    QStringList findings;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const RomRecord::FormatRow &row = rows.at(i);
        if (row.Title || row.Value.isEmpty())
            continue;
        QString finding = row.MeasuredValue.trimmed() + u' ';
        if (row.Value == u"Normal") {
            finding += QStringLiteral("within normal limits");
        } else if (row.Value == u"Ankylosed") {
            finding += QStringLiteral("ankylosed");
        } else {
            finding += row.Value + QStringLiteral(" degrees");
            if (row.Normal >= 0)
                finding += QStringLiteral(" (normal ") + QString::number(row.Normal) + u')';
        }
        findings.append(finding + painWords(row.Pain));
    }
    if (findings.isEmpty())
        return QString();
    return rows.first().MeasuredValue.trimmed() + QStringLiteral(" range of motion: ")
        + findings.join(QStringLiteral(", ")) + u'.';
}

// ---- General physical ---------------------------------------------------

QString number(float value)
{
    return Vb::singleText(value);
}

// The arms whose pressure differs from the window's untouched one (all of
// them when `all`): "130/85 left, taken sitting"; empty for none.
QString pressures(const GphyRecord::Pressures &bp, const QString &taken, bool all)
{
    const GphyRecord::Pressures untouched = GphyRecord().baselineBP;
    QStringList arms;
    const std::pair<int, QString> sides[]
        = { { 0, QStringLiteral("left") }, { 1, QStringLiteral("right") } };
    for (const auto &[systolic, side] : sides) {
        const int diastolic = systolic + 2;
        if (all || bp[systolic] != untouched[systolic] || bp[diastolic] != untouched[diastolic])
            arms.append(number(bp[systolic]) + u'/' + number(bp[diastolic]) + u' ' + side);
    }
    if (arms.isEmpty())
        return QString();
    return NoteSeries(arms) + QStringLiteral(", taken ") + taken.toLower();
}

// The vital signs the user entered: a value the window shows before anything
// is typed (temperature 98.6, pulse 70, 120/80 ...) is no measurement.
QString vitalSigns(const GphyRecord &record)
{
    using P = GphyRecord::Physical;
    const GphyRecord untouched;
    const auto &v = record.physical;
    const auto entered = [&](P sign) { return v[sign] != untouched.physical[sign]; };
    QStringList signs;
    if (entered(P::HeightFeet) || entered(P::HeightInches))
        signs.append(QStringLiteral("height %1 ft %2 in")
                         .arg(number(v[P::HeightFeet]), number(v[P::HeightInches])));
    if (entered(P::Weight))
        signs.append(QStringLiteral("weight ") + number(v[P::Weight]) + QStringLiteral(" lb"));
    if (entered(P::Temperature))
        signs.append(QStringLiteral("temperature ") + number(v[P::Temperature])
            + QStringLiteral(" \u00b0F"));
    if (entered(P::Pulse))
        signs.append(QStringLiteral("pulse ") + number(v[P::Pulse]));
    if (entered(P::Respiration))
        signs.append(QStringLiteral("respiration ") + number(v[P::Respiration]));
    QStringList sentences;
    if (!signs.isEmpty())
        sentences.append(QStringLiteral("Vital signs: ") + NoteSeries(signs) + u'.');
    const QString baseline = pressures(record.baselineBP, record.baselineTaken, false);
    if (!baseline.isEmpty())
        sentences.append(QStringLiteral("Blood pressure ") + baseline + u'.');
    if (record.takeCompareBP) {
        // The user asked for the comparison: when no arm was changed from the
        // pre-filled values, both arms are the reading.
        QString compare = pressures(record.compareBP, record.compareTaken, false);
        if (compare.isEmpty())
            compare = pressures(record.compareBP, record.compareTaken, true);
        sentences.append(QStringLiteral("Comparison blood pressure ") + compare + u'.');
    }
    if (record.dominantHand != untouched.dominantHand)
        sentences.append(QStringLiteral("Dominant hand: ") + record.dominantHand.toLower() + u'.');
    return sentences.join(u' ');
}

QString labelled(const QString &label, const QStringList &items)
{
    return items.isEmpty() ? QString() : label + QStringLiteral(": ") + NoteSeries(items) + u'.';
}

QString appearance(const GphyRecord &record)
{
    QStringList parts;
    const auto add = [&parts](const QString &part) {
        if (!part.isEmpty())
            parts.append(part);
    };
    add(labelled(QStringLiteral("Posture"), listItems(record.posture)));
    add(labelled(QStringLiteral("Mental state"), listItems(record.mental)));
    add(labelled(QStringLiteral("Walk and gait"), listItems(record.walk)));
    if (record.limpLeft || record.limpRight) {
        const QString side = record.limpLeft && record.limpRight ? QStringLiteral("both legs")
            : record.limpLeft                                    ? QStringLiteral("the left leg")
                                                                 : QStringLiteral("the right leg");
        add(QStringLiteral("Limp favoring ") + side + u'.');
    }
    add(labelled(QStringLiteral("Movement"), listItems(record.movement)));
    add(labelled(QStringLiteral("Build"), listItems(record.build)));
    add(labelled(QStringLiteral("Physical fitness"), listItems(record.fitness)));
    add(labelled(QStringLiteral("Race"), listItems(record.race)));
    add(labelled(QStringLiteral("Other findings"), listItems(record.other)));
    return parts.join(u' ');
}

QString lymphNodeFindings(const QString &text)
{
    clsLymphNodes nodes;
    nodes.setData(text);
    QStringList findings;
    for (const clsLymphNodes::Entry &entry : nodes.entries()) {
        const auto &f = entry.flags;
        QString state;
        if (f[clsLymphNodes::ColTender - 1])
            state = QStringLiteral("enlarged and tender");
        else if (f[clsLymphNodes::ColEnlarged - 1])
            state = QStringLiteral("enlarged");
        else if (f[clsLymphNodes::ColNormal - 1])
            state = QStringLiteral("normal");
        else
            continue;
        if (f[clsLymphNodes::ColSolitary - 1])
            state = QStringLiteral("solitary, ") + state;
        findings.append(entry.Description + u' ' + state);
    }
    if (findings.isEmpty())
        return QString();
    return QStringLiteral("Lymph nodes: ") + findings.join(QStringLiteral("; ")) + u'.';
}

// The head: what was ticked abnormal, the remarks and the lymph nodes;
// empty when nothing of them was entered.
QString headFindings(const GphyRecord &record)
{
    const QString organs[]
        = { QStringLiteral("ears"), QStringLiteral("nose"), QStringLiteral("throat") };
    QStringList abnormal;
    for (size_t i = 0; i < record.head.size(); ++i) {
        if (record.head[i])
            abnormal.append(organs[i]);
    }
    QStringList parts;
    if (!abnormal.isEmpty())
        parts.append(
            QStringLiteral("Head: ") + NoteSeries(abnormal) + QStringLiteral(" abnormal."));
    if (!record.headRemarks.trimmed().isEmpty())
        parts.append((abnormal.isEmpty() ? QStringLiteral("Head: ") : QString())
            + sentence(record.headRemarks.trimmed()));
    const QString nodes = lymphNodeFindings(record.lymphNodes);
    if (!nodes.isEmpty())
        parts.append(nodes);
    return parts.join(u' ');
}

// The heart when its box marks it abnormal, and what was heard; empty when
// neither was entered.
QString heartFindings(const GphyRecord &record)
{
    QStringList parts;
    if (record.heartAbnormal) {
        QStringList findings;
        if (record.heart[0])
            findings.append(QStringLiteral("abnormal rate"));
        if (record.heart[1])
            findings.append(QStringLiteral("abnormal rhythm"));
        if (record.heart[2])
            findings.append(record.murmurTiming.toLower() + QStringLiteral(" murmur"));
        findings += listItems(record.heartSounds);
        parts.append(findings.isEmpty() ? QStringLiteral("Heart: abnormal.")
                                        : QStringLiteral("Heart: ") + NoteSeries(findings) + u'.');
    }
    QStringList auscultation;
    const std::pair<QString, QString> sites[] = {
        { QStringLiteral("heart"), record.ausHeart },
        { QStringLiteral("carotid artery"), record.ausArtery },
        { QStringLiteral("abdominal aorta"), record.ausAorta },
    };
    for (const auto &[site, finding] : sites) {
        const QStringList items = listItems(finding);
        if (!items.isEmpty())
            auscultation.append(site + u' ' + NoteSeries(items));
    }
    if (!auscultation.isEmpty())
        parts.append(QStringLiteral("Auscultation: ") + NoteSeries(auscultation) + u'.');
    return parts.join(u' ');
}

// The lungs when their box marks them abnormal; empty otherwise.
QString lungFindings(const GphyRecord &record)
{
    if (!record.lungsAbnormal)
        return QString();
    clsLobes lobes;
    lobes.setData(record.lobes);
    const QString sounds[]
        = { QStringLiteral("rales"), QStringLiteral("wheezing"), QStringLiteral("rhonchus") };
    QStringList findings;
    for (size_t s = 0; s < 3; ++s) {
        QStringList where;
        for (const clsLobes::Lobe &lobe : lobes.lobes()) {
            if (lobe.sounds[s])
                where.append(lobe.Name.toLower());
        }
        if (!where.isEmpty())
            findings.append(sounds[s] + QStringLiteral(" in the ") + NoteSeries(where)
                + (where.size() > 1 ? QStringLiteral(" lobes") : QStringLiteral(" lobe")));
    }
    QString text = findings.isEmpty() ? QStringLiteral("Lungs: abnormal.")
                                      : QStringLiteral("Lungs: ") + NoteSeries(findings) + u'.';
    if (record.chest[0] > 0 || record.chest[1] > 0)
        text += QStringLiteral(" Chest circumference %1 inhaled, %2 at rest.")
                    .arg(number(record.chest[0]), number(record.chest[1]));
    return text;
}

} // namespace

QStringList RomNoteWriter::write(NoteContext &context) const
{
    const std::optional<QString> record = context.newestRecord(typeCode());
    if (!record)
        return {};
    QStringList blocks = RomRecord::ExamBlocks(*record);
    // The user's order first, the other tables after them as stored.
    const QStringList order = context.request().romOrder.toString().split(u'~', Qt::SkipEmptyParts);
    QStringList ordered;
    for (const QString &id : order) {
        for (qsizetype i = 0; i < blocks.size(); ++i) {
            if (RomRecord::BlockTableId(blocks.at(i)).compare(id.trimmed(), Qt::CaseInsensitive)
                == 0) {
                ordered.append(blocks.takeAt(i));
                break;
            }
        }
    }
    ordered += blocks;
    QStringList paragraphs;
    for (const QString &block : std::as_const(ordered)) {
        const QString paragraph = romParagraph(block);
        if (!paragraph.isEmpty())
            paragraphs.append(paragraph);
    }
    return paragraphs;
}

QStringList OrthoNeuroNoteWriter::write(NoteContext &context) const
{
    const std::optional<QString> record = context.newestRecord(typeCode());
    if (!record)
        return {};
    QStringList paragraphs;
    for (const OnExamRecord::Test &test : OnExamRecord::read(*record)) {
        Db::Recordset row = context.db().openRecordset(
            QStringLiteral("SELECT \"Description\" FROM \"tblSGVONTests\" WHERE \"id\" = ?"),
            Db::RecordsetType::ForwardOnly, { test.id });
        const QString name
            = row.eof() ? QString() : row.value(QStringLiteral("Description")).toString().trimmed();
        QStringList findings;
        qsizetype result = -1; // the line of the result the details below belong to
        for (const QString &line : TestFindings::TranslateTestFindings(test.result).lines) {
            // The summary's "Regions:" line only announces the sensory lines.
            const QString finding = line.trimmed();
            if (finding.isEmpty() || finding == u"Regions:")
                continue;
            // The angle belongs to the result it was measured with: "Positive
            // on the left at 30 degrees".
            static const QString Degree = QStringLiteral("Degree of ");
            if (finding.startsWith(Degree) && result >= 0) {
                findings[result] += QStringLiteral(" at ") + finding.mid(Degree.size())
                    + QStringLiteral(" degrees");
                continue;
            }
            if (!line.at(0).isSpace())
                result = findings.size();
            findings.append(finding);
        }
        QString paragraph = (name.isEmpty() ? test.id : name) + QStringLiteral(": ");
        paragraph += findings.isEmpty() ? QStringLiteral("performed")
                                        : findings.join(QStringLiteral("; "));
        paragraphs.append(sentence(paragraph));
    }
    if (!paragraphs.isEmpty())
        paragraphs.prepend(QStringLiteral("Orthopedic and neurological tests:"));
    return paragraphs;
}

QStringList GeneralPhysicalNoteWriter::write(NoteContext &context) const
{
    const std::optional<QString> data = context.newestRecord(typeCode());
    if (!data)
        return {};
    const GphyRecord record = GphyRecord::read(*data);
    QStringList paragraphs { vitalSigns(record), appearance(record), headFindings(record),
        heartFindings(record), lungFindings(record) };
    paragraphs.removeAll(QString());
    return paragraphs;
}

QStringList PalpationNoteWriter::write(NoteContext &context) const
{
    Db::Recordset row = context.db().openRecordset(
        QStringLiteral("SELECT \"Findings\" FROM \"tblPalpation\" WHERE \"Chart\" = ? "
                       "ORDER BY \"ExamDate\" DESC"),
        Db::RecordsetType::ForwardOnly, { context.chart() });
    if (row.eof())
        return {};
    const PalpationChart chart = PalpationChart::fromText(row.value(0).toString());
    const std::pair<int, QString> marks[]
        = { { PalpationChart::Fixation, QStringLiteral("fixation") },
              { PalpationChart::Tenderness, QStringLiteral("tenderness") },
              { PalpationChart::Spasm, QStringLiteral("spasm") } };
    QStringList levels;
    for (int index = 0; index < PalpationChart::segmentCount(); ++index) {
        const PalpationChart::Segment &segment = chart.segment(index);
        if (segment.isEmpty())
            continue;
        QString name = PalpationChart::segmentNames().at(index);
        // The vertebrae keep their capitals; "Sacrum", "Left Pelvis" read as words.
        if (name.size() > 3)
            name = name.toLower();
        QStringList found;
        for (const auto &[mark, word] : marks) {
            if (segment.marks & mark)
                found.append(word);
        }
        QString level = name;
        if (!segment.listing.isEmpty())
            level += u' ' + segment.listing + (found.isEmpty() ? QString() : QStringLiteral(","));
        if (!found.isEmpty())
            level += u' ' + NoteSeries(found);
        levels.append(level);
    }
    if (levels.isEmpty())
        return {};
    return { QStringLiteral("Spinal palpation: ") + levels.join(QStringLiteral("; ")) + u'.' };
}

QStringList XrayNoteWriter::write(NoteContext &context) const
{
    Db::Recordset rows = context.db().openRecordset(
        QStringLiteral("SELECT \"Date\", \"Area\", \"Findings\" FROM \"tblXray\" WHERE "
                       "\"Chart\" = ? AND \"Date\" IS NOT NULL ORDER BY \"Date\" DESC, \"id\""),
        Db::RecordsetType::ForwardOnly, { context.chart() });
    QStringList paragraphs;
    QDate day;
    for (; !rows.eof(); rows.moveNext()) {
        const QDate date = rows.value(0).toDateTime().date();
        if (day.isValid() && date != day)
            break;
        day = date;
        const QString area = rows.value(1).toString().trimmed();
        QString paragraph = area.isEmpty()
            ? QStringLiteral("X-ray")
            : XrayFindings::CaseFirstLetter(area.toLower(), true) + QStringLiteral(" X-ray");
        paragraph += QStringLiteral(" (") + date.toString(QStringLiteral("MM/dd/yyyy")) + u')';
        const QString findings = XrayFindings::GetFindings(rows.value(2).toString()).simplified();
        paragraphs.append(findings.isEmpty()
                ? QString(paragraph + u'.')
                : QString(paragraph + QStringLiteral(": ") + sentence(findings)));
    }
    return paragraphs;
}

void registerExamNoteWriters(NoteWriterRegistry &writers)
{
    writers.registerWriter(std::make_unique<RomNoteWriter>());
    writers.registerWriter(std::make_unique<OrthoNeuroNoteWriter>());
    writers.registerWriter(std::make_unique<GeneralPhysicalNoteWriter>());
    writers.registerWriter(std::make_unique<PalpationNoteWriter>());
    writers.registerWriter(std::make_unique<XrayNoteWriter>());
}
