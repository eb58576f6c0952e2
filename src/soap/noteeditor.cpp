// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/noteeditor.h"

#include "soap/mergefields.h"
#include "soap/notespelling.h"

#include "core/commondialogs.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/system/privatefiles.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPrinter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString RtfMimeType = u"text/rtf"_s;
constexpr qreal PageTextWidthInches = 6.5; // a letter page less one-inch margins

} // namespace

NoteEditor::NoteEditor(QWidget *parent)
    : QTextEdit(parent)
    , m_spelling(new NoteSpelling(this))
{
    setAcceptRichText(true);
    setTabChangesFocus(false); // the Tab key belongs to the note
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (!m_loading && (removed > 0 || added > 0))
            Q_EMIT changed();
    });
    updateWrapping();
}

NoteEditor::~NoteEditor() = default;

// --- Content ---------------------------------------------------------------

void NoteEditor::SetContent(QByteArrayView rtf, const QString &title)
{
    load(rtf, title, nullptr);
}

void NoteEditor::SetContentWithTabStops(
    QByteArrayView rtf, const QString &title, int type, const QList<int> &twips)
{
    const QList<QTextOption::Tab> stops = ParagraphTabs::stops(type, twips);
    load(rtf, title, [&stops](QTextDocument &note) {
        ParagraphTabs::replace(note, 0, note.characterCount(), stops);
    });
}

void NoteEditor::load(
    QByteArrayView rtf, const QString &title, const std::function<void(QTextDocument &)> &reformat)
{
    const QScopedValueRollback loading(m_loading, true);
    if (rtf.isEmpty() && !reformat) {
        // Emptied in place: there is no text to drag the caret along, and
        // the caret and what is typed next start afresh at the start.
        document()->clear();
        document()->setMetaInformation(QTextDocument::DocumentTitle, title);
        document()->clearUndoRedoStacks();
        return;
    }
    {
        // The editor lets go of the document while it is filled: its caret,
        // pushed along by the text going in, would have it lay out the whole
        // text to repaint where the caret had been. Taken back, the document
        // gets a new caret at its start and the editor's page width, and is
        // laid out from the top only as far as it is shown (the rest when
        // idle): a long note shows at once. The document stays the editor's.
        QTextDocument *note = document();
        note->setParent(this);
        QTextDocument parked;
        setDocument(&parked);
        const auto takenBack = qScopeGuard([this, note] { setDocument(note); });
        // Without a page size nothing is laid out while the text goes in, is
        // reformatted and gets its first spelling marks.
        note->setPageSize(QSizeF(0, 0));
        SetMarksPaused(true);
        if (rtf.isEmpty())
            note->clear();
        else
            RtfReader::read(rtf, note);
        if (reformat)
            reformat(*note);
        SetMarksPaused(false);
        m_spelling->markFirstShown(*note);
    }
    document()->setMetaInformation(QTextDocument::DocumentTitle, title);
    document()->clearUndoRedoStacks();
}

QByteArray NoteEditor::GetContent() const
{
    return RtfWriter::write(*document());
}

QByteArray NoteEditor::GetSelectionRich() const
{
    return RtfWriter::writeSelection(textCursor());
}

QString NoteEditor::GetSelectionText() const
{
    QString text = textCursor().selectedText();
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

void NoteEditor::InsertText(const QString &text)
{
    QTextCursor cursor = caretWithoutSelection();
    cursor.insertText(text);
    setTextCursor(cursor);
}

void NoteEditor::InsertRich(QByteArrayView rtf)
{
    QTextCursor cursor = caretWithoutSelection();
    RtfReader::insert(rtf, cursor);
    setTextCursor(cursor);
}

// --- Selection and caret -----------------------------------------------------

QTextCursor NoteEditor::caretWithoutSelection() const
{
    QTextCursor cursor = textCursor();
    // Clearing a selection also forgets the format chosen for what is typed
    // next, so only a real selection is cleared.
    if (cursor.hasSelection())
        cursor.clearSelection();
    return cursor;
}

int NoteEditor::endPosition() const
{
    return std::max(document()->characterCount() - 1, 0);
}

int NoteEditor::positionOf(int line, int column) const
{
    if (column < 0)
        return std::clamp(line, 0, endPosition());
    const QTextBlock block = document()->findBlockByNumber(std::max(line, 0));
    if (!block.isValid())
        return endPosition();
    return block.position() + std::clamp(column, 0, block.length() - 1);
}

void NoteEditor::SelectRange(int line1, int column1, int line2, int column2)
{
    QTextCursor cursor = textCursor();
    if (line1 == -1 && column1 == -1 && line2 == -1 && column2 == -1) {
        cursor.clearSelection();
        setTextCursor(cursor);
        return;
    }
    const int from = positionOf(line1, column1);
    const int to = positionOf(line2, column2);
    const int caret = cursor.position();
    // The caret stays where it is when it is one end of the range.
    const int anchor = caret == from ? to : from;
    const int position = caret == from ? from : to;
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void NoteEditor::ClearSelection()
{
    setTextCursor(caretWithoutSelection());
}

void NoteEditor::DeleteSelection()
{
    QTextCursor cursor = textCursor();
    cursor.removeSelectedText();
    setTextCursor(cursor);
}

void NoteEditor::MoveCaret(CaretMove where)
{
    moveCursor(where == CaretToEnd ? QTextCursor::End : QTextCursor::Start);
}

void NoteEditor::SetCaret(int line, int column)
{
    SetCaretPosition(positionOf(line, column));
}

NoteEditor::Caret NoteEditor::GetCaret() const
{
    const QTextCursor cursor = textCursor();
    return Caret { cursor.blockNumber(), cursor.positionInBlock() };
}

int NoteEditor::CaretPosition() const
{
    return textCursor().position();
}

void NoteEditor::SetCaretPosition(int position)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(position, 0, endPosition()));
    setTextCursor(cursor);
}

