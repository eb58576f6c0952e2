// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "patient/modpatient.h"
#include "patient/patientpanel.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// The front desk's patient panel: its controls, what a refresh writes into
// them for one and for several open patients, switching to another open
// patient from its row, and the main window's controls that follow.
class tst_PatientPanel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared, and a slot whose name ends in _data fills
    // the table for the slot of the same name without the suffix.
    void controlNames();
    void listsShowTheirLines_data();
    void listsShowTheirLines();
    void onePatient();
    void otherOpenPatients();
    void switchFromTheRow();
    void folderClosesTheCurrentPatient();
    void mainWindowFollows();
    void emptyPanel();
};

namespace {

// Chart numbers of patients the test session must supply: the tests below open them without
// inserting their rows, and compare names, phones and balances with what is on file.
const QString Lydia = u"2024-00001"_s;
const QString Tomasz = u"2024-00002"_s;
const QString Marisol = u"2024-00003"_s;

// Gives the texts in row order, so that one comparison checks the number of lines, their wording
// and their order.
QStringList listItems(const QListWidget *list)
{
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items.append(list->item(row)->text());
    return items;
}

// The main window's controls, as the shell registers them.
struct MainWindow
{
    // The struct owns its controls and controls() lends out their addresses, so those pointers are
    // good only while this object lives.
    QAction exit { u"Exit"_s };
    QAction close { u"Close Patient"_s };
    QAction closeAll { u"Close All Patients"_s };
    QAction docs { u"Document Processing"_s };
    QAction mail { u"Send Email"_s };
    QAction general { u"General"_s };
    // There are two kinds of separator: an ordinary action whose text is a dash, and a real
    // separator action. A refresh has to recognize both.
    QAction dash { u"-"_s };
    QAction separator;
    QAction rom { u"ROM"_s };
    QAction newPatient { u"New Patient"_s };
    QWidget quaddle;
    QWidget verticalMenu;
    // The group numbers passed to setVMPatGroup, in the order of the calls.
    QList<int> groups;

    MainWindow()
    {
        separator.setSeparator(true);
        // Actions start enabled. With both separators disabled here, a refresh that enabled them
        // along with the other items would be caught in mainWindowFollows().
        dash.setEnabled(false);
        separator.setEnabled(false);
    }
    MainWindowPatientControls controls()
    {
        MainWindowPatientControls c;
        c.mnuFileExit = &exit;
        c.mnuFileClosePatient = &close;
        c.mnuFileCloseAllPatient = &closeAll;
        c.mnuPatientDocProcessing = &docs;
        c.mnuPatientSendMail = &mail;
        // The two separators stand between two ordinary items, so one list shows both treatments.
        c.mnuPatientItem = { &general, &dash, &separator, &rom };
        c.cQuaddle = &quaddle;
        c.VMPat = &verticalMenu;
        // This is a callback rather than a widget, so the test can count the calls as well as see
        // the last group.
        c.setVMPatGroup = [this](int group) { groups.append(group); };
        c.mnuFileNewPatient = &newPatient;
        return c;
    }
};

} // namespace

