// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/frmpatientprintsoap.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

// The print options for stored notes: the ranges, the stamp choices and the
// buttons, and what the caller reads afterwards.
class tst_frmPatientPrintSOAP : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot ending in _data with the slot of the same name without the suffix, and
    // runs that test once for each row the _data slot adds.
    void rangesSelectTheNotes_data();
    void rangesSelectTheNotes();
    void emptyHistoryLeavesOnlyCancel();
    void stampChoicesStayFromOneUseToTheNext();
    void closeBoxStartsTheNextUseAfresh();
    void escapeOrCloseBoxAfterAPrintPrintsNothing_data();
    void escapeOrCloseBoxAfterAPrintPrintsNothing();
};

namespace {

// Five notes of chart "C", newest first, keyed 50 down to 10.
NoteHistory fiveNotes(const QString &, int type)
{
    // Only type 1 gets notes; with a different type the list comes back empty. Options::use
    // therefore sets iType to 1.
    NoteHistory lines;
    if (type != 1)
        return lines;
    // Counting down puts the newest first: i = 5 gives "05-05-2004" with key 50, i = 1 gives
    // "05-01-2004" with key 10. List line n therefore holds key 50 - 10 * n, which the expected
    // keys below rely on.
    for (int i = 5; i >= 1; --i)
        lines.append({ u"05-0%1-2004 09:00 am\tROV\tJMK"_s.arg(i), qint64(i * 10) });
    return lines;
}

// Holds one dialog for a whole test, so that calling use() twice shows what the dialog carries
// over from one showing to the next and what it resets.
struct Options
{
    Options()
        : dialog(fiveNotes)
    { }
    // Finds a widget by type and object name. findChild gives null when either does not match, and
    // the callers use the pointer directly, so the names here must follow the dialog's.
    template<typename T> T *control(const QString &name) { return dialog.findChild<T *>(name); }
    QTreeWidget *notes() { return control<QTreeWidget>(u"cNotes"_s); }
    // Stands in for a mouse click on a line, counted from 0 at the newest note.
    void click(int line)
    {
        QTreeWidgetItem *item = notes()->topLevelItem(line);
        // Toggle flips this line alone and leaves the other selected lines as they are, so several
        // calls can build up a selection.
        notes()->setCurrentItem(item, 0, QItemSelectionModel::Toggle);
        // Changing the selection from code does not emit itemClicked, so it is sent by hand for
        // whatever reacts to clicks.
        emit notes()->itemClicked(item, 0);
    }
    // Shows the dialog as the caller does and lets `act` work in it.
    // Answers what the dialog returned.
    int use(const std::function<void()> &act)
    {
        // Set before the chart, so that the type is already right whenever the dialog asks
        // fiveNotes for that chart.
        dialog.iType = 1;
        dialog.setChart(u"C"_s);
        // Has to be queued before exec(), which blocks; the timer fires once the dialog's own
        // event loop runs. `act` must end by closing the dialog, or exec() does not return.
        QTimer::singleShot(0, [act] { act(); });
        return dialog.exec();
    }

    frmPatientPrintSOAP dialog;
};

} // namespace

void tst_frmPatientPrintSOAP::rangesSelectTheNotes_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<qint64>>("printed");
    QTest::newRow("all") << 0 << QList<int> {} << QList<qint64> { 50, 40, 30, 20, 10 };
    QTest::newRow("free choice") << 1 << QList<int> { 0, 3 } << QList<qint64> { 50, 20 };
    QTest::newRow("from/thru fills the range")
        << 2 << QList<int> { 1, 3 } << QList<qint64> { 40, 30, 20 };
    QTest::newRow("from/thru takes a third pick back")
        << 2 << QList<int> { 0, 1, 4 } << QList<qint64> { 50, 40 };
    QTest::newRow("from/thru with one pick runs to the end")
        << 2 << QList<int> { 2 } << QList<qint64> { 30, 20, 10 };
}

void tst_frmPatientPrintSOAP::rangesSelectTheNotes()
{
    QFETCH(int, range);
    QFETCH(QList<int>, clicks);
    QFETCH(QList<qint64>, printed);
    Options options;
    options.use([&] {
        auto *print = options.control<QPushButton>(u"cCmd_0"_s);
        // Print is disabled until a range and its notes are chosen, and must be enabled after the
        // clicks.
        QVERIFY(!print->isEnabled());
        options.control<QRadioButton>(u"cRange_%1"_s.arg(range))->click();
        for (int line : std::as_const(clicks))
            options.click(line);
        QVERIFY(print->isEnabled());
        print->click();
    });
    QVERIFY(options.dialog.OK());
    QVERIFY(!options.dialog.Preview());
    QCOMPARE(options.dialog.selectedKeys(), printed);
    // Bookmark(0) is 50 in every row, even where note 50 is not printed, as with 30, 20, 10. Its
    // index therefore counts the listed notes, not the selected ones.
    QCOMPARE(options.dialog.Bookmark(0), 50);
}

void tst_frmPatientPrintSOAP::emptyHistoryLeavesOnlyCancel()
{
    // This source ignores the type and is always empty, so iType need not be set here.
    frmPatientPrintSOAP dialog([](const QString &, int) { return NoteHistory(); });
    dialog.setChart(u"C"_s);
    QTimer::singleShot(0, [&] {
        // Even the range that takes all notes must not enable Print or Preview when there are
        // none.
        dialog.findChild<QRadioButton *>(u"cRange_0"_s)->click();
        QVERIFY(!dialog.findChild<QPushButton *>(u"cCmd_0"_s)->isEnabled());
        QVERIFY(!dialog.findChild<QPushButton *>(u"cCmd_1"_s)->isEnabled());
        dialog.findChild<QPushButton *>(u"cCmd_2"_s)->click();
    });
    dialog.exec();
    QVERIFY(!dialog.OK());
    QVERIFY(dialog.selectedKeys().isEmpty());
}

