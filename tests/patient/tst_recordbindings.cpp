// SPDX-License-Identifier: GPL-2.0-or-later
#include "patient/recordbindings.h"

#include "controls/checklistgrid.h"
#include "controls/clsaliassex.h"
#include "controls/clsaliasstatementtype.h"
#include "controls/clseditmask.h"
#include "controls/clseditnumeric.h"
#include "controls/clspatientstatus.h"
#include "controls/clssmartdate.h"
#include "controls/clssmarttime.h"
#include "platform/vb/currency.h"
#include "platform/vb/dates.h"
#include "platform/widgets/nullabledateedit.h"
#include "platform/widgets/nullabletimeedit.h"
#include "platform/widgets/unboundgrid.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

using namespace Qt::StringLiterals;

// Qt Test carries row values in typed columns, and addColumn() and QFETCH accept a type of our own
// only once it is known to the meta-type system.
Q_DECLARE_METATYPE(NullPolicy)

namespace {

// The program's editors that the presets serve.
enum class Editor {
    SmartDate,
    SmartTime,
    EditNumeric,
    EditMask,
    CodeList, // a list of numeric codes (statements)
    CodeTextList, // a list of code texts (sex)
    StatusList, // the patient status, whose unknown texts choose "Active"
    CheckList,
    OwnControl, // a control of ours with a text getter, setter and change signal
    YesNo,
    CountBox, // a spin box whose lowest value shows as an empty count
    DateBox, // a plain date-time box: a Null shows as its lowest date
    NullableDate, // the pickers with a "no date" state
    NullableTime,
};

// One row of the presets table: what is stored, what the user sees, what a
// save stores back.
struct PresetCase
{
    Editor editor;
    NullPolicy policy;
    QVariant stored; // Null: the column is Null
    QString shown;
    // May differ from what was stored: a yes/no column read as 1 is saved back as -1, and a date
    // held as text comes back as a date.
    QVariant storedBack;
};

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which is only
// allowed at global scope.
Q_DECLARE_METATYPE(PresetCase)
Q_DECLARE_METATYPE(Editor)
Q_DECLARE_METATYPE(ControlAccess::Unlisted)

// Controls bound to the columns of a row or the tags of a data string:
// Null policies, clearing before every record, changed fields only.
class tst_RecordBindings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus "_data": the data slot runs first,
    // then the test slot runs once for each row it added. Renaming one of a pair means renaming
    // the other.
    void nullShows_data();
    void nullShows();
    void emptyStores_data();
    void emptyStores();
    void onlyChangedColumnsAreWritten();
    void noValueOfAnEarlierRecordSurvives();
    void tagsKeepWhatNoControlShows();
    void editsAreAnnounced();
    void presets_data();
    void presets();
    void everyColumnIsWritten();
    void tagTexts_data();
    void tagTexts();
    void unlistedValuesAreKept_data();
    void unlistedValuesAreKept();
    void switchedOffFieldsStoreEmpty();
    void userChoicesOnly();
};

namespace {

// A form with one control of each kind the bindings serve.
struct Form
{
    // Declared first so that it exists when the controls below take it as their parent. It owns
    // them and deletes them when the form goes.
    QWidget window;
    QLineEdit *name = new QLineEdit(&window);
    QComboBox *side = new QComboBox(&window);
    QCheckBox *worse = new QCheckBox(&window);
    QSpinBox *visits = new QSpinBox(&window);
    QPlainTextEdit *notes = new QPlainTextEdit(&window);

    // Adding entries to an empty combo box makes Qt select the first one, so a new form already
    // shows "Left". A test that expects index -1 therefore proves that the bindings cleared the
    // choice.
    Form() { side->addItems({ u"Left"_s, u"Right"_s, u"Both"_s }); }
};

// The row table of these tests on the engine under test.
struct Rows
{
    // Declared before the connection, so the connection is destroyed first and the server outlives
    // it.
    TestDatabase server;
    std::unique_ptr<Db::Database> db;

    // Returns false without touching db when there is no usable server. db is then still null, so
    // add() and row() may only be called after a successful open().
    bool open()
    {
        if (!server.isValid())
            return false;
        db = server.open();
        db->executeScript(
            u"CREATE TABLE \"tblBound\" (\"ID\" @AUTONUMBER@, \"Name\" VARCHAR(40), "
            "\"Side\" VARCHAR(10), \"Worse\" INTEGER, \"Visits\" INTEGER, \"Notes\" TEXT)"_s);
        db->refreshSchema();
        return true;
    }

