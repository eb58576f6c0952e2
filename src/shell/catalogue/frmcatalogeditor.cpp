// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmcatalogeditor.h"

#include "ui_frmcatalogeditor.h"

#include "core/errortrap.h"
#include "core/msgbox.h"
#include "platform/widgets/modaldialog.h"
#include "shell/catalogue/frmcatalogrecord.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

using namespace Qt::StringLiterals;

namespace {

// Every cell of a list row carries its entry's position in m_entries under this role. Sorting and
// filtering move rows in the view, so a view row number can't index m_entries: if the filter
// leaves only entry 5, it stands in view row 0 but still carries 5.
constexpr int EntryRole = Qt::UserRole + 1;

// Null is tested before the kind, so an unset yes/no value shows as blank and not as "No". For a
// flag that is set, any nonzero number counts as yes: -1 and 1 both show "Yes".
QString shown(const CatalogueColumn &column, const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (column.kind == CatalogueColumn::Kind::YesNo)
        return value.toInt() != 0 ? u"Yes"_s : u"No"_s;
    return value.toString();
}

// Captions carry the ampersand that marks a shortcut letter, which a column header would show
// literally: "&Name" becomes "Name". remove() works in place, hence the copy.
QString plainCaption(const QString &caption)
{
    QString text = caption;
    return text.remove(QLatin1Char('&'));
}

} // namespace

// The table is moved into m_rows, so everything after the initialiser list must read it through
// m_rows.table(). The model, filter and signal connections are all in place before the closing
// reload(), which fills the list and sets the buttons through them.
frmCatalogEditor::frmCatalogEditor(
    Db::Database &database, CatalogueTable table, Mode mode, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmCatalogEditor>())
    , m_rows(database, std::move(table))
    , m_mode(mode)
{
    ui->setupUi(this);
    setWindowTitle(m_rows.table().title);

    const QList<CatalogueColumn> listed = m_rows.table().listedColumns();
    m_model = new QStandardItemModel(0, int(listed.size()), this);
    for (int index = 0; index < listed.size(); ++index)
        m_model->setHeaderData(index, Qt::Horizontal, plainCaption(listed.at(index).caption));
    m_filter = new QSortFilterProxyModel(this);
    m_filter->setSourceModel(m_model);
    // Column -1 makes the search text match in any listed column, not just the first.
    m_filter->setFilterKeyColumn(-1);
    m_filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_filter->setSortCaseSensitivity(Qt::CaseInsensitive);
    ui->grdRows->setModel(m_filter);
    // Widths can be set only after setModel(), because the header has no columns before that.
    for (int index = 0; index < listed.size(); ++index)
        ui->grdRows->setColumnWidth(index, listed.at(index).width);
    // Sort column -1 leaves the proxy in source order, so the rows first appear in the order
    // load() returned them.
    ui->grdRows->sortByColumn(-1, Qt::AscendingOrder);

    ui->cmdSelect->setVisible(mode == Mode::Browse);
    ui->cmdSelect->setDefault(mode == Mode::Browse);
    connect(ui->txtFind, &QLineEdit::textChanged, m_filter,
        &QSortFilterProxyModel::setFilterFixedString);
    connect(ui->cmdNew, &QPushButton::clicked, this, &frmCatalogEditor::cmdNew_Click);
    connect(ui->cmdEdit, &QPushButton::clicked, this, &frmCatalogEditor::cmdEdit_Click);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmCatalogEditor::cmdDelete_Click);
    connect(ui->cmdSelect, &QPushButton::clicked, this, &frmCatalogEditor::cmdSelect_Click);
    // Closing by reject() undoes nothing, as each save or delete has already been written. A
    // caller learns of changes from changed(), not from the dialog's result.
    connect(ui->cmdClose, &QPushButton::clicked, this, &frmCatalogEditor::reject);
    connect(ui->grdRows, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_mode == Mode::Browse)
            cmdSelect_Click();
        else
            cmdEdit_Click();
    });
    // Typing in the search box adds and removes proxy rows without going through reload(), so the
    // buttons follow the proxy's own signals.
    connect(m_filter, &QAbstractItemModel::modelReset, this, &frmCatalogEditor::updateButtons);
    connect(m_filter, &QAbstractItemModel::rowsInserted, this, &frmCatalogEditor::updateButtons);
    connect(m_filter, &QAbstractItemModel::rowsRemoved, this, &frmCatalogEditor::updateButtons);

    reload();
}

frmCatalogEditor::~frmCatalogEditor() = default;

void frmCatalogEditor::reload()
{
    // The key must be taken before m_entries is replaced, since currentEntry() looks the current
    // row up in it.
    const QVariantMap current = m_rows.keyOf(currentEntry());
    ErrorTrap trap(objectName(), u"reload"_s);
    trap.setMessage(u"Unable to display catalog."_s);
    QList<QVariantMap> entries;
    // The rows are read into a local list first, so a failed read leaves the old list and its
    // entries on screen, still matching each other.
    if (!trap.run(1, [&] { entries = m_rows.load(); }))
        return;
    m_entries = entries;

    const QList<CatalogueColumn> listed = m_rows.table().listedColumns();
    m_model->removeRows(0, m_model->rowCount());
    for (int row = 0; row < m_entries.size(); ++row) {
        QList<QStandardItem *> items;
        for (const CatalogueColumn &column : listed) {
            auto *item = new QStandardItem(shown(column, m_entries.at(row).value(column.field)));
            item->setData(row, EntryRole);
            items << item;
        }
        m_model->appendRow(items);
    }
    // The first visible row becomes current when the earlier entry is gone, for instance just
    // after it was deleted, or is hidden by the search text.
    if (!selectKey(current) && m_filter->rowCount() > 0)
        ui->grdRows->setCurrentIndex(m_filter->index(0, 0));
    updateButtons();
}

