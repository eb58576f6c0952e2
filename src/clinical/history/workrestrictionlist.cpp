// SPDX-License-Identifier: GPL-2.0-or-later
#include "workrestrictionlist.h"

#include "clinical/history/workrestrictionrows.h"
#include "controls/fieldsupport.h"
#include "controls/pasteguard.h"
#include "controls/textlimit.h"
#include "core/msgbox.h"
#include "core/sharedrows.h"
#include "core/storedentities.h"
#include "core/storednumber.h"
#include "platform/vb/singletext.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundrowbuffer.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

UnboundGridColumn column(const QString &name, const QString &caption, int width)
{
    UnboundGridColumn result;
    result.name = name;
    result.caption = caption;
    result.width = width;
    return result;
}

// These numbers address cells in the row buffer and the grid, so they must match the order in
// which setGrid adds the columns.
enum Column { CheckColumn = 0, ActionColumn = 1, AmountColumn = 2, UnitsColumn = 3 };
constexpr int ActionLength = 255; // tblSGVWorkRestrictions.Action

// An amount as a Single holds it; 0 when it is no number or beyond one.
float amountOf(const QString &text)
{
    constexpr double Largest = std::numeric_limits<float>::max();
    return float(
        StoredNumber::read(text, -Largest, Largest, u"WorkRestrictionList"_s).value_or(0.0));
}

float amountOf(const QVariant &value)
{
    return amountOf(value.toString());
}

// An amount cell takes a number of 0 or more: digits and one decimal point.
// A key that makes no such number beeps and changes nothing ("2O" is 2, never
// lost whole); a paste that makes none is refused whole with a message.
void readAmounts(QLineEdit *box)
{
    // The pattern has no sign, so a negative amount cannot be typed. "12.5" passes, and so does an
    // emptied cell, which is how an amount is removed.
    static const QRegularExpression Amount(u"[0-9]*\\.?[0-9]*"_s);
    // The validator is a child of the editor box and is destroyed with it, so each new editor gets
    // its own.
    box->setValidator(new QRegularExpressionValidator(Amount, box));
    QObject::connect(box, &QLineEdit::inputRejected, box, &FieldSupport::errorBeep);
    PasteGuard::install(box);
}

} // namespace

WorkRestrictionList::WorkRestrictionList(Db::Database &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
{ }

// The grid may outlive this object, so it is detached first and cannot ask a destroyed source for
// rows.
WorkRestrictionList::~WorkRestrictionList()
{
    if (m_grid)
        m_grid->releaseSource(this, this);
}

void WorkRestrictionList::setGrid(UnboundGrid *grid)
{
    m_grid = grid;
    // Columns are added only to a grid that has none, so setting the same grid again does not
    // double them.
    if (grid->columnCount() == 0) {
        UnboundGridColumn check = column(u"Check"_s, QString(), 30);
        check.style = UnboundGridColumn::Style::CheckBox;
        grid->addColumn(check);
        // An item takes what the catalogue's key holds.
        UnboundGridColumn action = column(u"Action"_s, u"Item"_s, 260);
        action.maxLength = ActionLength;
        grid->addColumn(action);
        grid->addColumn(column(u"Amount"_s, u"Amount"_s, 70));
        UnboundGridColumn units = column(u"Units"_s, u"Units"_s, 90);
        units.style = UnboundGridColumn::Style::DropDown;
        units.valueList = { u"Hour(s)"_s, u"Pound(s)"_s };
        grid->addColumn(units);
    }
    grid->setAllowAddNew(true);
    grid->setAllowUpdate(true);
    grid->setAllowDelete(false);
    connect(grid, &UnboundGrid::Change, this, &WorkRestrictionList::Change);
    // The signal comes for editors in other columns too, so the current column is checked before
    // the number rule is applied; otherwise item names would accept digits only.
    connect(grid, &UnboundGrid::editorCreated, this, [grid](QWidget *editor) {
        if (auto *box = qobject_cast<QLineEdit *>(editor);
            box && grid->currentColumn() == AmountColumn)
            readAmounts(box);
    });
    TextLimit::applyToCells(grid);
    // Attached last, when the columns, permissions and connections are ready for the first read.
    grid->setSource(this);
}

void WorkRestrictionList::LoadRestrictions()
{
    // The catalogue is read before the old entries are cleared, so a failing query leaves the list
    // as it was. Afterwards nothing is ticked, and a notice being shown has to be displayed again.
    const QStringList actions = WorkRestrictionRows::actions(m_db);
    m_entries.clear();
    for (const QString &action : actions) {
        WorkRestrictionEntry entry;
        entry.Action = action;
        entry.inCatalogue = true;
        m_entries.append(entry);
    }
    refresh();
}

void WorkRestrictionList::refresh()
{
    if (m_grid)
        m_grid->rebind();
}

// Resets ticks, amounts and units but keeps the rows, including those DisplayRestrictions added
// from a stored notice.
void WorkRestrictionList::ClearRestrictions()
{
    for (WorkRestrictionEntry &entry : m_entries) {
        entry.Checked = false;
        entry.Amount = 0;
        entry.Units.clear();
    }
    refresh();
}

// Adds a row in memory only: the catalogue is not written and the grid not refreshed, which is
// left to the caller. The returned index stays valid until LoadRestrictions rebuilds the list,
// since nothing else removes entries.
int WorkRestrictionList::AddRestriction(const QString &action)
{
    WorkRestrictionEntry entry;
    entry.Action = action;
    m_entries.append(entry);
    return int(m_entries.size()) - 1;
}

// The comparison is exact, so letter case matters. Returns the first match, or -1.
int WorkRestrictionList::indexOf(const QString &action) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).Action == action)
            return i;
    }
    return -1;
}

