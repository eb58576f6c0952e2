// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/patienthost.h"

// The shell as the patient session's host: the status text, the main
// window's loaded windows with their charts and keys, the user's automatic
// windows, the New Patient window, the attendant's right to add patients,
// the user and the counter preference; the catalogue browser of the General
// window's pages; the front desk's date, the save chime as the preference
// wants it, the shared grid menu and the workstation's options.
class ShellPatientHost : public PatientHost
{
public:
    ShellPatientHost();
    ~ShellPatientHost() override;

    void SetStatusText(const QString &text) override;
    void OpenDefaultPatientForms() override;
    QList<LoadedWindow> loadedWindows() const override;
    bool unloadWindow(QWidget *window) override;
    void showWindow(QWidget *window) override;
    bool showNewPatientWindow() override;
    bool attendantAllowsNewPatient() const override;
    bool attendantAllowsCustomize() const override;
    // The session's catalogue server, made on first use; its failures are
    // reported here.
    QVariantMap BrowseCatalog(QWidget *Owner, int Kind) override;
    bool attendantAllowsPatientEdit() const override;
    QString userId() const override;
    QString userName() const override;
    qint16 counterSource() const override;
    // The main window's voice-note recorder.
    void StartVoiceNote(const QString &chart, const QString &patient) override;
    QDateTime frontDeskNow() const override;
    QDate frontDeskDate() const override;
    bool frontDeskAutoOpen() const override;
    void playSaveChime() override;
    // The main window's shared images hold the grid menu ("mnuGrid").
    bool showGridMenu(QWidget *grid, const QPoint &globalPosition) override;
    // And the organizer menu ("mnuOrganizer"), its items named for the page.
    bool showOrganizerMenu(QWidget *window, const QPoint &globalPosition, bool projects) override;
    bool showTestMenu(QWidget *tree, const QPoint &globalPosition) override;
    QVariant option(int index) const override;
    // The main window's front desk, focused.
    void showFrontDesk() override;
    qint16 pointAndClick() const override;
    qint16 enterTab() const override;
    // The session's catalogue server, made on first use, over the main window.
    void EditCarriers(QWidget *Owner, const QString &CarrierKey) override;
    bool EditCoverages(QWidget *Owner, const QString &CarrierKey, const QString &Company) override;
};
