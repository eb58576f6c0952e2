// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/richtext/documenttext.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using namespace Qt::StringLiterals;

namespace {

// Flattens a document to text by walking its frame tree from the root: a block gives one entry, a
// child frame gives its own entries and a table one entry per row. Cells are walked like frames,
// so a table nested in a cell recurses through frameLines(). Entries are joined only at the end,
// which is why no line end trails the text.
const QString LineEnd = u"\r\n"_s;

QString blockText(const QTextBlock &block)
{
    QString text = block.text();
    // An inline picture takes up one such character in the block's text.
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar::LineSeparator, LineEnd);
    return text;
}

QStringList frameLines(const QTextFrame *frame);

QString cellText(const QTextTableCell &cell)
{
    QStringList lines;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *child = it.currentFrame())
            lines.append(frameLines(child));
        else
            lines.append(blockText(it.currentBlock()));
    }
    return lines.join(LineEnd);
}

QStringList tableLines(const QTextTable *table)
{
    QStringList rows;
    for (int row = 0; row < table->rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            // cellAt() returns a merged cell for every grid position it covers. Only its top left
            // position passes this test, so a cell spanning two columns adds one entry, not two.
            if (cell.row() == row && cell.column() == column)
                cells.append(cellText(cell));
        }
        rows.append(cells.join(u'\t'));
    }
    return rows;
}

QStringList frameLines(const QTextFrame *frame)
{
    if (const auto *table = qobject_cast<const QTextTable *>(frame))
        return tableLines(table);
    QStringList lines;
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *child = it.currentFrame())
            lines.append(frameLines(child));
        else
            lines.append(blockText(it.currentBlock()));
    }
    return lines;
}

} // namespace

namespace DocumentText {

QString plainText(const QTextDocument &document)
{
    return frameLines(document.rootFrame()).join(LineEnd);
}

} // namespace DocumentText
