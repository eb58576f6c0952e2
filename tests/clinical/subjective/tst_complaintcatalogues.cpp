// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "clinical/subjective/clsarsuperset.h"
#include "clinical/subjective/clscomplaint.h"
#include "clinical/subjective/modsubjective.h"
#include "core/datasession.h"
#include "platform/db/database.h"
#include "support/scriptedmsgbox.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

// Complaint definitions, body-region sets and the catalogue fillers, read
// from the workstation's copy of the starter catalogue.
class tst_ComplaintCatalogues : public QObject
{
    Q_OBJECT

private slots:
    // Each test and each row gets its own session, so definitions added to the catalogue by one do
    // not reach another.
    void init();
    void cleanup();
    void headerIsRead_data();
    void headerIsRead();
    void detailIsReadGroupByGroup();
    void sameCodeIsReadOnce();
    void missingComplaintIsTold();
    void regionSetOfANumber();
    void catalogueOpensOnce();
    void catalogueFindsSharedRowsInOrder_data();
    void catalogueFindsSharedRowsInOrder();
    void comboListsEveryRowInOrder();
    void listsFromIdLists_data();
    void listsFromIdLists();
    void selectionBackToIds();
    void complaintTreeKeepsToTheSex_data();
    void complaintTreeKeepsToTheSex();
    void regionTreeGroupsByPrefix();
    void starterCatalogueIsComplete();

private:
    // Adds one definition under its full key, prefix included. It has to be called before the code
    // is set, as the definition is read at that moment.
    void define(const QString &key, const QString &data);
    // Three statuses ahead of the starter ones: "T1" without a description,
    // "T9", and "T5" of another owner.
    SubjectiveCatalogue statusesWithOwnRows();

    std::unique_ptr<ShellTestSession> m_test;
};

void tst_ComplaintCatalogues::init()
{
    // The order matters: the session must be valid before it is started, and started before the
    // catalogues can be read from its database. QSKIP leaves the slot, so nothing below runs
    // without a session.
    m_test = std::make_unique<ShellTestSession>(true, true);
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    QVERIFY(modSubjective::InitSubjective());
}

void tst_ComplaintCatalogues::cleanup()
{
    // The catalogues are closed while the session whose database they were read from still exists.
    modSubjective::CloseSubjective();
    m_test.reset();
}

void tst_ComplaintCatalogues::define(const QString &key, const QString &data)
{
    DataSession::current()->gVerbiageDB->execute(
        u"INSERT INTO \"SG_DGI\" (\"GI_TYPE\", \"GI_DATA\") VALUES (?, ?)"_s, { key, data });
}

SubjectiveCatalogue tst_ComplaintCatalogues::statusesWithOwnRows()
{
    Db::Database &verbiage = *DataSession::current()->gVerbiageDB;
    const QString insert = u"INSERT INTO \"tblSGVStatus\" (\"ID\", \"Description\", \"Owner\", "
                           "\"ZOrder\") VALUES (?, ?, ?, ?)"_s;
    // T9 and T1 share the order -1, so the id decides between them and T1 comes first, although it
    // is added last.
    verbiage.execute(insert, { u"T9"_s, u"Ninth"_s, u"*PUBLIC"_s, -1 });
    // At -2 this row would stand ahead of all the others. If it were not left out for its owner,
    // T1 would be found at 1 instead of 0.
    verbiage.execute(insert, { u"T5"_s, u"Not shared"_s, u"DrSmith"_s, -2 });
    // A null of type QString, so the description is missing in the database and not merely an
    // empty text.
    verbiage.execute(
        insert, { u"T1"_s, QVariant(QMetaType(QMetaType::QString)), u"*PUBLIC"_s, -1 });
    // Read afresh here, after the rows are in. The shared catalogues were already opened in
    // init(), before these rows existed.
    return SubjectiveCatalogue::read(verbiage, u"qrySGVGetStatus"_s);
}

void tst_ComplaintCatalogues::catalogueFindsSharedRowsInOrder_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("description");
    QTest::newRow("first by order, no description") << u"T1"_s << 0 << QString();
    QTest::newRow("second by id") << u"T9"_s << 1 << u"Ninth"_s;
    QTest::newRow("another owner's") << u"T5"_s << -1 << QString();
    QTest::newRow("letter case counts") << u"t9"_s << -1 << QString();
    QTest::newRow("empty id") << QString() << -1 << QString();
}

