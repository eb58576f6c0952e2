// SPDX-License-Identifier: GPL-2.0-or-later
#include "clscheckboxgrid.h"

#include "controls/checklistcatalogue.h"
#include "controls/checklistrows.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "core/sharedrows.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridmodel.h"
#include "platform/widgets/unboundrowbuffer.h"

#include <QAbstractButton>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// Feeds an unbound grid from two sources placed in one running order: the catalogue rows in
// m_rsData, with their ticks in m_selected, and the stored items held in m_kept. The grid names
// rows by bookmark, which orderOf and bookmarkAt turn into that order and back. setRsData drops
// the ticks and the kept items, so it has to come before setData, which matches a stored text
// against the catalogue; Data then builds the text again from what is ticked. Code that adds or
// removes catalogue rows must keep m_selected in step.
constexpr int TickColumn = 0;
constexpr int TextColumn = 1;

bool isBlank(const QVariant &value)
{
    return value.isNull() || value.toString().trimmed().isEmpty();
}

} // namespace

clsCheckBoxGrid::clsCheckBoxGrid(QObject *parent)
    : QObject(parent)
    , m_newRowOwner(CheckListCatalogue::SharedOwner)
{ }

clsCheckBoxGrid::~clsCheckBoxGrid()
{
    // setGrid gave the grid this object as its source, so the grid is released before the object
    // goes; m_grid is null if the grid was destroyed first.
    if (m_grid)
        m_grid->releaseSource(this);
    delete m_menu; // owned by the Owner window when there is one; gone with it otherwise
}

UnboundGrid *clsCheckBoxGrid::Grid() const
{
    return m_grid;
}

QWidget *clsCheckBoxGrid::Owner() const
{
    return m_owner;
}

void clsCheckBoxGrid::setOwner(QWidget *owner)
{
    m_owner = owner;
}

QAbstractButton *clsCheckBoxGrid::SelItemCheckBox() const
{
    return m_selItemCheckBox;
}

void clsCheckBoxGrid::setSelItemCheckBox(QAbstractButton *checkBox)
{
    m_selItemCheckBox = checkBox;
}

QMenu *clsCheckBoxGrid::popupMenu() const
{
    return m_menu;
}

void clsCheckBoxGrid::registerCheckListGrid()
{
    // The list is made without a parent, so the unique_ptr alone owns it.
    CheckListGrid::setFactory([] { return std::make_unique<clsCheckBoxGrid>(); });
}

void clsCheckBoxGrid::setGrid(UnboundGrid *grid)
{
    UnboundGridColumn tick;
    tick.name = u"Check"_s;
    tick.style = UnboundGridColumn::Style::CheckBox;
    tick.width = 40;
    UnboundGridColumn text;
    text.name = u"Text"_s;
    if (!UnboundGrid::takeOver(m_grid, grid, this, this, { tick, text }))
        return;
    m_grid->setAllowAddNew(!m_showSelected);
    connect(m_grid, &UnboundGrid::MouseUp, this, &clsCheckBoxGrid::MouseUp);
    // A kept item taken over by a catalogue row leaves the list: the rows
    // are read again once the grid has finished its commit.
    connect(m_grid, &UnboundGrid::AfterUpdate, this, [this] {
        if (!m_rebindPending)
            return;
        // The flag is cleared before the call is queued, so one take-over leads to one rebind. The
        // queued call tests m_grid again because the grid may be gone by then.
        m_rebindPending = false;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_grid)
                    m_grid->rebind();
            },
            Qt::QueuedConnection);
    });
    m_grid->setSource(this);
}

// The count comes from m_selected, not from m_rsData, so it is 0 without a catalogue. A count
// above 0 therefore means that m_rsData is set, which itemAt relies on.
int clsCheckBoxGrid::catalogueCount() const
{
    return int(m_selected.size());
}

// Rows in list order: the catalogue's positions first, then the kept items.
int clsCheckBoxGrid::orderOf(const QVariant &bookmark) const
{
    // With 5 catalogue rows, bookmark 3 is order 3 and bookmark -2 is 5 + (2 - 1) = 6, the second
    // kept item. Kept items start at -1 because 0 is already the first catalogue row.
    const int value = bookmark.toInt();
    return value >= 0 ? value : catalogueCount() + (-value - 1);
}

// The inverse of orderOf: with 5 catalogue rows, order 6 gives -(6 - 5 + 1) = -2. A kept item's
// bookmark follows its place in m_kept, so removing one shifts the bookmarks of those behind it.
QVariant clsCheckBoxGrid::bookmarkAt(int order) const
{
    return order < catalogueCount() ? order : -(order - catalogueCount() + 1);
}

