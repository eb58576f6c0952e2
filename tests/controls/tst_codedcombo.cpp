// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/clsactionstatus.h"
#include "controls/clsaliasbillcycle.h"
#include "controls/clsaliaschampusbranch.h"
#include "controls/clsaliaschampusnonavail.h"
#include "controls/clsaliaschampusprogind.h"
#include "controls/clsaliaschampusstatus.h"
#include "controls/clsaliasclaimformtype.h"
#include "controls/clsaliasdiscounttrans.h"
#include "controls/clsaliaslatenotice.h"
#include "controls/clsaliasmailnonassignto.h"
#include "controls/clsaliasmarital.h"
#include "controls/clsaliasnatureofillness.h"
#include "controls/clsaliasnewcharges.h"
#include "controls/clsaliaspatientsignature.h"
#include "controls/clsaliasreceipt.h"
#include "controls/clsaliasreltoinsured.h"
#include "controls/clsaliassex.h"
#include "controls/clsaliasstatementtype.h"
#include "controls/clsaliassymptomindicator.h"
#include "controls/clsfdlookahead.h"
#include "controls/clspatientrace.h"
#include "controls/clspatientstatus.h"
#include "controls/clsvisitstatus.h"

#include "platform/error/spinologerror.h"

#include <QComboBox>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One integer-coded list class behind a uniform face.
struct IntList
{
    // Appends the list's texts to the box and ties the object to it; integerLists() calls this
    // before set, since it reads every result from the box.
    std::function<void(QComboBox *)> bind;
    // Takes an optional code, where std::nullopt means "select nothing" and is a different request
    // from code 0.
    std::function<void(std::optional<qint16>)> set;
    std::function<std::optional<qint16>()> get;
    // The pointer is type-erased, but shared_ptr<void> keeps the deleter of the concrete class, so
    // the object is still destroyed correctly.
    std::shared_ptr<void> object;
};

// Adapts a class that has setCombo(), setValue() and Value(). Each lambda copies the shared_ptr,
// so the object lives as long as any one of them and no reference to a local is left behind.
template<class T> IntList intList()
{
    auto object = std::make_shared<T>();
    return { [object](QComboBox *combo) { object->setCombo(combo); },
        [object](std::optional<qint16> code) { object->setValue(code); },
        [object] { return object->Value(); }, object };
}

// This class names its accessors setMinutes() and Minutes(), so the general template would not
// compile for it. The specialization has to stand before intListNamed(), which is the first place
// to use it.
template<> IntList intList<clsFDLookAhead>()
{
    auto object = std::make_shared<clsFDLookAhead>();
    return { [object](QComboBox *combo) { object->setCombo(combo); },
        [object](std::optional<qint16> code) { object->setMinutes(code); },
        [object] { return object->Minutes(); }, object };
}

// Turns the class name in a data row into a fresh object, because a QTest column can carry a
// string but not a type. A class added to integerLists_data() needs an entry here too.
IntList intListNamed(const QString &name)
{
    // The table is built once and holds factories, not objects, so no row sees the selection that
    // another row left behind.
    static const QHash<QString, std::function<IntList()>> factories {
        { u"clsAliasStatementType"_s, intList<clsAliasStatementType> },
        { u"clsAliasLateNotice"_s, intList<clsAliasLateNotice> },
        { u"clsAliasReceipt"_s, intList<clsAliasReceipt> },
        { u"clsAliasDiscountTrans"_s, intList<clsAliasDiscountTrans> },
        { u"clsAliasRelToInsured"_s, intList<clsAliasRelToInsured> },
        { u"clsFDLookAhead"_s, intList<clsFDLookAhead> },
        { u"clsVisitStatus"_s, intList<clsVisitStatus> },
        { u"clsAliasBillCycle"_s, intList<clsAliasBillCycle> },
        { u"clsAliasNewCharges"_s, intList<clsAliasNewCharges> },
        { u"clsAliasPatientSignature"_s, intList<clsAliasPatientSignature> },
        { u"clsAliasClaimFormType"_s, intList<clsAliasClaimFormType> },
        { u"clsAliasNatureOfIllness"_s, intList<clsAliasNatureOfIllness> },
        { u"clsAliasSymptomIndicator"_s, intList<clsAliasSymptomIndicator> },
        { u"clsAliasChampusBranch"_s, intList<clsAliasChampusBranch> },
        { u"clsAliasChampusNonAvail"_s, intList<clsAliasChampusNonAvail> },
        { u"clsAliasChampusProgInd"_s, intList<clsAliasChampusProgInd> },
        { u"clsAliasChampusStatus"_s, intList<clsAliasChampusStatus> },
    };
    // For a name that is not in the table, value() returns an empty std::function, and calling
    // that throws std::bad_function_call.
    return factories.value(name)();
}

