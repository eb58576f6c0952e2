// SPDX-License-Identifier: GPL-2.0-or-later
#include "detailseteditor.h"

#include "detailsets.h"
#include "modsubjective.h"

#include "core/errortrap.h"
#include "platform/widgets/flexgrid.h"

#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace {

// Edits detail sets in two grids of the same layout: the list shows the chosen sets one below the
// other, the palette the one set being put together. loadPalette() fills the palette,
// AddAdjectiveToPalette() changes it, commitPalette() appends the result to the list, and
// storedSets() turns the list into text. A row flagged as subtotal is the heading that starts a
// set, and finding, storing and deleting sets in the list rely on that flag.
constexpr int SetColumn = 1; // the hidden ids
constexpr int TextColumn = 2;
const QString Indent = u"   "_s;

void initSetGrid(FlexGrid *grid, const QString &heading)
{
    grid->setRedraw(false);
    grid->setCols(3);
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setTextMatrix(0, TextColumn, heading);
    grid->setTextMatrix(0, SetColumn, QString());
    grid->setColHidden(SetColumn, true);
    grid->setColWidth(0, 18);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setRedraw(true);
}

// The subtotal flag is what the other methods test; the bold type is for the eye alone.
void markHeading(FlexGrid *grid, int row)
{
    grid->setIsSubtotal(row, true);
    grid->setCellBold(row, TextColumn, true);
}

// Reads the ids in row order, so the order on screen becomes the order in the set.
QStringList paletteIds(const FlexGrid *palette)
{
    QStringList ids;
    for (int row = palette->fixedRows(); row < palette->rows(); ++row)
        ids.append(palette->textMatrix(row, SetColumn));
    return ids;
}

} // namespace

DetailSetEditor::DetailSetEditor(FlexGrid *list, FlexGrid *palette, QString objectName)
    : m_list(list)
    , m_palette(palette)
    , m_objectName(std::move(objectName))
{ }

void DetailSetEditor::InitDetailSetGrid()
{
    ErrorTrap::runProcedure(
        m_objectName, u"InitDetailSetGrid"_s, [this] { initSetGrid(m_list, u"Detail Sets"_s); });
}

void DetailSetEditor::InitDetailSetPaletteGrid()
{
    ErrorTrap::runProcedure(m_objectName, u"InitDetailSetPaletteGrid"_s,
        [this] { initSetGrid(m_palette, u"Detail Set"_s); });
}

void DetailSetEditor::addSetRows(FlexGrid *grid, const QString &set, bool ownIds)
{
    const SubjectiveCatalogue &adjectives = modSubjective::catalogues().gAdjectiveRS;
    for (const QString &id : modSubjective::splitIdList(set)) {
        const int position = adjectives.find(id);
        // An id the catalogue lacks gets no row. In the list the set's hidden text still holds it;
        // in the palette it is gone from the ids read back.
        if (position < 0)
            continue;
        const int row = grid->rows();
        grid->setRows(row + 1);
        const bool heading = id == DetailSets::Marker;
        grid->setTextMatrix(
            row, TextColumn, (heading ? QString() : Indent) + adjectives.description(position));
        // In the list each row carries the whole set, so its heading alone can give the text back.
        // In the palette each row carries its own id, from which paletteIds() rebuilds the set.
        grid->setTextMatrix(row, SetColumn, ownIds ? id : set);
        if (heading)
            markHeading(grid, row);
    }
}

void DetailSetEditor::AddDetailSetToMasterGrid(const QString &set)
{
    ErrorTrap::runProcedure(
        m_objectName, u"AddDetailSetToMasterGrid"_s, [&] { addSetRows(m_list, set, false); });
}

void DetailSetEditor::AddDetailSetToPaletteGrid(const QString &set)
{
    ErrorTrap::runProcedure(
        m_objectName, u"AddDetailSetToPaletteGrid"_s, [&] { addSetRows(m_palette, set, true); });
}

void DetailSetEditor::DisplayDetailSets(const QString &list)
{
    ErrorTrap::runProcedure(m_objectName, u"DisplayDetailSets"_s, [&] {
        for (const QString &set : DetailSets::split(list))
            AddDetailSetToMasterGrid(set);
    });
}