// Needs no session or database: a bare panel must already have its controls, captions and layout.
void tst_PatientPanel::controlNames()
{
    PatientPanel panel;
    QStringList names { u"cActivePatient"_s, u"cAlert"_s, u"cListActiveCarriers"_s, u"cFolder_0"_s,
        u"cFolder_1"_s, u"cLabel_2"_s, u"cLabel_5"_s };
    // With these loops the list has 7 + 3 + 8 + 2 = 20 names. They are object names, which the
    // lookup below goes by.
    for (int i = 0; i < 3; ++i)
        names.append(u"cDisPat_%1"_s.arg(i));
    for (int i = 0; i < 8; ++i)
        names.append(u"cActPat_%1"_s.arg(i));
    for (int i = 0; i < 2; ++i)
        names.append(u"cPulledPatients_%1"_s.arg(i));
    for (const QString &name : std::as_const(names))
        QVERIFY2(panel.findChild<QWidget *>(name), qPrintable(name));
    QCOMPARE(panel.cLabel(2)->text(), u"Next Appointment"_s);
    QCOMPARE(panel.cLabel(5)->text(), u"Copay; Active Insurance Carriers;"_s);
    QCOMPARE(panel.cActPat(3)->text(), u"Pat"_s);
    QCOMPARE(panel.cActPat(4)->text(), u"Ins"_s);
    QCOMPARE(panel.cActPat(5)->text(), u"Total"_s);
    QCOMPARE(panel.cActPat(6)->text(), u"Last Pat. Pymt:"_s);
    QCOMPARE(panel.cActPat(7)->text(), u"Last Ins. Pymt:"_s);
    // The buddy ties the caption to the list, so the caption's shortcut and assistive technology
    // lead to it.
    QCOMPARE(panel.cLabel(5)->buddy(), panel.cListActiveCarriers());
    // The frame sits inside the panel; the carrier list and the row outside it.
    QVERIFY(panel.cActivePatient()->isAncestorOf(panel.cAlert()));
    QVERIFY(panel.cActivePatient()->isAncestorOf(panel.cDisPat(2)));
    QVERIFY(!panel.cActivePatient()->isAncestorOf(panel.cListActiveCarriers()));
    QVERIFY(!panel.cActivePatient()->isAncestorOf(panel.cPulledPatients(0)));
    // The current patient's folder is in the frame, reached by Tab.
    QVERIFY(panel.cActivePatient()->isAncestorOf(panel.cFolder(1)));
    // The policy is a set of flags, so the Tab bit is tested rather than the whole value; a policy
    // that also takes clicks passes.
    QVERIFY(panel.cFolder(1)->focusPolicy() & Qt::TabFocus);
    QVERIFY(!panel.cFolder(1)->accessibleName().isEmpty());
}

// A refresh writes each list's lines; one that already shows them is left
// as it is (not filled, laid out and painted again), and any other shows
// exactly the new lines, whatever it showed before.
void tst_PatientPanel::listsShowTheirLines_data()
{
    // shown is what the list holds beforehand, lines is what the refresh writes, and filledAgain
    // says whether the list's model must be reset for it.
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("filledAgain");

    const QStringList two { u"$20.00; Keystone Mutual (KM1); Primary;"_s,
        u"10%; Harbor Health (HH2); Secondary;"_s };
    QTest::newRow("the same lines") << two << two << false;
    // Two empty rows are not the same as no rows: the summary list has empty lines of its own, and
    // they must count as lines already shown.
    QTest::newRow("the same empty lines")
        << QStringList { QString(), QString() } << QStringList { QString(), QString() } << false;
    QTest::newRow("none, still none") << QStringList() << QStringList() << false;
    QTest::newRow("a line changed")
        << two << QStringList { two.at(0), u"15%; Harbor Health (HH2); Secondary;"_s } << true;
    // The count and the set of lines agree here, so only a comparison row by row sees the
    // difference.
    QTest::newRow("the same lines in another order")
        << two << QStringList { two.at(1), two.at(0) } << true;
    // This row and the next have one list as the start of the other. A comparison that stopped at
    // the shorter one would take them for equal.
    QTest::newRow("a line fewer") << two << QStringList { two.at(0) } << true;
    QTest::newRow("a line more") << QStringList { two.at(0) } << two << true;
    QTest::newRow("all gone") << two << QStringList() << true;
    QTest::newRow("an empty line become text")
        << QStringList { QString() } << QStringList { two.at(0) } << true;
}

