// SPDX-License-Identifier: GPL-2.0-or-later
#include "diagnosistest.h"

#include "clinical/diagnosis/frmpatdx.h"
#include "core/msgbox.h"
#include "patient/recordlistmodel.h"
#include "platform/db/database.h"
#include "platform/db/workspace.h"
#include "support/scrolledlist.h"
#include "support/unansweredmsgbox.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;
using namespace DiagnosisTest;

// The diagnosis window's list of sets on a long history: read a page at a
// time as it is scrolled, yet in the order of all the sets, and a set listed
// late is picked, saved over, deleted and asked about as one listed first.
class tst_DxSetList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pagesKeepTheListOrder_data();
    void pagesKeepTheListOrder();
    void aSetListedLateIsPickedSavedAndDeleted();
    void editsOfASetListedLateStayUnlessLetGo_data();
    void editsOfASetListedLateStayUnlessLetGo();

private:
    // Adds a set whose narrative names it; its key.
    qint64 addSet(const QVariant &dxDate, const QString &narrative);
    // LongHistory sets a day apart, "set 0" the oldest.
    void addLongHistory();
    std::unique_ptr<PatientTestSession> m_test;
};

namespace {

// More than two pages of sets, one day apart, the newest first in the list.
constexpr int LongHistory = 2 * RecordListModel::PageSize + 20;
const QDateTime FirstDay(QDate(2020, 1, 1), QTime(9, 15, 30));

QComboBox *setList(QWidget *window)
{
    return window->findChild<QComboBox *>(u"cDBDxSets"_s);
}

QString narrative(QWidget *window)
{
    return window->findChild<QPlainTextEdit *>(u"cNarrative"_s)->toPlainText();
}

// The user opens the list, scrolls to its end, goes `up` rows back and
// presses Return: the row picked.
int pickFromTheEnd(QComboBox *list, int up)
{
    list->showPopup();
    const int listed = pressEndUntilAllListed(*list->view());
    for (int step = 0; step < up; ++step)
        QTest::keyClick(list->view(), Qt::Key_Up);
    QTest::keyClick(list->view(), Qt::Key_Return);
    return listed - 1 - up;
}

} // namespace

void tst_DxSetList::init()
{
    m_test = std::make_unique<PatientTestSession>(false);
    PATIENT_REQUIRE_SESSION(*m_test);
    addCatalogue(m_test->db());
    setFrontDeskNow(QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
}

void tst_DxSetList::cleanup()
{
    m_test.reset();
}

qint64 tst_DxSetList::addSet(const QVariant &dxDate, const QString &text)
{
    Db::Database &db = m_test->db();
    db.execute(u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"CounterID\", \"DxDate\", "
               "\"Narrative\", \"DX1\") VALUES (?, ?, ?, ?, ?, ?)"_s,
        { Chart, FirstDay, FirstDay, dxDate, text, u"TST1"_s });
    return column(db, u"SELECT MAX(\"UID\") FROM \"tblDXSet\""_s).constFirst().toLongLong();
}

void tst_DxSetList::addLongHistory()
{
    Db::TransactionGuard transaction(*m_test->data().gWorkspace);
    for (int set = 0; set < LongHistory; ++set)
        addSet(FirstDay.addDays(set), u"set %1"_s.arg(set));
    transaction.commit();
}

void tst_DxSetList::pagesKeepTheListOrder_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : { 11u, 4242u, 77003u })
        QTest::newRow(qPrintable(u"seed %1"_s.arg(seed))) << seed;
}

// Sets crowded on few moments (many share theirs), some without a date: the
// list reads them a page at a time, yet lists them as one sort of them all
// would, the newest date first, the later set first among equal dates, the
// sets without a date last.
void tst_DxSetList::pagesKeepTheListOrder()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    struct Stored
    {
        qint64 uid;
        qint64 moment; // seconds, or below every one when the set has no date
    };
    QList<Stored> stored;
    const int count = LongHistory + int(random.bounded(RecordListModel::PageSize));
    {
        Db::TransactionGuard transaction(*m_test->data().gWorkspace);
        for (int set = 0; set < count; ++set) {
            const bool undated = random.bounded(12) == 0;
            const QDateTime when
                = FirstDay.addDays(random.bounded(15)).addSecs(3600 * random.bounded(3));
            const qint64 uid = addSet(
                undated ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(when), QString());
            stored.append(
                { uid, undated ? std::numeric_limits<qint64>::min() : when.toSecsSinceEpoch() });
        }
        transaction.commit();
    }
    m_test->db().execute(u"UPDATE \"tblDXSet\" SET \"Narrative\" = "_s
        + (m_test->db().engine() == Db::Engine::Sqlite ? u"CAST(\"UID\" AS TEXT)"_s
                                                       : u"CAST(\"UID\" AS VARCHAR)"_s));
    std::sort(stored.begin(), stored.end(), [](const Stored &a, const Stored &b) {
        return a.moment != b.moment ? a.moment > b.moment : a.uid > b.uid;
    });
    QStringList expected;
    for (const Stored &set : std::as_const(stored))
        expected.append(QString::number(set.uid));

    std::unique_ptr<frmPatDX> window = openDiagnosis();
    QComboBox *list = setList(window.get());
    QVERIFY2(list->count() < count, qPrintable(u"%1 sets listed on opening"_s.arg(list->count())));
    QAbstractItemModelTester tester(
        list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    list->showPopup();
    QCOMPARE(pressEndUntilAllListed(*list->view()), count);
    list->hidePopup();
    QStringList shown;
    for (int row = 0; row < count; ++row) {
        list->setCurrentIndex(row);
        Q_EMIT list->activated(row);
        shown.append(narrative(window.get()));
    }
    QCOMPARE(shown, expected);
}

