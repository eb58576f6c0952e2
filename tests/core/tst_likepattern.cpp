// SPDX-License-Identifier: GPL-2.0-or-later
// Patterns made from typed text, and the name finder that uses them: what
// the user typed matches itself, letter case and accents are ignored in
// every alphabet, and the search reads the index on the folded last name.
#include "core/likepattern.h"

#include "core/schemasetup.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "support/publicschemadatabase.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

// These tests check the patterns LikePattern makes from typed text and the results of the query
// qryFDFindName that takes them. QtTest calls init before each test function and data row, so each
// one starts with a new database holding the names in LastNames, and cleanup drops it again.
// Searches go through findLastNames, which runs the query and returns the last names in the
// query's order. The index tests go through findNamePlan, which asks the engine how it would run
// the same SQL.
class tst_LikePattern : public QObject
{
    Q_OBJECT

private slots:
    void escaped_data();
    void escaped();
    void init();
    void cleanup();
    void findName_data();
    void findName();
    void findNameReadsTheIndex();
    void migrationAddsTheIndex();
    void nameWrittenByAnotherProgramIsFound();

private:
    QStringList findLastNames(const QString &typed);
    // Hands the plan back through its argument because the QtTest check macros return from the
    // enclosing function without a value, so that function has to be void.
    void findNamePlan(QString &plan);

    // The database is opened from the server object, so it is declared after it and is destroyed
    // before it.
    std::unique_ptr<PublicSchemaDatabase> m_server;
    std::unique_ptr<Db::Database> m_db;
};

// Names that differ only in a wildcard, in letter case or in an accent.
const QStringList LastNames { u"Ha_ll"_s, u"Hall"_s, u"Harlow"_s, u"harper"_s, u"École"_s,
    u"ecole"_s, u"Back\\slash"_s, u"Backslash"_s, u"100%ile"_s, u"100 ile"_s, u"Øster"_s,
    u"Ńguyễn-Ōkafor"_s };

void tst_LikePattern::escaped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("plain text stays") << u"Smith"_s << u"Smith"_s;
    QTest::newRow("percent") << u"100%"_s << u"100\\%"_s;
    QTest::newRow("underscore") << u"a_b"_s << u"a\\_b"_s;
    QTest::newRow("backslash") << u"C:\\dir"_s << u"C:\\\\dir"_s;
    QTest::newRow("all three in a row") << u"%_\\"_s << u"\\%\\_\\\\"_s;
    QTest::newRow("accents are not touched") << u"José"_s << u"José"_s;
}

void tst_LikePattern::escaped()
{
    QFETCH(QString, typed);
    QFETCH(QString, pattern);
    QCOMPARE(LikePattern::escaped(typed), pattern);
    // The closing % is added after the escaping, so it is the one character here that still acts
    // as a wildcard.
    QCOMPARE(LikePattern::startsWith(typed), pattern + u'%');
    QCOMPARE(LikePattern::contains(typed), u'%' + pattern + u'%');
}

void tst_LikePattern::init()
{
    m_server = std::make_unique<PublicSchemaDatabase>();
    SPINOLOG_REQUIRE_DATABASE(*m_server);
    m_db = m_server->open();
    SchemaSetup::attachCatalogue(*m_db, SchemaSetup::Kind::Public);
    // The twelve names get the charts 1 to 12, which leaves chart 90 free for the row that
    // nameWrittenByAnotherProgramIsFound inserts.
    int chart = 1;
    for (const QString &last : LastNames)
        m_db->execute(u"INSERT INTO \"SG_DP\" (\"Chart\", \"Last\", \"First\", \"Status\") "
                      "VALUES (?, ?, 'Pat', 'Active')"_s,
            { QString::number(chart++), last });
}

void tst_LikePattern::cleanup()
{
    // The database goes first, while the server it was opened from still exists.
    m_db.reset();
    m_server.reset();
}

