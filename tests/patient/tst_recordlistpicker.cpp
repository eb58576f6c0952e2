// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/scriptedmsgbox.h"
#include "support/scrolledlist.h"
#include "support/unansweredmsgbox.h"

#include "controls/editedrecord.h"
#include "core/msgbox.h"
#include "patient/recordlistpicker.h"
#include "patient/recordlistsource.h"
#include "platform/error/spinologerror.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// The record picker of a window with several stored records: the list and
// its step buttons, the question before an edited record is left, new,
// copied and deleted records, over a source whose keys are not visit rows.
class tst_RecordListPicker : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheNewRecord();
    void stepButtonsFollowTheEntryShown();
    void anUnmodifiedRecordIsLeftUnasked();
    // Qt Test runs a `_data` slot before the test of the same name, then runs that test once for
    // each row the slot added.
    void leavingAModifiedRecord_data();
    void leavingAModifiedRecord();
    void aQuestionClosedUnansweredStays_data();
    void aQuestionClosedUnansweredStays();
    void aNewRecordAsksTheWindowsOwnQuestion();
    void newRecordAsksAndStartsAfresh_data();
    void newRecordAsksAndStartsAfresh();
    void copyOfTheStoredRecord();
    void deleteShowsANeighbour_data();
    void deleteShowsANeighbour();
    void aSecondSaveRewritesTheWrittenRecord();
    void anUnreadListStaysAsItWas();
    void listIsAsWideAsItsLongestEntry();
    void aLongListIsReadAsItIsScrolled();
    void keysReachEntriesNotYetRead_data();
    void keysReachEntriesNotYetRead();
    void saveOverAnotherWorkstationsSave_data();
    void saveOverAnotherWorkstationsSave();
};

namespace {

// The two spaces after the colon are part of the text: prompts are compared whole, so `Question`
// must carry the title exactly as the window has it.
const QString Title = u"Policies:  Ada Lovelace Q-100"_s;
const QString Question = u"Would you like to save your changes to "_s + Title + u'?';

// Insurance policies keyed by carrier and number, listed in their order.
class PolicySource : public RecordListSource
{
public:
    // Carrier and number together are the key; `text` stands for the whole content of the record.
    struct Policy
    {
        QString carrier;
        int number = 0;
        QString text;
    };

    // Kept in the order listed. While the new record heads the list, the policy at index i here is
    // entry i + 1 there.
    QList<Policy> stored;
    QString newCaption = u"New Policy"_s;
    bool readFails = false;
    Db::Bookmark copied; // the next new policy's original
    // A count, not an index: 300 means that the last of 300 policies has been read.
    qsizetype furthestRead = 0; // how far down the list a read has reached

    // Two values of different types, so a key tells nothing about the row a policy stands in.
    static Db::Bookmark keyOf(const Policy &policy)
    {
        return Db::Bookmark({ policy.carrier, policy.number });
    }

    // Answers -1 for a key not stored. The callers that read, rewrite or delete a policy use the
    // answer as an index at once, so their key must be a stored one.
    qsizetype find(const Db::Bookmark &key) const
    {
        for (qsizetype i = 0; i < stored.size(); ++i) {
            if (keyOf(stored.at(i)) == key)
                return i;
        }
        return -1;
    }

    // Without a key the text is that of the new record. The exchange empties `copied` as it is
    // looked at, so "copy" is answered once and the next new record starts empty again.
    QString textOf(const Db::Bookmark &key)
    {
        if (!key.isValid())
            return std::exchange(copied, Db::Bookmark()).isValid() ? u"copy"_s : QString();
        return stored.at(find(key)).text;
    }

    // A new policy goes first; answers the written policy's key.
    Db::Bookmark write(const Db::Bookmark &key, const QString &text)
    {
        // A stored policy is rewritten where it stands: its key and its place in the list stay the
        // same.
        if (key.isValid()) {
            stored[find(key)].text = text;
            return key;
        }
        // The number comes from the count before the insertion: with two policies stored the first
        // new one is NEW 102, the next NEW 103. The carrier keeps it apart from the ACME policies.
        const Policy added { u"NEW"_s, int(stored.size()) + 100, text };
        // Going first moves the stored policies one place down, so an index noted before the write
        // no longer names the same policy afterwards.
        stored.prepend(added);
        return keyOf(added);
    }

