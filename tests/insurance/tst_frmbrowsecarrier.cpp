// SPDX-License-Identifier: GPL-2.0-or-later
#include "insurancetest.h"

#include "insurance/cataloguesearch.h"
#include "insurance/frmbrowsecarrier.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridmodel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// The catalogue browser: searches by letter, by text in one column or any,
// with and without inactive rows, typed text taken literally; the grid's
// cells; choosing and closing; a search the engine refuses.
class tst_frmBrowseCarrier : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs search() once for every row that search_data() adds, pairing the two by the
    // "_data" suffix; a renamed slot needs its data slot renamed with it.
    void search_data();
    void search();
    void cells_data();
    void cells();
    void enterApplyGivesTheCarrier();
    void closingChoosesNothing();
    void nothingToChooseBeforeASearch();
    void refusedSearchKeepsTheList();
    void typedRanges_data();
    void typedRanges();
    void searchTextHasALimit();
    void physiciansListedByTheirName();
    void catalogueTexts_data();
    void catalogueTexts();
    void fitsTheScreen();
};

namespace {

// The rows are chosen so that a wrong match shows up as an extra or absent ID: C5 and C6 differ in
// one character, C7 has no name but a city beginning with "Spring", C8 has that word in its
// remarks alone, and C2 and CA are inactive. Changing a row here shifts the expected lists of
// several tests.
void addCatalogues(InsuranceTest &test)
{
    const QString active = u"Active"_s;
    const QString inactive = u"Inactive"_s;
    // The name is a QVariant so that C7 can be stored with a null one; the other columns a row
    // needs come through "more".
    const auto carrier = [&](const QString &id, const QVariant &name, const QString &status,
                             const QVariantMap &more = {}) {
        QVariantMap columns = more;
        columns.insert(u"Company"_s, name);
        test.addCatalogueRow(u"tblCarrier"_s, id, status, columns);
    };
    carrier(u"C1"_s, u"Springfield Mutual"_s, active,
        { { u"City"_s, u"Salem"_s }, { u"Contact"_s, u"Ann"_s } });
    carrier(u"C2"_s, u"spring Health"_s, inactive);
    carrier(u"C3"_s, u"O'Brien Casualty"_s, active);
    carrier(u"C4"_s, u"Fifty 50% Plan"_s, active);
    carrier(u"C5"_s, u"Ka_b Insurance"_s, active);
    // The twin of C5: were "_" treated as a wildcard, a search for "a_b" would list this row as
    // well.
    carrier(u"C6"_s, u"Kaxb Insurance"_s, active);
    carrier(u"C7"_s, QVariant(), active, { { u"City"_s, u"Springdale"_s } });
    carrier(u"C8"_s, u"Bluestem"_s, active, { { u"Remarks"_s, u"Spring plan"_s } });
    carrier(u"C9"_s, u"Route 500 Plan"_s, active);
    carrier(u"CA"_s, u"Großmann Benefit"_s, inactive);
    test.addCatalogueRow(u"tblAttorney"_s, u"A1"_s, active, { { u"Name"_s, u"Spring Law"_s } });
    test.addCatalogueRow(u"tblAttorney"_s, u"A2"_s, inactive, { { u"Name"_s, u"Sparrow"_s } });
    test.addCatalogueRow(
        u"tblEmployer"_s, u"E1"_s, active, { { u"Employer"_s, u"Springs Mill"_s } });
    // Both physicians share the last name, so the first name decides their order. P1 is added
    // first although it sorts second, which keeps insertion order from passing for sorting.
    test.addCatalogueRow(u"tblReferringPhysician"_s, u"P1"_s, active,
        { { u"Last"_s, u"Spring"_s }, { u"First"_s, u"Ann"_s }, { u"Name"_s, u"Ann Spring"_s } });
    test.addCatalogueRow(u"tblReferringPhysician"_s, u"P2"_s, active,
        { { u"Last"_s, u"Spring"_s }, { u"First"_s, u"Al"_s }, { u"Name"_s, u"Al Spring"_s } });
}

// The IDs the grid lists, read from its first cells (" (ID)" ends the
// first line).
QStringList listedIds(frmBrowseCarrier &browser)
{
    // The first cell reads like "Springfield Mutual (C1)", a line break, then the phone. The line
    // is cut off first because the phone brings its own "(", as in "(503) 555-0100"; after that
    // the text behind the last "(" is "C1)", and chopping one character leaves "C1".
    auto *grid = browser.findChild<UnboundGrid *>(u"cBrowse"_s);
    UnboundGridModel *model = grid->gridModel();
    QStringList ids;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString first
            = model->data(model->index(row, 0)).toString().section(u'\n', 0, 0).remove(u'\r');
        ids.append(first.section(u'(', -1).chopped(1));
    }
    return ids;
}

