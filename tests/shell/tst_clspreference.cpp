// SPDX-License-Identifier: GPL-2.0-or-later
#include "coretestsession.h"
#include "support/typeddate.h"

#include "core/datasession.h"
#include "core/modsgocommonfunctions.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/settings/settings.h"
#include "shell/clspreference.h"
#include "shell/frmpreferences.h"
#include "shell/modglobalshared.h"

#include "platform/widgets/nullabledateedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

QString stored(const char *section, const char *key)
{
    return Settings::getSetting(
        Settings::SgoIni, QLatin1String(section), QLatin1String(key), u"<none>"_s);
}

// Writes past clsPreference and the dialog, so a test can plant text that neither would produce. A
// preferences object that already exists does not see it until it reads the settings again.
void store(const char *section, const char *key, const QString &value)
{
    Settings::saveSetting(Settings::SgoIni, QLatin1String(section), QLatin1String(key), value);
}

// Needs the public database open. Both date columns get the same moment, so the row's age is the
// same by either of them.
void addTransaction(const QDateTime &entered)
{
    dataSession().gPublicDB->execute(
        u"INSERT INTO \"tblTransaction\" (\"Chart\", \"DOS\", \"DOE\") VALUES (?, ?, ?)"_s,
        { u"1001"_s, entered, entered });
}

} // namespace

class tst_clsPreference : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void badValueTakesThatKeysDefault_data();
    void badValueTakesThatKeysDefault();
    void counterSourceFollowsBilling();
    void updateWritesEveryValue();
    void dialogWritesWhatItShows();
    void useDateIsReadAsTyped_data();
    void useDateIsReadAsTyped();
    void okTakesTheUseDateAsTyped_data();
    void okTakesTheUseDateAsTyped();
    void frontDeskDate();
};

// With nothing stored, every preference takes its built-in value and no message is shown.
void tst_clsPreference::defaults()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    // Opened before the preferences are built, because the counter source is 1 here only with a
    // database at hand; without one it would be 0.
    QVERIFY(OpenPublicData(true));
    const clsPreference preferences;
    QCOMPARE(preferences.SaveTone, qint16(1));
    QCOMPARE(preferences.SelText, qint16(0));
    QCOMPARE(preferences.EnterTab, qint16(0));
    QCOMPARE(preferences.PointAndClick, qint16(0));
    QCOMPARE(preferences.CounterSource, qint16(1));
    QCOMPARE(preferences.FDRefreshSeconds(), qint16(0));
    QCOMPARE(preferences.FDLookAheadMinutes(), qint16(600));
    QCOMPARE(preferences.InsPrinter, QString());
    QCOMPARE(preferences.InsAddrCorr, qint16(1));
    QCOMPARE(preferences.InsHCFAType, qint16(1));
    QCOMPARE(preferences.InsPostMethod, qint16(1));
    QCOMPARE(preferences.PatBillMaxPay, qint16(150));
    QCOMPARE(preferences.PatBillCreateInterest, qint16(0));
    QCOMPARE(preferences.PatBillDueDate, qint16(10));
    QCOMPARE(preferences.PatBillPrinter, QString());
    QCOMPARE(preferences.PatBillAddrCorr, qint16(1));
    QCOMPARE(preferences.PatBillUseClinic, qint16(0));
    QVERIFY(session.shownBoxes().isEmpty());
}

// The values are 16-bit, from -32768 to 32767, so 70000 and -40000 fall outside and give the
// default 1. Text that can be read is taken even when odd: " 0 " gives 0, 2.5 gives 2 and not 3,
// and -3 stays negative.
void tst_clsPreference::badValueTakesThatKeysDefault_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("saveTone");
    QTest::newRow("letters") << "abc" << 1;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("too large") << "70000" << 1;
    QTest::newRow("too small") << "-40000" << 1;
    QTest::newRow("blanks around") << " 0 " << 0;
    QTest::newRow("rounded") << "2.5" << 2;
    QTest::newRow("negative") << "-3" << -3;
}

// A bad value costs only its own key the stored setting. Good and bad keys are mixed to show that
// the others are still read.
void tst_clsPreference::badValueTakesThatKeysDefault()
{
    QFETCH(QString, text);
    QFETCH(int, saveTone);
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    store("General", "SaveTone", text);
    // The good values differ from the defaults, 1 against 0 here and 30 against 10 for the due
    // date, so falling back for all keys at once would be noticed.
    store("General", "SelText", u"1"_s);
    store("FrontDesk", "LookAheadMinutes", u"x"_s);
    store("PatientBilling", "DueDate", u"30"_s);
    // The quotation marks inside the name must survive the way through the settings file.
    store("Insurance", "Printer", u"Claims \"HP\""_s);
    const clsPreference preferences;
    QCOMPARE(preferences.SaveTone, qint16(saveTone));
    QCOMPARE(preferences.SelText, qint16(1));
    QCOMPARE(preferences.FDLookAheadMinutes(), qint16(600));
    QCOMPARE(preferences.PatBillDueDate, qint16(30));
    QCOMPARE(preferences.InsPrinter, u"Claims \"HP\""_s);
    QVERIFY(session.shownBoxes().isEmpty());
}

