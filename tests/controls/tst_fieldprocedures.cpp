// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/fieldprocedures.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/services/platformservices.h"
#include "support/testdatabase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The formatters, the name and address helpers, and the shared lists, the
// last on the engine under test.
namespace {

// The shared lists' tables on the test engine, with a few rows each.
class ListTables
{
public:
    // Creates and fills the tables. Without a test engine it stops at once and leaves m_db null,
    // so a test must check test() before it calls db().
    ListTables()
    {
        if (!m_test.isValid())
            return;
        m_db = m_test.open();
        m_db->execute(
            uR"(CREATE TABLE "tblState" ("StateCode" VARCHAR(2) NOT NULL PRIMARY KEY, "Description" VARCHAR(50)))"_s);
        m_db->execute(
            uR"(CREATE TABLE "tblProvider" ("ID" VARCHAR(20) NOT NULL PRIMARY KEY, "Name" VARCHAR(100), "Status" VARCHAR(20)))"_s);
        m_db->execute(
            uR"(CREATE TABLE "tblAccountType" ("ID" VARCHAR(20) NOT NULL PRIMARY KEY, "Description" VARCHAR(50), "Status" INTEGER))"_s);
        m_db->execute(
            uR"(CREATE TABLE "tblAttorney" ("ID" VARCHAR(20) NOT NULL PRIMARY KEY, "Status" VARCHAR(20), "Name" VARCHAR(100)))"_s);
        m_db->refreshSchema();
        // Put in out of order on purpose: a list that comes back as IL, IN, WI must have been
        // sorted.
        for (const char *code : { "WI", "IL", "IN" })
            m_db->execute(uR"(INSERT INTO "tblState" ("StateCode") VALUES (?))"_s,
                { QString::fromLatin1(code) });
        m_db->execute(uR"(INSERT INTO "tblProvider" ("ID", "Name", "Status") VALUES (?, ?, ?))"_s,
            { u"B"_s, u"Dr. Brown"_s, u"Active"_s });
        // Added second and inactive, yet expected first in the provider list: that shows both the
        // sorting and that inactive providers are not left out.
        m_db->execute(uR"(INSERT INTO "tblProvider" ("ID", "Name", "Status") VALUES (?, ?, ?))"_s,
            { u"A"_s, u"Dr. Adams"_s, u"Inactive"_s });
        m_db->execute(
            uR"(INSERT INTO "tblAccountType" ("ID", "Status") VALUES (?, ?))"_s, { u"CASH"_s, 1 });
        // Status is a number in this table, and the row with 0 must not appear in the account type
        // list.
        m_db->execute(
            uR"(INSERT INTO "tblAccountType" ("ID", "Status") VALUES (?, ?))"_s, { u"OLD"_s, 0 });
        m_db->execute(uR"(INSERT INTO "tblAttorney" ("ID", "Status", "Name") VALUES (?, ?, ?))"_s,
            { u"L1"_s, u"Active"_s, u"Lane"_s });
        // Unlike providers, an inactive attorney must be missing from the list.
        m_db->execute(uR"(INSERT INTO "tblAttorney" ("ID", "Status", "Name") VALUES (?, ?, ?))"_s,
            { u"L2"_s, u"Inactive"_s, u"Lowe"_s });
    }

    const TestDatabase &test() const { return m_test; }
    // Valid only when the test engine was available; otherwise this would dereference a null
    // pointer.
    Db::Database &db() { return *m_db; }

private:
    // Services of the fixture's own: the state codes read are forgotten with it.
    PlatformServices m_services;
    // Holds the address of m_services, so it has to be declared after it. Members are destroyed in
    // reverse order, which ends the installation while the services still exist.
    PlatformServices::Installation m_servicesInstallation { &m_services };
    TestDatabase m_test;
    // Declared after m_test so that the connection is closed before the test database goes away.
    std::unique_ptr<Db::Database> m_db;
};

} // namespace

