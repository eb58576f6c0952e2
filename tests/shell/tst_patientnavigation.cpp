// SPDX-License-Identifier: GPL-2.0-or-later
// The quick ways to the current patient's windows: the vertical menu of the
// left panel with its sections, and the Patient menu.
#include "shelltestsession.h"

#include "core/datasession.h"
#include "core/openpatienttable.h"
#include "patient/patientwindow.h"
#include "platform/db/database.h"
#include "shell/clstbsections.h"
#include "shell/frmmdi.h"
#include "shell/modpatientspinolog.h"
#include "shell/patientverticalmenu.h"
#include "shell/verticalmenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every key the menus open, served by a plain window so that no folder's
// data is needed.
const QStringList MenuKeys = { u"General"_s, u"SOAPNotes"_s, u"Subjective"_s, u"Spinal"_s,
    u"Diagnosis"_s, u"TreatmentPlan"_s, u"VAS"_s, u"OrthoNeuro"_s, u"ROM"_s, u"GeneralPhysical"_s,
    u"Prognosis"_s, u"Xray"_s, u"PastHistory"_s, u"FamilyHistory"_s, u"ADL"_s, u"Automobile"_s,
    u"WorkComp"_s, u"Memo"_s, u"IC"_s, u"MSG"_s, u"Assessment"_s, u"HistoryOccurrence"_s };

// Keys of the loaded windows that belong to one chart, in the order of LoadedWindows(). Windows of
// other charts are left out, and a window opened twice would give its key twice, so comparing with
// a list of one key also proves that no duplicate was opened.
QStringList openKeys(const QString &chart)
{
    QStringList keys;
    for (QWidget *window : LoadedWindows()) {
        if (WindowChart(window) == chart)
            keys.append(WindowKey(window));
    }
    return keys;
}

// The texts of a menu in order, with "-" for a separator. The ampersands of access keys are kept,
// so a moved access key fails the comparison too.
QStringList captions(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *item : menu->actions())
        texts.append(item->isSeparator() ? u"-"_s : item->text());
    return texts;
}

} // namespace

// Both menus lead to the same windows, and the tests check them by the keys of the windows that
// end up loaded. init() starts a session without a patient; tests that need one open it
// themselves, so the state before any patient is open can be tested as well.
class tst_PatientNavigation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void verticalMenuItems_data();
    void verticalMenuItems();
    void verticalMenuWithoutPatient();
    void closePatientItem();
    void verticalMenuFollowsOpenPatients();
    void headingsChooseSections();
    void sharedSectionsServeUsersWithoutOwnRows();
    void listingSections();
    void patientMenuCaptions();
    void patientMenuItems_data();
    void patientMenuItems();
    void patientMenuWithoutPatient();

private:
    QAction *patientItem(int index) const;

    std::unique_ptr<ShellTestSession> m_test;
    frmMDI *m_main = nullptr;
    VerticalMenu *m_menu = nullptr;
};

void tst_PatientNavigation::init()
{
    // A new session for each test matters here, since tests delete section rows, change the owner
    // of the sections and open patients.
    m_test = std::make_unique<ShellTestSession>();
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    m_main = m_test->mainWindow();
    QVERIFY(m_main);
    m_menu = m_main->verticalMenu();
    QVERIFY(m_menu);
    for (const QString &key : MenuKeys) {
        m_test->serveWindow(key,
            [](const PatientWindowKind &kind) { return std::make_unique<PatientWindow>(kind); });
    }
}

// The two pointers refer to parts of the session's main window, so they are nulled together with
// the session that they came from.
void tst_PatientNavigation::cleanup()
{
    m_test.reset();
    m_main = nullptr;
    m_menu = nullptr;
}

// Finds a command by the number in its object name, not by its place in the menu: number 22 is
// Insurance Policies, which stands third. Gives null if no action has that name.
QAction *tst_PatientNavigation::patientItem(int index) const
{
    return m_main->findChild<QAction *>(u"mnuPatientItem_%1"_s.arg(index));
}