    // An empty caption means a list without an entry for the new record; the first policy is then
    // entry 0.
    QString newRecordCaption() const override { return newCaption; }
    std::optional<QList<RecordListEntry>> readEntries(
        const RecordListEntry *after, int limit) override
    {
        // No value says that the read failed, unlike an empty list, which says that no entries are
        // left.
        if (readFails)
            return std::nullopt;
        QList<RecordListEntry> entries;
        // Reading goes on behind the entry named by its key. With a limit of 2 and ACME 1 as the
        // last one read, `find` gives 0, the loop starts at 1 and answers ACME 2 and ACME 3. A
        // null `after` starts at the top.
        for (qsizetype i = after ? find(after->key) + 1 : 0;
             i < stored.size() && entries.size() < limit; ++i) {
            const Policy &policy = stored.at(i);
            // The order value and the second column stay empty: this source finds its place by the
            // key alone.
            entries.append({ keyOf(policy), policy.carrier + u' ' + QString::number(policy.number),
                QVariant(), QString() });
            // A reload starts from the top again; taking the maximum keeps it from lowering the
            // mark.
            furthestRead = std::max(furthestRead, i + 1);
        }
        return entries;
    }
    void deleteEntry(const Db::Bookmark &key) override { stored.removeAt(find(key)); }
    // The text doubles as the version, so a policy changed elsewhere differs from the version
    // remembered for it. The new record has none.
    QVariant storedVersion(const Db::Bookmark &key) override
    {
        return key.isValid() ? QVariant(stored.at(find(key)).text) : QVariant();
    }
    // Nothing is stored here. The key is only noted, and `textOf` turns it into the copy when the
    // new record is next shown.
    void cloneEntry(const Db::Bookmark &key) override { copied = key; }
};

// A window of policies: the picker, its source and the record shown, whose
// one field is `shown`.
struct Window
{
    // Members are destroyed in reverse order, so the picker goes before the list, the buttons, the
    // source and the record it was given. Keep it declared after them.
    QWidget window;
    QComboBox list;
    QPushButton previous;
    QPushButton next;
    PolicySource source;
    EditedRecord record { u"policy"_s };
    RecordListPicker picker { &list, &previous, &next };
    ScriptedMsgBox boxes;
    QString shown;
    // Makes the write step throw before it reaches the source.
    bool saveFails = false;
    QStringList reported;

    // Policy texts count from 1 and the new record takes entry 0, so entry n shows "policy n"
    // until something is added or deleted. The tests below rely on this for their numbers.
    explicit Window(int policies = 2)
    {
        for (int i = 0; i < policies; ++i)
            source.stored.append({ u"ACME"_s, i + 1, u"policy "_s + QString::number(i + 1) });
        window.setWindowTitle(Title);
        record.dirty().setParent(&window);
        // Both steps ask the picker for its key when they run, not when they are set up, so they
        // act on the entry shown at that moment.
        record.setSteps({
            .show = [this] { shown = source.textOf(picker.shownKey()); },
            .write =
                [this] {
                    // Thrown ahead of the write, so a failed save leaves the stored policies
                    // untouched.
                    if (saveFails)
                        throw SpinologError(3260, u"Locked by another user"_s);
                    // The source makes up the key of a new policy during the write, so it has to
                    // be handed back here. Otherwise the picker would still show a record without
                    // a key, and the next save would add a second policy.
                    picker.recordWritten(source.write(picker.shownKey(), shown));
                },
            .commitPendingEdits = {},
            .save = {},
        });
        // Failures are collected instead of shown, which keeps them out of the prompts the tests
        // count.
        record.setFailureReporter(
            [this](const SpinologError &error) { reported.append(error.description()); });
        picker.setSource(&source);
        picker.setRecord(&record);
        // The picker chooses the entry; loading its content into `shown` is left to the record,
        // reached through this connection.
        QObject::connect(&picker, &RecordListPicker::entryPicked, &record, &EditedRecord::show);
        picker.open();
        record.show();
    }

