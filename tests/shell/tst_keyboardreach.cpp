// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "patient/patientwindow.h"
#include "patient/patientwindowregistry.h"
#include "shell/modpatientspinolog.h"
#include "shell/patientwindowkinds.h"
#include "support/scriptedmsgbox.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

// Every registered window kind, worked from the keyboard and heard through a
// screen reader: Tab reaches every control that takes the focus and comes
// back to where it started, and every such control has a name of its own
// that is not its value.
class tst_KeyboardReach : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tabWalksThroughTheWindow_data() { everyKind(); }
    void tabWalksThroughTheWindow();
    void everyFieldHasAName_data() { everyKind(); }
    void everyFieldHasAName();
    void fieldsNamedAsTheyAreSeen_data();
    void fieldsNamedAsTheyAreSeen();

private:
    static void everyKind();
    PatientWindow *open(const QString &key);

    std::unique_ptr<ShellTestSession> m_test;
};

namespace {

const QString Chart = u"T-420"_s;

// The controls of the window that Tab stops at, in the order of the focus
// chain: shown, enabled and taking the focus by Tab. A field inside a combo
// box or a spin box is its own part, not the window's.
QList<QWidget *> tabStops(QWidget *window)
{
    QList<QWidget *> stops;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!window->isAncestorOf(w) || !w->isVisible() || !w->isEnabled()
            || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        QWidget *parent = w->parentWidget();
        if (qobject_cast<QComboBox *>(parent) || qobject_cast<QAbstractSpinBox *>(parent))
            continue;
        stops.append(w);
    }
    return stops;
}

// The control that has the focus: the list of a combo box that opened on
// its own as the keyboard reached it counts as the combo box.
QWidget *focusedControl()
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && focused->window()->windowType() == Qt::Popup)
        if (auto *combo = qobject_cast<QComboBox *>(focused->window()->parentWidget()))
            return combo;
    return focused;
}

QString describe(const QWidget *w)
{
    return w ? QString::fromLatin1(w->metaObject()->className()) + u' '
            + (w->objectName().isEmpty() ? u"(unnamed)"_s : w->objectName())
             : u"nothing"_s;
}

} // namespace

void tst_KeyboardReach::everyKind()
{
    QTest::addColumn<QString>("key");
    PatientWindowRegistry registry;
    RegisterPatientWindows(registry);
    for (const PatientWindowKind *kind : registry.kinds())
        QTest::newRow(qPrintable(kind->key)) << kind->key;
}

void tst_KeyboardReach::init()
{
    m_test = std::make_unique<ShellTestSession>();
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    m_test->openPatients({ Chart });
}

void tst_KeyboardReach::cleanup()
{
    m_test.reset();
}

PatientWindow *tst_KeyboardReach::open(const QString &key)
{
    ShowPatientForm(key);
    PatientWindow *window = FindPatientWindow(Chart, key);
    if (window) {
        QApplication::setActiveWindow(window->window());
        QApplication::processEvents();
    }
    return window;
}