QStringList tst_LikePattern::findLastNames(const QString &typed)
{
    Db::QueryDef find = m_db->queryDef(u"qryFDFindName"_s);
    // The query also has the range parameters LastFrom and LastTo, which findNamePlan fills by
    // hand. None of the setParameter calls below sets them.
    LikePattern::setStartsWith(find, u"Last"_s, typed);
    // All rows from init share one first name and one status, so only the last name can tell them
    // apart.
    find.setParameter(u"First"_s, u"%"_s);
    find.setParameter(u"Status"_s, u"%"_s);
    find.setParameter(u"Status2"_s, u" "_s);
    find.setParameter(u"Status3"_s, u" "_s);
    QStringList names;
    for (Db::Recordset rs = find.openRecordset(Db::RecordsetType::Snapshot); !rs.eof();
         rs.moveNext())
        names.append(rs.value(u"Last"_s).toString());
    return names;
}

void tst_LikePattern::findName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("letter case ignored") << u"har"_s << QStringList { u"Harlow"_s, u"harper"_s };
    // Left as a wildcard, the underscore would stand for any character, and ha_ would find Hall,
    // Harlow and harper as well.
    QTest::newRow("an underscore is an underscore") << u"ha_"_s << QStringList { u"Ha_ll"_s };
    // As a wildcard the percent sign would let "100 ile" in too.
    QTest::newRow("a percent sign is a percent sign") << u"100%"_s << QStringList { u"100%ile"_s };
    QTest::newRow("a backslash is a backslash") << u"back\\"_s << QStringList { u"Back\\slash"_s };
    // The comparison covers the order as well: ecole is expected before École although it was
    // inserted after it.
    QTest::newRow("école finds ÉCOLE and ecole")
        << u"école"_s << QStringList { u"ecole"_s, u"École"_s };
    QTest::newRow("ecole finds École too") << u"ECOLE"_s << QStringList { u"ecole"_s, u"École"_s };
    QTest::newRow("nguyen finds Ńguyễn-Ōkafor")
        << u"nguyen"_s << QStringList { u"Ńguyễn-Ōkafor"_s };
    // The typed text has accents in its first word and a plain o in the second, while the stored
    // name has accents in both.
    QTest::newRow("accents typed, none stored")
        << u"Ńguyễn-okafor"_s << QStringList { u"Ńguyễn-Ōkafor"_s };
    QTest::newRow("ø finds Ø") << u"øs"_s << QStringList { u"Øster"_s };
    QTest::newRow("nothing after the last name") << u"zz"_s << QStringList();
}

void tst_LikePattern::findName()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    QCOMPARE(findLastNames(typed), found);
}

// Takes the SQL of the stored query, puts a quoted literal in place of each parameter, runs it
// behind the engine's EXPLAIN and joins the plan's rows into one text. If a check fails on the
// way, result stays as it was, which is empty for both callers.
void tst_LikePattern::findNamePlan(QString &result)
{
    const bool sqlite = m_db->engine() == Db::Engine::Sqlite;
    if (!sqlite) // a table this small is cheaper to scan; ask what the index would do
        m_db->execute(u"SET enable_seqscan = off"_s);
    // PostgreSQL cannot prepare an EXPLAIN: the values go in as literals.
    const LikePattern::Range range = LikePattern::startsWithRange(u"Har");
    // The keys keep their colon so that they equal the text the expression below captures.
    const QHash<QString, QString> values { { u":LastFrom"_s, range.from },
        { u":LastTo"_s, range.to }, { u":Last"_s, LikePattern::startsWith(u"Har") },
        { u":First"_s, u"%"_s }, { u":Status"_s, u"%"_s }, { u":Status2"_s, u" "_s },
        { u":Status3"_s, u" "_s } };
    QString sql = m_db->queryDef(u"qryFDFindName"_s).sql();
    // The expression takes the whole parameter name. Replacing the bare text :Last would also hit
    // the start of :LastFrom and leave broken SQL behind.
    static const QRegularExpression parameter(u":[A-Za-z0-9]+"_s);
    // Each replacement changes the length of the text, so the search goes on from where the
    // replaced parameter began, a position that is still valid.
    for (QRegularExpressionMatch match = parameter.match(sql); match.hasMatch();
         match = parameter.match(sql, match.capturedStart())) {
        QVERIFY2(values.contains(match.captured()), qPrintable(match.captured()));
        sql.replace(match.capturedStart(), match.capturedLength(),
            u'\'' + values.value(match.captured()) + u'\'');
    }
    Db::Recordset plan = m_db->openRecordset(
        (sqlite ? u"EXPLAIN QUERY PLAN "_s : u"EXPLAIN "_s) + sql, Db::RecordsetType::Snapshot);
    QStringList lines;
    // SQLite puts the description in the last of several columns and PostgreSQL has just one, so
    // the last column is right for both.
    for (; !plan.eof(); plan.moveNext())
        lines.append(plan.value(plan.fieldCount() - 1).toString());
    result = lines.join(u'\n');
}

