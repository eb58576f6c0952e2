// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/documenttext.h"

#include <QImage>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace Qt::StringLiterals;

// Checks the plain text made from a QTextDocument: paragraphs and line breaks end in CR LF, cells
// are split by tabs and pictures leave nothing behind. Each test builds its document with a cursor
// and compares the whole string, so a surplus separator fails too.
class TestRtfDocumentText : public QObject
{
    Q_OBJECT

private slots:
    void paragraphsAndLineBreaksEndInCrLf();
    void tablesAndPictures();
};

void TestRtfDocumentText::paragraphsAndLineBreaksEndInCrLf()
{
    QTextDocument document;
    QCOMPARE(DocumentText::plainText(document), QString());

    QTextCursor cursor(&document);
    cursor.insertText(u"first\tline"_s);
    cursor.insertText(QString(QChar::LineSeparator));
    cursor.insertText(u"same paragraph"_s);
    cursor.insertBlock();
    cursor.insertBlock();
    cursor.insertText(u"caf\u00e9\u00a0"_s);
    QCOMPARE(DocumentText::plainText(document),
        u"first\tline\r\nsame paragraph\r\n\r\ncaf\u00e9\u00a0"_s);

    // A document of one empty paragraph after a break has its line end.
    QTextDocument breakOnly;
    QTextCursor(&breakOnly).insertBlock();
    QCOMPARE(DocumentText::plainText(breakOnly), u"\r\n"_s);
}

void TestRtfDocumentText::tablesAndPictures()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(u"before "_s);
    document.addResource(
        QTextDocument::ImageResource, QUrl(u"x:pic"_s), QImage(2, 2, QImage::Format_RGB32));
    QTextImageFormat picture;
    picture.setName(u"x:pic"_s);
    cursor.insertImage(picture);
    // The row-0 merge makes columns 0 and 1 one cell, which gives one tab between "wide" and "c".
    // Row 1 keeps three cells, the outer two empty, hence the tabs before "two" and after "lines".
    QTextTable *table = cursor.insertTable(2, 3);
    table->mergeCells(0, 0, 1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(u"wide"_s);
    table->cellAt(0, 2).firstCursorPosition().insertText(u"c"_s);
    QTextCursor cell = table->cellAt(1, 1).firstCursorPosition();
    cell.insertText(u"two"_s);
    cell.insertBlock();
    cell.insertText(u"lines"_s);
    // This position is still in the last cell; the next block is the paragraph after the table.
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    cursor.insertText(u"after"_s);
    QCOMPARE(
        DocumentText::plainText(document), u"before \r\nwide\tc\r\n\ttwo\r\nlines\t\r\nafter"_s);
}

QTEST_MAIN(TestRtfDocumentText)
#include "tst_rtf_documenttext.moc"
