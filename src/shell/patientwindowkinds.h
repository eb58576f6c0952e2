// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class NoteWriterRegistry;
class PatientWindowRegistry;

// Registers the patient window kinds of every folder: the stand-ins first,
// then each folder's own registration function, whose kinds replace the
// stand-ins of their keys. The one list of folders that own windows; the
// shell knows no window by name.
void RegisterPatientWindows(PatientWindowRegistry &registry);

// Registers the note writers of every clinical folder and the order in which
// the note tells their records: in the Subjective the complaints, then the
// questionnaires and scales, then the histories; in the Objective the general
// physical, the palpation, the ranges of motion, the tests and the X-rays; in
// the Assessment the diagnoses, the assessment and the prognosis; in the Plan
// the treatment plan and the work status.
void RegisterNoteWriters(NoteWriterRegistry &writers);
