// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "patient/controlaccess.h"
#include "patient/taggeddata.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace Db {
class Recordset;
struct TableInfo;
} // namespace Db

// What a bound control shows for a stored Null (or a missing tag), and what
// an empty control stores. The records of the program differ here: some show
// Null text as " ", some as ""; some show a Null number as 0, some as no
// choice; some write an emptied field as Null, some as "", and the coded
// lists store no choice as 0 or as -1.
struct NullPolicy
{
    enum class Shows {
        Empty, // "" in a text, no choice in a list, unchecked, the lowest value of a number
        Blank, // " " in a text, the blank form of an editor
        Zero, // 0 in a number or a text, code 0 in a coded list
    };
    enum class Stores {
        Null,
        EmptyText,
        Blank, // " "
        Zero, // 0
        // -1, the coded lists' "no choice"; a stored -1 shows no choice
        NoChoice,
    };
    Shows shows = Shows::Empty;
    Stores stores = Stores::Null;

    static NullPolicy blankText() { return { Shows::Blank, Stores::Blank }; }
    // A Null shows an editor's blank form (the date box's "  -  -    ", the
    // masked box's blank mask); an emptied field stores Null.
    static NullPolicy blankForm() { return { Shows::Blank, Stores::Null }; }
    static NullPolicy emptyText() { return { Shows::Empty, Stores::EmptyText }; }
    static NullPolicy zero() { return { Shows::Zero, Stores::Null }; }
    // A coded list whose Null and whose no choice are code 0.
    static NullPolicy zeroCode() { return { Shows::Zero, Stores::Zero }; }
    // A coded list whose Null shows code 0 and whose no choice is stored as -1.
    static NullPolicy noChoiceCode() { return { Shows::Zero, Stores::NoChoice }; }
};

// Which control shows which field of a record, declared once:
//
//     bindings().bindTag(ui->cSpouseOccupation, u"1"_s);
//     m_bindings.bindColumn(
//         ui.cDOB, u"DOB"_s, NullPolicy::blankForm(), ControlAccess::smartDate(*m_dob));
//
// A field is a column of a table row or a tag of a visit record's data
// string. The NullPolicy says what a Null shows and what an emptied control
// stores; the ControlAccess how the control is read, written and watched
// (see controlaccess.h for the presets of the program's own editors). An
// edit of a bound control calls the change handler (the record's
// markModified). A window whose record spans several rows keeps one set of
// bindings per row (or per page of a row).
//
// Showing a record clears or sets every bound control, so no value of an
// earlier record survives. A save writes every bound column
// (writeColumns()), or only those whose control changed since the record
// was shown (writeChangedColumns()), or the bound tags over the shown data
// string (tags()).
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
    // The column a control shows; empty when it shows none.
    QString columnOf(const QWidget *control) const;
    bool isEmpty() const { return m_bindings.isEmpty(); }
    qsizetype count() const { return m_bindings.size(); }

    // Every bound control empty ("" / no choice / unchecked / lowest value),
    // whatever its Null policy; the shown data string is forgotten.
    void clearControls();
    // Every bound control shows Null as its policy says: a record not yet
    // stored. The shown data string is forgotten.
    void showEmptyRecord();
    // The row's columns in their controls, Null as each binding's policy says.
    void showColumns(const Db::Recordset &row);
    // The data string's tags in their controls; a missing tag shows as Null.
    // Tags that no control shows are kept for tags().
    void showTags(const TaggedData &data);
    // A stored value (Null as the policy says) in one bound control, as
    // showing a record would.
    void show(QWidget *control, const QVariant &stored);
    // What the controls show now is the stored record: changes count from here.
    void markShown();
    // The bindings from position `from` on, added after the record was shown
    // (a page made later), show it as the others do, and count as shown:
    // `stored` gives a column's stored value; without it they are emptied
    // as by clearControls().
    void showAddedColumns(
        qsizetype from, const std::function<QVariant(const QString &column)> &stored);

    bool hasChanges() const;
    QStringList changedColumns() const;
    // Writes every bound column into the row (in Edit or AddNew), an empty
    // control as its policy says; returns how many.
    int writeColumns(Db::Recordset &row) const;
    // Writes the changed columns into the row (in Edit or AddNew); returns how many.
    int writeChangedColumns(Db::Recordset &row) const;
    // The changed columns with what a save stores for each, in binding order,
    // for a save that writes its own statement.
    QList<std::pair<QString, QVariant>> changedValues() const;
    // The shown data string with every bound tag's value taken from its
    // control. Dates and amounts go in as the office program writes them
    // into text ("3/15/2024", "12.5").
    TaggedData tags() const;
    // What a save stores for a bound control (Null when it is not bound).
    QVariant value(const QWidget *control) const;

    // Every bound text box whose text is what it stores (a line edit, the
    // line of an editable list, a plain text box) takes at most as many
    // characters as its column of `table` holds (TextLimit); from the
    // binding at position `from` on (those added later).
    void limitTextsToColumns(const Db::TableInfo &table, qsizetype from = 0) const;
    // The first bound control whose stored text its column of `table` cannot
    // keep: longer than the column, or holding the character NUL. `why`
    // receives the reason in the user's words.
    QWidget *textThatDoesNotFit(const Db::TableInfo &table, QString *why = nullptr) const;

    // A control's value as the default access reads it (text for texts and
    // lists, 1 or 0 for check boxes, a number for spin boxes).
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
    void showStored(const Binding &binding, const QVariant &stored) const;
    QVariant storedValue(const Binding &binding) const;
    void bind(Binding binding);

    QList<Binding> m_bindings;
    TaggedData m_shownTags;
    std::function<void()> m_changed;
    // The receiver of the controls' edit signals: they end with the bindings.
    std::unique_ptr<QObject> m_receiver;
};