    // No input widget is involved, so the record has to be told of the change by hand.
    void edit(const QString &text)
    {
        shown = text;
        record.markModified();
    }

    QStringList texts() const
    {
        QStringList result;
        for (const PolicySource::Policy &policy : source.stored)
            result.append(policy.text);
        return result;
    }
};

} // namespace

void tst_RecordListPicker::opensOnTheNewRecord()
{
    Window test;
    // The new record and two policies.
    QCOMPARE(test.list.count(), 3);
    QCOMPARE(test.list.itemText(0), u"New Policy"_s);
    QCOMPARE(test.list.itemText(2), u"ACME 2"_s);
    QCOMPARE(test.list.currentIndex(), 0);
    QVERIFY(!test.picker.showsStored());
    QCOMPARE(test.shown, QString());

    // Changing the index in code stands for the user's pick: the record is loaded before the call
    // returns.
    test.list.setCurrentIndex(2);
    QCOMPARE(test.picker.shownKey(), Db::Bookmark({ u"ACME"_s, 2 }));
    QCOMPARE(test.shown, u"policy 2"_s);
    QVERIFY(test.boxes.shown().isEmpty());
}

void tst_RecordListPicker::stepButtonsFollowTheEntryShown()
{
    Window test;
    QVERIFY(!test.previous.isEnabled());
    QVERIFY(test.next.isEnabled());
    test.next.click();
    test.next.click();
    QCOMPARE(test.list.currentIndex(), 2);
    QCOMPARE(test.shown, u"policy 2"_s);
    QVERIFY(test.previous.isEnabled());
    QVERIFY(!test.next.isEnabled());
    test.previous.click();
    QCOMPARE(test.shown, u"policy 1"_s);
    QVERIFY(test.previous.isEnabled() && test.next.isEnabled());
}

void tst_RecordListPicker::anUnmodifiedRecordIsLeftUnasked()
{
    Window test;
    test.list.setCurrentIndex(1);
    test.next.click();
    QCOMPARE(test.shown, u"policy 2"_s);
    QVERIFY(test.boxes.shown().isEmpty());
}

void tst_RecordListPicker::leavingAModifiedRecord_data()
{
    // The entry edited. The one picked afterwards is entry 2 in each row, so `shownIndex` tells
    // whether the pick went through.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<int>("shownIndex");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<bool>("modified");

    const QStringList unchanged { u"policy 1"_s, u"policy 2"_s };
    // Entry 1 is the policy at index 0 of the source, hence the edited text comes first.
    QTest::newRow("yes saves, then shows the entry picked")
        << 1 << MsgBoxAnswer::Yes << false << 2 << u"policy 2"_s
        << QStringList { u"edited"_s, u"policy 2"_s } << false;
    // The saved new policy is listed first: the one picked moved down.
    QTest::newRow("yes saves a new record, the entry picked moved down")
        << 0 << MsgBoxAnswer::Yes << false << 3 << u"policy 2"_s
        << QStringList { u"edited"_s, u"policy 1"_s, u"policy 2"_s } << false;
    QTest::newRow("yes whose save fails stays on the record")
        << 1 << MsgBoxAnswer::Yes << true << 1 << u"edited"_s << unchanged << true;
    QTest::newRow("no drops the edits")
        << 1 << MsgBoxAnswer::No << false << 2 << u"policy 2"_s << unchanged << false;
    QTest::newRow("cancel stays, and the list goes back")
        << 1 << MsgBoxAnswer::Cancel << false << 1 << u"edited"_s << unchanged << true;
}

