// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The patient session's operations on the open-patient table (whose state
// lives in PatientSession): opening, closing and creating patients, chart
// numbers, e-mail to a patient, and the front desk's patient panel.

// The index of the open patient with exactly this chart (letter case and
// blanks count), or -1.
qint16 FindOpenPatient(const QString &Chart);

// Opens the patient and makes it current, or makes an open patient current
// again. The chart is trimmed in place. False when the patient was refused
// (three open, or two beside a New Patient window) or could not be opened;
// a patient that could not be opened leaves no trace in the table.
bool OpenPatient(QString &Chart, bool OpenDefaultForms = true);
bool OpenPatient(const QString &Chart, bool OpenDefaultForms = true);
// The front desk's and the menus' entry: a blank chart and a prospective
// patient's "**" chart are refused with a message; errors are ignored.
void OpenPatientByChart(QString &Chart, std::optional<bool> OpenDefaultForms = std::nullopt);

// Closes the current patient: its windows (each may ask to save its changes),
// its entry, and the last remaining patient becomes current. False when
// nothing was closed: no patient current, or a window of the patient stayed
// open (the patient then stays open and current). Errors reach the caller.
bool ClosePatient();
// Closes every open patient; errors are ignored. False when patients remain.
bool CloseAllPatients();

// Opens or brings forward the New Patient window, when the attendant allows
// the user to add patients and fewer than three patients are open.
void NewPatient();
// The chart a new patient is to get: the chart itself when it is free;
// empty (and the caller's variable emptied) when it is taken; for the word
// "Automatic", the next free chart of the year, "yyyy-NNNNN", reserved for
// this workstation.
QString ValidateChartNumber(QString &Chart);
// Starts an e-mail to the patient in the workstation's mail program.
void SendPatientEmail(const QString &Chart);
// The "mailto:" link for an address on file; an invalid URL when the text
// is not one plain e-mail address.
QUrl PatientMailtoUrl(const QString &address);

// Brings the front desk's patient panel, the main window's patient-dependent
// controls and the voice-note recorder in line with the table. Failures reach
// the caller.
void RefreshPatientPanel();
// The current patient's four summary lines and the two last-payment labels;
// every step is guarded, nothing is reported.
void BuildPatientSummary();
// The current patient's active insurance policies in the carrier list.
void CarriersDisplay();