void NoteEditor::EngageCaret()
{
    ensureCursorVisible();
}

// --- Formatting ----------------------------------------------------------------

void NoteEditor::applyCharFormat(const QTextCharFormat &format)
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        cursor.mergeCharFormat(format);
    mergeCurrentCharFormat(format);
}

void NoteEditor::SetFontName(const QString &family)
{
    QTextCharFormat format;
    format.setFontFamilies({ family });
    applyCharFormat(format);
}

void NoteEditor::SetPointSize(qreal points)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    applyCharFormat(format);
}

void NoteEditor::SetCharStyle(int styles, bool on)
{
    QTextCharFormat format;
    if (styles & StyleBold)
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    if (styles & StyleItalic)
        format.setFontItalic(on);
    if (styles & StyleUnderline)
        format.setFontUnderline(on);
    applyCharFormat(format);
}

void NoteEditor::ClearTabStops()
{
    const QTextCursor selection = textCursor();
    ParagraphTabs::clear(*document(), selection.selectionStart(), selection.selectionEnd());
}

void NoteEditor::SetTabStop(int type, int twips)
{
    const QTextCursor selection = textCursor();
    ParagraphTabs::add(
        *document(), selection.selectionStart(), selection.selectionEnd(), type, twips);
}

void NoteEditor::SetTabStops(int type, const QList<int> &twips)
{
    const QTextCursor selection = textCursor();
    ParagraphTabs::replace(*document(), selection.selectionStart(), selection.selectionEnd(),
        ParagraphTabs::stops(type, twips));
}

void NoteEditor::DefaultFont(const QString &family, qreal points)
{
    QFont font(family);
    font.setPointSizeF(points);
    document()->setDefaultFont(font);
}

// --- Files, merge fields and printing ------------------------------------------

bool NoteEditor::LoadFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    SetContent(bytes, document()->metaInformation(QTextDocument::DocumentTitle));
    return true;
}

bool NoteEditor::SaveToFile(const QString &fileName) const
{
    // An exported note is the owner's alone, like the data.
    return PrivateFiles::writeWhole(fileName, GetContent());
}

void NoteEditor::FillMergeFields(const QStringList &names, const QStringList &values)
{
    MergeFields::Fill(*document(), names, values);
}

void NoteEditor::FillMergeFields(const QString &names, const QString &values)
{
    FillMergeFields(names.split(u'|'), values.split(u'|'));
}

void NoteEditor::printTo(QPagedPaintDevice *device) const
{
    // Printing lays a copy of the document out afresh: the spelling marks,
    // which belong to this editor's layout, do not go onto paper.
    const auto *printer = dynamic_cast<const QPrinter *>(device);
    if (printer && printer->printRange() == QPrinter::Selection && textCursor().hasSelection()) {
        QTextDocument selection;
        QTextCursor(&selection).insertFragment(textCursor().selection());
        selection.print(device);
        return;
    }
    document()->print(device);
}

bool NoteEditor::PrintDocument(bool askPrinter)
{
    QPrinter printer(QPrinter::HighResolution);
    CommonDialogs::applyPrinterSetup(printer);
    if (askPrinter) {
        // Text selected is offered, and chosen at first, to print alone.
        if (textCursor().hasSelection())
            printer.setPrintRange(QPrinter::Selection);
        if (!CommonDialogs::choosePrinter(printer, this))
            return false;
    }
    if (!printer.isValid())
        return false;
    printTo(&printer);
    return printer.printerState() != QPrinter::Error;
}

