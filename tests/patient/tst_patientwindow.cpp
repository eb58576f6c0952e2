// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "patient/visitrecordwindow.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(AfterSave)
Q_DECLARE_METATYPE(ErrorStyle)

// The frame of every patient window, shown on a small history window whose
// record is the chart's newest "HIST" row: loading, dirty tracking, the typed
// Update, the closing question, the latching tool bar and close-pending.
class tst_PatientWindow : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Clock::reset(); }
    void loadBindsAndShows();
    void editsAfterLoadingMarkTheWindow();
    void cleanUpdateWritesNothing();
    void updateWritesTheRecord_data();
    void updateWritesTheRecord();
    void failedSaveOnALockedRow();
    void closingQuestion_data();
    void closingQuestion();
    void saveButton_data();
    void saveButton();
    void undoShowsTheStoredRecord();
    void failedLoad_data();
    void failedLoad();
};

namespace {

const QString Chart = u"T-300"_s;
const QString SaveFailed = u"Unable to save history."_s;

// The window of the tests: two bound tags; tag 7 belongs to no control.
class frmTestHistory : public VisitRecordWindow
{
    Q_OBJECT

public:
    explicit frmTestHistory(PatientWindowKind kind, bool failRead = false)
        : VisitRecordWindow(std::move(kind), u"HIST"_s)
        , m_failRead(failRead)
    {
        auto *form = new QFormLayout(content());
        complaint = new QLineEdit(content());
        complaint->setObjectName(u"cComplaint"_s);
        worse = new QCheckBox(u"Worse"_s, content());
        worse->setObjectName(u"cWorse"_s);
        form->addRow(u"&Complaint:"_s, complaint);
        form->addRow(worse);
        bindings().bindTag(complaint, u"1"_s);
        bindings().bindTag(worse, u"2"_s);
    }

    QLineEdit *complaint = nullptr;
    QCheckBox *worse = nullptr;

protected:
    void readData() override
    {
        if (m_failRead)
            throw SpinologError(ErrorNumber::TypeMismatch, u"Type mismatch"_s, u"frmTestHistory"_s);
        VisitRecordWindow::readData();
    }

private:
    bool m_failRead;
};

PatientWindowKind historyKind(AfterSave afterSave = AfterSave::CloseAtOnce, bool failRead = false)
{
    PatientWindowKind kind;
    kind.key = u"TestHistory"_s;
    kind.formName = u"frmTestHistory"_s;
    kind.designCaption = u"History"_s;
    kind.afterSave = afterSave;
    kind.loadFailureMessage = u"Unable to load history window."_s;
    kind.saveFailureMessage = SaveFailed;
    kind.factory = [failRead](const PatientWindowKind &of) {
        return std::make_unique<frmTestHistory>(of, failRead);
    };
    return kind;
}

std::unique_ptr<frmTestHistory> openWindow(const PatientWindowKind &kind = historyKind())
{
    std::unique_ptr<PatientWindow> made = kind.factory(kind);
    std::unique_ptr<frmTestHistory> window(static_cast<frmTestHistory *>(made.release()));
    window->load(PatientBinding { 0, Chart, u"Ada Lovelace"_s });
    window->show();
    return window;
}

void addHistory(Db::Database &db, const QString &data,
    const QDateTime &created = QDateTime(QDate(2026, 2, 1), QTime(9, 0)))
{
    db.execute(
        u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\", \"EnteredBy\") "
        "VALUES (?, 'HIST', ?, ?, 'OLD')"_s,
        { Chart, created, data });
}

QStringList storedHistory(Db::Database &db)
{
    Db::Recordset rows = db.openRecordset(
        u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = 'HIST' ORDER BY \"RecordID\""_s,
        Db::RecordsetType::Snapshot, { Chart });
    QStringList result;
    for (; !rows.eof(); rows.moveNext())
        result.append(rows.value(0).toString());
    return result;
}

// Another workstation holding the chart's history rows for an edit.
struct OtherWorkstation
{
    std::unique_ptr<Db::Database> db;
    Db::Recordset held;

    explicit OtherWorkstation(PatientTestSession &test)
    {
        Db::OpenOptions options;
        options.lockTimeoutMs = 100;
        const TestDatabase *server = test.folder().publicServer();
        db = server ? server->open(options) : Db::Database::openSqlite(test.db().name(), options);
        held = db->openRecordset(
            u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = 'HIST'"_s,
            Db::RecordsetType::Dynaset, { Chart });
        held.edit();
    }
    ~OtherWorkstation() { held.cancelUpdate(); }
};

bool promptsMention(PatientTestSession &test, const QString &text)
{
    const QList<MsgBoxRequest> &shown = test.boxes().shown();
    for (const MsgBoxRequest &box : shown) {
        if (box.prompt.contains(text) || box.detail.contains(text))
            return true;
    }
    return false;
}

} // namespace

