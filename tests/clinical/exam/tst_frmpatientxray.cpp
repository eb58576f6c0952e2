// SPDX-License-Identifier: GPL-2.0-or-later
#include "patient/patienttestsession.h"

#include "clinical/exam/clsxrays.h"
#include "clinical/exam/examwindows.h"
#include "clinical/exam/frmpatientxray.h"
#include "clinical/exam/gradedfindingedit.h"
#include "clinical/exam/xrayreport.h"
#include "clinical/exam/xraystudydialog.h"
#include "clinical/exam/xraystudymodel.h"
#include "clinical/exam/xraystudypages.h"
#include "core/commondialogs.h"
#include "core/msgbox.h"
#include "patient/patientwindowregistry.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/workspace.h"
#include "support/testengine.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <limits>

using namespace Qt::StringLiterals;

// The X-ray list of a patient: the studies sorted in the list, selecting
// rows by sweeping over them, reordering the sort keys, deleting, the study
// dialog of the X-ray library, and the report of the selected studies.
class tst_FrmPatientXRay : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void chartWithoutStudies();
    void listsAndSorts();
    void equalAndMissingDates();
    void sweepSelects();
    void longHistoryIsReadAsScrolled();
    void pagesKeepTheListOrder_data();
    void pagesKeepTheListOrder();
    void deleteSelected_data();
    void deleteSelected();
    void printsTheReport();
    void previewIsHiddenAndDoesNothing();
    void writtenReportIsTheOwnersAlone();
    void newAndEditStudy();
    void newStudyTakesTheDateTypedAtOnce();
    void studyDateMeansWhatIsTyped_data();
    void studyDateMeansWhatIsTyped();
    void studyDateThatCannotBeIsRefused_data();
    void studyDateThatCannotBeIsRefused();
    void dialogRefusesTextItCannotStore_data();
    void dialogRefusesTextItCannotStore();

private:
    std::unique_ptr<frmPatientXRay> openWindow();
    // Returns the key of the new study. The films are stored under that key, which ties them to
    // the study.
    qint64 addStudy(const QDate &date, const QString &area, const QString &findings,
        const QStringList &films = {});
    QStringList storedStudies();
    QStringList storedFilms();
    // The list's rows count from 1 below its heading, as the window's do.
    static int rows(QTableView *list);
    static QString text(QTableView *list, int row, int col);
    static QPoint cellCentre(QTableView *list, int row, int col);
    static void setCurrentRow(QTableView *list, int row);
    // Drags a heading and drops it on another.
    static void dropHeading(QTableView *list, int from, int to);
    static QStringList column(QTableView *list, int col);
    QPushButton *button(QWidget *window, const char *name);

    // Made anew for each test, so no studies, prompts or answers pass from one test to the next.
    std::unique_ptr<PatientTestSession> m_test;
    PatientWindowRegistry m_registry;
};

namespace {

const QString Chart = u"XR-1"_s;
const QDateTime Now(QDate(2026, 3, 9), QTime(10, 15, 30));

// Builds the stored form of the findings: 17 items, each closed by a bar, with a missing item left
// empty. record({}) is 17 bars; record({ { 13, "L2" } }) is 12 bars, "L2" and 5 more bars.
QString record(const QMap<int, QString> &items)
{
    QString text;
    for (int item = 1; item <= 17; ++item)
        text += items.value(item) + u'|';
    return text;
}

// Draws 0 every time: the sentences keep their listed order.
double noShuffle()
{
    return 0.0;
}

} // namespace

void tst_FrmPatientXRay::init()
{
    m_test = std::make_unique<PatientTestSession>(false);
    PATIENT_REQUIRE_SESSION(*m_test);
    registerExamWindows(m_registry);
    Clock::setNow(Now);
}

void tst_FrmPatientXRay::cleanup()
{
    m_test.reset();
    Clock::reset();
}

std::unique_ptr<frmPatientXRay> tst_FrmPatientXRay::openWindow()
{
    const PatientWindowKind *kind = m_registry.kind(u"Xray"_s);
    // Ownership passes from the factory's pointer to this one through release(). The cast is
    // unchecked, so the key above has to name the X-ray window.
    auto window = std::unique_ptr<frmPatientXRay>(
        static_cast<frmPatientXRay *>(kind->factory(*kind).release()));
    window->resize(900, 500);
    window->show();
    window->load(PatientBinding { 0, Chart, u"Rafe Osler"_s });
    // Set before a test reads a summary: summaries are made when first read, and with a real
    // random source the order of their sentences could differ from run to run.
    window->setRandomSource(noShuffle);
    return window;
}

qint64 tst_FrmPatientXRay::addStudy(
    const QDate &date, const QString &area, const QString &findings, const QStringList &films)
{
    // Goes through the recordset and not an INSERT, because the key of the new study is needed
    // afterwards.
    Db::Recordset studies = m_test->db().openTable(u"tblXray"_s);
    studies.addNew();
    studies.setValue(u"Chart"_s, Chart);
    studies.setValue(u"Date"_s, date.startOfDay());
    studies.setValue(u"Area"_s, area);
    studies.setValue(u"Findings"_s, findings);
    studies.update();
    // After the update the new record is not the current one, so the recordset is moved to it
    // before the id is read.
    studies.setBookmark(studies.lastModified());
    const qint64 id = studies.value(u"id"_s).toLongLong();
    for (const QString &film : films)
        m_test->db().execute(
            u"INSERT INTO \"tblXrayFilm\" (\"Chart\", \"XrayID\", \"Description\") VALUES (?, ?, ?)"_s,
            { Chart, id, film });
    return id;
}

