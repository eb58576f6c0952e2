// SPDX-License-Identifier: GPL-2.0-or-later
#include "modsgocommonfunctions.h"

#include "core/appinfo.h"
#include "core/coresession.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/retryonlock.h"
#include "platform/audio/audiomodule.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"
#include "platform/settings/settings.h"
#include "platform/system/namedevent.h"
#include "platform/system/system.h"
#include "platform/vb/conversion.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Helpers shared by the windows: they place windows, sound beeps and waves, filter keys, pick list
// entries, lock and paint controls, and read or change rows of the public database. Work whose
// failure matters runs in ErrorTrap steps or throws to the caller, while decoration and courtesies
// run in ignoringErrors. Beeps and waves go to the hooks of the core session first, and to the
// real sound only when no hook is set. Both counter changes pass through one routine that opens
// tblGeneral, finds the row of the day and writes it, with retries while the row is locked.
const QString ModuleName = u"modSGOCommonFunctions"_s;

// A twip is 1/1440 inch, so 15 to a pixel assumes 96 dots per inch, whatever the screen has.
constexpr int TwipsPerPixel = 15;

// Whole-number division drops the rest: 50 twips give 3 pixels, 20 give 1.
int pixels(int twips)
{
    return twips / TwipsPerPixel;
}

// Empty without a session or an installed hook, so the caller must test the player before calling
// it.
ChimePlayer chimePlayer()
{
    const CoreSession::Hooks *hooks = coreHooks();
    return hooks ? hooks->playChime : ChimePlayer();
}

void playWaveAndWait(const QString &file)
{
    // Silent when the sound support cannot be loaded, as without a device.
    if (const AudioModule *audio = AudioModule::load(nullptr))
        audio->playAndWait(file);
}

// --- key filter ---

int upperCode(int code)
{
    // Zero, negative codes and codes above one UTF-16 unit come back unchanged, since the cast to
    // char16_t would cut them.
    if (code <= 0 || code > 0xFFFF)
        return code;
    return QChar(char16_t(code)).toUpper().unicode();
}

// --- controls ---

QColor greyText()
{
    return QColor(0x80, 0x80, 0x80);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    // The Disabled group is set as well, otherwise a disabled text box would show the style's own
    // colour.
    for (const auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::Text, colour);
    widget->setPalette(palette);
}

bool isMultiLineTextBox(const QWidget *widget)
{
    return qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
}

bool isControl(const QWidget *widget)
{
    // A widget of none of these kinds is taken by lockControls for a container and searched for
    // children.
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QAbstractSlider *>(widget)
        || qobject_cast<const QAbstractItemView *>(widget)
        || qobject_cast<const QLineEdit *>(widget);
}

void lockControls(QWidget *widget)
{
    // Only direct children, so that each level decides whether to go deeper. A full search would
    // also reach the inner widgets of combo boxes, item views and tab bars.
    const QList<QWidget *> children
        = widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        // A dialog can be a child of this window and still be a window of its own; it keeps its
        // state.
        if (child->isWindow())
            continue;
        // Read-only instead of disabled, so that a long text can still be scrolled and selected.
        if (isMultiLineTextBox(child)) {
            if (auto *edit = qobject_cast<QTextEdit *>(child))
                edit->setReadOnly(true);
            else
                static_cast<QPlainTextEdit *>(child)->setReadOnly(true);
            setTextColour(child, greyText());
        } else if (qobject_cast<QTabBar *>(child)) {
            // Tab controls stay usable.
        } else if (isControl(child)) {
            // Disabling a widget disables its children too, so there is no need to descend.
            child->setEnabled(false);
        } else {
            // A container (tab pages, frames, panels): its controls are visited.
            lockControls(child);
        }
    }
}