void pressEnter(QWidget *widget)
{
    QTest::keyClick(widget, Qt::Key_Return);
}

// The policy window's use: carriers, inactive ones hidden.
void openCarriers(frmBrowseCarrier &browser)
{
    // Kind 2 is the carrier catalogue; 1 stands for attorneys, 3 for employers and 8 for referring
    // physicians, as catalogueTexts_data() lists them.
    browser.setCatalog(2);
    browser.setHideInactive(true);
}

// Finds a button by its exact caption, "ALL" included, and gives null when no button carries it;
// search() checks for that before clicking.
QToolButton *letterButton(frmBrowseCarrier &browser, const QString &caption)
{
    for (QToolButton *button : browser.findChildren<QToolButton *>()) {
        if (button->text() == caption)
            return button;
    }
    return nullptr;
}

} // namespace

void tst_frmBrowseCarrier::search_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("hideInactive");
    QTest::addColumn<QString>("action"); // "letter", "find" or "enter"
    QTest::addColumn<QString>("text"); // the letter's caption or the typed text
    QTest::addColumn<int>("field");
    // When false, search() sorts both lists before comparing, so the row checks which IDs are
    // found and not their order.
    QTest::addColumn<bool>("ordered");
    QTest::addColumn<QStringList>("expected");

    using L = QStringList;
    // The same number serves as the index to set in the field box, so the entries of cField must
    // stay in the order of the CatalogueSearch fields.
    const int any = CatalogueSearch::AnyField;
    QTest::newRow("letter S, active only") << 2 << true << "letter"
                                           << "S" << any << true << L { "C1" };
    // "spring Health" comes before "Springfield Mutual" because case is ignored and the blank
    // after "spring" sorts ahead of the "f".
    QTest::newRow("letter S, inactive shown, either case")
        << 2 << false << "letter"
        << "S" << any << true << L { "C2", "C1" };
    // C7 is absent because its name is null; compare Enter on an empty text below, which does list
    // it.
    QTest::newRow("ALL: every named row")
        << 2 << false << "letter"
        << "ALL" << any << false << L { "C1", "C2", "C3", "C4", "C5", "C6", "C8", "C9", "CA" };
    // Three columns supply the hits: C7 by its city, C8 by its remarks and C1 by its name. They
    // are ordered by name, the null one leading, and C2 is left out as inactive.
    QTest::newRow("any field, active only, nameless first")
        << 2 << true << "find"
        << "spring" << any << true << L { "C7", "C8", "C1" };
    QTest::newRow("a quote is literal") << 2 << true << "find"
                                        << "o'brien" << any << true << L { "C3" };
    // As a wildcard, "50%" would also find C9, "Route 500 Plan".
    QTest::newRow("a percent sign is literal") << 2 << true << "find"
                                               << "50%" << any << true << L { "C4" };
    QTest::newRow("an underscore is literal") << 2 << true << "find"
                                              << "a_b" << any << true << L { "C5" };
    // The star spans the " 50% " in the middle of "Fifty 50% Plan".
    QTest::newRow("a star is any text") << 2 << true << "find"
                                        << "fifty*plan" << 0 << true << L { "C4" };
    QTest::newRow("a question mark is any one character")
        << 2 << true << "find"
        << "ka?b" << 0 << false << L { "C5", "C6" };
    QTest::newRow("but never none") << 2 << true << "find"
                                    << "kab?" << 0 << true << L {};
    // The "#" stands for the 5 of "Route 500 Plan"; in the next row it would have to stand for the
    // "e" of "Route", so nothing is found.
    QTest::newRow("a hash is any digit") << 2 << true << "find"
                                         << "route #00" << any << true << L { "C9" };
    QTest::newRow("but not a letter") << 2 << true << "find"
                                      << "rout#" << any << true << L {};
    // Inside a list the underscore is an ordinary member, so "[_x]" takes the "_" of C5 and the
    // "x" of C6.
    QTest::newRow("a list is one of its characters") << 2 << true << "find"
                                                     << "ka[_x]b" << 0 << false << L { "C5", "C6" };
    // The "l" of "Bluestem" lies between k and m.
    QTest::newRow("a list with a range, either case") << 2 << true << "find"
                                                      << "b[k-m]uestem" << 0 << true << L { "C8" };
    QTest::newRow("a list led by ! is none of them") << 2 << true << "find"
                                                     << "ka[!_]b" << 0 << true << L { "C6" };
    QTest::newRow("a star in a list is itself") << 2 << true << "find"
                                                << "50[%*]" << 0 << true << L { "C4" };
    // No row contains a bracket, so the right answer is an empty list; search() also makes sure
    // that no error was trapped on the way.
    QTest::newRow("a bracket never closed is itself") << 2 << true << "find"
                                                      << "spring[" << any << true << L {};
    // In a regular expression the dot would match the "l" of "Plan" and find C9.
    QTest::newRow("the engine's own pattern characters are themselves")
        << 2 << true << "find"
        << "route 500 p.an" << any << true << L {};
    // The typed text is ka\_b, with one backslash. If that acted as an escape for the underscore,
    // C5 would be found.
    QTest::newRow("a backslash is itself") << 2 << true << "find"
                                           << "ka\\_b" << any << true << L {};
    // Enter is used here because the Find button stays disabled while the text is blank. No
    // pattern applies, so the nameless C7 is listed too.
    QTest::newRow("Enter on nothing: every active row")
        << 2 << true << "enter"
        << "" << any << false << L { "C1", "C3", "C4", "C5", "C6", "C7", "C8", "C9" };
    QTest::newRow("by ID") << 2 << true << "find"
                           << "c3" << int(CatalogueSearch::Id) << true << L { "C3" };
    QTest::newRow("by city") << 2 << true << "find"
                             << "SALEM" << int(CatalogueSearch::City) << true << L { "C1" };
    // With any field searched, C7 and C8 would come in through their city and remarks.
    QTest::newRow("by name leaves the city alone")
        << 2 << true << "find"
        << "spring" << int(CatalogueSearch::Name) << true << L { "C1" };
    // Both engines upper-case letter for letter: "ß" stays one letter.
    QTest::newRow("a sharp s, small")
        << 2 << false << "find" << u"groß"_s << any << true << L { "CA" };
    // Were the letter expanded to "SS", the pattern would no longer fit the stored "Großmann". CA
    // is inactive, so both of these rows search with inactive ones shown.
    QTest::newRow("a sharp s, capitals")
        << 2 << false << "find" << u"GROßMANN"_s << 0 << true << L { "CA" };
    QTest::newRow("no hits") << 2 << true << "find"
                             << "zzz" << any << true << L {};
    QTest::newRow("attorneys, inactive hidden") << 1 << true << "letter"
                                                << "S" << any << true << L { "A1" };
    // "Sparrow" sorts before "Spring Law", so the inactive A2 leads.
    QTest::newRow("attorneys, inactive shown") << 1 << false << "letter"
                                               << "S" << any << true << L { "A2", "A1" };
    QTest::newRow("employers") << 3 << true << "find"
                               << "mill" << any << true << L { "E1" };
    QTest::newRow("physicians by last, then first name") << 8 << true << "letter"
                                                         << "S" << any << true << L { "P2", "P1" };
}

