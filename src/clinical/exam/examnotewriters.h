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

// The spinal palpation chart (tblPalpation), the chart's newest: one clause
// per level with findings, top to bottom ("L5 PR, fixation and tenderness;
// L4 tenderness and spasm; sacrum fixation"); left out with Suppress Exams.
class PalpationNoteWriter : public NoteWriter
{
public:
    QString typeCode() const override { return QStringLiteral("tblPalpation"); }
    bool readsVisitRecord() const override { return false; }
    NoteSection section() const override { return NoteSection::Objective; }
    Suppression suppressedBy() const override { return Suppression::Exams; }
    QStringList write(NoteContext &context) const override;
};

// The X-ray studies (tblXray) of the chart's newest study day, one paragraph
// each with the short form of its findings; left out with Suppress Exams.
class XrayNoteWriter : public NoteWriter
{
public:
    QString typeCode() const override { return QStringLiteral("tblXray"); }
    bool readsVisitRecord() const override { return false; }
    NoteSection section() const override { return NoteSection::Objective; }
    Suppression suppressedBy() const override { return Suppression::Exams; }
    QStringList write(NoteContext &context) const override;
};

void registerExamNoteWriters(NoteWriterRegistry &writers);