// Returns the row of the new entry for setEntryData. That this is count() - 1 holds only while a
// list widget does not sort itself.
int addEntry(QWidget *box, const QString &text)
{
    if (auto *combo = qobject_cast<QComboBox *>(box)) {
        combo->addItem(text);
        return combo->count() - 1;
    }
    if (auto *list = qobject_cast<QListWidget *>(box)) {
        list->addItem(text);
        return list->count() - 1;
    }
    throw SpinologError(ErrorNumber::TypeMismatch, u"Type mismatch"_s, ModuleName);
}

// Both branches store under Qt::UserRole, the default role of setItemData. Another kind of widget
// is passed over here, as addEntry has already thrown for it.
void setEntryData(QWidget *box, int index, const QVariant &data)
{
    if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->setItemData(index, data);
    else if (auto *list = qobject_cast<QListWidget *>(box))
        list->item(index)->setData(Qt::UserRole, data);
}

QString descriptionOf(const Db::Recordset &recordset)
{
    return Db::textOf(recordset, u"Description"_s);
}

// --- values ---

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QChar;
}

// A number for comparing; dates count as their instant.
double numberOf(const QVariant &value)
{
    // Milliseconds since the epoch make dates and times comparable. A plain date counts as its
    // midnight, so it is less than 08:00 of the same day.
    if (value.typeId() == QMetaType::QDateTime)
        return double(value.toDateTime().toMSecsSinceEpoch());
    if (value.typeId() == QMetaType::QDate)
        return double(value.toDate().startOfDay().toMSecsSinceEpoch());
    // True counts as -1, so True is less than False.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0;
    if (isText(value)) {
        bool ok = false;
        // The conversion expects a point as decimal sign whatever the locale: " 12.5 " gives 12.5,
        // while "12,5" raises Type mismatch.
        const double number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw SpinologError(ErrorNumber::TypeMismatch, u"Type mismatch"_s, ModuleName);
        return number;
    }
    if (Vb::isNumber(value))
        return value.toDouble();
    throw SpinologError(ErrorNumber::TypeMismatch, u"Type mismatch"_s, ModuleName);
}

bool lessOrEqual(const QVariant &a, const QVariant &b)
{
    // Two texts compare by character code, so "10" comes before "9". A text against a number
    // compares as numbers, and there "10" is greater than 9.
    if (isText(a) && isText(b))
        return QString::compare(a.toString(), b.toString(), Qt::CaseSensitive) <= 0;
    return numberOf(a) <= numberOf(b);
}

// --- signed-in counter ---

qint32 countOf(const QVariant &data)
{
    // Callers test for Null first: it would turn into an empty text here, fail the conversion and
    // raise Type mismatch.
    bool ok = false;
    const qint32 count = data.toString().trimmed().toInt(&ok, 10);
    if (!ok)
        throw SpinologError(ErrorNumber::TypeMismatch, u"Type mismatch"_s, ModuleName);
    return count;
}

// The index is set here because the callers' seek looks up the ID through it.
Db::Recordset openGeneral()
{
    Db::Recordset table = dataSession().gPublicDB->openTable(u"tblGeneral"_s);
    table.setIndex(u"ndxID"_s);
    return table;
}

