// SPDX-License-Identifier: GPL-2.0-or-later
#include "msgbox.h"

#include "core/appinfo.h"
#include "core/coresession.h"
#include "platform/widgets/modaldialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QKeyEvent>
#include <QMessageBox>

#include <utility>

namespace {

// Shows a message box for a numeric style and turns the way it ended into a numeric answer. MsgBox
// first shortens the texts, then offers the request to a responder held by the core session, then
// falls back to the console when the process has no widget application, and only after that opens
// a dialog. The low four bits of the style choose the buttons, the next three the icon, and
// further flags the default button. A box closed without a choice gets an answer derived from its
// style, not from the button Qt would pick.
struct ButtonSet
{
    QMessageBox::StandardButtons buttons;
    // The flags above carry no order, so the buttons are listed again by position; the default
    // button is found by its index here.
    QVector<QMessageBox::StandardButton> order;
};

// A button value that matches no case gets a single OK button, so the box can still be closed.
ButtonSet buttonsOf(int style)
{
    switch (style & 0x0F) {
    case MsgBoxStyle::OKCancel:
        return { QMessageBox::Ok | QMessageBox::Cancel, { QMessageBox::Ok, QMessageBox::Cancel } };
    case MsgBoxStyle::AbortRetryIgnore:
        return { QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
            { QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore } };
    case MsgBoxStyle::YesNoCancel:
        return { QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
            { QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel } };
    case MsgBoxStyle::YesNo:
        return { QMessageBox::Yes | QMessageBox::No, { QMessageBox::Yes, QMessageBox::No } };
    case MsgBoxStyle::RetryCancel:
        return { QMessageBox::Retry | QMessageBox::Cancel,
            { QMessageBox::Retry, QMessageBox::Cancel } };
    default:
        return { QMessageBox::Ok, { QMessageBox::Ok } };
    }
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case MsgBoxStyle::Critical:
        return QMessageBox::Critical;
    case MsgBoxStyle::Question:
        return QMessageBox::Question;
    case MsgBoxStyle::Exclamation:
        return QMessageBox::Warning;
    case MsgBoxStyle::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// A box the user closed without choosing: Esc or the close box. Qt makes
// No the escape button of a Yes/No box; the box remembers that it was
// dismissed, so that the answer is the box's own and never its No.
class QuestionBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

    bool wasDismissed() const { return m_dismissed; }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Noted before the base class runs, because its handling of the key can already end the
        // box.
        if (event->matches(QKeySequence::Cancel))
            m_dismissed = true;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent *event) override
    {
        // Has to be asked before the base handler, which may itself record the escape button as
        // clicked. A close event that follows a real click finds a clicked button and leaves the
        // flag alone.
        if (!clickedButton())
            m_dismissed = true;
        QMessageBox::closeEvent(event);
    }

private:
    bool m_dismissed = false;
};

int answerOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return MsgBoxAnswer::OK;
    case QMessageBox::Cancel:
        return MsgBoxAnswer::Cancel;
    case QMessageBox::Abort:
        return MsgBoxAnswer::Abort;
    case QMessageBox::Retry:
        return MsgBoxAnswer::Retry;
    case QMessageBox::Ignore:
        return MsgBoxAnswer::Ignore;
    case QMessageBox::Yes:
        return MsgBoxAnswer::Yes;
    case QMessageBox::No:
        return MsgBoxAnswer::No;
    default:
        return MsgBoxAnswer::Dismissed;
    }
}

// The ellipsis counts towards the limit: with a limit of 10, a text of 12 code units keeps 9 and
// gains one. If the ninth is the first half of a surrogate pair, only 8 are kept and the result
// has 9. The limit must be at least 2, as the unit before the cut is read.
QString cutToLimit(const QString &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype keep = limit - 1;
    if (text.at(keep - 1).isHighSurrogate())
        --keep; // never half a character
    return text.first(keep) + QChar(0x2026);
}

} // namespace

// Button sets with a Cancel answer Cancel, and a lone OK answers OK. The others, such as Yes/No,
// have no neutral button, so they report Dismissed and callers must expect a value that matches
// none of the buttons shown.
int MsgBoxAnswer::dismissedAnswer(int style)
{
    switch (style & 0x0F) {
    case MsgBoxStyle::OKOnly:
        return OK;
    case MsgBoxStyle::OKCancel:
    case MsgBoxStyle::YesNoCancel:
    case MsgBoxStyle::RetryCancel:
        return Cancel;
    default:
        return Dismissed;
    }
}

int MsgBox(const QString &fullPrompt, int style, const QString &title)
{
    const QString caption
        = cutToLimit(title.isEmpty() ? AppInfo::title() : title, MsgBoxLimit::Title);
    // Cut before the request is built, so a responder sees the same texts the dialog would show.
    const QString prompt = cutToLimit(fullPrompt, MsgBoxLimit::Prompt);
    MsgBoxRequest request;
    request.prompt = prompt;
    request.style = style;
    request.title = caption;
    if (const std::optional<int> answer = scriptedMsgBoxAnswer(request))
        return *answer;
    // A plain QCoreApplication cannot show widgets. The caller then gets the same answer as for a
    // box closed without a choice.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // No windows in this process (the set-up command): the console gets the text.
        qWarning().noquote() << caption << ':' << prompt;
        return MsgBoxAnswer::dismissedAnswer(style);
    }

    const ButtonSet set = buttonsOf(style);
    ModalDialog<QuestionBox> box(
        iconOf(style), caption, prompt, set.buttons, QApplication::activeWindow());
    // The box is still read after exec() returns, for its dismissed flag and its result, so
    // closing must not delete it.
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    int defaultIndex = 0;
    if (style & MsgBoxStyle::DefaultButton2)
        defaultIndex = 1;
    else if (style & MsgBoxStyle::DefaultButton3)
        defaultIndex = 2;
    // A style may ask for a button the set lacks: the second button of a lone OK gives index 1 in
    // a list of size 1, and no default is set here.
    if (defaultIndex < set.order.size())
        box->setDefaultButton(set.order.at(defaultIndex));
    // The box ends with the button clicked as its code, which its result() keeps.
    if (box.exec() == ModalResult::Gone || box->wasDismissed())
        return MsgBoxAnswer::dismissedAnswer(style);
    return answerOf(QMessageBox::StandardButton(box->result()));
}

// Returns the responder that was in place, so a caller can put it back afterwards. Without a core
// session, a build with assertions off drops the new one and returns an empty responder.
MsgBoxResponder setMsgBoxResponder(MsgBoxResponder scripted)
{
    CoreSession *core = CoreSession::current();
    Q_ASSERT_X(core, "setMsgBoxResponder", "the responder is the core session's");
    return core ? std::exchange(core->hooks.answerMsgBox, std::move(scripted)) : MsgBoxResponder();
}

// No session hooks or an empty responder both give nullopt, which tells MsgBox to carry on by
// itself.
std::optional<int> scriptedMsgBoxAnswer(const MsgBoxRequest &request)
{
    const CoreSession::Hooks *hooks = coreHooks();
    // A copy: the responder may put another in while it answers.
    if (const MsgBoxResponder scripted = hooks ? hooks->answerMsgBox : MsgBoxResponder())
        return scripted(request);
    return std::nullopt;
}

// The two line breaks leave a blank line after the failure text; number 5 with "Denied" then reads
// "Operation returned:  5 - Denied".
QString operationFailedText(const QString &failureText, int number, const QString &description)
{
    return failureText + QLatin1String("\r\n\r\nOperation returned:  ") + QString::number(number)
        + QLatin1String(" - ") + description;
}