void tst_PatientWindow::loadBindsAndShows()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addHistory(test.db(), u"<1:neck pain><2:1><7:kept>"_s);
    auto window = openWindow();
    QCOMPARE(window->objectName(), u"frmTestHistory"_s);
    QCOMPARE(window->windowTitle(), u"History:  Ada Lovelace T-300"_s);
    QCOMPARE(window->chart(), Chart);
    QCOMPARE(window->tag(), u"T-300TestHistory"_s);
    QCOMPARE(window->complaint->text(), u"neck pain"_s);
    QVERIFY(window->worse->isChecked());
    // The change signals of loading did not count.
    QVERIFY(!window->isDirty());
    QVERIFY(!window->toolBarButton(ToolBarButton::Save)->isEnabled());
    QVERIFY(!window->toolBarButton(ToolBarButton::Undo)->isEnabled());
    QVERIFY(!window->isClosePending());
}

void tst_PatientWindow::editsAfterLoadingMarkTheWindow()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openWindow();
    QVERIFY(!window->isDirty());
    QTest::keyClicks(window->complaint, u"low back"_s);
    QVERIFY(window->isDirty());
    QVERIFY(window->toolBarButton(ToolBarButton::Save)->isEnabled());
    QVERIFY(window->toolBarButton(ToolBarButton::Undo)->isEnabled());
}

void tst_PatientWindow::cleanUpdateWritesNothing()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openWindow();
    QVERIFY(window->Update());
    QVERIFY(storedHistory(test.db()).isEmpty());
}

void tst_PatientWindow::updateWritesTheRecord_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("the first record adds a row")
        << QString() << QStringList { u"<1:low back><2:1>"_s };
    QTest::newRow("the newest row is edited; tags of no control stay")
        << u"<1:neck><2:0><7:kept>"_s << QStringList { u"<1:low back><2:1><7:kept>"_s };
}

void tst_PatientWindow::updateWritesTheRecord()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, rows);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    if (!stored.isEmpty())
        addHistory(test.db(), stored);
    Clock::setNow(QDateTime(QDate(2026, 3, 2), QTime(10, 11, 12, 500)));
    auto window = openWindow();
    window->complaint->setText(u"low back"_s);
    window->worse->setChecked(true);
    QVERIFY(window->Update());
    QVERIFY(!window->isDirty());
    QCOMPARE(storedHistory(test.db()), rows);
    Db::Recordset row = test.db().openRecordset(
        u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = 'HIST'"_s,
        Db::RecordsetType::Snapshot, { Chart });
    QCOMPARE(row.value(u"EnteredBy"_s).toString(), u"PLD"_s);
    QCOMPARE(row.value(u"DesktopUsed"_s).toString(), u"*PUBLIC"_s);
    if (stored.isEmpty())
        QCOMPARE(
            row.value(u"Created"_s).toDateTime(), QDateTime(QDate(2026, 3, 2), QTime(10, 11, 12)));
    else
        QCOMPARE(row.value(u"Created"_s).toDateTime(), QDateTime(QDate(2026, 2, 1), QTime(9, 0)));
}

void tst_PatientWindow::failedSaveOnALockedRow()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addHistory(test.db(), u"<1:neck>"_s);
    auto window = openWindow();
    window->complaint->setText(u"low back"_s);
    {
        OtherWorkstation other(test);
        QVERIFY(!window->Update());
    }
    QVERIFY(window->isDirty());
    QVERIFY(window->isVisible());
    QCOMPARE(window->complaint->text(), u"low back"_s);
    QCOMPARE(storedHistory(test.db()), QStringList { u"<1:neck>"_s });
    QVERIFY2(promptsMention(test, u"Information is in use by another workstation."_s),
        qPrintable(test.prompts().join(u'|')));
    // Once the other workstation lets go, the same edits save.
    QVERIFY(window->Update());
    QCOMPARE(storedHistory(test.db()), QStringList { u"<1:low back><2:0>"_s });
}

void tst_PatientWindow::closingQuestion_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("clean: no question") << false << 0 << false << true << u"<1:neck>"_s;
    QTest::newRow("No drops the edits")
        << true << int(MsgBoxAnswer::No) << false << true << u"<1:neck>"_s;
    QTest::newRow("Yes saves them")
        << true << int(MsgBoxAnswer::Yes) << false << true << u"<1:low back><2:0>"_s;
    QTest::newRow("Yes whose save fails keeps the window")
        << true << int(MsgBoxAnswer::Yes) << true << false << u"<1:neck>"_s;
}

