// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "documents/clsdocument.h"
#include "documents/documenteditor.h"
#include "documents/documentwindows.h"
#include "documents/frmdocumentprocessing.h"
#include "documents/mergevalues.h"
#include "patient/clspatient.h"
#include "patient/openpatientrecord.h"
#include "patient/patientsession.h"
#include "patient/patientwindow.h"
#include "patient/patientwindowregistry.h"
#include "schedule/schedulewindows.h"
#include "shell/frmmdi.h"
#include "shell/modpatientspinolog.h"
#include "shell/patientwindowkinds.h"
#include "shell/verticalmenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

// The roads to the program's windows: every registered patient window kind
// and office window is opened by some item of the menus or the vertical
// menu; the menu bar's access keys open their menus from every office
// window; and document processing merges a letter with the current patient.
class tst_WindowRoads : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void everyWindowHasARoad();
    void menuTitlesOpenFromEveryOfficeWindow_data();
    void menuTitlesOpenFromEveryOfficeWindow();
    void patientWindowsLeaveTheMenuTitlesKeys_data();
    void patientWindowsLeaveTheMenuTitlesKeys();
    void documentProcessingMergesTheCurrentPatient();

private:
    std::unique_ptr<ShellTestSession> m_test;
};

namespace {

const QString Chart = u"1001"_s;
const QString Lydia = u"2024-00001"_s;

QString activeKey(frmMDI *main)
{
    QMdiSubWindow *active = main->mdiArea()->activeSubWindow();
    if (!active)
        return QString();
    for (const QString &key : main->officeWindows().keys()) {
        if (main->officeWindows().window(key) == active->widget())
            return key;
    }
    return QString();
}

// The letter after "&" in a caption; a null character without one.
QChar accessKey(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) != u'&')
            return caption.at(i + 1).toUpper();
        ++i;
    }
    return QChar();
}

QSet<QChar> menuTitleKeys(frmMDI *main)
{
    QSet<QChar> titles;
    for (QAction *title : main->menuBar()->actions())
        titles.insert(accessKey(title->text()));
    return titles;
}

// The controls of the window whose access key is one of the menu titles':
// buttons, group boxes, tabs and labels (an underlined letter promises the
// key even where no buddy takes it).
// `shownOnly` skips what is not shown now.
QStringList claimedTitleKeys(QWidget *window, const QSet<QChar> &titles, bool shownOnly)
{
    QStringList claimed;
    const auto check = [&](const QString &name, const QString &text) {
        const QChar key = accessKey(text);
        if (!key.isNull() && titles.contains(key))
            claimed.append(name + u" takes Alt+"_s + key);
    };
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (shownOnly && !control->isVisibleTo(window))
            continue;
        if (auto *label = qobject_cast<QLabel *>(control)) {
            check(label->objectName(), label->text());
        } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            check(button->objectName(), button->text());
        } else if (auto *group = qobject_cast<QGroupBox *>(control)) {
            check(group->objectName(), group->title());
        } else if (auto *tabs = qobject_cast<QTabWidget *>(control)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                check(tabs->objectName() + u" tab "_s + QString::number(tab), tabs->tabText(tab));
        }
    }
    return claimed;
}

} // namespace

void tst_WindowRoads::cleanup()
{
    m_test.reset();
}