void tst_frmBrowseCarrier::physiciansListedByTheirName()
{
    // Found and sorted by the last and first name, listed by the name the
    // catalogue gives a physician.
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    addCatalogues(test);
    frmBrowseCarrier browser(nullptr, &test.db());
    browser.setCatalog(8);
    browser.setHideInactive(true);
    browser.show();
    // Both listed names begin with "A", yet the letter S finds them, since the letter is held
    // against the last name.
    letterButton(browser, u"S"_s)->click();
    UnboundGridModel *model = browser.findChild<UnboundGrid *>(u"cBrowse"_s)->gridModel();
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names.append(
            model->data(model->index(row, 0)).toString().section(u'\n', 0, 0).remove(u'\r'));
    QCOMPARE(names, QStringList({ u"Al Spring (P2)"_s, u"Ann Spring (P1)"_s }));
}

// Each row gets a fresh database and browser, and the search is driven through the real controls:
// a letter button, the Find button or Enter in the text field.
void tst_frmBrowseCarrier::search()
{
    QFETCH(int, kind);
    QFETCH(bool, hideInactive);
    QFETCH(QString, action);
    QFETCH(QString, text);
    QFETCH(int, field);
    QFETCH(bool, ordered);
    QFETCH(QStringList, expected);
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    addCatalogues(test);

    frmBrowseCarrier browser(nullptr, &test.db());
    browser.setCatalog(qint16(kind));
    browser.setHideInactive(hideInactive);
    browser.show();
    auto *find = browser.findChild<QLineEdit *>(u"cFind"_s);
    // The field has to be chosen before the search is started, as the click or Enter below runs it
    // at once.
    browser.findChild<QComboBox *>(u"cField"_s)->setCurrentIndex(field);
    if (action == u"letter"_s) {
        QToolButton *letter = letterButton(browser, text);
        QVERIFY(letter);
        letter->click();
    } else {
        find->setText(text);
        if (action == u"find"_s)
            browser.findChild<QPushButton *>(u"cCommand_2"_s)->click();
        else
            pressEnter(find);
    }
    // A refused search is trapped and leaves the grid alone, so without this check a row that
    // expects no hits would pass on an engine error.
    if (!test.traps.isEmpty())
        QFAIL(qPrintable(test.traps.first().error.description()));
    QStringList ids = listedIds(browser);
    if (!ordered) {
        ids.sort();
        expected.sort();
    }
    QCOMPARE(ids, expected);
    // Choosing must be possible exactly when something is listed: the Apply button and the grid
    // are both enabled with hits and both disabled without.
    const bool listed = !expected.isEmpty();
    QCOMPARE(browser.findChild<QPushButton *>(u"cCommand_0"_s)->isEnabled(), listed);
    QCOMPARE(browser.findChild<UnboundGrid *>(u"cBrowse"_s)->isEnabled(), listed);
}

