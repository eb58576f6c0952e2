// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsfindings.h"

#include "core/datasession.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/widgets/flexgrid.h"
#include "platform/widgets/standardicons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// Lets the user move findings from a catalogue tree into a grid of section blocks, and converts
// that grid to and from its stored text. LoadFindings caches the catalogue rows and fills the tree
// from them; setData looks ids up in the same cache, so it must run after LoadFindings. Tree nodes
// and grid rows share the same keys, "SEC 3" for a section and "ITEM 3 12" for an item, which is
// how a pick finds its block and how Data gets the ids back. In the grid a block is a subtotal row
// followed by its item rows up to the next subtotal.
const QString RootKey = u"ROOT"_s;
const QString SectionPrefix = u"SEC "_s;
const QString ItemPrefix = u"ITEM "_s;
constexpr int KeyColumn = 1;
constexpr int TextColumn = 2;
const QColor SectionColor(0, 0, 255);

QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &key, const QString &text,
    QStyle::StandardPixmap picture)
{
    // The parent passed to the constructor takes ownership of the node.
    auto *node = new QTreeWidgetItem(parent, QStringList { text });
    node->setData(0, Qt::UserRole, key);
    node->setIcon(0, StandardIcons::icon(picture));
    return node;
}

} // namespace

clsFindings::clsFindings(QObject *parent)
    : QObject(parent)
{ }

clsFindings::~clsFindings() = default;

QString clsFindings::keyOf(const QTreeWidgetItem *node)
{
    // A null node gives an empty key, which matches neither the root nor a prefix.
    return node ? node->data(0, Qt::UserRole).toString() : QString();
}

// Call this once per object: the connections of an earlier call are not dropped, so a second call
// with the same controls would handle each event twice. A null control is simply not connected.
void clsFindings::setControls(QTreeWidget *tree, OutlineGrid *grid, QAbstractButton *add,
    QAbstractButton *remove, bool addOnDoubleClick)
{
    TreeViewCtrl = tree;
    FlexGrid = grid;
    AddButton = add;
    RemoveButton = remove;
    if (TreeViewCtrl) {
        connect(TreeViewCtrl, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { TreeView_NodeClick(node); });
        if (addOnDoubleClick)
            connect(TreeViewCtrl, &QTreeWidget::itemDoubleClicked, this,
                [this](QTreeWidgetItem *node) { TreeView_DblClick(node); });
    }
    if (FlexGrid) {
        connect(FlexGrid, &QTableWidget::cellClicked, this, [this] { FlexGrid_Click(); });
        connect(FlexGrid, &QTableWidget::cellDoubleClicked, this,
            [this](int, int column) { FlexGrid_DblClick(column); });
    }
    if (AddButton)
        connect(AddButton, &QAbstractButton::clicked, this, [this] { AddButton_Click(); });
    if (RemoveButton)
        connect(RemoveButton, &QAbstractButton::clicked, this, [this] { RemoveButton_Click(); });
}

void clsFindings::LoadFindings()
{
    // The cache is filled before the tree is checked, so setData can resolve ids even without a
    // tree.
    m_catalogue.clear();
    {
        Db::QueryDef query
            = DataSession::catalogueDatabase(u"clsFindings"_s).queryDef(u"qrySGVFindingRelation"_s);
        query.setParameter(u"Category"_s, Category);
        for (Db::Recordset rows = query.openRecordset(Db::RecordsetType::Snapshot); !rows.eof();
             rows.moveNext()) {
            m_catalogue.append(CatalogueRow { Db::textOf(rows.value(u"SectionID"_s)),
                Db::textOf(rows.value(u"Description"_s)), Db::textOf(rows.value(u"ItemID"_s)),
                Db::textOf(rows.value(u"BriefDescription"_s)) });
        }
    }
    if (!TreeViewCtrl)
        return;
    TreeViewCtrl->clear();
    auto *root = new QTreeWidgetItem(TreeViewCtrl, QStringList { u"Available Findings"_s });
    root->setData(0, Qt::UserRole, RootKey);
    root->setIcon(0, StandardIcons::icon(QStyle::SP_DirHomeIcon));
    QTreeWidgetItem *section = nullptr;
    QString lastSection;
    bool first = true;
    for (const CatalogueRow &row : std::as_const(m_catalogue)) {
        // A new section node starts whenever the section id differs from the previous row's, so
        // the query must return a section's rows together; otherwise the section would appear
        // twice. The flag makes the first row open a section even if its id is empty.
        if (first || row.sectionId != lastSection) {
            first = false;
            lastSection = row.sectionId;
            section = addNode(root, SectionPrefix + row.sectionId, row.section, QStyle::SP_DirIcon);
        }
        addNode(
            section, ItemPrefix + row.sectionId + u' ' + row.itemId, row.item, QStyle::SP_FileIcon);
    }
    root->setExpanded(true);
}

