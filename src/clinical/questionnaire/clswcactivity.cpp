// SPDX-License-Identifier: GPL-2.0-or-later
#include "clswcactivity.h"

#include "controls/checklistcatalogue.h"
#include "controls/checklistrows.h"
#include "controls/indexedrows.h"
#include "core/msgbox.h"
#include "core/storednumber.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "platform/vb/singletext.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundrowbuffer.h"

#include <QHeaderView>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Feeds an unbound grid from a list of activity entries, each holding a description, its hours
// and, where there is one, a bookmark into the shared catalogue. setGrid prepares the columns,
// loads the catalogue and then attaches this object as the grid's row source; from there the
// grid's callbacks check, add, read and write entries by their index in the list, which doubles as
// the row bookmark. setData lays a stored text over the loaded entries, and Data turns the entries
// with hours back into such a text. The catalogue should be loaded before setData, so that names
// can find their rows.
const QString ActivityType = u"WC_ACTIVITIES"_s;

// Hours as typed or stored: "." or "," as the decimal point; a blank cell is
// no hours. Nothing for a text that is no number.
std::optional<float> hoursOf(const QVariant &value)
{
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return 0.0f;
    // Hours a Single cannot hold read as none.
    constexpr double Largest = std::numeric_limits<float>::max();
    const std::optional<double> hours
        = StoredNumber::read(text, -Largest, Largest, u"clsWCActivity"_s);
    // Passing "no number" on, rather than 0, lets the callers differ: a new row takes 0 hours,
    // while UnboundWriteData and setData leave the entry's hours as they are.
    if (!hours)
        return std::nullopt;
    return float(*hours);
}

} // namespace

// Defined here because the header only forward-declares CheckListRows, and the unique_ptr member
// needs the complete type.
clsWCActivity::clsWCActivity() = default;

clsWCActivity::~clsWCActivity()
{
    // The QPointer is null if the grid was destroyed first; otherwise the grid must let go of this
    // source before it is gone.
    if (m_grid)
        m_grid->releaseSource(this);
}

UnboundGrid *clsWCActivity::Grid() const
{
    return m_grid;
}

void clsWCActivity::setGrid(UnboundGrid *grid)
{
    m_grid = grid;
    // Columns are added only to a grid that has none, so binding the same grid again does not
    // double them. The callbacks below rely on this order: column 0 is the description, column 1
    // the hours.
    if (grid && grid->columnCount() == 0) {
        UnboundGridColumn name;
        name.name = u"Description"_s;
        name.caption = u"Description"_s;
        name.width = 170;
        grid->addColumn(name);
        UnboundGridColumn duration;
        duration.name = u"Duration"_s;
        duration.caption = u"Duration (hr)"_s;
        duration.alignment = Qt::AlignRight | Qt::AlignVCenter;
        // No hours show as an empty cell.
        duration.format = [](const QVariant &value) {
            const float hours = value.toFloat();
            return hours == 0 ? QString() : Vb::singleText(hours);
        };
        grid->addColumn(duration);
        // Activities are typed in on the new line; none are deleted here.
        grid->setAllowAddNew(true);
        grid->setAllowDelete(false);
        grid->horizontalHeader()->setStretchLastSection(true);
    }
    // A failed read is caught here so that the grid is still attached below.
    try {
        loadCatalogue();
    } catch (const SpinologError &error) {
        MsgBox(u"Unable to load worker's compensation activities data.  "
               "Operation returned:  "_s
                + QString::number(error.number()) + u" - "_s + error.description(),
            MsgBoxStyle::Exclamation);
    }
    // Attached last, so the grid starts from the loaded list. With a null grid the catalogue is
    // still read.
    if (grid)
        grid->setSource(this);
}

// Every entry starts again at 0 hours and names without a catalogue row are dropped, so after a
// repeated setGrid the hours have to come from setData again.
void clsWCActivity::loadCatalogue()
{
    const QList<CheckListRows::Row> rows
        = CheckListRows::readShared(m_catalogue, u"clsWCActivity"_s, ActivityType);
    // Cleared only after the read, so if readShared throws, the previous entries remain.
    m_entries.clear();
    for (const CheckListRows::Row &row : rows)
        m_entries.append(Entry { row.description, 0, row.key });
}

void clsWCActivity::rebind()
{
    if (m_grid)
        m_grid->rebind();
}