void tst_frmBrowseCarrier::cells_data()
{
    // Each row gives the columns of one carrier and the text of its three cells: name, ID, phone
    // and contact; address, city, state and ZIP; remarks. The comparison is exact, so blanks at
    // the end of a line count.
    QTest::addColumn<QVariantMap>("columns");
    QTest::addColumn<QStringList>("expected");
    const QString crLf = u"\r\n"_s;
    // "5035550100" is split 3-3-4 into "(503) 555-0100", with the contact after a blank, and
    // "973021234" is split 5-4 into "97302-1234".
    QTest::newRow("ten-digit phone and contact, nine-character ZIP")
        << QVariantMap { { "Company", "Acme" }, { "Phone", "5035550100" }, { "Contact", "Ann" },
               { "Address", "1 Main" }, { "City", "Salem" }, { "State", "OR" },
               { "Zip", "973021234" }, { "Remarks", "note" } }
        << QStringList { "Acme (X1)" + crLf + " (503) 555-0100 Ann",
               "1 Main" + crLf + "Salem, OR 97302-1234", "note" };
    // The line break stays even when the address or phone is empty, so each part keeps its line.
    // Without a city there is no ", " before the ZIP.
    QTest::newRow("a five-character ZIP keeps its hyphen") << QVariantMap { { "Company", "Acme" },
        { "Zip", "97302" } } << QStringList { "Acme (X1)" + crLf, crLf + "97302-", "" };
    // The characters are not aligned to the right: "5550100" fills the area code with 555, the
    // next group with 010, and leaves a single 0 behind the hyphen.
    QTest::newRow("a seven-character phone fills from the left")
        << QVariantMap { { "Company", "Acme" }, { "Phone", "5550100" } }
        << QStringList { "Acme (X1)" + crLf + " (555) 010-0   ", crLf, "" };
    // Characters past the tenth become the extension: "503555010012" gives "x12". In the next row
    // those characters are blanks, and no "x" appears.
    QTest::newRow("an extension follows its x")
        << QVariantMap { { "Company", "Acme" }, { "Phone", "503555010012" } }
        << QStringList { "Acme (X1)" + crLf + " (503) 555-0100 x12   ", crLf, "" };
    QTest::newRow("blanks are no extension")
        << QVariantMap { { "Company", "Acme" }, { "Phone", "5035550100   " } }
        << QStringList { "Acme (X1)" + crLf + " (503) 555-0100", crLf, "" };
    // The ", " follows the city even when neither state nor ZIP comes after it.
    QTest::newRow("no name: the line begins with the ID")
        << QVariantMap { { "City", "Salem" } }
        << QStringList { " (X1)" + crLf, crLf + "Salem, ", "" };
}

