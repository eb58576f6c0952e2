// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "documents/frmrecipientcatalogs.h"
#include "documents/mergevalues.h"

#include "platform/db/database.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// The recipient picker: the active attorneys and employers in order, the
// address of the one chosen, one list cleared by the other, OK and Cancel,
// the picker as the merge shows it, and its layout.
class tst_frmRecipientCatalogs : public QObject
{
    Q_OBJECT

private slots:
    void listsHoldTheActiveRows();
    void choosingFillsTheAddress();
    void okKeepsTheAddressCancelEmptiesIt_data();
    void okKeepsTheAddressCancelEmptiesIt();
    void windowFits();
};

namespace {

// Fills both tables with rows that each test one rule: an inactive attorney, a missing contact, a
// nine-digit zip, and names inserted out of alphabetical order.
void addContacts(Db::Database &db)
{
    // Table and column names cannot be bound as SQL parameters, so they are put into the text,
    // while the eight values are bound in column order. The name column is a parameter because it
    // is "Name" for attorneys and "Employer" for employers.
    const auto add = [&](const QString &table, const QString &nameColumn, const QVariantList &row) {
        db.execute(u"INSERT INTO \"%1\" (\"ID\", \"Status\", \"%2\", \"Contact\", \"Address\", "
                   "\"City\", \"State\", \"Zip\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(
                       table, nameColumn),
            row);
    };
    const QString attorney = u"tblAttorney"_s;
    add(attorney, u"Name"_s,
        { u"A1"_s, u"Active"_s, u"Vale & Hale"_s, u"Ann Vale"_s, u"12 Court St"_s, u"Salem"_s,
            u"OR"_s, u"973011234"_s });
    // Inactive, so it must not show up in the attorney list.
    add(attorney, u"Name"_s,
        { u"A2"_s, u"Inactive"_s, u"Gone LLP"_s, u"Nobody"_s, u"1 Old Rd"_s, u"Bend"_s, u"OR"_s,
            u"97701"_s });
    // Added after "Vale & Hale" but listed before it, and its null contact tests how the list text
    // and the address cope with a gap.
    add(attorney, u"Name"_s,
        { u"A3"_s, u"Active"_s, u"Abbot Law"_s, QVariant(), u"5 Elm"_s, u"Eugene"_s, u"OR"_s,
            u"97401"_s });
    add(u"tblEmployer"_s, u"Employer"_s,
        { u"E1"_s, u"Active"_s, u"Cascade Mills"_s, u"Pat Reyes"_s, u"400 Mill Way"_s, u"Albany"_s,
            u"OR"_s, u"97321"_s });
}

QComboBox *list(QWidget &picker, const QString &name)
{
    return picker.findChild<QComboBox *>(name);
}

QStringList itemsOf(QComboBox *combo)
{
    QStringList items;
    for (int index = 0; index < combo->count(); ++index)
        items.append(combo->itemText(index));
    return items;
}

// Chooses the item as the user does, with the arrow keys from the top.
void choose(QComboBox *combo, int index)
{
    // Key presses make a combo box emit activated, which setCurrentIndex from code does not. Home
    // goes to item 0 and each Down moves one further, so index 1 is Home and one Down, passing
    // through item 0 on the way.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int step = 0; step < index; ++step)
        QTest::keyClick(combo, Qt::Key_Down);
}

} // namespace

void tst_frmRecipientCatalogs::listsHoldTheActiveRows()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addContacts(test.db());
    // Built after the contacts are stored, since nothing here tells the picker to load its lists
    // again.
    frmRecipientCatalogs picker;
    QCOMPARE(picker.windowTitle(), u"Recipient Catalogs"_s);
    // The inactive row is gone, the rest is sorted by name, and a null contact leaves the
    // separator standing: "Abbot Law - ".
    QCOMPARE(itemsOf(list(picker, u"cAttorneys"_s)),
        (QStringList { u"Abbot Law - "_s, u"Vale & Hale - Ann Vale"_s }));
    QCOMPARE(
        itemsOf(list(picker, u"cEmployers"_s)), QStringList { u"Cascade Mills - Pat Reyes"_s });
    // Nothing is chosen at the start, so the address is empty as well.
    QCOMPARE(list(picker, u"cAttorneys"_s)->currentIndex(), -1);
    QVERIFY(picker.address().isEmpty());
}

