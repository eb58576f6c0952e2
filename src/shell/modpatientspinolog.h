// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <optional>

class PatientWindow;
class QWidget;

// Patient windows: opened by window key through ShowPatientForm, each
// marked with a tag made of its patient's chart and its key ("1234ROM").
// A patient's windows are matched by their exact chart and key, never by a
// prefix of the tag, so chart "12" never catches the windows of chart "123".
// The front desk and other windows that are no patient windows have no tag.

QString WindowTag(const QWidget *window);
QString WindowChart(const QWidget *window);
QString WindowKey(const QWidget *window);

// The loaded windows of the main window (the front desk and every patient
// window), first to last; empty without a main window.
QList<QWidget *> LoadedWindows();
PatientWindow *FindPatientWindow(const QString &chart, const QString &key);
PatientWindow *FindTaggedWindow(const QString &tag);
// Maximises, shows and focuses a loaded window.
void BringWindowToFront(QWidget *window);
// Closes every window of the patient; each window's own closing runs. False
// when a window stayed open (its save failed, or the user cancelled).
bool ClosePatientWindows(const QString &chart);
// The New Patient window (tag "NP").
void OpenNewPatientWindow();

// Opens the window of the key for the patient of the chart (the current
// patient without one), or brings it to the front when it is open. Does
// nothing without a current patient, for a chart that is not open and for a
// key that is not a patient window. Minimised opens a new window minimised
// and without the focus.
void ShowPatientForm(
    const QString &Key, const std::optional<QString> &Chart = std::nullopt, bool Minimised = false);
// The user's default windows of the current patient (options "AUTOOPEN" and
// "DISPONTOP"), with the session marked working meanwhile.
void OpenDefaultPatientForms();
// Saves (their Update) and closes the patient's windows but the SOAP note
// window, from the last opened to the first. Stops at a window whose save
// failed, which stays open and dirty: false then, and the note must not be
// written from what the windows stored.
bool SaveAndCloseOtherPatientForms(const QString &Chart);
// The front desk's patient search back to the user's status and empty fields.
void ResetSearchFields();