// While no counter source is stored, its default depends on whether the database holds a recent
// transaction; a stored value comes before that.
void tst_clsPreference::counterSourceFollowsBilling()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    const QDateTime now(QDate(2024, 6, 14), QTime(10, 0));
    // Holds the clock still, so the ages of 91 and 89 days are exact.
    Clock::Override clock(now);
    {
        // Without the public database the counter source is not read.
        const clsPreference closed;
        // The closed database gives 0, while an open one without recent transactions gives 1.
        QCOMPARE(closed.CounterSource, qint16(0));
    }
    QVERIFY(OpenPublicData(true));
    // A transaction 91 days old is too old to count, so the source stays 1. The one of 89 days
    // added next turns it to 0, which puts the limit between the two.
    addTransaction(now.addDays(-91));
    // A new object for each check, since the value is worked out on construction.
    QCOMPARE(clsPreference().CounterSource, qint16(1));
    addTransaction(now.addDays(-89));
    QCOMPARE(clsPreference().CounterSource, qint16(0));
    // The recent transaction is still there and would give 0, so the 1 below can only come from
    // the stored setting.
    store("General", "CounterSource", u"1"_s);
    QCOMPARE(clsPreference().CounterSource, qint16(1));
}

void tst_clsPreference::updateWritesEveryValue()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    QStringList chimes;
    // Collects the chimes in a list in place of the player set before, which is kept so that it
    // can be put back at the end.
    const ChimePlayer previous = setChimePlayer([&](const QString &file) { chimes.append(file); });
    clsPreference preferences;
    preferences.PatBillMaxPay = 275;
    preferences.InsPrinter = u"Claims"_s;
    preferences.setFDRefreshSeconds(45);
    preferences.Update();
    QCOMPARE(stored("PatientBilling", "MaximumPayment"), u"275"_s);
    QCOMPARE(stored("Insurance", "Printer"), u"Claims"_s);
    QCOMPARE(stored("FrontDesk", "RefreshSeconds"), u"45"_s);
    // This value and the next were not changed by the test: Update writes the defaults out as
    // well.
    QCOMPARE(stored("General", "SaveTone"), u"1"_s);
    QCOMPARE(stored("FrontDesk", "LookAheadMinutes"), u"600"_s);
    // One chime for the whole update, not one for each key.
    QCOMPARE(chimes.size(), 1);
    setChimePlayer(previous);
}

void tst_clsPreference::dialogWritesWhatItShows()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    // Unreadable on purpose: the dialog shows the default, unchecked, and saving then replaces the
    // bad text with 0.
    store("General", "EnterTab", u"bad"_s);
    clsPreference preferences;
    {
        frmPreferences dialog(preferences);
        QCOMPARE(dialog.objectName(), u"frmPreferences"_s);
        QVERIFY(dialog.findChild<QCheckBox *>(u"cSaveTone"_s)->isChecked());
        QVERIFY(!dialog.findChild<QCheckBox *>(u"cEnterTab"_s)->isChecked());
        QCOMPARE(dialog.findChild<QSpinBox *>(u"cLookAheadMinutes"_s)->value(), 600);
        dialog.findChild<QCheckBox *>(u"cSaveTone"_s)->setChecked(false);
        dialog.findChild<QSpinBox *>(u"cRefreshSeconds"_s)->setValue(30);
        dialog.findChild<QCheckBox *>(u"cDateOverride"_s)->setChecked(true);
        dialog.findChild<QDateTimeEdit *>(u"cUseDate"_s)->setDate(QDate(2004, 3, 7));
        // save is called directly, without running the dialog, so no event loop is needed here.
        QVERIFY(dialog.save());
    }
    QCOMPARE(stored("General", "SaveTone"), u"0"_s);
    QCOMPARE(stored("General", "EnterTab"), u"0"_s);
    QCOMPARE(stored("FrontDesk", "RefreshSeconds"), u"30"_s);
    QCOMPARE(stored("FrontDesk", "DateOverride"), u"1"_s);
    // Stored with leading zeros, month first: 7 March 2004 becomes 03/07/2004.
    QCOMPARE(stored("FrontDesk", "UseDate"), u"03/07/2004"_s);
    // The counter source keeps its automatic default.
    QCOMPARE(stored("General", "CounterSource"), u"<none>"_s);

    // Edit reads the settings again when the dialog closes, whatever the answer.
    store("PatientBilling", "DueDate", u"21"_s);
    // Must be queued before Edit, which does not return while its dialog is open. The timer fires
    // inside the dialog's own event loop and closes it without OK.
    QTimer::singleShot(0, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    preferences.Edit();
    QCOMPARE(preferences.SaveTone, qint16(0));
    QCOMPARE(preferences.FDRefreshSeconds(), qint16(30));
    // The 21 was put into the settings behind the object's back, so it shows that Edit read them
    // again although the dialog was not accepted.
    QCOMPARE(preferences.PatBillDueDate, qint16(21));
}