QStringList itemsOf(const QComboBox &combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items.append(combo.itemText(i));
    return items;
}

// For lists whose first item is blank with code 0. The named texts then start at code 1, so code
// and position are the same number: "Acute" is item 1 with code 1.
QStringList blankFirst(const QStringList &texts)
{
    return QStringList { QString() } + texts;
}

} // namespace

// Checks the list classes against real combo boxes. Most of the work is table-driven: QTest runs
// each X_data() slot first and then X() once per row. The single tests after them cover rules that
// differ from class to class, above all what an unknown code does. Each test makes its own objects
// and boxes, so the tests do not depend on their order.
class tst_CodedCombo : public QObject
{
    Q_OBJECT

private slots:
    void integerLists_data();
    void integerLists();
    void textCodeLists_data();
    void textCodeLists();
    void itemTextLists_data();
    void itemTextLists();
    void bindingTwiceAppendsTwice();
    void statementType();
    void lateNotice();
    void lookAheadUnknownMinutesSelectNone();
    void visitStatusSkipsOneAndTwo();
    void keyedText();
    void sexCodesAreExact();
    void maritalReadsTheShownText();
    void patientStatus();
    void actionStatusWithoutACombo();
    void actionStatusWithACombo();
};

// In each row, texts and codes run in parallel: codes[i] belongs to texts[i], so both need the
// same length. The foreign code has to be absent from codes and fit in a qint16.
void tst_CodedCombo::integerLists_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("texts"); // in list order
    QTest::addColumn<QList<int>>("codes"); // the code of each item
    QTest::addColumn<int>("foreignCode"); // a code the list does not have

    const QList<int> position4 { 0, 1, 2, 3 };
    // Here the code is not the position: "Never" has code 0 but is item 1, and "Always" has code 1
    // but is item 0. A class that used the code as an index would fail this row.
    QTest::newRow("clsAliasStatementType")
        << "clsAliasStatementType" << QStringList { "Always", "Never", "Minimum Due" }
        << QList<int> { 1, 0, 2 } << 5;
    QTest::newRow("clsAliasLateNotice")
        << "clsAliasLateNotice" << QStringList { "Normal", "Gentle", "Persistent", "None" }
        << position4 << -5; // taken as 0
    QTest::newRow("clsAliasReceipt") << "clsAliasReceipt" << QStringList { "Yes", "Payment", "No" }
                                     << QList<int> { 1, 2, 0 } << 3;
    QTest::newRow("clsAliasDiscountTrans")
        << "clsAliasDiscountTrans" << QStringList { "Patient", "Insurance", "Both" }
        << QList<int> { 0, 1, 2 } << 3;
    QTest::newRow("clsAliasRelToInsured")
        << "clsAliasRelToInsured" << QStringList { "Self", "Spouse", "Child", "Other" } << position4
        << 4;
    // The codes are minutes, apart from their order: "All Day" stands second with 600. The foreign
    // code 90 lies between 60 and 120, which shows that no rounding to a neighbour takes place.
    QTest::newRow("clsFDLookAhead") << "clsFDLookAhead"
                                    << QStringList { "None", "All Day", "15 minutes", "30 minutes",
                                           "45 minutes", "1 hour", "2 hours", "3 hours", "4 hours" }
                                    << QList<int> { 0, 600, 15, 30, 45, 60, 120, 180, 240 } << 90;
    // Codes 1 and 2 are a gap, so from the second item on the code is the position plus two:
    // "Reschedule" is item 1 with code 3.
    QTest::newRow("clsVisitStatus")
        << "clsVisitStatus" << QStringList { "Open", "Reschedule", "Missed", "Staff Error" }
        << QList<int> { 0, 3, 4, 5 } << 2;
    // With no code 0, each code is its position plus one: "Hold" is item 3 with code 4.
    QTest::newRow("clsAliasBillCycle")
        << "clsAliasBillCycle" << QStringList { "Carrier", "Visit", "Demand", "Hold" }
        << QList<int> { 1, 2, 3, 4 } << 5;
    QTest::newRow("clsAliasNewCharges")
        << "clsAliasNewCharges" << QStringList { "Yes", "No" } << QList<int> { 1, 2 } << 3;
    QTest::newRow("clsAliasPatientSignature")
        << "clsAliasPatientSignature" << QStringList { "Electronic", "On File", "Original" }
        << QList<int> { 1, 2, 3 } << 4;
    QTest::newRow("clsAliasClaimFormType")
        << "clsAliasClaimFormType"
        << QStringList { "HCFA 1500", "NSF (Obsoleted)", "Internet Disk Image", "New York C4",
               "No Print", QStringLiteral(u"PC-ACE Pro32\u00ae 1.51.0.300"), "Claim Services" }
        << QList<int> { 0, 1, 2, 3, 4, 5, 6 } << 9;
    QTest::newRow("clsAliasNatureOfIllness")
        << "clsAliasNatureOfIllness"
        << blankFirst({ "Acute", "Chronic", "Recurrence", "Manifestation", "Acute Exacerbation" })
        << QList<int> { 0, 1, 2, 3, 4, 5 } << 6;
    QTest::newRow("clsAliasSymptomIndicator")
        << "clsAliasSymptomIndicator" << blankFirst({ "Illness", "LMP" }) << QList<int> { 0, 1, 2 }
        << 3;
    QTest::newRow("clsAliasChampusBranch")
        << "clsAliasChampusBranch"
        << blankFirst({ "Army", "Air Force", "Marines", "Navy", "Coast Guard",
               "Public Health Service", "NOAA", "CHAMPVA" })
        << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8 } << 9;
    QTest::newRow("clsAliasChampusNonAvail")
        << "clsAliasChampusNonAvail"
        << blankFirst({ "Non-Availablility Statement has been obtained",
               "Non-Availablility Statement not necessary",
               "Other carrier has paid at least 75% of the claim" })
        << QList<int> { 0, 1, 2, 3 } << 4;
    // The blank and three relations come before the children, so the code for n children is n + 3:
    // "9 Children" has code 12.
    QTest::newRow("clsAliasChampusProgInd")
        << "clsAliasChampusProgInd"
        << blankFirst({ "Sponsor", "Spouse", "Widow", "1 Child", "2 Children", "3 Children",
               "4 Children", "5 Children", "6 Children", "7 Children", "8 Children", "9 Children" })
        << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 } << 13;
    QTest::newRow("clsAliasChampusStatus")
        << "clsAliasChampusStatus"
        << blankFirst({ "Active Duty", "Recalled to Active Duty", "Civilian", "Deceased",
               "Former Member", "Medal of Honor", "Permanently Disabled",
               "Academy Student / Navy OCS", "100% Disabled", "National Guard", "Temporary Disable",
               "Retired", "Foreign Military(NATO)", "Reserves", "Other", "Unknown" })
        << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 } << 17;
}