// Menus and items are counted from 1. The caption and the window's key are separate columns
// because they often differ: "Objective" opens "Spinal", and "Documents" stands in menus 1 and 2
// but opens "SOAPNotes" from both.
void tst_PatientNavigation::verticalMenuItems_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    QTest::newRow("Patient Info") << 1 << 2 << u"Patient Info"_s << u"General"_s;
    QTest::newRow("Documents of menu 1") << 1 << 3 << u"Documents"_s << u"SOAPNotes"_s;
    QTest::newRow("Insurance Policies") << 1 << 4 << u"Insurance Policies"_s << u"IC"_s;
    QTest::newRow("Messages and Projects") << 1 << 5 << u"Messages and Projects"_s << u"MSG"_s;
    QTest::newRow("Subjective") << 2 << 1 << u"Subjective"_s << u"Subjective"_s;
    QTest::newRow("Objective is the spinal window") << 2 << 2 << u"Objective"_s << u"Spinal"_s;
    QTest::newRow("Assesment/Dx") << 2 << 3 << u"Assesment/Dx"_s << u"Diagnosis"_s;
    QTest::newRow("Documents of menu 2") << 2 << 6 << u"Documents"_s << u"SOAPNotes"_s;
    QTest::newRow("X-Ray") << 3 << 5 << u"X-Ray"_s << u"Xray"_s;
    QTest::newRow("ADL's") << 4 << 3 << u"ADL's"_s << u"ADL"_s;
    QTest::newRow("Work Restriction is the work status window")
        << 4 << 6 << u"Work Restriction"_s << u"Memo"_s;
}

void tst_PatientNavigation::verticalMenuItems()
{
    QFETCH(int, menu);
    QFETCH(int, item);
    QFETCH(QString, caption);
    QFETCH(QString, key);
    m_test->openPatients({ u"1001"_s });
    // The menu is switched first, since the button has to be showing when its visibility is
    // checked and it is clicked.
    m_menu->setCurrentMenu(menu);
    QAbstractButton *button = m_menu->itemButton(menu, item);
    QVERIFY(button);
    QCOMPARE(button->accessibleName(), caption);
    // Asks whether the button would show if the main window did, so the check doesn't depend on
    // the main window being on screen.
    QVERIFY(button->isVisibleTo(m_main));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(openKeys(u"1001"_s), QStringList { key });

    // A second click brings the same window forward.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(openKeys(u"1001"_s), QStringList { key });
}

// Calls the click handler directly for every item of the four menus, as the menu itself is hidden
// while no patient is open. Nothing may open, and no patient may be added.
void tst_PatientNavigation::verticalMenuWithoutPatient()
{
    QCOMPARE(m_menu->menuCount(), 4);
    QCOMPARE(m_menu->currentMenu(), 2);
    for (int menu = 1; menu <= 4; ++menu) {
        for (int item = 1; item <= m_menu->itemCount(menu); ++item)
            PatientVerticalMenu::VMPat_ItemClick(menu, item);
    }
    // Menu 5 lies past the four menus; a number out of range must be ignored like the rest.
    PatientVerticalMenu::VMPat_ItemClick(5, 1);
    PatientVerticalMenu::VMPat_ItemClick(2, 7);
    QVERIFY(LoadedWindows().size() == 1); // the front desk alone
    QCOMPARE(m_test->shell().openPatients().gOpenPatientCount(), 0);
}

void tst_PatientNavigation::closePatientItem()
{
    m_test->openPatients({ u"1001"_s, u"1002"_s });
    // No chart is given, so the window opens for the current patient, 1002, the last one opened.
    ShowPatientForm(u"ROM"_s);
    m_menu->setCurrentMenu(1);
    QAbstractButton *close = m_menu->itemButton(1, 1);
    QCOMPARE(close->text(), u"Close Patient"_s);
    QTest::mouseClick(close, Qt::LeftButton);
    // Closing may go on in later events, so these are worked off before the patients and windows
    // are counted.
    ShellTestSession::settle();
    OpenPatientTable &patients = m_test->shell().openPatients();
    QCOMPARE(patients.gOpenPatientCount(), 1);
    // Only the current patient is closed: 1001 remains as the one entry, at position 0, and the
    // ROM window of 1002 has gone with its patient.
    QCOMPARE(patients.Chart(0), u"1001"_s);
    QVERIFY(openKeys(u"1002"_s).isEmpty());
}

void tst_PatientNavigation::verticalMenuFollowsOpenPatients()
{
    QVERIFY(!m_menu->isVisibleTo(m_main));
    m_test->openPatients({ u"1001"_s });
    QVERIFY(m_menu->isVisibleTo(m_main));
    // Moved away from menu 2 so that the return to it, checked below, can be seen.
    m_menu->setCurrentMenu(4);
    // The last patient closed: hidden again, back on "Daily SOAP".
    m_test->shell().openPatients().CloseAllPatients();
    QVERIFY(!m_menu->isVisibleTo(m_main));
    QCOMPARE(m_menu->currentMenu(), 2);
}

