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

using namespace Qt::StringLiterals;

namespace {

// Closes a text with a period unless it has one. Empty text stays empty, so no lone period is
// produced.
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
    // Without any "~" the index is -1, so mid(0) takes the whole text as one item. For "a~b" the
    // rest is "b"; for "a~b~" it is empty and nothing is added.
    const QString rest = text.mid(tail + 1).trimmed();
    // This tail did not come out of splitItems, so it is decoded here.
    if (!rest.isEmpty())
        items.append(CheckListCatalogue::decodeItem(rest));
    return items;
}

// ---- Range of motion ----------------------------------------------------

QString painWords(int pain)
{
    // Any other code, 0 included, adds no words, so the caller can append the result
    // unconditionally.
    switch (pain) {
    case 1:
        return u" with mild pain"_s;
    case 2:
        return u" with moderate pain"_s;
    case 3:
        return u" with severe pain"_s;
    default:
        return QString();
    }
}

// "Cervical: flexion 40 degrees (normal 50) with mild pain, extension within
// normal limits."; empty when no movement of the table was measured.
QString romParagraph(const QString &block)
{
    const QList<RomRecord::FormatRow> rows = RomRecord::ReadTableBlock(block);
    // This return also protects the rows.first() at the end, which needs at least one row.
    if (rows.isEmpty())
        return QString();
    QStringList findings;
    // Row 0 holds the table's own name, used for the paragraph's opening, so the movements start
    // at 1.
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const RomRecord::FormatRow &row = rows.at(i);
        if (row.Title || row.Value.isEmpty())
            continue;
        // MeasuredValue supplies the name of the movement; the reading itself is in Value, as a
        // number or as one of the words tested below.
        QString finding = row.MeasuredValue.trimmed() + u' ';
        if (row.Value == u"Normal") {
            finding += u"within normal limits"_s;
        } else if (row.Value == u"Ankylosed") {
            finding += u"ankylosed"_s;
        } else {
            finding += row.Value + u" degrees"_s;
            // A negative normal means there is none to quote; a normal of 0 is still written.
            if (row.Normal >= 0)
                finding += u" (normal "_s + QString::number(row.Normal) + u')';
        }
        findings.append(finding + painWords(row.Pain));
    }
    if (findings.isEmpty())
        return QString();
    return rows.first().MeasuredValue.trimmed() + u" range of motion: "_s + findings.join(u", "_s)
        + u'.';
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
    // A default record supplies the pre-filled pressures. Both the baseline and the comparison
    // reading are held against its baseline values.
    const GphyRecord::Pressures untouched = GphyRecord().baselineBP;
    QStringList arms;
    const std::pair<int, QString> sides[] = { { 0, u"left"_s }, { 1, u"right"_s } };
    for (const auto &[systolic, side] : sides) {
        // The array keeps the systolic values first: 0 and 1 are left and right systolic, 2 and 3
        // left and right diastolic. Hence the right arm pairs 1 with 3.
        const int diastolic = systolic + 2;
        // One changed value is enough to report the arm, and then both of its values are written.
        if (all || bp[systolic] != untouched[systolic] || bp[diastolic] != untouched[diastolic])
            arms.append(number(bp[systolic]) + u'/' + number(bp[diastolic]) + u' ' + side);
    }
    if (arms.isEmpty())
        return QString();
    // One position applies to the whole reading, so it follows the last arm instead of being
    // repeated.
    return NoteSeries(arms) + u", taken "_s + taken.toLower();
}

