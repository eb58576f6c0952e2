// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsdatesdescriptions.h"

#include "controls/checklistcatalogue.h"
#include "core/msgbox.h"
#include "platform/vb/conversion.h"
#include "platform/vb/dates.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundrowbuffer.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

// Keeps dated entries in m_entries and edits them through two widgets: a grid for the dates and a
// text box for the current row's description. An entry's index serves as the grid's bookmark and,
// as text, as the box's Tag. RowColChange and AfterInsert prepare the box and set the Tag; when
// the box loses the focus, its text is written to the entry the Tag names. Code that removes or
// replaces entries also clears the box, since its index would no longer fit. setData and Data turn
// one text into the list and back.
constexpr int DateColumn = 0;
const char *const TagProperty = "Tag";

// A date as the user typed it: a date value, or a text the date
// conversion reads.
std::optional<QDateTime> dateOf(const QVariant &value)
{
    if (value.isNull() || !Vb::isDate(value))
        return std::nullopt;
    return Vb::cDate(value);
}

} // namespace

clsDatesDescriptions::clsDatesDescriptions(QObject *parent)
    : QObject(parent)
{ }

clsDatesDescriptions::~clsDatesDescriptions()
{
    if (m_grid)
        m_grid->releaseSource(this);
    if (m_textBox)
        m_textBox->removeEventFilter(this);
}

UnboundGrid *clsDatesDescriptions::Grid() const
{
    return m_grid;
}

QWidget *clsDatesDescriptions::TextBox() const
{
    return m_textBox;
}

void clsDatesDescriptions::setGrid(UnboundGrid *grid)
{
    UnboundGridColumn dates;
    dates.name = u"Dates"_s;
    dates.caption = u"Dates"_s;
    if (!UnboundGrid::takeOver(m_grid, grid, this, this, { dates }))
        return;
    m_grid->setAllowAddNew(true);
    m_grid->setAllowDelete(true);
    // BeforeUpdate is not among these connections because it reaches this object as an override of
    // UnboundRowSource.
    connect(m_grid, &UnboundGrid::RowColChange, this, &clsDatesDescriptions::RowColChange);
    connect(m_grid, &UnboundGrid::AfterInsert, this, &clsDatesDescriptions::AfterInsert);
    connect(m_grid, &UnboundGrid::KeyDown, this, &clsDatesDescriptions::KeyDown);
    connect(m_grid, &UnboundGrid::Click, this, &clsDatesDescriptions::Click);
    m_grid->setSource(this);
}

void clsDatesDescriptions::setTextBox(QWidget *box)
{
    if (m_textBox)
        m_textBox->removeEventFilter(this);
    m_textBox = box;
    if (m_textBox) {
        m_textBox->installEventFilter(this);
        // The new box starts empty and disabled, until RowColChange or AfterInsert gives it an
        // entry.
        clearTextBox();
    }
}

bool clsDatesDescriptions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_textBox) {
        if (event->type() == QEvent::FocusIn)
            TextBox_GotFocus();
        else if (event->type() == QEvent::FocusOut)
            TextBox_LostFocus();
    }
    // The event is passed on, so the box still does its own focus handling.
    return QObject::eventFilter(watched, event);
}

QString clsDatesDescriptions::tag() const
{
    return m_textBox ? m_textBox->property(TagProperty).toString() : QString();
}

void clsDatesDescriptions::setTag(const QString &tag)
{
    if (m_textBox)
        m_textBox->setProperty(TagProperty, tag);
}

QString clsDatesDescriptions::boxText() const
{
    if (const auto *line = qobject_cast<const QLineEdit *>(m_textBox.data()))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(m_textBox.data()))
        return plain->toPlainText();
    // Only plain text is read, so formatting in a QTextEdit is not kept.
    if (const auto *rich = qobject_cast<const QTextEdit *>(m_textBox.data()))
        return rich->toPlainText();
    return QString();
}

void clsDatesDescriptions::setBoxText(const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(m_textBox.data()))
        line->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(m_textBox.data()))
        plain->setPlainText(text);
    else if (auto *rich = qobject_cast<QTextEdit *>(m_textBox.data()))
        rich->setPlainText(text);
}

void clsDatesDescriptions::clearTextBox()
{
    if (!m_textBox)
        return;
    setBoxText(QString());
    // The Tag is emptied before the box is disabled. Disabling a box that has the focus takes the
    // focus away, and TextBox_LostFocus must then find no index, or it would store the blank text
    // in an entry.
    setTag(QString());
    m_textBox->setEnabled(false);
}

void clsDatesDescriptions::TextBox_GotFocus()
{
    // The row stays highlighted while its description is typed.
    if (m_grid && !m_grid->bookmark().isNull())
        m_grid->addSelectedBookmark(m_grid->bookmark());
}

void clsDatesDescriptions::TextBox_LostFocus()
{
    const QString index = tag();
    // An empty Tag means that the box belongs to no entry, and its text is not stored. The range
    // test below covers an index that m_entries does not have.
    if (!index.isEmpty()) {
        bool ok = false;
        const int entry = index.toInt(&ok);
        if (ok && entry >= 0 && entry < m_entries.size())
            m_entries[entry].description = boxText();
    }
    if (m_grid)
        m_grid->clearSelectedBookmarks();
}

void clsDatesDescriptions::KeyDown(int &keyCode, Qt::KeyboardModifiers shift)
{
    // Tab goes from the grid to the description only while the box is enabled, that is, while it
    // has an entry. The key code is a reference and is zeroed to show that the key has been used.
    if (keyCode == Qt::Key_Tab && !(shift & Qt::ControlModifier) && m_textBox
        && m_textBox->isEnabled()) {
        m_textBox->setFocus(Qt::TabFocusReason);
        keyCode = 0;
    }
}