void tst_PatientWindow::closingQuestion()
{
    QFETCH(bool, edit);
    QFETCH(int, answer);
    QFETCH(bool, locked);
    QFETCH(bool, closed);
    QFETCH(QString, stored);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addHistory(test.db(), u"<1:neck>"_s);
    auto window = openWindow();
    if (edit)
        window->complaint->setText(u"low back"_s);
    if (answer)
        test.boxes().answer(answer);
    std::unique_ptr<OtherWorkstation> other;
    if (locked)
        other = std::make_unique<OtherWorkstation>(test);
    QCOMPARE(window->closeWindow(), closed);
    other.reset();
    QCOMPARE(window->isVisible(), !closed);
    if (edit) {
        QCOMPARE(test.boxes().shown().constFirst().prompt,
            u"Would you like to save your changes to History:  Ada Lovelace T-300?"_s);
        QCOMPARE(test.boxes().shown().constFirst().style & 0xf, MsgBoxStyle::YesNo);
    } else {
        QVERIFY(test.boxes().shown().isEmpty());
    }
    QCOMPARE(storedHistory(test.db()), QStringList { stored });
    QCOMPARE(window->isDirty(), !closed);
}

void tst_PatientWindow::saveButton_data()
{
    QTest::addColumn<AfterSave>("afterSave");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("closesAtOnce");
    QTest::addColumn<bool>("closesLater");
    QTest::newRow("closes at once") << AfterSave::CloseAtOnce << true << true << true;
    QTest::newRow("a clean window writes nothing and still closes")
        << AfterSave::CloseAtOnce << false << true << true;
    QTest::newRow("closes on the save timer") << AfterSave::CloseOnTimer << true << false << true;
    QTest::newRow("stays open") << AfterSave::StayOpen << true << false << false;
}

void tst_PatientWindow::saveButton()
{
    QFETCH(AfterSave, afterSave);
    QFETCH(bool, edit);
    QFETCH(bool, closesAtOnce);
    QFETCH(bool, closesLater);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    auto window = openWindow(historyKind(afterSave));
    if (edit)
        window->complaint->setText(u"low back"_s);
    QAbstractButton *save = window->toolBarButton(ToolBarButton::Save);
    QVERIFY(save->isCheckable());
    // A clean window's Save button is disabled: the frame's command still works.
    save->setEnabled(true);
    save->click();
    QVERIFY2(!save->isChecked(), "the button latches back");
    QCOMPARE(!window->isVisible(), closesAtOnce);
    QTest::qWait(400);
    QCOMPARE(!window->isVisible(), closesLater);
    QCOMPARE(storedHistory(test.db()).size(), edit ? 1 : 0);
    QVERIFY(test.boxes().shown().isEmpty());
}

void tst_PatientWindow::undoShowsTheStoredRecord()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    addHistory(test.db(), u"<1:neck><2:1>"_s);
    auto window = openWindow();
    window->complaint->setText(u"low back"_s);
    window->worse->setChecked(false);
    // The stored row changes meanwhile: Undo shows what was read, without reading again.
    test.db().execute(
        u"UPDATE \"SG_DSD\" SET \"Data\" = '<1:other>' WHERE \"Chart\" = ?"_s, { Chart });
    window->toolBarButton(ToolBarButton::Undo)->click();
    QCOMPARE(window->complaint->text(), u"neck"_s);
    QVERIFY(window->worse->isChecked());
    QVERIFY(!window->isDirty());
    QVERIFY(window->isVisible());
}

void tst_PatientWindow::failedLoad_data()
{
    QTest::addColumn<ErrorStyle>("style");
    QTest::addColumn<bool>("closesWhenLoadFailed");
    QTest::addColumn<QString>("told");
    QTest::newRow("the error handler; closes on activation")
        << ErrorStyle::GlobalHandler << true << u"Unable to load history window."_s;
    QTest::newRow("its own box; stays")
        << ErrorStyle::OwnMessageBox << false
        << u"Unable to load history window.\r\n\r\nOperation returned:  13 - Type mismatch"_s;
}

void tst_PatientWindow::failedLoad()
{
    QFETCH(ErrorStyle, style);
    QFETCH(bool, closesWhenLoadFailed);
    QFETCH(QString, told);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    PatientWindowKind kind = historyKind(AfterSave::CloseAtOnce, true);
    kind.errorStyle = style;
    kind.closesWhenLoadFailed = closesWhenLoadFailed;
    auto window = openWindow(kind);
    QVERIFY2(promptsMention(test, told), qPrintable(test.prompts().join(u'|')));
    QCOMPARE(window->isClosePending(), closesWhenLoadFailed);
    QCOMPARE(window->activate(), !closesWhenLoadFailed);
    if (closesWhenLoadFailed)
        QTRY_VERIFY(!window->isVisible());
    else
        QVERIFY(window->isVisible());
}

QTEST_MAIN(tst_PatientWindow)
#include "tst_patientwindow.moc"
