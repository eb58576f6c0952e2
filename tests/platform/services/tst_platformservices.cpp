// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/clock/clock.h"
#include "platform/services/platformservices.h"
#include "platform/settings/settings.h"
#include "platform/widgets/fieldrefusal.h"
#include "platform/widgets/itemviewactivation.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// The program-wide helpers keep their hooks in the installed services: a hook
// put in lasts as long as the services are installed; with none installed a
// helper acts as without a hook, and putting one in stops the program.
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
    void hookWithoutServicesStopsTheProgram_data();
    void hookWithoutServicesStopsTheProgram();
    void hookWithoutServices();
};

namespace {

// The hooks and what the helpers remember, each as a row. Putting a hook in
// (the clock, the settings folder, the refusal reporter) without services
// stops the program instead (hookWithoutServicesStopsTheProgram): it would
// otherwise go on with the workstation's own.
enum class Rows { All, Remembered };

void addHookRows(Rows rows)
{
    QTest::addColumn<Hook>("hook");
    if (rows == Rows::All) {
        QTest::newRow("clock") << Hook { [](Scene &) { Clock::setNow(FixedNow); },
            [](Scene &) { return Clock::isFixed() && Clock::now() == FixedNow; } };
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
    }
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
    addHookRows(Rows::All);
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
    addHookRows(Rows::Remembered);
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
    // A refusal beeps, a save finds no control to ask, "now" is the system's;
    // taking a reporter out is nothing to do.
    FieldRefusal::setReporter({});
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

void tst_PlatformServices::hookWithoutServicesStopsTheProgram_data()
{
    QTest::addColumn<QString>("hook");
    QTest::newRow("clock") << u"Clock::setNow"_s;
    QTest::newRow("clock advanced") << u"Clock::advance"_s;
    QTest::newRow("refusal reporter") << u"FieldRefusal::setReporter"_s;
}

// Each hook put in without services stops the program with a message that
// names it, as choosing a settings folder does (see tst_settings).
void tst_PlatformServices::hookWithoutServicesStopsTheProgram()
{
    QFETCH(QString, hook);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"SPINOLOG_HOOK_WITHOUT_SERVICES"_s, hook);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QCoreApplication::applicationFilePath(), { u"hookWithoutServices"_s });
    QVERIFY(process.waitForFinished(60000));
    const QByteArray said = process.readAll();
    QVERIFY2(process.exitStatus() == QProcess::CrashExit, said.constData());
    const QByteArray message = hook.toUtf8() + QByteArrayLiteral(": no PlatformServices installed");
    QVERIFY2(said.contains(message), said.constData());
}

// The process of hookWithoutServicesStopsTheProgram; skipped in an ordinary run.
void tst_PlatformServices::hookWithoutServices()
{
    const QString hook = qEnvironmentVariable("SPINOLOG_HOOK_WITHOUT_SERVICES");
    if (hook.isEmpty())
        QSKIP("runs only as the process of hookWithoutServicesStopsTheProgram");
    const PlatformServices::Installation none(nullptr);
    if (hook == QLatin1String("Clock::setNow"))
        Clock::setNow(FixedNow);
    else if (hook == QLatin1String("Clock::advance"))
        Clock::advance(1000);
    else
        FieldRefusal::setReporter([](QWidget *, const QString &) {});
    QFAIL("the program went on without services");
}

QTEST_MAIN(tst_PlatformServices)
#include "tst_platformservices.moc"