// Clicks the headings of the left panel and follows the active section. Section numbers lag one
// behind heading numbers, because heading 1 has no section: heading 4 chooses section 3, "INITIAL
// VISITS", and heading 3 chooses section 2, "EXAMS".
void tst_PatientNavigation::headingsChooseSections()
{
    clsTBSections &sections = *m_test->shell().gTBSections;
    // Position 0 means that no section is chosen yet, and ActiveSection() is then null.
    QCOMPARE(sections.activePosition(), 0);
    QVERIFY(!sections.ActiveSection());

    QTest::mouseClick(m_menu->headingButton(4), Qt::LeftButton);
    QCOMPARE(m_menu->currentMenu(), 4);
    QCOMPARE(sections.ActiveSection()->Name, u"INITIAL VISITS"_s);
    QVERIFY(sections.ActiveSection()->loaded());
    QStringList keys;
    for (const clsWindow &window : sections.ActiveSection()->windows())
        keys.append(window.Name);
    // Just the first three windows and their order are fixed here; the rest of the section may
    // vary.
    QCOMPARE(keys.mid(0, 3), (QStringList { u"PastHistory"_s, u"FamilyHistory"_s, u"ADL"_s }));

    // Read once: a later change to the rows is not read again.
    DataSession::catalogueDatabase(u"test"_s).execute(
        u"DELETE FROM \"tblSGVTBSectionForms\" WHERE \"SectionName\" = 'INITIAL VISITS'"_s);
    QTest::mouseClick(m_menu->headingButton(4), Qt::LeftButton);
    // All rows of the section are gone from the table, so a second read would give an empty list;
    // the same size shows that the loaded windows are kept.
    QCOMPARE(sections.ActiveSection()->windows().size(), keys.size());

    QTest::mouseClick(m_menu->headingButton(3), Qt::LeftButton);
    QCOMPARE(sections.ActiveSection()->Name, u"EXAMS"_s);
    // The Patient heading chooses no section.
    QTest::mouseClick(m_menu->headingButton(1), Qt::LeftButton);
    QCOMPARE(m_menu->currentMenu(), 1);
    // The panel moves to menu 1, but the section chosen before stays active.
    QCOMPARE(sections.ActiveSection()->Name, u"EXAMS"_s);
    QCOMPARE(sections.SectionDescription(0), u"Routine Visits"_s);
}

// An owner without rows gets the shared sections, which keep "*PUBLIC" as their owner.
// ownerHasSections() tells the cases apart: false for the unknown user although three sections are
// listed, true once "*PUBLIC" itself is the owner.
void tst_PatientNavigation::sharedSectionsServeUsersWithoutOwnRows()
{
    clsTBSections &sections = *m_test->shell().gTBSections;
    sections.setOwner(u"nobody in particular"_s);
    QVERIFY(!sections.ownerHasSections());
    QStringList names;
    for (const clsSection &section : sections.sections())
        names.append(section.Name);
    QCOMPARE(names, (QStringList { u"DAILY NOTES"_s, u"EXAMS"_s, u"INITIAL VISITS"_s }));
    QCOMPARE(sections.sections().at(2).Owner, u"*PUBLIC"_s);

    sections.setOwner(u"*PUBLIC"_s);
    QVERIFY(sections.ownerHasSections());
    QCOMPARE(sections.sections().size(), 3);
}

// Covers the two ways of listing sections and the lookups by name and by number.
void tst_PatientNavigation::listingSections()
{
    clsTBSections &sections = *m_test->shell().gTBSections;
    QComboBox combo;
    sections.ListSections(&combo);
    // The combo box starts with a blank entry, so three sections make four entries. An entry's
    // data is the section's number counted from 1, which here equals its index: "History" is at
    // index 3 with data 3.
    QCOMPARE(combo.count(), 4);
    QCOMPARE(combo.itemText(0), QString());
    QCOMPARE(combo.itemText(3), u"History"_s);
    QCOMPARE(combo.itemData(1).toInt(), 1);
    QCOMPARE(combo.itemData(3).toInt(), 3);
    QListWidget list;
    sections.ListSections(&list);
    // The list has no blank entry, so the first section is at row 0.
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.item(0)->text(), u"Routine Visits"_s);
    QCOMPARE(sections.GetSectionCaption(u"EXAMS"_s), u"Exams"_s);
    QCOMPARE(sections.GetSectionCaption(u"NO SUCH"_s), QString());
    // Numbers count from 1 here, while sections() and SectionDescription() count from 0: number 3
    // is the section at index 2. Number 4 is past the end and gives an empty string, as an unknown
    // name does above.
    QCOMPARE(sections.GetSectionName(3), u"INITIAL VISITS"_s);
    QCOMPARE(sections.GetSectionName(4), QString());
}