void tst_KeyboardReach::tabWalksThroughTheWindow()
{
    QFETCH(QString, key);
    PatientWindow *window = open(key);
    QVERIFY(window);
    const QList<QWidget *> stops = tabStops(window);
    if (stops.isEmpty())
        QSKIP("the window has no control that takes the focus");
    QWidget *first = stops.constFirst();
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), first);

    // A grid moves over its cells with Tab before it lets go: enough steps
    // for every cell of a small grid and every other stop.
    const int most = int(stops.size()) * 4 + 200;
    QSet<QWidget *> reached { first };
    QStringList walk { describe(first) };
    QString fault;
    bool back = false;
    for (int step = 0; step < most && !back && fault.isEmpty(); ++step) {
        QWidget *from = QApplication::focusWidget();
        QWidget *fromControl = focusedControl();
        if (!from) {
            fault = u"the focus was lost after "_s + walk.join(u" > "_s);
            break;
        }
        QTest::keyClick(from, Qt::Key_Tab);
        QApplication::processEvents();
        QWidget *to = focusedControl();
        if (!to || !window->isAncestorOf(to))
            fault
                = u"Tab left the window from "_s + describe(fromControl) + u" to "_s + describe(to);
        if (to != fromControl && !reached.contains(to))
            walk.append(describe(to));
        reached.insert(to);
        back = to == first;
    }
    if (fault.isEmpty() && !back)
        fault = u"Tab never came back to the first control: "_s + walk.join(u" > "_s);
    // Tab stops once in a group of option buttons; the arrows move in it.
    const auto reachedGroup = [&reached](const QWidget *stop) {
        const auto *option = qobject_cast<const QRadioButton *>(stop);
        if (!option || !option->autoExclusive())
            return false;
        return std::any_of(reached.cbegin(), reached.cend(), [option](const QWidget *w) {
            const auto *other = qobject_cast<const QRadioButton *>(w);
            return other && other->parentWidget() == option->parentWidget()
                && other->group() == option->group();
        });
    };
    QStringList missed;
    for (QWidget *stop : stops) {
        if (!reached.contains(stop) && stop->isVisible() && !reachedGroup(stop))
            missed.append(describe(stop));
    }
    if (fault.isEmpty() && !missed.isEmpty())
        fault = u"not reached: "_s + missed.join(u", "_s) + u" in "_s + walk.join(u" > "_s);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void tst_KeyboardReach::everyFieldHasAName()
{
    QFETCH(QString, key);
    PatientWindow *window = open(key);
    QVERIFY(window);
    // The controls of every page of the window's tabs, not only of the pages shown.
    QList<QWidget *> stops = tabStops(window);
    const QList<QTabWidget *> tabs = window->findChildren<QTabWidget *>();
    for (QTabWidget *pages : tabs) {
        const int shown = pages->currentIndex();
        for (int page = 0; page < pages->count(); ++page) {
            if (!pages->isTabEnabled(page) || !pages->isTabVisible(page))
                continue;
            pages->setCurrentIndex(page);
            QApplication::processEvents();
            for (QWidget *stop : tabStops(window)) {
                if (!stops.contains(stop))
                    stops.append(stop);
            }
        }
        pages->setCurrentIndex(shown);
    }
    QStringList faults;
    for (QWidget *stop : std::as_const(stops)) {
        // The tab bar is read as the page tab that has the focus.
        if (qobject_cast<QTabBar *>(stop))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(stop);
        QVERIFY(face);
        const QString name = face->text(QAccessible::Name).trimmed();
        const QString value = face->text(QAccessible::Value).trimmed();
        const bool holdsAValue = qobject_cast<QComboBox *>(stop) || qobject_cast<QLineEdit *>(stop)
            || qobject_cast<QAbstractSpinBox *>(stop);
        if (name.isEmpty() || name == stop->objectName())
            faults.append(describe(stop) + u" has no name"_s);
        else if (holdsAValue && !value.isEmpty() && name == value)
            faults.append(describe(stop) + u" is named by its value \""_s + value + u'"');
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
}

void tst_KeyboardReach::fieldsNamedAsTheyAreSeen_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("height in inches, not the group")
        << u"GeneralPhysical"_s << u"cPhysical_1"_s << u"Height, inches"_s;
    QTest::newRow("right arm, not the group")
        << u"GeneralPhysical"_s << u"cBaselineBP_1"_s << u"Systolic, right arm"_s;
    QTest::newRow("previous exams") << u"ROM"_s << u"lvwPrevious"_s << u"Previous exams"_s;
    QTest::newRow("a combo box by its label") << u"SOAPNotes"_s << u"cCategory"_s << u"Category"_s;
}

void tst_KeyboardReach::fieldsNamedAsTheyAreSeen()
{
    QFETCH(QString, key);
    QFETCH(QString, field);
    QFETCH(QString, name);
    PatientWindow *window = open(key);
    QVERIFY(window);
    auto *control = window->findChild<QWidget *>(field);
    QVERIFY(control);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), name);
    // A combo box keeps its name once a value is chosen.
    if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->count() > 0) {
        combo->setCurrentIndex(combo->count() - 1);
        QCOMPARE(face->text(QAccessible::Name), name);
        QCOMPARE(face->text(QAccessible::Value), combo->currentText());
    }
}

QTEST_MAIN(tst_KeyboardReach)
#include "tst_keyboardreach.moc"