void clsDatesDescriptions::BeforeUpdate(bool &cancel)
{
    if (!m_grid)
        return;
    const QString text = m_grid->cellText(DateColumn).trimmed();
    if (text.isEmpty()) {
        cancel = true;
        return;
    }
    const std::optional<QDateTime> date = dateOf(text);
    if (!date) {
        MsgBox(u"You have entered an invalid date."_s, MsgBoxStyle::Exclamation);
        cancel = true;
        return;
    }
    const QVariant current = m_grid->bookmark();
    for (int i = 0; i < m_entries.size(); ++i) {
        // Dates are compared after conversion, so two spellings of the same date count as a
        // duplicate.
        if (m_entries.at(i).date != *date)
            continue;
        // A null bookmark would read as index 0, and a new row repeating the first entry's date
        // would pass as that entry itself.
        if (!current.isNull() && current.toInt() == i)
            return; // the row's own date
        MsgBox(text + u" has already been entered."_s, MsgBoxStyle::Exclamation);
        cancel = true;
        m_grid->setFocus();
        m_grid->setCurrentColumn(DateColumn);
        return;
    }
}

void clsDatesDescriptions::RowColChange(const QVariant &lastRow, int lastCol)
{
    Q_UNUSED(lastRow)
    Q_UNUSED(lastCol)
    if (!m_textBox || !m_grid)
        return;
    const QVariant bookmark = m_grid->bookmark();
    if (m_grid->isAddNewRow() || bookmark.isNull()) {
        clearTextBox();
        return;
    }
    // For an index out of range, value returns an empty Entry, so the box shows a blank text.
    setBoxText(m_entries.value(bookmark.toInt()).description);
    setTag(QString::number(bookmark.toInt()));
    m_textBox->setEnabled(true);
}

void clsDatesDescriptions::AfterInsert()
{
    if (!m_textBox || !m_grid || m_grid->bookmark().isNull())
        return;
    setTag(QString::number(m_grid->bookmark().toInt()));
    setBoxText(QString());
    // The box must be enabled before it is given the focus, since a disabled widget does not take
    // it; RowColChange disables it while the add-new row is current.
    m_textBox->setEnabled(true);
    m_textBox->setFocus(Qt::OtherFocusReason);
}

void clsDatesDescriptions::UnboundAddData(UnboundRowBuffer &rowBuf, QVariant &newRowBookmark)
{
    const std::optional<QDateTime> date = dateOf(rowBuf.value(0, DateColumn));
    // Without a readable date nothing is appended and newRowBookmark stays as it came. A new entry
    // goes to the end, so the indexes already in use remain valid.
    if (!date)
        return;
    m_entries.append({ *date, QString() });
    newRowBookmark = int(m_entries.size()) - 1;
}

void clsDatesDescriptions::UnboundReadData(
    UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows)
{
    const int count = int(m_entries.size());
    const int step = readPriorRows ? -1 : 1;
    int index;
    // A null start means the first entry, or the last when reading backwards. Otherwise the start
    // itself is left out: reading back from bookmark 2 gives entries 1 and 0.
    if (startLocation.isNull())
        index = readPriorRows ? count - 1 : 0;
    else
        index = startLocation.toInt() + step;
    int filled = 0;
    for (; filled < rowBuf.capacity() && index >= 0 && index < count; index += step) {
        rowBuf.setValue(filled, DateColumn, m_entries.at(index).date);
        rowBuf.setBookmark(filled, index);
        ++filled;
    }
    rowBuf.setRowCount(filled);
}

void clsDatesDescriptions::UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation)
{
    const std::optional<QDateTime> date = dateOf(rowBuf.value(0, DateColumn));
    const int index = writeLocation.toInt();
    // Only the date is replaced, so the description stays with the entry. An unreadable date or an
    // index out of range changes nothing.
    if (date && index >= 0 && index < m_entries.size())
        m_entries[index].date = *date;
}

void clsDatesDescriptions::UnboundDeleteRow(QVariant &bookmark)
{
    const int index = bookmark.toInt();
    if (index < 0 || index >= m_entries.size())
        return;
    // The entries behind the removed one move up a place. After removing entry 0 of 3, a Tag still
    // holding "1" would name what used to be entry 2, and the box's text would be stored there.
    m_entries.removeAt(index);
    // The box no longer shows what it showed.
    clearTextBox();
}

QString clsDatesDescriptions::Data() const
{
    QString text;
    for (const Entry &entry : m_entries) {
        // Each entry gives a date and a description piece, even when the description is empty,
        // because setData tells the two apart by place alone.
        text += Vb::cStr(entry.date) + QLatin1Char('~')
            + CheckListCatalogue::encodeItem(entry.description) + QLatin1Char('~');
    }
    return text;
}

void clsDatesDescriptions::setData(const QString &text)
{
    m_entries.clear();
    clearTextBox();
    const QStringList pieces = CheckListCatalogue::splitItems(text);
    int current = -1;
    for (int i = 0; i < pieces.size(); ++i) {
        // Even pieces are dates and odd ones descriptions. If piece 2 is not a readable date,
        // current becomes -1 and piece 3 is dropped with it, so its text does not end up on the
        // entry made from piece 0.
        if (i % 2 == 0) {
            const std::optional<QDateTime> date = dateOf(pieces.at(i));
            if (date) {
                m_entries.append({ *date, QString() });
                current = int(m_entries.size()) - 1;
            } else {
                current = -1;
            }
        } else if (current >= 0) {
            m_entries[current].description = pieces.at(i);
        }
    }
    if (m_grid)
        m_grid->rebind();
}