    // Takes exactly five values in the order Name, Side, Worse, Visits, Notes, where a null
    // QVariant stores Null. Returns the ID of the new row.
    int add(const QVariantList &values)
    {
        db->execute(
            u"INSERT INTO \"tblBound\" (\"Name\", \"Side\", \"Worse\", \"Visits\", \"Notes\") "
            "VALUES (?, ?, ?, ?, ?)"_s,
            values);
        // The highest ID is the row just added only as long as IDs ascend and nothing else inserts
        // between the two statements, which holds for a table that a single test fills.
        Db::Recordset last = db->openRecordset(
            u"SELECT MAX(\"ID\") FROM \"tblBound\""_s, Db::RecordsetType::Snapshot);
        return last.value(0).toInt();
    }

    // Runs the query anew on every call, so calling it after an update reads what the table now
    // holds and not what an earlier record set had loaded. A dynaset, because the tests also edit
    // and update through it.
    Db::Recordset row(int id)
    {
        return db->openRecordset(
            u"SELECT * FROM \"tblBound\" WHERE \"ID\" = ?"_s, Db::RecordsetType::Dynaset, { id });
    }
};

// The policy passed in reaches only the two text fields. Side and Worse keep the default, and
// Visits shows a Null as 0. Tests that expect a count of 5 rely on these five bindings.
void bindAll(RecordBindings &bindings, Form &form, NullPolicy text = {})
{
    bindings.bindColumn(form.name, u"Name"_s, text);
    bindings.bindColumn(form.side, u"Side"_s);
    bindings.bindColumn(form.worse, u"Worse"_s);
    bindings.bindColumn(form.visits, u"Visits"_s, NullPolicy::zero());
    bindings.bindColumn(form.notes, u"Notes"_s, text);
}

// A control of our own: a text value, read and written by members, and a
// signal for the user's edits (as the history windows' check lists have).
class TickList : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    QString Data() { return m_data; }
    // Does not emit Change(): that signal stands for edits by the user, and filling the control
    // from a record is not one.
    void setData(const QString &text) { m_data = text; }

signals:
    void Change();

private:
    QString m_data;
};

// A check list that keeps its ticks as the text it was given.
class TextCheckList : public CheckListGrid
{
public:
    // Public because EditorForm::shown() compares this text directly; the grid widget itself never
    // displays it.
    QString ticks;

    // The overrides with empty bodies are parts of the interface these tests have no use for: the
    // value passes through Data() and setData() alone.
    void UnboundReadData(UnboundRowBuffer &, const QVariant &, bool) override { }
    void setGrid(UnboundGrid *) override { }
    void setRsData(CheckListRows *) override { }
    void setSType(const QString &) override { }
    QString Data() override { return ticks; }
    void setData(const QString &data) override { ticks = data; }
    void Update() override { }
};

// A form with one control for each preset.
struct EditorForm
{
    QWidget window;
    QLineEdit *date = new QLineEdit(&window);
    QLineEdit *time = new QLineEdit(&window);
    QLineEdit *amount = new QLineEdit(&window);
    QLineEdit *zip = new QLineEdit(&window);
    QComboBox *statement = new QComboBox(&window);
    QComboBox *sex = new QComboBox(&window);
    QComboBox *status = new QComboBox(&window);
    UnboundGrid *grid = new UnboundGrid(&window);
    TickList *ticks = new TickList(&window);
    QCheckBox *yes = new QCheckBox(&window);
    QSpinBox *count = new QSpinBox(&window);
    QDateTimeEdit *dateBox = new QDateTimeEdit(&window);
    NullableDateEdit *picker = new NullableDateEdit(&window);
    NullableTimeEdit *timePicker = new NullableTimeEdit(&window);
    // The editor objects come after the widgets, so they are destroyed before the window deletes
    // the text boxes and lists they were attached to.
    clsSmartDate dateEditor;
    clsSmartTime timeEditor;
    clsEditNumeric amountEditor;
    clsEditMask zipEditor;
    clsAliasStatementType statements;
    clsAliasSex sexes;
    clsPatientStatus statuses;
    TextCheckList checkList;

