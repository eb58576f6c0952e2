// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QPoint;
class QWidget;

// A loaded window as the patient session sees it: a patient window carries
// its patient's chart and its window key ("General", "SOAPNotes" ...); the
// New Patient window has no chart and the key "NP".
struct LoadedWindow
{
    QPointer<QWidget> window;
    QString chart;
    QString key;

    // The window's tag: the chart followed by the key.
    QString tag() const { return chart + key; }
};

// The host of the patient session and its windows: what they need of the
// shell, in one place. The status text, the loaded windows, the user's
// automatic windows, the New Patient window, the attendant's rights, the
// session's user, the counter preference, the voice-note recorder, the front
// desk's working date and "Auto Open" choice, the save chime, the shared
// grid menu and the workstation's options. The shell registers its
// implementation with the patient session at start-up; windows reach it
// through `PatientWindow::host()`. This base class is the quiet stand-in
// until then (no windows, no rights, the clock's date, the plain chime).
class PatientHost
{
public:
    virtual ~PatientHost();

    // The main window's status text ("Opening window...", "Ready").
    virtual void SetStatusText(const QString &text);
    // Opens the user's automatic windows (AUTOOPEN, DISPONTOP) for the current patient.
    virtual void OpenDefaultPatientForms();

    // Every loaded window, from the first loaded to the last.
    virtual QList<LoadedWindow> loadedWindows() const;
    // Unloads the window; its own close handling runs (a window with unsaved
    // changes asks whether to save them). False when the window is still
    // loaded afterwards, for instance because its save failed.
    virtual bool unloadWindow(QWidget *window);
    // Brings the window forward and gives it the focus.
    virtual void showWindow(QWidget *window);
    // Creates a General window captioned "New Patient", shows it and gives it
    // the focus; loading while gNewPatientOpen is 1, it enters new-patient
    // mode. False when no window could be made.
    virtual bool showNewPatientWindow();

    // The attendant's add-patient right for the logged-on user.
    virtual bool attendantAllowsNewPatient() const;
    // The attendant's right to edit the shared catalogues ("*PUBLIC" rows of
    // the lists and verbiage) for the logged-on user.
    virtual bool attendantAllowsCustomize() const;
    // The attendant's right to change a patient's own record (SG_DP) for the
    // logged-on user.
    virtual bool attendantAllowsPatientEdit() const;
    // The id of the signed-in user's record (clsSpinolog.User), which the
    // pop-up messages stamp; empty when none is held.
    virtual QString userId() const;
    // The signed-in user's name: it stamps the visit records and owns the
    // voice notes.
    virtual QString userName() const;
    // The workstation preference CounterSource: 0 counts billed visits, any
    // other value SOAP notes. The stand-in reads the setting itself.
    virtual qint16 counterSource() const;
    // The catalogue server's picker (Kind 1 attorneys, 3 employers) over
    // Owner, the server made and initialised on its first use: the chosen
    // entry's columns by name ("ID", the name, "Address", "City" ...). Empty
    // when none was chosen or the server could not be made (the user has
    // been told; the stand-in has none). A failure of its initialisation or
    // of the picker is thrown on (SpinologError): each caller tells it in
    // its own words.
    virtual QVariantMap BrowseCatalog(QWidget *Owner, int Kind);
    // Makes the voice-note context of the chart current (an empty chart: the
    // unassigned one), creating it with the patient text when there is none.
    virtual void StartVoiceNote(const QString &chart, const QString &patient);

    // The front desk's working date and time: the stamp of a new diagnosis
    // set. The stand-in: the clock.
    virtual QDateTime frontDeskNow() const;
    // The front desk's working date: a new patient's admission date.
    virtual QDate frontDeskDate() const;
    // The front desk's "Auto Open" choice: open the user's automatic windows
    // with a patient just added.
    virtual bool frontDeskAutoOpen() const;
    // The chime after a save, as the workstation's "SaveTone" wants it.
    virtual void playSaveChime();
    // Shows the shared grid-layout menu for the grid at the screen position;
    // false when there is none (the window then shows a menu of its own).
    virtual bool showGridMenu(QWidget *grid, const QPoint &globalPosition);
    // Shows the shared organizer menu for the messages window at the screen
    // position (`projects`: prepared for its Projects page); the chosen item
    // comes back as the window's ContextMenuEvent. False when there is none
    // (the window then shows a menu of its own).
    virtual bool showOrganizerMenu(QWidget *window, const QPoint &globalPosition, bool projects);
    // Shows the shared menu of the examination tests ("ONContext") for the
    // test tree at the screen position; false when there is none.
    virtual bool showTestMenu(QWidget *tree, const QPoint &globalPosition);
    // The workstation's option of the index (the options dialog's list);
    // an invalid value when there is none.
    virtual QVariant option(int index) const;
    // Shows the front desk and gives it the focus (a window of the front
    // office closing hands it back). The stand-in does nothing.
    virtual void showFrontDesk();
    // The workstation preferences "PointAndClick" (0 paints the fields a
    // click fills cyan) and "EnterTab" (not 0: Enter moves on like Tab).
    // The stand-in: both 0.
    virtual qint16 pointAndClick() const;
    virtual qint16 enterTab() const;
    // The catalogue server's carrier catalogue, modal over Owner, starting on
    // the carrier CarrierKey (empty: none). The stand-in has none.
    virtual void EditCarriers(QWidget *Owner, const QString &CarrierKey);
    // The catalogue server's editor of the carrier's coverage plans, modal
    // over Owner; true when a plan was stored. The stand-in: false.
    virtual bool EditCoverages(QWidget *Owner, const QString &CarrierKey, const QString &Company);
};
