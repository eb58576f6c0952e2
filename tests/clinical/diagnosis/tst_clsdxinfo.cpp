// SPDX-License-Identifier: GPL-2.0-or-later
#include "diagnosistest.h"

#include "clinical/diagnosis/clsdxinfo.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>

using namespace Qt::StringLiterals;
using namespace DiagnosisTest;

// One diagnosis of a set, looked up by its catalogue id or its ICD code.
class tst_clsDXInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void lookUp_data();
    void lookUp();
    void lookUpEmptiesTheModifier();
    void setIdsInOneRead();

private:
    // One session serves all the tests, from initTestCase to cleanupTestCase, as none of them
    // writes to the catalogue.
    std::unique_ptr<PatientTestSession> m_test;
};

void tst_clsDXInfo::initTestCase()
{
    m_test = std::make_unique<PatientTestSession>(false);
    PATIENT_REQUIRE_SESSION(*m_test);
    addCatalogue(m_test->db());
}

void tst_clsDXInfo::cleanupTestCase()
{
    m_test.reset();
}

// Each row gives what is typed and by which key, then the four values expected afterwards. An
// empty QString() equals a Null text in the comparison.
void tst_clsDXInfo::lookUp_data()
{
    QTest::addColumn<bool>("byIcd");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("icd");
    QTest::addColumn<QString>("brief");
    QTest::addColumn<QString>("narrative");
    QTest::newRow("id") << false << u"TST1"_s << u"TST1"_s << u"T01.1"_s << u"Neck pain"_s
                        << u"The neck hurts."_s;
    // The id is kept trimmed, so "  TST2 " is stored and found as "TST2".
    QTest::newRow("id with blanks around it")
        << false << u"  TST2 "_s << u"TST2"_s << u"T02.2"_s << u"Back pain"_s << QString();
    QTest::newRow("an inactive id still shows")
        << false << u"TST3"_s << u"TST3"_s << u"T03.3"_s << u"Old code"_s << QString();
    QTest::newRow("Null texts are empty")
        << false << u"TST4"_s << u"TST4"_s << u"T04.4"_s << QString() << QString();
    // An id the catalogue does not hold stays as typed, so a stored set does not lose it; the code
    // and the texts are empty.
    QTest::newRow("unknown id is kept, nothing else")
        << false << u"MINE"_s << u"MINE"_s << QString() << QString() << QString();
    QTest::newRow("empty id") << false << u""_s << QString() << QString() << QString() << QString();
    QTest::newRow("ICD finds its id")
        << true << u"T02.2"_s << u"TST2"_s << u"T02.2"_s << u"Back pain"_s << QString();
    // The mirror of the unknown id: the typed code stays and the id is empty, even though TST1 was
    // set before.
    QTest::newRow("unknown ICD leaves no id")
        << true << u"Z99.9"_s << QString() << u"Z99.9"_s << QString() << QString();
    // Pasted into the SQL text, the quote would end the literal and the OR would match every row.
    // Taken as a plain value it matches none, and the typed text is kept whole.
    QTest::newRow("a quote in an ICD finds nothing")
        << true << u"T01.1' OR '1'='1"_s << QString() << u"T01.1' OR '1'='1"_s << QString()
        << QString();
}

void tst_clsDXInfo::lookUp()
{
    QFETCH(bool, byIcd);
    QFETCH(QString, typed);
    QFETCH(QString, id);
    QFETCH(QString, icd);
    QFETCH(QString, brief);
    QFETCH(QString, narrative);
    clsDXInfo info;
    // TST1 has a code, a brief and a narrative, so anything left over from it would show in the
    // rows that expect empty values.
    info.setId(u"TST1"_s); // an earlier diagnosis leaves nothing behind
    if (byIcd)
        info.setICD(typed);
    else
        info.setId(typed);
    QCOMPARE(info.id(), id);
    QCOMPARE(info.ICD(), icd);
    QCOMPARE(info.Brief, brief);
    QCOMPARE(info.Narrative, narrative);
}