bool clsCheckBoxGrid::tickAt(int order) const
{
    if (order < catalogueCount())
        return m_selected.at(order);
    return m_kept.at(order - catalogueCount()).ticked;
}

// An order outside both lists is ignored here, while tickAt and itemAt expect one inside them.
void clsCheckBoxGrid::setTickAt(int order, bool ticked)
{
    if (order < 0)
        return;
    if (order < catalogueCount())
        m_selected[order] = ticked;
    else if (order - catalogueCount() < m_kept.size())
        m_kept[order - catalogueCount()].ticked = ticked;
}

bool clsCheckBoxGrid::isShown(int order) const
{
    return !m_showSelected || tickAt(order);
}

QString clsCheckBoxGrid::itemAt(int order)
{
    if (order >= catalogueCount())
        return m_kept.at(order - catalogueCount()).item;
    return m_rsData->description(order);
}

void clsCheckBoxGrid::UnboundReadData(
    UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows)
{
    const int total = catalogueCount() + int(m_kept.size());
    const int step = readPriorRows ? -1 : 1;
    int order;
    // A null start begins at the first row, or at the last when reading backwards; otherwise
    // reading begins one row past the start, which is not repeated. With 3 catalogue rows and 2
    // kept items, reading on from bookmark 2 starts at order 3 and returns bookmarks -1 and -2.
    if (startLocation.isNull())
        order = readPriorRows ? total - 1 : 0;
    else
        order = orderOf(startLocation) + step;
    int filled = 0;
    for (; filled < rowBuf.capacity() && order >= 0 && order < total; order += step) {
        // A hidden row is skipped without using up a buffer row, so the buffer still fills while
        // enough ticked rows remain.
        if (!isShown(order))
            continue;
        rowBuf.setValue(filled, TickColumn, tickAt(order));
        rowBuf.setValue(filled, TextColumn, itemAt(order));
        rowBuf.setBookmark(filled, bookmarkAt(order));
        ++filled;
    }
    rowBuf.setRowCount(filled);
}

void clsCheckBoxGrid::refused()
{
    // The grid keeps the row as it was (in editing, or not deleted).
    throw SpinologError(
        ErrorNumber::PermissionDenied, u"Permission denied"_s, u"clsCheckBoxGrid"_s);
}

void clsCheckBoxGrid::UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation)
{
    // Every column the user changed is written: a tick and a new wording in
    // one edit of the row both count.
    const int order = orderOf(writeLocation);
    const QVariant text = rowBuf.value(0, TextColumn);
    if (!isBlank(text)) {
        if (order < catalogueCount()) {
            // The rename comes first: refused throws, so neither the kept items nor the ticks have
            // been touched when the catalogue turns the wording down.
            if (!m_rsData->rename(m_rsData->key(order), text.toString()))
                refused();
            takeOverKept(text.toString(), order);
        } else {
            // A kept item is reworded in m_kept alone; the new wording reaches the record through
            // Data.
            m_kept[order - catalogueCount()].item = text.toString();
        }
    }
    // The tick is written after takeOverKept, so that the user's own choice wins over the tick a
    // kept item passes on. A null value means there is no tick to write.
    const QVariant tick = rowBuf.value(0, TickColumn);
    if (!tick.isNull())
        setTickAt(orderOf(writeLocation), tick.toBool());
}

void clsCheckBoxGrid::UnboundAddData(UnboundRowBuffer &rowBuf, QVariant &newRowBookmark)
{
    if (!m_rsData)
        return;
    const QString description = rowBuf.value(0, TextColumn).toString();
    const std::optional<Db::Bookmark> added = m_rsData->append(m_sType, description, m_newRowOwner);
    if (!added)
        return; // refused: the row stays as typed, not added
    const int position = m_rsData->position(*added);
    // Keep the kept items' place in the list order: they follow the catalogue.
    m_selected.resize(m_rsData->count(), false);
    newRowBookmark = position;
    // A typed item that matches a kept one replaces it and inherits its tick, unless the new row
    // brings a tick value of its own below.
    takeOverKept(description, position);
    const QVariant tick = rowBuf.value(0, TickColumn);
    if (!tick.isNull())
        m_selected[position] = tick.toBool();
}

