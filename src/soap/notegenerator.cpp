// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/notegenerator.h"

#include "soap/notewriterregistry.h"

#include <QSet>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Builds the note in two passes over the registered writers. The first gathers the type codes of
// the unsuppressed writers that read visit records, so the context is asked for all of them in one
// call before any text is written. The second goes through the sections in the order of the
// Sections array, takes the paragraphs of each section's writers and drops repeats. Both passes
// share one NoteContext and one suppression test, so they agree on which writers take part.
const QString LineBreak = u"\r\n"_s;

constexpr std::array Sections { NoteSection::Subjective, NoteSection::Objective,
    NoteSection::Assessment, NoteSection::Plan };

} // namespace

NoteGenerator::NoteGenerator(Db::Database &db, const NoteWriterRegistry &writers)
    : m_db(db)
    , m_writers(writers)
{ }

QString NoteGenerator::sectionHeading(NoteSection section)
{
    switch (section) {
    case NoteSection::Subjective:
        return u"SUBJECTIVE:"_s;
    case NoteSection::Objective:
        return u"OBJECTIVE:"_s;
    case NoteSection::Assessment:
        return u"ASSESSMENT:"_s;
    case NoteSection::Plan:
        return u"PLAN:"_s;
    }
    return QString();
}

QString NoteGenerator::nothingRecorded()
{
    return u"No findings were recorded for this visit."_s;
}

// A writer names at most one kind of suppression, and the request's matching flag decides; a
// writer that names None is written whatever the request holds.
bool NoteGenerator::isSuppressed(const NoteWriter &writer, const NoteRequest &request)
{
    switch (writer.suppressedBy()) {
    case NoteWriter::Suppression::None:
        return false;
    case NoteWriter::Suppression::Exams:
        return request.suppressExams;
    case NoteWriter::Suppression::ROM:
        return request.suppressROM;
    case NoteWriter::Suppression::Dx:
        return request.suppressDx;
    case NoteWriter::Suppression::GeneralPhysical:
        return request.suppressGPHY;
    }
    return false;
}

QString NoteGenerator::GenerateNote(const NoteRequest &request) const
{
    NoteContext context(m_db, request);
    const QList<const NoteWriter *> writers = m_writers.writers();
    // The visit records the note states, read together.
    QStringList visitRecords;
    for (const NoteWriter *writer : writers) {
        if (writer->readsVisitRecord() && !isSuppressed(*writer, request))
            visitRecords.append(writer->typeCode());
    }
    context.readNewestRecords(visitRecords);
    QStringList blocks;
    QSet<QString> written; // a text two records share is written once
    for (NoteSection section : Sections) {
        QStringList paragraphs;
        for (const NoteWriter *writer : writers) {
            if (writer->section() != section || isSuppressed(*writer, request))
                continue;
            for (const QString &paragraph : writer->write(context)) {
                // Compared with runs of whitespace collapsed and the ends trimmed, so "Neck  pain"
                // and "Neck pain" are one text; the first one met is kept with its own spacing.
                // The set spans the sections: a paragraph written under SUBJECTIVE does not return
                // under PLAN.
                if (!written.contains(paragraph.simplified())) {
                    written.insert(paragraph.simplified());
                    paragraphs.append(paragraph);
                }
            }
        }
        // Tested after repeats are dropped, so a section whose paragraphs all appeared earlier
        // gets no heading.
        if (!paragraphs.isEmpty())
            blocks.append(sectionHeading(section) + LineBreak + paragraphs.join(LineBreak));
    }
    if (blocks.isEmpty())
        return nothingRecorded();
    return blocks.join(LineBreak + LineBreak);
}
