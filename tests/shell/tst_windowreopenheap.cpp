// SPDX-License-Identifier: GPL-2.0-or-later
// A window opened, painted on every page and closed again leaves the heap
// as it found it. The style keeps what it draws of drop-downs, spin boxes,
// buttons and headers in the application's pixmap cache, keyed by the
// palette drawn with; a control given a palette of its own has a new one in
// every window made, so each opening added its drawings to the cache (up to
// the cache's limit of several megabytes) and none was ever drawn again.
#include "shelltestsession.h"

#include "patient/officewindows.h"
#include "patient/patientsession.h"
#include "patient/patientwindowregistry.h"
#include "schedule/schedulewindows.h"
#include "shell/frmmdi.h"
#include "shell/modpatientspinolog.h"
#include "shell/patientwindowkinds.h"

#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>

#include <malloc.h>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

class tst_WindowReopenHeap : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void aWindowOpenedAgainLeavesNothing_data();
    void aWindowOpenedAgainLeavesNothing();

private:
    std::unique_ptr<ShellTestSession> m_test;
};

namespace {

const QString Lydia = u"2024-00001"_s;

// What the heap may grow by at an opening without anything kept: the
// allocator's and Qt's own bookkeeping left 1 to 12 kB. A window whose
// drawings stayed in the style's cache left 85 kB (the book) to 131 kB
// (the patient's general window).
constexpr qint64 Allowed = 32 * 1024;

QWidget *patientWindow(const QString &key)
{
    for (QWidget *loaded : LoadedWindows()) {
        if (WindowChart(loaded) == Lydia && WindowKey(loaded) == key)
            return loaded;
    }
    return nullptr;
}

qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks);
}

} // namespace

void tst_WindowReopenHeap::cleanup()
{
    m_test.reset();
}

void tst_WindowReopenHeap::aWindowOpenedAgainLeavesNothing_data()
{
    QTest::addColumn<QString>("key"); // empty: the appointment book
    PatientWindowRegistry registry;
    RegisterPatientWindows(registry);
    for (const PatientWindowKind *kind : registry.kinds())
        QTest::newRow(qPrintable(kind->key)) << kind->key;
    QTest::newRow("appointment book") << QString();
}

void tst_WindowReopenHeap::aWindowOpenedAgainLeavesNothing()
{
    QFETCH(QString, key);
    m_test = std::make_unique<ShellTestSession>(true, true);
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    frmMDI *main = m_test->mainWindow();
    QVERIFY(main);
    QVERIFY(PatientSession::current()->OpenPatientByChart(Lydia, false));
    ShellTestSession::settle();

    const auto openPaintAndClose = [&] {
        QWidget *window = nullptr;
        if (key.isEmpty()) {
            main->ShowAppointmentWindow();
            ShellTestSession::settle();
            window = main->officeWindows().window(AppointmentBookKey);
        } else {
            ShowPatientForm(key);
            ShellTestSession::settle();
            window = patientWindow(key);
        }
        QVERIFY(window);
        // Every page, as a user going through the window sees it.
        (void)main->grab();
        for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
            for (int page = 0; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                ShellTestSession::settle();
                (void)main->grab();
            }
        }
        if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
            sub->close();
        else
            window->close();
        ShellTestSession::settle();
    };

    // The first openings fill what stays for the session (lists, fonts,
    // the style's drawings in the application's palette); a table of the
    // session may still grow once later, so the least of two openings is
    // what an opening leaves.
    openPaintAndClose();
    openPaintAndClose();
    qint64 left = std::numeric_limits<qint64>::max();
    for (int opening = 0; opening < 2 && !QTest::currentTestFailed(); ++opening) {
        const qint64 before = heapInUse();
        openPaintAndClose();
        left = std::min(left, heapInUse() - before);
    }
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(left < Allowed, qPrintable(u"%1 bytes left"_s.arg(left)));
}

QTEST_MAIN(tst_WindowReopenHeap)
#include "tst_windowreopenheap.moc"
