// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/catalogue/cataloguetable.h"

#include <QDialog>
#include <QVariantMap>

class QDialogButtonBox;
class QWidget;

// One catalogue entry in a form: a labelled field per column of the
// catalogue's description (the fields come from the description, so the
// form is laid out here rather than in a designer file). Each field's
// objectName is its column's name. The key can be typed only for a new entry.
class frmCatalogRecord : public QDialog
{
    Q_OBJECT

public:
    frmCatalogRecord(const CatalogueTable &table, const QVariantMap &values, bool newEntry,
        QWidget *parent = nullptr);
    ~frmCatalogRecord() override;

    // The values as typed.
    QVariantMap values() const;

    // Checks the required fields and that the key holds none of its
    // records' delimiters; false after telling the user what is wrong (the
    // field then has the focus).
    bool canAccept();

    void accept() override;

private:
    QWidget *addField(const CatalogueColumn &column, const QVariant &value, bool locked);

    const CatalogueTable &m_table;
    QList<std::pair<CatalogueColumn, QWidget *>> m_fields;
    QDialogButtonBox *m_buttons = nullptr;
};
