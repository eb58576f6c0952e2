// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// What the catalogue editor and the master lists need to know of one
// catalogue table: its columns with their captions, kinds and widths, its
// key, and the rows it covers (a fixed value such as Owner "*PUBLIC" or a
// list number, or a key prefix). One description serves editing, browsing
// and printing; no catalogue has a dialog of its own.
struct CatalogueColumn
{
    enum class Kind {
        Text, // one line
        Memo, // several lines
        Integer,
        YesNo, // stored -1 / 0
    };

    QString field;
    QString caption; // with "&" before its access key
    Kind kind = Kind::Text;
    int width = 120; // in the list, pixels
    int maxLength = 0; // text columns: the column's size, 0 for no limit
    bool required = false;
    bool listed = true; // shown in the list (every column is in the form)
    bool printed = false; // a column of the master list
};

struct CatalogueTable
{
    QString title; // "Attorneys"
    QString table; // "tblAttorney"
    QStringList key; // the primary key's fields
    bool autoNumberKey = false; // the key is numbered by the database
    QList<CatalogueColumn> columns; // in form order; the key first unless auto-numbered
    // Rows covered: every fixed field equals its value, and new rows get it.
    QList<std::pair<QString, QVariant>> fixedValues;
    // Rows covered: the (text) key begins with this prefix; new keys must too.
    QString keyPrefix;
    // Listed in this order (fields); the key when empty.
    QStringList orderBy;
    // New rows are numbered in this field (max + 1 within the covered rows).
    QString orderField;
    // The field that names a row (a picked entry's name).
    QString nameField;
    // The characters the key cannot hold: the delimiters of the stored
    // records that carry it (a visit record's "~", "<" and ">" ...).
    QString keyDelimiters;

    const CatalogueColumn *column(const QString &field) const;
    // Why a row with these values cannot be stored under its key: the first
    // key field whose value (without the key prefix) holds one of the key
    // delimiters, with the message the user is given. Nothing when it can.
    struct KeyProblem
    {
        QString field;
        QString message;
    };
    std::optional<KeyProblem> keyProblem(const QVariantMap &values) const;
    QStringList fields() const;
    // The fields in the list, and those printed in the master list.
    QList<CatalogueColumn> listedColumns() const;
    QList<CatalogueColumn> printedColumns() const;
};

// The shared office catalogues.
namespace OfficeCatalogues {
CatalogueTable accountTypes();
CatalogueTable attorneys();
CatalogueTable carriers();
CatalogueTable diagnoses();
CatalogueTable employers();
CatalogueTable providers();
CatalogueTable referringPhysicians();
} // namespace OfficeCatalogues
