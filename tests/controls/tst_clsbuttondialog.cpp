// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clsbuttondialog.h"

#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks that the text given to a button link is kept without its outer blanks and that the
// button's font is bold exactly when some text remains. Each data row runs against a fresh button
// and link.
class tst_clsButtonDialog : public QObject
{
    Q_OBJECT

private slots:
    void keptTextMarksTheButton_data();
    void keptTextMarksTheButton();
};

void tst_clsButtonDialog::keptTextMarksTheButton_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("bold");

    QTest::newRow("blanks only") << "   "
                                 << "" << false;
    QTest::newRow("blanks around") << "  Poor prognosis "
                                   << "Poor prognosis" << true;
    QTest::newRow("empty") << ""
                           << "" << false;
    QTest::newRow("line breaks stay") << "a\r\nb"
                                      << "a\r\nb" << true;
}

void tst_clsButtonDialog::keptTextMarksTheButton()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(bool, bold);
    QPushButton button(u"Custom"_s);
    clsButtonDialog link;
    link.setButton(&button);
    // Makes the button bold first, so the rows that leave no text show the bold being taken away
    // again.
    link.setData(u"something"_s);
    link.setData(text);
    QCOMPARE(link.Data(), kept);
    QCOMPARE(button.font().bold(), bold);
    QCOMPARE(link.Button(), &button);
}

QTEST_MAIN(tst_clsButtonDialog)
#include "tst_clsbuttondialog.moc"