void tst_PatientPanel::listsShowTheirLines()
{
    QFETCH(QStringList, shown);
    QFETCH(QStringList, lines);
    QFETCH(bool, filledAgain);

    PatientPanel panel;
    for (QListWidget *list : { panel.cAlert(), panel.cListActiveCarriers() }) {
        // The lines go straight into the widget, not through showLines(), so showLines() has to
        // compare with what the list really holds and not with a remembered copy.
        list->addItems(shown);
        // Filling the list again deletes its items, so this pointer is compared below only where
        // no refill is expected.
        QListWidgetItem *first = list->count() > 0 ? list->item(0) : nullptr;
        // The spy is created after the setup, so that it counts resets from showLines() and
        // layOutLists() alone.
        QSignalSpy reset(list->model(), &QAbstractItemModel::modelReset);
        panel.showLines(list, lines);
        panel.layOutLists();
        QCOMPARE(listItems(list), lines);
        // Whether a reset happened matters, not how many did.
        QCOMPARE(reset.count() > 0, filledAgain);
        // The same item object in the first row shows that the list was kept, not cleared and
        // given equal text. For two empty lists both sides are null.
        if (!filledAgain)
            QCOMPARE(list->count() > 0 ? list->item(0) : nullptr, first);
    }
    QCOMPARE(listItems(panel.cAlert()), listItems(panel.cListActiveCarriers()));
}

void tst_PatientPanel::onePatient()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // Today is fixed at 1 March 2024, so that the appointments of 5 March and 1 April both lie
    // ahead and the nearer one is the next.
    Clock::Override clock(QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
    test.db().execute(u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Apt\", \"Status\") VALUES "
                      "(?, ?, 0), (?, ?, 0)"_s,
        { Lydia, QDateTime(QDate(2024, 3, 5), QTime(14, 30)), Lydia,
            QDateTime(QDate(2024, 4, 1), QTime(9, 0)) });
    // Set up before the patient is opened, so that the single signal expected below is the one
    // from opening.
    QSignalSpy changed(&patientSession(), &PatientSession::patientsChanged);
    // isVisible() is true only when the parents are shown too, so the panel has to be on screen
    // before the checks below.
    test.panel().show();

    QVERIFY(OpenPatient(Lydia, false));
    PatientPanel &panel = test.panel();
    QVERIFY(panel.cActivePatient()->isVisible());
    QVERIFY(panel.cLabel(5)->isVisible());
    QVERIFY(panel.cListActiveCarriers()->isVisible());
    QCOMPARE(panel.cActivePatient()->title(), u"Ms. Lydia R. Ostrander 2024-00001"_s);
    QCOMPARE(panel.cDisPat(0)->text(), u"(503) 555-1001"_s);
    QCOMPARE(panel.cDisPat(1)->text(), u"(503) 555-0188 x12"_s);
    QCOMPARE(panel.cDisPat(2)->text(), u"Tue, Mar 5, 02:30p"_s);
    QCOMPARE(panel.cActPat(0)->text(), u"$45.00"_s);
    QCOMPARE(panel.cActPat(1)->text(), u"$120.00"_s);
    // The total is the sum of the two before it: 45 + 120 = 165.
    QCOMPARE(panel.cActPat(2)->text(), u"$165.00"_s);
    // The alert list has four rows however many of them carry text.
    QCOMPARE(panel.cAlert()->count(), 4);
    QCOMPARE(listItems(panel.cListActiveCarriers()),
        QStringList { u"$25; Bluestem Mutual Health (BSM); Primary;"_s });
    // With one patient open there is nobody to switch to, so the picture and both labels of the
    // row stay hidden.
    QVERIFY(!panel.cFolder(0)->isVisible());
    QVERIFY(!panel.cPulledPatients(0)->isVisible());
    QVERIFY(!panel.cPulledPatients(1)->isVisible());
    QVERIFY(
        test.shell().log.contains(u"voice note 2024-00001|Ms. Lydia R. Ostrander 2024-00001"_s));
    // Opening a patient announces the change once, not once for each part of the panel.
    QCOMPARE(changed.count(), 1);

    // A patient without a next appointment shows none.
    test.db().execute(u"DELETE FROM \"tblAppointment\" WHERE \"Chart\" = ?"_s, { Tomasz });
    // The patient just opened becomes the current one, so the date of the patient before must be
    // cleared from the label.
    QVERIFY(OpenPatient(Tomasz, false));
    QCOMPARE(panel.cDisPat(2)->text(), QString());
    QCOMPARE(panel.cAlert()->item(0)->text(), u"NO APPOINTMENT SCHEDULED"_s);
}

