// SPDX-License-Identifier: GPL-2.0-or-later
#include "referraltest.h"

#include "demographics/chartlookup.h"
#include "demographics/frmselectpatient.h"
#include "platform/widgets/unboundgrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// The patient picker: its searches as the user types them, what it hands
// back, and the two chart look-ups of the General window built on it.
class tst_PatientPicker : public QObject
{
    Q_OBJECT

private slots:
    void search_data();
    void search();
    void okHandsBackChartAndName();
    void noChoiceWithoutARow();
    void chartKeys_data();
    void chartKeys();
    void findChart_data();
    void findChart();
    void storedChartNotOnFileIsKept();
    void selectChart();
};

namespace {

template<typename T> T *child(QWidget *parent, const char *name)
{
    auto *found = parent->findChild<T *>(QLatin1String(name));
    Q_ASSERT_X(found, "child", name);
    return found;
}

QStringList gridCharts(frmSelectPatient &picker)
{
    auto *grid = child<UnboundGrid>(&picker, "cFindPatient");
    QStringList charts;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        charts.append(grid->model()->index(row, 0).data().toString());
    return charts;
}

} // namespace

void tst_PatientPicker::search_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("lookup");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("charts");
    QTest::addColumn<QString>("shown");
    QTest::newRow("name with blanks around the slash")
        << u"cName"_s << u"smi / jo"_s << 0 << u"All"_s << QStringList { u"2024-00017"_s }
        << u"Smi/Jo"_s;
    QTest::newRow("name, every status")
        << u"cName"_s << u"smi"_s << 0 << u"All"_s
        << QStringList { u"2024-00017"_s, u"2024-00018"_s } << u"Smi"_s;
    QTest::newRow("name, Active takes PRN and New Patient")
        << u"cName"_s << u"zed"_s << 0 << u"Active"_s
        << QStringList { u"T-1"_s, u"T-6"_s, u"T-7"_s } << u"Zed"_s;
    QTest::newRow("apostrophe literally")
        << u"cName"_s << u"o'b"_s << 0 << u"All"_s << QStringList { u"T-3"_s } << u"O'b"_s;
    QTest::newRow("percent literally")
        << u"cName"_s << u"50%"_s << 0 << u"All"_s << QStringList { u"T-4"_s } << u"50%"_s;
    QTest::newRow("underscore literally")
        << u"cName"_s << u"a_b"_s << 0 << u"All"_s << QStringList { u"T-5"_s } << u"A_b"_s;
    QTest::newRow("chart") << u"cChart"_s << u"2024-00018"_s << 0 << u"All"_s
                           << QStringList { u"2024-00018"_s } << u"2024-00018"_s;
    QTest::newRow("chart number of the last fifteen years, Active")
        << u"cChart"_s << u"/12"_s << 0 << u"Active"_s << QStringList { u"2019-00012"_s }
        << u"/00012"_s;
    QTest::newRow("additional chart")
        << u"cChart"_s << u"old"_s << 1 << u"All"_s << QStringList { u"2024-00018"_s } << u"old"_s;
    QTest::newRow("X-ray number") << u"cChart"_s << u"X-1"_s << 2 << u"All"_s
                                  << QStringList { u"2024-00017"_s } << u"X-1"_s;
    QTest::newRow("home phone") << u"cChart"_s << u"555"_s << 3 << u"Inactive"_s
                                << QStringList { u"T-1"_s, u"T-6"_s } << u"555"_s;
    QTest::newRow("part of an SSN")
        << u"cChart"_s << u"2345"_s << 4 << u"All"_s << QStringList { u"T-3"_s } << u"2345"_s;
    QTest::newRow("no one by that name")
        << u"cName"_s << u"qqq"_s << 0 << u"All"_s << QStringList {} << u"Qqq"_s;
    QTest::newRow("SSN underscore literally")
        << u"cChart"_s << u"1_3"_s << 4 << u"All"_s << QStringList { u"T-7"_s } << u"1_3"_s;
}

