// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridmodel.h"
#include "schedule/appointmentcells.h"
#include "schedule/bookmenus.h"
#include "schedule/frmappointment.h"
#include "shell/frmmdi.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

// The appointment book's pop-up menus in the running program on the demo
// clinic: the hidden menu window's menus shown at the pointer over the
// book's rows, the chosen item carried out, and the dialogs the menus open
// within a 1366x768 screen.
class tst_BookInShell : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void menusAtThePointer();
    void dialogsFitTheScreen_data();
    void dialogsFitTheScreen();

private:
    frmAppointment *openBook();
    // The first row of AQ with that time and chart, as an index into the book's rows; -1 when
    // there is none. An empty chart finds an open slot.
    int rowOf(const QString &time, const QString &chart) const;
    // Right-clicks the row in the column; `whileOpen` runs on the menu
    // shown (which it may close), the menu is closed after it.
    void rightClick(int row, int column, const std::function<void(QMenu *)> &whileOpen);
    void saveScreenshot(const QString &name, QWidget *popup = nullptr);

    std::unique_ptr<ShellTestSession> m_test;
    // Both pointers refer to windows of the running program in m_test and own nothing. They are
    // cleared in cleanup(), as the windows do not outlast it.
    frmMDI *m_main = nullptr;
    frmAppointment *m_book = nullptr;
};

namespace {

const QString Rowan = u"2024-00010"_s; // AQ 11:00

} // namespace

void tst_BookInShell::init()
{
    m_test = std::make_unique<ShellTestSession>(true, true);
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    // The window is placed only after the program has started by the normal road; other outcomes
    // end the test here.
    QCOMPARE(m_test->start(), StartRoad::Normal);
    m_main = m_test->placeMainOnSmallestScreen();
    QVERIFY(m_main);
}

void tst_BookInShell::cleanup()
{
    m_test.reset();
    m_main = nullptr;
    m_book = nullptr;
}

frmAppointment *tst_BookInShell::openBook()
{
    m_main->findChild<QAction *>(u"mnuToolsApt"_s)->trigger();
    ShellTestSession::settle();
    // The book is taken from the active subwindow, so the result is null when the command brought
    // up something else. The other helpers need m_book set, which is why the tests verify this
    // call first.
    QMdiSubWindow *active = m_main->mdiArea()->activeSubWindow();
    m_book = active ? qobject_cast<frmAppointment *>(active->widget()) : nullptr;
    return m_book;
}

int tst_BookInShell::rowOf(const QString &time, const QString &chart) const
{
    const QVector<BookRow> &rows = m_book->rows();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // The provider is compared too, because the composite view can show several providers at
        // the same time of day.
        if (rows.at(r).TimeText == time && rows.at(r).Chart == chart
            && rows.at(r).Provider == u"AQ"_s)
            return int(r);
    }
    return -1;
}

void tst_BookInShell::rightClick(int row, int column, const std::function<void(QMenu *)> &whileOpen)
{
    UnboundGrid *grid = m_book->grid();
    // The row number counts the book's rows, not the grid's. The model is read to its end first,
    // so that the bookmark can be turned into a grid row wherever it lies.
    grid->gridModel()->readAll();
    const QModelIndex index = grid->model()->index(grid->gridModel()->rowOfBookmark(row), column);
    grid->scrollTo(index);
    // Has to be queued before the click: the click returns only when the menu is gone, and code
    // after it would come too late. This is also why callers may capture their locals by
    // reference.
    QTimer::singleShot(0, this, [whileOpen] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup)
            return;
        whileOpen(popup);
        popup->close();
    });
    // Sent to the viewport, because visualRect() is in viewport coordinates.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->visualRect(index).center());
}