void tst_frmBrowseCarrier::cells()
{
    QFETCH(QVariantMap, columns);
    QFETCH(QStringList, expected);
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    test.addCatalogueRow(u"tblCarrier"_s, u"X1"_s, u"Active"_s, columns);
    // Goes around the window and tests the statement and the cell texts directly. X1 is the one
    // row in the table, so the record the snapshot opens on is the carrier under test, even where
    // it has no name.
    const CatalogueSearch::Statement statement = CatalogueSearch::build(
        test.db().dialect(), 2, false, u"**"_s, false, CatalogueSearch::AnyField);
    // The search values travel beside the SQL text as parameters, so the statement and its values
    // must be passed on together.
    Db::Recordset row
        = test.db().openRecordset(statement.sql, Db::RecordsetType::Snapshot, statement.values);
    QCOMPARE(CatalogueSearch::cellTexts(row), expected);
}

void tst_frmBrowseCarrier::enterApplyGivesTheCarrier()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    addCatalogues(test);
    frmBrowseCarrier browser(nullptr, &test.db());
    openCarriers(browser);
    // exec() does not return until the dialog closes, so the steps to carry out inside it have to
    // be handed over beforehand.
    whenModal([](QWidget *dialog) {
        auto *find = dialog->findChild<QLineEdit *>(u"cFind"_s);
        QTest::keyClicks(find, u"spri"_s);
        pressEnter(find);
        // No row is selected by the test: after a search the first one is current, and for "spri"
        // that is the nameless C7.
        dialog->findChild<QPushButton *>(u"cCommand_0"_s)->click();
    });
    browser.exec();
    QCOMPARE(browser.SelectedID(), u"C7"_s);

    // The second row of the same search, chosen with Enter in the grid.
    whenModal([](QWidget *dialog) {
        // The browser object is reused and its field still holds "spri", so Enter alone repeats
        // the search.
        auto *find = dialog->findChild<QLineEdit *>(u"cFind"_s);
        pressEnter(find);
        auto *grid = dialog->findChild<UnboundGrid *>(u"cBrowse"_s);
        // Focus can be checked only where the platform gives the application any; without a focus
        // widget the test goes on and sends the key straight to the grid.
        QVERIFY(grid->hasFocus() || !qApp->focusWidget());
        // The hits are C7, C8 and C1 in that order, so the last row is C1.
        grid->moveLast();
        pressEnter(grid);
    });
    browser.exec();
    QCOMPARE(browser.SelectedID(), u"C1"_s);
    QCOMPARE(browser.SelectedName(), u"Springfield Mutual"_s);
    // Carriers hand back the ID and the name only.
    QCOMPARE(browser.SelectedContact(), QString());
    // C1 is stored with the city Salem and the contact Ann, so these empty results show that the
    // values are held back and not merely missing from the row.
    QCOMPARE(browser.SelectedCity(), QString());
    QCOMPARE(browser.SelectedRemarks(), QString());
}