// The sign of `step` also chooses the text a new or Null row starts with: "1" when adding, "0"
// when subtracting.
void changeSignedInNumber(const QString &procedure, int step)
{
    ErrorTrap trap(ModuleName, procedure);
    Db::Recordset table;
    if (!trap.run(10, [&] { table = openGeneral(); }))
        return;
    // Taken once before the attempts, so that a retry running past midnight still changes the same
    // day's row.
    const QString key = SignedInKey();
    const QString start = step > 0 ? u"1"_s : u"0"_s;
    trap.run(20, [&] {
        // A row another workstation holds is tried again a few times.
        constexpr int Attempts = 5;
        retryOnLock(
            Attempts,
            [&] {
                const QDateTime now = Clock::now();
                // Seeking again on each attempt lets a retry find a row that another workstation
                // has added in the meantime.
                table.seek(u"="_s, { key });
                if (table.noMatch()) {
                    table.addNew();
                    table.setValue(u"ID"_s, key);
                    table.setValue(u"Data"_s, start);
                } else {
                    table.edit();
                    // Read again now that the row is locked.
                    const QVariant data = table.value(u"Data"_s);
                    if (data.isNull()) {
                        table.setValue(u"Data"_s, start);
                    } else {
                        // The sum is made in 64 bits so that it cannot wrap: 2147483647 + 1 gives
                        // 2147483648, which raises Overflow below. A stored "-3" counts as 0 and
                        // becomes "1" after an increment; a decrement from 0 gives -1 and is
                        // written as "0".
                        const qint64 count = qMax<qint64>(countOf(data), 0) + step;
                        if (count > std::numeric_limits<qint32>::max())
                            throw SpinologError(ErrorNumber::Overflow, u"Overflow"_s, ModuleName);
                        table.setValue(u"Data"_s, QString::number(qMax<qint64>(count, 0)));
                    }
                }
                table.setValue(u"ReplicationModified"_s, now);
                table.update();
            },
            [&] {
                // Drops an addNew or edit that an attempt left pending when it failed before
                // update.
                if (table.editMode() != Db::EditMode::None)
                    table.cancelUpdate();
            });
    });
}

} // namespace

// --- Windows and controls ---------------------------------------------------

void SetMDIWindowPosition(QWidget *mainWindow)
{
    if (!mainWindow)
        return;
    const QScreen *screen = mainWindow->screen();
    if (!screen)
        return;
    // 640 pixels at 96 dots per inch give 640 * 1440 / 96 = 9600, the width the other overload
    // tests for. The result depends on the dots per inch as well as on the pixels.
    const int twips = qRound(screen->geometry().width() * 1440.0 / screen->logicalDotsPerInchX());
    SetMDIWindowPosition(mainWindow, twips);
}

void SetMDIWindowPosition(QWidget *mainWindow, int screenWidthTwips)
{
    ErrorTrap trap(ModuleName, u"SetMDIWindowPosition"_s);
    trap.run(1, [&] {
        if (!mainWindow || mainWindow->isMinimized() || mainWindow->isMaximized())
            return;
        // Adding the flag to the present state keeps the other state flags, such as full screen.
        if (screenWidthTwips == 9600)
            mainWindow->setWindowState(mainWindow->windowState() | Qt::WindowMaximized);
    });
}

void SetWindowZOrder(QWidget *window, int insertAfter)
{
    ErrorTrap trap(ModuleName, u"SetWindowZOrder"_s);
    trap.run(1, [&] {
        if (!window)
            return;
        // Changing a window flag hides the window in Qt and may create it anew, hence the saved
        // geometry and the show() in both branches.
        const QRect geometry = window->geometry();
        if (insertAfter == -1) {
            window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            window->setGeometry(geometry);
            window->show();
            window->raise();
        } else {
            // Any value but -1 ends staying on top; only 1 also lowers the window, so 0 just gives
            // it back its normal place.
            window->setWindowFlag(Qt::WindowStaysOnTopHint, false);
            window->setGeometry(geometry);
            window->show();
            if (insertAfter == 1)
                window->lower();
        }
    });
}

void ErrorBeep()
{
    const CoreSession::Hooks *hooks = coreHooks();
    // A copy is called, so a handler may replace the hook while it is running.
    if (const BeepHandler handler = hooks ? hooks->beep : BeepHandler()) {
        handler();
        return;
    }
    System::beep();
}

BeepHandler setBeepHandler(BeepHandler handler)
{
    CoreSession *core = CoreSession::current();
    Q_ASSERT_X(core, "setBeepHandler", "the beep is the core session's");
    // Handing the returned handler back in a second call restores the earlier state. Without a
    // session the new handler is dropped and an empty one returned.
    return core ? std::exchange(core->hooks.beep, std::move(handler)) : BeepHandler();
}