// --- State and commands ----------------------------------------------------------

void NoteEditor::SetRedraw(bool redraw)
{
    viewport()->setUpdatesEnabled(redraw);
    if (redraw)
        viewport()->update();
}

void NoteEditor::RunCommand(int command)
{
    switch (command) {
    case CommandCut:
        cut();
        break;
    case CommandCopy:
        copy();
        break;
    case CommandPaste:
        paste();
        break;
    case CommandUndo:
        undo();
        break;
    case CommandRedo:
        redo();
        break;
    case CommandFittedView:
        setFittedView(!m_fitted);
        break;
    case CommandCheckSpelling:
        if (selectNextMisspelling())
            showContextMenu(cursorRect().center());
        else
            Q_EMIT spellingComplete();
        break;
    default:
        break; // set-up commands of other editors: nothing to do here
    }
}

bool NoteEditor::IsCommandChecked(int command) const
{
    return command == CommandFittedView && m_fitted;
}

void NoteEditor::setFittedView(bool fitted)
{
    if (m_fitted == fitted)
        return;
    m_fitted = fitted;
    updateWrapping();
}

void NoteEditor::updateWrapping()
{
    if (m_fitted) {
        setLineWrapMode(QTextEdit::WidgetWidth);
        return;
    }
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(qRound(PageTextWidthInches * logicalDpiX()));
}

// --- Spelling ------------------------------------------------------------------

void NoteEditor::setSpellChecker(SpellChecker *checker)
{
    m_spelling->setChecker(checker);
}

void NoteEditor::SetMarksPaused(bool paused)
{
    m_spelling->setPaused(paused);
}

SpellChecker *NoteEditor::spellChecker() const
{
    return m_spelling->checker();
}

bool NoteEditor::selectNextMisspelling()
{
    return m_spelling->selectNextMisspelling();
}

std::unique_ptr<QMenu> NoteEditor::createContextMenu(const QPoint &viewportPos)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu(viewportPos));
    if (!isReadOnly())
        m_spelling->addSuggestions(*menu, viewportPos);
    return menu;
}

void NoteEditor::showContextMenu(const QPoint &viewportPos)
{
    const std::unique_ptr<QMenu> menu = createContextMenu(viewportPos);
    menu->exec(viewport()->mapToGlobal(viewportPos));
}

// --- Events ----------------------------------------------------------------------

void NoteEditor::paintEvent(QPaintEvent *event)
{
    // The paragraphs about to be painted get their spelling marks first.
    m_spelling->markBeforePaint(event->rect());
    QTextEdit::paintEvent(event);
}

void NoteEditor::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    Q_EMIT gotFocus();
}

void NoteEditor::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    Q_EMIT lostFocus();
}

void NoteEditor::contextMenuEvent(QContextMenuEvent *event)
{
    // A mouse event comes through the viewport, in its coordinates; from the
    // keyboard the menu opens at the caret.
    const QPoint at
        = event->reason() == QContextMenuEvent::Mouse ? event->pos() : cursorRect().center();
    showContextMenu(at);
    event->accept();
}

void NoteEditor::dropEvent(QDropEvent *event)
{
    const QScopedValueRollback dropping(m_dropping, true);
    QTextEdit::dropEvent(event);
    if (event->isAccepted())
        Q_EMIT caretEngaged();
}

bool NoteEditor::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasFormat(RtfMimeType) || QTextEdit::canInsertFromMimeData(source);
}

QMimeData *NoteEditor::createMimeDataFromSelection() const
{
    // The base class's data lists a fixed set of formats, so its formats are
    // copied into plain data that can carry RTF too.
    const std::unique_ptr<QMimeData> base(QTextEdit::createMimeDataFromSelection());
    auto *selection = new QMimeData;
    const QStringList formats = base->formats();
    for (const QString &format : formats)
        selection->setData(format, base->data(format));
    selection->setData(RtfMimeType, GetSelectionRich());
    return selection;
}

void NoteEditor::insertMimeData(const QMimeData *source)
{
    if (source->hasFormat(RtfMimeType)) {
        QTextCursor cursor = textCursor();
        RtfReader::insert(source->data(RtfMimeType), cursor);
        setTextCursor(cursor);
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

void NoteEditor::insertFromMimeData(const QMimeData *source)
{
    if (!m_dropping) {
        insertMimeData(source);
        return;
    }
    // The drop point is the caret; whoever handles dropStarting may put
    // blanks in front of it, and the dropped text goes in behind them.
    Q_EMIT dropStarting();
    ClearSelection();
    insertMimeData(source);
    Q_EMIT dropInserted();
}