// Compares the whole menu, so an item added, renamed or moved, or a separator shifted, needs the
// list changed with it.
void tst_PatientNavigation::patientMenuCaptions()
{
    QCOMPARE(captions(m_main->patientMenu()),
        (QStringList { u"&Patient Information"_s, u"Documents"_s, u"&Insurance Policies"_s,
            u"&Messages and Projects"_s, u"-"_s, u"&Subjective"_s, u"&Objective"_s,
            u"&Assessment/Dx"_s, u"Assessment"_s, u"&Plan"_s, u"Pain Scale"_s, u"-"_s,
            u"Orthopedic/Neurological"_s, u"Range of Motion"_s, u"Physical Exam"_s, u"Prognosis"_s,
            u"X-Ray"_s, u"-"_s, u"Medical History"_s, u"Family History"_s,
            u"History of Occurrence"_s, u"Activities of Daily Living"_s, u"Auto Accident"_s,
            u"Work Injury"_s, u"Work Restriction"_s, u"-"_s, u"Document Processin&g"_s, u"-"_s,
            u"Send Email"_s }));
}

// "index" is the number in the action's object name, as patientItem() takes it, and "verticalMenu"
// is the menu the left panel should change to. Item 10, for example, opens "ROM" and brings up
// menu 3.
void tst_PatientNavigation::patientMenuItems_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("verticalMenu");
    QTest::newRow("Patient Information") << 0 << u"General"_s << 1;
    QTest::newRow("Documents") << 1 << u"SOAPNotes"_s << 1;
    QTest::newRow("Objective") << 4 << u"Spinal"_s << 2;
    QTest::newRow("Pain Scale") << 7 << u"VAS"_s << 2;
    QTest::newRow("Range of Motion") << 10 << u"ROM"_s << 3;
    QTest::newRow("Work Restriction") << 20 << u"Memo"_s << 4;
    QTest::newRow("Insurance Policies") << 22 << u"IC"_s << 1;
    QTest::newRow("Messages and Projects") << 23 << u"MSG"_s << 1;
    QTest::newRow("Assessment") << 24 << u"Assessment"_s << 2;
    QTest::newRow("History of Occurrence") << 25 << u"HistoryOccurrence"_s << 4;
}

void tst_PatientNavigation::patientMenuItems()
{
    QFETCH(int, index);
    QFETCH(QString, key);
    QFETCH(int, verticalMenu);
    m_test->openPatients({ u"1001"_s });
    // Another menu than the item's first, so that the switch shows.
    m_menu->setCurrentMenu(verticalMenu == 2 ? 3 : 2);
    // With a patient open every entry is enabled, separators included.
    for (const QAction *item : m_main->patientMenu()->actions())
        QCOMPARE(item->isEnabled(), true);
    patientItem(index)->trigger();
    QCOMPARE(openKeys(u"1001"_s), QStringList { key });
    QCOMPARE(m_menu->currentMenu(), verticalMenu);
}

void tst_PatientNavigation::patientMenuWithoutPatient()
{
    // Without a patient the commands are disabled while separators stay enabled, so the two flags
    // are equal for each entry.
    for (const QAction *item : m_main->patientMenu()->actions())
        QCOMPARE(item->isEnabled(), item->isSeparator());
    // A disabled item's command, run anyway, does nothing without a patient.
    patientItem(4)->setEnabled(true);
    // Triggering a disabled action does nothing in Qt, so it had to be enabled by hand for its
    // command to run at all.
    patientItem(4)->trigger();
    // The one window left is the front desk.
    QCOMPARE(LoadedWindows().size(), 1);
    QCOMPARE(m_menu->currentMenu(), 2);
}

QTEST_MAIN(tst_PatientNavigation)
#include "tst_patientnavigation.moc"
