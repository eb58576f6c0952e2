// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/db/querycatalogue.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace Db;

// Checks how named parameters in SQL become positional marks, and how a text holding several
// queries is split by name. Each row of positional_data() gives an SQL text, the text expected
// from toPositional() and the parameter names in the order of their marks; positional() compares
// both. catalogueText() loads two queries from one string and looks them up by name.
class tst_DbQueryCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void positional_data();
    void positional();
    void catalogueText();
};

void tst_DbQueryCatalogue::positional_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("parameters");

    QTest::newRow("plain") << "SELECT * FROM \"T\" WHERE \"A\" = :Owner"
                           << "SELECT * FROM \"T\" WHERE \"A\" = ?" << QStringList { "Owner" };
    // Each use gets a mark and an entry of its own, spelled as written, so two uses of one name
    // give two entries and the values can be bound in order.
    QTest::newRow("reused") << "WHERE a = :X OR b = :x"
                            << "WHERE a = ? OR b = ?" << QStringList { "X", "x" };
    QTest::newRow("inside a string") << "WHERE a = ':No' AND b = :Yes"
                                     << "WHERE a = ':No' AND b = ?" << QStringList { "Yes" };
    // The doubled quote does not end the string, so :No is still inside it and stays as it is.
    QTest::newRow("doubled quote in string")
        << "WHERE a = 'it''s :No' AND b = :Yes"
        << "WHERE a = 'it''s :No' AND b = ?" << QStringList { "Yes" };
    QTest::newRow("quoted identifier") << "SELECT \":Col\" FROM t"
                                       << "SELECT \":Col\" FROM t" << QStringList {};
    // Only the single colon before V starts a parameter; the double colon of the cast passes
    // through.
    QTest::newRow("cast") << "SELECT :V::text"
                          << "SELECT ?::text" << QStringList { "V" };
    // The comment ends at the line break, so :Yes on the next line is replaced again.
    QTest::newRow("comment") << "SELECT 1 -- :Not\n, :Yes"
                             << "SELECT 1 -- :Not\n, ?" << QStringList { "Yes" };
    QTest::newRow("time literal digits") << "SELECT '10:30', :P"
                                         << "SELECT '10:30', ?" << QStringList { "P" };
    // A string that is never closed runs to the end of the text: nothing in it is replaced and no
    // error is raised.
    QTest::newRow("unterminated string") << "SELECT ':a"
                                         << "SELECT ':a" << QStringList {};
}

void tst_DbQueryCatalogue::positional()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QFETCH(QStringList, parameters);
    const PositionalSql result = toPositional(sql);
    QCOMPARE(result.sql, expected);
    QCOMPARE(result.parameters, parameters);
}

void tst_DbQueryCatalogue::catalogueText()
{
    QueryCatalogue catalogue;
    const QStringList added
        = catalogue.addText(u"-- A header comment before the first query is ignored.\n"
                            "-- query: qryOne\n"
                            "SELECT 1;\n"
                            "\n"
                            "-- query: qryTwo\n"
                            "SELECT 2\n"
                            "  FROM t;\n"_s);
    QCOMPARE(added, QStringList({ "qryOne", "qryTwo" }));
    // The closing semicolon and the blank line after it are not part of the query; the line break
    // and indent inside qryTwo are kept.
    QCOMPARE(catalogue.find(u"qryOne"_s)->sql, u"SELECT 1"_s);
    QCOMPARE(catalogue.find(u"qryTwo"_s)->sql, u"SELECT 2\n  FROM t"_s);
    QVERIFY(!catalogue.find(u"qryone"_s)); // names are exact
}

QTEST_GUILESS_MAIN(tst_DbQueryCatalogue)
#include "tst_db_querycatalogue.moc"