// Takes one class through its life: bind, set each code, let the box change by itself, set a
// foreign code, then clear.
void tst_CodedCombo::integerLists()
{
    QFETCH(QString, name);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, codes);
    QFETCH(int, foreignCode);

    IntList list = intListNamed(name);
    QComboBox combo;
    list.bind(&combo);
    QCOMPARE(itemsOf(combo), texts);
    // QComboBox selects the first item by itself when items are added to an empty box, so binding
    // has to end with the selection cleared.
    QCOMPARE(combo.currentIndex(), -1);
    // This tests whether the optional holds a value, not whether the value is zero; code 0 is a
    // real entry in many of these lists.
    QVERIFY2(!list.get(), "nothing selected is no code");

    // Goes through the codes in list order, so the last item is left selected when the loop ends.
    for (int i = 0; i < codes.size(); ++i) {
        list.set(qint16(codes.at(i)));
        QCOMPARE(combo.currentIndex(), i);
        QCOMPARE(combo.currentText(), texts.at(i));
        QCOMPARE(list.get(), std::optional<qint16>(qint16(codes.at(i))));
    }
    // The user's choice reads back as its code.
    combo.setCurrentIndex(0);
    // The box was moved without telling the list object. A class that remembered the last code
    // set, instead of reading the box, would still give codes.last() here.
    QCOMPARE(list.get(), std::optional<qint16>(qint16(codes.first())));

    const int before = combo.currentIndex();
    // A code outside the list must neither throw nor clear the box; clearing is reserved for
    // std::nullopt, which comes next.
    list.set(qint16(foreignCode));
    if (name == QLatin1String("clsAliasLateNotice") || name == QLatin1String("clsFDLookAhead"))
        QCOMPARE(combo.currentIndex(), 0); // taken as the first item
    else
        QCOMPARE(combo.currentIndex(), before);

    list.set(std::nullopt);
    QCOMPARE(combo.currentIndex(), -1);
    QVERIFY(!list.get());
}