void tst_frmBrowseCarrier::closingChoosesNothing()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    addCatalogues(test);
    frmBrowseCarrier browser(nullptr, &test.db());
    openCarriers(browser);
    whenModal([](QWidget *dialog) {
        // Among the active carriers the letter S finds C1 alone, so Apply has one possible result.
        letterButton(*qobject_cast<frmBrowseCarrier *>(dialog), u"S"_s)->click();
        dialog->findChild<QPushButton *>(u"cCommand_0"_s)->click();
    });
    browser.exec();
    QCOMPARE(browser.SelectedID(), u"C1"_s);

    // Shown again and closed from its close box: the earlier choice is gone.
    whenModal([](QWidget *dialog) { dialog->close(); });
    // The object still carries C1 from the first showing; a caller that reads SelectedID() after a
    // cancelled dialog must get an empty string, not the old choice.
    browser.exec();
    QCOMPARE(browser.SelectedID(), QString());
    whenModal([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    browser.exec();
    QCOMPARE(browser.SelectedID(), QString());
}

void tst_frmBrowseCarrier::nothingToChooseBeforeASearch()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    addCatalogues(test);
    frmBrowseCarrier browser(nullptr, &test.db());
    openCarriers(browser);
    browser.show();
    auto *apply = browser.findChild<QPushButton *>(u"cCommand_0"_s);
    auto *find = browser.findChild<QPushButton *>(u"cCommand_2"_s);
    auto *grid = browser.findChild<UnboundGrid *>(u"cBrowse"_s);
    QVERIFY(!apply->isEnabled());
    QVERIFY(!grid->isEnabled());
    QVERIFY(!find->isEnabled());
    auto *text = browser.findChild<QLineEdit *>(u"cFind"_s);
    // Blanks alone count as no text, while " a " below, with a letter between its blanks, enables
    // Find.
    text->setText(u"  "_s);
    QVERIFY(!find->isEnabled());
    text->setText(u" a "_s);
    QVERIFY(find->isEnabled());
    text->clear();
    QVERIFY(!find->isEnabled());
    // A search without hits disables them again after one with hits.
    letterButton(browser, u"S"_s)->click();
    QVERIFY(apply->isEnabled());
    QVERIFY(grid->isEnabled());
    // Hits move the focus into the grid, so a row can be chosen from the keyboard right away;
    // enterApplyGivesTheCarrier() relies on this.
    QCOMPARE(browser.focusWidget(), grid);
    // No carrier in the catalogue begins with Z.
    letterButton(browser, u"Z"_s)->click();
    QVERIFY(!apply->isEnabled());
    QVERIFY(!grid->isEnabled());
    // A search without hits neither closes the window nor chooses anything.
    QVERIFY(browser.isVisible());
    QCOMPARE(browser.SelectedID(), QString());
}

void tst_frmBrowseCarrier::refusedSearchKeepsTheList()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    addCatalogues(test);
    frmBrowseCarrier browser(nullptr, &test.db());
    openCarriers(browser);
    browser.show();
    letterButton(browser, u"S"_s)->click();
    QCOMPARE(listedIds(browser), QStringList { u"C1"_s });

    // A kind without a catalogue: the engine has no statement for it.
    browser.setCatalog(9);
    // Under the carrier kind the letter B would list C8, so the C1 expected below can only be the
    // list left from the search before.
    letterButton(browser, u"B"_s)->click();
    QCOMPARE(test.beeps, 1);
    QCOMPARE(test.traps.size(), 1);
    QCOMPARE(test.traps.at(0).procedureName, u"Browse"_s);
    QCOMPARE(test.traps.at(0).message, u"Unable to process your search."_s);
    // The user has to see the message: the error is reported with its dialog, not just recorded.
    QVERIFY(!test.traps.at(0).suppressDialog);
    QCOMPARE(listedIds(browser), QStringList { u"C1"_s });
    QVERIFY(browser.findChild<QPushButton *>(u"cCommand_0"_s)->isEnabled());
}

