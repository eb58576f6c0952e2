// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/clsdirty.h"
#include "core/coresession.h"
#include "core/datasession.h"
#include "patient/patienthost.h"
#include "patient/patientpanel.h"
#include "patient/patientsession.h"
#include "support/scriptedmsgbox.h"
#include "support/testdatafolder.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

// A patient window for the tests: it keeps a dirty tracker and asks before
// it closes, as the clinical windows do; a failing save keeps it open.
class FakePatientWindow : public QWidget
{
public:
    FakePatientWindow(const QString &chart, const QString &key, QStringList *log);

    clsDirty dirty;
    bool saveFails = false;
    bool saved = false;
    // Runs first when the window is asked to close (another window's
    // activation, say).
    std::function<void()> onClose;
    QString chart;
    QString key;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QStringList *m_log; // not owned
};

// The shell as the patient session sees it, recording what it is asked.
class FakeShell : public PatientHost
{
public:
    QStringList log;
    QList<LoadedWindow> windows;
    bool allowNewPatient = true;
    bool allowCustomize = true;
    bool allowPatientEdit = true;
    QString user = QStringLiteral("PLD");
    QString name = QStringLiteral("PLD");
    qint16 counter = 0;
    // Makes the New Patient window; the default loads one in new-patient mode.
    std::function<bool()> newPatientWindow;
    // The front desk's working moment and date (invalid: the clock's), its
    // "Auto Open" choice, the workstation's options.
    QDateTime deskNow;
    QDate deskDate;
    bool autoOpen = false;
    QHash<int, QVariant> options;
    // How often the save chime played; the grids the grid menu was shown for.
    int chimes = 0;
    QList<QPointer<QWidget>> gridMenuOrigins;
    // The test trees the examination tests' menu was shown for.
    QList<QPointer<QWidget>> testMenuOrigins;
    // The windows the organizer menu was shown for, and whether for projects.
    QList<std::pair<QPointer<QWidget>, bool>> organizerMenus;
    // How often the front desk was shown; the preferences PointAndClick and EnterTab.
    int frontDeskShown = 0;
    qint16 pointAndClickPreference = 0;
    qint16 enterTabPreference = 0;

    // A patient window owned by the test.
    FakePatientWindow *addWindow(const QString &chart, const QString &key);

    void SetStatusText(const QString &text) override;
    void OpenDefaultPatientForms() override;
    QList<LoadedWindow> loadedWindows() const override;
    bool unloadWindow(QWidget *window) override;
    void showWindow(QWidget *window) override;
    bool showNewPatientWindow() override;
    bool attendantAllowsNewPatient() const override { return allowNewPatient; }
    bool attendantAllowsCustomize() const override { return allowCustomize; }
    bool attendantAllowsPatientEdit() const override { return allowPatientEdit; }
    QString userId() const override { return user; }
    QString userName() const override { return name; }
    qint16 counterSource() const override { return counter; }
    void StartVoiceNote(const QString &chart, const QString &patient) override;
    QDateTime frontDeskNow() const override;
    QDate frontDeskDate() const override;
    bool frontDeskAutoOpen() const override { return autoOpen; }
    void playSaveChime() override { ++chimes; }
    bool showGridMenu(QWidget *grid, const QPoint &globalPosition) override;
    bool showTestMenu(QWidget *tree, const QPoint &globalPosition) override;
    bool showOrganizerMenu(QWidget *window, const QPoint &globalPosition, bool projects) override;
    QVariant option(int index) const override { return options.value(index); }
    void showFrontDesk() override { ++frontDeskShown; }
    qint16 pointAndClick() const override { return pointAndClickPreference; }
    qint16 enterTab() const override { return enterTabPreference; }

private:
    std::vector<std::unique_ptr<QWidget>> m_owned;
};

// The fake shell of the current patient session.
FakeShell &fakeShell();

// A workstation with the patient session: a set-up data folder (the demo
// clinic unless told otherwise) with the public data open, the core, data
// and patient sessions, scripted message boxes, counted beeps, recorded
// alarms, a fake shell and a patient panel.
class PatientTestSession
{
public:
    explicit PatientTestSession(bool demo = true);
    ~PatientTestSession();
    PatientTestSession(const PatientTestSession &) = delete;
    PatientTestSession &operator=(const PatientTestSession &) = delete;

    bool isValid() const { return m_valid; }
    QString skipReason() const { return m_skipReason; }

    TestDataFolder &folder() { return m_folder; }
    DataSession &data() { return *m_data; }
    Db::Database &db() { return *m_data->gPublicDB; }
    ScriptedMsgBox &boxes() { return *m_boxes; }
    PatientSession &patients() { return *m_patients; }
    FakeShell &shell() { return m_shell; }
    PatientPanel &panel() { return *m_panel; }

    int beeps() const { return m_beeps; }
    const QStringList &alarms() const { return m_alarms; }
    // The prompts of the boxes shown so far.
    QStringList prompts() const { return m_boxes->prompts(); }

private:
    TestDataFolder m_folder;
    std::unique_ptr<CoreSession> m_core;
    std::unique_ptr<DataSession> m_data;
    std::unique_ptr<ScriptedMsgBox> m_boxes;
    std::unique_ptr<PatientSession> m_patients;
    std::unique_ptr<PatientPanel> m_panel;
    FakeShell m_shell;
    int m_beeps = 0;
    QStringList m_alarms;
    bool m_valid = false;
    QString m_skipReason;
};

#define PATIENT_REQUIRE_SESSION(session) SPINOLOG_REQUIRE_DATABASE(session)