// For lists whose codes are short strings. Texts and codes are again matched by position, so
// "Subscriber" at 2 goes with "SUB".
void tst_CodedCombo::textCodeLists_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("codes");

    QTest::newRow("clsAliasSex") << "clsAliasSex" << QStringList { "Female", "Male" }
                                 << QStringList { "F", "M" };
    QTest::newRow("clsAliasMailNonAssignTo")
        << "clsAliasMailNonAssignTo" << QStringList { "Carrier", "Patient", "Subscriber", "None" }
        << QStringList { "INS", "PAT", "SUB", "NOT" };
}

// Both objects are created, but only the one the row names is bound and used; the lambdas give the
// two classes one face.
void tst_CodedCombo::textCodeLists()
{
    QFETCH(QString, name);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, codes);

    clsAliasSex sex;
    clsAliasMailNonAssignTo mail;
    // Every name other than clsAliasSex ends up at the mail list, so a third class would need more
    // than a new data row.
    const bool isSex = name == QLatin1String("clsAliasSex");
    QComboBox combo;
    const auto set = [&](const QString &code) { isSex ? sex.setValue(code) : mail.setValue(code); };
    const auto get = [&] { return isSex ? sex.Value() : mail.Value(); };
    isSex ? sex.setCombo(&combo) : mail.setCombo(&combo);

    QCOMPARE(itemsOf(combo), texts);
    // These classes report "nothing selected" as an empty string, where the integer lists use an
    // empty optional.
    QCOMPARE(get(), QString());
    for (int i = 0; i < codes.size(); ++i) {
        set(codes.at(i));
        QCOMPARE(combo.currentIndex(), i);
        QCOMPARE(get(), codes.at(i));
    }
    set(u"XYZ"_s);
    // The loop left the last item selected and an unknown code keeps it: index 1 for the sex list,
    // index 3 for the mail list.
    QCOMPARE(combo.currentIndex(), codes.size() - 1);
    set(QString());
    // An empty string is not treated as one more unknown code: it clears the selection.
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(get(), QString());
}

// In these two lists the item text is itself the code, so there is no separate codes column.
void tst_CodedCombo::itemTextLists_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("clsAliasMarital")
        << "clsAliasMarital" << QStringList { "Single", "Married", "Divorced", "Widow", "Widower" };
    QTest::newRow("clsPatientRace")
        << "clsPatientRace"
        << QStringList { "Afro Amer", "Caucasian", "Hispanic", "Nat Amer", "Oriental", "Other" };
}

void tst_CodedCombo::itemTextLists()
{
    QFETCH(QString, name);
    QFETCH(QStringList, texts);

    clsAliasMarital marital;
    clsPatientRace race;
    const bool isMarital = name == QLatin1String("clsAliasMarital");
    QComboBox combo;
    isMarital ? marital.setCombo(&combo) : race.setCombo(&combo);
    const auto set
        = [&](const QString &text) { isMarital ? marital.setValue(text) : race.setValue(text); };
    const auto get = [&] { return isMarital ? marital.Value() : race.Value(); };

    QCOMPARE(itemsOf(combo), texts);
    for (int i = 0; i < texts.size(); ++i) {
        set(texts.at(i));
        QCOMPARE(combo.currentIndex(), i);
        QCOMPARE(get(), texts.at(i));
    }
    set(texts.first().toLower()); // case counts
    // "single" does not match "Single", so it counts as unknown and the selection stays where the
    // loop left it: item 4 of the marital list or item 5 of the race list.
    QCOMPARE(combo.currentIndex(), texts.size() - 1);
    set(QString());
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(get(), QString());
}

// setCombo() appends and does not empty the box first, so a caller that binds the same box again
// gets every item twice.
void tst_CodedCombo::bindingTwiceAppendsTwice()
{
    clsAliasNewCharges charges;
    QComboBox combo;
    charges.setCombo(&combo);
    charges.setCombo(&combo);
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    QCOMPARE(itemsOf(combo), (QStringList { "Yes", "No", "Yes", "No" }));
}