std::optional<int> clsCheckBoxGrid::restoreToCatalogue(const QString &item)
{
    if (!m_rsData)
        return std::nullopt;
    // A new row counts as shared when the catalogue has no owners at all or when the owner to be
    // written is the shared one. Only then is the right to customise tested; with another owner
    // the append is tried at once.
    const bool shared = !m_rsData->hasOwners()
        || m_newRowOwner.compare(CheckListCatalogue::SharedOwner, Qt::CaseInsensitive) == 0;
    if (shared && !SharedRows::customizeAllowed())
        return std::nullopt;
    // The append can still be refused; setData then holds the item in m_kept.
    const std::optional<Db::Bookmark> added = m_rsData->append(m_sType, item, m_newRowOwner);
    if (!added)
        return std::nullopt;
    const int position = m_rsData->position(*added);
    m_selected.resize(m_rsData->count(), false);
    return position;
}

void clsCheckBoxGrid::takeOverKept(const QString &item, int position)
{
    for (int k = 0; k < m_kept.size(); ++k) {
        if (CheckListCatalogue::sameItem(m_kept.at(k).item, item.trimmed())) {
            // Only a set tick is passed on: a kept item whose tick was cleared leaves the row's
            // tick as it is.
            if (m_kept.at(k).ticked)
                m_selected[position] = true;
            // The method returns right after the removal, so k is not used on the shortened list.
            // The flag makes the AfterUpdate handler read the rows again.
            m_kept.removeAt(k);
            m_rebindPending = true;
            return;
        }
    }
}

void clsCheckBoxGrid::UnboundDeleteRow(QVariant &bookmark)
{
    const int order = orderOf(bookmark);
    // A kept item is dropped from m_kept alone, without a call to the catalogue, and Data no
    // longer gives it.
    if (order >= catalogueCount()) {
        if (order - catalogueCount() < m_kept.size())
            m_kept.removeAt(order - catalogueCount());
        return;
    }
    // refused throws, so a removal that the catalogue turns down leaves m_selected matching its
    // rows.
    if (!m_rsData->remove(m_rsData->key(order)))
        refused();
    // The ticks stay with the rows that remain.
    m_selected.removeAt(order);
}

void clsCheckBoxGrid::BeforeUpdate(bool &cancel)
{
    if (!m_grid)
        return;
    const QString text = m_grid->cellText(TextColumn).trimmed();
    if (text.isEmpty()) {
        cancel = true;
        return;
    }
    if (!m_rsData || catalogueCount() == 0)
        return;
    const QVariant current = m_grid->bookmark();
    for (int position = 0; position < catalogueCount(); ++position) {
        if (!CheckListCatalogue::sameItem(itemAt(position), text))
            continue;
        // The null test is needed because toInt gives 0 for a null bookmark, and a duplicate of
        // the first catalogue row would pass as the row's own text. Kept items have negative
        // bookmarks and so never equal a position: giving one a catalogue text is cancelled too.
        if (!current.isNull() && current.toInt() == position)
            return; // the row's own text
        MsgBox(text + u" has already been entered."_s, MsgBoxStyle::Exclamation);
        cancel = true;
        m_grid->setFocus();
        m_grid->setCurrentColumn(TextColumn);
        return;
    }
}

void clsCheckBoxGrid::setRsData(CheckListRows *rows)
{
    m_rsData = rows;
    m_kept.clear();
    // Ticks are stored by position, which means nothing in another catalogue, so they all start
    // again as false. A null catalogue gives an empty list.
    m_selected = QVector<bool>(m_rsData ? m_rsData->count() : 0, false);
    if (m_grid)
        m_grid->rebind();
}

QString clsCheckBoxGrid::Data()
{
    QString text;
    // Catalogue items come first, whatever order they were stored in, so a loaded text can come
    // back rearranged. With Cough and Fever in the catalogue, Fever ticked and a ticked kept item
    // Rash, the result is Fever, "~", Rash, "~", the last item being closed as well.
    for (int position = 0; position < catalogueCount(); ++position) {
        if (m_selected.at(position))
            text += CheckListCatalogue::encodeItem(itemAt(position)) + QLatin1Char('~');
    }
    for (const Kept &kept : std::as_const(m_kept)) {
        // A kept item without its tick is left out, so it is gone once this text is stored and
        // loaded again.
        if (kept.ticked)
            text += CheckListCatalogue::encodeItem(kept.item) + QLatin1Char('~');
    }
    return text;
}