QStringList tst_FrmPatientXRay::storedStudies()
{
    // The day alone is put in the text, but the order is that of the stored date and time. Studies
    // that share a date and time have no fixed order here.
    Db::Recordset rows = m_test->db().openRecordset(
        u"SELECT \"Date\", \"Area\", \"Findings\" FROM \"tblXray\" WHERE \"Chart\" = ? ORDER BY \"Date\""_s,
        Db::RecordsetType::Snapshot, { Chart });
    QStringList studies;
    for (; !rows.eof(); rows.moveNext())
        studies.append(rows.value(0).toDate().toString(Qt::ISODate) + u' '
            + rows.value(1).toString() + u' ' + rows.value(2).toString());
    return studies;
}

QStringList tst_FrmPatientXRay::storedFilms()
{
    // Sorted by description, so a test need not know in which order the films were written.
    Db::Recordset rows = m_test->db().openRecordset(
        u"SELECT \"Description\" FROM \"tblXrayFilm\" WHERE \"Chart\" = ? ORDER BY \"Description\""_s,
        Db::RecordsetType::Snapshot, { Chart });
    QStringList films;
    for (; !rows.eof(); rows.moveNext())
        films.append(rows.value(0).toString());
    return films;
}

// The heading counts as row 0, so an empty list has one row and a list of three studies has four.
int tst_FrmPatientXRay::rows(QTableView *list)
{
    return list->model()->rowCount() + 1;
}

// Row 0 reads the heading; row 3, for example, reads the model's row 2. The column is the model's,
// wherever the header may show it.
QString tst_FrmPatientXRay::text(QTableView *list, int row, int col)
{
    return row == 0 ? list->model()->headerData(col, Qt::Horizontal).toString()
                    : list->model()->index(row - 1, col).data().toString();
}

// The point is in the coordinates of the viewport, so mouse events made with it have to go to
// list->viewport() and not to the list.
QPoint tst_FrmPatientXRay::cellCentre(QTableView *list, int row, int col)
{
    return list->visualRect(list->model()->index(row - 1, col)).center();
}

void tst_FrmPatientXRay::setCurrentRow(QTableView *list, int row)
{
    list->setCurrentIndex(list->model()->index(row - 1, 0));
}

// Presses at the middle of one heading and releases at the middle of the other, with no move
// between. Both events go to the header's viewport, the widget that receives the mouse in a scroll
// area. Tests see the result through text(), as the columns of the model change places.
void tst_FrmPatientXRay::dropHeading(QTableView *list, int from, int to)
{
    QHeaderView *headings = list->horizontalHeader();
    const auto centre = [headings](int section) {
        return QPoint(
            headings->sectionViewportPosition(section) + headings->sectionSize(section) / 2,
            headings->height() / 2);
    };
    QTest::mousePress(headings->viewport(), Qt::LeftButton, {}, centre(from));
    QTest::mouseRelease(headings->viewport(), Qt::LeftButton, {}, centre(to));
}

// The texts of one column from top to bottom without the heading. Only rows the model has fetched
// so far are included.
QStringList tst_FrmPatientXRay::column(QTableView *list, int col)
{
    QStringList texts;
    for (int row = 1; row < rows(list); ++row)
        texts.append(text(list, row, col));
    return texts;
}

// Finds a button by its object name; null if the window has none of that name.
QPushButton *tst_FrmPatientXRay::button(QWidget *window, const char *name)
{
    return window->findChild<QPushButton *>(QLatin1StringView(name));
}

void tst_FrmPatientXRay::chartWithoutStudies()
{
    auto window = openWindow();
    QVERIFY(!window->isClosePending());
    QCOMPARE(rows(window->grid()), 1);
    QCOMPARE(text(window->grid(), 0, 3), u"Summary"_s);
    QVERIFY(button(window.get(), "cmdNew")->isEnabled());
    QVERIFY(!button(window.get(), "cmdEdit")->isEnabled());
    QVERIFY(!button(window.get(), "cmdPrint")->isEnabled());
    QVERIFY(!button(window.get(), "cmdFilms")->isVisible());

    QString dates, findings, summary;
    // GetRep() returns false when no row is selected, and this is what leads to the message below.
    QVERIFY(!window->GetRep(dates, findings, summary));
    // Without a selection the window keeps Print disabled, and click() does nothing on a disabled
    // button, so the test enables it to reach the message.
    button(window.get(), "cmdPrint")->setEnabled(true);
    button(window.get(), "cmdPrint")->click();
    QCOMPARE(m_test->prompts(),
        QStringList { u"There are no records selected.  Please, select the records you want to "
                      "have in the report."_s });
    // Closing never asks.
    QVERIFY(window->close());
    // The one prompt is still the message from Print.
    QCOMPARE(m_test->prompts().size(), 1);
}

