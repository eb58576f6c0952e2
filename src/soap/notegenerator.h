// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/notewriter.h"

#include <QString>

class NoteWriterRegistry;

// Our note generator: writes the current visit's SOAP note from the chart's
// stored records, section by section (Subjective, Objective, Assessment,
// Plan), each section from the writers registered for it. A section without
// paragraphs is left out; a visit with nothing recorded gets one line that
// says so. The same records and request always give the same note.
class NoteGenerator
{
public:
    NoteGenerator(Db::Database &db, const NoteWriterRegistry &writers);

    // The note as plain text, lines separated by CR LF.
    QString GenerateNote(const NoteRequest &request) const;

    static QString sectionHeading(NoteSection section);
    static QString nothingRecorded();

private:
    static bool isSuppressed(const NoteWriter &writer, const NoteRequest &request);

    Db::Database &m_db;
    const NoteWriterRegistry &m_writers;
};