void clsCheckBoxGrid::setData(const QString &text)
{
    m_selected = QVector<bool>(catalogueCount(), false);
    m_kept.clear();
    // An empty catalogue is not written to: its items stay in the record.
    const bool emptyCatalogue = catalogueCount() == 0;
    // The catalogue's descriptions once, for the look-ups below.
    QStringList descriptions;
    for (int position = 0; position < catalogueCount(); ++position)
        descriptions.append(itemAt(position));
    const QStringList items = CheckListCatalogue::splitItems(text);
    for (const QString &item : items) {
        if (item.isEmpty())
            continue;
        const auto found = std::find_if(
            descriptions.cbegin(), descriptions.cend(), [&](const QString &description) {
                return CheckListCatalogue::sameItem(description, item);
            });
        // A repeated item only sets the same tick again, so Data gives it once.
        if (found != descriptions.cend()) {
            m_selected[int(found - descriptions.cbegin())] = true;
            continue;
        }
        // Without this test a repeated item would show as two rows and appear twice in Data.
        const bool already = std::any_of(m_kept.cbegin(), m_kept.cend(),
            [&](const Kept &kept) { return CheckListCatalogue::sameItem(kept.item, item); });
        if (already)
            continue;
        // An item the catalogue lost comes back to it under this list's
        // Type, ticked. A user who may not change the shared list keeps it
        // in the record all the same, unasked.
        const std::optional<int> position
            = emptyCatalogue ? std::nullopt : restoreToCatalogue(item);
        if (position) {
            // The new item joins the look-up list, so a later repeat of it in the same text is
            // found above instead of being appended to the catalogue again.
            descriptions.insert(qMin(*position, int(descriptions.size())), item);
            m_selected[*position] = true;
            continue;
        }
        m_kept.append({ item, true });
    }
    if (m_grid)
        m_grid->rebind();
}

void clsCheckBoxGrid::Update()
{
    if (m_grid)
        m_grid->updateRow();
}

void clsCheckBoxGrid::LostFocus()
{
    Update();
}

void clsCheckBoxGrid::setShowSelected(bool only)
{
    // The mode is stored before the check box changes, so a slot that reacts to the box already
    // reads the new mode from ShowSelected.
    m_showSelected = only;
    if (m_selItemCheckBox)
        m_selItemCheckBox->setChecked(only);
    if (m_grid) {
        m_grid->setAllowAddNew(!only);
        m_grid->rebind();
    }
}

void clsCheckBoxGrid::MouseUp(
    Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &position)
{
    Q_UNUSED(modifiers)
    if (!m_owner || button != Qt::RightButton || !m_grid)
        return;
    if (!m_menu) {
        m_menu = new QMenu(u"CheckList"_s, m_owner); // the window owns it
        m_menu->setObjectName(u"mnuCheckListMenu"_s);
        QAction *add = m_menu->addAction(u"New"_s);
        add->setObjectName(u"mnuCheckListNew"_s);
        connect(add, &QAction::triggered, this, [this] {
            // "New" stays enabled in the menu while only ticked items are listed, so this test is
            // what prevents a new row then.
            if (m_grid && m_grid->allowAddNew()) {
                m_grid->setFocus();
                m_grid->moveToAddNewRow();
                m_grid->setCurrentColumn(TextColumn);
            }
        });
        // Removing a shared item affects every record: not offered here.
        QAction *remove = m_menu->addAction(u"Delete"_s);
        remove->setObjectName(u"mnuCheckListDelete"_s);
        remove->setEnabled(false);
        m_menu->addSeparator();
        QAction *selected = m_menu->addAction(u"Show Selected"_s);
        selected->setObjectName(u"mnuCheckListShowSelected"_s);
        selected->setCheckable(true);
        connect(selected, &QAction::triggered, this, [this, selected] {
            ErrorTrap trap(u"frmImages"_s, u"mnuCheckListShowSelected_Click"_s);
            trap.run(1, [&] {
                // Triggering a checkable action has already flipped its mark, so the mode is
                // toggled from m_showSelected and the mark is then set to match. setChecked does
                // not emit triggered, so this does not run in a loop.
                setShowSelected(!ShowSelected());
                selected->setChecked(ShowSelected());
            });
        });
    }
    const QList<QAction *> actions = m_menu->actions();
    // "Show Selected" is found by its place and has to stay the last action of the menu. Its mark
    // is refreshed at each opening because setShowSelected can also be called from outside the
    // menu.
    actions.last()->setChecked(m_showSelected);
    m_menu->popup(m_grid->viewport()->mapToGlobal(position));
}