void tst_FrmPatientXRay::listsAndSorts()
{
    // Added out of date order, so the order seen in the list cannot come from the order of the
    // keys.
    addStudy(QDate(2026, 2, 10), u"Lumbar"_s, record({ { 13, u"L2"_s } }));
    addStudy(
        QDate(2025, 12, 1), u"Cervical"_s, record({ { 1, u"C1 and C2"_s }, { 12, u"mild"_s } }));
    addStudy(QDate(2026, 1, 5), u"Cervical"_s, record({}));
    auto window = openWindow();
    QTableView *list = window->grid();
    QCOMPARE(rows(list), 4);
    QVERIFY(list->isColumnHidden(frmPatientXRay::ColId));
    // Dates sort as dates, across the turn of the year.
    QCOMPARE(column(list, 0), (QStringList { u"12/01/2025"_s, u"01/05/2026"_s, u"02/10/2026"_s }));
    // Item 1 gives the ankylosis sentence, item 12 the osteoporosis with its grade capitalised,
    // and item 13 the Schmorl's nodes. A study without findings has an empty summary.
    QCOMPARE(column(list, 3),
        (QStringList { u"Ankylosis between C1 and C2.  Mild osteoporosis.  "_s, QString(),
            u"Schmorl's nodes at L2.  "_s }));

    // A click shows the cell's text.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, 1, 3));
    QCOMPARE(window->findChild<QPlainTextEdit *>(u"txtFindings"_s)->toPlainText(),
        u"Ankylosis between C1 and C2.  Mild osteoporosis.  "_s);

    // The Region heading dropped on the first column: region first, then date.
    dropHeading(list, 1, 0);
    QCOMPARE(text(list, 0, 0), u"Region"_s);
    // The two cervical studies tie on region, so the date decides between them: 12/01/2025 comes
    // before 01/05/2026, though as text it would come after.
    QCOMPARE(column(list, 0), (QStringList { u"Cervical"_s, u"Cervical"_s, u"Lumbar"_s }));
    QCOMPARE(column(list, 1), (QStringList { u"12/01/2025"_s, u"01/05/2026"_s, u"02/10/2026"_s }));
    // A heading dropped on the summary moves nothing.
    dropHeading(list, 0, 3);
    QCOMPARE(text(list, 0, 0), u"Region"_s);
}

void tst_FrmPatientXRay::equalAndMissingDates()
{
    // Rows as stored: the list orders by the day shown, then the region
    // ignoring case, then the key; a study without a date comes first.
    const auto add = [this](const QVariant &date, const QString &area) {
        // Written by SQL because addStudy() stores the start of a day; this test needs times of
        // day and a missing date. The region is also put into item 13, so that each summary tells
        // which study it belongs to.
        m_test->db().execute(u"INSERT INTO \"tblXray\" (\"Chart\", \"Date\", \"Area\", "
                             "\"Findings\") VALUES (?, ?, ?, ?)"_s,
            { Chart, date, area, record({ { 13, area } }) });
    };
    const QDate day(2026, 1, 5);
    // Three studies share the day. By time the order would be Cervical, cervical, Lumbar; by day,
    // region and key it is cervical, Cervical, Lumbar, because "cervical" was stored first and has
    // the lower key.
    add(QDateTime(day, QTime(16, 0)), u"Lumbar"_s);
    add(QDateTime(day, QTime(15, 0)), u"cervical"_s);
    // A null that still carries its type, so the date is bound as a missing date and not as a
    // value of unknown type.
    add(QVariant(QMetaType::fromType<QDateTime>()), u"Thoracic"_s);
    add(QDateTime(day, QTime(9, 0)), u"Cervical"_s);
    add(QDateTime(day.addDays(-1), QTime(18, 0)), u"Lumbar"_s);
    auto window = openWindow();
    QTableView *list = window->grid();
    QCOMPARE(column(list, 0),
        (QStringList {
            QString(), u"01/04/2026"_s, u"01/05/2026"_s, u"01/05/2026"_s, u"01/05/2026"_s }));
    QCOMPARE(column(list, 1),
        (QStringList { u"Thoracic"_s, u"Lumbar"_s, u"cervical"_s, u"Cervical"_s, u"Lumbar"_s }));
    QCOMPARE(column(list, 3).last(), u"Schmorl's nodes at Lumbar.  "_s);

    // Selected rows keep their selection when the region heading goes first.
    window->SelRow(3);
    dropHeading(list, 1, 0);
    // The two lumbar studies now stand together, the one of January 4 first, and the undated
    // thoracic study moves from the top to the end.
    QCOMPARE(column(list, 0),
        (QStringList { u"cervical"_s, u"Cervical"_s, u"Lumbar"_s, u"Lumbar"_s, u"Thoracic"_s }));
    QCOMPARE(column(list, 1),
        (QStringList {
            u"01/05/2026"_s, u"01/05/2026"_s, u"01/04/2026"_s, u"01/05/2026"_s, QString() }));
    // Row 3 was the "cervical" study, which is now row 1. A selection kept by row number would
    // have stayed on row 3.
    QCOMPARE(QList<bool>({ window->isRowSelected(1), window->isRowSelected(2),
                 window->isRowSelected(3), window->isRowSelected(4), window->isRowSelected(5) }),
        QList<bool>({ true, false, false, false, false }));
    // Each summary, made when first read, goes with its row.
    QStringList summaries;
    // Column 0 now holds the regions, so each expected summary is built from the region shown in
    // the same row.
    for (const QString &area : column(list, 0))
        summaries.append(u"Schmorl's nodes at "_s + area + u".  "_s);
    QCOMPARE(column(list, 3), summaries);
}