void tst_RecordListPicker::leavingAModifiedRecord()
{
    QFETCH(int, from);
    QFETCH(int, answer);
    QFETCH(bool, saveFails);
    QFETCH(int, shownIndex);
    QFETCH(QString, shown);
    QFETCH(QStringList, stored);
    QFETCH(bool, modified);
    Window test;
    test.list.setCurrentIndex(from);
    test.edit(u"edited"_s);
    test.saveFails = saveFails;
    // Has to be set before the pick, since the question is asked while the index is being changed.
    test.boxes.answer(answer);
    // Question, save and loading of the next record all happen within this call.
    test.list.setCurrentIndex(2);

    QCOMPARE(test.boxes.prompts(), QStringList { Question });
    QCOMPARE(
        test.boxes.shown().constFirst().style, MsgBoxStyle::YesNoCancel | MsgBoxStyle::Question);
    // The list has already moved to the picked entry when the question comes up. Its index is
    // therefore checked apart from the picker's own: staying means that both are back on `from`.
    QCOMPARE(test.list.currentIndex(), shownIndex);
    QCOMPARE(test.picker.shownIndex(), shownIndex);
    QCOMPARE(test.shown, shown);
    QCOMPARE(test.texts(), stored);
    QCOMPARE(test.record.isModified(), modified);
    // A failed save is told through the reporter, not as a second prompt.
    QCOMPARE(
        test.reported, saveFails ? QStringList { u"Locked by another user"_s } : QStringList());
}

void tst_RecordListPicker::aQuestionClosedUnansweredStays_data()
{
    QTest::addColumn<bool>("ownQuestion"); // the window's Yes/No, or the picker's Yes/No/Cancel
    QTest::addColumn<UnansweredMsgBox::Dismissal>("dismissal");
    QTest::addColumn<bool>("stepButton"); // the step button, or the list
    using Dismissal = UnansweredMsgBox::Dismissal;
    // Two questions, two ways of closing and two ways of picking: eight rows, each named after its
    // values.
    for (const bool own : { false, true }) {
        for (const Dismissal dismissal : { Dismissal::EscapeKey, Dismissal::CloseBox }) {
            for (const bool step : { false, true }) {
                const QString name = u"%1, %2, %3"_s.arg(own ? u"Yes/No"_s : u"Yes/No/Cancel"_s,
                    dismissal == Dismissal::EscapeKey ? u"Esc"_s : u"close box"_s,
                    step ? u"step button"_s : u"list"_s);
                QTest::newRow(qPrintable(name)) << own << dismissal << step;
            }
        }
    }
}