// The modifier belongs to the diagnosis entered before, so a lookup drops it even when the same id
// is set again.
void tst_clsDXInfo::lookUpEmptiesTheModifier()
{
    clsDXInfo info;
    info.setId(u"TST1"_s);
    info.Modifier = u"Severe"_s;
    info.setId(u"TST1"_s);
    QCOMPARE(info.Modifier, QString());
    // Full is a text of its own in the catalogue, worded differently from TST1's Brief, "Neck
    // pain".
    QCOMPARE(info.Full, u"Pain in the neck"_s);
}

// A set's eight ids looked up in one read give each slot what the catalogue
// holds for its id: generated sets of known, unknown, repeated, blank and
// padded ids against the catalogue's rows as written here.
void tst_clsDXInfo::setIdsInOneRead()
{
    struct Row
    {
        QString icd;
        QString brief;
        QString narrative;
    };
    // The expected values are written out here and not read back from the database, so a wrong
    // read cannot confirm itself.
    const QHash<QString, Row> catalogue {
        { u"TST1"_s, { u"T01.1"_s, u"Neck pain"_s, u"The neck hurts."_s } },
        { u"TST2"_s, { u"T02.2"_s, u"Back pain"_s, QString() } },
        { u"TST3"_s, { u"T03.3"_s, u"Old code"_s, QString() } },
        { u"TST4"_s, { u"T04.4"_s, QString(), QString() } },
    };
    // Besides the four known ids the pool has an unknown one, one in the wrong case, one with a
    // quote and an empty one. The hash tells upper from lower case, so "tst1" must count as
    // unknown.
    const QStringList pool { u"TST1"_s, u"TST2"_s, u"TST3"_s, u"TST4"_s, u"MINE"_s, u"tst1"_s,
        u"TST1' OR '1'='1"_s, QString() };
    // The fixed seed gives the same sixty sets on each run, so a failure can be repeated.
    QRandomGenerator random(74);
    for (int round = 0; round < 60; ++round) {
        std::array<QString, 8> ids;
        for (QString &id : ids) {
            id = pool.at(random.bounded(int(pool.size())));
            // About one id in four gets blanks around it, such as "  TST1 "; a padded empty id is
            // blanks only and trims to empty.
            if (random.bounded(4) == 0)
                id = u"  "_s + id + u' ';
        }
        std::array<clsDXInfo, 8> infos;
        // Only slot 0 starts filled. When its new id is unknown or empty, the code and texts of
        // TST2 must be gone, and the modifier in any case.
        infos[0].setId(u"TST2"_s); // an earlier diagnosis leaves nothing behind
        infos[0].Modifier = u"Mild"_s;
        clsDXInfo::setIds(infos, ids);
        for (size_t slot = 0; slot < ids.size(); ++slot) {
            const QString id = ids[slot].trimmed();
            const auto found = catalogue.constFind(id);
            // The conditions below read through the iterator only when this is true, since cend()
            // must not be dereferenced.
            const bool known = found != catalogue.cend();
            // Names the failing case as round:slot, so "12:3" is the fourth id of the thirteenth
            // set.
            const QByteArray where = QByteArray::number(round) + ':' + QByteArray::number(slot);
            QVERIFY2(infos[slot].id() == id, where.constData());
            QVERIFY2(infos[slot].isKnown() == known, where.constData());
            QVERIFY2(infos[slot].ICD() == (known ? found->icd : QString()), where.constData());
            QVERIFY2(infos[slot].Brief == (known ? found->brief : QString()), where.constData());
            QVERIFY2(
                infos[slot].Narrative == (known ? found->narrative : QString()), where.constData());
            QVERIFY2(infos[slot].Modifier.isEmpty(), where.constData());
        }
    }
}

QTEST_MAIN(tst_clsDXInfo)
#include "tst_clsdxinfo.moc"