// The formatting and name tests are plain calls, the combo tests need a window system, and the
// last three slots need the database engine. Each of those three builds its own ListTables, so
// rows changed in one do not reach the next.
class tst_FieldProcedures : public QObject
{
    Q_OBJECT

private slots:
    void formatPhoneNumber_data();
    void formatPhoneNumber();
    void formatPhoneNumberWritesBack();
    void formatSsn_data();
    void formatSsn();
    void formatZipCode_data();
    void formatZipCode();
    void nullValues();
    void phoneParts_data();
    void phoneParts();
    void buildFullName_data();
    void buildFullName();
    void appendAddressPart_data();
    void appendAddressPart();
    void dropDownEmptyCombo();
    void openedListKeys_data();
    void openedListKeys();

    void loadStateCombo();
    void sharedLists();
    void sharedListFailuresAreIgnored();
};

// The number of characters after trimming picks the layout: 7 is a local number, 10 adds the area
// code, and 12 or 15 have an extension as well. Anything not recognised comes back as it was,
// apart from the outer blanks.
void tst_FieldProcedures::formatPhoneNumber_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("formatted");

    QTest::newRow("seven digits with blanks") << QVariant(u"  5551234 "_s) << "555-1234";
    QTest::newRow("seven digits keep a leading zero") << QVariant(u"0551234"_s) << "055-1234";
    QTest::newRow("ten digits") << QVariant(u"5551234567"_s) << "(555) 123-4567";
    QTest::newRow("ten digits, leading zero") << QVariant(u"0551234567"_s) << "(055) 123-4567";
    // Ten digits and "12": the extension is filled up to five characters, hence the three blanks
    // at the end.
    QTest::newRow("twelve: extension and blanks")
        << QVariant(u"555123456712"_s) << "(555) 123-4567 x12   ";
    QTest::newRow("fifteen") << QVariant(u"555123456712345"_s) << "(555) 123-4567 x12345";
    QTest::newRow("eight characters unchanged") << QVariant(u"555-1234"_s) << "555-1234";
    QTest::newRow("empty") << QVariant(u"   "_s) << "";
    // Seven characters long, but the length alone is not enough: a blank and a letter among them
    // keep it from being split as digits.
    QTest::newRow("seven, not all digits: unchanged") << QVariant(u"555 12a"_s) << "555 12a";
    // Formatting must be repeatable, since a field may be formatted again from its own text. Taken
    // by length alone, these 14 characters would be cut up as a number with an extension.
    QTest::newRow("formatted already: not twice")
        << QVariant(u"(555) 123-4567"_s) << "(555) 123-4567";
    // The number stays, but the extension is padded again: "x12" becomes "x12" with three blanks.
    QTest::newRow("formatted with extension: not twice")
        << QVariant(u"(555) 123-4567 x12"_s) << "(555) 123-4567 x12   ";
    QTest::newRow("a number") << QVariant(5551234567LL) << "(555) 123-4567";
}

void tst_FieldProcedures::formatPhoneNumber()
{
    QFETCH(QVariant, value);
    QFETCH(QString, formatted);
    // as_const selects the overload that leaves its argument alone. The fetched variable is not
    // const, so without it the call would go to the one that writes back.
    QCOMPARE(FormatPhoneNumber(std::as_const(value)), formatted);
}

// Given a changeable QVariant, the formatters store the result in it as well as returning it.
void tst_FieldProcedures::formatPhoneNumberWritesBack()
{
    QVariant phone = u" 5551234 "_s;
    QCOMPARE(FormatPhoneNumber(phone), u"555-1234"_s);
    QCOMPARE(phone, QVariant(u"555-1234"_s));
    QVariant ssn = u"123456789 "_s;
    FormatSSN(ssn);
    QCOMPARE(ssn, QVariant(u"123-45-6789"_s));
    QVariant zip = u" 12345 "_s;
    FormatZipCode(zip);
    QCOMPARE(zip, QVariant(u"12345"_s));
    // A value that matches no layout is still written back, without its outer blanks.
    QVariant other = u"  55512  "_s;
    FormatPhoneNumber(other);
    QCOMPARE(other, QVariant(u"55512"_s)); // trimmed
}