void PlayChime(bool play)
{
    if (!play)
        return;
    PlaySoundAndWait(u"chimes.wav"_s);
}

void PlaySoundAndWait(const QString &waveFile)
{
    // A sound only accompanies what happens: one that cannot play troubles
    // nobody.
    ignoringErrors([&] {
        const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(waveFile);
        // The player receives the full path before the test for the file, so it is called even
        // when the file does not exist.
        if (const ChimePlayer player = chimePlayer()) {
            player(file);
            return;
        }
        if (!QFileInfo::exists(file)) {
            ErrorBeep();
            return;
        }
        playWaveAndWait(file);
    });
}

ChimePlayer setChimePlayer(ChimePlayer player)
{
    CoreSession *core = CoreSession::current();
    Q_ASSERT_X(core, "setChimePlayer", "the player is the core session's");
    return core ? std::exchange(core->hooks.playChime, std::move(player)) : ChimePlayer();
}

int FilterKey(int mode, int &keyCode, bool upperCase)
{
    // Preset so that a failing step hands back the key as it came.
    int result = keyCode;
    ErrorTrap trap(ModuleName, u"FilterKey"_s);
    trap.run(1, [&] {
        if (upperCase)
            keyCode = upperCode(keyCode);
        result = keyCode;
        // Tab and 0 pass in any mode without a beep.
        if (result == 9 || result == 0)
            return;
        if (mode != 0)
            return;
        // Needed when `upperCase` is false: 'a' (97) then returns 65 while `keyCode` stays 97. A
        // '#' beeps and returns 0.
        result = upperCode(result);
        const bool passes = (result >= 'A' && result <= 'Z') || (result >= '0' && result <= '9')
            || (result >= 96 && result <= 105) || result == 8 || result == '-' || result == '.';
        if (!passes) {
            ErrorBeep();
            result = 0;
        }
    });
    return result;
}

void SelectAllText(QLineEdit *textBox)
{
    if (!textBox)
        return;
    textBox->setCursorPosition(0);
    textBox->selectAll();
}

void kvCBSetData(QComboBox *comboBox, const QVariant &value)
{
    ErrorTrap trap(ModuleName, u"kvCBSetData"_s);
    trap.run(1, [&] {
        // Cleared first, so that a value without a match leaves nothing selected instead of the
        // former entry.
        comboBox->setCurrentIndex(-1);
        const QString text = Db::textOf(value);
        // An empty value stops here, so the blank entry that LoadInitialsList puts into a combo
        // box is not selected by it.
        if (text.isEmpty())
            return;
        for (int i = 0; i < comboBox->count(); ++i) {
            if (comboBox->itemText(i) == text) {
                comboBox->setCurrentIndex(i);
                return;
            }
        }
    });
}

void kvLBSetData(QListWidget *listBox, const QVariant &value)
{
    ErrorTrap trap(ModuleName, u"kvLBSetData"_s);
    trap.run(1, [&] {
        listBox->setCurrentRow(-1);
        // The selection is cleared apart from the current row, because a list that allows several
        // selected rows keeps the two separately.
        listBox->clearSelection();
        const QString text = Db::textOf(value);
        if (text.isEmpty())
            return;
        for (int i = 0; i < listBox->count(); ++i) {
            if (listBox->item(i)->text() == text) {
                listBox->setCurrentRow(i);
                return;
            }
        }
    });
}

void ClearComboSelection(QComboBox *comboBox)
{
    if (comboBox->isEditable())
        comboBox->clearEditText();
    comboBox->setCurrentIndex(-1);
}

