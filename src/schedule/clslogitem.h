// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/rowmerge.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace Db {
class Database;
class Recordset;
} // namespace Db

// One entry of an appointment's follow-up log (tblLog, shared with the office
// program), keyed by the moment it was first stored. Setting Created loads
// the entry; the other properties only hold values until Update writes them
// back, or inserts a new entry. PoppedUp and AlertTime write their field at
// once. Errors (SpinologError) reach the caller; the caller owns the
// transaction.
//
// - An invalid date stands for Null: Reference, Due and Alert are written as
//   Null when invalid, and a Null is read as an invalid date. Null texts and
//   numbers load as empty values.
// - Loading clears every field first, so an entry that is not found never
//   shows the values of the one loaded before.
// - Update is optimistic: it refuses ("changed by another user", 3197) to
//   write over an entry another workstation changed since it was loaded,
//   and says when the entry was deleted meanwhile (3167).
// - A new entry takes the current time to the second as its key, moved on
//   by whole seconds while another entry has that key.
//
// A value class: a copy taken before a transaction puts the object back as
// it was when the transaction is rolled back.
class clsLogItem
{
public:
    // `db` is not owned; nullptr (the default) means the public database.
    explicit clsLogItem(Db::Database *db = nullptr);

    void Update();

    // PoppedUp of the loaded entry; false when none is loaded.
    bool PoppedUp() const;
    // Writes PoppedUp of the loaded entry; nothing when none is loaded.
    void setPoppedUp(bool poppedUp);

    QVariant Created() const { return m_created; }
    // Stores the key and loads the entry (none for a Null key).
    void setCreated(const QVariant &created);
    // Whether the object stands on a stored entry.
    bool hasEntry() const { return m_loaded; }

    QString Chart() const { return m_fields.chart; }
    void setChart(const QString &chart) { m_fields.chart = chart; }
    qint16 Category() const { return m_fields.category; }
    void setCategory(qint16 category) { m_fields.category = category; }
    qint16 Status() const { return m_fields.status; }
    void setStatus(qint16 status) { m_fields.status = status; }
    QString By() const { return m_fields.by; }
    void setBy(const QString &by) { m_fields.by = by; }
    QString Recipient() const { return m_fields.recipient; }
    void setRecipient(const QString &recipient) { m_fields.recipient = recipient; }
    bool Privacy() const { return m_fields.privacy; }
    void setPrivacy(bool privacy) { m_fields.privacy = privacy; }
    bool Immediate() const { return m_fields.immediate; }
    void setImmediate(int immediate) { m_fields.immediate = immediate != 0; }
    qint16 Priority() const { return m_fields.priority; }
    void setPriority(qint16 priority) { m_fields.priority = priority; }
    QDateTime Due() const { return m_fields.due; }
    void setDue(const QDateTime &due) { m_fields.due = due; }
    QDateTime Alert() const { return m_fields.alert; }
    void setAlert(const QDateTime &alert) { m_fields.alert = alert; }
    QString Text() const { return m_fields.text; }
    void setText(const QString &text) { m_fields.text = text; }
    QDateTime Reference() const { return m_fields.reference; }
    void setReference(const QDateTime &reference) { m_fields.reference = reference; }

    // Alert of the loaded entry as stored; invalid when none is loaded.
    QDateTime AlertTime() const;
    // Writes Alert of the loaded entry; nothing when none is loaded.
    void setAlertTime(const QDateTime &alert);

private:
    struct Fields
    {
        QString chart;
        qint16 category = 0;
        QDateTime reference;
        qint16 status = 0;
        QString by;
        QString recipient;
        bool privacy = false;
        bool immediate = false;
        qint16 priority = 0;
        QDateTime due;
        QDateTime alert;
        QString text;
        friend bool operator==(const Fields &, const Fields &) = default;
    };

    Db::Database &database() const;
    static Fields fieldsOf(const Db::Recordset &row);
    QVariantList values() const;
    // The columns an Update writes, by name, with the values it writes.
    QHash<QString, QVariant> writtenColumns() const;
    void readData();
    void insert();
    void rewrite();
    void writeField(const QString &field, const QVariant &value);

    Db::Database *m_db = nullptr; // not owned
    QVariant m_created;
    Fields m_fields;
    bool m_loaded = false;
    // The entry's row as loaded (or last written here), with which Update
    // merges another workstation's changes.
    RowMerge m_shown;
};