QTreeWidgetItem *clsFindings::node(const QString &key) const
{
    if (!TreeViewCtrl)
        return nullptr;
    // Walks the whole tree from the top and returns the first match.
    for (QTreeWidgetItemIterator it(TreeViewCtrl); *it; ++it) {
        if (keyOf(*it) == key)
            return *it;
    }
    return nullptr;
}

void clsFindings::setAddEnabled(bool enabled)
{
    if (AddButton)
        AddButton->setEnabled(enabled);
}

void clsFindings::setRemoveEnabled(bool enabled)
{
    if (RemoveButton)
        RemoveButton->setEnabled(enabled);
}

bool clsFindings::hasDataRows() const
{
    return FlexGrid && FlexGrid->rows() > FlexGrid->fixedRows();
}

void clsFindings::TreeView_NodeClick(QTreeWidgetItem *node)
{
    // Sections enable the button as well as items, since adding a section adds all its items.
    setAddEnabled(node && keyOf(node) != RootKey);
}

void clsFindings::TreeView_DblClick(QTreeWidgetItem *node)
{
    const QString key = keyOf(node);
    if (node && key != RootKey && !key.startsWith(SectionPrefix))
        AddFinding(node);
}

void clsFindings::FlexGrid_Click()
{
    setRemoveEnabled(hasDataRows());
}

void clsFindings::FlexGrid_DblClick(int columnUnderPointer)
{
    // Column 0 is the outline column, so a double click there does not remove anything.
    if (columnUnderPointer != 0 && FlexGrid)
        RemoveRow(FlexGrid->currentRow());
}

void clsFindings::AddButton_Click()
{
    // An item can be current without being selected, so both are checked before it is added.
    if (TreeViewCtrl && TreeViewCtrl->currentItem() && TreeViewCtrl->currentItem()->isSelected())
        AddFinding(TreeViewCtrl->currentItem());
}

void clsFindings::RemoveButton_Click()
{
    if (FlexGrid)
        RemoveRow(FlexGrid->currentRow());
}

// The node must not be null; both callers check this. A node with children is taken for a section,
// and any other node below the root for an item whose parent is its section.
void clsFindings::AddFinding(QTreeWidgetItem *node)
{
    if (keyOf(node) != RootKey) {
        if (node->childCount() > 0) {
            const QString sectionKey = keyOf(node);
            AddSectionRow(sectionKey, node->text(0), false);
            for (int i = 0; i < node->childCount(); ++i)
                AddItemRow(
                    keyOf(node->child(i)), node->child(i)->text(0), sectionKey, node->text(0));
        } else if (QTreeWidgetItem *section = node->parent()) {
            AddItemRow(keyOf(node), node->text(0), keyOf(section), section->text(0));
        }
        Q_EMIT Change();
    }
    if (TreeViewCtrl) {
        // Clearing both the selection and the current item means that the next add needs a fresh
        // pick.
        TreeViewCtrl->clearSelection();
        TreeViewCtrl->setCurrentItem(nullptr);
    }
    setAddEnabled(false);
}

// Both ends are included; a range that ends before it starts, as in a grid without data rows,
// gives -1.
int clsFindings::findRow(const QString &key, int from, int to) const
{
    for (int row = from; row <= to; ++row) {
        if (FlexGrid->textMatrix(row, KeyColumn) == key)
            return row;
    }
    return -1;
}

// Works from a section row or from an item inside the block. For a section without items it
// returns the section's own row.
int clsFindings::blockEnd(int row) const
{
    const int last = FlexGrid->rows() - 1;
    for (int next = row + 1; next <= last; ++next) {
        if (FlexGrid->isSubtotal(next))
            return next - 1;
    }
    return last;
}

int clsFindings::AddSectionRow(const QString &sectionKey, const QString &sectionText, bool force)
{
    if (!force) {
        const int found = findRow(sectionKey, FlexGrid->fixedRows(), FlexGrid->rows() - 1);
        if (found >= 0)
            return found;
    }
    // The leading tab leaves column 0 empty, putting the key in the hidden column and the text in
    // the visible one. The row is appended, so its index is the last one.
    FlexGrid->addItem(u"\t"_s + sectionKey + u'\t' + sectionText);
    const int row = FlexGrid->rows() - 1;
    FlexGrid->setIsSubtotal(row, true);
    FlexGrid->setCellForeColor(row, TextColumn, SectionColor);
    FlexGrid->setCellBold(row, TextColumn, true);
    return row;
}

void clsFindings::AddItemRow(const QString &itemKey, const QString &itemText,
    const QString &sectionKey, const QString &sectionText)
{
    // The section is created on demand, so callers need not add it first.
    int section = findRow(sectionKey, FlexGrid->fixedRows(), FlexGrid->rows() - 1);
    if (section < 0)
        section = AddSectionRow(sectionKey, sectionText, true);
    const int end = blockEnd(section);
    // An item already in its section's block is not added again.
    if (findRow(itemKey, section + 1, end) >= 0)
        return;
    const QString row = u"\t"_s + itemKey + u"\t   "_s + itemText;
    // Inserts at the end of the section's block: with the section in row 1, items in rows 2 and 3
    // and another section in row 4, end is 3 and the item goes in at row 4. When the block is the
    // last one, -1 appends instead.
    FlexGrid->addItem(row, end + 1 < FlexGrid->rows() ? end + 1 : -1);
}