// The vital signs the user entered: a value the window shows before anything
// is typed (temperature 98.6, pulse 70, 120/80 ...) is no measurement.
QString vitalSigns(const GphyRecord &record)
{
    using P = GphyRecord::Physical;
    const GphyRecord untouched;
    const auto &v = record.physical;
    // Compares a sign with the same sign of a default record, so a change to the defaults in
    // GphyRecord also changes what counts as entered here.
    const auto entered = [&](P sign) { return v[sign] != untouched.physical[sign]; };
    QStringList signs;
    // Feet and inches make one height: changing either writes both, the other with whatever the
    // record holds.
    if (entered(P::HeightFeet) || entered(P::HeightInches))
        signs.append(
            u"height %1 ft %2 in"_s.arg(number(v[P::HeightFeet]), number(v[P::HeightInches])));
    if (entered(P::Weight))
        signs.append(u"weight "_s + number(v[P::Weight]) + u" lb"_s);
    if (entered(P::Temperature))
        signs.append(u"temperature "_s + number(v[P::Temperature]) + u" \u00b0F"_s);
    if (entered(P::Pulse))
        signs.append(u"pulse "_s + number(v[P::Pulse]));
    if (entered(P::Respiration))
        signs.append(u"respiration "_s + number(v[P::Respiration]));
    QStringList sentences;
    if (!signs.isEmpty())
        sentences.append(u"Vital signs: "_s + NoteSeries(signs) + u'.');
    // Unlike the comparison below, an unchanged baseline is left out altogether, since no flag
    // says that the user asked for it.
    const QString baseline = pressures(record.baselineBP, record.baselineTaken, false);
    if (!baseline.isEmpty())
        sentences.append(u"Blood pressure "_s + baseline + u'.');
    if (record.takeCompareBP) {
        // The user asked for the comparison: when no arm was changed from the
        // pre-filled values, both arms are the reading.
        QString compare = pressures(record.compareBP, record.compareTaken, false);
        // With `all` set both arms are listed whatever their values, so the sentence below always
        // has a reading to show.
        if (compare.isEmpty())
            compare = pressures(record.compareBP, record.compareTaken, true);
        sentences.append(u"Comparison blood pressure "_s + compare + u'.');
    }
    if (record.dominantHand != untouched.dominantHand)
        sentences.append(u"Dominant hand: "_s + record.dominantHand.toLower() + u'.');
    // Absent parts were never appended, so the join leaves no double blanks. With nothing entered
    // the result is empty and the general physical writer drops it.
    return sentences.join(u' ');
}

// No items give an empty string instead of a bare label, which lets callers skip the part.
QString labelled(const QString &label, const QStringList &items)
{
    return items.isEmpty() ? QString() : label + u": "_s + NoteSeries(items) + u'.';
}

QString appearance(const GphyRecord &record)
{
    QStringList parts;
    // Every part goes through this filter, because an empty one would leave a stray blank in the
    // joined paragraph.
    const auto add = [&parts](const QString &part) {
        if (!part.isEmpty())
            parts.append(part);
    };
    add(labelled(u"Posture"_s, listItems(record.posture)));
    add(labelled(u"Mental state"_s, listItems(record.mental)));
    add(labelled(u"Walk and gait"_s, listItems(record.walk)));
    // The two flags are independent; both set gives "both legs", and the inner choice is reached
    // only when exactly one is set.
    if (record.limpLeft || record.limpRight) {
        const QString side = record.limpLeft && record.limpRight ? u"both legs"_s
            : record.limpLeft                                    ? u"the left leg"_s
                                                                 : u"the right leg"_s;
        add(u"Limp favoring "_s + side + u'.');
    }
    add(labelled(u"Movement"_s, listItems(record.movement)));
    add(labelled(u"Build"_s, listItems(record.build)));
    add(labelled(u"Physical fitness"_s, listItems(record.fitness)));
    add(labelled(u"Race"_s, listItems(record.race)));
    add(labelled(u"Other findings"_s, listItems(record.other)));
    return parts.join(u' ');
}

QString lymphNodeFindings(const QString &text)
{
    clsLymphNodes nodes;
    nodes.setData(text);
    QStringList findings;
    for (const clsLymphNodes::Entry &entry : nodes.entries()) {
        // The column constants count from 1 and the flags from 0, hence the "- 1" on each access.
        const auto &f = entry.flags;
        QString state;
        // The order of the tests decides between several flags: tender wins over enlarged, and
        // enlarged over normal. A node flagged tender is written as enlarged and tender even when
        // its enlarged flag is not set.
        if (f[clsLymphNodes::ColTender - 1])
            state = u"enlarged and tender"_s;
        else if (f[clsLymphNodes::ColEnlarged - 1])
            state = u"enlarged"_s;
        else if (f[clsLymphNodes::ColNormal - 1])
            state = u"normal"_s;
        else
            continue;
        // Solitary only qualifies a state found above. A node with no other flag has already been
        // skipped by the continue.
        if (f[clsLymphNodes::ColSolitary - 1])
            state = u"solitary, "_s + state;
        findings.append(entry.Description + u' ' + state);
    }
    if (findings.isEmpty())
        return QString();
    // The findings are separated by semicolons because one of them may hold a comma, as in
    // "solitary, enlarged".
    return u"Lymph nodes: "_s + findings.join(u"; "_s) + u'.';
}

