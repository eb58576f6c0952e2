// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class NoteWriterRegistry;

// The note's paragraphs of the history records: the assessment ("ASMT") in
// the Assessment section, the automobile accident ("AUTO"), past history
// ("PAST") and family history ("FMLY") in the Subjective section and the
// work status ("WORK") in the Plan section, each from the chart's newest
// record of its type.
void registerHistoryNoteWriters(NoteWriterRegistry &writers);
