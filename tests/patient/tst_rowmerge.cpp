// SPDX-License-Identifier: GPL-2.0-or-later
#include "patient/rowmerge.h"
#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "support/testdatabase.h"

#include <QRandomGenerator>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

// A row saved column by column over what another workstation saved since it
// was shown: each side's change survives, an overlap is refused.
class tst_RowMerge : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mergesOrRefuses_data();
    void mergesOrRefuses();
    void savedRowIsTheRowShownNext();
    void keptChangeIsNotShownAfterTheSave();
    void sameChangeOnBothIsTheRowShownNext_data();
    void sameChangeOnBothIsTheRowShownNext();
    void generatedSavesOfTwoWorkstations();
    void columnGroupMergesAsOneUnit_data();
    void columnGroupMergesAsOneUnit();
    void changeMeasuredFromTheValueOnScreen();
    void valueOnScreenStaysWhereNotWritten();
    void deletionNeedsTheRowAsShown_data();
    void deletionNeedsTheRowAsShown();

private:
    // The row as the window saves it: shown when `shown` was taken, changed
    // by the other workstation to `other`, written by the window as `mine`:
    // all of it, or only the columns `written` names (a window that writes
    // only what was edited on it).
    void save(RowMerge &shown, const QVariantList &mine, const QStringList &written = {});
    QVariantList stored();
    // The generated row of two workstations' saves, each column as the
    // reference compares it.
    QHash<QString, QString> storedGenerated();

    TestDatabase m_server;
    std::unique_ptr<Db::Database> m_db;
};

namespace {

// Name, City, Stamp
const QVariantList Shown { u"Ada"_s, u"Salem"_s, 1 };

} // namespace

void tst_RowMerge::init()
{
    if (!m_server.isValid())
        QSKIP("no database");
    m_db = m_server.open();
    m_db->executeScript(
        u"CREATE TABLE \"tblRow\" (\"ID\" INTEGER PRIMARY KEY, \"Name\" VARCHAR(40), "
        "\"City\" VARCHAR(40), \"Stamp\" INTEGER)"_s);
    m_db->refreshSchema();
    m_db->execute(
        u"INSERT INTO \"tblRow\" (\"ID\", \"Name\", \"City\", \"Stamp\") VALUES (1, ?, ?, ?)"_s,
        Shown);
}

void tst_RowMerge::cleanup()
{
    if (m_db) {
        m_db->executeScript(u"DROP TABLE \"tblRow\""_s);
        m_db->executeScript(u"DROP TABLE IF EXISTS \"tblMerge\""_s);
    }
    m_db.reset();
}