// The head: what was ticked abnormal, the remarks and the lymph nodes;
// empty when nothing of them was entered.
QString headFindings(const GphyRecord &record)
{
    const QString organs[] = { u"ears"_s, u"nose"_s, u"throat"_s };
    QStringList abnormal;
    // The names are matched to the flags by position and the loop runs over the flags, so a flag
    // added to record.head needs its name added to organs in the same place.
    for (size_t i = 0; i < record.head.size(); ++i) {
        if (record.head[i])
            abnormal.append(organs[i]);
    }
    QStringList parts;
    if (!abnormal.isEmpty())
        parts.append(u"Head: "_s + NoteSeries(abnormal) + u" abnormal."_s);
    // The remarks carry the "Head: " label only when no abnormal organ has already opened the
    // paragraph with it: "Head: ears abnormal. Wax on the left." but "Head: Wax on the left."
    if (!record.headRemarks.trimmed().isEmpty())
        parts.append((abnormal.isEmpty() ? u"Head: "_s : QString())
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
    // Rate, rhythm, murmur and sounds are read only under this flag; what they hold while the box
    // is clear is not reported. The auscultation below does not depend on it.
    if (record.heartAbnormal) {
        QStringList findings;
        if (record.heart[0])
            findings.append(u"abnormal rate"_s);
        if (record.heart[1])
            findings.append(u"abnormal rhythm"_s);
        if (record.heart[2])
            findings.append(record.murmurTiming.toLower() + u" murmur"_s);
        findings += listItems(record.heartSounds);
        // An abnormal heart without details still gets its sentence, so the tick is not lost from
        // the note.
        parts.append(findings.isEmpty() ? u"Heart: abnormal."_s
                                        : u"Heart: "_s + NoteSeries(findings) + u'.');
    }
    QStringList auscultation;
    const std::pair<QString, QString> sites[] = {
        { u"heart"_s, record.ausHeart },
        { u"carotid artery"_s, record.ausArtery },
        { u"abdominal aorta"_s, record.ausAorta },
    };
    for (const auto &[site, finding] : sites) {
        // A site with nothing entered is skipped, and the sentence is written only when at least
        // one site remains.
        const QStringList items = listItems(finding);
        if (!items.isEmpty())
            auscultation.append(site + u' ' + NoteSeries(items));
    }
    if (!auscultation.isEmpty())
        parts.append(u"Auscultation: "_s + NoteSeries(auscultation) + u'.');
    return parts.join(u' ');
}

// The lungs when their box marks them abnormal; empty otherwise.
QString lungFindings(const GphyRecord &record)
{
    // This covers the chest circumference too: it is written only for lungs marked abnormal.
    if (!record.lungsAbnormal)
        return QString();
    clsLobes lobes;
    lobes.setData(record.lobes);
    const QString sounds[] = { u"rales"_s, u"wheezing"_s, u"rhonchus"_s };
    QStringList findings;
    // `s` indexes both the words above and each lobe's sounds, so the two must keep the same
    // order. The text is grouped by sound, naming every lobe where it was heard, not by lobe.
    for (size_t s = 0; s < 3; ++s) {
        QStringList where;
        for (const clsLobes::Lobe &lobe : lobes.lobes()) {
            if (lobe.sounds[s])
                where.append(lobe.Name.toLower());
        }
        if (!where.isEmpty())
            findings.append(sounds[s] + u" in the "_s + NoteSeries(where)
                + (where.size() > 1 ? u" lobes"_s : u" lobe"_s));
    }
    QString text
        = findings.isEmpty() ? u"Lungs: abnormal."_s : u"Lungs: "_s + NoteSeries(findings) + u'.';
    // One value above 0 is enough to write both, so the other may appear as 0.
    if (record.chest[0] > 0 || record.chest[1] > 0)
        text += u" Chest circumference %1 inhaled, %2 at rest."_s.arg(
            number(record.chest[0]), number(record.chest[1]));
    return text;
}

} // namespace