void tst_ComplaintCatalogues::catalogueFindsSharedRowsInOrder()
{
    QFETCH(QString, id);
    QFETCH(int, position);
    QFETCH(QString, description);
    const SubjectiveCatalogue statuses = statusesWithOwnRows();
    QCOMPARE(statuses.find(id), position);
    QCOMPARE(statuses.descriptionOf(id), description);
    // For an unknown id the position is -1, and description() and id() must answer that with an
    // empty text instead of reaching outside the rows.
    QCOMPARE(statuses.description(position), description);
    QCOMPARE(statuses.id(position), position < 0 ? QString() : id);
}

void tst_ComplaintCatalogues::comboListsEveryRowInOrder()
{
    const SubjectiveCatalogue statuses = statusesWithOwnRows();
    QComboBox combo;
    modSubjective::FillListFromRecordset(statuses, &combo);
    QCOMPARE(combo.count(), statuses.count());
    // A row without a description still gets an entry. Were it skipped, each later entry would
    // stand one place off its row in the catalogue.
    QCOMPARE(combo.itemText(0), u"<empty>"_s);
    QCOMPARE(combo.itemText(1), u"Ninth"_s);
    // Entry n must be row n of the catalogue. Row 0 is left to the check above, since its shown
    // text differs from its empty description.
    for (int index = 2; index < combo.count(); ++index)
        QCOMPARE(combo.itemText(index), statuses.descriptionOf(statuses.id(index)));
    // One past the last row gives an empty id as well.
    QCOMPARE(statuses.id(int(statuses.count())), QString());
}

void tst_ComplaintCatalogues::headerIsRead_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<bool>("male");
    QTest::addColumn<bool>("female");
    // The header is the description, the switch for men and the switch for women, parted by
    // tildes.
    QTest::newRow("men only") << u"Low back ache~1~0"_s << u"Low back ache"_s << true << false;
    // What follows the second tilde is "1~anything", of which only the first character counts.
    QTest::newRow("female switch is one character")
        << u"Head pain~1~1~anything"_s << u"Head pain"_s << true << true;
    QTest::newRow("a word for the male switch")
        << u"Knee ache~True~0"_s << u"Knee ache"_s << true << false;
}

void tst_ComplaintCatalogues::headerIsRead()
{
    QFETCH(QString, header);
    QFETCH(QString, desc);
    QFETCH(bool, male);
    QFETCH(bool, female);
    define(u"CH~T1"_s, header);
    clsComplaint complaint;
    // Setting the code reads the header at once; the fields compared below are filled by this line
    // alone.
    complaint.setCode(u"T1"_s);
    QCOMPARE(complaint.Desc, desc);
    QCOMPARE(complaint.Male, male);
    QCOMPARE(complaint.Female, female);
}

void tst_ComplaintCatalogues::detailIsReadGroupByGroup()
{
    define(u"CH~T2"_s, u"Test~1~1"_s);
    // The groups are read by their place, so an empty one still has to be there. "1~0" sets the
    // pain scale and clears Improve, then come an empty group, the adjectives, what aggravates,
    // what relieves, the text and a last empty group.
    define(u"CA~T2"_s, u"<1~0><><12~15~><3~4~><5~><Some text><>"_s);
    clsComplaint complaint;
    complaint.setCode(u"T2"_s);
    // Works on the code set before, whose "CA~" record holds the detail apart from the "CH~"
    // header.
    complaint.ReadComplaintDetail();
    QVERIFY(complaint.PainScale);
    QVERIFY(!complaint.Improve);
    QCOMPARE(complaint.Adjectives, u"12~15~"_s);
    QCOMPARE(complaint.Aggravation, u"3~4~"_s);
    QCOMPARE(complaint.Relief, u"5~"_s);
    QCOMPARE(complaint.Info, u"Some text"_s);
    QVERIFY(complaint.Body.isEmpty() && complaint.Verbiage.isEmpty());

    complaint.Clear();
    QVERIFY(complaint.code().isEmpty() && complaint.Desc.isEmpty() && complaint.Info.isEmpty());
    // Clear() puts Improve back to true, while the other switches go to false. The detail above
    // had set it to false, so the change shows.
    QVERIFY(complaint.Improve && !complaint.PainScale && !complaint.Male && !complaint.Female);
}

void tst_ComplaintCatalogues::sameCodeIsReadOnce()
{
    define(u"CH~T3"_s, u"First~1~1"_s);
    clsComplaint complaint;
    complaint.setCode(u"T3"_s);
    // A mark that reading the header again would overwrite with "First".
    complaint.Desc = u"changed"_s;
    complaint.setCode(u"T3"_s);
    QCOMPARE(complaint.Desc, u"changed"_s);
    // Clear() forgets the code too, so the same code counts as new and is read again.
    complaint.Clear();
    complaint.setCode(u"T3"_s);
    QCOMPARE(complaint.Desc, u"First"_s);
}

