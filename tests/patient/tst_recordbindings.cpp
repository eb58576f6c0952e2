// SPDX-License-Identifier: GPL-2.0-or-later
#include "patient/recordbindings.h"

#include "support/testdatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(NullPolicy)

// Controls bound to the columns of a row or the tags of a data string:
// Null policies, clearing before every record, changed fields only.
class tst_RecordBindings : public QObject
{
    Q_OBJECT

private slots:
    void nullShows_data();
    void nullShows();
    void emptyStores_data();
    void emptyStores();
    void onlyChangedColumnsAreWritten();
    void noValueOfAnEarlierRecordSurvives();
    void tagsKeepWhatNoControlShows();
    void editsAreAnnounced();
};

namespace {

// A form with one control of each kind the bindings serve.
struct Form
{
    QWidget window;
    QLineEdit *name = new QLineEdit(&window);
    QComboBox *side = new QComboBox(&window);
    QCheckBox *worse = new QCheckBox(&window);
    QSpinBox *visits = new QSpinBox(&window);
    QPlainTextEdit *notes = new QPlainTextEdit(&window);

    Form() { side->addItems({ u"Left"_s, u"Right"_s, u"Both"_s }); }
};

// The row table of these tests on the engine under test.
struct Rows
{
    TestDatabase server;
    std::unique_ptr<Db::Database> db;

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

    int add(const QVariantList &values)
    {
        db->execute(
            u"INSERT INTO \"tblBound\" (\"Name\", \"Side\", \"Worse\", \"Visits\", \"Notes\") "
            "VALUES (?, ?, ?, ?, ?)"_s,
            values);
        Db::Recordset last = db->openRecordset(
            u"SELECT MAX(\"ID\") FROM \"tblBound\""_s, Db::RecordsetType::Snapshot);
        return last.value(0).toInt();
    }

    Db::Recordset row(int id)
    {
        return db->openRecordset(
            u"SELECT * FROM \"tblBound\" WHERE \"ID\" = ?"_s, Db::RecordsetType::Dynaset, { id });
    }
};

void bindAll(RecordBindings &bindings, Form &form, NullPolicy text = {})
{
    bindings.bindColumn(form.name, u"Name"_s, text);
    bindings.bindColumn(form.side, u"Side"_s);
    bindings.bindColumn(form.worse, u"Worse"_s);
    bindings.bindColumn(form.visits, u"Visits"_s, NullPolicy::zero());
    bindings.bindColumn(form.notes, u"Notes"_s, text);
}

} // namespace

void tst_RecordBindings::nullShows_data()
{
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
    bindings.markShown();
    form.name->clear();
    row.edit();
    QCOMPARE(bindings.writeChangedColumns(row), 1);
    row.update();
    const QVariant written = rows.row(id).value(u"Name"_s);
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
    QCOMPARE(bindings.changedColumns(), (QStringList { u"Side"_s, u"Worse"_s }));
    Db::Recordset row = rows.row(id);
    row.edit();
    QCOMPARE(bindings.writeChangedColumns(row), 2);
    row.update();

    Db::Recordset stored = rows.row(id);
    QCOMPARE(stored.value(u"Side"_s).toString(), u"Both"_s);
    QCOMPARE(stored.value(u"Worse"_s).toInt(), 1);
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
    bindings.showTags(TaggedData::parse(u"<1:Ada><2:Right><3:1><4:5>"_s));
    QCOMPARE(form.side->currentText(), u"Right"_s);
    QVERIFY(form.worse->isChecked());
    QCOMPARE(form.visits->value(), 5);

    // The next record lacks every tag, and names a side the list lacks.
    bindings.clearControls();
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
    bindings.showTags(TaggedData::parse(u"<9:kept~list~><1:Ada><3:0>"_s));
    bindings.markShown();
    form.name->setText(u"Ada > Bob"_s);
    form.worse->setChecked(true);
    QCOMPARE(bindings.tags().toString(), u"<9:kept~list~><1:Ada &gt; Bob><3:1>"_s);
}

void tst_RecordBindings::editsAreAnnounced()
{
    Form form;
    int changes = 0;
    RecordBindings bindings([&changes] { ++changes; });
    bindAll(bindings, form);
    form.name->setText(u"x"_s);
    form.side->setCurrentIndex(1);
    form.worse->setChecked(true);
    form.visits->setValue(2);
    form.notes->setPlainText(u"y"_s);
    QCOMPARE(changes, 5);
}

QTEST_MAIN(tst_RecordBindings)
#include "tst_recordbindings.moc"
