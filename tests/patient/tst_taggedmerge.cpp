// SPDX-License-Identifier: GPL-2.0-or-later
#include "patient/taggeddata.h"
#include "patient/taggedmerge.h"
#include "platform/error/spinologerror.h"

#include <QMap>
#include <QRandomGenerator>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

// A visit record's data string saved item by item over what another
// workstation saved since it was shown: each side's change survives, an
// item both changed differently is refused.
class tst_TaggedMerge : public QObject
{
    Q_OBJECT

private slots:
    void mergesOrRefuses_data();
    void mergesOrRefuses();
    void generatedRecords();
    void keptChangeIsTakenAgainOnTheNextSave();
};

namespace {

// The outcome: the data string stored, or nothing when refused.
std::optional<QString> save(TaggedMerge &shown, const QString &mine, const QString &storedNow)
{
    try {
        return shown.merge(mine, storedNow);
    } catch (const SpinologError &error) {
        if (error.number() != ErrorNumber::ChangedByOther)
            throw;
        return std::nullopt;
    }
}

} // namespace

void tst_TaggedMerge::mergesOrRefuses_data()
{
    QTest::addColumn<QString>("stored"); // as read when shown
    QTest::addColumn<QString>("asShown"); // as the window built it then
    QTest::addColumn<QString>("mine");
    QTest::addColumn<QString>("now"); // stored now, by another workstation
    QTest::addColumn<QString>("saved"); // empty: refused
    QTest::addColumn<QStringList>("taken");
    QTest::newRow("nothing saved elsewhere: mine as it is")
        << u"<1:a><2:b>"_s << u"<1:a><2:b>"_s << u"<1:x><2:b>"_s << u"<1:a><2:b>"_s
        << u"<1:x><2:b>"_s << QStringList {};
    QTest::newRow("other items: both kept, in my order")
        << u"<1:a><2:b>"_s << u"<1:a><2:b>"_s << u"<1:x><2:b>"_s << u"<2:y><1:a>"_s
        << u"<1:x><2:y>"_s << QStringList { u"2"_s };
    QTest::newRow("one item on both, differently: refused")
        << u"<1:a><2:b>"_s << u"<1:a><2:b>"_s << u"<1:x><2:b>"_s << u"<1:z><2:b>"_s << QString()
        << QStringList {};
    QTest::newRow("one item on both, alike: no conflict")
        << u"<1:a><2:b>"_s << u"<1:a><2:b>"_s << u"<1:x><2:b>"_s << u"<1:x><2:y>"_s
        << u"<1:x><2:y>"_s << QStringList { u"2"_s };
    QTest::newRow("an item added elsewhere is added")
        << u"<1:a>"_s << u"<1:a>"_s << u"<1:x>"_s << u"<1:a><99:new>"_s << u"<1:x><99:new>"_s
        << QStringList { u"99"_s };
    QTest::newRow("an item emptied elsewhere is emptied")
        << u"<1:a><2:b>"_s << u"<1:a><2:b>"_s << u"<1:x><2:b>"_s << u"<1:a><2: >"_s
        << u"<1:x><2: >"_s << QStringList { u"2"_s };
    QTest::newRow("nothing stored when shown, a record saved elsewhere")
        << QString() << u"<1: ><2: >"_s << u"<1: ><2:x>"_s << u"<1:a><2: >"_s << u"<1:a><2:x>"_s
        << QStringList { u"1"_s };
    QTest::newRow("a date the window writes in its own form is no change of mine")
        << u"<1:01/05/2026><2:b>"_s << u"<1:1/5/2026><2:b>"_s << u"<1:1/5/2026><2:x>"_s
        << u"<1:01/06/2026><2:b>"_s << u"<1:01/06/2026><2:x>"_s << QStringList { u"1"_s };
    QTest::newRow("nor of the other workstation's, written in the window's form")
        << u"<1:01/05/2026><2:b>"_s << u"<1:1/5/2026><2:b>"_s << u"<1:2/2/2026><2:b>"_s
        << u"<1:1/5/2026><2:y>"_s << u"<1:2/2/2026><2:y>"_s << QStringList { u"2"_s };
    QTest::newRow("free text with brackets survives the merge")
        << u"<1:a><2:b>"_s << u"<1:a><2:b>"_s << u"<1:x &lt; 5><2:b>"_s << u"<1:a><2:y &gt; 3>"_s
        << u"<1:x &lt; 5><2:y &gt; 3>"_s << QStringList { u"2"_s };
}