    EditorForm()
    {
        dateEditor.setTextBox(date);
        timeEditor.setTextBox(time);
        amountEditor.MapTextBox(amount, u"ShortCurrency"_s);
        zipEditor.MapTextBox(zip, 3);
        statements.setCombo(statement);
        sexes.setCombo(sex);
        statuses.setCombo(status);
        // The range starts at -1 so that 0 stays a real count. Qt shows the special text in place
        // of the minimum, and the text has to be a blank because an empty one switches the feature
        // off.
        count->setRange(-1, 99);
        count->setSpecialValueText(u" "_s);
    }

    // The switch has no default branch, so a compiler can warn when a new Editor value is not
    // handled here. For the check list the bound widget is the grid, while its text lives in
    // checkList.
    QWidget *control(Editor editor) const
    {
        switch (editor) {
        case Editor::SmartDate:
            return date;
        case Editor::SmartTime:
            return time;
        case Editor::EditNumeric:
            return amount;
        case Editor::EditMask:
            return zip;
        case Editor::CodeList:
            return statement;
        case Editor::CodeTextList:
            return sex;
        case Editor::StatusList:
            return status;
        case Editor::CheckList:
            return grid;
        case Editor::OwnControl:
            return ticks;
        case Editor::YesNo:
            return yes;
        case Editor::CountBox:
            return count;
        case Editor::DateBox:
            return dateBox;
        case Editor::NullableDate:
            return picker;
        case Editor::NullableTime:
            return timePicker;
        }
        return nullptr;
    }

    // Must name the same editor object that the constructor attached to the widget control()
    // returns. The editors belong to the form, so tests declare the form before the bindings and
    // it is destroyed after them.
    ControlAccess access(Editor editor)
    {
        switch (editor) {
        case Editor::SmartDate:
            return ControlAccess::smartDate(dateEditor);
        case Editor::SmartTime:
            return ControlAccess::smartTime(timeEditor);
        case Editor::EditNumeric:
            return ControlAccess::editNumeric(amountEditor);
        case Editor::EditMask:
            return ControlAccess::editMask(zipEditor);
        case Editor::CodeList:
            return ControlAccess::codedList(statements);
        case Editor::CodeTextList:
            return ControlAccess::codedList(sexes);
        case Editor::StatusList:
            return ControlAccess::codedList(statuses);
        case Editor::CheckList:
            return ControlAccess::checkList(checkList);
        case Editor::OwnControl:
            return ControlAccess::textMembers(
                &TickList::Data, &TickList::setData, &TickList::Change);
        case Editor::YesNo:
            return ControlAccess::yesNo();
        // These boxes need no helper object: a default ControlAccess leaves the bindings to work
        // from the widget itself.
        case Editor::CountBox:
        case Editor::DateBox:
        case Editor::NullableDate:
        case Editor::NullableTime:
            return {};
        }
        return {};
    }

    // What the user sees in the control.
    QString shown(QWidget *control) const
    {
        if (auto *line = qobject_cast<QLineEdit *>(control))
            return line->text();
        if (auto *list = qobject_cast<QComboBox *>(control))
            return list->currentText();
        if (auto *box = qobject_cast<QCheckBox *>(control))
            return box->isChecked() ? u"[x]"_s : u"[ ]"_s;
        // A plain date box by its value: its text follows the locale.
        if (control == dateBox)
            return dateBox->dateTime().toString(Qt::ISODate);
        // Has to follow the dateBox test, since a QDateTimeEdit is an abstract spin box too and
        // would give its locale-dependent text here. For the count box at -1, text() is the
        // special blank.
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
            return spin->text();
        if (control == grid)
            return checkList.ticks;
        if (control == ticks)
            return ticks->Data();
        // A control no branch knows gives an empty text, which would match any row that expects
        // nothing to be shown. A new kind of control needs its own branch above.
        return QString();
    }
};

// The stored form compared: dates and amounts by value, Null apart.
QString storedForm(const QVariant &value)
{
    // Tested first so that Null and empty text stay distinct: in Qt 6 a variant holding an empty
    // QString is not null, so it falls through to the last line and gives "".
    if (value.isNull() || !value.isValid())
        return u"<Null>"_s;
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toString();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(Qt::ISODate);
    // Types are not compared here: the number 2 and the text "2" both give "2".
    return value.toString();
}

} // namespace

void tst_RecordBindings::nullShows_data()
{
    // The column name and type must match the QFETCH in the test slot exactly; a mismatch shows
    // only when the test runs.
    QTest::addColumn<NullPolicy>("policy");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty text") << NullPolicy {} << QString();
    QTest::newRow("one blank") << NullPolicy::blankText() << u" "_s;
}

