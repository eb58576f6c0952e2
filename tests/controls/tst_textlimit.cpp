// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/textlimit.h"
#include "core/modsgocommonfunctions.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundrowbuffer.h"
#include "platform/widgets/unboundrowsource.h"
#include "support/scriptedmsgbox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::StringLiterals;

// Text limits count characters as the columns do: an emoji is one, a
// character is never split, and a paste that would not fit is refused whole
// with a word.
class tst_TextLimit : public QObject
{
    Q_OBJECT

private slots:
    void fitted_data();
    void fitted();
    void nameBoxTakesWholeCharacters();
    void pasteThatWouldOverflowIsRefused_data();
    void pasteThatWouldOverflowIsRefused();
    void gridCellTakesWholeCharacters();
};

namespace {

const QString Smile = u"\U0001F600"_s;
const QString Accented = u"e\u0301"_s; // e and a combining acute accent

// Types the text as a keyboard (or an input method) delivers it: a key
// event per character, whatever its script.
void type(QWidget *box, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, length));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text.mid(i, length));
        QApplication::sendEvent(box, &release);
        i += length - 1;
    }
}

} // namespace

void tst_TextLimit::fitted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("characters");
    QTest::newRow("short enough") << u"Zoë"_s << 5 << u"Zoë"_s << 3;
    QTest::newRow("an emoji counts one") << (u"abcd"_s + Smile) << 5 << (u"abcd"_s + Smile) << 5;
    QTest::newRow("no half of an emoji")
        << (u"abcd"_s + Smile + Smile) << 5 << (u"abcd"_s + Smile) << 6;
    QTest::newRow("no accent without its letter") << (u"abcd"_s + Accented) << 5 << u"abcd"_s << 6;
    QTest::newRow("non-Latin text") << u"日本語テキスト"_s << 3 << u"日本語"_s << 7;
}

void tst_TextLimit::fitted()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, kept);
    QFETCH(int, characters);
    QCOMPARE(TextLimit::characters(text), characters);
    QCOMPARE(TextLimit::fitted(text, limit), kept);
}

void tst_TextLimit::nameBoxTakesWholeCharacters()
{
    int beeps = 0;
    ScriptedMsgBox boxes;
    setBeepHandler([&beeps] { ++beeps; });
    QLineEdit last;
    last.setMaxLength(5);
    TextLimit::apply(&last);
    last.show();
    QVERIFY(QTest::qWaitForWindowExposed(&last));
    type(&last, u"Lópe"_s + Smile);
    QCOMPARE(last.text(), u"Lópe"_s + Smile);
    QCOMPARE(beeps, 0);
    // The box is full: each further key is refused with the beep, nothing
    // is split.
    type(&last, Smile + u"z"_s);
    QCOMPARE(last.text(), u"Lópe"_s + Smile);
    QCOMPARE(beeps, 2);
    // A text the program sets is not the user's typing.
    last.setText(u"Longer than five"_s);
    QCOMPARE(beeps, 2);
    QVERIFY(boxes.prompts().isEmpty());
}

void tst_TextLimit::pasteThatWouldOverflowIsRefused_data()
{
    QTest::addColumn<bool>("memo");
    QTest::newRow("name box") << false;
    QTest::newRow("memo box") << true;
}

void tst_TextLimit::pasteThatWouldOverflowIsRefused()
{
    QFETCH(bool, memo);
    ScriptedMsgBox boxes;
    QLineEdit line;
    QPlainTextEdit plain;
    QWidget *box = memo ? static_cast<QWidget *>(&plain) : &line;
    if (memo) {
        TextLimit::apply(&plain, 10);
        plain.setPlainText(u"Ça va "_s);
        plain.moveCursor(QTextCursor::End);
    } else {
        line.setMaxLength(10);
        TextLimit::apply(&line);
        line.setText(u"Ça va "_s);
    }
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    const auto text = [&] { return memo ? plain.toPlainText() : line.text(); };

    // What fits goes in.
    QApplication::clipboard()->setText(u"日本"_s + Smile);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text(), u"Ça va 日本"_s + Smile);
    QVERIFY(boxes.prompts().isEmpty());

    // What would not fit is refused whole, and the user is told.
    QApplication::clipboard()->setText(u"テキスト"_s);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text(), u"Ça va 日本"_s + Smile);
    QCOMPARE(boxes.prompts(),
        QStringList { u"The text is longer than this field holds: it takes at most 10 "
                      "characters.  Nothing was pasted."_s });

    // A NUL, which no column keeps, is refused however short the text.
    QApplication::clipboard()->setText(u"a\u0000b"_s);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text(), u"Ça va 日本"_s + Smile);
    QCOMPARE(boxes.prompts().size(), 2);
    QCOMPARE(boxes.prompts().at(1),
        u"The text holds the character NUL (code 0), which no field can keep.  "
        "Nothing was pasted."_s);
}

namespace {

// A grid's rows with nothing stored: only its new row is edited.
class NoRows : public UnboundRowSource
{
public:
    void UnboundReadData(UnboundRowBuffer &rowBuf, const QVariant &, bool) override
    {
        rowBuf.setRowCount(0);
    }
};

} // namespace

void tst_TextLimit::gridCellTakesWholeCharacters()
{
    ScriptedMsgBox boxes;
    NoRows rows;
    UnboundGrid grid;
    UnboundGridColumn item;
    item.name = u"Item"_s;
    item.maxLength = 5;
    grid.addColumn(item);
    grid.setAllowAddNew(true);
    TextLimit::applyToCells(&grid);
    grid.setSource(&rows);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setCurrentIndex(grid.model()->index(0, 0));
    QTest::keyClick(&grid, Qt::Key_F2);
    auto *cell = grid.findChild<QLineEdit *>(u"cellEditor"_s);
    QVERIFY(cell);
    type(cell, u"Lópe"_s + Smile + Smile + u"z"_s);
    QCOMPARE(cell->text(), u"Lópe"_s + Smile);
    QVERIFY(boxes.prompts().isEmpty());
    // A paste that would not fit is refused whole, with the same word.
    cell->setText(u"日本"_s);
    QApplication::clipboard()->setText(u"テキスト"_s);
    QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(cell->text(), u"日本"_s);
    QCOMPARE(boxes.prompts().size(), 1);
}

QTEST_MAIN(tst_TextLimit)
#include "tst_textlimit.moc"