void PaintFormBanner(QPainter &painter, const QWidget *window, const QString &text)
{
    // The banner is decoration: a paint that fails leaves the window as it is.
    ignoringErrors([&] {
        QFont font(u"MS Sans Serif"_s);
        font.setPointSize(12);
        font.setBold(true);
        font.setItalic(true);
        painter.save();
        painter.setFont(font);
        const QFontMetrics metrics(font);
        // drawText takes the baseline, while the positions below mean the top of the text, hence
        // the added ascent.
        const auto print = [&](const QColor &colour, int xTwips, int yTwips) {
            painter.setPen(colour);
            painter.drawText(QPoint(pixels(xTwips), pixels(yTwips) + metrics.ascent()), text);
        };
        // The order makes the relief: white at pixel (1, 6), dark grey at (3, 8), then the light
        // grey face at (2, 7) over both.
        print(QColor(0xFF, 0xFF, 0xFF), 20, 90);
        print(QColor(0x80, 0x80, 0x80), 50, 120);
        print(QColor(0xC0, 0xC0, 0xC0), 35, 105);
        const int textWidthTwips = metrics.horizontalAdvance(text) * TwipsPerPixel;
        // The rules start just before the end of the text: 100 pixels of text are 1500 twips, less
        // 50 gives 1450, which is pixel 96.
        const int from = pixels(textWidthTwips - 50);
        const int to = window->width() - pixels(30);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawLine(from, pixels(340), to, pixels(340));
        painter.setPen(QColor(0xFF, 0xFF, 0xFF));
        // The white rule lies at pixel 24, two below the grey one at 22.
        painter.drawLine(from, pixels(355) + 1, to, pixels(355) + 1);
        painter.restore();
    });
}

void LockFormControls(QWidget *window)
{
    if (!window)
        return;
    // Locking only guards against edits the user cannot save anyway: a
    // control that fails to lock must not keep the window from showing.
    ignoringErrors([window] { lockControls(window); });
}

void SetTextBoxState(QWidget *textBox, bool enabled)
{
    if (!textBox)
        return;
    textBox->setEnabled(enabled);
    // An enabled box gets the application's window-text colour, not a colour it may have had
    // before.
    setTextColour(
        textBox, enabled ? QApplication::palette(textBox).color(QPalette::WindowText) : greyText());
}

void ShowScreenKeyboard(QWidget *window, bool beside)
{
    Q_UNUSED(beside); // the keyboard program places itself on this platform
    if (!window)
        return;
    CoreSession *core = CoreSession::current();
    if (!core)
        return;
    // A program that is still starting counts as running, so a quick second call does not start
    // another.
    if (const QProcess *running = core->screenKeyboard();
        running && running->state() != QProcess::NotRunning)
        return;
    // Quoted parts stay together, so a program path with spaces needs quotes in the setting. An
    // empty setting gives an empty list: nothing starts, but the window still gets the focus.
    QStringList command = QProcess::splitCommand(
        Settings::getSetting(AppInfo::title(), u"Screen Keyboard"_s, u"Program"_s));
    if (!command.isEmpty()) {
        QProcess &process = core->startScreenKeyboardProcess();
        process.setProgram(command.takeFirst());
        process.setArguments(command);
        process.start();
    }
    window->activateWindow();
    window->setFocus();
}

void CloseScreenKeyboard()
{
    CoreSession *core = CoreSession::current();
    QProcess *process = core ? core->screenKeyboard() : nullptr;
    if (!process || process->state() == QProcess::NotRunning)
        return;
    // Only asks the program to end and does not wait for it.
    process->terminate();
}

// --- Values -------------------------------------------------------------------

QVariant kvMin(const QVariant &first, const QVariant &second)
{
    try {
        // With a Null on either side the second value is returned: Null and 5 give 5, 5 and Null
        // give Null.
        if (first.isNull() || second.isNull())
            return second;
        return lessOrEqual(first, second) ? first : second;
    } catch (const SpinologError &error) {
        const int answer
            = ErrorTrap::handle(TrapCall { ModuleName, u"kvMin"_s, error, 0, false, {}, false });
        // The error handler's answer decides: Continue gives the caller a Null result, any other
        // answer passes the error on.
        if (answer != int(TrapResult::Continue))
            throw;
        return QVariant();
    }
}

