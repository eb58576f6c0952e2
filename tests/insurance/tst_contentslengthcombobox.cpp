// SPDX-License-Identifier: GPL-2.0-or-later
#include "insurance/contentslengthcombobox.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The policy pages' lists keep the size that QComboBox gives them under
// AdjustToMinimumContentsLengthWithIcon, and they build no pop-up list
// until one drops down.
class tst_ContentsLengthComboBox : public QObject
{
    Q_OBJECT

private slots:
    // The data rows carry inputs only. The expected size is measured from a plain QComboBox at run
    // time, so the test holds under any style, font or screen scaling.
    void sizedAsQtSizesIt_data();
    void sizedAsQtSizesIt();
    void noPopupUntilShown_data();
    void noPopupUntilShown();
};

// A pointSize of 0 means that the default font stays. The item cases run from narrower to far
// wider than 8 letters, because under this policy the letter count and not the items should set
// the width.
void tst_ContentsLengthComboBox::sizedAsQtSizesIt_data()
{
    QTest::addColumn<int>("letters");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<int>("pointSize");

    const QStringList states { u"NY"_s, u"NJ"_s };
    const QStringList longItem { u"A plan whose name is far longer than the list is wide"_s };
    QTest::newRow("eight letters, empty") << 8 << QStringList() << QString() << false << 0;
    QTest::newRow("items narrower") << 8 << states << QString() << false << 0;
    QTest::newRow("item wider than the letters") << 8 << longItem << QString() << false << 0;
    QTest::newRow("twenty-eight letters") << 28 << states << QString() << false << 0;
    QTest::newRow("no letters") << 0 << states << QString() << false << 0;
    QTest::newRow("wide placeholder")
        << 4 << QStringList() << u"Choose the carrier's plan"_s << false << 0;
    QTest::newRow("editable") << 8 << states << QString() << true << 0;
    QTest::newRow("larger font") << 11 << states << QString() << false << 16;
}

void tst_ContentsLengthComboBox::sizedAsQtSizesIt()
{
    QFETCH(int, letters);
    QFETCH(QStringList, items);
    QFETCH(QString, placeholder);
    QFETCH(bool, editable);
    QFETCH(int, pointSize);

    QComboBox qt;
    ContentsLengthComboBox ours;
    // Both boxes get the same settings in the same order, so a difference in size can only come
    // from the class. The casts give the braced list one common pointer type.
    for (QComboBox *box : { static_cast<QComboBox *>(&qt), static_cast<QComboBox *>(&ours) }) {
        if (pointSize > 0) {
            QFont font = box->font();
            font.setPointSize(pointSize);
            box->setFont(font);
        }
        box->addItems(items);
        box->setPlaceholderText(placeholder);
        box->setMinimumContentsLength(letters);
    }
    // Only Qt's box is told the policy; ours has to arrive at that size by itself.
    qt.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Ours is made editable as the forms make it.
    qt.setEditable(editable);
    ours.setTypable(editable);

    QCOMPARE(ours.sizeHint(), qt.sizeHint());
    QCOMPARE(ours.minimumSizeHint(), qt.minimumSizeHint());
}

void tst_ContentsLengthComboBox::noPopupUntilShown_data()
{
    QTest::addColumn<bool>("typable");
    QTest::newRow("chosen from") << false;
    QTest::newRow("typed into") << true;
}

// Runs for both kinds of list, since making a box editable must not create the pop-up early
// either.
void tst_ContentsLengthComboBox::noPopupUntilShown()
{
    QFETCH(bool, typable);
    QWidget form;
    // Owned by the form, which deletes it when the slot ends.
    auto *list = new ContentsLengthComboBox(&form);
    list->setTypable(typable);
    QCOMPARE(list->isEditable(), typable);
    list->setMinimumContentsLength(8);
    list->addItems({ u"Light Work"_s, u"Regular Work"_s });
    form.show();
    // Waits until the form is really on screen, so that sizing and showing have had their chance
    // to create the pop-up before the check.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The pop-up list is a child of the box from the moment it is made.
    QVERIFY(list->findChildren<QFrame *>().isEmpty());
    list->showPopup();
    // Confirms that the search does find a pop-up once there is one; without this the empty result
    // above would prove little. A typable box's QLineEdit is not a QFrame, so it is not counted.
    QVERIFY(!list->findChildren<QFrame *>().isEmpty());
    list->hidePopup();
}

QTEST_MAIN(tst_ContentsLengthComboBox)
#include "tst_contentslengthcombobox.moc"
