// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class NoteWriterRegistry;
class PatientWindowRegistry;

// The diagnosis window ("Diagnosis") and the treatment plan window
// ("TreatmentPlan").
void registerDiagnosisWindows(PatientWindowRegistry &registry);

// The note's plan, from the treatment plan record. The assessment's
// diagnoses are written by the note window's own diagnosis-set writer.
void registerDiagnosisNoteWriters(NoteWriterRegistry &writers);