void tst_PatientPicker::search()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, lookup);
    QFETCH(QString, status);
    QFETCH(QStringList, charts);
    QFETCH(QString, shown);
    ReferralTestSession session;
    FRONTDESK_REQUIRE_SESSION(session);
    frmSelectPatient picker;
    picker.show();
    auto *name = child<QLineEdit>(&picker, "cName");
    auto *number = child<QLineEdit>(&picker, "cChart");
    name->setText(u"left over"_s);
    number->setText(u"left over"_s);
    child<QComboBox>(&picker, "cLookupType")->setCurrentIndex(lookup);
    child<QComboBox>(&picker, "cStatus")->setCurrentText(status);

    auto *searched = box == u"cName"_s ? name : number;
    searched->setText(typed);
    QTest::keyClick(searched, Qt::Key_Return);

    QCOMPARE(gridCharts(picker), charts);
    QCOMPARE(searched->text(), shown);
    // The status bar ends on the outcome: a search without a match says so.
    QCOMPARE(fakeShell().log.constLast(),
        charts.isEmpty() ? u"status No patient matches the search."_s : u"status Ready"_s);
    // The other box is emptied, so that a repeated search is of the same kind.
    QCOMPARE((searched == name ? number : name)->text(), QString());
}

void tst_PatientPicker::okHandsBackChartAndName()
{
    ReferralTestSession session;
    FRONTDESK_REQUIRE_SESSION(session);
    frmSelectPatient picker;
    picker.show();
    QVERIFY(!picker.OK());
    auto *name = child<QLineEdit>(&picker, "cName");
    name->setText(u"smi/jo"_s);
    QTest::keyClick(name, Qt::Key_Return);
    auto *grid = child<UnboundGrid>(&picker, "cFindPatient");
    grid->moveFirst();
    QTest::keyClick(grid, Qt::Key_Return);

    QVERIFY(picker.OK());
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QCOMPARE(picker.Chart(), u"2024-00017"_s);
    QCOMPARE(picker.FullName(), u"Dr. Jo Q. Smi Jr"_s);

    // Cancel afterwards takes the choice back.
    picker.show();
    child<QPushButton>(&picker, "cCmd_1")->click();
    QVERIFY(!picker.OK());
    QCOMPARE(picker.Chart(), QString());
    QCOMPARE(picker.FullName(), QString());
}

void tst_PatientPicker::noChoiceWithoutARow()
{
    ReferralTestSession session;
    FRONTDESK_REQUIRE_SESSION(session);
    frmSelectPatient picker;
    picker.show();
    auto *name = child<QLineEdit>(&picker, "cName");
    name->setText(u"nobody"_s);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(gridCharts(picker), QStringList());
    QCOMPARE(session.patients().beeps(), 1);
    QCOMPARE(name->selectedText(), u"Nobody"_s);

    child<QPushButton>(&picker, "cCmd_0")->click();
    QVERIFY(picker.isVisible());
    QVERIFY(!picker.OK());

    // The frame's close box is no choice either.
    picker.close();
    QVERIFY(!picker.isVisible());
    QVERIFY(!picker.OK());
}

void tst_PatientPicker::chartKeys_data()
{
    QTest::addColumn<int>("lookup");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    QTest::newRow("chart: upper case, blank and star dropped")
        << 0 << u"ab *1/2"_s << u"AB1/2"_s << 2;
    QTest::newRow("SSN: every character") << 4 << u"ab *1/2"_s << u"ab *1/2"_s << 0;
}

void tst_PatientPicker::chartKeys()
{
    QFETCH(int, lookup);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    ReferralTestSession session;
    FRONTDESK_REQUIRE_SESSION(session);
    frmSelectPatient picker;
    picker.show();
    child<QComboBox>(&picker, "cLookupType")->setCurrentIndex(lookup);
    auto *number = child<QLineEdit>(&picker, "cChart");
    QTest::keyClicks(number, typed);
    QCOMPARE(number->text(), shown);
    QCOMPARE(session.patients().beeps(), beeps);
}

