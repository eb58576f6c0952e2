// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/documenteditor.h"

#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/spell/spellchecker.h"
#include "platform/spell/spellhighlighter.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Edits rich text on pages, with numbered ranges, RTF in and out, a find window and spell
// checking. Page size and margins are kept in twips; pageLayout turns them into points, and the
// wrap width on screen and the page count both derive from it. Fields are text cursors on the live
// document, so the document moves them with each edit, and updateFieldShading rebuilds their grey
// ground afterwards. Loading keeps the same document object and replaces its content, so the old
// fields have to be dropped.
constexpr qreal TwipsPerPoint = 20.0;
constexpr qreal TwipsPerInch = 1440.0;
constexpr qreal InchInPoints = 72.0;
constexpr qreal NewDocumentPointSize = 10.0;

// Narrows two opposite margins so that an inch of the page stays for text.
void fitMargins(qreal &first, qreal &second, qreal length)
{
    first = std::max<qreal>(first, 0);
    second = std::max<qreal>(second, 0);
    const qreal room = std::max<qreal>(length - InchInPoints, 0);
    // Both margins shrink by one factor, keeping their proportion: on a width of 612 points the
    // room is 540, so two margins of 400 are scaled by 0.675 to 270 each, which leaves 72 for
    // text.
    if (first + second > room && first + second > 0) {
        const qreal scale = room / (first + second);
        first *= scale;
        second *= scale;
    }
}

} // namespace

DocumentEditor::DocumentEditor(QWidget *parent)
    : QTextEdit(parent)
{
    setObjectName(u"DocumentEditor"_s);
    setAcceptRichText(true);
    m_highlighter = new SpellHighlighter(document()); // the document owns it
    connect(this, &QTextEdit::textChanged, this, &DocumentEditor::updateFieldShading);
    // Only a document emptied or replaced as a whole loses its last paragraph
    // end; its fields go with its text.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int) {
        // m_characters still holds the length before this change and counts the last paragraph
        // end. "abc" counts as 4: a change that removes 3 keeps the fields, one that removes 4
        // drops them.
        if (removed >= m_characters && !m_fields.empty())
            clearFields();
        m_characters = document()->characterCount();
    });
    updateWrapping();
}

DocumentEditor::~DocumentEditor() = default;

// --- Pages ------------------------------------------------------------------------

void DocumentEditor::setMargin(int index, qint32 twips)
{
    // Any other index is ignored here, while margin() throws for it through at().
    if (index < 0 || index >= int(m_margins.size()))
        return;
    m_margins[std::size_t(index)] = twips;
    updateWrapping();
}

void DocumentEditor::setPageWidth(qint32 twips)
{
    m_pageWidth = twips;
    updateWrapping();
}

void DocumentEditor::setPageHeight(qint32 twips)
{
    // No rewrapping is needed, because the wrap width depends on the page's width and side margins
    // only.
    m_pageHeight = twips;
}

QPageLayout DocumentEditor::pageLayout() const
{
    // A page smaller than two inches either way is no page: a letter sheet.
    const qreal width = m_pageWidth >= 2 * TwipsPerInch ? m_pageWidth / TwipsPerPoint : 612;
    const qreal height = m_pageHeight >= 2 * TwipsPerInch ? m_pageHeight / TwipsPerPoint : 792;
    qreal left = m_margins[0] / TwipsPerPoint;
    qreal top = m_margins[1] / TwipsPerPoint;
    qreal right = m_margins[2] / TwipsPerPoint;
    qreal bottom = m_margins[3] / TwipsPerPoint;
    fitMargins(left, right, width);
    fitMargins(top, bottom, height);
    const QPageSize size(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, width > height ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(left, top, right, bottom), QPageLayout::Point, QMarginsF());
}

void DocumentEditor::applyNewDocumentSettings()
{
    QFont font = document()->defaultFont();
    font.setPointSizeF(NewDocumentPointSize);
    document()->setDefaultFont(font);
    // The mode has to be set before updateWrapping, which does nothing in any other mode.
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    m_shadeFields = true;
    updateWrapping();
    updateFieldShading();
}

void DocumentEditor::updateWrapping()
{
    // In other wrap modes a new margin or width is only stored; it takes effect on the screen once
    // the mode is fixed pixels and this runs again.
    if (lineWrapMode() != QTextEdit::FixedPixelWidth)
        return;
    // With the initial values, 612 points less two margins of 36 leave 540 points or 7.5 inches,
    // which is 720 pixels at 96 dots an inch.
    const QRectF text = pageLayout().paintRect(QPageLayout::Inch);
    setLineWrapColumnOrWidth(std::max(1, qRound(text.width() * logicalDpiX())));
}