void tst_ComplaintCatalogues::missingComplaintIsTold()
{
    ScriptedMsgBox &boxes = m_test->core().boxes();
    // Drops what the start of the session may have shown, so the comparison below sees this test's
    // message alone.
    boxes.clear();
    clsComplaint complaint;
    complaint.setCode(u"ZZ"_s);
    complaint.ReadComplaintDetail();
    // Setting the code and asking for its detail give one message together, not one each.
    QCOMPARE(boxes.prompts(), QStringList { u"The following complaint was not found:  ZZ"_s });
}

void tst_ComplaintCatalogues::regionSetOfANumber()
{
    // The number is filled up with zeros to five digits: 12 becomes 00012.
    QCOMPARE(clsARSuperSet::generalInfoKey(u"12"_s), u"ARSS~00012"_s);
    clsARSuperSet set;
    set.setCode(u"4"_s);
    QCOMPARE(set.Desc, u"Low back"_s);
    // The data is a list of complaint codes, each closed by a tilde, the last one included.
    QVERIFY(set.Data.startsWith(u"LB~"_s));
    QVERIFY(set.Data.endsWith(u'~'));
    // A region without a set keeps what was read; the body view clears first.
    set.setCode(u"99"_s);
    // Code 99 has no set, so "Low back" from region 4 is still there. Anyone reusing a set must
    // call Clear() before the next region.
    QCOMPARE(set.Desc, u"Low back"_s);
    set.Clear();
    QVERIFY(set.Desc.isEmpty() && set.Data.isEmpty() && set.code().isEmpty());
}

void tst_ComplaintCatalogues::catalogueOpensOnce()
{
    // The address is kept to show that a second InitSubjective() leaves the catalogues where they
    // are. It is not used again once they are closed.
    const SubjectiveCatalogue *first = &modSubjective::catalogues().gStatusRS;
    QVERIFY(modSubjective::InitSubjective());
    QCOMPARE(&modSubjective::catalogues().gStatusRS, first);
    modSubjective::CloseSubjective();
    QVERIFY(!modSubjective::gSubjectiveReady());
    QVERIFY(modSubjective::InitSubjective());
    QVERIFY(modSubjective::gSubjectiveReady());
    // A value out of the third view, as at() counts from 0, shows that the views are filled again
    // after the reopening.
    QCOMPARE(modSubjective::catalogues().gBodyViews.at(2).viewNumber, 209);
}

void tst_ComplaintCatalogues::listsFromIdLists_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("two ids") << u"A01~A05"_s << QStringList { u"sitting"_s, u"lifting"_s };
    QTest::newRow("ending with a tilde")
        << u"A01~A05~"_s << QStringList { u"sitting"_s, u"lifting"_s };
    // The empty piece before the tilde gives no entry, not a blank one.
    QTest::newRow("empty id first") << u"~A02"_s << QStringList { u"standing"_s };
    QTest::newRow("unknown ids skipped")
        << u"A01~nope~A03"_s << QStringList { u"sitting"_s, u"walking"_s };
}

void tst_ComplaintCatalogues::listsFromIdLists()
{
    QFETCH(QString, ids);
    QFETCH(QStringList, items);
    const SubjectiveCatalogue &aggravate = modSubjective::catalogues().gAggravateRS;
    QListWidget list;
    modSubjective::FillListFromIdList(ids, aggravate, &list);
    QStringList shown;
    for (int index = 0; index < list.count(); ++index)
        shown.append(list.item(index)->text());
    QCOMPARE(shown, items);
    QComboBox combo;
    modSubjective::FillListFromIdList(ids, aggravate, &combo);
    // The combo box starts with an empty entry that the list does not have, so it is one longer
    // and its entries stand one place further down.
    QCOMPARE(combo.count(), items.size() + 1);
    QCOMPARE(combo.itemText(0), QString());
}

void tst_ComplaintCatalogues::selectionBackToIds()
{
    const SubjectiveCatalogue &aggravate = modSubjective::catalogues().gAggravateRS;
    QListWidget list;
    // In the default single selection each item selected would take the place of the one before,
    // and only one id could come back.
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    modSubjective::FillListFromIdList(u"A01~A05~A09"_s, aggravate, &list);
    QCOMPARE(modSubjective::BuildIdListFromSelection(aggravate, &list), QString());
    modSubjective::SelectListItemsFromIdList(u"A09~A01~X"_s, aggravate, &list);
    // The ids come back in the order of the list, not of the request, and without a closing tilde.
    // The unknown X selects nothing.
    QCOMPARE(modSubjective::BuildIdListFromSelection(aggravate, &list), u"A01~A09"_s);
    QCOMPARE(modSubjective::FindListIndexByItemData(&list, -5), -1);
}