void tst_clsPreference::useDateIsReadAsTyped_data()
{
    TypedDate::addRows();
}

// Types into the date field and then saves by a direct call, so the field has dealt with the text
// before the save.
void tst_clsPreference::useDateIsReadAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QDate, read);
    QFETCH(QString, refusal);
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    store("FrontDesk", "DateOverride", u"1"_s);
    // A known earlier date, to see what remains when the typed text is refused.
    store("FrontDesk", "UseDate", u"03/07/2004"_s);
    clsPreference preferences;
    frmPreferences dialog(preferences);
    auto *date = dialog.findChild<NullableDateEdit *>(u"cUseDate"_s);
    QVERIFY(date);

    const TypedDate::Outcome outcome = TypedDate::type(date, typed);
    QVERIFY(outcome.focused);
    QCOMPARE(outcome.shown, shown);
    // An empty refusal in the data row means that no message may appear; otherwise there must be
    // exactly one.
    QCOMPARE(outcome.refusals, refusal.isEmpty() ? QStringList() : QStringList { refusal });
    QVERIFY(dialog.save());
    // After a refused entry the save still succeeds and the earlier date is what is stored.
    QCOMPARE(stored("FrontDesk", "UseDate"),
        read.isValid() ? read.toString(u"MM/dd/yyyy"_s) : u"03/07/2004"_s);
}

void tst_clsPreference::okTakesTheUseDateAsTyped_data()
{
    TypedDate::addRows();
}

// The use date typed and OK pressed at once: OK takes the date as typed, or
// refuses it with the field's message, the dialog open and nothing stored.
void tst_clsPreference::okTakesTheUseDateAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QDate, read);
    QFETCH(QString, refusal);
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    store("FrontDesk", "DateOverride", u"1"_s);
    store("FrontDesk", "UseDate", u"03/07/2004"_s);
    clsPreference preferences;
    frmPreferences dialog(preferences);
    auto *date = dialog.findChild<NullableDateEdit *>(u"cUseDate"_s);
    QVERIFY(date);

    // Typing and pressing are one call, so that OK is pressed with the typed text still fresh in
    // the field. cCmd_0 is the OK button.
    const TypedDate::Outcome outcome
        = TypedDate::typeAndPress(date, typed, dialog.findChild<QPushButton *>(u"cCmd_0"_s));
    QVERIFY(outcome.focused);
    QCOMPARE(outcome.refusals, refusal.isEmpty() ? QStringList() : QStringList { refusal });
    // The dialog closes exactly when the typed text gave a valid date.
    QCOMPARE(dialog.isVisible(), !read.isValid());
    QCOMPARE(stored("FrontDesk", "UseDate"),
        read.isValid() ? read.toString(u"MM/dd/yyyy"_s) : u"03/07/2004"_s);
    // The focus has to return to the field for correction. It is waited for, as it may arrive only
    // once events are processed.
    if (!read.isValid())
        QTRY_VERIFY(date->hasFocus());
}

void tst_clsPreference::frontDeskDate()
{
    CoreTestSession session;
    CORE_REQUIRE_SESSION(session);
    // An afternoon time, so the long form has to turn 15 into 3 PM.
    Clock::Override clock(QDateTime(QDate(2024, 6, 14), QTime(15, 4, 5)));
    QCOMPARE(GetFrontDeskDate(false), u"06-14-2024"_s);
    QCOMPARE(GetFrontDeskDate(true), u"6/14/2024 3:04:05 PM"_s);
    // The date is stored before the override is tried, so that a wrongly accepted "-1" would show
    // up as 2004.
    store("FrontDesk", "UseDate", u"03/07/2004"_s);
    // Only exactly "1" switches the override on.
    store("FrontDesk", "DateOverride", u"-1"_s);
    QCOMPARE(GetFrontDeskDate(false), u"06-14-2024"_s);
    store("FrontDesk", "DateOverride", u"1"_s);
    QCOMPARE(GetFrontDeskDate(false), u"03-07-2004"_s);
    // The use date has no time of day, so the long form gives midnight. It also keeps the leading
    // zeros, unlike the form made from the clock, 6/14/2024.
    QCOMPARE(GetFrontDeskDate(true), u"03/07/2004 12:00:00 AM"_s);
}

QTEST_MAIN(tst_clsPreference)
#include "tst_clspreference.moc"