std::unique_ptr<QTextDocument> DocumentEditor::layoutFor(QPagedPaintDevice *device) const
{
    return layoutOn(device, device->pageLayout().paintRectPixels(device->logicalDpiX()).size());
}

std::unique_ptr<QTextDocument> DocumentEditor::layoutOn(
    QPaintDevice *device, const QSizeF &page) const
{
    // The layout is done on a clone, so that the device's metrics and page size never disturb the
    // document on the screen.
    std::unique_ptr<QTextDocument> copy(document()->clone());
    copy->documentLayout()->setPaintDevice(device);
    // The page size given is already the printable area; a document margin would be taken off a
    // second time.
    copy->setDocumentMargin(0);
    copy->setPageSize(page);
    return copy;
}

void DocumentEditor::drawPage(QTextDocument &laidOut, int page, QPainter &painter)
{
    const QSizeF size = laidOut.pageSize();
    // The laid-out pages lie below one another in one tall strip: with pages 700 high, page 3
    // starts at 1400. The painter is moved up by that much, and the rectangle passed to
    // drawContents keeps the neighbouring pages out.
    const qreal top = (page - 1) * size.height();
    painter.save();
    painter.translate(0, -top);
    laidOut.drawContents(&painter, QRectF(QPointF(0, top), size));
    painter.restore();
}

int DocumentEditor::pageCount() const
{
    QBuffer nowhere;
    nowhere.open(QIODevice::WriteOnly);
    // The PDF writer only lends its resolution and page rectangle to the layout; nothing is
    // painted on it and the buffer is thrown away.
    QPdfWriter measure(&nowhere);
    measure.setPageLayout(pageLayout());
    return std::max(1, layoutFor(&measure)->pageCount());
}

// --- Content ------------------------------------------------------------------------

void DocumentEditor::clearText()
{
    clear();
    clearFields();
}

QByteArray DocumentEditor::saveData() const
{
    return RtfWriter::write(*document());
}

bool DocumentEditor::loadData(QByteArrayView bytes)
{
    // loadRichText would take other data as plain text, so they have to be turned away here,
    // before the document is touched.
    if (!bytes.startsWith("{\\rtf"))
        return false;
    loadRichText(bytes);
    return true;
}

QByteArray DocumentEditor::richText() const
{
    return RtfWriter::write(*document());
}

void DocumentEditor::loadRichText(QByteArrayView rtf)
{
    m_highlighter->setPaused(true);
    RtfReader::read(rtf, document());
    m_highlighter->setPaused(false);
    // The cursors belong to the document object, which outlives the read; ranges kept from the old
    // text would point into the new one.
    clearFields();
}

// --- Fields ---------------------------------------------------------------------------

int DocumentEditor::makeField(const QString &text)
{
    QTextCursor selection = textCursor();
    // The start is taken before the insertion, which replaces the selection and leaves the cursor
    // behind the new text. With the caret at 5, "abc" gives the field 5 to 8; without text or
    // selection the field is empty and stands at the caret.
    const int start = selection.selectionStart();
    int end = selection.selectionEnd();
    if (!text.isEmpty()) {
        selection.insertText(text);
        end = selection.position();
    }
    QTextCursor field(document());
    field.setPosition(start);
    field.setPosition(end, QTextCursor::KeepAnchor);
    m_fields.push_back(field);
    m_currentField = int(m_fields.size());
    updateFieldShading();
    return m_currentField;
}

void DocumentEditor::clearFields()
{
    m_fields.clear();
    m_currentField = 0;
    updateFieldShading();
}

void DocumentEditor::setCurrentField(int number)
{
    m_currentField = number >= 1 && number <= fieldCount() ? number : 0;
}