void tst_LikePattern::findNameReadsTheIndex()
{
    QString plan;
    findNamePlan(plan);
    QVERIFY2(plan.contains(u"ndxLastFold"_s), qPrintable(plan));
}

void tst_LikePattern::migrationAddsTheIndex()
{
    // A database of the first release, made before the folded name existed.
    m_db->execute(u"DROP INDEX \"ndxLastFold.SG_DP\""_s);
    // SQLite refuses to drop a column that an index still uses, so the index has to go first.
    m_db->execute(u"ALTER TABLE \"SG_DP\" DROP COLUMN \"LastFold\""_s);
    m_db->execute(u"DROP INDEX \"ndxChartNoCase.SG_DP\""_s);
    m_db->execute(u"UPDATE \"%1\" SET \"Version\" = 1"_s.arg(SchemaSetup::versionTable()));
    m_db->refreshSchema();
    SchemaSetup::migrate(*m_db, SchemaSetup::Kind::Public);
    QCOMPARE(SchemaSetup::version(*m_db), SchemaSetup::currentVersion());
    QString plan;
    findNamePlan(plan);
    QVERIFY2(plan.contains(u"ndxLastFold"_s), qPrintable(plan));
    // These rows were in the table before the migration, so finding them shows that their folded
    // names were filled in as well.
    QCOMPARE(findLastNames(u"har"_s), QStringList({ u"Harlow"_s, u"harper"_s }));
    QCOMPARE(findLastNames(u"nguyen"_s), QStringList({ u"Ńguyễn-Ōkafor"_s }));
}

void tst_LikePattern::nameWrittenByAnotherProgramIsFound()
{
    // The office program writes the names with SQL of its own, knowing
    // nothing of the folded column nor of the program's functions.
    m_db->execute(u"UPDATE \"SG_DP\" SET \"Last\" = 'Ńguyễn' WHERE \"Last\" = 'Hall'"_s);
    m_db->execute(u"UPDATE \"SG_DP\" SET \"Last\" = 'Hallé' WHERE \"Last\" = 'Harlow'"_s);
    m_db->execute(u"INSERT INTO \"SG_DP\" (\"Chart\", \"Last\", \"First\", \"Status\") "
                  "VALUES ('90', 'Émond', 'Pat', 'Active')"_s);
    QCOMPARE(findLastNames(u"nguyen"_s), QStringList({ u"Ńguyễn"_s, u"Ńguyễn-Ōkafor"_s }));
    QCOMPARE(findLastNames(u"halle"_s), QStringList { u"Hallé"_s });
    QCOMPARE(findLastNames(u"emo"_s), QStringList { u"Émond"_s });
    // Hall has become Ńguyễn and Harlow has become Hallé, so a folded name left over from before
    // the updates would show up here as a wrong result.
    QCOMPARE(findLastNames(u"hall"_s), QStringList { u"Hallé"_s });
}

QTEST_GUILESS_MAIN(tst_LikePattern)
#include "tst_likepattern.moc"