void tst_RowMerge::save(RowMerge &shown, const QVariantList &mine, const QStringList &written)
{
    Db::Recordset row = m_db->openRecordset(
        u"SELECT * FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Dynaset);
    row.edit();
    shown.merge(row, [&] {
        const QStringList columns { u"Name"_s, u"City"_s, u"Stamp"_s };
        for (int i = 0; i < columns.size(); ++i) {
            if (written.isEmpty() || written.contains(columns.at(i)))
                row.setValue(columns.at(i), mine.at(i));
        }
    });
    row.update();
}

QVariantList tst_RowMerge::stored()
{
    Db::Recordset row = m_db->openRecordset(
        u"SELECT \"Name\", \"City\", \"Stamp\" FROM \"tblRow\" WHERE \"ID\" = 1"_s,
        Db::RecordsetType::Snapshot);
    return { row.value(0), row.value(1), row.value(2).toInt() };
}

void tst_RowMerge::mergesOrRefuses_data()
{
    QTest::addColumn<QVariant>("shownCity");
    QTest::addColumn<QVariantList>("other");
    QTest::addColumn<QVariantList>("mine");
    QTest::addColumn<QVariantList>("expected"); // empty: refused, the other's row stays
    const QVariant salem = Shown.at(1);
    QTest::newRow("nobody else: mine") << salem << Shown << QVariantList { u"Ada"_s, u"Lynn"_s, 2 }
                                       << QVariantList { u"Ada"_s, u"Lynn"_s, 2 };
    QTest::newRow("other columns: both")
        << salem << QVariantList { u"Ann"_s, u"Salem"_s, 1 }
        << QVariantList { u"Ada"_s, u"Lynn"_s, 2 } << QVariantList { u"Ann"_s, u"Lynn"_s, 2 };
    QTest::newRow("only the other changed: the other's")
        << salem << QVariantList { u"Ann"_s, u"Dover"_s, 1 } << Shown
        << QVariantList { u"Ann"_s, u"Dover"_s, 1 };
    QTest::newRow("one column to one value: no conflict")
        << salem << QVariantList { u"Ada"_s, u"Lynn"_s, 1 }
        << QVariantList { u"Ada"_s, u"Lynn"_s, 2 } << QVariantList { u"Ada"_s, u"Lynn"_s, 2 };
    QTest::newRow("one column to two values: refused")
        << salem << QVariantList { u"Ada"_s, u"Dover"_s, 1 }
        << QVariantList { u"Ada"_s, u"Lynn"_s, 2 } << QVariantList();
    QTest::newRow("a stamp on both is no conflict")
        << salem << QVariantList { u"Ada"_s, u"Salem"_s, 7 }
        << QVariantList { u"Ada"_s, u"Lynn"_s, 9 } << QVariantList { u"Ada"_s, u"Lynn"_s, 9 };
    QTest::newRow("Null shown, written back as \"\": unchanged")
        << QVariant() << QVariantList { u"Ada"_s, u"Dover"_s, 1 }
        << QVariantList { u"Ada"_s, QString(), 1 } << QVariantList { u"Ada"_s, u"Dover"_s, 1 };
}

void tst_RowMerge::mergesOrRefuses()
{
    QFETCH(QVariant, shownCity);
    QFETCH(QVariantList, other);
    QFETCH(QVariantList, mine);
    QFETCH(QVariantList, expected);
    m_db->execute(u"UPDATE \"tblRow\" SET \"City\" = ? WHERE \"ID\" = 1"_s, { shownCity });
    RowMerge shown;
    shown.setStamps({ u"Stamp"_s });
    shown.remember(m_db->openRecordset(
        u"SELECT * FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Snapshot));
    m_db->execute(
        u"UPDATE \"tblRow\" SET \"Name\" = ?, \"City\" = ?, \"Stamp\" = ? WHERE \"ID\" = 1"_s,
        other);
    if (expected.isEmpty()) {
        try {
            save(shown, mine);
            QFAIL("saved over the other workstation's change");
        } catch (const SpinologError &error) {
            QCOMPARE(error.number(), ErrorNumber::ChangedByOther);
            QVERIFY2(error.description().contains(u"City"_s), qPrintable(error.description()));
        }
        QCOMPARE(stored(), other);
        return;
    }
    save(shown, mine);
    QCOMPARE(stored(), expected);
}

void tst_RowMerge::savedRowIsTheRowShownNext()
{
    RowMerge shown;
    shown.remember(m_db->openRecordset(
        u"SELECT * FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Snapshot));
    save(shown, { u"Ada"_s, u"Lynn"_s, 1 });
    shown.savedAsWritten();
    // The second save of the same window changes the city again: its own
    // first save is no other workstation's change.
    save(shown, { u"Ada"_s, u"Dover"_s, 1 });
    QCOMPARE(stored(), (QVariantList { u"Ada"_s, u"Dover"_s, 1 }));
}

// The other workstation's city was kept by the first save, but this window
// still shows its own: typing a city over it later is a change over one the
// user never saw, and is refused.
void tst_RowMerge::keptChangeIsNotShownAfterTheSave()
{
    RowMerge shown;
    shown.remember(m_db->openRecordset(
        u"SELECT * FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Dynaset));
    m_db->execute(u"UPDATE \"tblRow\" SET \"City\" = 'Dover' WHERE \"ID\" = 1"_s);
    save(shown, { u"Ann"_s, u"Salem"_s, 1 });
    shown.savedAsWritten();
    QCOMPARE(stored(), (QVariantList { u"Ann"_s, u"Dover"_s, 1 }));
    // Saved again unchanged: the kept city stays.
    save(shown, { u"Ann"_s, u"Salem"_s, 1 });
    shown.savedAsWritten();
    QCOMPARE(stored(), (QVariantList { u"Ann"_s, u"Dover"_s, 1 }));
    try {
        save(shown, { u"Ann"_s, u"Lynn"_s, 1 });
        QFAIL("wrote over a city the window never showed");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), ErrorNumber::ChangedByOther);
    }
    QCOMPARE(stored(), (QVariantList { u"Ann"_s, u"Dover"_s, 1 }));
}

namespace {

struct AlikeCase
{
    QStringList written; // the columns the window writes; empty: the whole row
    QString otherName; // saved elsewhere after the first save; empty: nothing
    QString otherCity;
    QVariantList expected; // after the second save; empty: refused, theirs stays
};

} // namespace

Q_DECLARE_METATYPE(AlikeCase)

void tst_RowMerge::sameChangeOnBothIsTheRowShownNext_data()
{
    QTest::addColumn<AlikeCase>("test");
    const QList<std::pair<const char *, QStringList>> writers {
        { "whole row", {} },
        { "edited columns only", { u"City"_s } },
    };
    for (const auto &[writer, written] : writers) {
        QTest::addRow("%s: my next city goes in", writer)
            << AlikeCase { written, {}, {}, { u"Ada"_s, u"Dover"_s, 1 } };
        QTest::addRow("%s: their later city is refused", writer)
            << AlikeCase { written, {}, u"Troy"_s, {} };
        QTest::addRow("%s: their later name is kept", writer)
            << AlikeCase { written, u"Ann"_s, {}, { u"Ann"_s, u"Dover"_s, 1 } };
    }
}

// Both workstations set the city alike: the city written is the one shown
// from then on, so the user's next change of it is no overlap, while
// another workstation's later change of it still is.
void tst_RowMerge::sameChangeOnBothIsTheRowShownNext()
{
    QFETCH(AlikeCase, test);
    RowMerge shown;
    shown.remember(m_db->openRecordset(
        u"SELECT * FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Snapshot));
    m_db->execute(u"UPDATE \"tblRow\" SET \"City\" = 'Lynn' WHERE \"ID\" = 1"_s);
    save(shown, { u"Ada"_s, u"Lynn"_s, 1 }, test.written);
    shown.savedAsWritten();
    if (!test.otherName.isEmpty())
        m_db->execute(u"UPDATE \"tblRow\" SET \"Name\" = ? WHERE \"ID\" = 1"_s, { test.otherName });
    if (!test.otherCity.isEmpty())
        m_db->execute(u"UPDATE \"tblRow\" SET \"City\" = ? WHERE \"ID\" = 1"_s, { test.otherCity });
    const QVariantList before = stored();
    try {
        save(shown, { u"Ada"_s, u"Dover"_s, 1 }, test.written);
        QVERIFY2(!test.expected.isEmpty(), "wrote over a city saved on another workstation");
    } catch (const SpinologError &error) {
        QVERIFY2(test.expected.isEmpty(), qPrintable(error.description()));
        QCOMPARE(error.number(), ErrorNumber::ChangedByOther);
        QCOMPARE(stored(), before);
        return;
    }
    QCOMPARE(stored(), test.expected);
}

namespace {

// The generated row: A merges alone, B and C as one group, N is a number
// the window shows as 0 where it is Null; Stamp is every save's stamp.
const QStringList Generated { u"A"_s, u"B"_s, u"C"_s, u"N"_s };
const QList<QStringList> GeneratedUnits { { u"A"_s }, { u"B"_s, u"C"_s }, { u"N"_s } };

QString plain(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QVariant typedValue(const QString &column, const QString &value)
{
    if (column != u"N"_s)
        return value;
    return value.isEmpty() ? QVariant() : QVariant(value.toInt());
}

// This workstation's record of the row, as its user meets it.
struct GeneratedScreen
{
    QHash<QString, QString> known; // the row as stored when shown or last saved
    QHash<QString, QString> shown; // the screen when shown or last saved
    QHash<QString, QString> typed; // the screen now
};

// The reference: what a save of `screen` over the row `stored` leaves stored
// (nothing when it is refused). A unit changed only elsewhere keeps the
// stored values; one changed only here takes what the window writes; one
// changed on both is refused unless the screen shows what is stored.
std::optional<QHash<QString, QString>> expectedSave(
    const GeneratedScreen &screen, const QHash<QString, QString> &stored, bool wholeRow)
{
    QHash<QString, QString> result = stored;
    for (const QStringList &unit : GeneratedUnits) {
        bool theirs = false;
        bool mine = false;
        bool alike = true;
        QHash<QString, QString> written;
        for (const QString &column : unit) {
            const bool edited = screen.typed.value(column) != screen.shown.value(column);
            written[column]
                = wholeRow || edited ? screen.typed.value(column) : stored.value(column);
            theirs = theirs || stored.value(column) != screen.known.value(column);
            mine = mine || edited;
            alike = alike && screen.typed.value(column) == stored.value(column);
        }
        if (theirs && !mine)
            continue;
        if (theirs && !alike)
            return std::nullopt;
        result.insert(written);
    }
    return result;
}

} // namespace

QHash<QString, QString> tst_RowMerge::storedGenerated()
{
    Db::Recordset row = m_db->openRecordset(
        u"SELECT * FROM \"tblMerge\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Snapshot);
    QHash<QString, QString> values;
    for (const QString &column : Generated + QStringList { u"Stamp"_s })
        values.insert(column, plain(row.value(column)));
    return values;
}

// Two workstations save one row over and over: each edits some columns,
// the other the same or others, sometimes to the same values; this
// workstation writes the whole row or only what was edited on it, and shows
// the row again now and then. Every save merges or is refused as the
// reference says, and what is stored is what the reference stores.
void tst_RowMerge::generatedSavesOfTwoWorkstations()
{
    m_db->executeScript(u"CREATE TABLE \"tblMerge\" (\"ID\" INTEGER PRIMARY KEY, "
                        "\"A\" VARCHAR(10), \"B\" VARCHAR(10), \"C\" VARCHAR(10), "
                        "\"N\" INTEGER, \"Stamp\" INTEGER)"_s);
    m_db->refreshSchema();
    QRandomGenerator random(20261217);
    const QStringList texts { u"p"_s, u"q"_s, u"r"_s };
    const auto pick = [&random](const QStringList &values) {
        return values.at(random.bounded(int(values.size())));
    };
    for (int sequence = 0; sequence < 60; ++sequence) {
        m_db->execute(u"DELETE FROM \"tblMerge\""_s);
        m_db->execute(u"INSERT INTO \"tblMerge\" (\"ID\", \"A\", \"B\", \"C\", \"N\", \"Stamp\") "
                      "VALUES (1, 'p', 'p', 'p', NULL, 0)"_s);
        QHash<QString, QString> stored { { u"A"_s, u"p"_s }, { u"B"_s, u"p"_s }, { u"C"_s, u"p"_s },
            { u"N"_s, QString() }, { u"Stamp"_s, u"0"_s } };
        int stamp = 0;
        // One window kind saves the record: it writes the whole row, or only
        // what was edited on it.
        const bool wholeRow = random.bounded(2) == 0;
        RowMerge merge;
        merge.setStamps({ u"Stamp"_s });
        merge.addColumnGroup({ u"B"_s, u"C"_s });
        GeneratedScreen screen;
        const auto show = [&] {
            merge.remember(m_db->openRecordset(
                u"SELECT * FROM \"tblMerge\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Snapshot));
            screen.known = stored;
            screen.typed = stored;
            if (stored.value(u"N"_s).isEmpty()) {
                merge.rememberOnScreen(u"N"_s, 0);
                screen.typed.insert(u"N"_s, u"0"_s);
            }
            screen.shown = screen.typed;
        };
        show();
        QStringList steps { u"sequence %1"_s.arg(sequence) };
        const auto row = [](const QHash<QString, QString> &values) {
            QStringList text;
            for (const QString &column : Generated)
                text.append(column + u'=' + values.value(column));
            return text.join(u' ');
        };
        for (int step = 0; step < 12; ++step) {
            const int kind = random.bounded(10);
            if (kind < 4) {
                for (const QString &column : Generated) {
                    if (random.bounded(2) == 0)
                        stored.insert(column,
                            column == u"N"_s ? pick({ QString(), u"0"_s, u"1"_s }) : pick(texts));
                }
                stored.insert(u"Stamp"_s, QString::number(++stamp));
                QVariantList values;
                for (const QString &column : Generated)
                    values.append(typedValue(column, stored.value(column)));
                values.append(stamp);
                m_db->execute(u"UPDATE \"tblMerge\" SET \"A\" = ?, \"B\" = ?, \"C\" = ?, "
                              "\"N\" = ?, \"Stamp\" = ? WHERE \"ID\" = 1"_s,
                    values);
                steps.append(u"saved elsewhere: "_s + row(stored));
                continue;
            }
            if (kind == 9) {
                show();
                steps.append(u"shown again"_s);
                continue;
            }
            for (const QString &column : Generated) {
                if (random.bounded(3) == 0)
                    screen.typed.insert(
                        column, column == u"N"_s ? pick({ u"0"_s, u"1"_s }) : pick(texts));
            }
            std::optional<QHash<QString, QString>> expected
                = expectedSave(screen, stored, wholeRow);
            ++stamp;
            if (expected)
                expected->insert(u"Stamp"_s, QString::number(stamp));
            steps.append((wholeRow ? u"saved here, whole row: "_s : u"saved here, edits: "_s)
                + row(screen.typed) + (expected ? QString() : u" (refused)"_s));
            bool refused = false;
            try {
                Db::Recordset written = m_db->openRecordset(
                    u"SELECT * FROM \"tblMerge\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Dynaset);
                written.edit();
                merge.merge(written, [&] {
                    for (const QString &column : Generated) {
                        if (wholeRow || screen.typed.value(column) != screen.shown.value(column))
                            written.setValue(
                                column, typedValue(column, screen.typed.value(column)));
                    }
                    written.setValue(u"Stamp"_s, stamp);
                });
                written.update();
            } catch (const SpinologError &error) {
                QCOMPARE(error.number(), ErrorNumber::ChangedByOther);
                refused = true;
            }
            QVERIFY2(refused == !expected, qPrintable(steps.join(u'\n')));
            if (expected) {
                merge.savedAsWritten();
                stored = *expected;
                for (const QString &column : Generated) {
                    if (stored.value(column) == screen.typed.value(column))
                        screen.known.insert(column, stored.value(column));
                }
                screen.shown = screen.typed;
            }
            QVERIFY2(storedGenerated() == stored,
                qPrintable(steps.join(u'\n') + u"\nstored: "_s + row(storedGenerated())));
        }
    }
}

namespace {

struct GroupCase
{
    QVariantList other; // the row as the other workstation saved it
    QVariantList mine; // the row as this window writes it
    QVariantList expected; // empty: refused, the other's row stays
};

} // namespace

Q_DECLARE_METATYPE(GroupCase)

// Name and City merge as one unit (as the slots of an ordered list do); the
// Stamp column merges alone.
void tst_RowMerge::columnGroupMergesAsOneUnit_data()
{
    QTest::addColumn<GroupCase>("test");
    QTest::newRow("their name, my city: refused, one unit")
        << GroupCase { { u"Ann"_s, u"Salem"_s, 1 }, { u"Ada"_s, u"Lynn"_s, 1 }, {} };
    QTest::newRow("their name, my stamp: both") << GroupCase { { u"Ann"_s, u"Salem"_s, 1 },
        { u"Ada"_s, u"Salem"_s, 2 }, { u"Ann"_s, u"Salem"_s, 2 } };
    QTest::newRow("their stamp, my name and city: both") << GroupCase { { u"Ada"_s, u"Salem"_s, 3 },
        { u"Ann"_s, u"Lynn"_s, 1 }, { u"Ann"_s, u"Lynn"_s, 3 } };
    QTest::newRow("their city, mine untouched: theirs whole")
        << GroupCase { { u"Ada"_s, u"Dover"_s, 1 }, Shown, { u"Ada"_s, u"Dover"_s, 1 } };
    QTest::newRow("both the same names and cities: no conflict")
        << GroupCase { { u"Ann"_s, u"Lynn"_s, 1 }, { u"Ann"_s, u"Lynn"_s, 2 },
               { u"Ann"_s, u"Lynn"_s, 2 } };
}

void tst_RowMerge::columnGroupMergesAsOneUnit()
{
    QFETCH(GroupCase, test);
    RowMerge shown;
    shown.addColumnGroup({ u"Name"_s, u"City"_s });
    shown.remember(m_db->openRecordset(
        u"SELECT * FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Snapshot));
    m_db->execute(
        u"UPDATE \"tblRow\" SET \"Name\" = ?, \"City\" = ?, \"Stamp\" = ? WHERE \"ID\" = 1"_s,
        test.other);
    try {
        save(shown, test.mine);
        QVERIFY2(!test.expected.isEmpty(), "merged a group both changed");
    } catch (const SpinologError &error) {
        QVERIFY2(test.expected.isEmpty(), qPrintable(error.description()));
        QCOMPARE(error.number(), ErrorNumber::ChangedByOther);
        QCOMPARE(stored(), test.other);
        return;
    }
    QCOMPARE(stored(), test.expected);
}

// The stamp is stored Null and shown as 0: the user's 0 is no change, so
// another workstation's stamp is kept, and stays kept while the screen
// shows 0; a stamp typed here later is a change over one not seen.
void tst_RowMerge::changeMeasuredFromTheValueOnScreen()
{
    m_db->execute(u"UPDATE \"tblRow\" SET \"Stamp\" = NULL WHERE \"ID\" = 1"_s);
    RowMerge shown;
    shown.remember(m_db->openRecordset(
        u"SELECT * FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Snapshot));
    shown.rememberOnScreen(u"Stamp"_s, 0);
    m_db->execute(u"UPDATE \"tblRow\" SET \"Stamp\" = 5 WHERE \"ID\" = 1"_s);
    save(shown, { u"Ada"_s, u"Lynn"_s, 0 });
    shown.savedAsWritten();
    QCOMPARE(stored(), (QVariantList { u"Ada"_s, u"Lynn"_s, 5 }));
    save(shown, { u"Ann"_s, u"Lynn"_s, 0 });
    shown.savedAsWritten();
    QCOMPARE(stored(), (QVariantList { u"Ann"_s, u"Lynn"_s, 5 }));
    QVERIFY_THROWS_EXCEPTION(SpinologError, save(shown, { u"Ann"_s, u"Lynn"_s, 7 }));
    QCOMPARE(stored(), (QVariantList { u"Ann"_s, u"Lynn"_s, 5 }));
}

// A window writing only its edits leaves the stamp stored Null while it
// shows 0; another workstation then stores 0, what this one shows, so the
// user's stamp typed after the next save is over a value seen, and goes in.
void tst_RowMerge::valueOnScreenStaysWhereNotWritten()
{
    m_db->execute(u"UPDATE \"tblRow\" SET \"Stamp\" = NULL WHERE \"ID\" = 1"_s);
    RowMerge shown;
    shown.remember(m_db->openRecordset(
        u"SELECT * FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Snapshot));
    shown.rememberOnScreen(u"Stamp"_s, 0);
    save(shown, { u"Ann"_s, u"Salem"_s, 0 }, { u"Name"_s });
    shown.savedAsWritten();
    m_db->execute(u"UPDATE \"tblRow\" SET \"Stamp\" = 0 WHERE \"ID\" = 1"_s);
    save(shown, { u"Ada"_s, u"Salem"_s, 0 }, { u"Name"_s });
    shown.savedAsWritten();
    QVERIFY_THROWS_NO_EXCEPTION(save(shown, { u"Ada"_s, u"Salem"_s, 7 }, { u"Stamp"_s }));
    QCOMPARE(stored(), (QVariantList { u"Ada"_s, u"Salem"_s, 7 }));
}

void tst_RowMerge::deletionNeedsTheRowAsShown_data()
{
    QTest::addColumn<QString>("otherWrite");
    QTest::addColumn<bool>("refused");
    QTest::newRow("nothing written since") << QString() << false;
    QTest::newRow("a column changed elsewhere")
        << u"UPDATE \"tblRow\" SET \"City\" = 'Dover' WHERE \"ID\" = 1"_s << true;
    QTest::newRow("a stamp alone moved on")
        << u"UPDATE \"tblRow\" SET \"Stamp\" = 2 WHERE \"ID\" = 1"_s << false;
}

// A deletion overlaps every change: it goes only while the row is as shown,
// its stamps aside.
void tst_RowMerge::deletionNeedsTheRowAsShown()
{
    QFETCH(QString, otherWrite);
    QFETCH(bool, refused);
    RowMerge shown;
    shown.setStamps({ u"Stamp"_s });
    shown.remember(m_db->openRecordset(
        u"SELECT * FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Dynaset));
    if (!otherWrite.isEmpty())
        m_db->execute(otherWrite);
    Db::Recordset row = m_db->openRecordset(
        u"SELECT * FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Dynaset);
    try {
        shown.removeUnchanged(row);
        QVERIFY(!refused);
    } catch (const SpinologError &error) {
        QVERIFY(refused);
        QCOMPARE(error.number(), ErrorNumber::ChangedByOther);
    }
    QCOMPARE(row.editMode(), Db::EditMode::None);
    Db::Recordset stored = m_db->openRecordset(
        u"SELECT \"ID\" FROM \"tblRow\" WHERE \"ID\" = 1"_s, Db::RecordsetType::Snapshot);
    QVERIFY2(stored.eof() != refused,
        refused ? "a row changed elsewhere was deleted" : "a row as shown was not deleted");
}

QTEST_MAIN(tst_RowMerge)
#include "tst_rowmerge.moc"