QVariantMap frmCatalogEditor::currentEntry() const
{
    const QModelIndex index = ui->grdRows->currentIndex();
    if (!index.isValid())
        return {};
    const int row = index.data(EntryRole).toInt();
    return m_entries.value(row);
}

bool frmCatalogEditor::selectKey(const QVariantMap &key)
{
    if (key.isEmpty())
        return false;
    // The search runs over the proxy, so an entry hidden by the search text counts as not listed
    // and the current row stays as it was.
    for (int row = 0; row < m_filter->rowCount(); ++row) {
        const QModelIndex index = m_filter->index(row, 0);
        if (m_rows.keyOf(m_entries.value(index.data(EntryRole).toInt())) == key) {
            ui->grdRows->setCurrentIndex(index);
            ui->grdRows->scrollTo(index);
            return true;
        }
    }
    return false;
}

void frmCatalogEditor::updateButtons()
{
    // This looks at visible rows, not at whether one is current, so the click handlers still check
    // currentEntry() for an empty map themselves.
    const bool hasEntry = m_filter->rowCount() > 0;
    ui->cmdEdit->setEnabled(hasEntry);
    ui->cmdDelete->setEnabled(hasEntry);
    ui->cmdSelect->setEnabled(hasEntry);
}

bool frmCatalogEditor::mayChange() const
{
    if (CatalogueRows::mayWrite())
        return true;
    MsgBox(u"Please ask your system administrator for permission to change the "
           "shared catalogs."_s,
        MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation, u"User Security"_s);
    return false;
}

void frmCatalogEditor::cmdNew_Click()
{
    if (mayChange())
        editEntry({}, true);
}

void frmCatalogEditor::cmdEdit_Click()
{
    const QVariantMap entry = currentEntry();
    // The entry is tested first, so that nobody is told about permissions when there is nothing to
    // edit.
    if (!entry.isEmpty() && mayChange())
        editEntry(entry, false);
}

void frmCatalogEditor::cmdDelete_Click()
{
    const QVariantMap entry = currentEntry();
    if (entry.isEmpty() || !mayChange())
        return;
    const CatalogueTable &table = m_rows.table();
    // A table without a name field is described to the user by its first key field instead.
    const QString name
        = entry.value(table.nameField.isEmpty() ? table.key.value(0) : table.nameField).toString();
    // The second button, No, is the default, so pressing Enter by reflex deletes nothing.
    if (MsgBox(u"Delete \"%1\" from the %2 catalog?"_s.arg(name, table.title),
            MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2)
        != MsgBoxAnswer::Yes)
        return;
    ErrorTrap trap(objectName(), u"cmdDelete_Click"_s);
    trap.setMessage(u"Unable to delete catalog entry."_s);
    if (trap.run(1, [&] { m_rows.remove(m_rows.keyOf(entry)); })) {
        m_changed = true;
        reload();
    }
}

void frmCatalogEditor::cmdSelect_Click()
{
    m_picked = currentEntry();
    if (!m_picked.isEmpty())
        accept();
}

bool frmCatalogEditor::editEntry(const QVariantMap &entry, bool newEntry)
{
    // Two copies are kept apart: values takes on what was typed and refills the form after a
    // failed save, while entry stays as it was loaded, so that store() can still find the row by
    // its original key.
    QVariantMap values = entry;
    for (;;) {
        ModalDialog<frmCatalogRecord> form(m_rows.table(), values, newEntry, this);
        const ModalResult result = form.exec();
        // This result has to be handled before form->values() is called, because the form can no
        // longer be relied on.
        if (result == ModalResult::Gone)
            return false;
        values = form->values();
        if (result != ModalResult::Accepted)
            return false;
        if (store(entry, values, newEntry))
            return true;
    }
}

// Returning false after either kind of failure sends editEntry() round its loop again. Only
// SpinologError is caught here; other exceptions pass through to the caller.
bool frmCatalogEditor::store(const QVariantMap &entry, const QVariantMap &values, bool newEntry)
{
    QVariantMap stored;
    try {
        if (newEntry)
            stored = m_rows.insert(values);
        else
            m_rows.update(m_rows.keyOf(entry), values);
    } catch (const SpinologError &error) {
        if (error.number() == ErrorNumber::DuplicateKey) {
            MsgBox(u"The %1 catalog already has an entry \"%2\".  Please enter another."_s.arg(
                       m_rows.table().title, values.value(m_rows.table().key.value(0)).toString()),
                MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation);
            return false;
        }
        TrapCall call { objectName(), u"store"_s, error, 1, false,
            u"Unable to save catalog entry."_s, false };
        ErrorTrap::handle(call);
        return false;
    }
    // Set before reload(), so the change is reported even if reading the list again fails.
    m_changed = true;
    reload();
    // A new entry is looked up by the key of the row insert() returned, an edited one by its old
    // key, which the form does not let the user alter.
    selectKey(m_rows.keyOf(newEntry ? stored : entry));
    return true;
}