void tst_TaggedMerge::mergesOrRefuses()
{
    QFETCH(QString, stored);
    QFETCH(QString, asShown);
    QFETCH(QString, mine);
    QFETCH(QString, now);
    QFETCH(QString, saved);
    QFETCH(QStringList, taken);
    TaggedMerge shown;
    shown.remember(stored, asShown);
    const std::optional<QString> result = save(shown, mine, now);
    QCOMPARE(result.value_or(QString()), saved);
    if (result)
        QCOMPARE(shown.takenFromElsewhere(), taken);
}

namespace {

using Items = QMap<int, QString>; // a record by tag, "" for an empty or missing item

QString dataOf(const Items &items, const QList<int> &order)
{
    TaggedData data;
    for (int tag : order)
        data.setValue(QString::number(tag), items.value(tag));
    return data.toString();
}

} // namespace

// Records of five items drawn from a few values (one holding a delimiter),
// shown, edited here and saved elsewhere, checked against a reading of the
// rule written out here: an item goes in from the side that changed it,
// from either when both made it alike, and the save is refused when both
// changed it differently.
void tst_TaggedMerge::generatedRecords()
{
    const QStringList values { QString(), u"a"_s, u"b"_s, u"x < y"_s };
    QRandomGenerator random(72);
    const auto draw = [&] {
        Items items;
        for (int tag = 1; tag <= 5; ++tag)
            items.insert(tag, values.at(random.bounded(int(values.size()))));
        return items;
    };
    const auto change = [&](Items items) {
        // Each item keeps its value more often than not.
        for (int tag = 1; tag <= 5; ++tag) {
            if (random.bounded(3) == 0)
                items[tag] = values.at(random.bounded(int(values.size())));
        }
        return items;
    };
    const QList<int> order { 1, 2, 3, 4, 5 };
    for (int round = 0; round < 3000; ++round) {
        const Items shownItems = draw();
        const Items mine = change(shownItems);
        const Items now = change(shownItems);
        // The other workstation may write its items in another order.
        QList<int> theirOrder = order;
        std::reverse(theirOrder.begin(), theirOrder.end());

        Items expected;
        bool refused = false;
        for (int tag : order) {
            const bool mineChanged = mine.value(tag) != shownItems.value(tag);
            const bool theirsChanged = now.value(tag) != shownItems.value(tag);
            if (mineChanged && theirsChanged && mine.value(tag) != now.value(tag))
                refused = true;
            expected.insert(tag, theirsChanged ? now.value(tag) : mine.value(tag));
        }

        TaggedMerge shown;
        shown.remember(dataOf(shownItems, order), dataOf(shownItems, order));
        const std::optional<QString> result
            = save(shown, dataOf(mine, order), dataOf(now, theirOrder));
        QVERIFY2(result.has_value() != refused,
            qPrintable(u"round %1: refused %2"_s.arg(round).arg(!result.has_value())));
        if (result)
            QCOMPARE(*result, dataOf(expected, order));
    }
}

// After a save that took another workstation's item, the window still shows
// its own value there: the next save takes that workstation's value again,
// and an edit of that item here overlaps the other's.
void tst_TaggedMerge::keptChangeIsTakenAgainOnTheNextSave()
{
    TaggedMerge shown;
    shown.remember(u"<1:a><2:b>"_s, u"<1:a><2:b>"_s);
    QCOMPARE(save(shown, u"<1:x><2:b>"_s, u"<1:a><2:y>"_s), u"<1:x><2:y>"_s);
    shown.savedAsWritten();
    QCOMPARE(save(shown, u"<1:x2><2:b>"_s, u"<1:x><2:y>"_s), u"<1:x2><2:y>"_s);
    QCOMPARE(save(shown, u"<1:x><2:c>"_s, u"<1:x><2:y>"_s), std::nullopt);
}

QTEST_MAIN(tst_TaggedMerge)
#include "tst_taggedmerge.moc"
