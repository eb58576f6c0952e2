// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/dxsetnotewriter.h"

#include "soap/notewriterregistry.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int DiagnosesPerSet = 8;

// The diagnosis as the note names it: the catalogue's full text (its brief
// one when it has none) and its ICD code; empty for a code not in the
// catalogue.
QString catalogueText(Db::Database &db, const QString &code)
{
    Db::Recordset row = db.openRecordset(
        u"SELECT \"ICD\", \"Brief\", \"Full\" FROM \"tblDiagnosis\" WHERE \"ID\" = ?"_s,
        Db::RecordsetType::ForwardOnly, { code });
    if (row.eof())
        return QString();
    QString text = row.value(u"Full"_s).toString().trimmed();
    if (text.isEmpty())
        text = row.value(u"Brief"_s).toString().trimmed();
    if (text.isEmpty())
        text = code;
    const QString icd = row.value(u"ICD"_s).toString().trimmed();
    if (!icd.isEmpty())
        text += u" ("_s + icd + u')';
    return text;
}

} // namespace

QString DxSetNoteWriter::typeCode() const
{
    return u"tblDXSet"_s;
}

QString DxSetNoteWriter::unchangedText()
{
    return u"Diagnoses are unchanged from the previous visit."_s;
}

QStringList DxSetNoteWriter::write(NoteContext &context) const
{
    Db::Database &db = context.db();
    Db::Recordset set = db.openRecordset(u"SELECT * FROM \"tblDXSet\" WHERE \"Chart\" = ? "
                                         "ORDER BY \"DateStamp\" DESC LIMIT 1"_s,
        Db::RecordsetType::ForwardOnly, { context.chart() });
    if (set.eof())
        return {};

    const NoteRequest &request = context.request();
    if (!request.forceDx) {
        const QDateTime lastNote = context.lastNoteDate();
        const QDateTime stamp = set.value(u"DateStamp"_s).toDateTime();
        if (lastNote.isValid() && stamp.isValid() && stamp <= lastNote)
            return { unchangedText() };
    }

    // The custom diagnosis is the set's own narrative; the option leaves it
    // out. A code the catalogue does not know is still a stored diagnosis: it
    // is listed as it was stored.
    const bool leaveOutCustom = NoteOptionIsTrue(request.customDx);
    QStringList diagnoses;
    for (int number = 1; number <= DiagnosesPerSet; ++number) {
        const QString code = set.value(u"DX"_s + QString::number(number)).toString().trimmed();
        if (code.isEmpty())
            continue;
        QString text = catalogueText(db, code);
        if (text.isEmpty())
            text = code;
        diagnoses.append(QString::number(diagnoses.size() + 1) + u". "_s + text);
    }

    QStringList paragraphs;
    if (!diagnoses.isEmpty()) {
        paragraphs.append(u"Diagnoses:"_s);
        paragraphs += diagnoses;
    }
    const QString narrative = set.value(u"Narrative"_s).toString().simplified();
    if (!narrative.isEmpty() && !leaveOutCustom)
        paragraphs.append(narrative);
    const int maxVisits = set.value(u"MaxVisits"_s).toInt();
    if (maxVisits > 0 && !paragraphs.isEmpty()) {
        paragraphs.append(
            u"Visit %1 of %2 under this diagnosis set."_s.arg(set.value(u"CurrentVisit"_s).toInt())
                .arg(maxVisits));
    }
    return paragraphs;
}

void RegisterStandardNoteWriters(NoteWriterRegistry &registry)
{
    registry.registerWriter(std::make_unique<DxSetNoteWriter>());
}