QVariant NullToEmpty(const QVariant &value)
{
    return value.isNull() ? QVariant(QString()) : value;
}

// --- Shared data ----------------------------------------------------------------

QString SignedInKey()
{
    // On 5 March 2026 the key is "Signed_In03052026". Each date has a row of its own, so the count
    // starts afresh without a reset. The date is that of this workstation's clock.
    return QLatin1String("Signed_In") + Clock::today().toString(u"MMddyyyy"_s);
}

qint32 GetSignedInNumber()
{
    qint32 count = 0;
    ErrorTrap trap(ModuleName, u"GetSignedInNumber"_s);
    Db::Recordset table;
    if (!trap.run(10, [&] { table = openGeneral(); }))
        return 0;
    trap.run(20, [&] {
        table.seek(u"="_s, { SignedInKey() });
        if (!table.noMatch()) {
            const QVariant data = table.value(u"Data"_s);
            // A missing row and a Null leave the count at 0, and a negative number reads as 0.
            if (!data.isNull())
                count = qMax(countOf(data), 0);
        }
    });
    return trap.failed() ? 0 : count;
}

void IncrementSignedInNumber()
{
    changeSignedInNumber(u"IncrementSignedInNumber"_s, 1);
}

void DecrementSignedInNumber()
{
    changeSignedInNumber(u"DecrementSignedInNumber"_s, -1);
}

QString ChangeEventName()
{
    return u"Spinolog_QZChange"_s;
}

void SignalChangeEvent()
{
    // The signal only hurries the other workstations' refresh: failing to
    // send it must not fail the change that is already stored.
    ignoringErrors([] {
        const DataSession *session = DataSession::current();
        // When the database has passed the notice on, the local event is not signalled; it serves
        // when there is no open database or notify gives false.
        if (session && session->gPublicDB && session->gPublicDB->isOpen()
            && session->gPublicDB->notify(ChangeEventName()))
            return;
        NamedEvent::signal(ChangeEventName());
    });
}

void SaveLoadTime()
{
    const QDateTime now = Clock::now();
    // The text follows the user's locale, so its form differs between computers.
    const QLocale locale;
    const QString stamp = locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(now.time(), QLocale::LongFormat);
    if (!Settings::saveSetting(AppInfo::title(), u"Load Time"_s, u"LastLoaded"_s, stamp))
        throw SpinologError(ErrorNumber::PermissionDenied, u"Permission denied"_s, ModuleName);
}

void AddRecordsetToList(QWidget *box, Db::Recordset &recordset)
{
    // Both ends at once mean no rows, and then there is no first row to move to.
    if (recordset.bof() && recordset.eof())
        return;
    recordset.moveFirst();
    while (!recordset.eof()) {
        addEntry(box, descriptionOf(recordset));
        recordset.moveNext();
    }
}

void LoadInitialsList(QWidget *box, Db::Recordset *recordset)
{
    // Declared outside the block because `recordset` points to it until the end of the loop.
    Db::Recordset own;
    if (!recordset) {
        own = dataSession().gPublicDB->openRecordset(
            u"SELECT * FROM \"tblSGVInitials\" ORDER BY \"RecordID\""_s,
            Db::RecordsetType::Snapshot);
        recordset = &own;
    }
    if (qobject_cast<QComboBox *>(box))
        addEntry(box, QString());
    // The data counts on from the current row: starting at position 4, the entries get 4, 5, 6. It
    // differs from the index in the box, where a combo box has the blank entry first.
    int position = recordset->eof() ? 0 : recordset->absolutePosition();
    while (!recordset->eof()) {
        const int index = addEntry(box, descriptionOf(*recordset));
        setEntryData(box, index, position++);
        recordset->moveNext();
    }
}
