// SPDX-License-Identifier: GPL-2.0-or-later
#include "lymphgrids.h"

#include "controls/checklistcatalogue.h"
#include "controls/checklistrows.h"
#include "controls/indexedrows.h"
#include "core/msgbox.h"
#include "core/sharedrows.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundrowbuffer.h"

#include <QHeaderView>

using namespace Qt::StringLiterals;

// Supplies two exam grids, lymph nodes and lung lobes, with rows held in memory, and converts
// those rows to and from text. The grid fetches rows through UnboundReadData and hands changes
// back through UnboundWriteData, with the row's index as its bookmark; setData() replaces the
// ticks and rebinds the grid. The lobes are a fixed list, while the nodes come from a shared
// catalogue, so new and changed names are checked in BeforeUpdate and written to it. Reading the
// catalogue drops the ticks, so setData() has to come after setGrid() or readCatalogue().
const QString clsLymphNodes::ListType = u"GPHY_LYMPH_NODE"_s;

namespace {

// The stored form of a finding.
QString flagText(bool ticked)
{
    return ticked ? u"-1"_s : u"0"_s;
}

// A stored finding: a number ticks when it is not zero; anything else leaves it.
void readFlag(bool &flag, const QString &piece)
{
    bool numeric = false;
    const double value = Vb::readStoredDecimal(piece, &numeric);
    if (numeric)
        flag = value != 0;
}

void addColumns(UnboundGrid *grid, const QStringList &captions, bool namesEditable)
{
    for (int i = 0; i < captions.size(); ++i) {
        UnboundGridColumn column;
        column.name = column.caption = captions.at(i);
        // Column 0 is the name and the others are check boxes, so flag i of a row belongs to
        // column i + 1 in both grids.
        if (i == 0) {
            column.width = 170;
            column.locked = !namesEditable;
        } else {
            column.style = UnboundGridColumn::Style::CheckBox;
            column.alignment = Qt::AlignCenter;
            column.width = 80;
        }
        grid->addColumn(column);
    }
    grid->setAllowDelete(false);
    grid->horizontalHeader()->setStretchLastSection(true);
}

// The ticks of the buffer's row 0 that the user set; the others stay.
template<size_t N> void writeFlags(const UnboundRowBuffer &rowBuf, std::array<bool, N> &flags)
{
    for (size_t i = 0; i < N; ++i) {
        const QVariant value = rowBuf.value(0, int(i) + 1);
        if (!value.isNull())
            flags[i] = value.toBool();
    }
}

} // namespace

clsLymphNodes::clsLymphNodes() = default;

clsLymphNodes::~clsLymphNodes()
{
    // The grid was given this object as its source and must let go before the object is destroyed.
    // The QPointer is null when the grid went first.
    if (m_grid)
        m_grid->releaseSource(this);
}

void clsLymphNodes::setGrid(UnboundGrid *grid)
{
    // Dropping the old grid first keeps readCatalogue() from rebinding it; showIn() then binds the
    // new one to the rows just read.
    m_grid = nullptr;
    readCatalogue();
    showIn(grid);
}

void clsLymphNodes::readCatalogue()
{
    try {
        loadCatalogue();
    } catch (const SpinologError &error) {
        MsgBox(u"Unable to lymph node data.  Operation returned:  "_s
                + QString::number(error.number()) + u" - "_s + error.description(),
            MsgBoxStyle::Exclamation);
    }
    // This runs after a failure too, because loadCatalogue() has emptied the list by then and the
    // grid must not go on showing rows that are gone.
    if (m_grid)
        m_grid->rebind();
}

void clsLymphNodes::showIn(UnboundGrid *grid)
{
    m_grid = grid;
    if (!grid)
        return;
    // A grid that was bound before has its columns already; adding them again would double them.
    if (grid->columnCount() == 0) {
        addColumns(grid,
            { u"Lymph Nodes"_s, u"Solitary"_s, u"Normal"_s, u"Enlarged"_s, u"Enlarged & Tender"_s },
            true);
        grid->setAllowAddNew(true);
    }
    grid->setSource(this);
}

void clsLymphNodes::loadCatalogue()
{
    m_entries.clear();
    for (const CheckListRows::Row &row :
        CheckListRows::readShared(m_catalogue, u"clsLymphNodes"_s, ListType))
        m_entries.append(Entry { row.description, {}, row.key });
}

bool clsLymphNodes::mayCustomize() const
{
    return SharedRows::mayChange(u"You are not allowed to change the shared lymph node list."_s);
}