// Only exactly nine digits get dashes. Shorter numbers are not padded, and leading zeros survive
// because the value is handled as text.
void tst_FieldProcedures::formatSsn_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("formatted");

    QTest::newRow("nine digits") << "123456789"
                                 << "123-45-6789";
    QTest::newRow("leading zeros") << "001020003"
                                   << "001-02-0003";
    QTest::newRow("eight stay") << "12345678"
                                << "12345678";
    QTest::newRow("formatted stays") << "123-45-6789"
                                     << "123-45-6789";
    QTest::newRow("blanks trimmed") << " 12345 "
                                    << "12345";
}

void tst_FieldProcedures::formatSsn()
{
    QFETCH(QString, value);
    QFETCH(QString, formatted);
    QCOMPARE(FormatSSN(QVariant(value)).toString(), formatted);
}

void tst_FieldProcedures::formatZipCode_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("formatted");

    QTest::newRow("nine digits") << "123456789"
                                 << "12345-6789";
    QTest::newRow("five stay") << "01234"
                               << "01234";
    // The dash goes in after the fifth digit even when the second part is incomplete: "1234567"
    // gives "12345-67".
    QTest::newRow("seven") << "1234567"
                           << "12345-67";
    QTest::newRow("empty") << "  "
                           << "";
    QTest::newRow("formatted stays") << "12345-6789"
                                     << "12345-6789";
}

void tst_FieldProcedures::formatZipCode()
{
    QFETCH(QString, value);
    QFETCH(QString, formatted);
    QCOMPARE(FormatZipCode(QVariant(value)).toString(), formatted);
}

// The three formatters treat Null differently, and callers can see the difference, so each is
// pinned down here.
void tst_FieldProcedures::nullValues()
{
    QVariant phone;
    QCOMPARE(FormatPhoneNumber(phone), QString());
    QVERIFY(phone.isNull()); // stays Null
    QVariant zip;
    // A Null ZIP code returns one blank, while text made up of blanks returns the empty string.
    // The variable itself is not touched.
    QCOMPARE(FormatZipCode(zip), QVariant(u" "_s));
    QVERIFY(zip.isNull());
    QVariant ssn;
    QCOMPARE(FormatSSN(ssn).toString(), QString());
    QCOMPARE(ssn, QVariant(QString())); // becomes the empty text
    QCOMPARE(PhoneAreaCode(QVariant()), QString());
    QCOMPARE(PhoneNumberWithoutAreaCode(QVariant()), QString());
}

// Splits a number into area code and local part. An extension belongs to neither and is dropped:
// "800555123412" gives "800" and "5551234".
void tst_FieldProcedures::phoneParts_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("areaCode");
    QTest::addColumn<QString>("local");

    QTest::newRow("seven digits") << "5551234"
                                  << ""
                                  << "5551234";
    QTest::newRow("ten digits") << "8005551234"
                                << "800"
                                << "5551234";
    QTest::newRow("with extension") << "800555123412"
                                    << "800"
                                    << "5551234";
    QTest::newRow("blanks around") << " 8005551234 "
                                   << "800"
                                   << "5551234";
    QTest::newRow("formatted: the digits") << "(800) 555-1234"
                                           << "800"
                                           << "5551234";
    QTest::newRow("formatted with extension") << "(800) 555-1234 x12   "
                                              << "800"
                                              << "5551234";
    // Eight characters are not one of the known layouts, so there is no area code and the dash
    // stays in the local part.
    QTest::newRow("eight characters") << "555-1234"
                                      << ""
                                      << "555-1234";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void tst_FieldProcedures::phoneParts()
{
    QFETCH(QString, phone);
    QFETCH(QString, areaCode);
    QFETCH(QString, local);
    QCOMPARE(PhoneAreaCode(phone), areaCode);
    QCOMPARE(PhoneNumberWithoutAreaCode(phone), local);
}

