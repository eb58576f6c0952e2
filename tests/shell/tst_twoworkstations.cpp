// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "clinical/diagnosis/frmpatdx.h"
#include "clinical/exam/clsxrays.h"
#include "clinical/exam/frmpatientxray.h"
#include "clinical/exam/xrayfindings.h"
#include "clinical/exam/xraystudydialog.h"
#include "core/datasession.h"
#include "patient/patientwindow.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "shell/modpatientspinolog.h"
#include "support/scriptedmsgbox.h"
#include "support/testdatabase.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

// One patient's records saved on two workstations: this one, through its
// windows, and another one, through a connection of its own that saves its
// version first. Nothing the other workstation saved is lost: the General
// window's rows take both edits where they touch different columns, and any
// other save over a changed record is refused with a clear message, keeping
// the window open with its edits.
class tst_TwoWorkstations : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void generalRowMergesOrRefuses_data();
    void generalRowMergesOrRefuses();
    void policyAddedElsewhereIsNotAddedTwice();
    void diagnosisSetMergesOrRefuses_data();
    void diagnosisSetMergesOrRefuses();
    void complaintRecordAppendedElsewhereIsRefused();
    void palpationAddedElsewhereIsRefused();
    void xrayStudyChangedElsewhereIsRefused_data();
    void xrayStudyChangedElsewhereIsRefused();
    void aMergedSaveShowsWhatIsStored_data();
    void aMergedSaveShowsWhatIsStored();

private:
    PatientWindow *open(const QString &key);
    // The other workstation: a connection of its own to the public database.
    Db::Database &other();
    QVariantList column(const QString &sql, const QVariantList &values = {});
    void verifyRefused(PatientWindow *window);

    std::unique_ptr<ShellTestSession> m_test;
    std::unique_ptr<Db::Database> m_other;
};

namespace {

const QString Chart = u"W-200"_s;
const QString Refusal = u"was changed on another workstation since you opened it."_s;

// The findings record of the chart's one X-ray study, as its dialog stores it.
const QString ShownFindings = XrayFindings::Record({ u"shown"_s });

// What the other workstation does to the chart's one X-ray study while this
// one's study dialog shows it; this one then changes its region to Lumbar.
struct XrayCase
{
    QString elsewhere; // the other workstation's statement; empty: nothing
    QString refusal; // the message the save is refused with; empty: saved
    QVariantList stored; // "Area/Findings" of the chart's studies afterwards
};

} // namespace

Q_DECLARE_METATYPE(XrayCase)

void tst_TwoWorkstations::init()
{
    m_test = std::make_unique<ShellTestSession>();
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    Db::Database &db = *DataSession::current()->gPublicDB;
    db.execute(u"INSERT INTO \"SG_DP\" (\"Chart\", \"Status\", \"First\", \"Last\", \"Type\", "
               u"\"DOC\", \"DOB\", \"Sex\", \"Addr1\", \"City\") "
               u"VALUES (?, 'Active', 'Ada', 'Brook', 'CASH', 'AQ', ?, 'F', '1 Elm St', 'Salem')"_s,
        { Chart, QDateTime(QDate(1980, 5, 6), QTime(0, 0)) });
    db.execute(u"INSERT INTO \"tblFinancial\" (\"Chart\") VALUES (?)"_s, { Chart });
    m_test->openPatients({ Chart });
}

void tst_TwoWorkstations::cleanup()
{
    m_other.reset();
    m_test.reset();
}

PatientWindow *tst_TwoWorkstations::open(const QString &key)
{
    ShowPatientForm(key);
    return FindPatientWindow(Chart, key);
}

Db::Database &tst_TwoWorkstations::other()
{
    if (!m_other) {
        Db::Database &db = *DataSession::current()->gPublicDB;
        const TestDatabase *server = m_test->core().data().publicServer();
        m_other = server ? server->open() : Db::Database::openSqlite(db.name());
    }
    return *m_other;
}