void tst_RecordBindings::nullShows()
{
    QFETCH(NullPolicy, policy);
    QFETCH(QString, shown);
    Rows rows;
    if (!rows.open())
        SPINOLOG_REQUIRE_DATABASE(rows.server);
    Form form;
    RecordBindings bindings;
    bindAll(bindings, form, policy);
    // A new spin box already stands at 0. Starting from 7 makes the final 0 proof that the Null
    // was shown and not merely skipped.
    form.visits->setValue(7);
    bindings.showColumns(
        rows.row(rows.add({ QVariant(), QVariant(), QVariant(), QVariant(), QVariant() })));
    QCOMPARE(form.name->text(), shown);
    QCOMPARE(form.notes->toPlainText(), shown);
    QCOMPARE(form.side->currentIndex(), -1);
    QVERIFY(!form.worse->isChecked());
    QCOMPARE(form.visits->value(), 0);
}

void tst_RecordBindings::emptyStores_data()
{
    QTest::addColumn<NullPolicy>("policy");
    QTest::addColumn<QVariant>("stored");
    // An invalid QVariant marks the row whose column must end up Null. The next row holds an empty
    // QString, which is a valid variant, and that difference is what emptyStores() tests with
    // isValid().
    QTest::newRow("Null") << NullPolicy {} << QVariant();
    QTest::newRow("empty text") << NullPolicy::emptyText() << QVariant(QString());
    QTest::newRow("one blank") << NullPolicy::blankText() << QVariant(u" "_s);
}

void tst_RecordBindings::emptyStores()
{
    QFETCH(NullPolicy, policy);
    QFETCH(QVariant, stored);
    Rows rows;
    if (!rows.open())
        SPINOLOG_REQUIRE_DATABASE(rows.server);
    const int id = rows.add({ u"Ada"_s, u"Left"_s, 1, 3, u"x"_s });
    Form form;
    RecordBindings bindings;
    bindings.bindColumn(form.name, u"Name"_s, policy);
    Db::Recordset row = rows.row(id);
    bindings.showColumns(row);
    // Takes the values now on screen as the state that later changes are measured against, so it
    // must follow showColumns() and come before the edit.
    bindings.markShown();
    form.name->clear();
    row.edit();
    // Name is the only bound column and it was cleared, so exactly one is written. The write sits
    // between edit() and update(), which stores it.
    QCOMPARE(bindings.writeChangedColumns(row), 1);
    row.update();
    const QVariant written = rows.row(id).value(u"Name"_s);
    // First checks Null against not Null, because toString() gives an empty text for both and
    // could not tell the first two policies apart.
    QCOMPARE(written.isValid() && !written.isNull(), stored.isValid());
    if (stored.isValid())
        QCOMPARE(written.toString(), stored.toString());
}

void tst_RecordBindings::onlyChangedColumnsAreWritten()
{
    Rows rows;
    if (!rows.open())
        SPINOLOG_REQUIRE_DATABASE(rows.server);
    const int id = rows.add({ u"Ada"_s, u"Left"_s, 0, 3, u"first visit"_s });
    Form form;
    RecordBindings bindings;
    bindAll(bindings, form);
    Db::Recordset mine = rows.row(id);
    bindings.showColumns(mine);
    bindings.markShown();
    QVERIFY(!bindings.hasChanges());

    // Another workstation changes the notes meanwhile; this one changes the side.
    rows.db->execute(
        u"UPDATE \"tblBound\" SET \"Notes\" = 'their note' WHERE \"ID\" = ?"_s, { id });
    form.side->setCurrentText(u"Both"_s);
    form.worse->setChecked(true);
    // Notes is missing although the table now holds another text: a change is measured against
    // what was shown here, not against the table. The comparison also fixes the order of the
    // names.
    QCOMPARE(bindings.changedColumns(), (QStringList { u"Side"_s, u"Worse"_s }));
    // Opens the row again, so the save works on a record that already holds the other
    // workstation's note.
    Db::Recordset row = rows.row(id);
    row.edit();
    QCOMPARE(bindings.writeChangedColumns(row), 2);
    row.update();

    Db::Recordset stored = rows.row(id);
    QCOMPARE(stored.value(u"Side"_s).toString(), u"Both"_s);
    QCOMPARE(stored.value(u"Worse"_s).toInt(), 1);
    // The Notes control still shows "first visit". Had the save written every column, it would
    // have replaced the other user's text with that.
    QCOMPARE(stored.value(u"Notes"_s).toString(), u"their note"_s);
}