void tst_BookInShell::saveScreenshot(const QString &name, QWidget *popup)
{
    // With SPINOLOG_SCREENSHOTS set to a folder, the screen is saved there.
    const QString folder = qEnvironmentVariable("SPINOLOG_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    // The picture is put together from grabs of the single windows, each at its place on the
    // screen. The drawing order is the stacking order: main window, modal dialog, menu on top.
    QImage screen(1366, 768, QImage::Format_RGB32);
    screen.fill(Qt::darkGray);
    QPainter painter(&screen);
    painter.drawPixmap(m_main->frameGeometry().topLeft(), m_main->grab());
    if (QWidget *modal = QApplication::activeModalWidget())
        painter.drawPixmap(modal->frameGeometry().topLeft(), modal->grab());
    if (popup)
        painter.drawPixmap(popup->pos(), popup->grab());
    // The painter has to let go of the image before it is saved.
    painter.end();
    screen.save(folder + u"/bookmenu-"_s + name + u".png"_s);
}

void tst_BookInShell::menusAtThePointer()
{
    QVERIFY(openBook());
    UnboundGrid *grid = m_book->grid();
    const int open = rowOf(u"10:00"_s, QString());
    QVERIFY(open >= 0);

    // An open slot: the schedule menu, where the pointer is.
    QString shown;
    QRect where;
    rightClick(open, AppointmentCells::TimeColumn, [&](QMenu *menu) {
        shown = menu->objectName();
        where = menu->geometry();
        saveScreenshot(u"schedule"_s, menu);
    });
    // The same cell that was clicked, now in screen coordinates. The menu's top left corner must
    // be exactly there.
    const QModelIndex openIndex = grid->model()->index(
        grid->gridModel()->rowOfBookmark(open), AppointmentCells::TimeColumn);
    const QPoint pointer = grid->viewport()->mapToGlobal(grid->visualRect(openIndex).center());
    QCOMPARE(shown, BookMenus::ScheduleMenu);
    QCOMPARE(where.topLeft(), pointer);

    // A booked row: the appointment menu; its history item shows Rowan's.
    rightClick(rowOf(u"11:00"_s, Rowan), AppointmentCells::PatientColumn, [&](QMenu *menu) {
        shown = menu->objectName();
        saveScreenshot(u"appointment"_s, menu);
        // Item 8 switches the book to the history. The view, the chart and the reset code can be
        // checked right after the click returns.
        BookMenus::item(*menu, 8)->trigger();
    });
    QCOMPARE(shown, BookMenus::AppointmentMenu);
    QCOMPARE(m_book->viewMode(), int(frmAppointment::HistoryView));
    QCOMPARE(m_book->Chart(), Rowan);
    QCOMPARE(m_book->menuAction(), 0);
    rightClick(0, AppointmentCells::TimeColumn, [&](QMenu *menu) {
        shown = menu->objectName();
        saveScreenshot(u"history"_s, menu);
    });
    QCOMPARE(shown, BookMenus::HistoryMenu);
    QVERIFY(m_test->core().boxes().prompts().isEmpty());
}

void tst_BookInShell::dialogsFitTheScreen_data()
{
    // Time and chart name the row to click, the column decides which menu appears, the item is
    // chosen in that menu, and the dialog is given by its object name.
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("chart");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("dialog");
    // Item 9 books a potential patient, so the editor opens although no patient is open.
    QTest::newRow("editor") << u"10:00"_s << QString() << int(AppointmentCells::TimeColumn) << 9
                            << u"frmAppointmentEdit"_s;
    QTest::newRow("blackout") << u"10:00"_s << QString() << int(AppointmentCells::TimeColumn) << 11
                              << u"frmAppointmentBlackout"_s;
    QTest::newRow("resolution") << u"11:00"_s << Rowan << int(AppointmentCells::PatientColumn) << 3
                                << u"frmAppointmentResolution"_s;
}

void tst_BookInShell::dialogsFitTheScreen()
{
    QFETCH(QString, time);
    QFETCH(QString, chart);
    QFETCH(int, column);
    QFETCH(int, item);
    QFETCH(QString, dialog);
    QVERIFY(openBook());
    // One provider's day: a blackout is not offered in the composite view.
    m_book->findChild<QCheckBox *>(u"cComposite"_s)->click();
    auto *list = m_book->findChild<QComboBox *>(u"cProviderListX"_s);
    list->setCurrentIndex(list->findText(u"AQ"_s));
    // Choosing an entry from code does not emit activated(), so it is sent by hand to make the
    // book show that provider.
    emit list->activated(list->currentIndex());
    // Looked up only after the view was switched, since an index found earlier could point at
    // another row.
    const int row = rowOf(time, chart);
    QVERIFY(row >= 0);

    QString opened;
    QSize size;
    // A repeating timer, because the dialog appears some time after rightClick() has triggered the
    // item. Every tick before that leaves without doing anything.
    auto *timer = new QTimer(this);
    timer->setInterval(5);
    connect(timer, &QTimer::timeout, this, [&, timer] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        opened = modal->objectName();
        size = modal->frameGeometry().size();
        saveScreenshot(dialog);
        // Ends the modal dialog, so that the item's command and then rightClick() can return.
        modal->close();
    });
    timer->start();
    rightClick(row, column, [item](QMenu *menu) { BookMenus::item(*menu, item)->trigger(); });
    // If no dialog came up the timer is still running. It has to go before the locals that its
    // lambda refers to.
    delete timer;
    QCOMPARE(opened, dialog);
    // The frame is measured, not just the contents, and 40 of the 768 pixels stay free: at most
    // 1366 by 728.
    QVERIFY2(size.width() <= 1366 && size.height() <= 768 - 40,
        qPrintable(u"%1x%2"_s.arg(size.width()).arg(size.height())));
}

QTEST_MAIN(tst_BookInShell)
#include "tst_bookinshell.moc"