void tst_RecordListPicker::aQuestionClosedUnansweredStays()
{
    // Every way of picking another entry asks, and the real box closed
    // without an answer keeps the record shown with its edits.
    QFETCH(bool, ownQuestion);
    QFETCH(UnansweredMsgBox::Dismissal, dismissal);
    QFETCH(bool, stepButton);
    Window test;
    // The window's own question offers no Cancel, so closing its box must not be taken for a No
    // that drops the edits.
    if (ownQuestion)
        test.picker.setQuestion([&test] { return test.record.dirty().QuerySaveChanges(); });
    test.list.setCurrentIndex(1);
    test.edit(u"edited"_s);
    {
        UnansweredMsgBox real(dismissal);
        if (stepButton)
            test.next.click();
        else
            test.list.setCurrentIndex(2);
        // Exactly one prompt: putting the list back on entry 1 is itself a change of index and
        // must not ask again.
        QCOMPARE(real.prompts().size(), 1);
        // The buttons show which of the two questions was asked.
        QCOMPARE(real.buttons().constFirst(),
            ownQuestion ? QMessageBox::Yes | QMessageBox::No
                        : QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    QCOMPARE(test.list.currentIndex(), 1);
    QCOMPARE(test.picker.shownIndex(), 1);
    QCOMPARE(test.shown, u"edited"_s);
    QVERIFY(test.record.isModified());
    QCOMPARE(test.texts(), (QStringList { u"policy 1"_s, u"policy 2"_s }));
}

void tst_RecordListPicker::aNewRecordAsksTheWindowsOwnQuestion()
{
    Window test;
    test.picker.setQuestion([&test] { return test.record.dirty().QuerySaveChanges(); });
    test.list.setCurrentIndex(2);
    test.edit(u"edited"_s);
    test.boxes.answer(MsgBoxAnswer::Yes);
    QVERIFY(test.picker.newRecord());
    // The window's own question leaves out the title, which tells it from the picker's.
    QCOMPARE(test.boxes.prompts(), QStringList { u"Would you like to save your changes?"_s });
    QCOMPARE(test.boxes.shown().constFirst().style, MsgBoxStyle::YesNo);
    // Entry 2 is the second policy, so Yes wrote the edit there before the new record came up.
    QCOMPARE(test.texts(), (QStringList { u"policy 1"_s, u"edited"_s }));
    QCOMPARE(test.list.currentIndex(), 0);
}

void tst_RecordListPicker::newRecordAsksAndStartsAfresh_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("moved");
    // Saving a stored policy rewrites it and leaves three entries. Saving the new record adds a
    // policy: two, the one just written and a fresh new record make four.
    QTest::addColumn<int>("listed");
    QTest::newRow("from a stored record, saved") << 2 << MsgBoxAnswer::Yes << true << 3;
    QTest::newRow("the new record again, saved first") << 0 << MsgBoxAnswer::Yes << true << 4;
    QTest::newRow("the new record again, edits dropped") << 0 << MsgBoxAnswer::No << true << 3;
    QTest::newRow("cancelled") << 2 << MsgBoxAnswer::Cancel << false << 3;
}

void tst_RecordListPicker::newRecordAsksAndStartsAfresh()
{
    QFETCH(int, from);
    QFETCH(int, answer);
    QFETCH(bool, moved);
    QFETCH(int, listed);
    Window test;
    test.list.setCurrentIndex(from);
    test.edit(u"edited"_s);
    test.boxes.answer(answer);
    QCOMPARE(test.picker.newRecord(), moved);
    QCOMPARE(test.boxes.prompts(), QStringList { Question });
    QCOMPARE(test.list.count(), listed);
    QCOMPARE(test.list.currentIndex(), moved ? 0 : from);
    // With the edits dropped from entry 0 the index is 0 before and after, so only the emptied
    // field proves that a fresh record was started.
    QCOMPARE(test.shown, moved ? QString() : u"edited"_s);
    QCOMPARE(test.record.isModified(), !moved);
}

void tst_RecordListPicker::copyOfTheStoredRecord()
{
    Window test;
    // Only a stored record is copied.
    QVERIFY(!test.picker.cloneRecord());
    test.list.setCurrentIndex(1);
    QVERIFY(test.picker.cloneRecord());
    // Already taken: the new record was shown within `cloneRecord`, and loading it used up the
    // noted key.
    QCOMPARE(test.source.copied, Db::Bookmark());
    QCOMPARE(test.list.currentIndex(), 0);
    QCOMPARE(test.shown, u"copy"_s);
    // The copy is a record to be stored.
    QVERIFY(test.record.isModified());

    // A source with neither a caption nor policies has no new record to go to and no stored one to
    // copy.
    PolicySource other;
    other.newCaption.clear();
    test.picker.setSource(&other);
    test.picker.open();
    QVERIFY(!test.picker.newRecord());
    QVERIFY(!test.picker.cloneRecord());
}

void tst_RecordListPicker::deleteShowsANeighbour_data()
{
    QTest::addColumn<bool>("newEntry");
    QTest::addColumn<int>("policies");
    // An index in the list, not in the source: with the new record listed, 2 is policy 2; without
    // it, 0 is policy 1.
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("shownIndex");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a middle one: the one after it moves up")
        << true << 3 << 2 << 2 << u"policy 3"_s;
    // Entry 3 is gone and nothing follows it, so the picker steps back to 2.
    QTest::newRow("the last: the one above") << true << 3 << 3 << 2 << u"policy 2"_s;
    QTest::newRow("the only one: the new record") << true << 1 << 1 << 0 << QString();
    QTest::newRow("the only one, no new record: none") << false << 1 << 0 << -1 << QString();
}

void tst_RecordListPicker::deleteShowsANeighbour()
{
    QFETCH(bool, newEntry);
    QFETCH(int, policies);
    QFETCH(int, deleted);
    QFETCH(int, shownIndex);
    QFETCH(QString, shown);
    Window test(policies);
    if (!newEntry) {
        // The window was opened with the new record listed; the list must be opened again for the
        // missing caption to count.
        test.source.newCaption.clear();
        test.picker.open();
    }
    // Nothing is deleted while the new record shows.
    if (newEntry)
        QVERIFY(!test.picker.deleteRecord());
    test.list.setCurrentIndex(deleted);
    // Edited first, so that a question would have a reason to come up if deleting asked one.
    test.edit(u"edited"_s);
    QVERIFY(test.picker.deleteRecord());
    QCOMPARE(test.source.stored.size(), policies - 1);
    QCOMPARE(test.list.count(), policies - 1 + (newEntry ? 1 : 0));
    QCOMPARE(test.list.currentIndex(), shownIndex);
    QCOMPARE(test.shown, shown);
    // The deleted record's edits went with it, unasked.
    QVERIFY(!test.record.isModified());
    QVERIFY(test.boxes.shown().isEmpty());
}

void tst_RecordListPicker::aSecondSaveRewritesTheWrittenRecord()
{
    Window test;
    test.edit(u"first"_s);
    QVERIFY(test.record.save());
    QCOMPARE(test.list.count(), 4);
    // The written policy is listed first, right behind the new record, and the picker moves from
    // entry 0 to it.
    QCOMPARE(test.list.currentIndex(), 1);
    QVERIFY(test.picker.showsStored());
    QVERIFY(test.previous.isEnabled());
    test.edit(u"second"_s);
    QVERIFY(test.record.save());
    // Three texts, not four: the second save used the key handed back by the first.
    QCOMPARE(test.texts(), (QStringList { u"second"_s, u"policy 1"_s, u"policy 2"_s }));
}

void tst_RecordListPicker::anUnreadListStaysAsItWas()
{
    Window test;
    // With the source emptied, the captions checked below can only come from the earlier read.
    test.source.stored.clear();
    test.source.readFails = true;
    QVERIFY(!test.picker.reload());
    QCOMPARE(test.list.count(), 3);
    QCOMPARE(test.list.itemText(1), u"ACME 1"_s);
}

void tst_RecordListPicker::listIsAsWideAsItsLongestEntry()
{
    // A long list is not measured entry by entry, yet no entry is cut: the
    // box is at least as wide as one that measured every entry, also one
    // read as the drop-down is scrolled.
    Window test(300);
    // Set after the window has opened, hence the reload. The carrier is part of both key and
    // caption, and this one is far longer than the others.
    test.source.stored[150].carrier = u"Mutual Assurance of the Northern Counties"_s;
    test.picker.reload();
    test.list.show();
    test.list.showPopup();
    // Entries not read yet are missing from `count()` and would be left out of the comparison.
    pressEndUntilAllListed(*test.list.view());
    test.list.hidePopup();
    // The yardstick: a plain box holding the same captions.
    QComboBox measured;
    for (int i = 0; i < test.list.count(); ++i)
        measured.addItem(test.list.itemText(i));
    QVERIFY2(test.list.sizeHint().width() >= measured.sizeHint().width(),
        qPrintable(
            u"%1 < %2"_s.arg(test.list.sizeHint().width()).arg(measured.sizeHint().width())));
    // The new record and all 300 policies, so the long caption was among those measured.
    QCOMPARE(test.list.count(), 301);
}

// A long list reads what is looked at: the first entries when it opens, the
// others as its drop-down is scrolled to them. An entry read late is picked
// as any other, by the keys of the drop-down, and shows its own record.
void tst_RecordListPicker::aLongListIsReadAsItIsScrolled()
{
    Window test(300);
    // Only that opening stops short of the end is checked, not how much it reads.
    QVERIFY2(test.source.furthestRead < 300,
        qPrintable(u"%1 of 300 read on opening"_s.arg(test.source.furthestRead)));
    QVERIFY(test.list.count() < 301);
    test.list.show();
    test.list.showPopup();
    QAbstractItemView *dropDown = test.list.view();
    QCOMPARE(pressEndUntilAllListed(*dropDown), 301);
    QCOMPARE(test.source.furthestRead, 300);
    // End leaves the drop-down on entry 300; twenty steps up lead to 280, which Return picks.
    for (int up = 0; up < 20; ++up)
        QTest::keyClick(dropDown, Qt::Key_Up);
    QTest::keyClick(dropDown, Qt::Key_Return);
    QCOMPARE(test.list.currentIndex(), 280);
    QCOMPARE(test.picker.shownKey(), Db::Bookmark({ u"ACME"_s, 280 }));
    QCOMPARE(test.shown, u"policy 280"_s);
    QVERIFY(test.next.isEnabled());
}

struct KeysCase
{
    QList<Qt::Key> keys;
    int shown; // the entry, 0 the new policy
};
// Lets the table of test rows hold the struct as one column.
Q_DECLARE_METATYPE(KeysCase)

void tst_RecordListPicker::keysReachEntriesNotYetRead_data()
{
    QTest::addColumn<KeysCase>("test");
    QTest::newRow("End shows the oldest") << KeysCase { { Qt::Key_End }, 300 };
    // Round brackets make a list of 120 Down keys. Starting from the new record at 0, they end on
    // entry 120.
    QTest::newRow("Down steps past the entries read at first")
        << KeysCase { QList<Qt::Key>(120, Qt::Key_Down), 120 };
    QTest::newRow("Up from the oldest") << KeysCase { { Qt::Key_End, Qt::Key_Up }, 299 };
}

// The closed list box and its step buttons go on into entries not read yet
// as if every entry were listed.
void tst_RecordListPicker::keysReachEntriesNotYetRead()
{
    QFETCH(KeysCase, test);
    Window window(300);
    window.list.show();
    window.list.setFocus();
    // In a closed list box each key picks an entry at once. Nothing is edited, so no question
    // interrupts the steps.
    for (Qt::Key key : std::as_const(test.keys))
        QTest::keyClick(&window.list, key);
    QCOMPARE(window.list.currentIndex(), test.shown);
    QCOMPARE(window.shown, u"policy "_s + QString::number(test.shown));
    QCOMPARE(window.next.isEnabled(), test.shown < 300);
    // One step back from a late entry must also work: from 300 to policy 299, from 120 to 119.
    window.previous.click();
    QCOMPARE(window.shown, u"policy "_s + QString::number(test.shown - 1));
}

struct ElsewhereCase
{
    bool mergesColumns;
    // The check the record is expected to choose, given `mergesColumns`.
    EditedRecord::ChangeCheck check;
    bool saved;
};
Q_DECLARE_METATYPE(ElsewhereCase)

void tst_RecordListPicker::saveOverAnotherWorkstationsSave_data()
{
    QTest::addColumn<ElsewhereCase>("test");
    QTest::newRow("a record kept whole is refused")
        << ElsewhereCase { false, EditedRecord::ChangeCheck::StoredVersion, false };
    // Its write merges by column: the version is not the measure.
    QTest::newRow("a record that merges its columns compares no version")
        << ElsewhereCase { true, EditedRecord::ChangeCheck::ColumnMerge, true };
}

void tst_RecordListPicker::saveOverAnotherWorkstationsSave()
{
    QFETCH(ElsewhereCase, test);
    Window window;
    if (test.mergesColumns)
        window.record.setMergesColumns();
    QCOMPARE(window.record.changeCheck(), test.check);
    window.next.click();
    // The window's show step remembers no version, so it is done here, while the stored text is
    // still "policy 1".
    window.picker.rememberShownVersion(window.source.storedVersion(window.picker.shownKey()));
    // Changed behind the picker's back: the stored version is now "elsewhere", no longer the one
    // remembered.
    window.source.stored[0].text = u"elsewhere"_s;
    window.edit(u"edited"_s);

    QCOMPARE(window.record.save(), test.saved);
    QCOMPARE(window.record.isModified(), !test.saved);
    // A refused save leaves the other workstation's text in place; a merging record writes its own
    // over it.
    QCOMPARE(window.texts().constFirst(), test.saved ? u"edited"_s : u"elsewhere"_s);
    // The refusal is told in a message box, with the edits kept on the record.
    QCOMPARE(window.boxes.prompts(),
        test.saved ? QStringList()
                   : QStringList { u"This record was changed on another workstation since you "
                                   "opened it. Your changes were not saved and are still shown; "
                                   "Undo shows the other workstation's version."_s });
}

// The test class is declared in a source file, so its generated meta-object code has to be
// included here, after the class.
QTEST_MAIN(tst_RecordListPicker)
#include "tst_recordlistpicker.moc"