QString DetailSetEditor::storedSets() const
{
    QStringList sets;
    for (int row = m_list->fixedRows(); row < m_list->rows(); ++row) {
        // Only headings count, since the rows below repeat the same set text; a set of four rows
        // is stored once.
        if (m_list->isSubtotal(row))
            sets.append(m_list->textMatrix(row, SetColumn));
    }
    // A single space stands for no sets.
    return sets.isEmpty() ? u" "_s : sets.join(u'~');
}

int DetailSetEditor::headingRowAbove(int row) const
{
    // The row itself is tested first, so a heading answers its own index; a row above the first
    // data row gives -1 at once.
    for (; row >= m_list->fixedRows(); --row) {
        if (m_list->isSubtotal(row))
            return row;
    }
    return -1;
}

std::optional<QString> DetailSetEditor::currentSet() const
{
    const int heading = headingRowAbove(m_list->currentRow());
    if (heading < 0)
        return std::nullopt;
    return m_list->textMatrix(heading, SetColumn);
}

bool DetailSetEditor::DeleteDetailSet()
{
    bool deleted = false;
    ErrorTrap::runProcedure(m_objectName, u"DeleteDetailSet"_s, [&] {
        const int heading = headingRowAbove(m_list->currentRow());
        if (heading < 0)
            return;
        int last = heading;
        // A set reaches to the row before the next heading or to the end of the grid: with
        // headings at 3 and 6, it covers rows 3 to 5.
        while (last + 1 < m_list->rows() && !m_list->isSubtotal(last + 1))
            ++last;
        // Removed from the bottom up, so the indexes still to be removed do not shift.
        for (int row = last; row >= heading; --row)
            m_list->removeItem(row);
        deleted = true;
    });
    return deleted;
}

void DetailSetEditor::loadPalette(const QString &set)
{
    // Empties the palette first, because adding a set only appends rows.
    InitDetailSetPaletteGrid();
    m_PaletteSet = set;
    AddDetailSetToPaletteGrid(m_PaletteSet);
}

void DetailSetEditor::AddAdjectiveToPalette(const QString &id, const QString &description)
{
    ErrorTrap::runProcedure(m_objectName, u"AddAdjectiveToPalette"_s, [&] {
        const int first = m_palette->fixedRows();
        // An empty palette gets the marker's heading before the adjective, so that the new set
        // starts with a heading once it is in the list. It has to be there before the ids are read
        // below.
        if (m_palette->rows() <= first) {
            const SubjectiveCatalogue &adjectives = modSubjective::catalogues().gAdjectiveRS;
            const int marker = adjectives.find(DetailSets::Marker);
            if (marker >= 0) {
                m_palette->setRows(first + 1);
                m_palette->setTextMatrix(first, SetColumn, DetailSets::Marker);
                m_palette->setTextMatrix(first, TextColumn, adjectives.description(marker));
                markHeading(m_palette, first);
            }
        }
        const DetailSets::PaletteChange change
            = DetailSets::paletteChange(paletteIds(m_palette), id);
        // The change counts from the first data row, so the fixed rows are added: with one header
        // row, position 2 is grid row 3.
        const int row = first + change.row;
        if (change.kind == DetailSets::PaletteChange::Remove) {
            m_palette->removeItem(row);
            return;
        }
        // The leading tab leaves column 0 blank and puts the id and the indented text in columns 1
        // and 2.
        m_palette->addItem(u'\t' + id + u'\t' + Indent + description, row);
    });
}

bool DetailSetEditor::commitPalette()
{
    // The ids are taken before the rows are removed below; an empty palette gives an empty text
    // and adds nothing to the list.
    m_PaletteSet = paletteIds(m_palette).join(u'~');
    const bool committed = !m_PaletteSet.isEmpty();
    if (committed)
        AddDetailSetToMasterGrid(m_PaletteSet);
    // The palette is emptied down to its header whether or not a set was added. The rows move up
    // after each removal, so the first data row is removed each time.
    while (m_palette->rows() > m_palette->fixedRows())
        m_palette->removeItem(m_palette->fixedRows());
    return committed;
}