void tst_FrmPatientXRay::sweepSelects()
{
    for (int day = 1; day <= 4; ++day)
        addStudy(QDate(2026, 1, day), u"Thoracic"_s, record({}));
    auto window = openWindow();
    QTableView *list = window->grid();
    QWidget *area = list->viewport();
    // The press selects the first row and starts the sweep; the button stays down until the
    // release below.
    QTest::mousePress(area, Qt::LeftButton, {}, cellCentre(list, 1, 0));
    QVERIFY(button(window.get(), "cmdPrint")->isEnabled());
    // Moved one row at a time, because a row changes when the pointer enters it.
    QTest::mouseMove(area, cellCentre(list, 2, 1));
    QTest::mouseMove(area, cellCentre(list, 3, 1));
    QCOMPARE(QList<bool>({ window->isRowSelected(1), window->isRowSelected(2),
                 window->isRowSelected(3), window->isRowSelected(4) }),
        QList<bool>({ true, true, true, false }));
    // Sweeping back toggles each row entered again.
    QTest::mouseMove(area, cellCentre(list, 2, 1));
    // On the way back rows 2 and 1 are entered again and lose their selection. Row 3 was where the
    // pointer turned, so it was entered once and stays selected.
    QTest::mouseMove(area, cellCentre(list, 1, 1));
    QTest::mouseRelease(area, Qt::LeftButton, {}, cellCentre(list, 1, 1));
    QCOMPARE(QList<bool>({ window->isRowSelected(1), window->isRowSelected(2),
                 window->isRowSelected(3), window->isRowSelected(4) }),
        QList<bool>({ false, false, true, false }));
    // Released, the pointer selects nothing more.
    QTest::mouseMove(area, cellCentre(list, 4, 1));
    QVERIFY(!window->isRowSelected(4));
    // Space toggles the current row.
    list->setFocus();
    setCurrentRow(list, 4);
    // Works on the current row without the mouse, so setCurrentRow() has to come first.
    QTest::keyClick(list, Qt::Key_Space);
    QVERIFY(window->isRowSelected(4));
}

