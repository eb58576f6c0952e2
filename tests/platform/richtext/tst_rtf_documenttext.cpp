// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/documenttext.h"

#include <QImage>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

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
    cursor.insertText(QStringLiteral("first\tline"));
    cursor.insertText(QString(QChar::LineSeparator));
    cursor.insertText(QStringLiteral("same paragraph"));
    cursor.insertBlock();
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("caf\u00e9\u00a0"));
    QCOMPARE(DocumentText::plainText(document),
        QStringLiteral("first\tline\r\nsame paragraph\r\n\r\ncaf\u00e9\u00a0"));

    // A document of one empty paragraph after a break has its line end.
    QTextDocument breakOnly;
    QTextCursor(&breakOnly).insertBlock();
    QCOMPARE(DocumentText::plainText(breakOnly), QStringLiteral("\r\n"));
}

void TestRtfDocumentText::tablesAndPictures()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("before "));
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("x:pic")),
        QImage(2, 2, QImage::Format_RGB32));
    QTextImageFormat picture;
    picture.setName(QStringLiteral("x:pic"));
    cursor.insertImage(picture);
    QTextTable *table = cursor.insertTable(2, 3);
    table->mergeCells(0, 0, 1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("wide"));
    table->cellAt(0, 2).firstCursorPosition().insertText(QStringLiteral("c"));
    QTextCursor cell = table->cellAt(1, 1).firstCursorPosition();
    cell.insertText(QStringLiteral("two"));
    cell.insertBlock();
    cell.insertText(QStringLiteral("lines"));
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    cursor.insertText(QStringLiteral("after"));
    QCOMPARE(DocumentText::plainText(document),
        QStringLiteral("before \r\nwide\tc\r\n\ttwo\r\nlines\t\r\nafter"));
}

QTEST_MAIN(TestRtfDocumentText)
#include "tst_rtf_documenttext.moc"
