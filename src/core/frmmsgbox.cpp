// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmmsgbox.h"

#include "core/appinfo.h"
#include "core/commondialogs.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "platform/settings/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// The layout is designed in twips (1/1440 inch); at 96 dots per inch a pixel
// is 15 twips.
constexpr int tw(int twips)
{
    // Whole pixels only, the remainder is dropped: tw(100) is 6.
    return twips / 15;
}

constexpr int InnerWidth = tw(6600);
constexpr int Margin = tw(120);
constexpr int IconSize = tw(480);
// The prompt's width when there is no icon; beside an icon arrange() works out a narrower one.
constexpr int PromptWidth = tw(6200);
constexpr int StripWidth = tw(6240);
constexpr int StripHeight = tw(540);
constexpr int ButtonWidth = tw(1155);
constexpr int ButtonHeight = tw(420);
constexpr int DetailWidth = tw(6330);
constexpr int DetailHeight = tw(2085);
constexpr int PrintWidth = tw(1035);
constexpr int PrintHeight = tw(360);

const QString ShowAgainSection = u"MessageBox"_s;

void restoreArrowPointer()
{
    // Override cursors are stacked, one for each setOverrideCursor() call, so a single restore
    // could leave an hourglass behind.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace

frmMsgBox::frmMsgBox(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmMsgBox"_s);
    setAttribute(Qt::WA_DeleteOnClose, false);

    QStyle *style = this->style();
    // The order fixes the image numbers that setImage() takes, counted from 1: critical, question,
    // warning, information.
    m_cImageList = { style->standardIcon(QStyle::SP_MessageBoxCritical),
        style->standardIcon(QStyle::SP_MessageBoxQuestion),
        style->standardIcon(QStyle::SP_MessageBoxWarning),
        style->standardIcon(QStyle::SP_MessageBoxInformation) };

    m_cImage = new QLabel(this);
    m_cImage->setObjectName(u"cImage"_s);
    m_cImage->setGeometry(Margin, Margin, IconSize, IconSize);
    m_cImage->hide();

    m_cPrompt = new QLabel(this);
    m_cPrompt->setObjectName(u"cPrompt"_s);
    m_cPrompt->setWordWrap(true);
    // Shows the prompt literally: text with "<" or tags in it is not read as markup.
    m_cPrompt->setTextFormat(Qt::PlainText);
    m_cPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_cPrompt->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_cPrompt->setGeometry(Margin, Margin, PromptWidth, fontMetrics().height());

    buildButtonStrip();
    buildDetail();

    // Load defaults: one "OK" button (the second), no prompt, the title.
    setWindowTitle(AppInfo::title());
    m_cCmd[0]->hide();
    setButton(1, u"OK"_s, 1, true);
    result = 1;
    arrange();
}

frmMsgBox::~frmMsgBox() = default;

void frmMsgBox::buildButtonStrip()
{
    m_cCmdFrame = new QFrame(this);
    m_cCmdFrame->setObjectName(u"cCmdFrame"_s);
    m_cCmdFrame->setGeometry(Margin, 0, StripWidth, StripHeight);

    m_cShowAgain = new QCheckBox(u"Do not show this message"_s, m_cCmdFrame);
    m_cShowAgain->setObjectName(u"cShowAgain"_s);
    // The box is 416 - 2 * 77 - 20 = 242 pixels wide and so ends 12 pixels before the first
    // button, which starts at 254.
    m_cShowAgain->setGeometry(
        0, (StripHeight - ButtonHeight) / 2, StripWidth - 2 * ButtonWidth - tw(300), ButtonHeight);
    m_cShowAgain->hide();
    connect(m_cShowAgain, &QCheckBox::toggled, this, &frmMsgBox::showAgainToggled);

    for (int index = 0; index < 2; ++index) {
        auto *button = new QPushButton(m_cCmdFrame);
        button->setObjectName(u"cCmd_%1"_s.arg(index));
        // Keeps Enter on the button that setButton() made the default; an auto-default button
        // would take it over on getting the focus.
        button->setAutoDefault(false);
        const int left = StripWidth - (2 - index) * ButtonWidth - (1 - index) * tw(120);
        button->setGeometry(left, (StripHeight - ButtonHeight) / 2, ButtonWidth, ButtonHeight);
        connect(button, &QPushButton::clicked, this, [this, index] { buttonPressed(index); });
        m_cCmd[index] = button;
    }
}

void frmMsgBox::buildDetail()
{
    m_cDetail = new QPlainTextEdit(this);
    m_cDetail->setObjectName(u"cDetail"_s);
    m_cDetail->setReadOnly(true);
    m_cDetail->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_cDetail->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab stops are eight spaces wide, measured in the dialog's font.
    m_cDetail->setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);
    m_cDetail->setAccessibleName(u"Details"_s);
    m_cDetail->resize(DetailWidth, DetailHeight);
    m_cDetail->hide();

    m_cPrint = new QPushButton(u"Print"_s, this);
    m_cPrint->setObjectName(u"cPrint"_s);
    m_cPrint->setAutoDefault(false);
    m_cPrint->resize(PrintWidth, PrintHeight);
    connect(m_cPrint, &QPushButton::clicked, this, &frmMsgBox::printWindow);
}