// Covers the lookups between code and text, which go by code and not by the order shown in the
// box.
void tst_CodedCombo::statementType()
{
    clsAliasStatementType statement;
    QComboBox combo;
    statement.setCombo(&combo);
    statement.setValue(0);
    QCOMPARE(combo.currentIndex(), 1);
    QCOMPARE(combo.currentText(), u"Never"_s);
    QCOMPARE(statement.ValueToAlias(0), u"Never"_s);
    QCOMPARE(statement.ValueToAlias(1), u"Always"_s);
    QCOMPARE(statement.ValueToAlias(2), u"Minimum Due"_s);
    QCOMPARE(statement.ValueToAlias(3), QString());
    QCOMPARE(statement.count(), 3);
    QCOMPARE(statement.AliasToValue(u"Always"_s), 1);
    QCOMPARE(statement.AliasToValue(u"Minimum Due"_s), 2);
    // The lookup is case-sensitive. A text without a match gives 0, which is also the code of
    // "Never", so the result alone does not tell the two apart.
    QCOMPARE(statement.AliasToValue(u"always"_s), 0);
    QCOMPARE(statement.AliasString(2), u"Minimum Due"_s);
    // Position 3 is one past the end and throws, whereas ValueToAlias(3) above quietly returns an
    // empty string.
    QVERIFY_THROWS_EXCEPTION(SpinologError, statement.AliasString(3));
}

// Codes outside 0 to 3 fall back to "Normal". Code 2 is set before each attempt, so that the jump
// back to the first item can be seen.
void tst_CodedCombo::lateNotice()
{
    clsAliasLateNotice notice;
    QComboBox combo;
    notice.setCombo(&combo);
    notice.setValue(2);
    notice.setValue(7);
    QCOMPARE(combo.currentText(), u"Normal"_s);
    notice.setValue(2);
    notice.setValue(-1);
    QCOMPARE(combo.currentText(), u"Normal"_s);
    // An unmatched text gives 4 here, one past the last code, and not 0 as in the statement list.
    QCOMPARE(notice.AliasToValue(u"none"_s), 4);
    QCOMPARE(notice.AliasToValue(u"None"_s), 3);
    QCOMPARE(notice.ValueToAlias(1), u"Gentle"_s);
    QCOMPARE(notice.ValueToAlias(4), QString());
    QCOMPARE(notice.count(), 4);
    // Drops the last item, "None", from the bound box. Code 3 then matches no item, yet it is not
    // sent to "Normal" as 7 and -1 were: the selection simply stays.
    notice.RemoveNone();
    QCOMPARE(combo.count(), 3);
    notice.setValue(1);
    notice.setValue(3); // no longer in the list
    QCOMPARE(combo.currentIndex(), 1);
    QVERIFY_THROWS_EXCEPTION(SpinologError, notice.AliasString(-1));
}

// The unknown 90 moves the box from "All Day" to "None" and reads back as 0, so the number that
// was passed in is not kept.
void tst_CodedCombo::lookAheadUnknownMinutesSelectNone()
{
    clsFDLookAhead lookAhead;
    QComboBox combo;
    lookAhead.setCombo(&combo);
    lookAhead.setMinutes(600);
    QCOMPARE(combo.currentText(), u"All Day"_s);
    QCOMPARE(lookAhead.Minutes(), std::optional<qint16>(600));
    lookAhead.setMinutes(90);
    QCOMPARE(combo.currentText(), u"None"_s);
    QCOMPARE(lookAhead.Minutes(), std::optional<qint16>(0));
}

// Starts from "Missed", code 4 at index 2. If code 1 were taken as an index, "Reschedule" would
// appear; instead both gap codes leave the box alone.
void tst_CodedCombo::visitStatusSkipsOneAndTwo()
{
    clsVisitStatus status;
    QComboBox combo;
    status.setCombo(&combo);
    status.setValue(4);
    QCOMPARE(combo.currentText(), u"Missed"_s);
    status.setValue(2);
    status.setValue(1);
    QCOMPARE(combo.currentText(), u"Missed"_s);
    QCOMPARE(status.Value(), std::optional<qint16>(4));
}