void tst_FieldProcedures::buildFullName_data()
{
    QTest::addColumn<QVariant>("last");
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QVariant>("title");
    QTest::addColumn<QVariant>("suffix");
    QTest::addColumn<QString>("name");

    // An empty string, not Null; the Null case has its own row at the end.
    const QVariant none = QString();
    // The initial gets its period from the function, while title and suffix must bring their own.
    QTest::newRow("every part") << QVariant("Smith") << QVariant("John") << QVariant("Q")
                                << QVariant("Dr.") << QVariant("Jr.") << "Dr. John Q. Smith Jr.";
    QTest::newRow("last name alone")
        << QVariant("Smith") << none << none << none << none << "Smith";
    // The blank after the title and the one before the initial are both written although nothing
    // stands between them. The expected text keeps the two blanks.
    QTest::newRow("no first name leaves two blanks")
        << QVariant("Smith") << none << QVariant("Q") << QVariant("Dr.") << none << "Dr.  Q. Smith";
    QTest::newRow("Null parts count as empty") << QVariant("Smith") << QVariant("Ann") << QVariant()
                                               << QVariant() << QVariant() << "Ann Smith";
}

void tst_FieldProcedures::buildFullName()
{
    QFETCH(QVariant, last);
    QFETCH(QVariant, first);
    QFETCH(QVariant, initial);
    QFETCH(QVariant, title);
    QFETCH(QVariant, suffix);
    QFETCH(QString, name);
    QCOMPARE(BuildFullName(last, first, initial, title, suffix), name);
}

// Mode 0 joins with a comma and 1 with a line break; any other value leaves the address alone.
void tst_FieldProcedures::appendAddressPart_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("result");

    QTest::newRow("first part has no separator") << ""
                                                 << "12 Main St" << 0 << "12 Main St";
    QTest::newRow("comma") << "12 Main St"
                           << "Springfield" << 0 << "12 Main St, Springfield";
    // The break is a blank followed by CR LF, so the first line ends in a blank.
    QTest::newRow("line break") << "12 Main St"
                                << "Springfield" << 1 << "12 Main St \r\nSpringfield";
    // Only an empty address suppresses the separator. An empty part does not, so the result ends
    // in ", ".
    QTest::newRow("empty part still separates") << "12 Main St"
                                                << "" << 0 << "12 Main St, ";
    QTest::newRow("other mode changes nothing") << "12 Main St"
                                                << "Springfield" << 2 << "12 Main St";
}

void tst_FieldProcedures::appendAddressPart()
{
    QFETCH(QString, address);
    QFETCH(QString, part);
    QFETCH(int, mode);
    QFETCH(QString, result);
    AppendAddressPart(address, part, mode);
    QCOMPARE(address, result);
}

void tst_FieldProcedures::dropDownEmptyCombo()
{
    QComboBox empty;
    empty.addItems({ u"IL"_s, u"IN"_s });
    // Adding items to an empty combo box selects the first one, so the selection has to be taken
    // away again to make it count as empty.
    empty.setCurrentIndex(-1);
    empty.show();
    DropDownEmptyCombo(&empty);
    QTRY_VERIFY(empty.view()->isVisible());
    empty.hidePopup();

    QComboBox shown;
    shown.addItems({ u"IL"_s });
    shown.setCurrentIndex(0);
    shown.show();
    DropDownEmptyCombo(&shown);
    // Gives a list that opens with a delay time to appear; checking at once could pass too early.
    QTest::qWait(20);
    QVERIFY(!shown.view()->isVisible());

    QLineEdit notACombo;
    DropDownEmptyCombo(&notACombo); // nothing happens
}

// Both keys close the list, but only Tab may take the focus to the next field.
void tst_FieldProcedures::openedListKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("movesOn");
    QTest::newRow("Tab closes the list and moves on") << int(Qt::Key_Tab) << true;
    QTest::newRow("Escape only closes the list") << int(Qt::Key_Escape) << false;
}

void tst_FieldProcedures::openedListKeys()
{
    QFETCH(int, key);
    QFETCH(bool, movesOn);
    // A window whose own Escape (closing, with its save question) must not fire.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *state = new QComboBox(&window);
    state->addItems({ u"IL"_s, u"IN"_s });
    state->setCurrentIndex(-1);
    auto *next = new QLineEdit(&window);
    layout->addWidget(state);
    layout->addWidget(next);
    int escapes = 0;
    // Stands in for a window that closes on Escape. A count above 0 would mean the key went past
    // the list to the window.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    connect(escape, &QShortcut::activated, &window, [&escapes] { ++escapes; });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    state->setFocus();
    DropDownEmptyCombo(state);
    QTRY_VERIFY(state->view()->isVisible());

    // The key goes to the list's view, because that has the keyboard while the list is open.
    QTest::keyClick(state->view(), Qt::Key(key));
    QTRY_VERIFY(!state->view()->isVisible());
    // Lets events still waiting be delivered first, so that a late Escape would be counted before
    // the check.
    QApplication::processEvents();
    QCOMPARE(escapes, 0);
    // The field the window gives the keyboard back to.
    QTRY_COMPARE(window.focusWidget(), movesOn ? static_cast<QWidget *>(next) : state);
}

