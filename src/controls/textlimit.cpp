// SPDX-License-Identifier: GPL-2.0-or-later
#include "textlimit.h"

#include "controls/fieldsupport.h"
#include "core/msgbox.h"
#include "platform/widgets/unboundgrid.h"

#include <QAbstractScrollArea>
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

void sayTooLong(QWidget *box, int limit)
{
    MsgBox(u"The text is longer than %1 holds: it takes at most %2 "
           "characters.  Nothing was pasted."_s.arg(
               FieldSupport::fieldCalled(box), QString::number(limit)),
        MsgBoxStyle::Exclamation);
}

void sayHoldsNul()
{
    MsgBox(u"The text holds the character NUL (code 0), which no field can keep.  "
           "Nothing was pasted."_s,
        MsgBoxStyle::Exclamation);
}

// What a box refused that the user did not type (a paste, a drop) is
// refused whole with a word; a typed character is refused with the error
// beep, as every field editor refuses a key.
void sayRefused(QWidget *box, int limit, bool typed, bool nul)
{
    if (typed)
        FieldSupport::errorBeep();
    else if (nul)
        sayHoldsNul();
    else
        sayTooLong(box, limit);
}

const char *const GuardName = "TextLimitGuard";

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

// Tells a key the box handles now from a change that comes another way: a
// change the box refuses while a key is handled was typed. The key ends
// with its release, or with any other input (a click, a drop, the context
// menu) to the box, the combo box that hands it its keys, or its viewport.
class KeyWatch : public QObject
{
public:
    KeyWatch(QWidget *box, QObject *parent)
        : QObject(parent)
    {
        setObjectName(QLatin1String(GuardName));
        box->installEventFilter(this);
        if (QWidget *field = FieldSupport::fieldOf(box); field != box)
            field->installEventFilter(this);
        if (auto *area = qobject_cast<QAbstractScrollArea *>(box))
            area->viewport()->installEventFilter(this);
    }
    bool typing() const { return m_typing; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            // A paste by its key is a paste.
            m_typing = !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste);
            break;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::InputMethod:
        case QEvent::FocusOut:
            m_typing = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_typing = false;
};

// A paste into a line edit that would not fit is refused whole, with a word;
// a key it refuses beeps.
class LineGuard : public KeyWatch
{
public:
    LineGuard(QLineEdit *box, int limit)
        : KeyWatch(box, box)
        , m_box(box)
        , m_limit(limit)
    {
        // A key the validator refused; a text the program sets is its own
        // concern, and a paste by its key is looked at before the box.
        connect(box, &QLineEdit::inputRejected, this, [this] {
            if (typing())
                FieldSupport::errorBeep();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        KeyWatch::eventFilter(watched, event);
        if (event->type() != QEvent::KeyPress
            || !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
            return false;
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
        sayTooLong(m_box, m_limit);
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
    delete box->findChild<QObject *>(QLatin1String(GuardName), Qt::FindDirectChildrenOnly);
    box->setMaxLength(32767);
    box->setValidator(new CharacterValidator(limit, box));
    new LineGuard(box, limit);
}

void apply(QPlainTextEdit *box, int limit)
{
    // The text as it was before each change, to go back to when one would not fit.
    auto *kept = new KeyWatch(box, box);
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
        {
            const QSignalBlocker quiet(box);
            box->setPlainText(before);
        }
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(qBound(0, position, int(before.size())));
        box->setTextCursor(cursor);
        sayRefused(box, limit, kept->typing(), nul);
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