namespace {

// A search text typed into "Find" and what Enter gives: the carriers
// listed, or the refusal of a range that runs backwards.
struct TypedRange
{
    QString typed;
    // Compared only when refusedRange is empty; after a refusal the list must still be the one
    // from the search before.
    QStringList listed;
    QString refusedRange; // as the message names it; empty: searched
};

// The policy window's carrier browser over the test catalogues, shown.
struct ShownCarriers
{
    // Leaves the browser null when the test database is not valid, so a test must pass
    // INSURANCE_REQUIRE(shown.test) before it uses browser or find().
    ShownCarriers()
    {
        if (!test.isValid())
            return;
        addCatalogues(test);
        browser = std::make_unique<frmBrowseCarrier>(nullptr, &test.db());
        openCarriers(*browser);
        browser->show();
    }
    QLineEdit *find() const { return browser->findChild<QLineEdit *>(u"cFind"_s); }

    // Declared before the browser because members are destroyed in reverse order: the browser must
    // go while the database it points to still exists.
    InsuranceTest test;
    std::unique_ptr<frmBrowseCarrier> browser;
};

} // namespace

// QTest keeps a column's values as meta types, so this has to come before the first addColumn or
// QFETCH of TypedRange, and outside any namespace.
Q_DECLARE_METATYPE(TypedRange)

void tst_frmBrowseCarrier::typedRanges_data()
{
    // Letters are compared without case: a range means what its capitals do.
    QTest::addColumn<TypedRange>("test");
    QTest::newRow("a range in small letters")
        << TypedRange { u"b[k-m]uestem"_s, { u"C8"_s }, QString() };
    // As typed, "a" (97) comes after "Z" (90), which would be backwards; capitalised, the range is
    // A-Z and holds the "L".
    QTest::newRow("a range from small to capital, in order once capitalised")
        << TypedRange { u"b[a-Z]uestem"_s, { u"C8"_s }, QString() };
    QTest::newRow("a range typed backwards") << TypedRange { u"b[z-a]uestem"_s, {}, u"Z-A"_s };
    // The opposite case: "Z" (90) to "a" (97) is in order as typed, but becomes Z-A.
    QTest::newRow("a range backwards once capitalised")
        << TypedRange { u"b[Z-a]uestem"_s, {}, u"Z-A"_s };
    // The sign "`" is 96, just below "a" (97) but above "A" (65), so capitalising turns the range
    // around.
    QTest::newRow("from a sign to a letter backwards once capitalised")
        << TypedRange { u"b[`-a]uestem"_s, {}, u"`-A"_s };
    QTest::newRow("a backward range in a list of none")
        << TypedRange { u"b[!z-a]uestem"_s, {}, u"Z-A"_s };
}

void tst_frmBrowseCarrier::typedRanges()
{
    QFETCH(TypedRange, test);
    ShownCarriers shown;
    INSURANCE_REQUIRE(shown.test);
    // Fills the grid with C1 first, so that a refusal can be told from a search that found nothing
    // and emptied the list.
    letterButton(*shown.browser, u"S"_s)->click();
    QTest::keyClicks(shown.find(), test.typed);
    pressEnter(shown.find());
    // Refused or searched alike on both engines, never an engine's error.
    if (!shown.test.traps.isEmpty())
        QFAIL(qPrintable(shown.test.traps.first().error.description()));
    const QStringList prompts = shown.test.boxes().prompts();
    if (test.refusedRange.isEmpty()) {
        QVERIFY2(prompts.isEmpty(), qPrintable(prompts.join(u'|')));
        QCOMPARE(listedIds(*shown.browser), test.listed);
        return;
    }
    QCOMPARE(prompts.size(), 1);
    // The message names the range as it was compared, in capitals, which is why refusedRange holds
    // "Z-A" where "z-a" was typed.
    QVERIFY2(prompts.at(0).contains(u"\""_s + test.refusedRange + u"\", which runs backwards"_s),
        qPrintable(prompts.at(0)));
    QCOMPARE(shown.test.beeps, 1);
    // The list stays as it was.
    QCOMPARE(listedIds(*shown.browser), QStringList { u"C1"_s });
}