void tst_FieldProcedures::loadStateCombo()
{
    ListTables tables;
    // Has to come before tables.db(), which is usable only when the engine was found.
    SPINOLOG_REQUIRE_DATABASE(tables.test());
    Db::Database &db = tables.db();
    QComboBox states;
    LoadStateCombo(&states, db);
    QCOMPARE(states.count(), 3);
    QCOMPARE(states.itemText(0), u"IL"_s);
    QCOMPARE(states.itemText(2), u"WI"_s);
    // The combo is left without a selection, although filling an empty one would normally select
    // its first item.
    QCOMPARE(states.currentIndex(), -1);

    // Read once: later calls list the kept codes, appending them again.
    db.execute(uR"(DELETE FROM "tblState")"_s);
    // The table is empty by now, so the three codes can come only from the first read. The combo
    // is not cleared: 3 and 3 make 6, and index 3 is IL again.
    LoadStateCombo(&states, db);
    QCOMPARE(states.count(), 6);
    QCOMPARE(states.itemText(3), u"IL"_s);
}

void tst_FieldProcedures::sharedLists()
{
    ListTables tables;
    SPINOLOG_REQUIRE_DATABASE(tables.test());
    Db::Database &db = tables.db();
    Db::Recordset providers;
    OpenProviderList(db, providers);
    QVERIFY(providers.isOpen());
    QCOMPARE(providers.type(), Db::RecordsetType::Snapshot);
    // The count is read from the last row, then moveFirst goes back to check which provider sorts
    // first.
    providers.moveLast();
    QCOMPARE(providers.recordCount(), 2);
    providers.moveFirst();
    QCOMPARE(providers.value(u"ID"_s).toString(), u"A"_s);

    // Added without a Status, so it is Null; the provider list must include this row too.
    db.execute(
        uR"(INSERT INTO "tblProvider" ("ID", "Name") VALUES (?, ?))"_s, { u"C"_s, u"Dr. Cole"_s });
    // The recordset is still open from the first call and is used again. The new row shows that
    // the list is read afresh each time, unlike the state codes.
    OpenProviderList(db, providers); // requeried
    providers.moveLast();
    QCOMPARE(providers.recordCount(), 3);

    Db::Recordset accountTypes;
    OpenAccountTypeList(db, accountTypes);
    QVERIFY(accountTypes.isOpen());
    QCOMPARE(accountTypes.value(u"ID"_s).toString(), u"CASH"_s);
    // Reaching the end after one step proves that the inactive row was left out.
    accountTypes.moveNext();
    QVERIFY(accountTypes.eof());

    Db::Recordset attorneys;
    OpenAttorneyList(db, attorneys);
    QVERIFY(attorneys.isOpen());
    QCOMPARE(attorneys.value(u"Name"_s).toString(), u"Lane"_s);
    attorneys.moveNext();
    QVERIFY(attorneys.eof());
}

// With its table gone, opening the list must not throw. The recordset just stays closed, so
// callers have to check isOpen before reading from it.
void tst_FieldProcedures::sharedListFailuresAreIgnored()
{
    ListTables tables;
    SPINOLOG_REQUIRE_DATABASE(tables.test());
    Db::Database &db = tables.db();
    db.execute(uR"(DROP TABLE "tblProvider")"_s);
    db.refreshSchema();
    Db::Recordset providers;
    OpenProviderList(db, providers);
    QVERIFY(!providers.isOpen());
}

// The combo boxes and windows above need a full QApplication, so the guiless main will not do
// here.
QTEST_MAIN(tst_FieldProcedures)
#include "tst_fieldprocedures.moc"
