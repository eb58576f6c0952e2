// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/notewriter.h"

class NoteWriterRegistry;

// The Objective section's exam paragraphs, each from the chart's newest
// record of its type:
// - "ROM": one paragraph per table of the range-of-motion exam, in the order
//   of the user's ROM-order option (tables it does not name follow in the
//   exam's own order); left out with Suppress ROM.
// - "ON": the orthopaedic and neurological tests, one paragraph per test with
//   the sentences of its result; left out with Suppress Exams.
// - "GPHY": the general physical exam (vital signs, posture and build, head,
//   heart, lungs); left out with Suppress General Physical Exam.
class RomNoteWriter : public NoteWriter
{
public:
    QString typeCode() const override { return QStringLiteral("ROM"); }
    NoteSection section() const override { return NoteSection::Objective; }
    Suppression suppressedBy() const override { return Suppression::ROM; }
    QStringList write(NoteContext &context) const override;
};

class OrthoNeuroNoteWriter : public NoteWriter
{
public:
    QString typeCode() const override { return QStringLiteral("ON"); }
    NoteSection section() const override { return NoteSection::Objective; }
    Suppression suppressedBy() const override { return Suppression::Exams; }
    QStringList write(NoteContext &context) const override;
};

class GeneralPhysicalNoteWriter : public NoteWriter
{
public:
    QString typeCode() const override { return QStringLiteral("GPHY"); }
    NoteSection section() const override { return NoteSection::Objective; }
    Suppression suppressedBy() const override { return Suppression::GeneralPhysical; }
    QStringList write(NoteContext &context) const override;
};

void registerExamNoteWriters(NoteWriterRegistry &writers);