void tst_frmBrowseCarrier::searchTextHasALimit()
{
    // A pasted screenful of "?" is cut at the limit and searched at once.
    ShownCarriers shown;
    INSURANCE_REQUIRE(shown.test);
    QLineEdit *find = shown.find();
    QTest::keyClicks(find, QString(CatalogueSearch::MaxSearchLength + 20, u'?'));
    QCOMPARE(find->text().size(), CatalogueSearch::MaxSearchLength);
    QApplication::clipboard()->setText(QString(32767, u'?'));
    // The field is already full, so the paste must replace the text; without the selection nothing
    // would fit and the length check would prove nothing.
    find->selectAll();
    QTest::keyClick(find, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(find->text().size(), CatalogueSearch::MaxSearchLength);
    QElapsedTimer timer;
    timer.start();
    pressEnter(find);
    // The key press is handled before pressEnter() returns, so the elapsed time covers the whole
    // search. Two seconds is a wide margin, meant to catch a pattern whose cost explodes with its
    // length.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(shown.test.traps.isEmpty());
    // Each "?" needs a character of its own, and no text in the catalogue is that long.
    QCOMPARE(listedIds(*shown.browser), QStringList());
}

void tst_frmBrowseCarrier::catalogueTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("note");
    QTest::newRow("attorneys") << 1 << "Browse Attorney Catalog"
                               << "Inactive Attorneys will not be displayed.";
    QTest::newRow("carriers") << 2 << "Browse Carrier Catalog"
                              << "Inactive Carriers will not be displayed.";
    QTest::newRow("employers") << 3 << "Browse Employer Catalog"
                               << "Inactive Employers will not be displayed.";
    QTest::newRow("referring physicians") << 8 << "Browse Referring Physician Catalog"
                                          << "Inactive Referring Physicians will not be displayed.";
}

void tst_frmBrowseCarrier::catalogueTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, note);
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    frmBrowseCarrier browser(nullptr, &test.db());
    browser.setCatalog(qint16(kind));
    browser.setHideInactive(true);
    browser.show();
    QCOMPARE(browser.windowTitle(), title);
    auto *label = browser.findChild<QLabel *>(u"Label_2"_s);
    QCOMPARE(label->text(), note);
    // A child widget counts as visible only while its window is shown, so show() has to come
    // before this check.
    QVERIFY(label->isVisible());
    auto *field = browser.findChild<QComboBox *>(u"cField"_s);
    QCOMPARE(field->count(), 5);
    QCOMPARE(field->currentText(), u"Any field"_s);
    // Switched while the window is open: the note must disappear at once, not at the next showing.
    browser.setHideInactive(false);
    QVERIFY(!label->isVisible());
}

void tst_frmBrowseCarrier::fitsTheScreen()
{
    InsuranceTest test;
    INSURANCE_REQUIRE(test);
    frmBrowseCarrier browser(nullptr, &test.db());
    browser.setCatalog(2);
    browser.setHideInactive(true);
    const QSize hint = browser.sizeHint();
    QVERIFY2(hint.width() <= 1366 && hint.height() <= 700,
        qPrintable(u"%1x%2"_s.arg(hint.width()).arg(hint.height())));
    // Grows the window to its hint where needed and never shrinks it, so the button widths below
    // are measured at a size the layout asks for.
    browser.resize(browser.size().expandedTo(hint));
    addCatalogues(test);
    test.addCarrier(u"X1"_s, u"Acme Mutual"_s,
        { { u"Phone"_s, u"5035550100"_s }, { u"Contact"_s, u"Ann Lee"_s },
            { u"Address"_s, u"1 Main Street"_s }, { u"City"_s, u"Salem"_s },
            { u"State"_s, u"OR"_s }, { u"Zip"_s, u"973021234"_s } });
    browser.show();
    letterButton(browser, u"ALL"_s)->click();
    // A button narrower than its hint would cut off its caption. The widths are final only once
    // the window has been shown and laid out.
    for (QToolButton *letter : browser.findChildren<QToolButton *>())
        QVERIFY2(letter->width() >= letter->sizeHint().width(), qPrintable(letter->text()));
    // Any value of the variable will do, even an empty one; the picture is written to the current
    // directory.
    if (qEnvironmentVariableIsSet("SPINOLOG_SCREENSHOTS"))
        browser.grab().save(u"frmBrowseCarrier.png"_s);
}

// Supplies main() with a QApplication, which widgets need. The class with Q_OBJECT sits in this
// .cpp file, so the generated .moc must be included after it.
QTEST_MAIN(tst_frmBrowseCarrier)
#include "tst_frmbrowsecarrier.moc"