void tst_ComplaintCatalogues::complaintTreeKeepsToTheSex_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QStringList>("complaints");
    // LB is open to both sexes, PG to women and TM to men, so each sex sees two of the three.
    QTest::newRow("female") << u"F"_s
                            << QStringList { u"Low back pain"_s, u"Low back pain in pregnancy"_s };
    QTest::newRow("male") << u"M"_s << QStringList { u"Low back pain"_s, u"Test for men"_s };
    // With a sex that is neither F nor M nothing is listed, not even the complaint open to both.
    QTest::newRow("unknown") << u"U"_s << QStringList();
}

void tst_ComplaintCatalogues::complaintTreeKeepsToTheSex()
{
    QFETCH(QString, sex);
    QFETCH(QStringList, complaints);
    define(u"CH~TM"_s, u"Test for men~1~0"_s);
    QTreeWidget tree;
    modSubjective::FillComplaintTree(u"Low back"_s, u"LB~TM~PG~"_s, sex, &tree);
    QCOMPARE(tree.topLevelItemCount(), 1);
    QTreeWidgetItem *top = tree.topLevelItem(0);
    QStringList listed;
    for (int index = 0; index < top->childCount(); ++index)
        listed.append(top->child(index)->text(0));
    QCOMPARE(listed, complaints);
    // The top entry is there even with nothing under it; its text then says so in place of the
    // region's name.
    QCOMPARE(top->text(0), complaints.isEmpty() ? u"No Complaint to List."_s : u"Low back"_s);
}

void tst_ComplaintCatalogues::regionTreeGroupsByPrefix()
{
    QTreeWidget tree;
    // PA000 and PB000 become the headings of the ids that share their first two letters. PY000
    // gets no entry in the tree, which leaves two headings.
    modSubjective::FillRegionTree(
        u"PY000~PA000~PA001~PA002~PB000~PB001~"_s, modSubjective::catalogues().gAdjectiveRS, &tree);
    QCOMPARE(tree.topLevelItemCount(), 2);
    QCOMPARE(tree.topLevelItem(0)->text(0), u"Quality"_s);
    QCOMPARE(tree.topLevelItem(0)->childCount(), 2);
    QCOMPARE(modSubjective::nodeTag(tree.topLevelItem(0)->child(1)), u"PA002"_s);
    // A heading carries no id, which tells it from the entries that can be chosen.
    QVERIFY(modSubjective::nodeTag(tree.topLevelItem(0)).isEmpty());
    QCOMPARE(tree.topLevelItem(1)->text(0), u"Onset"_s);
}

// Every complaint of a region set has its definition, every id a complaint
// offers is in its catalogue, and every region of the body view has a set.
void tst_ComplaintCatalogues::starterCatalogueIsComplete()
{
    ScriptedMsgBox &boxes = m_test->core().boxes();
    boxes.clear();
    const SubjectiveCatalogues &catalogues = modSubjective::catalogues();
    for (int region = 1; region <= 15; ++region) {
        // A new object for each region. A reused one would keep the data of the region before when
        // a set is missing, and the check below would pass on it.
        clsARSuperSet set;
        set.setCode(QString::number(region));
        QVERIFY2(!set.Data.isEmpty(), qPrintable(QString::number(region)));
        QStringList codes = set.Data.split(u'~');
        // The closing tilde leaves an empty last piece after the split, which is no code. The list
        // cannot be empty here, as the data was checked above.
        codes.removeLast();
        for (const QString &code : std::as_const(codes)) {
            // New for each code as well, so no description of an earlier complaint can stand in
            // for a missing one.
            clsComplaint complaint;
            complaint.setCode(code);
            complaint.ReadComplaintDetail();
            QVERIFY2(!complaint.Desc.isEmpty(), qPrintable(code));
            // The three id lists are each held against their own catalogue, where find() gives -1
            // for an id it lacks.
            for (const QString &id : modSubjective::splitIdList(complaint.Aggravation))
                QVERIFY2(catalogues.gAggravateRS.find(id) >= 0, qPrintable(id));
            for (const QString &id : modSubjective::splitIdList(complaint.Relief))
                QVERIFY2(catalogues.gImproveRS.find(id) >= 0, qPrintable(id));
            for (const QString &id : modSubjective::splitIdList(complaint.Adjectives))
                QVERIFY2(catalogues.gAdjectiveRS.find(id) >= 0, qPrintable(id));
        }
    }
    // A complaint that is not found brings up a message, so an empty list confirms that each
    // definition was read. Any messages are joined into the failure text.
    QVERIFY2(boxes.prompts().isEmpty(), qPrintable(boxes.prompts().join(u'|')));
}

QTEST_MAIN(tst_ComplaintCatalogues)
#include "tst_complaintcatalogues.moc"