// Writes a paragraph for each measured table of the newest record, in the requested order. Tables
// without a measured movement give an empty paragraph and are left out.
QStringList RomNoteWriter::write(NoteContext &context) const
{
    const std::optional<QString> record = context.newestRecord(typeCode());
    if (!record)
        return {};
    QStringList blocks = RomRecord::ExamBlocks(*record);
    // The user's order first, the other tables after them as stored.
    const QStringList order = context.request().romOrder.toString().split(u'~', Qt::SkipEmptyParts);
    // Blocks move from `blocks` to `ordered` as their ids come up. With tables A, B, C stored and
    // the order "C~A", C and A are taken first and B is left to follow them.
    QStringList ordered;
    for (const QString &id : order) {
        for (qsizetype i = 0; i < blocks.size(); ++i) {
            // Ids are matched without regard to case or surrounding blanks. An id that matches no
            // stored table is passed over.
            if (RomRecord::BlockTableId(blocks.at(i)).compare(id.trimmed(), Qt::CaseInsensitive)
                == 0) {
                // Taking the block out keeps an id repeated in the order from printing the same
                // block twice. The break must follow, as the removal has shifted the remaining
                // indexes.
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

// Writes one paragraph per test of the newest record under a common heading. The record holds only
// the tests' ids, so each name is looked up in tblSGVONTests.
QStringList OrthoNeuroNoteWriter::write(NoteContext &context) const
{
    const std::optional<QString> record = context.newestRecord(typeCode());
    if (!record)
        return {};
    QStringList paragraphs;
    for (const OnExamRecord::Test &test : OnExamRecord::read(*record)) {
        Db::Recordset row = context.db().openRecordset(
            u"SELECT \"Description\" FROM \"tblSGVONTests\" WHERE \"id\" = ?"_s,
            Db::RecordsetType::ForwardOnly, { test.id });
        // An id that is no longer in the table, or has a blank description, leaves the name empty;
        // the id then stands in for it below.
        const QString name
            = row.eof() ? QString() : row.value(u"Description"_s).toString().trimmed();
        QStringList findings;
        // This is an index into `findings`, not into the translated lines, since skipped and
        // merged lines do not get an entry there. It is -1 until a result has been seen.
        qsizetype result = -1; // the line of the result the details below belong to
        for (const QString &line : TestFindings::TranslateTestFindings(test.result).lines) {
            // The summary's "Regions:" line only announces the sensory lines.
            const QString finding = line.trimmed();
            if (finding.isEmpty() || finding == u"Regions:")
                continue;
            // The angle belongs to the result it was measured with: "Positive
            // on the left at 30 degrees".
            static const QString Degree = u"Degree of "_s;
            // With "Positive on the left" at index 0, the line "Degree of 30" turns that entry
            // into "Positive on the left at 30 degrees". A degree line that comes before any
            // result falls through and is kept as a finding of its own.
            if (finding.startsWith(Degree) && result >= 0) {
                findings[result] += u" at "_s + finding.mid(Degree.size()) + u" degrees"_s;
                continue;
            }
            // The untrimmed line is tested because its indentation marks it as a detail, which
            // must not become the target of a later angle. at(0) is valid here: the trimmed text
            // was not empty. The size taken before the append is the index the finding is about to
            // get.
            if (!line.at(0).isSpace())
                result = findings.size();
            findings.append(finding);
        }
        QString paragraph = (name.isEmpty() ? test.id : name) + u": "_s;
        // A test recorded without findings is still named, as "performed".
        paragraph += findings.isEmpty() ? u"performed"_s : findings.join(u"; "_s);
        paragraphs.append(sentence(paragraph));
    }
    // The heading is added last so that a record without tests gives no heading on its own.
    if (!paragraphs.isEmpty())
        paragraphs.prepend(u"Orthopedic and neurological tests:"_s);
    return paragraphs;
}

// Each helper returns an empty string when it has nothing to tell, so the initializer list fixes
// the order of the paragraphs and the removal below drops the blank ones.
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

// Palpation is read from its own table rather than through newestRecord; the query picks the
// chart's latest examination by ExamDate.
QStringList PalpationNoteWriter::write(NoteContext &context) const
{
    Db::Recordset row = context.db().openRecordset(
        u"SELECT \"Findings\" FROM \"tblPalpation\" WHERE \"Chart\" = ? "
        "ORDER BY \"ExamDate\" DESC LIMIT 1"_s,
        Db::RecordsetType::ForwardOnly, { context.chart() });
    if (row.eof())
        return {};
    const PalpationChart chart = PalpationChart::fromText(row.value(0).toString());
    // The marks of a segment are bits of one value, so several can be set at once. The order of
    // this table is the order of the words in the note.
    const std::pair<int, QString> marks[] = { { PalpationChart::Fixation, u"fixation"_s },
        { PalpationChart::Tenderness, u"tenderness"_s }, { PalpationChart::Spasm, u"spasm"_s } };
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
        // The comma is added only between a listing and marks: listing "PL" with fixation on C5
        // reads "C5 PL, fixation", the listing alone "C5 PL", and the mark alone "C5 fixation".
        if (!segment.listing.isEmpty())
            level += u' ' + segment.listing + (found.isEmpty() ? QString() : u","_s);
        if (!found.isEmpty())
            level += u' ' + NoteSeries(found);
        levels.append(level);
    }
    if (levels.isEmpty())
        return {};
    return { u"Spinal palpation: "_s + levels.join(u"; "_s) + u'.' };
}

// Two queries: the first finds the chart's latest X-ray date, the second reads the studies of that
// calendar day, each giving one paragraph.
QStringList XrayNoteWriter::write(NoteContext &context) const
{
    // The studies of the newest day, read by that day's bounds rather than
    // walking the chart's studies back from the newest.
    Db::Database &db = context.db();
    Db::Recordset newest = db.openRecordset(
        u"SELECT \"Date\" FROM \"tblXray\" WHERE \"Chart\" = ? AND \"Date\" IS NOT NULL "
        "ORDER BY \"Date\" DESC LIMIT 1"_s,
        Db::RecordsetType::ForwardOnly, { context.chart() });
    // No dated study leaves an invalid date, which ends the writer here before a day is derived
    // from it.
    const QDateTime last = newest.eof() ? QDateTime() : newest.value(0).toDateTime();
    if (!last.isValid())
        return {};
    const QDate day = last.date();
    // The range is half open: midnight of the day belongs to it, midnight of the next does not, so
    // any time of day is covered. The bounds take the time spec of the stored value so that they
    // are on the same footing as the dates compared.
    Db::Recordset rows = db.openRecordset(
        u"SELECT \"Date\", \"Area\", \"Findings\" FROM \"tblXray\" WHERE \"Chart\" = ? "
        "AND \"Date\" >= ? AND \"Date\" < ? ORDER BY \"Date\" DESC, \"id\""_s,
        Db::RecordsetType::ForwardOnly,
        { context.chart(), QDateTime(day, QTime(0, 0), last.timeSpec()),
            QDateTime(day.addDays(1), QTime(0, 0), last.timeSpec()) });
    QStringList paragraphs;
    for (; !rows.eof(); rows.moveNext()) {
        const QDate date = rows.value(0).toDateTime().date();
        // The day is checked once more on the value as read back, so a row whose converted date
        // falls on another day is not reported under this one.
        if (date != day)
            continue;
        const QString area = rows.value(1).toString().trimmed();
        QString paragraph = area.isEmpty()
            ? u"X-ray"_s
            : XrayFindings::CaseFirstLetter(area.toLower(), true) + u" X-ray"_s;
        paragraph += u" ("_s + date.toString(u"MM/dd/yyyy"_s) + u')';
        // simplified() turns line breaks and runs of blanks into single blanks, which keeps each
        // study to one paragraph line.
        const QString findings = XrayFindings::GetFindings(rows.value(2).toString()).simplified();
        // Both branches are made QString explicitly because a conditional needs one common type,
        // while concatenation can yield differing builder types.
        paragraphs.append(findings.isEmpty() ? QString(paragraph + u'.')
                                             : QString(paragraph + u": "_s + sentence(findings)));
    }
    return paragraphs;
}

// Each writer is passed as a unique_ptr, so ownership leaves this function with the call and no
// pointer is kept here. A new exam writer has to be added to this list.
void registerExamNoteWriters(NoteWriterRegistry &writers)
{
    writers.registerWriter(std::make_unique<RomNoteWriter>());
    writers.registerWriter(std::make_unique<OrthoNeuroNoteWriter>());
    writers.registerWriter(std::make_unique<GeneralPhysicalNoteWriter>());
    writers.registerWriter(std::make_unique<PalpationNoteWriter>());
    writers.registerWriter(std::make_unique<XrayNoteWriter>());
}