// A decimal comma becomes a point, so "2,5" is stored as "2.5" whatever the regional settings.
QString WorkRestrictionList::amountText(float amount)
{
    return Vb::singleText(amount).replace(u',', u'.');
}

QString WorkRestrictionList::RestrictionsText() const
{
    return textOf(m_entries);
}

// Writes three fields for each ticked entry, every one closed by "~": "No lifting over" with 20
// and "Pound(s)" becomes "No lifting over~20~Pound(s)~". Encoding "~" inside the texts keeps the
// count of three intact for entriesOf.
QString WorkRestrictionList::textOf(const QList<WorkRestrictionEntry> &entries)
{
    QString text;
    for (const WorkRestrictionEntry &entry : entries) {
        if (!entry.Checked)
            continue;
        // A "~" typed in an action or its units is written as an entity.
        text += StoredEntities::encode(entry.Action, u"~") + u'~' + amountText(entry.Amount) + u'~'
            + StoredEntities::encode(entry.Units, u"~") + u'~';
    }
    return text;
}

// Reverses textOf. "No lifting over~20~Pound(s)~" splits into four pieces; the loop skips the last
// and sends pieces 0, 1 and 2 to action, amount and units. Piece 0 always creates an entry before
// last() is used. Text that breaks off after an action still gives that entry, with amount 0 and
// no units.
QList<WorkRestrictionEntry> WorkRestrictionList::entriesOf(const QString &text)
{
    QList<WorkRestrictionEntry> result;
    const QStringList pieces = text.split(u'~');
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        const QString &piece = pieces.at(i);
        switch (i % 3) {
        case 0:
            result.append(WorkRestrictionEntry {
                true, StoredEntities::decode(piece, u"~"), 0, QString(), false });
            break;
        case 1:
            result.last().Amount = amountOf(piece);
            break;
        default:
            result.last().Units = StoredEntities::decode(piece, u"~");
            break;
        }
    }
    return result;
}

void WorkRestrictionList::DisplayRestrictions(const QString &text)
{
    for (WorkRestrictionEntry &entry : m_entries) {
        entry.Checked = false;
        entry.Amount = 0;
        entry.Units.clear();
    }
    for (const WorkRestrictionEntry &stored : entriesOf(text)) {
        // A stored action no longer in the catalogue gets a row of its own, so an old notice shows
        // in full. If an action is stored twice, the later amount and units win.
        int index = indexOf(stored.Action);
        if (index < 0)
            index = AddRestriction(stored.Action);
        // The reference is taken only after AddRestriction, since appending can move the entries
        // in memory.
        WorkRestrictionEntry &entry = m_entries[index];
        entry.Checked = true;
        entry.Amount = stored.Amount;
        entry.Units = stored.Units;
    }
    refresh();
}