void tst_frmRecipientCatalogs::choosingFillsTheAddress()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addContacts(test.db());
    frmRecipientCatalogs picker;
    picker.show();
    QComboBox *attorneys = list(picker, u"cAttorneys"_s);
    QComboBox *employers = list(picker, u"cEmployers"_s);
    // Item 1 is "Vale & Hale". Its stored zip 973011234 comes out as 97301-1234, with two spaces
    // after the state, and the lines are joined with CR LF.
    choose(attorneys, 1);
    QCOMPARE(
        picker.address(), u"Vale & Hale\r\nAnn Vale\r\n12 Court St\r\nSalem, OR  97301-1234"_s);
    // Choosing an employer resets the attorney list to -1, and that reset must not wipe the
    // employer's address just filled in.
    choose(employers, 0);
    QCOMPARE(attorneys->currentIndex(), -1);
    QVERIFY(attorneys->currentText().isEmpty());
    QCOMPARE(
        picker.address(), u"Cascade Mills\r\nPat Reyes\r\n400 Mill Way\r\nAlbany, OR  97321"_s);
    // The same in the other direction. The null contact keeps its place as an empty second line,
    // and a five-digit zip gets no hyphen.
    choose(attorneys, 0);
    QCOMPARE(employers->currentIndex(), -1);
    QCOMPARE(picker.address(), u"Abbot Law\r\n\r\n5 Elm\r\nEugene, OR  97401"_s);
}

void tst_frmRecipientCatalogs::okKeepsTheAddressCancelEmptiesIt_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("address");
    // The test types its text with a bare \n, while the expected address has \r\n, so the line
    // ends are converted on the way out.
    QTest::newRow("OK, edited further") << u"OKButton"_s << u"Cascade Mills\r\nAttn: Payroll"_s;
    QTest::newRow("Cancel") << u"CancelButton"_s << QString();
}

void tst_frmRecipientCatalogs::okKeepsTheAddressCancelEmptiesIt()
{
    QFETCH(QString, button);
    QFETCH(QString, address);
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addContacts(test.db());
    // As the merge shows it: modal, answered by the user.
    bool answered = false;
    // Queued first because pickRecipient blocks until the picker closes. The picker is created
    // inside that call, so the lambda has to find it as the active modal window.
    QTimer::singleShot(0, this, [&] {
        auto *picker = qobject_cast<frmRecipientCatalogs *>(QApplication::activeModalWidget());
        QVERIFY(picker);
        // Fills in the address of "Cascade Mills", which the edit below replaces. OK must return
        // the edited text, not the address of the chosen row.
        choose(list(*picker, u"cEmployers"_s), 0);
        auto *text = picker->findChild<QPlainTextEdit *>(u"cAddress"_s);
        text->setPlainText(u"Cascade Mills\nAttn: Payroll"_s);
        // Either button ends the modal picker and lets pickRecipient return.
        picker->findChild<QPushButton *>(button)->click();
        answered = true;
    });
    MergePrompts prompts;
    QCOMPARE(prompts.pickRecipient(), address);
    // The Cancel row expects an empty string, which an unanswered picker could also give; this
    // proves that the lambda ran to its end.
    QVERIFY(answered);
}

void tst_frmRecipientCatalogs::windowFits()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    addContacts(test.db());
    frmRecipientCatalogs picker;
    picker.show();
    // Waits until the window is really on screen, so the sizes measured below are those of the
    // finished layout.
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    // This attorney has all four address lines and the long zip, which gives the scroll bar check
    // below a full address.
    choose(list(picker, u"cAttorneys"_s), 1);
    // Saves a picture only when the variable names a directory; the checks run either way.
    const QString shots = qEnvironmentVariable("SPINOLOG_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        picker.grab().save(shots + u"/frmRecipientCatalogs.png"_s);
    // findChildren also returns nested widgets, but geometry() is relative to the direct parent,
    // so only the picker's own visible children can be compared with its rect.
    for (QWidget *child : picker.findChildren<QWidget *>()) {
        if (!child->isVisible() || child->parentWidget() != &picker)
            continue;
        QVERIFY2(picker.rect().contains(child->geometry()), qPrintable(child->objectName()));
        // A widget narrower than its minimum size hint would have its content cut off.
        QVERIFY2(
            child->width() >= child->minimumSizeHint().width(), qPrintable(child->objectName()));
    }
    // The address shows its four lines without scrolling.
    auto *address = picker.findChild<QPlainTextEdit *>(u"cAddress"_s);
    QVERIFY(!address->verticalScrollBar()->isVisible());
    // The whole picker must fit on a 1366 by 768 screen.
    QVERIFY(picker.width() <= 1366 && picker.height() <= 768);
}

QTEST_MAIN(tst_frmRecipientCatalogs)
#include "tst_frmrecipientcatalogs.moc"