void tst_WindowRoads::everyWindowHasARoad()
{
    m_test = std::make_unique<ShellTestSession>();
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    frmMDI *main = m_test->mainWindow();
    QVERIFY(main);

    // Every kind served by a plain window: the roads are tested, not the
    // windows, which need no data here.
    QStringList patientKeys;
    for (const PatientWindowKind *kind : m_test->shell().patientWindows().kinds())
        patientKeys.append(kind->key);
    for (const QString &key : patientKeys) {
        m_test->serveWindow(key,
            [](const PatientWindowKind &kind) { return std::make_unique<PatientWindow>(kind); });
    }
    m_test->openPatients({ Chart });

    QSet<QString> reached;
    const auto note = [&] {
        ShellTestSession::settle();
        for (QWidget *window : LoadedWindows()) {
            if (WindowChart(window) == Chart)
                reached.insert(WindowKey(window));
        }
        const QString office = activeKey(main);
        if (!office.isEmpty())
            reached.insert(office);
        // Office windows of their own are reached when they are shown.
        for (const QString &key : main->officeWindows().keys()) {
            const QWidget *window = main->officeWindows().window(key);
            if (main->officeWindows().kind(key)->ownWindow && window && window->isVisible())
                reached.insert(key);
        }
    };

    // The Patient menu's items.
    for (QAction *item : main->patientMenu()->actions()) {
        if (item->isSeparator() || item->objectName() == u"mnuPatientSendMail"_s)
            continue;
        QVERIFY2(item->isEnabled(), qPrintable(item->text()));
        item->trigger();
        note();
    }
    // The vertical menu's items, but "Close Patient".
    VerticalMenu *vertical = main->verticalMenu();
    for (int menu = 1; menu <= vertical->menuCount(); ++menu) {
        vertical->setCurrentMenu(menu);
        for (int item = 1; item <= vertical->itemCount(menu); ++item) {
            QAbstractButton *button = vertical->itemButton(menu, item);
            if (button->text() == u"Close Patient"_s)
                continue;
            QTest::mouseClick(button, Qt::LeftButton);
            note();
        }
    }
    // The panel's front-desk button and the Tools menu's appointment book.
    QTest::mouseClick(main->findChild<QAbstractButton *>(u"cToolBarButton_3"_s), Qt::LeftButton);
    note();
    main->findChild<QAction *>(u"mnuToolsApt"_s)->trigger();
    note();
    // The Tools menu's transcription and ink annotation windows.
    for (const char *item : { "mnuToolsTellvaneVoiceNotes", "mnuToolsPellornAnnotate" }) {
        main->findChild<QAction *>(QLatin1StringView(item))->trigger();
        note();
    }

    QStringList unreached;
    for (const QString &key : patientKeys + main->officeWindows().keys()) {
        if (!reached.contains(key))
            unreached.append(key);
    }
    QVERIFY2(unreached.isEmpty(),
        qPrintable(u"no menu, item or command opens: "_s + unreached.join(u", "_s)));
}

void tst_WindowRoads::menuTitlesOpenFromEveryOfficeWindow_data()
{
    QTest::addColumn<QString>("office");
    QTest::newRow("front desk") << FrontDeskKey;
    QTest::newRow("appointment book") << AppointmentBookKey;
    QTest::newRow("document processing") << DocumentProcessingKey;
}

void tst_WindowRoads::menuTitlesOpenFromEveryOfficeWindow()
{
    QFETCH(QString, office);
    m_test = std::make_unique<ShellTestSession>(true, true);
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    frmMDI *main = m_test->placeMainOnSmallestScreen();
    QVERIFY(main);
    QVERIFY(PatientSession::current()->OpenPatientByChart(Lydia, false));
    if (office == AppointmentBookKey)
        main->findChild<QAction *>(u"mnuToolsApt"_s)->trigger();
    else if (office == DocumentProcessingKey)
        main->findChild<QAction *>(u"mnuPatientDocProcessing"_s)->trigger();
    else
        main->ShowFrontDesk();
    ShellTestSession::settle();
    QCOMPARE(activeKey(main), office);
    QWidget *window = main->officeWindows().window(office);
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    if (!QApplication::focusWidget())
        window->setFocus();

    // No control of the window claims a title's key.
    const QStringList claimed = claimedTitleKeys(window, menuTitleKeys(main), true);
    QVERIFY2(claimed.isEmpty(), qPrintable(claimed.join(u"; "_s)));

    // From the control that has the focus each title's key opens its menu.
    QTRY_VERIFY(QApplication::focusWidget());
    QWidget *focused = QApplication::focusWidget();
    QVERIFY2(focused == window || window->isAncestorOf(focused), qPrintable(focused->objectName()));
    for (QAction *title : main->menuBar()->actions()) {
        const QChar key = accessKey(title->text());
        QTest::keyClick(focused, key.toLatin1(), Qt::AltModifier);
        QTRY_VERIFY2(title->menu()->isVisible(), qPrintable(title->text()));
        title->menu()->hide();
        // Back where the user was.
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        focused->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), focused);
    }
}

