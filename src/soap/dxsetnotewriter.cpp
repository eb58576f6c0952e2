// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/dxsetnotewriter.h"

#include "soap/notewriterregistry.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace {

constexpr int DiagnosesPerSet = 8;

// The diagnosis as the note names it: the catalogue's full text (its brief
// one when it has none) and its ICD code; empty for a code not in the
// catalogue.
QString catalogueText(Db::Database &db, const QString &code)
{
    Db::Recordset row = db.openRecordset(
        QStringLiteral(
            "SELECT \"ICD\", \"Brief\", \"Full\" FROM \"tblDiagnosis\" WHERE \"ID\" = ?"),
        Db::RecordsetType::ForwardOnly, { code });
    if (row.eof())
        return QString();
    QString text = row.value(QStringLiteral("Full")).toString().trimmed();
    if (text.isEmpty())
        text = row.value(QStringLiteral("Brief")).toString().trimmed();
    if (text.isEmpty())
        text = code;
    const QString icd = row.value(QStringLiteral("ICD")).toString().trimmed();
    if (!icd.isEmpty())
        text += QStringLiteral(" (") + icd + u')';
    return text;
}

} // namespace

QString DxSetNoteWriter::typeCode() const
{
    return QStringLiteral("tblDXSet");
}

QString DxSetNoteWriter::unchangedText()
{
    return QStringLiteral("Diagnoses are unchanged from the previous visit.");
}

QStringList DxSetNoteWriter::write(NoteContext &context) const
{
    Db::Database &db = context.db();
    Db::Recordset set
        = db.openRecordset(QStringLiteral("SELECT * FROM \"tblDXSet\" WHERE \"Chart\" = ? "
                                          "ORDER BY \"DateStamp\" DESC LIMIT 1"),
            Db::RecordsetType::ForwardOnly, { context.chart() });
    if (set.eof())
        return {};

    const NoteRequest &request = context.request();
    if (!request.forceDx) {
        const QDateTime lastNote = context.lastNoteDate();
        const QDateTime stamp = set.value(QStringLiteral("DateStamp")).toDateTime();
        if (lastNote.isValid() && stamp.isValid() && stamp <= lastNote)
            return { unchangedText() };
    }

    // The custom diagnosis is the set's own narrative; the option leaves it
    // out. A code the catalogue does not know is still a stored diagnosis: it
    // is listed as it was stored.
    const bool leaveOutCustom = NoteOptionIsTrue(request.customDx);
    QStringList diagnoses;
    for (int number = 1; number <= DiagnosesPerSet; ++number) {
        const QString code
            = set.value(QStringLiteral("DX") + QString::number(number)).toString().trimmed();
        if (code.isEmpty())
            continue;
        QString text = catalogueText(db, code);
        if (text.isEmpty())
            text = code;
        diagnoses.append(QString::number(diagnoses.size() + 1) + QStringLiteral(". ") + text);
    }

    QStringList paragraphs;
    if (!diagnoses.isEmpty()) {
        paragraphs.append(QStringLiteral("Diagnoses:"));
        paragraphs += diagnoses;
    }
    const QString narrative = set.value(QStringLiteral("Narrative")).toString().simplified();
    if (!narrative.isEmpty() && !leaveOutCustom)
        paragraphs.append(narrative);
    const int maxVisits = set.value(QStringLiteral("MaxVisits")).toInt();
    if (maxVisits > 0 && !paragraphs.isEmpty()) {
        paragraphs.append(QStringLiteral("Visit %1 of %2 under this diagnosis set.")
                              .arg(set.value(QStringLiteral("CurrentVisit")).toInt())
                              .arg(maxVisits));
    }
    return paragraphs;
}

void RegisterStandardNoteWriters(NoteWriterRegistry &registry)
{
    registry.registerWriter(std::make_unique<DxSetNoteWriter>());
}
