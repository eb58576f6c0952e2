// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/notewriter.h"

class NoteWriterRegistry;

// The note's Subjective section from the chart's newest complaints record
// ("PC"): one paragraph per complaint with its region and side, its status,
// the qualities of its detail sets, severity, frequency, pain scale and
// improvement against the last report, and what aggravates and relieves it.
// Catalogue ids are named by their descriptions; an id a catalogue lacks is
// left out. Pain scale values are whole numbers when the user's option says
// so.
class SubjectiveNoteWriter : public NoteWriter
{
public:
    QString typeCode() const override;
    NoteSection section() const override { return NoteSection::Subjective; }
    QStringList write(NoteContext &context) const override;
};

void registerSubjectiveNoteWriters(NoteWriterRegistry &writers);