// A set listed only once the list is scrolled to it is shown when picked;
// the edits of the set shown before are saved first, without a question,
// and the picked set stays shown. Deleted, it goes, and the newest is shown.
void tst_DxSetList::aSetListedLateIsPickedSavedAndDeleted()
{
    addLongHistory();
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    QComboBox *list = setList(window.get());
    QVERIFY(list->count() < LongHistory);
    QCOMPARE(narrative(window.get()), u"set %1"_s.arg(LongHistory - 1));
    window->findChild<QPlainTextEdit *>(u"cNarrative"_s)->setPlainText(u"newest, edited"_s);
    QVERIFY(window->isSetChanged());

    // The third oldest set.
    const int picked = pickFromTheEnd(list, 2);
    QCOMPARE(picked, LongHistory - 3);
    QVERIFY(m_test->prompts().isEmpty());
    QCOMPARE(narrative(window.get()), u"set 2"_s);
    QCOMPARE(list->currentIndex(), picked);
    QVERIFY(!window->isSetChanged());
    const QString stored = u"SELECT \"Narrative\" FROM \"tblDXSet\" WHERE \"DxDate\" = ?"_s;
    QCOMPARE(column(m_test->db(), stored, { FirstDay.addDays(LongHistory - 1) }),
        QVariantList { u"newest, edited"_s });

    // Saved over, it stays shown where it is listed.
    window->findChild<QPlainTextEdit *>(u"cNarrative"_s)->setPlainText(u"set 2, edited"_s);
    QTest::mouseClick(window->button(frmPatDX::SaveSet), Qt::LeftButton);
    QCOMPARE(list->currentIndex(), picked);
    QCOMPARE(
        column(m_test->db(), stored, { FirstDay.addDays(2) }), QVariantList { u"set 2, edited"_s });

    m_test->boxes().answer(MsgBoxAnswer::Yes);
    QTest::mouseClick(window->button(frmPatDX::DeleteSet), Qt::LeftButton);
    QCOMPARE(m_test->prompts().size(), 1);
    QVERIFY(column(m_test->db(), stored, { FirstDay.addDays(2) }).isEmpty());
    QCOMPARE(column(m_test->db(), u"SELECT COUNT(*) FROM \"tblDXSet\""_s).constFirst().toInt(),
        LongHistory - 1);
    QCOMPARE(narrative(window.get()), u"newest, edited"_s);
    QCOMPARE(list->currentIndex(), 0);
}

void tst_DxSetList::editsOfASetListedLateStayUnlessLetGo_data()
{
    QTest::addColumn<UnansweredMsgBox::Dismissal>("dismissal");
    QTest::addColumn<bool>("closing"); // the window closed, or the other tab chosen
    using Dismissal = UnansweredMsgBox::Dismissal;
    QTest::newRow("closing, Esc") << Dismissal::EscapeKey << true;
    QTest::newRow("closing, the close box") << Dismissal::CloseBox << true;
    QTest::newRow("the assessment tab, Esc") << Dismissal::EscapeKey << false;
    QTest::newRow("the assessment tab, the close box") << Dismissal::CloseBox << false;
}

// Edits of a set listed late are asked about as any: a question closed
// unanswered keeps the set shown with them, and nothing is stored.
void tst_DxSetList::editsOfASetListedLateStayUnlessLetGo()
{
    QFETCH(UnansweredMsgBox::Dismissal, dismissal);
    QFETCH(bool, closing);
    addLongHistory();
    std::unique_ptr<frmPatDX> window = openDiagnosis();
    QComboBox *list = setList(window.get());
    QVERIFY(list->count() < LongHistory);
    const int picked = pickFromTheEnd(list, 0);
    QCOMPARE(narrative(window.get()), u"set 0"_s);
    auto *text = window->findChild<QPlainTextEdit *>(u"cNarrative"_s);
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, u" typed"_s);
    QVERIFY(window->isSetChanged());

    UnansweredMsgBox real(dismissal);
    auto *tabs = window->findChild<QTabWidget *>(u"cTab"_s);
    if (closing)
        QVERIFY(!window->closeWindow());
    else
        tabs->setCurrentIndex(frmPatDX::AssessmentTab);
    QCOMPARE(real.prompts().size(), 1);
    QVERIFY(window->isVisible());
    QCOMPARE(tabs->currentIndex(), int(frmPatDX::SetsTab));
    QVERIFY(window->isSetChanged());
    QCOMPARE(narrative(window.get()), u"set 0 typed"_s);
    QCOMPARE(list->currentIndex(), picked);
    QCOMPARE(column(m_test->db(), u"SELECT \"Narrative\" FROM \"tblDXSet\" WHERE \"DxDate\" = ?"_s,
                 { FirstDay }),
        QVariantList { u"set 0"_s });
}

QTEST_MAIN(tst_DxSetList)
#include "tst_dxsetlist.moc"
