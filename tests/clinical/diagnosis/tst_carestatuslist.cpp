// SPDX-License-Identifier: GPL-2.0-or-later
#include "diagnosistest.h"

#include "controls/carestatuslist.h"
#include "platform/db/database.h"

#include <QComboBox>
#include <QTest>

using namespace Qt::StringLiterals;

// The one reader of the shared care statuses: the drop-down's entries stand
// for the statuses by their position, after a blank first entry.
class tst_CareStatusList : public QObject
{
    Q_OBJECT

private slots:
    void sharedStatusesByPosition();
    void emptyCatalogueOffersTheBlankEntry();
};

namespace {

// Lists the entries' texts in order, so that one comparison checks their number, order and wording
// together.
QStringList items(const QComboBox &combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts.append(combo.itemText(i));
    return texts;
}

} // namespace

void tst_CareStatusList::sharedStatusesByPosition()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    // The table is emptied first, so the checks below depend on these three rows alone.
    test.db().execute(u"DELETE FROM \"tblSGVCareStatus\""_s);
    // CS2 goes in before CS1 though its ZOrder is higher, so insertion order cannot pass for the
    // catalogue's order. MINE has the lowest ZOrder and would come first if its owner were not
    // looked at.
    test.db().execute(u"INSERT INTO \"tblSGVCareStatus\" (\"ID\", \"Description\", \"Owner\", "
                      "\"ZOrder\") VALUES ('CS2', 'Corrective', '*PUBLIC', 2), "
                      "('CS1', NULL, '*PUBLIC', 1), ('MINE', 'Mine only', 'PLD', 0)"_s);
    const CareStatusList list = CareStatusList::read(test.db());
    QComboBox combo;
    list.fill(&combo);
    // In the catalogue's order; a user's own status is not offered.
    QCOMPARE(items(combo), (QStringList { QString(), u"<Empty>"_s, u"Corrective"_s }));
    // Position 0 is the blank entry and 3 is one past the two statuses; both give an empty id.
    QCOMPARE(list.idAt(0), QString());
    QCOMPARE(list.idAt(1), u"CS1"_s);
    QCOMPARE(list.idAt(3), QString());
    // Positions count the blank entry, so the second status is at 2. An empty id gives -1, not the
    // blank entry's 0.
    QCOMPARE(list.listIndexOf(u"CS2"_s), 2);
    QCOMPARE(list.listIndexOf(u"MINE"_s), -1);
    QCOMPARE(list.listIndexOf(QString()), -1);
    QCOMPARE(list.ids(), (QStringList { u"CS1"_s, u"CS2"_s }));
}

void tst_CareStatusList::emptyCatalogueOffersTheBlankEntry()
{
    PatientTestSession test(false);
    PATIENT_REQUIRE_SESSION(test);
    test.db().execute(u"DELETE FROM \"tblSGVCareStatus\""_s);
    const CareStatusList list = CareStatusList::read(test.db());
    QComboBox combo;
    // An entry left from before must go: fill replaces the list and does not append to it.
    combo.addItem(u"stale"_s);
    list.fill(&combo);
    QCOMPARE(items(combo), QStringList { QString() });
    QVERIFY(list.isEmpty());
}

QTEST_MAIN(tst_CareStatusList)
#include "tst_carestatuslist.moc"