// Text() looks a code up without any box. Code 0 gives the blank first entry and 17 has no entry,
// and both come back as an empty string.
void tst_CodedCombo::keyedText()
{
    clsAliasChampusStatus status; // no combo box needed
    QCOMPARE(status.Text(16), u"Unknown"_s);
    QCOMPARE(status.Text(17), QString());
    QCOMPARE(status.Text(0), QString());
    clsAliasClaimFormType form;
    QCOMPARE(form.Text(3), u"New York C4"_s);
    QCOMPARE(form.Text(-1), QString());
}

// "M" is selected first, so a lookup that ignored case would be caught moving to "Female" on "f".
void tst_CodedCombo::sexCodesAreExact()
{
    clsAliasSex sex;
    QComboBox combo;
    sex.setCombo(&combo);
    sex.setValue(u"M"_s);
    sex.setValue(u"f"_s);
    QCOMPARE(sex.Value(), u"M"_s);
}

// Value() returns the text the box shows, even when it is no item of the list. The box must be
// made editable first, because setEditText() has no effect otherwise.
void tst_CodedCombo::maritalReadsTheShownText()
{
    clsAliasMarital marital;
    QComboBox combo;
    combo.setEditable(true);
    marital.setCombo(&combo);
    combo.setEditText(u"Separated"_s);
    QCOMPARE(marital.Value(), u"Separated"_s);
}

// Unlike the other text lists, this one answers an unknown text by selecting the first item:
// "Retired" moves the box from index 5 to 0.
void tst_CodedCombo::patientStatus()
{
    clsPatientStatus status;
    QComboBox combo;
    status.setCombo(&combo);
    QCOMPARE(itemsOf(combo),
        (QStringList {
            "Active", "Inactive", "PRN", "New Patient", "Dismissed", "Deceased", "Delete" }));
    QCOMPARE(status.Value(), QString()); // nothing selected: no failure
    status.setValue(u"Deceased"_s);
    QCOMPARE(combo.currentIndex(), 5);
    status.setValue(u"Retired"_s);
    QCOMPARE(combo.currentIndex(), 0);

    // Inserting at 0 pushes every status down by one, so "Active" is found at index 1 afterwards
    // and must still read back as "Active".
    status.AddItem(u"All"_s, 0);
    QCOMPARE(combo.itemText(0), u"All"_s);
    status.setValue(u"All"_s);
    QCOMPARE(combo.currentIndex(), 0);
    QCOMPARE(status.Value(), u"All"_s);
    status.setValue(u"Active"_s);
    QCOMPARE(combo.currentIndex(), 1);
    QCOMPARE(status.Value(), u"Active"_s);
    // The box now has eight items at positions 0 to 7. Position 8 is refused with an exception,
    // and the count afterwards shows that nothing was added.
    QVERIFY_THROWS_EXCEPTION(SpinologError, status.AddItem(u"Late"_s, 8));
    QCOMPARE(combo.count(), 8);
}

// This class keeps a code of its own when no box is bound. It starts at 0, "Open", and the unknown
// code 5 leaves that unchanged.
void tst_CodedCombo::actionStatusWithoutACombo()
{
    clsActionStatus status;
    QCOMPARE(status.Value(), std::optional<qint16>(0));
    status.setValue(5);
    QCOMPARE(status.Value(), std::optional<qint16>(0));
    QCOMPARE(status.Text(), u"Open"_s);
    status.setValue(2);
    QCOMPARE(status.Text(), u"Hold"_s);
}

// Follows the code as it passes from the object to the box and back.
void tst_CodedCombo::actionStatusWithACombo()
{
    clsActionStatus status;
    status.setValue(1);
    QComboBox combo;
    // Binding selects the code set beforehand, here 1, where the other lists start with nothing
    // selected.
    status.setCombo(&combo);
    QCOMPARE(combo.currentText(), u"Complete"_s);
    combo.setCurrentIndex(2);
    QCOMPARE(status.Value(), std::optional<qint16>(2));
    status.setCombo(nullptr); // released: the code stays
    // The released box no longer counts: moving it to item 0 must not change the stored 2.
    combo.setCurrentIndex(0);
    QCOMPARE(status.Value(), std::optional<qint16>(2));
    QCOMPARE(status.Text(), u"Hold"_s);

    QComboBox other;
    status.setCombo(&other);
    // While a box is bound it decides the result, so clearing its selection gives no code,
    // although 2 was held before.
    other.setCurrentIndex(-1);
    QVERIFY(!status.Value());
    QCOMPARE(status.Text(), QString());
}

// Creates a QApplication, which QComboBox needs as a widget. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_CodedCombo)
#include "tst_codedcombo.moc"