QVariantList tst_TwoWorkstations::column(const QString &sql, const QVariantList &values)
{
    Db::Recordset rows = other().openRecordset(sql, Db::RecordsetType::Snapshot, values);
    QVariantList found;
    for (; !rows.eof(); rows.moveNext())
        found.append(rows.value(0));
    return found;
}

void tst_TwoWorkstations::verifyRefused(PatientWindow *window)
{
    const QStringList prompts = m_test->core().boxes().prompts();
    QVERIFY2(
        !prompts.isEmpty() && prompts.last().contains(Refusal), qPrintable(prompts.join(u'|')));
    QVERIFY(window->isVisible());
    QVERIFY2(window->isDirty(), "the user's edits are still there to be saved");
    QVERIFY(window->hasStaleRecord());
}

void tst_TwoWorkstations::generalRowMergesOrRefuses_data()
{
    QTest::addColumn<QString>("otherColumn");
    QTest::addColumn<QString>("otherValue");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("merged");
    QTest::newRow("second address line there, city here: both kept")
        << u"Addr2"_s << u"Suite 5"_s << u"cCity"_s << u"City"_s << u"Dover"_s << true;
    QTest::newRow("an unchanged field here does not undo the change there")
        << u"Last"_s << u"Brooks"_s << u"cAddress_0"_s << u"Addr1"_s << u"2 Oak Rd"_s << true;
    QTest::newRow("the city on both: refused")
        << u"City"_s << u"Lynn"_s << u"cCity"_s << u"City"_s << u"Dover"_s << false;
    QTest::newRow("the same value on both: nothing to lose")
        << u"City"_s << u"Dover"_s << u"cCity"_s << u"City"_s << u"Dover"_s << true;
}

void tst_TwoWorkstations::generalRowMergesOrRefuses()
{
    QFETCH(QString, otherColumn);
    QFETCH(QString, otherValue);
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, merged);

    QPointer<PatientWindow> window = open(u"General"_s);
    QVERIFY(window);
    auto *box = window->findChild<QLineEdit *>(field);
    QVERIFY(box);
    // The other workstation saves first, after this window showed the row.
    other().execute(u"UPDATE \"SG_DP\" SET \""_s + otherColumn + u"\" = ? WHERE \"Chart\" = ?"_s,
        { otherValue, Chart });
    box->selectAll();
    QTest::keyClicks(box, typed);
    QVERIFY(window->isDirty());
    m_test->core().boxes().clear();

    const bool saved = window->Update();
    const QString sql = u"SELECT \"%1\" FROM \"SG_DP\" WHERE \"Chart\" = ?"_s;
    if (merged) {
        QVERIFY2(saved, qPrintable(m_test->core().boxes().prompts().join(u'|')));
        QCOMPARE(column(sql.arg(otherColumn), { Chart }), QVariantList { otherValue });
        QCOMPARE(column(sql.arg(stored), { Chart }), QVariantList { typed });
        return;
    }
    QVERIFY(!saved);
    verifyRefused(window);
    QCOMPARE(column(sql.arg(otherColumn), { Chart }), QVariantList { otherValue });
    QCOMPARE(box->text(), typed);
    // The window's Undo reads the rows again: the other workstation's
    // version shows, and a save after it overwrites nothing unseen.
    auto *undo = window->findChild<QAbstractButton *>(u"cButton_0"_s);
    QVERIFY(undo);
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(box->text(), otherValue);
    QVERIFY(!window->isDirty());
    box->selectAll();
    QTest::keyClicks(box, typed);
    QVERIFY(window->Update());
    QCOMPARE(column(sql.arg(stored), { Chart }), QVariantList { typed });
}