void tst_WindowRoads::patientWindowsLeaveTheMenuTitlesKeys_data()
{
    QTest::addColumn<QString>("key");
    PatientWindowRegistry registry;
    RegisterPatientWindows(registry);
    for (const PatientWindowKind *kind : registry.kinds())
        QTest::newRow(qPrintable(kind->key)) << kind->key;
}

void tst_WindowRoads::patientWindowsLeaveTheMenuTitlesKeys()
{
    // Alt with a menu title's letter opens the menu from every patient
    // window: no control of one, on any of its pages, takes the letter.
    QFETCH(QString, key);
    m_test = std::make_unique<ShellTestSession>(true, true);
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    frmMDI *main = m_test->mainWindow();
    QVERIFY(main);
    QVERIFY(PatientSession::current()->OpenPatientByChart(Lydia, false));
    ShowPatientForm(key);
    ShellTestSession::settle();
    QWidget *window = nullptr;
    for (QWidget *loaded : LoadedWindows()) {
        if (WindowChart(loaded) == Lydia && WindowKey(loaded) == key)
            window = loaded;
    }
    QVERIFY(window);
    const QStringList claimed = claimedTitleKeys(window, menuTitleKeys(main), false);
    QVERIFY2(claimed.isEmpty(), qPrintable(claimed.join(u"; "_s)));
}

void tst_WindowRoads::documentProcessingMergesTheCurrentPatient()
{
    m_test = std::make_unique<ShellTestSession>(true, true);
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    frmMDI *main = m_test->placeMainOnSmallestScreen();
    QVERIFY(main);
    PatientSession &patients = *PatientSession::current();

    // Offered with the patient windows only.
    auto *item = main->findChild<QAction *>(u"mnuPatientDocProcessing"_s);
    QVERIFY(!item->isEnabled());
    QVERIFY(patients.OpenPatientByChart(Lydia, false));
    QVERIFY(item->isEnabled());
    item->trigger();
    ShellTestSession::settle();
    QCOMPARE(activeKey(main), DocumentProcessingKey);
    auto *window = qobject_cast<frmDocumentProcessing *>(
        main->officeWindows().window(DocumentProcessingKey));
    QVERIFY(window);
    QVERIFY(window->windowTitle().startsWith(u"Document Processing"_s));

    // A letter typed with two fields, a third inserted from the field menu.
    DocumentEditor *editor = window->editor();
    editor->setFocus();
    QTest::keyClicks(editor, u"Dear <First> <Last>, chart "_s);
    QMenu *patientFields = nullptr;
    for (QAction *group : window->fieldMenu()->actions()) {
        if (group->text() == u"&Patient"_s)
            patientFields = group->menu();
    }
    QVERIFY(patientFields);
    for (QAction *field : patientFields->actions()) {
        if (field->text() == u"Chart"_s)
            field->trigger();
    }
    QCOMPARE(editor->toPlainText(), u"Dear <First> <Last>, chart <Chart>"_s);
    QVERIFY(window->document().DataChanged());

    QTest::mouseClick(window->findChild<QAbstractButton *>(u"cMerge"_s), Qt::LeftButton);
    clsPatient &lydia = *patients.activeEntry()->Patient;
    QCOMPARE(editor->toPlainText(),
        u"Dear %1 %2, chart %3"_s.arg(lydia.FirstName(), lydia.LastName(), Lydia));
    QVERIFY(m_test->core().boxes().prompts().isEmpty());

    // Every field the menu offers is one the merge fills.
    for (const MergeValues::FieldGroup &group : MergeValues::vocabulary()) {
        for (const QString &name : group.names)
            QVERIFY2(MergeValues::knows(name), qPrintable(name));
    }
    QVERIFY(!MergeValues::knows(u"first"_s));
}

QTEST_MAIN(tst_WindowRoads)
#include "tst_windowroads.moc"
