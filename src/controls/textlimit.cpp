// SPDX-License-Identifier: GPL-2.0-or-later
#include "textlimit.h"

#include "core/msgbox.h"
#include "platform/widgets/unboundgrid.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QValidator>

using namespace Qt::StringLiterals;

namespace TextLimit {

namespace {

void sayTooLong(int limit)
{
    MsgBox(u"The text is longer than this field holds: it takes at most %1 "
           "characters.  Nothing was pasted."_s.arg(limit),
        MsgBoxStyle::Exclamation);
}

void sayHoldsNul()
{
    MsgBox(u"The text holds the character NUL (code 0), which no field can keep.  "
           "Nothing was pasted."_s,
        MsgBoxStyle::Exclamation);
}

const char *const PasteFilterName = "TextLimitPaste";

// Typing that would pass the limit is refused, as a maximum length refuses
// it; so is the character NUL, which no column keeps.
class CharacterValidator : public QValidator
{
public:
    CharacterValidator(int limit, QObject *parent)
        : QValidator(parent)
        , m_limit(limit)
    { }
    State validate(QString &input, int &) const override
    {
        return characters(input) <= m_limit && !holdsNul(input) ? Acceptable : Invalid;
    }

private:
    int m_limit;
};

// A paste into a line edit that would not fit is refused whole, with a word.
class LinePaste : public QObject
{
public:
    LinePaste(QLineEdit *box, int limit)
        : QObject(box)
        , m_box(box)
        , m_limit(limit)
    {
        setObjectName(QLatin1String(PasteFilterName));
        box->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress
            || !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
            return QObject::eventFilter(watched, event);
        QString result = m_box->text();
        const QString pasted = QApplication::clipboard()->text();
        if (holdsNul(pasted)) {
            sayHoldsNul();
            return true;
        }
        if (m_box->hasSelectedText())
            result.remove(m_box->selectionStart(), m_box->selectedText().size());
        const int at = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
        result.insert(at, pasted);
        if (characters(result) <= m_limit)
            return false;
        sayTooLong(m_limit);
        return true;
    }

private:
    QLineEdit *m_box; // the parent
    int m_limit;
};

} // namespace

bool holdsNul(QStringView text)
{
    return text.contains(QChar(0));
}

qsizetype characters(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++count;
    }
    return count;
}

QString fitted(const QString &text, qsizetype limit)
{
    if (characters(text) <= limit)
        return text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
        if (characters(QStringView(text).left(next)) > limit)
            break;
        end = next;
    }
    return text.left(end);
}

void apply(QLineEdit *box, int limit)
{
    if (limit < 0)
        limit = box->maxLength();
    // A limit set again replaces the one before.
    if (auto *before = dynamic_cast<const CharacterValidator *>(box->validator())) {
        box->setValidator(nullptr);
        delete before;
    }
    delete box->findChild<QObject *>(QLatin1String(PasteFilterName), Qt::FindDirectChildrenOnly);
    box->setMaxLength(32767);
    box->setValidator(new CharacterValidator(limit, box));
    new LinePaste(box, limit);
}

void apply(QPlainTextEdit *box, int limit)
{
    // The text as it was before each change, to go back to when one would not fit.
    auto *kept = new QObject(box);
    kept->setProperty("text", box->toPlainText());
    QObject::connect(box, &QPlainTextEdit::textChanged, kept, [box, kept, limit] {
        const QString current = box->toPlainText();
        const bool nul = holdsNul(current);
        if (characters(current) <= limit && !nul) {
            kept->setProperty("text", current);
            return;
        }
        const QString before = kept->property("text").toString();
        const int position = box->textCursor().position() - int(current.size() - before.size());
        const bool pasted = current.size() - before.size() > 2;
        {
            const QSignalBlocker quiet(box);
            box->setPlainText(before);
        }
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(qBound(0, position, int(before.size())));
        box->setTextCursor(cursor);
        if (nul)
            sayHoldsNul();
        else if (pasted)
            sayTooLong(limit);
    });
}

void applyToBoxes(QWidget *part)
{
    const QList<QLineEdit *> boxes = part->findChildren<QLineEdit *>();
    for (QLineEdit *box : boxes) {
        if (box->maxLength() < 32767 && !box->validator())
            apply(box);
    }
}

void applyToCells(UnboundGrid *grid)
{
    QObject::connect(grid, &UnboundGrid::editorCreated, grid, [](QWidget *editor) {
        auto *box = qobject_cast<QLineEdit *>(editor);
        if (box && box->maxLength() < 32767 && !box->validator())
            apply(box);
    });
}

} // namespace TextLimit