void tst_TwoWorkstations::policyAddedElsewhereIsNotAddedTwice()
{
    QPointer<PatientWindow> window = open(u"General"_s);
    QVERIFY(window);
    QVERIFY(column(u"SELECT \"RecordID\" FROM \"tblThirdParty\" WHERE \"Chart\" = ?"_s, { Chart })
                .isEmpty());
    // The other workstation saved the patient first and so added the
    // responsible party's row.
    other().execute(
        u"INSERT INTO \"tblThirdParty\" (\"Chart\", \"SubFirst\") VALUES (?, 'Ann')"_s, { Chart });
    auto *city = window->findChild<QLineEdit *>(u"cCity"_s);
    city->selectAll();
    QTest::keyClicks(city, u"Dover"_s);
    QVERIFY2(window->Update(), qPrintable(m_test->core().boxes().prompts().join(u'|')));
    QCOMPARE(column(u"SELECT \"SubFirst\" FROM \"tblThirdParty\" WHERE \"Chart\" = ?"_s, { Chart }),
        QVariantList { u"Ann"_s });
    // Saved once more from the same window: still one row.
    city->selectAll();
    QTest::keyClicks(city, u"Lynn"_s);
    QVERIFY(window->Update());
    QCOMPARE(column(u"SELECT \"RecordID\" FROM \"tblThirdParty\" WHERE \"Chart\" = ?"_s, { Chart })
                 .size(),
        1);
}

// The other workstation saves the set after this one showed it: its code
// beside this user's narrative is merged; a narrative both typed is refused,
// and the user's edits stay.
void tst_TwoWorkstations::diagnosisSetMergesOrRefuses_data()
{
    QTest::addColumn<QString>("otherColumn");
    QTest::addColumn<QString>("otherValue");
    QTest::addColumn<bool>("refused");
    QTest::newRow("their code, my narrative: merged") << u"DX2"_s << u"TST2"_s << false;
    QTest::newRow("both the narrative: refused") << u"Narrative"_s << u"Sore back"_s << true;
}

void tst_TwoWorkstations::diagnosisSetMergesOrRefuses()
{
    QFETCH(QString, otherColumn);
    QFETCH(QString, otherValue);
    QFETCH(bool, refused);
    const QDateTime stamp(QDate(2026, 3, 2), QTime(10, 0));
    DataSession::current()->gPublicDB->execute(
        u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"CounterID\", \"DxDate\", \"DX1\", "
        u"\"DX2\", \"DX3\", \"Narrative\") VALUES (?, ?, ?, ?, 'TST1', '', '', '')"_s,
        { Chart, stamp, stamp, stamp });
    QPointer<PatientWindow> window = open(u"Diagnosis"_s);
    QVERIFY(window);
    auto *diagnosis = qobject_cast<frmPatDX *>(window.data());
    QVERIFY(diagnosis);
    other().execute(u"UPDATE \"tblDXSet\" SET \"%1\" = ? WHERE \"Chart\" = ?"_s.arg(otherColumn),
        { otherValue, Chart });
    auto *narrative = window->findChild<QPlainTextEdit *>(u"cNarrative"_s);
    QVERIFY(narrative);
    narrative->setFocus();
    QTest::keyClicks(narrative, u"Stiff neck"_s);
    QVERIFY(diagnosis->isSetChanged());
    m_test->core().boxes().clear();

    QTest::mouseClick(diagnosis->button(frmPatDX::SaveSet), Qt::LeftButton);
    // The other workstation's save stays either way.
    QCOMPARE(column(u"SELECT \"%1\" FROM \"tblDXSet\" WHERE \"Chart\" = ?"_s.arg(otherColumn),
                 { Chart }),
        QVariantList { otherValue });
    QCOMPARE(
        column(u"SELECT \"UID\" FROM \"tblDXSet\" WHERE \"Chart\" = ?"_s, { Chart }).size(), 1);
    if (!refused) {
        QVERIFY2(m_test->core().boxes().prompts().isEmpty(),
            qPrintable(m_test->core().boxes().prompts().join(u'|')));
        QVERIFY(!diagnosis->isSetChanged());
        QCOMPARE(column(u"SELECT \"Narrative\" FROM \"tblDXSet\" WHERE \"Chart\" = ?"_s, { Chart }),
            QVariantList { u"Stiff neck"_s });
        return;
    }
    verifyRefused(window);
    QVERIFY(diagnosis->isSetChanged());
    QCOMPARE(narrative->toPlainText(), u"Stiff neck"_s);
}

