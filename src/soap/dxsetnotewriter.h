// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/notewriter.h"

class NoteWriterRegistry;

// The assessment's diagnoses, from the chart's newest diagnosis set
// (tblDXSet): each diagnosis with its catalogue text and code, numbered in
// the set's order, then the set's narrative and its visit count. A set that
// has not changed since the last stored note is named unchanged unless the
// note window forces the diagnoses. A diagnosis the catalogue does not know
// is listed by its stored code, never left out; the set's narrative (the
// custom diagnosis) is left out when the user's option says so.
class DxSetNoteWriter : public NoteWriter
{
public:
    QString typeCode() const override;
    bool readsVisitRecord() const override { return false; }
    NoteSection section() const override { return NoteSection::Assessment; }
    Suppression suppressedBy() const override { return Suppression::Dx; }
    QStringList write(NoteContext &context) const override;

    static QString unchangedText();
};

// The writers of the records this folder knows.
void RegisterStandardNoteWriters(NoteWriterRegistry &registry);
