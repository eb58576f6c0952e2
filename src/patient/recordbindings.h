// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/taggeddata.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

namespace Db {
class Recordset;
}

// What a bound control shows for a stored Null (or a missing tag), and what
// an empty control stores. The records of the program differ here: some show
// Null text as " ", some as ""; some show a Null number as 0, some as no
// choice; some write an emptied field as Null, some as "".
struct NullPolicy
{
    enum class Shows {
        Empty, // "" in a text, no choice in a list, unchecked, the lowest value of a number
        Blank, // " " in a text
        Zero, // 0 in a number or a text
    };
    enum class Stores {
        Null,
        EmptyText,
        Blank, // " "
    };
    Shows shows = Shows::Empty;
    Stores stores = Stores::Null;

    static NullPolicy blankText() { return { Shows::Blank, Stores::Blank }; }
    static NullPolicy emptyText() { return { Shows::Empty, Stores::EmptyText }; }
    static NullPolicy zero() { return { Shows::Zero, Stores::Null }; }
};

// How a control's value is read and written, for controls that the default
// (line edits, combo boxes, check boxes, spin boxes, date edits, plain and
// rich text boxes, and any widget with a user property) does not serve.
struct ControlAccess
{
    std::function<QVariant(const QWidget *control)> get;
    std::function<void(QWidget *control, const QVariant &value)> set;
};

// Which control shows which field of a window's record, declared once:
//
//     bindings().bindColumn(ui->cFirst, u"First"_s, NullPolicy::blankText());
//     bindings().bindTag(ui->cPrognosis, u"1"_s);
//
// A field is a column of a table row or a tag of a visit record's data
// string. Showing a record clears every bound control first, so no value of
// an earlier record survives; saving writes only the fields whose control
// changed since the record was shown. An edit of a bound control calls the
// change handler (the window's markDirty).
class RecordBindings
{
public:
    explicit RecordBindings(std::function<void()> changed = {});
    ~RecordBindings();
    RecordBindings(const RecordBindings &) = delete;
    RecordBindings &operator=(const RecordBindings &) = delete;

    void bindColumn(
        QWidget *control, const QString &column, NullPolicy policy = {}, ControlAccess access = {});
    void bindTag(
        QWidget *control, const QString &tag, NullPolicy policy = {}, ControlAccess access = {});

    QList<QWidget *> controls() const;
    bool isEmpty() const { return m_bindings.isEmpty(); }

    // Every bound control empty ("" / no choice / unchecked / lowest value),
    // whatever its Null policy; the shown data string is forgotten.
    void clearControls();
    // The row's columns in their controls, Null as each binding's policy says.
    void showColumns(const Db::Recordset &row);
    // The data string's tags in their controls; a missing tag shows as Null.
    // Tags that no control shows are kept for tags().
    void showTags(const TaggedData &data);
    // What the controls show now is the stored record: changes count from here.
    void markShown();

    bool hasChanges() const;
    QStringList changedColumns() const;
    // Writes the changed columns into the row (in Edit or AddNew); returns how many.
    int writeChangedColumns(Db::Recordset &row) const;
    // The shown data string with every bound tag's value taken from its control.
    TaggedData tags() const;

    // A control's value as the bindings read it (text for texts and lists,
    // 1 or 0 for check boxes, a number for spin boxes).
    static QVariant controlValue(const QWidget *control);

private:
    struct Binding
    {
        QPointer<QWidget> control;
        QString column; // or empty
        QString tag; // or empty
        NullPolicy policy;
        ControlAccess access;
        QVariant shown; // the control's value when the record was shown
    };
    QVariant read(const Binding &binding) const;
    void write(const Binding &binding, const QVariant &value) const;
    void showValue(const Binding &binding, const QVariant &stored) const;
    QVariant storedValue(const Binding &binding) const;
    void watch(QWidget *control);

    QList<Binding> m_bindings;
    TaggedData m_shownTags;
    std::function<void()> m_changed;
    std::unique_ptr<QObject> m_relay;
};