void tst_TwoWorkstations::complaintRecordAppendedElsewhereIsRefused()
{
    const QString opened = u"|HA~UC~~~0~0~< >< >< ><0><0>< >|"_s;
    const QString elsewhere = opened + u"|LB~UC~~~0~0~< >< >< ><0><0>< >|"_s;
    DataSession::current()->gPublicDB->execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", "
                                               u"\"Created\", \"Data\") VALUES (?, 'PC', ?, ?)"_s,
        { Chart, QDateTime(QDate(2026, 1, 5), QTime(9, 30)), opened });
    QPointer<PatientWindow> window = open(u"Subjective"_s);
    QVERIFY(window);
    // The other workstation adds its complaint as the newest record.
    other().execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") "
                    u"VALUES (?, 'PC', ?, ?)"_s,
        { Chart, QDateTime(QDate(2026, 1, 5), QTime(9, 45)), elsewhere });
    window->markModified();
    m_test->core().boxes().clear();

    QVERIFY(!window->Update());
    verifyRefused(window);
    const QString newest = u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = "
                           u"'PC' ORDER BY \"Created\" DESC, \"RecordID\" DESC"_s;
    QCOMPARE(column(newest, { Chart }).value(0).toString(), elsewhere);
    QCOMPARE(column(newest, { Chart }).size(), 2);
    // Undo shows the other workstation's record; saving it then is no loss.
    QTest::mouseClick(window->toolBarButton(ToolBarButton::Undo), Qt::LeftButton);
    QVERIFY(!window->hasStaleRecord());
    window->markModified();
    QVERIFY(window->Update());
    QVERIFY(column(newest, { Chart }).value(0).toString().contains(u"|LB~"_s));
}

void tst_TwoWorkstations::palpationAddedElsewhereIsRefused()
{
    QPointer<PatientWindow> window = open(u"Spinal"_s);
    QVERIFY(window);
    // The other workstation stores today's palpation after this window
    // showed an empty spine.
    other().execute(u"INSERT INTO \"tblPalpation\" (\"Chart\", \"ExamDate\", \"Findings\") "
                    u"VALUES (?, ?, 'elsewhere')"_s,
        { Chart, Clock::today().startOfDay().addSecs(3600) });
    window->markModified();
    m_test->core().boxes().clear();
    QVERIFY(!window->Update());
    verifyRefused(window);
    QCOMPARE(column(u"SELECT \"Findings\" FROM \"tblPalpation\" WHERE \"Chart\" = ?"_s, { Chart }),
        QVariantList { u"elsewhere"_s });
}

void tst_TwoWorkstations::xrayStudyChangedElsewhereIsRefused_data()
{
    // A study is one unit: any change stored there refuses the save here
    // whole, whichever column it touched.
    QTest::addColumn<XrayCase>("test");
    const QString changed
        = u"The X-ray study was changed on another workstation since you opened it. Your "
          "changes were not saved and are still shown; close the study and open it again to "
          "see that version."_s;
    QTest::newRow("findings there, region here: refused whole")
        << XrayCase { u"UPDATE \"tblXray\" SET \"Findings\" = 'elsewhere' WHERE \"Chart\" = ?"_s,
               changed, { u"Cervical/elsewhere"_s } };
    QTest::newRow("region on both: refused")
        << XrayCase { u"UPDATE \"tblXray\" SET \"Area\" = 'Thoracic' WHERE \"Chart\" = ?"_s,
               changed, { QString(u"Thoracic/"_s + ShownFindings) } };
    QTest::newRow("deleted there: refused as deleted, not stored again")
        << XrayCase { u"DELETE FROM \"tblXray\" WHERE \"Chart\" = ?"_s,
               u"The X-ray study was deleted on another workstation since you opened it. Your "
               "changes were not saved and are still shown."_s,
               {} };
    QTest::newRow("nothing changed there: saved")
        << XrayCase { QString(), QString(), { QString(u"Lumbar/"_s + ShownFindings) } };
}

