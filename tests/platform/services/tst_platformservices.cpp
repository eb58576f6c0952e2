// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/clock/clock.h"
#include "platform/services/platformservices.h"
#include "platform/settings/settings.h"
#include "platform/widgets/fieldrefusal.h"
#include "platform/widgets/itemviewactivation.h"

#include <QApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// The program-wide helpers keep their hooks in the installed services: a hook
// put in lasts as long as the services are installed, and with none
// installed a helper acts as without a hook.
namespace {

const QDateTime FixedNow(QDate(2001, 2, 3), QTime(4, 5, 6));
const QString ChosenFolder = u"/nowhere/chosen settings"_s;

// A control that takes its typed text only when asked.
class CountingEntry final : public FieldRefusal::TypedEntry
{
public:
    bool takeTyped() override
    {
        ++taken;
        return true;
    }
    int taken = 0;
};

// What the hooks act on: a window with a text box and an item view.
struct Scene
{
    Scene()
    {
        auto *layout = new QVBoxLayout(&window);
        edit = new QLineEdit(&window);
        view = new QTableView(&window);
        layout->addWidget(edit);
        layout->addWidget(view);
        model.appendRow(new QStandardItem(u"row"_s));
        view->setModel(&model);
        // Selections look the same in an inactive window.
        QPalette palette = view->palette();
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourRole = QPalette::ColorRole(role);
            palette.setBrush(
                QPalette::Inactive, colourRole, palette.brush(QPalette::Active, colourRole));
        }
        view->setPalette(palette);
    }

    QWidget window;
    QLineEdit *edit = nullptr;
    QTableView *view = nullptr;
    QStandardItemModel model;
    CountingEntry entry;
    QStringList reported;
};

// Counts the activation changes that reach a widget.
class ActivationCounter final : public QObject
{
public:
    explicit ActivationCounter(QObject *watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            ++count;
        return false;
    }
};

// One hook: putting it in through its helper, and whether the helper acts
// on it now.
struct Hook
{
    std::function<void(Scene &scene)> putIn;
    std::function<bool(Scene &scene)> inEffect;
};

} // namespace

Q_DECLARE_METATYPE(Hook)

class tst_PlatformServices : public QObject
{
    Q_OBJECT

private slots:
    void hooksLastWhileInstalled_data();
    void hooksLastWhileInstalled();
    void withoutServicesNothingIsKept_data();
    void withoutServicesNothingIsKept();
    void installationsNest();
};

namespace {

// The hooks, each as a row. Choosing a settings folder without services
// stops the program instead (see tst_settings): it would otherwise go on
// with the user's own settings.
enum class SettingsFolder { Included, Left };

void addHookRows(SettingsFolder settingsFolder)
{
    QTest::addColumn<Hook>("hook");
    QTest::newRow("clock") << Hook { [](Scene &) { Clock::setNow(FixedNow); },
        [](Scene &) { return Clock::isFixed() && Clock::now() == FixedNow; } };
    if (settingsFolder == SettingsFolder::Included)
        QTest::newRow("settings folder")
            << Hook { [](Scene &) { Settings::setFolder(ChosenFolder); },
                   [](Scene &) { return Settings::folder() == ChosenFolder; } };
    QTest::newRow("refusal reporter")
        << Hook { [](Scene &scene) {
                     FieldRefusal::setReporter([&scene](QWidget *, const QString &message) {
                         scene.reported.append(message);
                     });
                 },
               [](Scene &scene) {
                   const qsizetype before = scene.reported.size();
                   FieldRefusal::report(scene.edit, u"Please enter a valid date."_s);
                   return scene.reported.size() == before + 1;
               } };
    QTest::newRow("control left with text to check")
        << Hook { [](Scene &scene) { FieldRefusal::left(scene.edit, &scene.entry); },
               [](Scene &scene) {
                   const int before = scene.entry.taken;
                   FieldRefusal::takeTypedEntry(&scene.window);
                   return scene.entry.taken == before + 1;
               } };
    QTest::newRow("editor attached to a text box")
        << Hook { [](Scene &scene) { FieldRefusal::attach(scene.edit, &scene.entry); },
               [](Scene &scene) {
                   scene.window.show();
                   scene.window.activateWindow();
                   scene.edit->setFocus();
                   if (!QTest::qWaitForWindowActive(&scene.window) || !scene.edit->hasFocus())
                       return false;
                   const int before = scene.entry.taken;
                   FieldRefusal::takeTypedEntry(&scene.window);
                   return scene.entry.taken == before + 1;
               } };
    QTest::newRow("item-view activation") << Hook { [](Scene &) { ItemViewActivation::install(); },
        [](Scene &scene) {
            // The filter keeps the activation from the view's viewport.
            ActivationCounter counter(scene.view->viewport());
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(scene.view->viewport(), &activate);
            return counter.count == 0;
        } };
}

} // namespace

void tst_PlatformServices::hooksLastWhileInstalled_data()
{
    addHookRows(SettingsFolder::Included);
}

void tst_PlatformServices::hooksLastWhileInstalled()
{
    QFETCH(Hook, hook);
    Scene scene;
    {
        PlatformServices services;
        const PlatformServices::Installation installation(&services);
        QCOMPARE(PlatformServices::installed(), &services);
        QVERIFY2(!hook.inEffect(scene), "new services start without the hook");
        hook.putIn(scene);
        QVERIFY2(hook.inEffect(scene), "the hook acts while its services are installed");
        hook.putIn(scene);
    }
    QVERIFY2(!hook.inEffect(scene), "the hook went with its services");
    PlatformServices next;
    const PlatformServices::Installation installation(&next);
    QVERIFY2(!hook.inEffect(scene), "the next services start without it");
}

void tst_PlatformServices::withoutServicesNothingIsKept_data()
{
    addHookRows(SettingsFolder::Left);
}

void tst_PlatformServices::withoutServicesNothingIsKept()
{
    QFETCH(Hook, hook);
    const PlatformServices::Installation none(nullptr);
    QCOMPARE(PlatformServices::installed(), nullptr);
    {
        Scene scene;
        hook.putIn(scene);
        QVERIFY2(!hook.inEffect(scene), "without services a helper acts as without a hook");
    }
    // A refusal beeps, a save finds no control to ask, "now" is the system's.
    FieldRefusal::report(nullptr, u"Please enter a valid date."_s);
    QVERIFY(FieldRefusal::takeTypedEntry(nullptr));
    QVERIFY(!FieldRefusal::settle(nullptr));
    QVERIFY(qAbs(Clock::now().msecsTo(QDateTime::currentDateTime())) < 60'000);
    QVERIFY(!Settings::folder().isEmpty());
}

void tst_PlatformServices::installationsNest()
{
    PlatformServices *before = PlatformServices::installed();
    PlatformServices outer;
    PlatformServices inner;
    {
        const PlatformServices::Installation first(&outer);
        Clock::setNow(FixedNow);
        {
            const PlatformServices::Installation second(&inner);
            QCOMPARE(PlatformServices::installed(), &inner);
            QVERIFY(!Clock::isFixed());
        }
        QCOMPARE(PlatformServices::installed(), &outer);
        QCOMPARE(Clock::now(), FixedNow);
    }
    QCOMPARE(PlatformServices::installed(), before);
}

QTEST_MAIN(tst_PlatformServices)
#include "tst_platformservices.moc"