void WorkRestrictionList::UnboundReadData(
    UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows)
{
    const int count = int(m_entries.size());
    // A bookmark is the entry's index. With a null start, reading begins at the first row, or at
    // the last when going backwards; otherwise at the neighbour of the start. From bookmark 4 that
    // is row 5 forwards or row 3 backwards.
    int index = startLocation.isNull() ? (readPriorRows ? count - 1 : 0)
                                       : startLocation.toInt() + (readPriorRows ? -1 : 1);
    int filled = 0;
    while (filled < rowBuf.capacity() && index >= 0 && index < count) {
        const WorkRestrictionEntry &entry = m_entries.at(index);
        rowBuf.setValue(filled, CheckColumn, entry.Checked);
        rowBuf.setValue(filled, ActionColumn, entry.Action);
        // An amount of 0 shows as an empty cell, matching its meaning of no amount.
        rowBuf.setValue(
            filled, AmountColumn, entry.Amount > 0 ? QVariant(entry.Amount) : QVariant(QString()));
        rowBuf.setValue(filled, UnitsColumn, entry.Units);
        rowBuf.setBookmark(filled, index);
        ++filled;
        index += readPriorRows ? -1 : 1;
    }
    // Reports how many rows were filled, which is 0 when the start already lies at that end of the
    // list.
    rowBuf.setRowCount(filled);
}

// Asked only before an item is added or renamed. Ticks, amounts and units belong to the notice and
// need no such permission.
bool WorkRestrictionList::mayChangeCatalogue() const
{
    return SharedRows::mayChange(
        u"You are not allowed to change the shared work restriction list."_s);
}

void WorkRestrictionList::UnboundAddData(UnboundRowBuffer &rowBuf, QVariant &newRowBookmark)
{
    const QString action = rowBuf.value(0, ActionColumn).toString().trimmed();
    // Returning here leaves newRowBookmark unset and the list unchanged, so no row has been added.
    if (action.isEmpty() || !mayChangeCatalogue())
        return;
    // The database is written first; if that throws, the list does not show an item the catalogue
    // lacks.
    WorkRestrictionRows::add(m_db, action);
    WorkRestrictionEntry entry;
    entry.Checked = rowBuf.value(0, CheckColumn).toBool();
    entry.Action = action;
    entry.Amount = amountOf(rowBuf.value(0, AmountColumn));
    entry.Units = rowBuf.value(0, UnitsColumn).toString();
    entry.inCatalogue = true;
    m_entries.append(entry);
    newRowBookmark = int(m_entries.size()) - 1;
}

void WorkRestrictionList::UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation)
{
    const int index = writeLocation.toInt();
    if (index < 0 || index >= m_entries.size())
        return;
    WorkRestrictionEntry &entry = m_entries[index];
    // A null cell means the user did not change it, so only cells with a value are taken over.
    if (const QVariant checked = rowBuf.value(0, CheckColumn); !checked.isNull())
        entry.Checked = checked.toBool();
    if (const QVariant action = rowBuf.value(0, ActionColumn); !action.isNull()) {
        const QString text = action.toString().trimmed();
        // A row that came only from a stored notice has no catalogue item to rename. Its action
        // stays as it is, while the tick, amount and units are still stored.
        if (!entry.inCatalogue) {
            MsgBox(u"The entry was previously deleted."_s, MsgBoxStyle::Exclamation);
        } else if (text != entry.Action && mayChangeCatalogue()) {
            // Renames the catalogue row by its old name, so entry.Action may change only
            // afterwards.
            WorkRestrictionRows::rename(m_db, entry.Action, text);
            entry.Action = text;
        }
    }
    if (const QVariant amount = rowBuf.value(0, AmountColumn); !amount.isNull())
        entry.Amount = amountOf(amount);
    if (const QVariant units = rowBuf.value(0, UnitsColumn); !units.isNull())
        entry.Units = units.toString();
}

void WorkRestrictionList::BeforeUpdate(bool &cancel)
{
    if (!m_grid)
        return;
    const QString text = m_grid->cellText(ActionColumn).trimmed();
    // An empty item name cancels the update without a message.
    if (text.isEmpty()) {
        cancel = true;
        return;
    }
    const QVariant current = m_grid->bookmark();
    const int found = indexOf(text);
    // Only another catalogue row counts as a duplicate. A new row has a null bookmark, which
    // toInt() would turn into 0 and confuse with the first row, hence the isNull test. A name
    // found only in a stored notice may be entered, which puts it into the catalogue.
    if (found < 0 || !m_entries.at(found).inCatalogue
        || (!current.isNull() && current.toInt() == found))
        return;
    MsgBox(text + u" has already been entered."_s, MsgBoxStyle::Exclamation);
    cancel = true;
    // Returns the user to the item cell, where the name has to be changed.
    m_grid->setFocus();
    m_grid->setCurrentColumn(ActionColumn);
}