void tst_RecordBindings::noValueOfAnEarlierRecordSurvives()
{
    Form form;
    RecordBindings bindings;
    bindings.bindTag(form.name, u"1"_s);
    bindings.bindTag(form.side, u"2"_s);
    bindings.bindTag(form.worse, u"3"_s);
    bindings.bindTag(form.visits, u"4"_s);
    // Fills every control with something other than its empty state, so that anything left over
    // would show up in the second half of the test.
    bindings.showTags(TaggedData::parse(u"<1:Ada><2:Right><3:1><4:5>"_s));
    QCOMPARE(form.side->currentText(), u"Right"_s);
    QVERIFY(form.worse->isChecked());
    QCOMPARE(form.visits->value(), 5);

    // The next record lacks every tag, and names a side the list lacks.
    bindings.clearControls();
    // The text has only tag 2, so name, check box and count show what clearControls() left. "Up"
    // is not among Left, Right and Both, so the list ends with no choice and does not fall back to
    // an earlier one.
    bindings.showTags(TaggedData::parse(u"<2:Up>"_s));
    QCOMPARE(form.name->text(), QString());
    QCOMPARE(form.side->currentIndex(), -1);
    QVERIFY(!form.worse->isChecked());
    QCOMPARE(form.visits->value(), 0);
}

void tst_RecordBindings::tagsKeepWhatNoControlShows()
{
    Form form;
    RecordBindings bindings;
    bindings.bindTag(form.name, u"1"_s);
    bindings.bindTag(form.worse, u"3"_s);
    // Tag 9 is bound to no control. It has to come back unchanged and in its first place, with the
    // bound tags updated around it.
    bindings.showTags(TaggedData::parse(u"<9:kept~list~><1:Ada><3:0>"_s));
    bindings.markShown();
    form.name->setText(u"Ada > Bob"_s);
    form.worse->setChecked(true);
    // A bare ">" would end the tag early, so the one typed into the name is written as "&gt;". The
    // plain check box stores 1 when ticked, unlike the yes/no preset, which stores -1.
    QCOMPARE(bindings.tags().toString(), u"<9:kept~list~><1:Ada &gt; Bob><3:1>"_s);
}

void tst_RecordBindings::editsAreAnnounced()
{
    Form form;
    int changes = 0;
    // The callback holds a reference to the counter, which is therefore declared before the
    // bindings.
    RecordBindings bindings([&changes] { ++changes; });
    bindAll(bindings, form);
    // Each line sets a value that differs from the control's initial one, because Qt signals only
    // real changes; the list, for example, goes from 0 to 1. Five edits must give five calls, so
    // binding itself may not announce anything.
    form.name->setText(u"x"_s);
    form.side->setCurrentIndex(1);
    form.worse->setChecked(true);
    form.visits->setValue(2);
    form.notes->setPlainText(u"y"_s);
    QCOMPARE(changes, 5);
}

