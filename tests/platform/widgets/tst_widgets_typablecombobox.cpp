// SPDX-License-Identifier: GPL-2.0-or-later
// A list made typable takes typing, completes it and drops down as a list
// made editable does, and makes no pop-up list before it drops down.
#include "platform/widgets/typablecombobox.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_TypableComboBox : public QObject
{
    Q_OBJECT

private slots:
    void typedAsAnEditableList_data();
    void typedAsAnEditableList();
    void noPopupUntilDroppedDown();
};

namespace {

const QStringList Entries { u"Light Work"_s, u"Regular Work"_s, u"Release"_s, u"office"_s };

} // namespace

void tst_TypableComboBox::typedAsAnEditableList_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("completed") << u"li"_s;
    QTest::newRow("completed regardless of case") << u"OF"_s;
    QTest::newRow("two entries alike") << u"Re"_s;
    QTest::newRow("none alike") << u"xyz"_s;
}

void tst_TypableComboBox::typedAsAnEditableList()
{
    QFETCH(QString, typed);
    QWidget form;
    auto *layout = new QHBoxLayout(&form);
    auto *ours = new TypableComboBox(&form);
    auto *qts = new QComboBox(&form);
    layout->addWidget(ours);
    layout->addWidget(qts);
    // Made typable as the form makes it, then filled.
    ours->setTypable(true);
    qts->setEditable(true);
    for (QComboBox *box : { static_cast<QComboBox *>(ours), qts })
        box->addItems(Entries);
    QVERIFY(ours->isEditable());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(ours->sizeHint(), qts->sizeHint());
    QCOMPARE(ours->lineEdit()->hasFrame(), qts->lineEdit()->hasFrame());

    // Each box typed into while it has the focus: leaving a box takes the
    // entry its text names.
    struct Typed
    {
        QString text;
        QString selected;
        QString taken;
        int index = -1;
    };
    const auto typeInto = [&typed](QComboBox *box) {
        Typed result;
        box->setFocus();
        if (!QTest::qWaitFor([box] { return box->hasFocus(); }))
            return result;
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, typed);
        result.text = box->currentText();
        result.selected = box->lineEdit()->selectedText();
        // Enter takes the completed entry.
        QTest::keyClick(box, Qt::Key_Return);
        result.taken = box->currentText();
        result.index = box->currentIndex();
        return result;
    };
    const Typed mine = typeInto(ours);
    const Typed expected = typeInto(qts);
    QCOMPARE(mine.text, expected.text);
    QCOMPARE(mine.selected, expected.selected);
    QCOMPARE(mine.taken, expected.taken);
    QCOMPARE(mine.index, expected.index);
    QCOMPARE(ours->count(), qts->count());
}

void tst_TypableComboBox::noPopupUntilDroppedDown()
{
    QWidget form;
    auto *layout = new QHBoxLayout(&form);
    auto *ours = new TypableComboBox(&form);
    auto *qts = new QComboBox(&form);
    layout->addWidget(ours);
    layout->addWidget(qts);
    for (QComboBox *box : { static_cast<QComboBox *>(ours), qts })
        box->addItems(Entries);
    ours->setTypable(true);
    qts->setEditable(true);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The pop-up list is a child of the box from the moment it is made.
    QVERIFY(ours->findChildren<QFrame *>().isEmpty());
    // Dropped down, it is the list an editable box drops down.
    ours->showPopup();
    qts->showPopup();
    QVERIFY(!ours->findChildren<QFrame *>().isEmpty());
    QCOMPARE(ours->view()->itemDelegate()->metaObject()->className(),
        qts->view()->itemDelegate()->metaObject()->className());
    QCOMPARE(ours->view()->verticalScrollBarPolicy(), qts->view()->verticalScrollBarPolicy());
    QCOMPARE(ours->view()->model()->rowCount(), qts->view()->model()->rowCount());
    ours->hidePopup();
    qts->hidePopup();
}

QTEST_MAIN(tst_TypableComboBox)
#include "tst_widgets_typablecombobox.moc"
