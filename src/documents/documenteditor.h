// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "documents/findreplacedialog.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QPointer>
#include <QTextEdit>

#include <array>
#include <memory>
#include <vector>

class QPageLayout;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class SpellChecker;
class SpellHighlighter;

// The editor of letters and other documents: rich text on pages with margins,
// and numbered fields.
//
// Pages: the page's width and height and its four margins (left, top, right,
// bottom) are in twips (1440 an inch); the text wraps at the page's printable
// width, and printing lays it out on pages of that size.
//
// Fields: a field is a range of the text with a number, 1 for the first field
// made, 2 for the next... A field follows the edits around it (text typed
// inside it or at its end belongs to it, text typed at its start does not),
// filling one field never moves text into another, and fields are shown on
// a grey ground. Fields live as long as the document: emptying the text or
// loading another document drops them; they are not saved.
//
// The editor's own data (saveData/loadData) is the document as RTF.
class DocumentEditor : public QTextEdit
{
    Q_OBJECT

public:
    enum ClipboardCommand { Cut = 1, Copy = 2, Paste = 3, Delete = 4 };
    enum FindDialog { Find = 1, Replace = 2 };

    explicit DocumentEditor(QWidget *parent = nullptr);
    ~DocumentEditor() override;

    // --- Pages ----------------------------------------------------------------

    // Index 0 to 3: left, top, right, bottom.
    qint32 margin(int index) const { return m_margins.at(std::size_t(index)); }
    void setMargin(int index, qint32 twips);
    qint32 pageWidth() const { return m_pageWidth; }
    void setPageWidth(qint32 twips);
    qint32 pageHeight() const { return m_pageHeight; }
    void setPageHeight(qint32 twips);
    // The page and its margins; margins that leave less than an inch of text
    // are narrowed so that a page can always be printed.
    QPageLayout pageLayout() const;

    // What a new document starts with: text of 10 points, wrapped at the
    // page's width (1), fields shown (true).
    void applyNewDocumentSettings();
    bool fieldsShaded() const { return m_shadeFields; }

    // The number of pages the document prints on.
    int pageCount() const;
    // A copy of the document laid out on the device's pages (set the device's
    // page layout first), for drawPage.
    std::unique_ptr<QTextDocument> layoutFor(QPagedPaintDevice *device) const;
    // The same on any device, on pages of the size (in the device's pixels).
    std::unique_ptr<QTextDocument> layoutOn(QPaintDevice *device, const QSizeF &page) const;
    // Draws page `page` (from 1) of a laid-out copy with the painter's origin
    // at the page's printable top-left corner.
    static void drawPage(QTextDocument &laidOut, int page, QPainter &painter);

    // --- Content ----------------------------------------------------------------

    // Empties the text and drops the fields.
    void clearText();
    QByteArray saveData() const;
    // False, with the document unchanged, when the data are not the editor's.
    bool loadData(QByteArrayView bytes);
    QByteArray richText() const;
    // RTF, or plain text as it stands.
    void loadRichText(QByteArrayView rtf);

    // --- Fields ----------------------------------------------------------------

    // The selection (with the text given, when not empty, in its place)
    // becomes the next field, which is made current; its number.
    int makeField(const QString &text = QString());
    // Drops every field (their text stays); the next field made is 1.
    void clearFields();
    int fieldCount() const { return int(m_fields.size()); }
    // 0 when there is none.
    int currentField() const { return m_currentField; }
    // A number that is no field's makes no field current.
    void setCurrentField(int number);
    // The current field's text; empty without one.
    QString fieldText() const;
    // Replaces the current field's text (nothing without one).
    void setFieldText(const QString &text);

    // --- Commands ----------------------------------------------------------------

    void clipboardCommand(int command);
    // The find (1) or replace (2) window over this editor, modeless.
    void showFindDialog(int kind);
    FindReplaceDialog *findDialog() const { return m_findDialog; }

    // Not owned; without one, the first check loads the installed dictionary.
    void setSpellChecker(SpellChecker *checker);
    // Selects the next misspelt word from the caret on, or signals
    // spellingComplete when there is none.
    void checkSpelling();

Q_SIGNALS:
    void spellingComplete();

private:
    void updateWrapping();
    void updateFieldShading();

    std::array<qint32, 4> m_margins { 720, 720, 720, 720 };
    qint32 m_pageWidth = 12240;
    qint32 m_pageHeight = 15840;
    bool m_shadeFields = true;
    // Each field's range as a selection, which the document keeps in step
    // with the edits; index = number - 1.
    std::vector<QTextCursor> m_fields;
    int m_currentField = 0;
    int m_characters = 1; // the document's length after the last change
    QPointer<FindReplaceDialog> m_findDialog;
    QPointer<SpellChecker> m_checker;
    std::unique_ptr<SpellChecker> m_ownChecker;
    SpellHighlighter *m_highlighter = nullptr; // owned by the document
};
