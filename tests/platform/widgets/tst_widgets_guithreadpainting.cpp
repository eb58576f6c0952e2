// SPDX-License-Identifier: GPL-2.0-or-later
// The program's windows are painted in the GUI thread: Qt's raster engine
// hands none of a window's fills to its thread pool, and the pool still
// knows its own threads.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <atomic>

using namespace Qt::StringLiterals;

class tst_GuiThreadPainting : public QObject
{
    Q_OBJECT

private slots:
    void tallFillsStartNoThread();
    void poolKnowsItsOwnThreads();
};

namespace {

// The process's threads, as the system lists them.
qsizetype threadCount()
{
    return QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

} // namespace

// A translucent fill a window tall, as Fusion's panes and gradients are
// drawn, and the image converted, as a backing store may be.
void tst_GuiThreadPainting::tallFillsStartNoThread()
{
    const qsizetype before = threadCount();
    QImage image(900, 700, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(200, 30, 40, 128));
    painter.end();
    const QImage converted = image.convertToFormat(QImage::Format_RGB888);
    QCOMPARE(converted.pixelColor(450, 690), image.pixelColor(5, 5));
    QCOMPARE(threadCount(), before);
}

void tst_GuiThreadPainting::poolKnowsItsOwnThreads()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    QVERIFY(pool->contains(QThread::currentThread()));
    std::atomic<int> inPool = -1;
    pool->start([&] { inPool = pool->contains(QThread::currentThread()) ? 1 : 0; });
    QVERIFY(pool->waitForDone(10000));
    QCOMPARE(inPool.load(), 1);

    std::atomic<int> elsewhere = -1;
    QThread *other
        = QThread::create([&] { elsewhere = pool->contains(QThread::currentThread()) ? 1 : 0; });
    other->start();
    QVERIFY(other->wait(10000));
    delete other;
    QCOMPARE(elsewhere.load(), 0);

    // A pool of the program's own is not the GUI thread's.
    QThreadPool own;
    QVERIFY(!own.contains(QThread::currentThread()));
}

QTEST_GUILESS_MAIN(tst_GuiThreadPainting)
#include "tst_widgets_guithreadpainting.moc"
