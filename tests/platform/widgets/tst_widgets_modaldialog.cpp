// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/modaldialog.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(ModalResult)

namespace {

// What the user (or the program) does once the dialog is up.
using Ending = std::function<void(QDialog &)>;

// Runs `ending` on the dialog as soon as its nested event loop turns.
void whenShown(QDialog &dialog, Ending ending)
{
    QTimer::singleShot(0, &dialog, [&dialog, ending = std::move(ending)] {
        QVERIFY2(dialog.isVisible(), "the dialog runs shown and modal");
        ending(dialog);
    });
}

// A dialog with something to type into, as the program's own are.
class NameDialog : public QDialog
{
public:
    explicit NameDialog(QWidget *parent)
        : QDialog(parent)
        , m_name(new QLineEdit(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_name);
    }
    QLineEdit *name() const { return m_name; }

private:
    QLineEdit *m_name;
};

} // namespace

class tst_ModalDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endsAsTheUserEndedIt_data();
    void endsAsTheUserEndedIt();
    void ownCodeStaysReadable();
    void windowClosedMeanwhileIsGone();
    void keptDialogGoneWithItsWindow();
    void runnerStandsInForExec();
};

void tst_ModalDialog::endsAsTheUserEndedIt_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<ModalResult>("expected");

    QTest::newRow("accept()") << Ending([](QDialog &d) { d.accept(); }) << ModalResult::Accepted;
    QTest::newRow("done(Accepted)")
        << Ending([](QDialog &d) { d.done(QDialog::Accepted); }) << ModalResult::Accepted;
    QTest::newRow("reject()") << Ending([](QDialog &d) { d.reject(); }) << ModalResult::Rejected;
    QTest::newRow("Esc") << Ending([](QDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); })
                         << ModalResult::Rejected;
    QTest::newRow("close box") << Ending([](QDialog &d) { d.close(); }) << ModalResult::Rejected;
}

// Accepted or rejected, the dialog is still there to read afterwards, with
// what was typed into it; and the window that owned it is untouched.
void tst_ModalDialog::endsAsTheUserEndedIt()
{
    QFETCH(Ending, ending);
    QFETCH(ModalResult, expected);

    QWidget window;
    window.show();
    QPointer<NameDialog> kept;
    {
        ModalDialog<NameDialog> dialog(&window);
        kept = dialog.get();
        whenShown(*dialog, [&](QDialog &shown) {
            QTest::keyClicks(dialog->name(), u"Smith"_s);
            ending(shown);
        });
        QCOMPARE(dialog.exec(), expected);
        QVERIFY2(dialog.get(), "a dialog that ended is still there to read");
        QCOMPARE(dialog->name()->text(), u"Smith"_s);
    }
    QVERIFY2(!kept, "the dialog goes with the helper, not with its window");
    QVERIFY(window.isVisible());
}

// A dialog that ends with a code of its own (a message box's button, say)
// is not accepted, and its result() still has the code.
void tst_ModalDialog::ownCodeStaysReadable()
{
    QWidget window;
    ModalDialog<QDialog> dialog(&window);
    whenShown(*dialog, [](QDialog &d) { d.done(7); });
    QCOMPARE(dialog.exec(), ModalResult::Rejected);
    QCOMPARE(dialog->result(), 7);
}

// The window closes from elsewhere while its dialog runs (a timer, another
// window's command): the dialog goes with it, exec() says so once the
// window is already gone, and nothing of either is touched again: not by a
// second run, nor by the helper's own end (a double delete would abort).
void tst_ModalDialog::windowClosedMeanwhileIsGone()
{
    auto *window = new QWidget;
    window->show();
    QSignalSpy windowGone(window, &QObject::destroyed);
    auto dialog = std::make_unique<ModalDialog<NameDialog>>(window);
    QSignalSpy dialogGone(dialog->get(), &QObject::destroyed);
    whenShown(**dialog, [window](QDialog &) { delete window; });

    QCOMPARE(dialog->exec(), ModalResult::Gone);
    QVERIFY2(windowGone.count() == 1 && dialogGone.count() == 1,
        "the caller learns of it only once the window and the dialog went");
    QVERIFY2(!dialog->get(), "nothing left to touch");
    QCOMPARE(dialog->exec(), ModalResult::Gone);
    dialog.reset();
    QCOMPARE(dialogGone.count(), 1);
}

// A dialog a window keeps between runs goes with the window as well.
void tst_ModalDialog::keptDialogGoneWithItsWindow()
{
    auto *window = new QWidget;
    auto *kept = new QDialog(window);

    whenShown(*kept, [](QDialog &d) { d.accept(); });
    QCOMPARE(execModal(*kept), ModalResult::Accepted);
    whenShown(*kept, [](QDialog &d) { d.reject(); });
    QCOMPARE(execModal(*kept), ModalResult::Rejected);

    QPointer<QDialog> watched(kept);
    whenShown(*kept, [window](QDialog &) { delete window; });
    QCOMPARE(execModal(*kept), ModalResult::Gone);
    QVERIFY(!watched);
}

// A test that plays the user runs the dialog in exec()'s place; its answer
// is read the same way, and the window going inside it is still Gone.
void tst_ModalDialog::runnerStandsInForExec()
{
    QWidget window;
    ModalDialog<NameDialog> accepted(&window);
    QCOMPARE(accepted.exec([](NameDialog &d) {
        d.name()->setText(u"Jones"_s);
        return int(QDialog::Accepted);
    }),
        ModalResult::Accepted);
    QCOMPARE(accepted->name()->text(), u"Jones"_s);

    QCOMPARE(ModalDialog<QDialog>(&window).exec([](QDialog &) { return int(QDialog::Rejected); }),
        ModalResult::Rejected);

    auto *owner = new QWidget;
    ModalDialog<QDialog> gone(owner);
    QCOMPARE(gone.exec([owner](QDialog &) {
        delete owner;
        return int(QDialog::Accepted);
    }),
        ModalResult::Gone);
    QVERIFY(!gone.get());
}

QTEST_MAIN(tst_ModalDialog)
#include "tst_widgets_modaldialog.moc"