void tst_PatientPicker::findChart_data()
{
    QTest::addColumn<QString>("chart");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("chartShown");
    QTest::addColumn<QString>("nameShown");
    QTest::newRow("on file") << u"2024-00017"_s << true << u"2024-00017"_s << u"Dr. Jo Q. Smi Jr"_s;
    QTest::newRow("letter case as stored") << u"t-3"_s << true << u"T-3"_s << u"Pat O'Brien"_s;
    QTest::newRow("not on file: chart emptied, name kept")
        << u"2024-99999"_s << false << QString() << u"earlier name"_s;
    QTest::newRow("double quote is only a character")
        << u"T\"-3"_s << false << QString() << u"earlier name"_s;
}

void tst_PatientPicker::findChart()
{
    QFETCH(QString, chart);
    QFETCH(bool, found);
    QFETCH(QString, chartShown);
    QFETCH(QString, nameShown);
    ReferralTestSession session;
    FRONTDESK_REQUIRE_SESSION(session);
    QLineEdit chartBox(u"earlier chart"_s);
    QLineEdit nameBox(u"earlier name"_s);
    QCOMPARE(FindChart(chart, &chartBox, &nameBox), found);
    QCOMPARE(chartBox.text(), chartShown);
    QCOMPARE(nameBox.text(), nameShown);
    QVERIFY2(session.boxes().shown().isEmpty(), "a chart not on file is no error");
}

void tst_PatientPicker::storedChartNotOnFileIsKept()
{
    ReferralTestSession session;
    FRONTDESK_REQUIRE_SESSION(session);
    QLineEdit chartBox;
    QLineEdit nameBox(u"earlier name"_s);
    QVERIFY(!ShowStoredChart(u"2001-00001"_s, &chartBox, &nameBox));
    QCOMPARE(chartBox.text(), u"2001-00001"_s);
    QCOMPARE(nameBox.text(), u"(not on file)"_s);
    QVERIFY(ShowStoredChart(u"T-1"_s, &chartBox, &nameBox));
    QCOMPARE(nameBox.text(), u"Alma Zed"_s);
}

void tst_PatientPicker::selectChart()
{
    ReferralTestSession session;
    FRONTDESK_REQUIRE_SESSION(session);
    QWidget window;
    auto *chartBox = new QLineEdit(u"T-1"_s, &window);
    auto *nameBox = new QLineEdit(u"Alma Zed"_s, &window);
    window.show();

    // Cancelled: both boxes stay.
    whenModal([](QWidget *dialog) { child<QPushButton>(dialog, "cCmd_1")->click(); });
    SelectChart(chartBox, nameBox);
    QCOMPARE(chartBox->text(), u"T-1"_s);
    QCOMPARE(nameBox->text(), u"Alma Zed"_s);

    // Confirmed: the chosen patient; each use starts from a fresh dialog.
    int fresh = 0;
    whenModal([&fresh](QWidget *dialog) {
        auto *name = child<QLineEdit>(dialog, "cName");
        if (name->text().isEmpty()
            && child<QComboBox>(dialog, "cStatus")->currentText() == u"All"_s)
            ++fresh;
        name->setText(u"o'brien"_s);
        QTest::keyClick(name, Qt::Key_Return);
        child<UnboundGrid>(dialog, "cFindPatient")->moveFirst();
        child<QPushButton>(dialog, "cCmd_0")->click();
    });
    SelectChart(chartBox, nameBox);
    QCOMPARE(fresh, 1);
    QCOMPARE(chartBox->text(), u"T-3"_s);
    QCOMPARE(nameBox->text(), u"Pat O'Brien"_s);
    QVERIFY(!window.findChild<frmSelectPatient *>());
}

QTEST_MAIN(tst_PatientPicker)
#include "tst_patientpicker.moc"