QString DocumentEditor::fieldText() const
{
    if (m_currentField == 0)
        return QString();
    QString text = m_fields.at(std::size_t(m_currentField - 1)).selectedText();
    // selectedText gives a paragraph end as U+2029; it is handed out as a newline, while line
    // separators stay as they are.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void DocumentEditor::setFieldText(const QString &text)
{
    if (m_currentField == 0)
        return;
    const std::size_t current = std::size_t(m_currentField - 1);
    QTextCursor &field = m_fields[current];
    const int start = field.selectionStart();
    const int end = field.selectionEnd();
    // The other fields keep their places around this one: the document would
    // let a neighbour ending (or an empty one standing) where the new text
    // goes take that text in.
    struct Place
    {
        std::size_t field;
        int start;
        int end;
        bool after;
    };
    // Noted before the edit, since the insertion moves the cursors. With fields at 0-5, 5-8
    // (current) and 8-10, a new text of 7 characters ends at 12: the shift is 4, the first field
    // stays at 0-5 and the last goes to 12-14. A field overlapping the current one is not noted
    // and is left to the document's own adjustment.
    std::vector<Place> places;
    for (std::size_t other = 0; other < m_fields.size(); ++other) {
        if (other == current)
            continue;
        const int otherStart = m_fields[other].selectionStart();
        const int otherEnd = m_fields[other].selectionEnd();
        // Two empty fields at one place stand in the order of their numbers.
        const bool samePoint = otherStart == otherEnd && start == end && otherStart == start;
        // If fields 1 and 2 both stand empty at 4, filling field 1 with "ab" counts field 2 as
        // after it and moves it to 6; filling field 2 instead leaves field 1 at 4.
        if (otherEnd < start || (otherEnd == start && !(samePoint && other > current)))
            places.push_back({ other, otherStart, otherEnd, false });
        else if (otherStart > end || (otherStart == end && !(samePoint && other < current)))
            places.push_back({ other, otherStart, otherEnd, true });
    }
    // A line break inside a line (character 11) is the editor's line separator.
    QString value = text;
    value.replace(QChar(11), QChar::LineSeparator);
    QTextCursor edit(document());
    edit.setPosition(start);
    edit.setPosition(end, QTextCursor::KeepAnchor);
    edit.insertText(value);
    const int newEnd = edit.position();
    field.setPosition(start);
    field.setPosition(newEnd, QTextCursor::KeepAnchor);
    // Negative when the new text is shorter than the old one.
    const int shift = newEnd - end;
    for (const Place &place : places) {
        const int by = place.after ? shift : 0;
        m_fields[place.field].setPosition(place.start + by);
        m_fields[place.field].setPosition(place.end + by, QTextCursor::KeepAnchor);
    }
    // The insertion has already signalled textChanged and shaded the ranges as they stood then;
    // moving cursors signals nothing, so the corrected places need this call.
    updateFieldShading();
}

void DocumentEditor::updateFieldShading()
{
    QList<QTextEdit::ExtraSelection> shading;
    if (m_shadeFields) {
        for (const QTextCursor &field : m_fields) {
            if (!field.hasSelection())
                continue;
            QTextEdit::ExtraSelection selection;
            selection.cursor = field;
            selection.format.setBackground(QColor(0xe0, 0xe0, 0xe0));
            shading.append(selection);
        }
    }
    // This replaces the editor's whole list of extra selections, so an empty list takes the
    // shading away.
    setExtraSelections(shading);
}

// --- Commands ------------------------------------------------------------------------

void DocumentEditor::clipboardCommand(int command)
{
    switch (command) {
    case Cut:
        cut();
        break;
    case Copy:
        copy();
        break;
    case Paste:
        paste();
        break;
    case Delete:
        // The cursor is a copy, but the deletion reaches the document. With nothing selected
        // nothing is removed, not even the character after the caret.
        textCursor().removeSelectedText();
        break;
    default:
        break; // no such command
    }
}

void DocumentEditor::showFindDialog(int kind)
{
    // One window serves both kinds and is used again while it exists, so its search text is kept
    // from one call to the next.
    if (!m_findDialog)
        m_findDialog = new FindReplaceDialog(this, this);
    m_findDialog->setReplacing(kind == Replace);
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
}

void DocumentEditor::setSpellChecker(SpellChecker *checker)
{
    m_checker = checker;
    m_highlighter->setChecker(checker);
}

void DocumentEditor::checkSpelling()
{
    // m_checker also turns null when a checker set from outside is deleted; the editor then loads
    // its own.
    if (!m_checker) {
        m_ownChecker = std::make_unique<SpellChecker>(SpellChecker::defaultDictionary());
        setSpellChecker(m_ownChecker.get());
    }
    // Starting at the end of the selection takes a repeated call past the word it has just
    // selected.
    const auto misspelt = m_checker->nextMisspelling(*document(), textCursor().selectionEnd());
    if (!misspelt) {
        Q_EMIT spellingComplete();
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.setPosition(misspelt->start);
    cursor.setPosition(misspelt->start + misspelt->length, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}