void clsLymphNodes::BeforeUpdate(bool &cancel)
{
    if (!m_grid)
        return;
    const QString text = m_grid->cellText(ColName).trimmed();
    if (text.isEmpty()) {
        cancel = true;
        return;
    }
    const QVariant current = m_grid->bookmark();
    // Bookmarks are indexes into m_entries; a null one becomes -1 and so counts as a row not yet
    // known.
    const int index = current.isNull() ? -1 : current.toInt();
    const bool known = index >= 0 && index < m_entries.size();
    // A new node or a new name changes the shared list.
    if ((!known || m_entries.at(index).Description != m_grid->cellText(ColName))
        && !mayCustomize()) {
        cancel = true;
        return;
    }
    if (!m_catalogue)
        return;
    const std::optional<Db::Bookmark> match = m_catalogue->find(text);
    if (!match)
        return;
    // A row may match itself, as when only its ticks change. A match with another catalogue row,
    // or for an entry that has no catalogue row, is a duplicate.
    if (known && m_entries.at(index).catalogueRow && *m_entries.at(index).catalogueRow == *match)
        return;
    MsgBox(text + u" has already been entered."_s, MsgBoxStyle::Exclamation);
    cancel = true;
    m_grid->setFocus();
    m_grid->setCurrentColumn(ColName);
}

void clsLymphNodes::Click()
{
    if (!m_grid)
        return;
    const int column = m_grid->currentColumn();
    if (column < ColSolitary || column > ColTender)
        return;
    // A box that is already ticked is about to be cleared, so it excludes nothing.
    const QVariant value = m_grid->cellValue(column);
    if (!value.isNull() && value.toBool())
        return;
    // Indexed by column, with an empty list for the name. Clicking Enlarged clears Normal and
    // Enlarged & Tender but leaves Solitary, which may stand beside either enlarged finding.
    static const QList<int> excluded[] = {
        {},
        { ColNormal },
        { ColSolitary, ColEnlarged, ColTender },
        { ColNormal, ColTender },
        { ColNormal, ColEnlarged },
    };
    for (int other : excluded[column])
        m_grid->setCellValue(other, false);
}

void clsLymphNodes::UnboundAddData(UnboundRowBuffer &rowBuf, QVariant &newRowBookmark)
{
    const QVariant name = rowBuf.value(0, ColName);
    Entry entry;
    entry.Description = Db::textOf(name);
    // The catalogue comes first, so a refused name leaves neither an entry nor a bookmark behind.
    entry.catalogueRow = m_catalogue->append(ListType, entry.Description);
    if (!entry.catalogueRow)
        return; // refused: the row stays as typed, not added
    writeFlags(rowBuf, entry.flags);
    m_entries.append(entry);
    newRowBookmark = int(m_entries.size()) - 1;
}

void clsLymphNodes::UnboundReadData(
    UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows)
{
    readIndexedRows(
        rowBuf, startLocation, readPriorRows, int(m_entries.size()), [&](int row, int index) {
            const Entry &entry = m_entries.at(index);
            rowBuf.setValue(row, ColName, entry.Description);
            for (size_t i = 0; i < entry.flags.size(); ++i)
                rowBuf.setValue(row, int(i) + 1, entry.flags[i]);
        });
}

void clsLymphNodes::UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation)
{
    const int index = writeLocation.toInt();
    if (index < 0 || index >= m_entries.size())
        return;
    Entry &entry = m_entries[index];
    // A changed name goes to the shared catalogue, whereas the ticks stay in memory until Data()
    // writes them out.
    CheckListRows::renameListed(m_catalogue.get(), entry.catalogueRow, entry.Description,
        rowBuf.value(0, ColName), u"clsLymphNodes"_s);
    writeFlags(rowBuf, entry.flags);
}

QString clsLymphNodes::Data() const
{
    QString text;
    for (const Entry &entry : m_entries) {
        const auto &f = entry.flags;
        // A node ticked as Solitary alone is left out of the text.
        if (!f[ColNormal - 1] && !f[ColEnlarged - 1] && !f[ColTender - 1])
            continue;
        text += CheckListCatalogue::encodeItem(entry.Description) + u'~';
        // Solitary is the first check box but the last stored field: Enlarged and Solitary ticked
        // give "0~-1~0~-1~" after the name.
        for (int column : { ColNormal, ColEnlarged, ColTender, ColSolitary })
            text += flagText(f[size_t(column - 1)]) + u'~';
    }
    return text;
}