void tst_RecordBindings::presets_data()
{
    QTest::addColumn<PresetCase>("row");
    const NullPolicy none;
    const QDateTime ides(QDate(2024, 3, 15), QTime(0, 0));
    // The program's stored marker for "no date": the date editor shows it as 00-00-0000 and must
    // give the same date back, not Null.
    const QDateTime noDate(QDate(9999, 12, 31), QTime(0, 0));
    // A time is stored as a full date-time on the day of Vb::zeroDate(), so the day has to survive
    // the round trip as well as 14:05.
    const QDateTime fivePast(Vb::zeroDate().date(), QTime(14, 5));
    const QVariant amount = QVariant::fromValue(Currency::fromUnits(1500));
    // What an amount without a value stores: the Null amount rows expect this zero amount back,
    // even where the box was left empty.
    const QVariant nothing = QVariant::fromValue(Currency());
    const QVariant null;
    // A braced list cannot follow the << operator, so it is turned into a PresetCase as the
    // argument of this helper.
    const auto row = [](const char *name, PresetCase values) { QTest::newRow(name) << values; };

    row("date", { Editor::SmartDate, none, ides, u"03-15-2024 Fri"_s, ides });
    row("date as text", { Editor::SmartDate, none, u"3/15/2024"_s, u"03-15-2024 Fri"_s, ides });
    row("zero date", { Editor::SmartDate, none, noDate, u"00-00-0000"_s, noDate });
    row("no date", { Editor::SmartDate, none, null, QString(), null });
    // With the blank form a Null shows the separators of the mask without digits, and that text
    // must be read back as Null and not as a faulty date.
    row("blank date", { Editor::SmartDate, NullPolicy::blankForm(), null, u"  -  -    "_s, null });
    row("time", { Editor::SmartTime, none, fivePast, u"02:05:00 PM"_s, fivePast });
    row("no time", { Editor::SmartTime, none, null, QString(), null });
    row("blank time", { Editor::SmartTime, NullPolicy::blankForm(), null, u"  :  :   AM"_s, null });
    row("amount", { Editor::EditNumeric, NullPolicy::zero(), amount, u"1500.00"_s, amount });
    row("amount as text",
        { Editor::EditNumeric, NullPolicy::zero(), u"12.5"_s, u"12.50"_s,
            QVariant::fromValue(Currency::fromString(u"12.5")) });
    row("Null amount shows 0",
        { Editor::EditNumeric, NullPolicy::zero(), null, u"0.00"_s, nothing });
    row("Null amount left empty", { Editor::EditNumeric, none, null, QString(), nothing });
    // The hyphen exists only on screen. The stored text has nine characters: the five digits and
    // four blanks for the missing ones.
    row("short zip",
        { Editor::EditMask, NullPolicy::emptyText(), u"97399"_s, u"97399-    "_s, u"97399    "_s });
    row("no zip",
        { Editor::EditMask, NullPolicy::emptyText(), null, u"     -    "_s, u"         "_s });
    row("code", { Editor::CodeList, NullPolicy::zeroCode(), 2, u"Minimum Due"_s, 2 });
    row("Null code", { Editor::CodeList, NullPolicy::zeroCode(), null, u"Never"_s, 0 });
    // The list has no code 7, so nothing is chosen and the policy supplies the 0. The stored 7 is
    // not kept, unlike with keepingUnlisted().
    row("unknown code", { Editor::CodeList, NullPolicy::zeroCode(), 7, QString(), 0 });
    row("no choice stored as -1",
        { Editor::CodeList, NullPolicy::noChoiceCode(), -1, QString(), -1 });
    // The policy's -1 stands for an empty list only. A Null still selects "Never", whose code 0 is
    // then saved.
    row("Null code, no choice as -1",
        { Editor::CodeList, NullPolicy::noChoiceCode(), null, u"Never"_s, 0 });
    row("code text",
        { Editor::CodeTextList, NullPolicy::emptyText(), u"F"_s, u"Female"_s, u"F"_s });
    // Codes match by case: "f" is not "F", so nothing is chosen and an empty text is saved.
    row("unknown code text",
        { Editor::CodeTextList, NullPolicy::emptyText(), u"f"_s, QString(), QString() });
    row("Null code text",
        { Editor::CodeTextList, NullPolicy::emptyText(), null, QString(), QString() });
    row("status", { Editor::StatusList, NullPolicy::emptyText(), u"PRN"_s, u"PRN"_s, u"PRN"_s });
    row("no status",
        { Editor::StatusList, NullPolicy::emptyText(), null, u"Active"_s, u"Active"_s });
    row("check list",
        { Editor::CheckList, none, u"Gout~Asthma~"_s, u"Gout~Asthma~"_s, u"Gout~Asthma~"_s });
    row("empty check list", { Editor::CheckList, none, null, QString(), null });
    row("own control", { Editor::OwnControl, none, u"a~b~"_s, u"a~b~"_s, u"a~b~"_s });
    row("yes", { Editor::YesNo, none, -1, u"[x]"_s, -1 });
    // Both 1 and -1 tick the box, but a save writes -1 for either.
    row("yes stored as 1", { Editor::YesNo, none, 1, u"[x]"_s, -1 });
    row("no", { Editor::YesNo, none, 0, u"[ ]"_s, 0 });
    row("Null yes/no", { Editor::YesNo, none, null, u"[ ]"_s, 0 });
    row("count", { Editor::CountBox, none, u"2"_s, u"2"_s, 2 });
    row("no count", { Editor::CountBox, none, null, u" "_s, null });
    row("a count that is none", { Editor::CountBox, none, u"abc"_s, u" "_s, null });
    // A Null date is stored back as Null, not as the box's lowest date.
    row("date box", { Editor::DateBox, none, ides, u"2024-03-15T00:00:00"_s, ides });
    row("no date in a date box", { Editor::DateBox, none, null, u"1752-09-14T00:00:00"_s, null });
    row("picker", { Editor::NullableDate, none, ides, u"03/15/2024"_s, ides });
    row("no date in a picker", { Editor::NullableDate, none, null, u" "_s, null });
    row("picker time", { Editor::NullableTime, none, fivePast, u"2:05:00 PM"_s, fivePast });
    row("no time in a picker", { Editor::NullableTime, none, null, u" "_s, null });
}

