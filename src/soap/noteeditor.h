// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/paragraphtabs.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QTextEdit>

#include <functional>
#include <memory>

class NoteSpelling;
class QMenu;
class QPagedPaintDevice;
class SpellChecker;

// The note editor: a rich-text editor whose document goes in and out as RTF,
// driven by absolute character positions (0 before the first character; a
// paragraph end or a line break is one position).
//
// Selections and the caret follow the rules the punctuation and note helpers
// rely on: selecting a range keeps the caret where it was when the caret is
// at one of its ends (at the range's end otherwise); text is inserted at the
// caret, never over the selection; deleting a selection leaves the caret
// where the deleted text began.
//
// Events: gotFocus, lostFocus, changed (every edit, not the loading of a
// whole document through SetContent or LoadFile), and the two events of a
// drop, raised from insertFromMimeData: dropStarting before the dropped text
// goes in at the drop point (the caret), dropInserted after it, with the
// caret behind it. caretEngaged follows a finished drop.
//
// Misspelt words are underlined as one types once a spelling checker is set;
// a loaded document's words are underlined as its paragraphs are shown. The
// right-button menu offers suggestions for the word under the pointer.
class NoteEditor : public QTextEdit
{
    Q_OBJECT

public:
    // Commands for RunCommand and IsCommandChecked.
    enum Command {
        CommandCut = 628,
        CommandCopy = 629,
        CommandPaste = 630,
        CommandUndo = 638,
        CommandRedo = 747,
        CommandFittedView = 739,
        CommandCheckSpelling = 741,
    };
    enum CaretMove { CaretToStart = 0, CaretToEnd = 1 };
    // Character styles for SetCharStyle; they combine.
    enum CharStyle { StyleUnderline = 1, StyleBold = 2, StyleItalic = 4 };
    // The tab stop types of SetTabStop.
    enum TabType {
        TabLeft = ParagraphTabs::Left,
        TabRight = ParagraphTabs::Right,
        TabCenter = ParagraphTabs::Center,
        TabDecimal = ParagraphTabs::Decimal,
    };

    struct Caret
    {
        int line = 0; // paragraph number, from 0
        int column = 0; // position inside the paragraph, from 0
        friend bool operator==(const Caret &, const Caret &) = default;
    };

    explicit NoteEditor(QWidget *parent = nullptr);
    ~NoteEditor() override;

    // --- Content -----------------------------------------------------------

    // Replaces the document by the RTF (or plain) text; an empty text empties
    // it. The title is kept as the document's title. Undo history is cleared
    // and no changed event is raised.
    void SetContent(QByteArrayView rtf, const QString &title = QString());
    // The same with every paragraph's tab stops replaced by these, as
    // SetTabStops over the whole document would, before it is laid out.
    void SetContentWithTabStops(
        QByteArrayView rtf, const QString &title, int type, const QList<int> &twips);
    // The whole document as RTF.
    QByteArray GetContent() const;
    // The selection as RTF, or as text with one character per position
    // (paragraph ends and line breaks read as line feeds).
    QByteArray GetSelectionRich() const;
    QString GetSelectionText() const;
    // Insert at the caret, leaving it behind the insertion; any selection is
    // cleared first, not replaced.
    void InsertText(const QString &text);
    void InsertRich(QByteArrayView rtf);

    // --- Selection and caret --------------------------------------------------

    // A column of -1 makes the line an absolute position. All four -1 clears
    // the selection.
    void SelectRange(int line1, int column1, int line2, int column2);
    void ClearSelection();
    void DeleteSelection();
    void MoveCaret(CaretMove where);
    void SetCaret(int line, int column);
    Caret GetCaret() const;
    int CaretPosition() const;
    void SetCaretPosition(int position);
    // Shows the caret and scrolls it into view.
    void EngageCaret();
    // The number of positions in the document (the caret's end position).
    int endPosition() const;

    // --- Formatting ---------------------------------------------------------

    // Applied to the selection, or to what is typed next when there is none.
    void SetFontName(const QString &family);
    void SetPointSize(qreal points);
    void SetCharStyle(int styles, bool on);
    // Applied to every paragraph the selection touches (the caret's one when
    // nothing is selected). Positions are in twips (1440 an inch).
    void ClearTabStops();
    void SetTabStop(int type, int twips);
    // Replaces their stops by these, all of the type, in one edit.
    void SetTabStops(int type, const QList<int> &twips);
    // The font of text that has none of its own.
    void DefaultFont(const QString &family, qreal points);

    // --- Files, merge fields and printing ----------------------------------

    // Reads an RTF (or plain text) file as SetContent does; false when the
    // file cannot be read.
    bool LoadFile(const QString &fileName);
    // Writes the document as RTF; false when the file cannot be written.
    bool SaveToFile(const QString &fileName) const;
    // Replaces every «name» in the text by its value. The lists pair up by
    // index; the texts form is the same with "|"-joined names and values.
    void FillMergeFields(const QStringList &names, const QStringList &values);
    void FillMergeFields(const QString &names, const QString &values);
    // Prints on the default printer, or on the one the user picks in the
    // print dialog when askPrinter is true (text selected is offered to print
    // alone); false when nothing was printed.
    bool PrintDocument(bool askPrinter = false);
    // Prints on the device (a PDF writer, a printer set up by the caller).
    void printTo(QPagedPaintDevice *device) const;

    // --- State and commands --------------------------------------------------

    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    // False holds back painting during a sequence of edits; true paints again.
    void SetRedraw(bool redraw);
    // Unknown commands do nothing.
    void RunCommand(int command);
    // True for the fitted view while it is on; false for every other command.
    bool IsCommandChecked(int command) const;
    // The fitted view wraps lines at the window's edge; without it the text
    // wraps at the printed page's width.
    bool isFittedView() const { return m_fitted; }
    void setFittedView(bool fitted);

    // --- Spelling -----------------------------------------------------------

    // Not owned; nullptr switches the underlining and the suggestions off.
    void setSpellChecker(SpellChecker *checker);
    SpellChecker *spellChecker() const;
    // Holds back the underlining while the document is loaded or reformatted
    // as a whole; it is marked once when the last pause ends. Pauses nest.
    void SetMarksPaused(bool paused);
    // Selects the next misspelt word after the caret (from the start again
    // when none follows) and returns true, or returns false when there is none.
    bool selectNextMisspelling();
    // The right-button menu for a point of the viewport: suggestions and
    // "Ignore All" for a misspelt word under it, then the editing commands.
    std::unique_ptr<QMenu> createContextMenu(const QPoint &viewportPos);

Q_SIGNALS:
    void gotFocus();
    void lostFocus();
    void changed();
    void dropStarting();
    void dropInserted();
    void caretEngaged();
    // The spelling command found no misspelt word.
    void spellingComplete();

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    int positionOf(int line, int column) const;
    QTextCursor caretWithoutSelection() const;
    void insertMimeData(const QMimeData *source);
    void applyCharFormat(const QTextCharFormat &format);
    // Reads the document, reformats it (when given) and lays it out once.
    void load(QByteArrayView rtf, const QString &title,
        const std::function<void(QTextDocument &)> &reformat);
    void updateWrapping();
    void showContextMenu(const QPoint &viewportPos);

    NoteSpelling *m_spelling; // a child of this editor
    bool m_loading = false;
    bool m_dropping = false;
    bool m_fitted = true;
};