// The panel is not shown in this test, so it asks isHidden(), the widget's own state, where
// isVisible() would be false throughout.
void tst_PatientPanel::otherOpenPatients()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    for (const QString &chart : { Lydia, Tomasz, Marisol })
        QVERIFY(OpenPatient(chart, false));
    // Positions count from 0 in the order of opening, so 1 is the second patient. The refresh that
    // follows writes the change into the panel.
    patientSession().setActivePatient(1);
    RefreshPatientPanel();
    PatientPanel &panel = test.panel();
    QVERIFY(!panel.cFolder(0)->isHidden());
    QCOMPARE(panel.cActivePatient()->title(), u"Mr. Tomasz J. Wierzbicki 2024-00002"_s);
    QCOMPARE(panel.cPulledPatients(0)->text(), u"Ms. Lydia R. Ostrander 2024-00001"_s);
    // Tag holds the patient's position among the open ones, not the label's place in the row. With
    // position 1 current, the two labels carry 0 and 2.
    QCOMPARE(panel.cPulledPatients(0)->property("Tag").toString(), u"0"_s);
    QCOMPARE(panel.cPulledPatients(1)->text(), u"Ms. Marisol A. Quintanar 2024-00003"_s);
    QCOMPARE(panel.cPulledPatients(1)->property("Tag").toString(), u"2"_s);
    QVERIFY(!panel.cPulledPatients(1)->isHidden());

    // Two open: one label, the other empty and hidden.
    QVERIFY(ClosePatient());
    // Closing position 1 moves the third patient down to it, and that patient becomes current.
    QCOMPARE(panel.cActivePatient()->title(), u"Ms. Marisol A. Quintanar 2024-00003"_s);
    QCOMPARE(panel.cPulledPatients(0)->text(), u"Ms. Lydia R. Ostrander 2024-00001"_s);
    QVERIFY(panel.cPulledPatients(1)->isHidden());
    // An emptied Tag leaves no position behind from when three patients were open.
    QCOMPARE(panel.cPulledPatients(1)->property("Tag").toString(), QString());
    QVERIFY(ClosePatient());
    QVERIFY(panel.cFolder(0)->isHidden());
    QVERIFY(panel.cPulledPatients(0)->isHidden());
}

void tst_PatientPanel::switchFromTheRow()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    for (const QString &chart : { Lydia, Tomasz, Marisol })
        QVERIFY(OpenPatient(chart, false));
    patientSession().setActivePatient(1);
    RefreshPatientPanel();
    PatientPanel &panel = test.panel();
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    // The second label carries Tag 2, so position 2 becomes current and the row then lists
    // positions 0 and 1.
    QTest::mouseDClick(panel.cPulledPatients(1), Qt::LeftButton);
    // QCOMPARE wants the same type on both sides, hence the qint16.
    QCOMPARE(patientSession().gActivePatient(), qint16(2));
    QCOMPARE(panel.cActivePatient()->title(), u"Ms. Marisol A. Quintanar 2024-00003"_s);
    QCOMPARE(panel.cPulledPatients(0)->text(), u"Ms. Lydia R. Ostrander 2024-00001"_s);
    QCOMPARE(panel.cPulledPatients(1)->text(), u"Mr. Tomasz J. Wierzbicki 2024-00002"_s);

    // The keyboard does the same.
    panel.cPulledPatients(0)->setFocus();
    // The first label now stands for position 0, so Return makes that patient current.
    QTest::keyClick(panel.cPulledPatients(0), Qt::Key_Return);
    QCOMPARE(patientSession().gActivePatient(), qint16(0));
    QCOMPARE(panel.cActivePatient()->title(), u"Ms. Lydia R. Ostrander 2024-00001"_s);
}

