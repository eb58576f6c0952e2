// SPDX-License-Identifier: GPL-2.0-or-later
#include "fieldsupport.h"

#include "core/appinfo.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "platform/widgets/fieldrefusal.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include <cmath>

using namespace Qt::StringLiterals;

namespace FieldSupport {

// Gives the field editors one way to place the caret, fill combo boxes, name a field in a message
// and convert twips. Setting text moves the caret and filling a list may select an item, so these
// helpers put caret and selection right afterwards. A refused paste goes from the line edit to its
// combo box, if it has one, and on to the name shown in the message.
int caretOf(const QLineEdit &box)
{
    return box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
}

void showText(QLineEdit &box, const QString &text, int caret)
{
    // Setting the text again would clear the undo history and any selection for nothing.
    if (box.text() != text)
        box.setText(text);
    box.setCursorPosition(qBound(0, caret, int(text.size())));
}

void keepTextToEditor(QLineEdit &box)
{
    box.setAcceptDrops(false);
    box.setContextMenuPolicy(Qt::NoContextMenu);
}

void setValueText(QLineEdit &box, const QString &text)
{
    box.setText(text);
    box.setCursorPosition(0);
}

void appendItems(QComboBox &combo, const QStringList &texts)
{
    // Must be read before the items go in, since adding to an empty list may select the first one.
    const bool none = combo.currentIndex() < 0;
    combo.addItems(texts);
    if (none)
        combo.setCurrentIndex(-1);
}

void insertItem(QComboBox &combo, int position, const QString &text)
{
    const bool none = combo.currentIndex() < 0;
    combo.insertItem(position, text);
    if (none)
        combo.setCurrentIndex(-1);
}

void errorBeep()
{
    ErrorBeep();
}

QWidget *fieldOf(QWidget *box)
{
    auto *combo = qobject_cast<QComboBox *>(box->parentWidget());
    // The comparison keeps another child widget of the combo box from being taken for its line
    // edit.
    return combo && combo->lineEdit() == box ? combo : box;
}

QString fieldCalled(QWidget *box)
{
    return FieldRefusal::fieldCalled(fieldOf(box));
}

void refusePaste(QWidget *box, const QString &pasted)
{
    // A long text is named by its start; its line breaks as blanks.
    constexpr int Shown = 40;
    QString text = pasted.simplified();
    if (text.size() > Shown)
        text = text.left(Shown) + u"..."_s;
    // Both texts go into one arg call, so a "%2" within the pasted text is not replaced by the
    // field's name.
    MsgBox(u"\"%1\" is not what %2 takes.  Nothing was pasted."_s.arg(text, fieldCalled(box)),
        MsgBoxStyle::Exclamation);
}

QString applicationTitle()
{
    return AppInfo::title();
}

namespace {
double dotsPerInch(const QWidget *widget)
{
    if (widget)
        return widget->logicalDpiX();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->logicalDotsPerInchX();
    return 96.0;
}
} // namespace

int twipsToPixels(int twips, const QWidget *widget)
{
    // At 96 dots per inch a pixel is 15 twips: 100 twips give 6.67, rounded to 7 pixels, and those
    // convert back to 105. A round trip is therefore not exact.
    return int(std::lround(twips * dotsPerInch(widget) / 1440.0));
}

int pixelsToTwips(int pixels, const QWidget *widget)
{
    return int(std::lround(pixels * 1440.0 / dotsPerInch(widget)));
}

} // namespace FieldSupport