void tst_TwoWorkstations::xrayStudyChangedElsewhereIsRefused()
{
    QFETCH(XrayCase, test);
    Db::Database &db = *DataSession::current()->gPublicDB;
    db.execute(u"INSERT INTO \"tblXray\" (\"Chart\", \"Date\", \"Area\", \"Findings\") "
               u"VALUES (?, ?, 'Cervical', ?)"_s,
        { Chart, QDateTime(QDate(2026, 3, 2), QTime(0, 0)), ShownFindings });
    QPointer<PatientWindow> window = open(u"Xray"_s);
    auto *xray = qobject_cast<frmPatientXRay *>(window.data());
    QVERIFY(xray);
    QStringList regionsShown;
    xray->library().setDialogDriver([&](XrayStudyDialog &dialog) {
        auto *region = dialog.findChild<QComboBox *>(u"cboRegion"_s);
        regionsShown.append(region->currentText());
        if (regionsShown.size() > 1)
            return int(QDialog::Rejected);
        // The other workstation stores its version while the study is open.
        if (!test.elsewhere.isEmpty())
            other().execute(test.elsewhere, { Chart });
        region->setCurrentText(u"Lumbar"_s);
        return int(QDialog::Accepted);
    });
    m_test->core().boxes().clear();
    xray->grid()->setCurrentIndex(xray->grid()->model()->index(0, 0));
    auto *edit = xray->findChild<QAbstractButton *>(u"cmdEdit"_s);
    edit->setEnabled(true);
    edit->click();
    const QStringList prompts = m_test->core().boxes().prompts();
    if (!test.refusal.isEmpty()) {
        QCOMPARE(prompts, QStringList { test.refusal });
        // The dialog came back with the user's edit, and nothing was written.
        QCOMPARE(regionsShown, (QStringList { u"Cervical"_s, u"Lumbar"_s }));
    } else {
        QCOMPARE(prompts, QStringList());
        QCOMPARE(regionsShown, QStringList { u"Cervical"_s });
    }
    QCOMPARE(
        column(u"SELECT \"Area\" || '/' || \"Findings\" FROM \"tblXray\" WHERE \"Chart\" = ?"_s,
            { Chart }),
        test.stored);
    // The list shows what is stored.
    QCOMPARE(xray->grid()->model()->rowCount(), int(test.stored.size()));
}

namespace {

// A window's record as stored first, what the other workstation then saves
// of one field, and the user's edit of another.
struct MergedSave
{
    QString key;
    // Bound to the chart, then to when it was stored at every other mark;
    // empty: the patient's rows alone.
    QString storedFirst;
    QString theirs; // bound to the chart
    QString theirControl;
    QString theirText; // what their control shows once this window saved
    QString myControl; // typed into
    QString typed;
};

// What a control shows, as the user reads it: a table's cells joined by "|".
QString shownText(const QWidget *control)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->toPlainText();
    if (const auto *box = qobject_cast<const QComboBox *>(control))
        return box->currentText();
    QStringList cells;
    if (const auto *view = qobject_cast<const QAbstractItemView *>(control)) {
        const QAbstractItemModel *model = view->model();
        for (int row = 0; model && row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column)
                cells.append(model->index(row, column).data().toString());
        }
    }
    return cells.join(u'|');
}

} // namespace

Q_DECLARE_METATYPE(MergedSave)

