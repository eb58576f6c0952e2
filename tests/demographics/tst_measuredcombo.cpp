// SPDX-License-Identifier: GPL-2.0-or-later
#include "demographics/measuredcombo.h"
#include "demographics/typedtextcombo.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

// The lists whose measures are kept for the session measure as a plain list
// with the same entries, font and settings, whatever lists were measured
// before them.
class tst_MeasuredCombo : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with the test of the same name by its _data suffix and runs that test
    // once for each row.
    void measuresAsAPlainList_data();
    void measuresAsAPlainList();
    void typedTextIsEditableWithoutCompletion();
};

namespace {

enum class Change { None, EntryAdded, EntryRemoved, BiggerFont, Editable, MinimumLength };

// Takes the base class, so that a kept-measure list and a plain one go through exactly the same
// calls.
void apply(QComboBox &list, Change change)
{
    switch (change) {
    case Change::None:
        break;
    case Change::EntryAdded:
        list.addItem(u"A much longer entry than the others"_s);
        break;
    case Change::EntryRemoved:
        // Removes by position: with the five entries of its row, index 4, the wide one added last.
        list.removeItem(list.count() - 1);
        break;
    case Change::BiggerFont: {
        QFont font = list.font();
        // Needs a font sized in points: pointSize() is -1 for one sized in pixels, which would
        // give 5 here.
        font.setPointSize(font.pointSize() + 6);
        list.setFont(font);
        break;
    }
    case Change::Editable:
        list.setEditable(true);
        break;
    case Change::MinimumLength:
        list.setMinimumContentsLength(30);
        break;
    }
}

} // namespace

// Lets QFETCH and addColumn carry the enum in a QVariant. The macro has to stand at global scope,
// hence outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)

void tst_MeasuredCombo::measuresAsAPlainList_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<Change>("change");
    const QStringList states { u"AK"_s, u"AL"_s, u"AZ"_s, u"WY"_s };
    const QStringList messages { u"1"_s, u"2"_s, u"3"_s };
    QTest::newRow("states") << states << Change::None;
    QTest::newRow("an entry added") << states << Change::EntryAdded;
    // The removed entry is wider than the two-letter ones left, so a width kept from before the
    // removal would show up as a difference.
    QTest::newRow("the widest entry removed")
        << (states + QStringList { u"Wide entry"_s }) << Change::EntryRemoved;
    QTest::newRow("a bigger font") << states << Change::BiggerFont;
    QTest::newRow("made editable") << messages << Change::Editable;
    QTest::newRow("a minimum length") << messages << Change::MinimumLength;
    QTest::newRow("no entries") << QStringList() << Change::None;
}

void tst_MeasuredCombo::measuresAsAPlainList()
{
    QFETCH(QStringList, entries);
    QFETCH(Change, change);
    // Measured before and after the change, then shown, as a window lays
    // out its lists.
    QWidget window;
    auto *measured = new MeasuredCombo(&window);
    auto *plain = new QComboBox(&window);
    for (QComboBox *list : { static_cast<QComboBox *>(measured), plain }) {
        list->addItems(entries);
        // Called for their effect: QComboBox keeps its computed hints, so the change below has to
        // make both lists drop a measure already taken.
        list->sizeHint();
        list->minimumSizeHint();
    }
    apply(*measured, change);
    apply(*plain, change);
    QCOMPARE(measured->sizeHint(), plain->sizeHint());
    QCOMPARE(measured->minimumSizeHint(), plain->minimumSizeHint());
    // By default a QComboBox works out its size from its contents again on first show, so the
    // hints are compared once more afterwards.
    window.show();
    QCOMPARE(measured->sizeHint(), plain->sizeHint());
    QCOMPARE(measured->minimumSizeHint(), plain->minimumSizeHint());

    // Another window's list measures as a plain list made in the same way,
    // whatever the lists before it measured.
    MeasuredCombo another;
    QComboBox anotherPlain;
    // Here the change comes before the first measuring, the reverse of the pair above.
    for (QComboBox *list : { static_cast<QComboBox *>(&another), &anotherPlain }) {
        list->addItems(entries);
        apply(*list, change);
    }
    QCOMPARE(another.sizeHint(), anotherPlain.sizeHint());
    QCOMPARE(another.minimumSizeHint(), anotherPlain.minimumSizeHint());
}

void tst_MeasuredCombo::typedTextIsEditableWithoutCompletion()
{
    TypedTextCombo typed;
    typed.addItems({ u"Mr."_s, u"Mrs."_s });
    QVERIFY(typed.isEditable());
    // The check above returns on failure, which matters here because lineEdit() is null for a list
    // that isn't editable.
    QVERIFY(!typed.lineEdit()->completer());
    QVERIFY(!typed.completer());
    // Measured as a plain list made editable.
    QComboBox plain;
    plain.addItems({ u"Mr."_s, u"Mrs."_s });
    plain.setEditable(true);
    // setEditable(true) gives a QComboBox a completer of its own; removing it matches the typed
    // list's settings.
    plain.setCompleter(nullptr);
    QCOMPARE(typed.sizeHint(), plain.sizeHint());
    QCOMPARE(typed.minimumSizeHint(), plain.minimumSizeHint());
}

QTEST_MAIN(tst_MeasuredCombo)
#include "tst_measuredcombo.moc"
