// SPDX-License-Identifier: GPL-2.0-or-later
#include "typeddate.h"

#include "platform/widgets/fieldrefusal.h"
#include "platform/widgets/nullabledatetimeedit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace TypedDate {

namespace {

// Plays a typed date into a real, active window and reports what the field made of it. Both public
// entry points share this routine and differ only in the action passed as leave, which moves the
// focus away; addRows supplies common input and expected results.
Outcome typeAndLeave(
    NullableDateTimeEdit *field, const QString &typed, const std::function<void()> &leave)
{
    Outcome outcome;
    // The reporter captures the local outcome by reference, so the previous one has to be put back
    // before this function returns.
    const FieldRefusal::Reporter previous = FieldRefusal::setReporter(
        [&outcome](QWidget *, const QString &message) { outcome.refusals.append(message); });
    // The page that holds the field is the one shown.
    for (QWidget *shown = field; shown && !shown->isWindow(); shown = shown->parentWidget()) {
        // Climbs from the field to its window, so nested pages are all brought to the front. A tab
        // page's parent is the tab widget's inner stack; switching through the tab widget keeps
        // its tab bar in step with the page.
        auto *stack = qobject_cast<QStackedWidget *>(shown->parentWidget());
        if (!stack)
            continue;
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->setCurrentWidget(shown);
        else
            stack->setCurrentWidget(shown);
    }
    QWidget *window = field->window();
    window->show();
    window->activateWindow();
    if (QTest::qWaitForWindowActive(window)) {
        field->setFocus(Qt::TabFocusReason);
        outcome.focused = QTest::qWaitFor([field] { return field->hasFocus(); });
    }
    // Without focus nothing is typed, and the outcome carries the field's untouched text with
    // focused still false.
    if (outcome.focused) {
        QTest::keySequence(field, QKeySequence(Qt::CTRL | Qt::Key_A));
        QTest::keyClicks(field, typed);
        leave();
        // A refusal comes back to the field once the focus has moved.
        QTest::qWait(0);
        QCoreApplication::processEvents();
    }
    outcome.shown = field->findChild<QLineEdit *>()->text();
    FieldRefusal::setReporter(previous);
    return outcome;
}

} // namespace

Outcome type(NullableDateTimeEdit *field, const QString &typed)
{
    // The focus widget is looked up when the lambda runs, after the typing, not when it is
    // created.
    return typeAndLeave(
        field, typed, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); });
}

Outcome typeAndPress(NullableDateTimeEdit *field, const QString &typed, QAbstractButton *button)
{
    return typeAndLeave(field, typed, [button] { QTest::mouseClick(button, Qt::LeftButton); });
}

void addRows()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDate>("read");
    QTest::addColumn<QString>("refusal");
    // 1990 is not a leap year, so the text stays while the date read is null.
    QTest::newRow("29 February of a common year: refused, kept as typed")
        << u"02291990"_s << u"02/29/1990"_s << QDate() << u"Please enter a valid date."_s;
    QTest::newRow("short date with separators: read")
        << u"2/4/90"_s << u"02/04/1990"_s << QDate(1990, 2, 4) << QString();
    QTest::newRow("a January date as digits: read as typed")
        << u"01151990"_s << u"01/15/1990"_s << QDate(1990, 1, 15) << QString();
    QTest::newRow("the second of January as digits: read as typed")
        << u"01021990"_s << u"01/02/1990"_s << QDate(1990, 1, 2) << QString();
}

} // namespace TypedDate
