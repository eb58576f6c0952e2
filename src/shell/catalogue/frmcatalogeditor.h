// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/catalogue/cataloguerows.h"

#include <QDialog>
#include <QVariantMap>

#include <memory>

class QSortFilterProxyModel;
class QStandardItemModel;
namespace Ui {
class frmCatalogEditor;
}

// The one editor of every catalogue: the covered rows of a catalogue table
// in a list that can be searched, with New, Edit and Delete (each asks the
// user's right to change the shared catalogues first and writes nothing when
// it is refused). In browse mode it is also a picker: Select (or a double
// click) closes it with the current entry picked.
class frmCatalogEditor : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Edit, Browse };

    frmCatalogEditor(
        Db::Database &database, CatalogueTable table, Mode mode, QWidget *parent = nullptr);
    ~frmCatalogEditor() override;

    const CatalogueRows &rows() const { return m_rows; }
    // Whether an entry was added, changed or deleted while it was open.
    bool changed() const { return m_changed; }
    // The entry picked in browse mode, or an empty map.
    QVariantMap picked() const { return m_picked; }

    // The entry of the current list row, or an empty map.
    QVariantMap currentEntry() const;
    // Makes the entry with this key the current one; false when it is not listed.
    bool selectKey(const QVariantMap &key);
    // Reads the rows again, keeping the current entry where it still exists.
    void reload();

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdSelect_Click();

private:
    // Asks the right; tells the user when it is refused.
    bool mayChange() const;
    // Shows the entry's form until it is saved or cancelled; a failed save
    // keeps the typed values in the form.
    bool editEntry(const QVariantMap &entry, bool newEntry);
    bool store(const QVariantMap &entry, const QVariantMap &values, bool newEntry);
    void updateButtons();

    std::unique_ptr<Ui::frmCatalogEditor> ui;
    CatalogueRows m_rows;
    Mode m_mode;
    QList<QVariantMap> m_entries;
    QStandardItemModel *m_model = nullptr;
    QSortFilterProxyModel *m_filter = nullptr;
    QVariantMap m_picked;
    bool m_changed = false;
};