// index must be 0 or 1, since 1 - index addresses the other button. code is the value that goes to
// result when the button is pressed outside error mode. With isDefault false the present default
// is left alone.
void frmMsgBox::setButton(int index, const QString &caption, int code, bool isDefault)
{
    m_cCmd[index]->setText(caption);
    m_cCmd[index]->show();
    m_codes[index] = code;
    if (isDefault) {
        m_cCmd[1 - index]->setDefault(false);
        m_cCmd[index]->setDefault(true);
    }
}

void frmMsgBox::setImage(int image)
{
    // A number outside 1 to 4 leaves the present picture, or none, in place.
    if (image < 1 || image > m_cImageList.size())
        return;
    m_cImage->setProperty("image", image);
    m_cImage->setPixmap(m_cImageList.at(image - 1).pixmap(IconSize, IconSize));
    m_cImage->show();
}

void frmMsgBox::setPrompt(const QString &prompt)
{
    // The original text is kept for the request that Display() builds; only the label gets the CR
    // LF pairs turned into LF.
    m_prompt = prompt;
    m_cPrompt->setText(QString(prompt).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void frmMsgBox::setDetail(const QString &detail)
{
    m_detail = detail;
    m_cDetail->setPlainText(QString(detail).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void frmMsgBox::setTitle(const QString &title)
{
    setWindowTitle(title);
}

// Both buttons carry code 1, because the second one opens the details instead of answering. While
// the mode is on, setButtons() does nothing. Switching it off only hides the picture; captions and
// codes stay until they are set again.
void frmMsgBox::setEnableErrorMsgMode(bool enable)
{
    m_errorMode = enable;
    if (enable) {
        setButton(0, u"OK"_s, 1, true);
        setButton(1, u"Details >>"_s, 1, false);
        m_cShowAgain->hide();
        setImage(3);
        result = 1;
    } else {
        m_cImage->hide();
    }
}

// Reads a message box style as bits and sets result to the default button's code. Style 292 is 4 +
// 32 + 256: Yes and No, the question picture, and No as the default, so result is 7. With neither
// 1 nor 4 set the present buttons stay; with both, Yes and No win because they are set last.
void frmMsgBox::setButtons(int style)
{
    if (m_errorMode)
        return;
    m_style = style;
    if (style & 1) {
        setButton(0, u"OK"_s, 1, true);
        setButton(1, u"Cancel"_s, 2, false);
        result = 1;
    }
    if (style & 4) {
        setButton(0, u"Yes"_s, 6, true);
        setButton(1, u"No"_s, 7, false);
        result = 6;
    }
    // The picture is compared as a whole field, not bit by bit: 48 is 16 + 32 and would otherwise
    // match two other pictures as well.
    switch (style & 0x70) {
    case 16:
        setImage(1);
        break;
    case 32:
        setImage(2);
        break;
    case 48:
        setImage(3);
        break;
    case 64:
        setImage(4);
        break;
    default:
        break;
    }
    // isVisibleTo() tells whether the button will show once the dialog does; isVisible() would
    // still be false here, before the dialog is on screen.
    if ((style & 256) && m_cCmd[1]->isVisibleTo(this)) {
        setButton(1, m_cCmd[1]->text(), m_codes[1], true);
        result = m_codes[1];
    }
}

void frmMsgBox::setEnableShowAgain(bool enable)
{
    // setEnableErrorMsgMode(true) hides the check box too, so it stays hidden in whichever order
    // the two are called.
    m_cShowAgain->setVisible(enable && !m_errorMode);
}

void frmMsgBox::arrange()
{
    if (m_cImage->isVisibleTo(this)) {
        const int left = m_cImage->x() + m_cImage->width() + tw(100);
        m_cPrompt->move(left, m_cPrompt->y());
        // With the icon the prompt starts at 8 + 32 + 6 = 46 and is 440 - 46 - 3 = 391 pixels
        // wide.
        m_cPrompt->setFixedWidth(InnerWidth - left - tw(50));
    } else {
        m_cPrompt->move(Margin, m_cPrompt->y());
        m_cPrompt->setFixedWidth(PromptWidth);
    }
    // The text wraps, so its height depends on the width set just above; the order matters. An
    // empty prompt still takes one line.
    const int promptHeight
        = qMax(m_cPrompt->heightForWidth(m_cPrompt->width()), fontMetrics().height());
    m_cPrompt->setFixedHeight(promptHeight);

    const int stripTop = m_cPrompt->y() + promptHeight + tw(250);
    m_cCmdFrame->move(Margin, stripTop);
    const int detailTop = stripTop + m_cCmdFrame->height() + tw(250);
    m_cDetail->move(Margin, detailTop);
    // The print button waits below the detail pane: inside the window only
    // once the window has grown to show the pane.
    m_cPrint->move(InnerWidth - PrintWidth - Margin, detailTop + m_cDetail->height() + tw(500));

    // With a prompt 16 pixels high the strip starts at 40 and the window is 40 + 36 + 33 = 109
    // high. Opened, the pane starts at 92 and the height is 92 + 139 + 100 = 331; the print button
    // at 264 is then inside.
    int height = 0;
    if (m_cDetail->isVisibleTo(this))
        height = detailTop + m_cDetail->height() + tw(1500);
    else
        height = stripTop + m_cCmdFrame->height() + tw(500);
    setFixedSize(InnerWidth, height);
}

void frmMsgBox::Display(int Modal, QWidget *OwnerForm)
{
    if (!m_errorMode && !Key.isEmpty()) {
        bool ok = false;
        const double value = Settings::getSetting(AppInfo::title(), ShowAgainSection, Key, u"0"_s)
                                 .trimmed()
                                 .toDouble(&ok);
        // A remembered "1" skips the box and leaves result at the default answer from
        // setButtons(). Text that is not a number counts as not remembered. Error mode does not
        // look at the store.
        if (ok && value == 1.0)
            return;
    }
    // The setters change texts and visibility without laying out again, so the sizes are worked
    // out here, just before showing.
    arrange();
    restoreArrowPointer();
    ErrorBeep();

    MsgBoxRequest request;
    request.prompt = m_prompt;
    // Error mode ignores the style, so the request names 48, the style of the warning picture
    // shown there.
    request.style = m_errorMode ? 48 : m_style;
    request.title = windowTitle();
    request.programBox = true;
    request.errorDialog = m_errorMode;
    request.detail = m_detail;
    request.key = Key;
    if (const std::optional<int> answer = scriptedMsgBoxAnswer(request)) {
        // A scripted answer replaces the window. In error mode it is not taken over, as both
        // buttons there stand for 1.
        if (!m_errorMode)
            result = *answer;
        return;
    }

    // The owner is only the window the box stands in front of: it does not
    // own the box, so its closing meanwhile cannot delete the caller's box.
    if (OwnerForm && OwnerForm->window()->windowHandle()) {
        // Forces the native window into being; before that windowHandle() may be null and there
        // would be nothing to tie to the owner.
        winId();
        if (QWindow *handle = windowHandle())
            handle->setTransientParent(OwnerForm->window()->windowHandle());
    }
    if (Modal == 1) {
        setWindowModality(Qt::ApplicationModal);
        // Returns only after a button press or a dismissal, so the caller can read result at once.
        // The show() branch returns immediately, with result still holding the default.
        exec();
    } else {
        show();
    }
}

void frmMsgBox::showEvent(QShowEvent *event)
{
    // Repeated here because an override cursor may have been set since Display() cleared them, or
    // the box shown without Display().
    restoreArrowPointer();
    QDialog::showEvent(event);
}

void frmMsgBox::reject()
{
    // Closed without a button: the error dialog's one answer stays, a
    // question is answered as dismissed.
    if (!m_errorMode)
        result = MsgBoxAnswer::dismissedAnswer(m_style);
    // Comes after result is set, since it ends exec() and hands control back to the caller.
    QDialog::reject();
}

void frmMsgBox::buttonPressed(int index)
{
    if (!m_errorMode) {
        result = m_codes[index];
        hide();
        done(result);
        return;
    }
    if (index == 0) {
        hide();
        done(result);
        return;
    }
    // The details open once and cannot be folded away again, so the button has no further use.
    // arrange() then sees the visible pane and enlarges the window.
    m_cCmd[1]->setEnabled(false);
    m_cDetail->show();
    arrange();
}

void frmMsgBox::showAgainToggled(bool checked)
{
    // An empty key has nowhere to be remembered.
    if (Key.isEmpty())
        return;
    // Written on each toggle, not on closing, so the choice holds however the box is closed.
    // Clearing the tick stores "0", which lets Display() show the box again.
    Settings::saveSetting(AppInfo::title(), ShowAgainSection, Key, checked ? u"1"_s : u"0"_s);
}

void frmMsgBox::printWindow()
{
    // A print that fails tells the user and leaves the box as it is.
    bool printed = false;
    try {
        QPrinter printer(QPrinter::HighResolution);
        // Cancelling the printer choice is not a failure, so it returns before the message at the
        // end.
        if (!CommonDialogs::choosePrinter(printer, this))
            return;
        QPainter painter;
        if (painter.begin(&printer)) {
            const QRect page = painter.viewport();
            // The smaller ratio keeps the proportions and fits both ways: a box of 440 by 110 on a
            // page of 4400 by 6600 gives min(10, 60) = 10.
            const double scale
                = qMin(double(page.width()) / width(), double(page.height()) / height());
            painter.scale(scale, scale);
            render(&painter);
            // end() can fail as well; its result decides whether the user is told, just as a
            // failed begin() leaves printed false.
            printed = painter.end();
        }
    } catch (...) {
        printed = false; // the user is told below
    }
    if (!printed)
        MsgBox(u"Unable to print this message."_s, MsgBoxStyle::Exclamation);
}