void clsFindings::RemoveRow(int row)
{
    // Also covers a grid without a current row, where the index is -1.
    if (!hasDataRows() || row < FlexGrid->fixedRows() || row >= FlexGrid->rows())
        return;
    if (FlexGrid->isSubtotal(row)) {
        // Removing from the bottom up keeps the indexes of the rows still to go valid.
        for (int last = blockEnd(row); last >= row; --last)
            FlexGrid->removeItem(last);
    } else {
        // The end of the block is taken before the removal, because it tells below whether the
        // item was alone.
        const int end = blockEnd(row);
        int section = row;
        while (section > FlexGrid->fixedRows() && !FlexGrid->isSubtotal(section))
            --section;
        FlexGrid->removeItem(row);
        // With the section in row 4 and its only item in row 5, end is 5 and the section goes too;
        // with a second item in row 6, end is 6 and it stays. The section lies above the removed
        // row, so its index still holds.
        if (end == section + 1 && FlexGrid->isSubtotal(section))
            FlexGrid->removeItem(section);
    }
    if (!hasDataRows())
        setRemoveEnabled(false);
    Q_EMIT Change();
}

QString clsFindings::Data() const
{
    QString text;
    QString block;
    QString sectionId;
    if (!FlexGrid)
        return text;
    for (int row = FlexGrid->fixedRows(); row < FlexGrid->rows(); ++row) {
        const QString key = FlexGrid->textMatrix(row, KeyColumn);
        if (FlexGrid->isSubtotal(row)) {
            const QString id = key.mid(SectionPrefix.size());
            // Successive section rows with the same id continue one block. The empty check opens a
            // block for the first section even when its id is empty.
            if (id != sectionId || block.isEmpty()) {
                if (!block.isEmpty())
                    text += block + u'~';
                sectionId = id;
                block = id + u'|';
            }
            continue;
        }
        // The search starts after "ITEM ", so it finds the blank between the two ids: "ITEM 3 12"
        // yields "12".
        const qsizetype blank = key.indexOf(u' ', ItemPrefix.size());
        if (blank >= 0)
            block += key.mid(blank + 1) + u',';
    }
    // A block is written when the next one starts, so the last one is still pending here.
    if (!block.isEmpty())
        text += block + u'~';
    return text;
}

void clsFindings::InitGrid()
{
    // Redrawing is off while the grid is rebuilt as one header row and three columns: outline,
    // hidden key and text.
    FlexGrid->setRedraw(false);
    FlexGrid->clearRows();
    FlexGrid->setCols(3);
    FlexGrid->setFixedRows(1);
    FlexGrid->setRows(1);
    FlexGrid->setTextMatrix(0, 0, QString());
    FlexGrid->setTextMatrix(0, KeyColumn, QString());
    FlexGrid->setTextMatrix(0, TextColumn, u"Selected Item"_s);
    FlexGrid->setColHidden(KeyColumn, true);
    FlexGrid->setColWidth(0, 24);
    FlexGrid->setOutlineCol(0);
    FlexGrid->horizontalHeader()->setStretchLastSection(true);
    FlexGrid->setRedraw(true);
}

void clsFindings::setData(const QString &text)
{
    if (!FlexGrid)
        return;
    InitGrid();
    for (const Selection &section : readSelection(text)) {
        const QString &sectionId = section.sectionId;
        for (const QString &itemId : section.itemIds) {
            for (const CatalogueRow &row : std::as_const(m_catalogue)) {
                // Item ids are matched within their section, and the first match is enough. A
                // section none of whose items are found gets no row, as only AddItemRow creates
                // it.
                if (row.sectionId == sectionId && row.itemId == itemId) {
                    AddItemRow(ItemPrefix + sectionId + u' ' + itemId, row.item,
                        SectionPrefix + sectionId, row.section);
                    break;
                }
            }
        }
    }
    if (!hasDataRows())
        setRemoveEnabled(false);
}

// Reads "3|12,15,~7|2,~" as section 3 with items 12 and 15 and section 7 with item 2. Empty text
// gives an empty list, a block without "|" is skipped, and a section without items is kept with an
// empty item list.
QList<clsFindings::Selection> clsFindings::readSelection(const QString &text)
{
    QList<Selection> sections;
    const QStringList pieces = text.split(u'~');
    // The text after the last "~" is no block.
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        const QString &block = pieces.at(i);
        const qsizetype bar = block.indexOf(u'|');
        if (bar < 0)
            continue;
        Selection section { block.left(bar).trimmed(), {} };
        const QStringList items = block.mid(bar + 1).split(u',');
        for (const QString &piece : items) {
            const QString itemId = piece.trimmed();
            // The comma after each id leaves an empty last piece, which is dropped here.
            if (!itemId.isEmpty())
                section.itemIds.append(itemId);
        }
        sections.append(section);
    }
    return sections;
}