void tst_RecordBindings::presets()
{
    QFETCH(PresetCase, row);
    EditorForm form;
    RecordBindings bindings;
    QWidget *control = form.control(row.editor);
    // No database takes part: "X" is only a name, and the values go in and out through show() and
    // value().
    bindings.bindColumn(control, u"X"_s, row.policy, form.access(row.editor));
    // A value of an earlier record first: the stored one replaces it.
    QVariant earlier(u"3"_s);
    // The earlier value has to suit the control, or it would leave nothing behind for the second
    // show() to replace.
    if (row.editor == Editor::CountBox)
        earlier = 5;
    else if (qobject_cast<QDateTimeEdit *>(control))
        earlier = QDateTime(QDate(2020, 1, 2), QTime(8, 30));
    bindings.show(control, earlier);
    bindings.show(control, row.stored);
    QCOMPARE(form.shown(control), row.shown);
    QCOMPARE(storedForm(bindings.value(control)), storedForm(row.storedBack));
}

void tst_RecordBindings::everyColumnIsWritten()
{
    Rows rows;
    if (!rows.open())
        SPINOLOG_REQUIRE_DATABASE(rows.server);
    const int id = rows.add({ QVariant(), QVariant(), 1, 3, u"first visit"_s });
    Form form;
    RecordBindings bindings;
    // The empty-text policy applies to Name and Notes, while Side keeps the default. Both Name and
    // Side start as Null, so the two policies can be compared in one save.
    bindAll(bindings, form, NullPolicy::emptyText());
    Db::Recordset row = rows.row(id);
    bindings.showColumns(row);
    bindings.markShown();
    // Nothing changed: a save of the whole record writes every column all
    // the same, an empty field as its policy says.
    row.edit();
    QCOMPARE(bindings.writeColumns(row), 5);
    row.update();
    Db::Recordset stored = rows.row(id);
    // Name was Null and is now an empty text, so the Null test is needed: the text comparison that
    // follows would pass for a Null too.
    QVERIFY(!stored.isNull(u"Name"_s));
    QCOMPARE(stored.value(u"Name"_s).toString(), QString());
    QVERIFY(stored.isNull(u"Side"_s));
    QCOMPARE(stored.value(u"Worse"_s).toInt(), 1);
    QCOMPARE(stored.value(u"Visits"_s).toInt(), 3);
    QCOMPARE(stored.value(u"Notes"_s).toString(), u"first visit"_s);
}

void tst_RecordBindings::tagTexts_data()
{
    QTest::addColumn<Editor>("editor");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");
    // Dates are read from the ISO form but written as month/day/year without leading zeros, so a
    // tag can change its text although its value is the same.
    QTest::newRow("date, as the office program writes it")
        << Editor::SmartDate << u"<1:2024-03-15>"_s << u"<1:3/15/2024>"_s;
    // A single blank is how a tag without a value is written, and it must be read back as no date.
    QTest::newRow("no date") << Editor::SmartDate << u"<1: >"_s << u"<1: >"_s;
    QTest::newRow("time") << Editor::SmartTime << u"<1:14:05>"_s << u"<1:2:05:00 PM>"_s;
    // The tag gets the plain amount 12.5, not the 12.50 that the box displays.
    QTest::newRow("amount") << Editor::EditNumeric << u"<1:12.5>"_s << u"<1:12.5>"_s;
    QTest::newRow("yes") << Editor::YesNo << u"<1:1>"_s << u"<1:-1>"_s;
    QTest::newRow("code") << Editor::CodeList << u"<1:2>"_s << u"<1:2>"_s;
    // "x" is no number, so the spin box goes to its lowest value, and that is written as the blank
    // of an empty tag.
    QTest::newRow("no count") << Editor::CountBox << u"<1:x>"_s << u"<1: >"_s;
}

void tst_RecordBindings::tagTexts()
{
    QFETCH(Editor, editor);
    QFETCH(QString, stored);
    QFETCH(QString, written);
    EditorForm form;
    RecordBindings record;
    record.bindTag(form.control(editor), u"1"_s, {}, form.access(editor));
    record.showTags(TaggedData::parse(stored));
    QCOMPARE(record.tags().toString(), written);
}