void tst_FrmPatientXRay::longHistoryIsReadAsScrolled()
{
    // More studies than two pages, a day apart.
    const int count = 2 * XrayStudyPages::PageSize + 37;
    const QDate first(2010, 1, 1);
    {
        // All inserts share one transaction, as a commit for each row would be slow. The inner
        // scope ends it before the window opens and reads the rows.
        Db::TransactionGuard transaction(*m_test->data().gWorkspace);
        for (int study = 0; study < count; ++study)
            m_test->db().execute(u"INSERT INTO \"tblXray\" (\"Chart\", \"Date\", \"Area\", "
                                 "\"Findings\") VALUES (?, ?, 'Lumbar', ?)"_s,
                { Chart, first.addDays(study).startOfDay(),
                    record({ { 13, u"L"_s + QString::number(study) } }) });
        transaction.commit();
    }
    auto window = openWindow();
    QTableView *list = window->grid();
    XrayStudyModel *studies = window->studyList();
    // Opening reads a page, not the history.
    QCOMPARE(studies->rowCount(), XrayStudyPages::PageSize);
    QVERIFY(studies->canFetchMore(QModelIndex()));
    // Gives the view the chance to ask for more rows on its own; the count has to stay at one page
    // until the user scrolls.
    QCoreApplication::processEvents();
    QCOMPARE(studies->rowCount(), XrayStudyPages::PageSize);

    // Ctrl+End, as often as the list grows, reaches the last study.
    list->setFocus();
    setCurrentRow(list, 1);
    // Each pass goes to the last row known so far and lets the list grow; the loop ends after a
    // pass that added nothing. With a page fetched each time, the count goes from one page to two,
    // then to two pages + 37, and then stands still.
    for (int shown = 0; shown != studies->rowCount();) {
        shown = studies->rowCount();
        QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    QCOMPARE(studies->rowCount(), count);
    QVERIFY(!studies->canFetchMore(QModelIndex()));
    QCOMPARE(text(list, count, 0), XrayStudyRows::dateText(first.addDays(count - 1)));
    // Watches the model from here on and fails the test if a change breaks the rules of item
    // models, as when rows are removed or fetched without the proper signals.
    QAbstractItemModelTester tester(
        studies, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Space selects the last study, Print reports it, Delete removes it alone.
    QTest::keyClick(list, Qt::Key_Space);
    QVERIFY(window->isRowSelected(count));
    QString dates, findings, summary;
    QVERIFY(window->GetRep(dates, findings, summary));
    // The studies are numbered from 0 in their findings, so the last one is count - 1. Ctrl+End
    // left it the current row, which is why Space selected it.
    QCOMPARE(summary, u"Schmorl's nodes at L"_s + QString::number(count - 1) + u".  "_s);
    m_test->boxes().answer(int(MsgBoxAnswer::Yes));
    button(window.get(), "cmdDelete")->click();
    const QStringList stored = storedStudies();
    QCOMPARE(stored.size(), count - 1);
    // The last remaining study is the one numbered count - 2, so the deleted one was the last and
    // none before it went.
    QCOMPARE(stored.last().left(10), first.addDays(count - 2).toString(Qt::ISODate));

    // Return on a study beyond the first page edits that study.
    window->library().setDialogDriver([](XrayStudyDialog &dialog) {
        // The driver stands in for the user: it gets the dialog, changes the region and returns
        // the result the dialog should end with.
        dialog.findChild<QComboBox *>(u"cboRegion"_s)->setCurrentText(u"Cervical"_s);
        return int(QDialog::Accepted);
    });
    // The row is on the second page, and the list may hold fewer rows after the delete. fetchTo()
    // takes the model's row, counted from 0, and has to run before the row can be made current.
    const int row = XrayStudyPages::PageSize + 20;
    studies->fetchTo(row - 1);
    setCurrentRow(list, row);
    QTest::keyClick(list, Qt::Key_Return);
    // The first 19 characters are the date (10), a space and "Cervical" (8). The stored studies
    // are in date order, a day apart, so the same row number finds the edited one.
    QCOMPARE(storedStudies().at(row - 1).left(19),
        first.addDays(row - 1).toString(Qt::ISODate) + u" Cervical"_s);
}

void tst_FrmPatientXRay::pagesKeepTheListOrder_data()
{
    QTest::addColumn<quint32>("seed");
    // Fixed seeds give the same studies on each run, so a failure can be repeated from the name of
    // the data row.
    for (quint32 seed : { 7u, 1234u, 99991u })
        QTest::newRow(qPrintable(u"seed %1"_s.arg(seed))) << seed;
}

// Studies crowded on few days, at any hour, some without a date or region,
// regions in any letter case: the list reads them a page at a time yet
// shows them as one sort of them all would, by date and by region first.
void tst_FrmPatientXRay::pagesKeepTheListOrder()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    const QStringList regions { u"Cervical"_s, u"cervical"_s, u"LUMBAR"_s, u"Lumbar"_s,
        u"Thoracic"_s, QString(), u"Ñandú"_s };
    // What the list should show for a study, together with the values it is sorted by. The time of
    // day is left out, as the list orders by day.
    struct Expected
    {
        qint64 id;
        qint64 day; // Julian day, or below every day when none
        QString area;
        QString date;
    };
    QList<Expected> expected;
    // At least two pages and up to 59 rows more, so the borders between pages fall inside the
    // data.
    const int count = 2 * XrayStudyPages::PageSize + int(random.bounded(60));
    {
        Db::TransactionGuard transaction(*m_test->data().gWorkspace);
        for (int study = 0; study < count; ++study) {
            const bool undated = random.bounded(25) == 0;
            const QDate day = QDate(2020, 1, 1).addDays(random.bounded(40));
            const QDateTime when(day, QTime(int(random.bounded(24)), int(random.bounded(60))));
            // One more choice than there are regions: the extra one stores a null. The list of
            // regions also has an empty text, and both count as the same empty region when sorted.
            const int pick = int(random.bounded(regions.size() + 1));
            const QVariant area = pick == regions.size() ? QVariant(QMetaType::fromType<QString>())
                                                         : QVariant(regions.at(pick));
            m_test->db().execute(u"INSERT INTO \"tblXray\" (\"Chart\", \"Date\", \"Area\", "
                                 "\"Findings\") VALUES (?, ?, ?, ?)"_s,
                { Chart, undated ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(when),
                    area, record({}) });
            // Inside the transaction the highest key is that of the row just inserted. The key is
            // needed because it decides between studies equal in day and region.
            Db::Recordset added = m_test->db().openRecordset(
                u"SELECT MAX(\"id\") FROM \"tblXray\""_s, Db::RecordsetType::Snapshot);
            expected.append({ added.value(0).toLongLong(),
                undated ? std::numeric_limits<qint64>::min() : day.toJulianDay(), area.toString(),
                undated ? QString() : day.toString(u"MM/dd/yyyy"_s) });
        }
        transaction.commit();
    }
    // The order to compare with, made by sorting all studies at once: region, day and key when the
    // region leads, otherwise day, region and key.
    const auto sorted = [&expected](bool regionFirst) {
        QList<Expected> rows = expected;
        std::sort(rows.begin(), rows.end(), [regionFirst](const Expected &a, const Expected &b) {
            const int areas = a.area.compare(b.area, Qt::CaseInsensitive);
            if (regionFirst && areas != 0)
                return areas < 0;
            if (a.day != b.day)
                return a.day < b.day;
            // Counts only when the date leads; with the region first, two studies that get this
            // far already have equal regions.
            if (areas != 0)
                return areas < 0;
            // Keys are unique, so no two studies compare as equal and the result does not depend
            // on how std::sort treats ties.
            return a.id < b.id;
        });
        QStringList shown;
        for (const Expected &row : rows)
            shown.append(row.date + u'/' + row.area + u'/' + QString::number(row.id));
        return shown;
    };
    auto window = openWindow();
    QTableView *list = window->grid();
    XrayStudyModel *studies = window->studyList();
    QAbstractItemModelTester tester(
        studies, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Takes the positions of the two columns, since dropping a heading swaps them. All rows are
    // fetched first, and the key is read from the hidden column.
    const auto shown = [&](int dateColumn, int regionColumn) {
        studies->fetchTo(count);
        QStringList rows;
        // The local list named rows hides the member function, hence this->.
        for (int row = 1; row < this->rows(list); ++row)
            rows.append(text(list, row, dateColumn) + u'/' + text(list, row, regionColumn) + u'/'
                + text(list, row, frmPatientXRay::ColId));
        return rows;
    };
    QCOMPARE(shown(0, 1), sorted(false));
    dropHeading(list, 1, 0);
    QCOMPARE(shown(1, 0), sorted(true));
    // Column 1 is now the date, so the same drop a second time puts the date first again.
    dropHeading(list, 1, 0);
    QCOMPARE(shown(0, 1), sorted(false));
}

// Each data row gives the answer to the question and what has to remain in both tables after it.
void tst_FrmPatientXRay::deleteSelected_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("studies");
    QTest::addColumn<QStringList>("films");

    QTest::newRow("yes: both studies and their films go")
        << MsgBoxAnswer::Yes << QStringList { u"2026-01-02 Lumbar |||||||||||||||||"_s }
        << QStringList { u"AP Lumbopelvic"_s };
    QTest::newRow("no: nothing changes")
        << MsgBoxAnswer::No
        << QStringList { u"2026-01-01 Cervical |||||||||||||||||"_s,
               u"2026-01-02 Lumbar |||||||||||||||||"_s,
               u"2026-01-03 Thoracic |||||||||||||||||"_s }
        << QStringList { u"AP Lumbopelvic"_s, u"AP Open Mouth"_s, u"Neutral Lateral"_s,
               u"Swimmer's Lateral"_s };
}

void tst_FrmPatientXRay::deleteSelected()
{
    QFETCH(int, answer);
    QFETCH(QStringList, studies);
    QFETCH(QStringList, films);
    // Added in date order, so rows 1 and 3 are the cervical and thoracic studies, with the lumbar
    // one left between them.
    addStudy(
        QDate(2026, 1, 1), u"Cervical"_s, record({}), { u"AP Open Mouth"_s, u"Neutral Lateral"_s });
    addStudy(QDate(2026, 1, 2), u"Lumbar"_s, record({}), { u"AP Lumbopelvic"_s });
    addStudy(QDate(2026, 1, 3), u"Thoracic"_s, record({}), { u"Swimmer's Lateral"_s });
    auto window = openWindow();
    window->SelRow(1);
    window->SelRow(3);
    // Set before the click, as the question is asked and answered while the click is handled.
    m_test->boxes().answer(answer);
    button(window.get(), "cmdDelete")->click();
    QCOMPARE(
        m_test->prompts(), QStringList { u"Are you sure you want to delete selected findings?"_s });
    QCOMPARE(storedStudies(), studies);
    QCOMPARE(storedFilms(), films);
    // The list is read again after the question: the remaining studies and the heading row.
    QCOMPARE(rows(window->grid()), studies.size() + 1);
}

void tst_FrmPatientXRay::printsTheReport()
{
    // The dates put the cervical study in row 1, the thoracic in row 2 and the lumbar in row 3.
    // Rows 1 and 3 are selected, so the thoracic finding in item 14 must not appear in the report.
    addStudy(
        QDate(2001, 3, 3), u"LUMBAR"_s, record({ { 3, u"Severe at L5.  "_s }, { 13, u"L4"_s } }));
    addStudy(QDate(2001, 1, 5), u"Cervical"_s,
        record({ { 3, u"Mild at C5.  "_s }, { 6, u"C2 odontoid.  "_s } }));
    addStudy(QDate(2001, 2, 1), u"Thoracic"_s, record({ { 14, u"mild"_s } }));
    auto window = openWindow();
    window->SelRow(1);
    window->SelRow(3);

    QString dates, findings, summary;
    QVERIFY(window->GetRep(dates, findings, summary));
    // The first and last dates of the selection; the year is given once because both share it.
    QCOMPARE(dates, u"Jan 5 to Mar 3, 2001"_s);
    // The regions are named in date order and in lower case, though one is stored as "LUMBAR". The
    // graded entries of both studies become one sentence, "mild ... at C5 and severe at L5", while
    // the summary keeps them as stored.
    QCOMPARE(findings,
        u"Radiographic evaluation of the cervical and lumbar spine revealed no evidence of "
        "dislocation.  Evidence of fracture: C2 odontoid.  There is a mild narrowing of the disk "
        "spaces at C5 and severe at L5.  Schmorl's nodes can be seen at L4.  "_s);
    QCOMPARE(summary,
        u"Degenerative disk disease: Mild at C5.  Severe at L5.  Evidence of fracture: C2 "
        "odontoid.  Schmorl's nodes at L4.  "_s);

    // The report as printed: to a PDF file through the print dialog.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"xray.pdf"_s);
    // Takes the place of the print dialog: it sends the printer's output to a file, and returning
    // true lets the printing go on.
    CommonDialogs::setPrinterChooser([&pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    button(window.get(), "cmdPrint")->click();
    QCOMPARE(m_test->prompts(), QStringList());
    QFile file(pdf);
    QVERIFY2(file.open(QIODevice::ReadOnly), "the report was printed to the PDF file");
    // A PDF file starts with these five characters. The size check below rules out a file with
    // little more than a header.
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(file.size() > 1000);

    // What the report holds.
    const XrayReport report({ Chart, u"Rafe Osler"_s, u"PLD"_s, dates, findings, summary });
    const QString text = report.document()->toPlainText();
    // "Mar 9, 2026" is the day of the fixed clock. The long texts are trimmed because they end
    // with two spaces.
    for (const QString &part :
        { u"X-ray Report"_s, u"Rafe Osler (XR-1)"_s, u"Jan 5 to Mar 3, 2001"_s,
            u"Mar 9, 2026 by PLD"_s, findings.trimmed(), summary.trimmed() })
        QVERIFY2(text.contains(part), qPrintable(part));
    const QString written = folder.filePath(u"written.pdf"_s);
    QVERIFY(report.writePdf(written));
}

void tst_FrmPatientXRay::previewIsHiddenAndDoesNothing()
{
    addStudy(QDate(2026, 1, 1), u"Thoracic"_s, record({}));
    auto window = openWindow();
    QAbstractButton *preview = button(window.get(), "cmdPreview");
    QVERIFY(preview->isHidden());
    QVERIFY(!preview->isEnabled());
    // A change of selection enables it, still hidden.
    QTest::mousePress(
        window->grid()->viewport(), Qt::LeftButton, {}, cellCentre(window->grid(), 1, 0));
    // Enabling and showing are separate states: a selected row changes the first and leaves the
    // second alone.
    QVERIFY(preview->isEnabled());
    QVERIFY(preview->isHidden());
    // Pressed all the same (no row selected), it does nothing: no report,
    // no message.
    window.reset();
    // The new window starts without a selection, so a Preview that went on to make a report would
    // meet the message about no selected records.
    window = openWindow();
    preview = button(window.get(), "cmdPreview");
    // click() has no effect on a disabled button, so without this the test would pass without
    // reaching the handler.
    preview->setEnabled(true);
    int chosen = 0;
    // Counts how often a printer is asked for; returning false keeps a wrong call from printing.
    CommonDialogs::setPrinterChooser([&chosen](QPrinter &) {
        ++chosen;
        return false;
    });
    preview->click();
    // Removed because it holds a reference to the local counter, which ends with this test.
    CommonDialogs::setPrinterChooser({});
    QCOMPARE(chosen, 0);
    QCOMPARE(m_test->prompts(), QStringList());
}

void tst_FrmPatientXRay::writtenReportIsTheOwnersAlone()
{
    QTemporaryDir folder;
    const QString fresh = folder.filePath(u"fresh.pdf"_s);
    const QString older = folder.filePath(u"older.pdf"_s);
    {
        // This file exists beforehand and can be read by group and others, so writing the report
        // over it has to take those rights away. The fresh file covers the rights given when a
        // file is created.
        QFile file(older);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
            | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    const XrayReport report({ Chart, u"Rafe Osler"_s, u"PLD"_s, {}, u"Clear."_s, QString() });
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther;
    for (const QString &pdf : { fresh, older }) {
        QVERIFY(report.writePdf(pdf));
        // Only the rights of group and others are masked out and compared; those of the owner are
        // not checked.
        QCOMPARE(QFile::permissions(pdf) & others, QFileDevice::Permissions());
    }
}

void tst_FrmPatientXRay::newAndEditStudy()
{
    auto window = openWindow();
    // The driver fills in the dialog as the user would, and Accepted makes the library store the
    // study.
    window->library().setDialogDriver([](XrayStudyDialog &dialog) {
        // The date in the form the box shows it: month, day and year with dashes, then the
        // weekday.
        dialog.findChild<QLineEdit *>(u"dtpDate"_s)->setText(u"03-02-2026 Mon"_s);
        auto *region = dialog.findChild<QComboBox *>(u"cboRegion"_s);
        // Has to come before the views are ticked: the films checked below are those of the lumbar
        // region, and a new study starts as cervical.
        region->setCurrentText(u"Lumbar"_s);
        auto *views = dialog.findChild<QListWidget *>(u"lstViews"_s);
        views->item(0)->setCheckState(Qt::Checked);
        views->item(1)->setCheckState(Qt::Checked);
        QTest::keyClicks(dialog.findChild<QLineEdit *>(u"txtFinding_1"_s), u"L4 and L5"_s);
        QTest::keyClicks(dialog.findChild<QLineEdit *>(u"txtFinding_6"_s), u"L1 compression"_s);
        auto *graded = dialog.findChild<GradedFindingEdit *>(u"txtFinding_3"_s);
        QTest::keyClicks(graded->levels(0), u"L3"_s);
        graded->preposition(2)->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which Qt sends only for a choice made by
        // the user, so the test emits it for the widget to take the preposition over.
        emit graded->preposition(2)->activated(1);
        QTest::keyClicks(graded->levels(2), u"L4 and L5"_s);
        return int(QDialog::Accepted);
    });
    button(window.get(), "cmdNew")->click();
    // Item 1 is stored as typed. Item 3 joins the grades into sentences: level field 0 is Mild and
    // field 2 is Severe, with "between" as its preposition. Item 6 gets a full stop and two spaces
    // added.
    const QString stored = record({ { 1, u"L4 and L5"_s },
        { 3, u"Mild at L3.  Severe between L4 and L5.  "_s }, { 6, u"L1 compression.  "_s } });
    QCOMPARE(storedStudies(), QStringList { u"2026-03-02 Lumbar "_s + stored });
    QCOMPARE(storedFilms(), (QStringList { u"AP Lumbopelvic"_s, u"Lateral Lumbar"_s }));
    QCOMPARE(rows(window->grid()), 2);
    QCOMPARE(text(window->grid(), 1, 3), XrayFindings::GetFindings(stored));

    // Edit: the dialog shows the study; one film goes, the region changes.
    window->library().setDialogDriver([](XrayStudyDialog &dialog) {
        // A check that fails in the driver returns Rejected, so nothing is stored and the
        // comparison of the films after the click fails.
        const XrayStudy shown = dialog.study();
        if (shown.area != u"Lumbar"_s || shown.films.size() != 2)
            return int(QDialog::Rejected);
        auto *views = dialog.findChild<QListWidget *>(u"lstViews"_s);
        views->item(0)->setCheckState(Qt::Unchecked);
        // Item 7, which the dialog does not show, and the fracture's stop stay.
        if (dialog.findChild<QLineEdit *>(u"txtFinding_6"_s)->text() != u"L1 compression"_s)
            return int(QDialog::Rejected);
        return int(QDialog::Accepted);
    });
    setCurrentRow(window->grid(), 1);
    // A disabled button ignores click(), so it is enabled here whatever the selection is.
    button(window.get(), "cmdEdit")->setEnabled(true);
    button(window.get(), "cmdEdit")->click();
    QCOMPARE(storedFilms(), QStringList { u"Lateral Lumbar"_s });
    // The findings survive a pass through the dialog unchanged: the fracture was shown without its
    // full stop and is stored with it again, not with two.
    QCOMPARE(storedStudies(), QStringList { u"2026-03-02 Lumbar "_s + stored });

    // Cancel stores nothing.
    window->library().setDialogDriver([](XrayStudyDialog &dialog) {
        dialog.findChild<QComboBox *>(u"cboRegion"_s)->setCurrentText(u"Cervical"_s);
        // Rejected stands for Cancel, so the region set in the line above must not reach the
        // table.
        return int(QDialog::Rejected);
    });
    button(window.get(), "cmdEdit")->click();
    QCOMPARE(storedStudies(), QStringList { u"2026-03-02 Lumbar "_s + stored });
}

void tst_FrmPatientXRay::newStudyTakesTheDateTypedAtOnce()
{
    // New, then the date typed as the dialog comes up, and Return.
    auto window = openWindow();
    QString focused;
    // Queued before the click, because click() opens a modal dialog and returns only when that has
    // closed. The dialog's own event loop runs this function.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<XrayStudyDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The focus widget is only certain once the window is active, and the keys below are sent
        // to it and not to a field found by name.
        if (QTest::qWaitForWindowActive(dialog)) {
            QWidget *focus = QApplication::focusWidget();
            focused = focus ? focus->objectName() : QString();
            QTest::keyClicks(focus, u"03022026"_s);
            QTest::keyClick(focus, Qt::Key_Return);
        }
        // If Return did not close the dialog, this does; otherwise click() would never return and
        // the test would hang.
        if (dialog->isVisible())
            dialog->reject();
    });
    button(window.get(), "cmdNew")->click();
    QCOMPARE(focused, u"dtpDate"_s);
    // Month, day and year were typed without separators. The region is the one a new study starts
    // with, and no finding was entered.
    QCOMPARE(storedStudies(), QStringList { u"2026-03-02 Cervical "_s + record({}) });
}

void tst_FrmPatientXRay::studyDateMeansWhatIsTyped_data()
{
    // The key pressed before typing, which decides whether the text is typed over the shown date,
    // in place of a selection or into an emptied box.
    QTest::addColumn<QKeySequence>("first");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");

    QTest::newRow("over the shown date from its start")
        << QKeySequence(Qt::Key_Home) << u"02142026"_s << QDate(2026, 2, 14);
    QTest::newRow("all selected, then typed")
        << QKeySequence(Qt::CTRL | Qt::Key_A) << u"11052026"_s << QDate(2026, 11, 5);
    QTest::newRow("emptied, then typed")
        << QKeySequence(Qt::Key_Delete) << u"03042026"_s << QDate(2026, 3, 4);
    QTest::newRow("with separators, one-digit month and day")
        << QKeySequence(Qt::CTRL | Qt::Key_A) << u"2/4/2026"_s << QDate(2026, 2, 4);
    QTest::newRow("29 February of a leap year")
        << QKeySequence(Qt::CTRL | Qt::Key_A) << u"02292024"_s << QDate(2024, 2, 29);
}

void tst_FrmPatientXRay::studyDateMeansWhatIsTyped()
{
    QFETCH(QKeySequence, first);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    XrayStudyDialog dialog;
    // The shown date differs from each date typed, so a box that ignored the keys would not pass.
    dialog.setStudy({ QDate(2026, 3, 9), u"Cervical"_s, {}, QString() });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *box = dialog.findChild<QLineEdit *>(u"dtpDate"_s);
    QVERIFY(box);
    box->setFocus();
    QTest::keySequence(box, first);
    QTest::keyClicks(box, typed);
    QCOMPARE(dialog.study().date, date);
    // The first 10 characters are the date, with the weekday after them. A typed 2/4/2026 is shown
    // as 02-04-2026.
    QCOMPARE(box->text().left(10), date.toString(u"MM-dd-yyyy"_s));
    // Called directly, as the check of the date is part of accept().
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY2(m_test->prompts().isEmpty(), qPrintable(m_test->prompts().join(u'|')));
}

void tst_FrmPatientXRay::studyDateThatCannotBeIsRefused_data()
{
    // Each value has the right number of digits and fails only as a date: 1990 is not a leap year,
    // there is no month 13, and April has 30 days.
    QTest::addColumn<QString>("typed");
    QTest::newRow("29 February of a common year") << u"02291990"_s;
    QTest::newRow("month 13") << u"13012026"_s;
    QTest::newRow("31 April") << u"04312026"_s;
}

void tst_FrmPatientXRay::studyDateThatCannotBeIsRefused()
{
    // Refused as typed, never moved to another day.
    QFETCH(QString, typed);
    XrayStudyDialog dialog;
    dialog.setStudy({ QDate(2026, 3, 9), u"Cervical"_s, {}, QString() });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *box = dialog.findChild<QLineEdit *>(u"dtpDate"_s);
    box->setFocus();
    QTest::keySequence(box, QKeySequence(Qt::CTRL | Qt::Key_A));
    QTest::keyClicks(box, typed);
    // The box keeps what was typed, with dashes put in: 04312026 reads 04-31-2026 and does not
    // become May 1.
    QCOMPARE(box->text().left(10), typed.left(2) + u'-' + typed.mid(2, 2) + u'-' + typed.mid(4));
    dialog.accept();
    // A new dialog's result is Rejected, so the value shows that accept() stopped before ending
    // the dialog. The message is its only other effect.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(m_test->prompts(), QStringList { u"Please enter a valid date."_s });
}

void tst_FrmPatientXRay::dialogRefusesTextItCannotStore_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    // The bar closes an item in the stored record, so one inside a finding would shift the items
    // after it.
    QTest::newRow("a bar in a finding")
        << u"txtFinding_9"_s << u"C1|C2"_s << u"A finding cannot hold the character \"|\"."_s;
    // In the stored text of a graded finding a full stop ends each grade's sentence, so one inside
    // the levels would split it in two.
    QTest::newRow("a full stop in graded levels")
        << u"txtLevels_0"_s << u"C5. C6"_s
        << u"The levels of a graded finding cannot hold a full stop or \"|\".  Separate levels "
           "with \"and\" or a comma."_s;
}

void tst_FrmPatientXRay::dialogRefusesTextItCannotStore()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    XrayStudyDialog dialog;
    dialog.show();
    QTest::keyClicks(dialog.findChild<QLineEdit *>(field), typed);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // A refused dialog stays open with what was typed, so the user can correct it.
    QVERIFY(dialog.isVisible());
    QCOMPARE(m_test->prompts(), QStringList { message });
}

QTEST_MAIN(tst_FrmPatientXRay)
#include "tst_frmpatientxray.moc"