void clsLymphNodes::setData(const QString &text)
{
    // Names of another record that the catalogue lacks do not stay behind.
    m_entries.removeIf([](const Entry &entry) { return !entry.catalogueRow; });
    // Nodes that the text does not name must end up clear and not keep the ticks of the previous
    // record.
    for (Entry &entry : m_entries)
        entry.flags = {};
    const QStringList pieces = CheckListCatalogue::splitItems(text);
    static constexpr int StoredOrder[] = { ColNormal, ColEnlarged, ColTender, ColSolitary };
    for (qsizetype i = 0; i < pieces.size(); i += 5) {
        const QString &name = pieces.at(i);
        int index = CheckListRows::entryNamed(m_entries, m_catalogue.get(), name);
        // A name the catalogue lacks still gets a row, without a catalogueRow, so its findings are
        // shown and saved again; the next setData() removes it.
        if (index < 0) {
            m_entries.append(Entry { name, {}, std::nullopt });
            index = int(m_entries.size()) - 1;
        }
        // StoredOrder turns the stored place into a column: the fourth piece after the name is
        // Solitary, column 1, and lands in flags[0]. A node cut short leaves its remaining flags
        // untouched.
        for (qsizetype f = 0; f < 4 && i + 1 + f < pieces.size(); ++f)
            readFlag(m_entries[index].flags[size_t(StoredOrder[f] - 1)], pieces.at(i + 1 + f));
    }
    if (m_grid)
        m_grid->rebind();
}

clsLobes::clsLobes()
{
    const QString names[] = { u"Left Upper"_s, u"Left Lower"_s, u"Right Upper"_s, u"Right Medial"_s,
        u"Right Lower"_s };
    // setData() finds a lobe by this exact name, so renaming one would cut it off from text
    // already stored.
    for (int i = 0; i < LobeCount; ++i)
        m_lobes[size_t(i)].Name = names[i];
}

clsLobes::~clsLobes()
{
    if (m_grid)
        m_grid->releaseSource(this);
}

void clsLobes::setGrid(UnboundGrid *grid)
{
    m_grid = grid;
    if (!grid)
        return;
    if (grid->columnCount() == 0) {
        addColumns(grid, { u"Lobes"_s, u"Rales"_s, u"Wheezing"_s, u"Rhonchus"_s }, false);
        grid->setAllowAddNew(false);
    }
    grid->setSource(this);
}

void clsLobes::rebind()
{
    if (m_grid)
        m_grid->rebind();
}

void clsLobes::UnboundReadData(
    UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows)
{
    readIndexedRows(rowBuf, startLocation, readPriorRows, LobeCount, [&](int row, int index) {
        const Lobe &lobe = m_lobes[size_t(index)];
        rowBuf.setValue(row, 0, lobe.Name);
        for (size_t i = 0; i < lobe.sounds.size(); ++i)
            rowBuf.setValue(row, int(i) + 1, lobe.sounds[i]);
    });
}

void clsLobes::UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation)
{
    const int index = writeLocation.toInt();
    // Only the sounds are taken over; the names are fixed and their column is locked.
    if (index >= 0 && index < LobeCount)
        writeFlags(rowBuf, m_lobes[size_t(index)].sounds);
}

QString clsLobes::Data() const
{
    QString text;
    for (const Lobe &lobe : m_lobes) {
        text += lobe.Name + u'~';
        for (bool sound : lobe.sounds)
            text += flagText(sound) + u'~';
    }
    return text;
}

void clsLobes::setData(const QString &text)
{
    for (Lobe &lobe : m_lobes)
        lobe.sounds = {};
    // Each lobe takes four pieces. "Left Upper~-1~0~0~" splits into five, the last one empty, and
    // the loop ends at i = 4.
    const QStringList pieces = text.split(u'~');
    // Text after the last "~" is no field.
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 4) {
        // An unknown name leaves this null, and its three pieces are stepped over so that the next
        // lobe still starts in the right place.
        Lobe *current = nullptr;
        for (Lobe &lobe : m_lobes) {
            if (lobe.Name == pieces.at(i))
                current = &lobe;
        }
        // The extra + 1 asks for a closing "~": in "Left Upper~-1~0~0" the last "0" is not read.
        for (qsizetype f = 0; f < 3 && i + 1 + f + 1 < pieces.size(); ++f) {
            if (current)
                readFlag(current->sounds[size_t(f)], pieces.at(i + 1 + f));
        }
    }
    rebind();
}