// Vets a row before the grid commits it. An empty name cancels without a message; a name that the
// catalogue holds on another row cancels with one and puts the user back in the name column.
void clsWCActivity::BeforeUpdate(bool &cancel)
{
    if (!m_grid)
        return;
    const QString text = m_grid->cellText(0).trimmed();
    if (text.isEmpty()) {
        cancel = true;
        return;
    }
    if (!m_catalogue)
        return;
    const std::optional<Db::Bookmark> match = m_catalogue->find(text);
    if (!match)
        return;
    const QVariant current = m_grid->bookmark();
    // A null bookmark becomes -1, which belongs to no entry, so any match in the catalogue then
    // counts as a duplicate.
    const int index = current.isNull() ? -1 : current.toInt();
    // An edit of the hours alone finds the row's own name in the catalogue; comparing the
    // bookmarks lets that edit through.
    const bool ownRow = index >= 0 && index < m_entries.size() && m_entries.at(index).catalogueRow
        && *m_entries.at(index).catalogueRow == *match;
    if (ownRow)
        return;
    MsgBox(text + u" has already been entered."_s, MsgBoxStyle::Exclamation);
    cancel = true;
    m_grid->setFocus();
    m_grid->setCurrentColumn(0);
}

void clsWCActivity::UnboundAddData(UnboundRowBuffer &rowBuf, QVariant &newRowBookmark)
{
    // The catalogue takes the name first, so a refused one reaches neither m_entries nor the
    // bookmark.
    const QVariant name = rowBuf.value(0, 0);
    const QString description = Db::textOf(name);
    const std::optional<Db::Bookmark> row = m_catalogue->append(ActivityType, description);
    if (!row)
        return; // refused: the row stays as typed, not added
    // Hours that are no number count as none.
    const float hours = hoursOf(rowBuf.value(0, 1)).value_or(0.0f);
    m_entries.append(Entry { description, hours, row });
    // The bookmark is the index of the entry just added: with five entries before, the new one is
    // at 5.
    newRowBookmark = int(m_entries.size()) - 1;
}

void clsWCActivity::UnboundReadData(
    UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows)
{
    // Here row is the place in the buffer and index the place in m_entries. Hours go out as plain
    // numbers, and the column's format blanks a zero.
    readIndexedRows(
        rowBuf, startLocation, readPriorRows, int(m_entries.size()), [&](int row, int index) {
            rowBuf.setValue(row, 0, m_entries.at(index).Description);
            rowBuf.setValue(row, 1, m_entries.at(index).Duration);
        });
}

void clsWCActivity::UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation)
{
    const int index = writeLocation.toInt();
    if (index < 0 || index >= m_entries.size())
        return;
    Entry &entry = m_entries[index];
    CheckListRows::renameListed(m_catalogue.get(), entry.catalogueRow, entry.Description,
        rowBuf.value(0, 0), u"clsWCActivity"_s);
    const QVariant hours = rowBuf.value(0, 1);
    // A null value leaves the hours alone, whereas a blank text sets them to 0, because hoursOf
    // reads blank as no hours.
    if (!hours.isNull()) {
        if (const std::optional<float> typed = hoursOf(hours))
            entry.Duration = *typed;
    }
}

QString clsWCActivity::Data() const
{
    QString text;
    for (const Entry &entry : m_entries) {
        // An entry at 0 hours is left out, so a name the catalogue lacks is gone from the record
        // once its hours are cleared.
        if (entry.Duration != 0)
            text += CheckListCatalogue::encodeItem(entry.Description) + u'~'
                + Vb::singleText(entry.Duration) + u'~';
    }
    return text;
}

void clsWCActivity::setData(const QString &text)
{
    // Names of another record that the catalogue lacks do not stay behind.
    m_entries.removeIf([](const Entry &entry) { return !entry.catalogueRow; });
    // The text lists only activities with hours, so the hours of the record shown before must be
    // zeroed first.
    for (Entry &entry : m_entries)
        entry.Duration = 0;
    const QStringList pieces = CheckListCatalogue::splitItems(text);
    // Names and hours alternate, hence the step of two: "Filing" at 0 is followed by its "2.5" at
    // 1.
    for (qsizetype i = 0; i < pieces.size(); i += 2) {
        const QString &name = pieces.at(i);
        if (name.isEmpty())
            continue;
        int index = CheckListRows::entryNamed(m_entries, m_catalogue.get(), name);
        if (index < 0) {
            // Kept without a catalogue row, so that Data can write the name and its hours back.
            m_entries.append(Entry { name, 0, std::nullopt });
            index = int(m_entries.size()) - 1;
        }
        // A text that breaks off after a name has no hours piece to read.
        if (i + 1 < pieces.size()) {
            if (const std::optional<float> hours = hoursOf(pieces.at(i + 1)))
                m_entries[index].Duration = *hours;
        }
    }
    rebind();
}