// Every kind of window whose save merges what another workstation saved
// meanwhile: after such a save the window shows the record as stored (their
// field and the user's own), stays clean, and closes without a question.
void tst_TwoWorkstations::aMergedSaveShowsWhatIsStored_data()
{
    QTest::addColumn<MergedSave>("save");
    QTest::newRow("General: their second address line, my city") << MergedSave { u"General"_s, {},
        u"UPDATE \"SG_DP\" SET \"Addr2\" = 'Suite 5' WHERE \"Chart\" = ?"_s, u"cAddress_1"_s,
        u"Suite 5"_s, u"cCity"_s, u"Dover"_s };
    QTest::newRow("policy: their subscriber, my claim number") << MergedSave { u"IC"_s,
        u"INSERT INTO \"tblThirdParty\" (\"Chart\", \"Created\", \"id\", \"ZOrder\") "
        u"VALUES (?, ?, 'HRB', 0)"_s,
        u"UPDATE \"tblThirdParty\" SET \"SubFirst\" = 'Ann' WHERE \"Chart\" = ?"_s,
        u"cInsuredFirst"_s, u"Ann"_s, u"cReferenceNumber"_s, u"C-77"_s };
    QTest::newRow("diagnosis set: their code, my narrative") << MergedSave { u"Diagnosis"_s,
        u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"CounterID\", "
        u"\"DxDate\", \"DX1\", \"DX2\", \"Narrative\") VALUES (?, ?, ?, ?, 'TST1', '', '')"_s,
        u"UPDATE \"tblDXSet\" SET \"DX2\" = 'TST2' WHERE \"Chart\" = ?"_s, u"cDBDxSet"_s, u"TST2"_s,
        u"cNarrative"_s, u"Stiff neck"_s };
    QTest::newRow("family history: their marital status, my impairments")
        << MergedSave { u"FamilyHistory"_s,
               u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") "
               u"VALUES (?, 'FMLY', ?, '')"_s,
               u"UPDATE \"SG_DP\" SET \"MARSTAT\" = 'Married' WHERE \"Chart\" = ?"_s, u"cMarital"_s,
               u"Married"_s, u"cPhysicalImpair"_s, u"Uses a cane"_s };
}

void tst_TwoWorkstations::aMergedSaveShowsWhatIsStored()
{
    QFETCH(MergedSave, save);
    if (!save.storedFirst.isEmpty()) {
        QVariantList values { Chart };
        const QDateTime stored(QDate(2026, 3, 2), QTime(10, 0));
        while (values.size() < save.storedFirst.count(u'?'))
            values.append(stored);
        DataSession::current()->gPublicDB->execute(save.storedFirst, values);
    }
    QPointer<PatientWindow> window = open(save.key);
    QVERIFY(window);
    // Pages made when first shown are looked at once.
    if (auto *tabs = window->findChild<QTabWidget *>(u"cTab"_s)) {
        for (int page = tabs->count() - 1; page >= 0; --page)
            tabs->setCurrentIndex(page);
    }
    auto *theirs = window->findChild<QWidget *>(save.theirControl);
    auto *mine = window->findChild<QWidget *>(save.myControl);
    QVERIFY2(theirs, qPrintable(save.theirControl));
    QVERIFY2(mine, qPrintable(save.myControl));
    QVERIFY(!shownText(theirs).contains(save.theirText));
    other().execute(save.theirs, { Chart });

    mine->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(mine))
        line->selectAll();
    QTest::keyClicks(mine, save.typed);
    const QString typed = shownText(mine);
    QVERIFY(window->isDirty());
    ScriptedMsgBox &boxes = m_test->core().boxes();
    boxes.clear();
    if (auto *diagnosis = qobject_cast<frmPatDX *>(window.data()))
        QTest::mouseClick(diagnosis->button(frmPatDX::SaveSet), Qt::LeftButton);
    else
        QVERIFY(window->Update());
    QVERIFY2(boxes.prompts().isEmpty(), qPrintable(boxes.prompts().join(u'|')));

    // Their value and the user's, as stored, with nothing marked changed.
    QVERIFY2(shownText(theirs).contains(save.theirText), qPrintable(shownText(theirs)));
    QCOMPARE(shownText(mine), typed);
    QVERIFY(!window->isDirty());
    // Leaving asks nothing: nothing is left unsaved.
    QVERIFY(window->closeWindow());
    QVERIFY2(boxes.prompts().isEmpty(), qPrintable(boxes.prompts().join(u'|')));
}

QTEST_MAIN(tst_TwoWorkstations)
#include "tst_twoworkstations.moc"