void tst_PatientPanel::folderClosesTheCurrentPatient()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    for (const QString &chart : { Lydia, Tomasz })
        QVERIFY(OpenPatient(chart, false));
    PatientPanel &panel = test.panel();
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    // The other-patients picture does nothing.
    QTest::mouseDClick(panel.cFolder(0), Qt::LeftButton);
    QCOMPARE(patientSession().gOpenPatientCount(), qint16(2));

    // The current patient's folder closes that patient; the other is current.
    QVERIFY(panel.cFolder(1)->isVisible());
    // The patient opened last is current, so this closes position 1 and leaves the first patient.
    QTest::mouseDClick(panel.cFolder(1), Qt::LeftButton);
    QCOMPARE(patientSession().gOpenPatientCount(), qint16(1));
    QCOMPARE(panel.cActivePatient()->title(), u"Ms. Lydia R. Ostrander 2024-00001"_s);

    // Enter on it does the same from the keyboard.
    QTest::keyClick(panel.cFolder(1), Qt::Key_Return);
    QCOMPARE(patientSession().gOpenPatientCount(), qint16(0));
    QVERIFY(panel.cActivePatient()->isHidden());
}

void tst_PatientPanel::mainWindowFollows()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    MainWindow window;
    patientSession().setMainWindowControls(window.controls());
    // A refresh with nobody open gives the starting state that the later checks are set against.
    RefreshPatientPanel();
    QVERIFY(window.exit.isEnabled());
    QVERIFY(!window.close.isEnabled());
    QVERIFY(!window.general.isEnabled());
    QVERIFY(!window.quaddle.isEnabled());
    // Exactly one call: registering the controls and refreshing once choose the group a single
    // time.
    QCOMPARE(window.groups, QList<int> { 2 });

    QVERIFY(OpenPatient(Lydia, false));
    // Exit goes the opposite way to the other controls: it is off while a patient is open.
    QVERIFY(!window.exit.isEnabled());
    for (QAction *action : { &window.close, &window.closeAll, &window.docs, &window.mail,
             &window.general, &window.rom, &window.newPatient })
        QVERIFY2(action->isEnabled(), qPrintable(action->text()));
    QVERIFY(window.quaddle.isEnabled());
    QVERIFY(!window.verticalMenu.isHidden());
    // Separators are left as they are.
    QVERIFY(!window.dash.isEnabled());
    QVERIFY(!window.separator.isEnabled());

    // New Patient stays on with two open and goes off with three, which is as many as the panel
    // can show: the current one and two in the row.
    QVERIFY(OpenPatient(Tomasz, false));
    QVERIFY(window.newPatient.isEnabled());
    QVERIFY(OpenPatient(Marisol, false));
    QVERIFY(!window.newPatient.isEnabled());

    QVERIFY(CloseAllPatients());
    QVERIFY(window.exit.isEnabled());
    // New Patient is not in this list, because closing everybody turns it on again.
    for (QAction *action : { &window.close, &window.closeAll, &window.docs, &window.mail,
             &window.general, &window.rom })
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    QVERIFY(window.newPatient.isEnabled());
    QVERIFY(!window.quaddle.isEnabled());
    QVERIFY(window.verticalMenu.isHidden());
    // Opening and closing may have added calls in between, so only the last group is compared.
    QCOMPARE(window.groups.last(), 2);
}

void tst_PatientPanel::emptyPanel()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    QVERIFY(OpenPatient(Lydia, false));
    // Emptied here so that the recorder's entry found below comes from closing the patient, not
    // from anything earlier.
    test.shell().log.clear();
    QVERIFY(ClosePatient());
    PatientPanel &panel = test.panel();
    QVERIFY(panel.cActivePatient()->isHidden());
    QVERIFY(panel.cLabel(5)->isHidden());
    QVERIFY(panel.cListActiveCarriers()->isHidden());
    QCOMPARE(panel.cActivePatient()->title(), QString());
    // The recorder goes back to its unassigned context.
    QVERIFY(test.shell().log.contains(u"voice note |"_s));

    // Without a panel the table and the main window still follow.
    patientSession().setPatientPanel(nullptr);
    test.db().execute(u"DELETE FROM \"tblAppointment\" WHERE \"Chart\" = ?"_s, { Tomasz });
    QVERIFY(OpenPatient(Tomasz, false));
    QCOMPARE(patientSession().activeEntry()->Summary[0], u"NO APPOINTMENT SCHEDULED"_s);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_PatientPanel)
#include "tst_patientpanel.moc"
