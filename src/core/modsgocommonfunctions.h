// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPainter;
class QWidget;
namespace Db {
class Recordset;
}

// Small procedures shared by many windows: window placement, the error beep
// and the save chime, the chart-number key filter, list helpers, read-only
// looks, the on-screen keyboard, value helpers, and the shared data of the
// general table (the daily signed-in counter), the change event, the load
// time and the initials list.

// --- Windows and controls ---------------------------------------------------

// Maximises the main window on a 640-pixel screen (9600 twips wide); on any
// other width, and when the window is minimised or maximised, nothing changes.
void SetMDIWindowPosition(QWidget *mainWindow);
void SetMDIWindowPosition(QWidget *mainWindow, int screenWidthTwips);
// Places the window on top of all others (insertAfter -1) or at the bottom
// (1), without moving or sizing it, and shows it.
void SetWindowZOrder(QWidget *window, int insertAfter);
// The standard beep; for rejected keys and before warnings.
void ErrorBeep();
// Tests: count or silence the beeps instead of sounding them, for the rest of
// the core session (which must exist). Returns the previous handler; an empty
// one sounds the standard beep again.
using BeepHandler = std::function<void()>;
BeepHandler setBeepHandler(BeepHandler handler);
// Plays "chimes.wav" of the program's folder and returns when it has ended
// (the beep when the file is missing, silence without a sound device).
void PlayChime(bool play = true);
// Plays a wave file of the program's folder ("alarm.wav") the same way and
// returns when it has ended.
void PlaySoundAndWait(const QString &waveFile);
// Tests: receive the file (of PlayChime or PlaySoundAndWait) instead of
// playing it, for the rest of the core session (which must exist). Returns
// the previous player.
using ChimePlayer = std::function<void(const QString &waveFile)>;
ChimePlayer setChimePlayer(ChimePlayer player);

// Key filter of chart-number fields. Mode 0 keeps letters (upper-cased),
// digits, "-", ".", Backspace and Tab; any other key beeps and gives 0 (the
// key is swallowed). `keyCode` is upper-cased in place when `upperCase`.
int FilterKey(int mode, int &keyCode, bool upperCase = true);
// Caret to the start and the whole text selected.
void SelectAllText(QLineEdit *textBox);
// Selects the first entry whose text equals the value exactly; no selection
// when none does or the value is empty or Null.
void kvCBSetData(QComboBox *comboBox, const QVariant &value);
void kvLBSetData(QListWidget *listBox, const QVariant &value);
// Leaves a drop-down list with no selection and no text, entries unchanged.
void ClearComboSelection(QComboBox *comboBox);
// Paints the embossed banner with its two rules; call from the window's paint event.
void PaintFormBanner(QPainter &painter, const QWidget *window, const QString &text);
// The read-only look: multi-line text boxes read-only and grey, every other
// control disabled except tab controls.
void LockFormControls(QWidget *window);
// Enables or disables a text box, with the window-text or grey text colour.
void SetTextBoxState(QWidget *textBox, bool enabled = true);
// Starts the on-screen keyboard program (settings under the application
// title, section "Screen Keyboard", key "Program"; none by default) unless it
// is running, and gives the window the focus back.
void ShowScreenKeyboard(QWidget *window, bool beside);
// Closes the on-screen keyboard when it is running.
void CloseScreenKeyboard();

// --- Values -------------------------------------------------------------------

// The first value when it is less than or equal to the second, else the
// second (also when either is Null). Values that cannot be compared raise
// "Type mismatch" (13), reported through the error handler.
QVariant kvMin(const QVariant &first, const QVariant &second);
// The value, or the empty text for Null.
QVariant NullToEmpty(const QVariant &value);

// --- Shared data ----------------------------------------------------------------

// Today's key of the signed-in counter: "Signed_In" and the date "mmddyyyy".
QString SignedInKey();
// Today's count of signed-in patients; 0 without a row, for Null, or when it
// cannot be read.
qint32 GetSignedInNumber();
// Adds 1 to today's count (a new day's row starts at "1").
void IncrementSignedInNumber();
// Subtracts 1 from today's count, never below 0 (a new day's row starts at "0").
void DecrementSignedInNumber();
// The change event that other programs may wait on.
QString ChangeEventName();
// Sets the change event: on this computer, and through the server when the
// public database lives there. Never reports anything.
void SignalChangeEvent();
// Writes the time of this start under the application title ("Load Time", "LastLoaded").
void SaveLoadTime();
// Adds the Description of every row of the recordset, in order, to the box
// (QComboBox or QListWidget), without clearing it.
void AddRecordsetToList(QWidget *box, Db::Recordset &recordset);
// Fills the box with the initials (tblSGVInitials, or the rows of the given
// recordset from its current row); a combo box gets an empty entry first.
// Each entry's data is the row's position.
void LoadInitialsList(QWidget *box, Db::Recordset *recordset = nullptr);