void tst_frmPatientPrintSOAP::stampChoicesStayFromOneUseToTheNext()
{
    Options options;
    options.use([&] {
        auto *date = options.control<QCheckBox>(u"cInclude_0"_s);
        QVERIFY(date->isChecked());
        QVERIFY(options.control<QRadioButton>(u"cDateType_0"_s)->isChecked());
        // Unticking the date stamp disables both of its format buttons; the second click below
        // ticks it again and brings them back.
        date->click();
        QVERIFY(!options.control<QRadioButton>(u"cDateType_0"_s)->isEnabled());
        QVERIFY(!options.control<QRadioButton>(u"cDateType_1"_s)->isEnabled());
        date->click();
        QVERIFY(options.control<QRadioButton>(u"cDateType_1"_s)->isEnabled());
        options.control<QRadioButton>(u"cDateType_1"_s)->click();
        options.control<QCheckBox>(u"cInclude_1"_s)->click();
        options.control<QRadioButton>(u"cRange_0"_s)->click();
        // Preview also counts as accepting the dialog, so both OK() and Preview() are true
        // afterwards.
        options.control<QPushButton>(u"cCmd_1"_s)->click();
    });
    QVERIFY(options.dialog.OK());
    QVERIFY(options.dialog.Preview());

    // The second use starts with "Select" and nothing chosen, the stamps kept.
    options.use([&] {
        // The first use ended on cRange_0, so finding cRange_1 checked shows that the range is
        // reset while the stamps are not.
        QVERIFY(options.control<QRadioButton>(u"cRange_1"_s)->isChecked());
        QVERIFY(options.notes()->selectedItems().isEmpty());
        // Cancel must clear the OK left by the first use, yet keep the date stamp, its second
        // format and the time stamp set there.
        options.control<QPushButton>(u"cCmd_2"_s)->click();
    });
    QVERIFY(!options.dialog.OK());
    QVERIFY(options.dialog.dateStamp());
    QVERIFY(!options.dialog.usDateFormat());
    QVERIFY(options.dialog.timeStamp());
}

void tst_frmPatientPrintSOAP::closeBoxStartsTheNextUseAfresh()
{
    Options options;
    options.use([&] {
        options.control<QCheckBox>(u"cInclude_0"_s)->click();
        options.control<QCheckBox>(u"cInclude_1"_s)->click();
        // Closes the window without any of the dialog's buttons, which, unlike Cancel, throws the
        // stamp choices away.
        options.dialog.close();
    });

    // Unticked Date Stamp and ticked Time Stamp went with the closed dialog.
    options.use([&] {
        QVERIFY(options.control<QCheckBox>(u"cInclude_0"_s)->isChecked());
        QVERIFY(options.control<QRadioButton>(u"cDateType_0"_s)->isChecked());
        QVERIFY(options.control<QRadioButton>(u"cDateType_0"_s)->isEnabled());
        QVERIFY(!options.control<QCheckBox>(u"cInclude_1"_s)->isChecked());
        options.control<QRadioButton>(u"cDateType_1"_s)->click();
        options.control<QPushButton>(u"cCmd_2"_s)->click();
    });
    // Cancel is not the close box: the choice stays.
    QVERIFY(!options.dialog.usDateFormat());
}

namespace {

// How the user leaves the dialog without Print, Preview or Cancel.
enum class Dismissal { EscapeKey, CloseBox };

} // namespace

void tst_frmPatientPrintSOAP::escapeOrCloseBoxAfterAPrintPrintsNothing_data()
{
    // Dismissal is declared above this function because addColumn needs the complete type to
    // register it.
    QTest::addColumn<Dismissal>("dismissal");
    QTest::addColumn<bool>("previewedBefore");
    QTest::newRow("Esc after Print") << Dismissal::EscapeKey << false;
    QTest::newRow("Esc after Preview") << Dismissal::EscapeKey << true;
    QTest::newRow("close box after Print") << Dismissal::CloseBox << false;
    QTest::newRow("close box after Preview") << Dismissal::CloseBox << true;
}

void tst_frmPatientPrintSOAP::escapeOrCloseBoxAfterAPrintPrintsNothing()
{
    QFETCH(Dismissal, dismissal);
    QFETCH(bool, previewedBefore);
    Options options;
    // The first use leaves OK() true, and Preview() too in the "after Preview" rows, so the second
    // use has old answers to clear.
    const int printed = options.use([&] {
        options.control<QRadioButton>(u"cRange_0"_s)->click();
        options.control<QPushButton>(previewedBefore ? u"cCmd_1"_s : u"cCmd_0"_s)->click();
    });
    QCOMPARE(printed, int(QDialog::Accepted));
    QVERIFY(options.dialog.OK());

    const int answer = options.use([&] {
        // Notes are selected again, so the empty answer below comes from how the dialog was left
        // and not from a missing selection.
        options.control<QRadioButton>(u"cRange_0"_s)->click();
        // The key goes to the note list, not to the dialog, so Escape must also work from inside
        // the list.
        if (dismissal == Dismissal::EscapeKey)
            QTest::keyClick(options.notes(), Qt::Key_Escape);
        else
            options.dialog.close();
    });
    QCOMPARE(answer, int(QDialog::Rejected));
    QVERIFY(!options.dialog.OK());
    QVERIFY(!options.dialog.Preview());
}

QTEST_MAIN(tst_frmPatientPrintSOAP)
#include "tst_frmpatientprintsoap.moc"