void tst_RecordBindings::unlistedValuesAreKept_data()
{
    QTest::addColumn<ControlAccess::Unlisted>("display");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("placeholder");
    QTest::newRow("hidden") << ControlAccess::Unlisted::Hidden << QString() << QString();
    QTest::newRow("as an entry of its own")
        << ControlAccess::Unlisted::AsEntry << u"Dr"_s << QString();
    QTest::newRow("as the placeholder")
        << ControlAccess::Unlisted::AsPlaceholder << QString() << u"(code Dr)"_s;
}

void tst_RecordBindings::unlistedValuesAreKept()
{
    QFETCH(ControlAccess::Unlisted, display);
    QFETCH(QString, shown);
    QFETCH(QString, placeholder);
    // Declared before the bindings that refer to it, so it outlives them.
    QComboBox list;
    list.addItems({ u"Mr"_s, u"Mrs"_s });
    RecordBindings bindings;
    // The "%1" in the pattern is replaced by the stored text, which turns "Dr" into "(code Dr)".
    // Only the placeholder row shows it.
    bindings.bindColumn(&list, u"title"_s, NullPolicy::emptyText(),
        ControlAccess().keepingUnlisted(display, u"(code %1)"_s));

    // Shown as the list can, and saved back as stored.
    bindings.show(&list, u"Dr"_s);
    QCOMPARE(list.currentText(), shown);
    QCOMPARE(list.placeholderText(), placeholder);
    QCOMPARE(bindings.value(&list).toString(), u"Dr"_s);

    // The user's choice replaces it.
    list.setCurrentIndex(1);
    // Index 1 is "Mrs" in all three rows, so the entry added for "Dr" may not be put in front of
    // the listed ones.
    QCOMPARE(bindings.value(&list).toString(), u"Mrs"_s);
    QCOMPARE(list.placeholderText(), QString());

    // The next record neither shows nor saves it; its entry is gone.
    bindings.show(&list, u"Dr"_s);
    bindings.show(&list, u"Mr"_s);
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.currentText(), u"Mr"_s);
    QCOMPARE(bindings.value(&list).toString(), u"Mr"_s);
    QCOMPARE(list.placeholderText(), QString());
    // A Null after a listed value saves the policy's empty text; the "Dr" kept earlier may not
    // come back.
    bindings.show(&list, QVariant());
    QCOMPARE(bindings.value(&list).toString(), QString());
}

void tst_RecordBindings::switchedOffFieldsStoreEmpty()
{
    Form form;
    // Starts unchecked, so both fields count as switched off from the first save on.
    QCheckBox employed;
    RecordBindings bindings;
    bindings.bindTag(form.name, u"1"_s, {}, ControlAccess().storedOnlyWhenChecked(&employed));
    bindings.bindTag(form.visits, u"2"_s, {}, ControlAccess().storedOnlyWhenChecked(&employed));
    bindings.showTags(TaggedData::parse(u"<1:Welder><2:3>"_s));
    // Switched off, the fields keep their text on screen and store nothing.
    QCOMPARE(form.name->text(), u"Welder"_s);
    // Each field is written as the blank of an empty tag, not left out of the text.
    QCOMPARE(bindings.tags().toString(), u"<1: ><2: >"_s);
    // Ticking the box is enough to bring both values back, because the controls never lost them.
    employed.setChecked(true);
    QCOMPARE(bindings.tags().toString(), u"<1:Welder><2:3>"_s);
}

void tst_RecordBindings::userChoicesOnly()
{
    Form form;
    int changes = 0;
    RecordBindings bindings([&changes] { ++changes; });
    bindings.bindColumn(form.side, u"Side"_s, {}, ControlAccess().announcingUserChoicesOnly());
    // The window's own choice is no edit; the user's is.
    form.side->setCurrentIndex(2);
    QCOMPARE(changes, 0);
    // Qt emits activated() only when a user picks an entry, not for setCurrentIndex(), so the test
    // raises it by hand. The list itself stays at index 2; only the count of announcements
    // matters.
    Q_EMIT form.side->activated(1);
    QCOMPARE(changes, 1);
}

// Creates the QApplication the widgets need before it runs the test slots. The moc file is
// included below because classes with Q_OBJECT are defined in this source file and not in a
// header.
QTEST_MAIN(tst_RecordBindings)
#include "tst_recordbindings.moc"
