// SPDX-License-Identifier: GPL-2.0-or-later
#include "coretestsession.h"

#include "platform/widgets/comboboxaccessible.h"
#include "shell/clspreference.h"
#include "shell/frmlogon.h"
#include "shell/frmoptions.h"
#include "shell/frmpreferences.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

using FormMaker = std::function<std::unique_ptr<QWidget>()>;
// Needed for the maker to travel as a QVariant through addColumn and QFETCH. The table holds
// makers rather than forms, because the data function runs before init and no form may be built
// until the session is there.
Q_DECLARE_METATYPE(FormMaker)

// The shell's forms as the user meets them: each fits the smallest screen
// the clinics use, every field has a label whose buddy it is, and Tab moves
// through the fields in the order of the form. With SPINOLOG_SCREENSHOTS set
// to a folder, each page of each form is saved there as a picture.
class tst_ShellForms : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layout_data();
    void layout();

private:
    // Made anew for each data row. The form is a local of the test function, so it is gone before
    // cleanup ends the session.
    std::unique_ptr<CoreTestSession> m_session;
};

namespace {

// A null widget is no field, because qobject_cast passes null through; the parent of a top-level
// widget can therefore be asked about as well.
bool isField(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QListWidget *>(widget);
}

// Fields inside a spin box or a combo box are its own parts, not the form's.
bool isFormField(const QWidget *widget)
{
    // Just the direct parent is looked at: the line edit inside an editable combo box has the
    // combo box as its parent and is left out.
    return isField(widget) && !isField(widget->parentWidget());
}

// Turns to each page in turn and leaves the first one current. Page 1 of frmOptions, counted from
// 0, is saved as frmOptions-1.png.
void saveScreenshots(QWidget &form)
{
    const QString folder = qEnvironmentVariable("SPINOLOG_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    auto *tabs = form.findChild<QTabWidget *>();
    // A form without a tab widget counts as one page, number 0.
    const int pages = tabs ? tabs->count() : 1;
    for (int page = 0; page < pages; ++page) {
        if (tabs)
            tabs->setCurrentIndex(page);
        // Lets the page change and its layout take effect before the picture is taken.
        QApplication::processEvents();
        form.grab().save(QDir(folder).filePath(u"%1-%2.png"_s.arg(form.objectName()).arg(page)));
    }
    if (tabs)
        tabs->setCurrentIndex(0);
}

} // namespace

void tst_ShellForms::init()
{
    m_session = std::make_unique<CoreTestSession>();
    CORE_REQUIRE_SESSION(*m_session);
    // As the program does at start-up.
    ComboBoxAccessible::install();
}

void tst_ShellForms::cleanup()
{
    m_session.reset();
}

void tst_ShellForms::layout_data()
{
    // Each row's tag must equal the form's objectName, which layout checks first. The tab order
    // starts with the field from which the walk begins, so it must not be empty.
    QTest::addColumn<FormMaker>("make");
    QTest::addColumn<QStringList>("tabOrder");

    QTest::newRow("frmLogOn") << FormMaker([] {
        // The callback refuses whatever it is given; layout presses no button, so the answer plays
        // no part.
        return std::make_unique<frmLogOn>(
            [](const QString &, const QString &) { return false; }, u"Main"_s);
    }) << QStringList { u"txtUserName"_s, u"txtPassword"_s, u"cmdOK"_s, u"cmdCancel"_s };
    QTest::newRow("frmOptions") << FormMaker([] { return std::make_unique<frmOptions>(); })
                                << QStringList { u"cTab"_s, u"cButtonGroup"_s, u"cAutoOpen"_s,
                                       u"cDisplayOnTop"_s, u"cStatus"_s, u"cBodyView"_s,
                                       u"cPainScaleInc"_s, u"cReportNPSInt_1"_s,
                                       u"cReportNPSInt_2"_s, u"cONView_0"_s, u"cONView_1"_s,
                                       u"cSuppressCustomDX"_s, u"cROMTables"_s, u"cInitials"_s,
                                       u"cToneMuscleType_0"_s, u"cToneMuscleType_1"_s,
                                       u"cToneDirection_0"_s, u"cToneDirection_1"_s, u"cToneLRB"_s,
                                       u"cCmd_0"_s, u"cCmd_1"_s };
    QTest::newRow("frmPreferences")
        << FormMaker([] {
               const clsPreference preferences;
               return std::make_unique<frmPreferences>(preferences);
           })
        << QStringList { u"cTab"_s, u"cSaveTone"_s, u"cSelText"_s, u"cEnterTab"_s,
               u"cPointAndClick"_s, u"cCounterSource"_s, u"cRefreshSeconds"_s,
               u"cLookAheadMinutes"_s, u"cDateOverride"_s, u"cUseDate"_s, u"cInsPrinter"_s,
               u"cInsAddrCorr"_s, u"cInsHCFAType"_s, u"cInsPostType"_s, u"cMaximumPayment"_s,
               u"cCreateInterest"_s, u"cDueDate"_s, u"cBillPrinter"_s, u"cBillAddrCorr"_s,
               u"cUseClinic"_s, u"cCmd_0"_s, u"cCmd_1"_s };
}

// A failed check ends the function at once, so pictures are saved just for a form that has passed
// all the others.
void tst_ShellForms::layout()
{
    QFETCH(FormMaker, make);
    QFETCH(QStringList, tabOrder);
    const std::unique_ptr<QWidget> form = make();
    QCOMPARE(form->objectName(), QString::fromLatin1(QTest::currentDataTag()));

    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Takes the larger width and the larger height separately: hints of 900x500 and 800x600 give
    // 900x600.
    const QSize needed = form->sizeHint().expandedTo(form->minimumSizeHint());
    // Both limits are inclusive: 1366x700 passes, 1367x700 fails and is printed in that form.
    QVERIFY2(needed.width() <= 1366 && needed.height() <= 700,
        qPrintable(u"%1x%2"_s.arg(needed.width()).arg(needed.height())));

    // Every field is some label's buddy.
    const QList<QLabel *> labels = form->findChildren<QLabel *>();
    // The search is recursive and includes hidden pages, so the labels can be checked without
    // turning the tabs. The same list serves the names below.
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        if (!isFormField(widget))
            continue;
        const bool labelled = std::any_of(labels.cbegin(), labels.cend(),
            [widget](const QLabel *label) { return label->buddy() == widget; });
        QVERIFY2(labelled, qPrintable(widget->objectName() + u" has no label"_s));
    }

    // Every control that takes the focus has a name of its own for screen
    // readers, on every page, and a field is never named by its value.
    auto *tabs = form->findChild<QTabWidget *>();
    // A control on a page that is not current is not visible and would be skipped, so every page
    // has to be turned to.
    for (int page = 0; page < (tabs ? tabs->count() : 1); ++page) {
        if (tabs)
            tabs->setCurrentIndex(page);
        QApplication::processEvents();
        for (QWidget *widget : widgets) {
            // The focus test is on the Tab bit: a strong focus policy contains it, click focus
            // alone does not. The tab widget, its bar and the inner parts of a field are passed
            // over.
            if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus)
                || qobject_cast<QTabBar *>(widget) || qobject_cast<QTabWidget *>(widget)
                || isField(widget->parentWidget()))
                continue;
            // The interface belongs to Qt's accessibility cache and must not be deleted here.
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
            const QString name = face->text(QAccessible::Name).trimmed();
            const QString value = face->text(QAccessible::Value).trimmed();
            QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName() + u" has no name"_s));
            // Can fail just for a field that is no list and has a value: name "Main" with value
            // "Main" fails, while an empty value passes.
            QVERIFY2(qobject_cast<QListWidget *>(widget) || !isField(widget) || value.isEmpty()
                    || name != value,
                qPrintable(widget->objectName() + u" is named by its value "_s + value));
        }
    }
    if (tabs)
        tabs->setCurrentIndex(0);

    // Tab follows the form.
    QStringList chain;
    QWidget *next = form->findChild<QWidget *>(tabOrder.constFirst());
    QVERIFY(next);
    // Follows the focus chain and passes over widgets whose names are not listed, such as labels.
    // Expecting A, B, C on a chain A, C, B collects A, C, B and fails. If the form itself is
    // reached too early, its own name is collected and shows up in the comparison.
    for (qsizetype i = 0; i < tabOrder.size() && next; ++i) {
        chain.append(next->objectName());
        do
            next = next->nextInFocusChain();
        while (next && next != form.get() && !tabOrder.contains(next->objectName()));
    }
    QCOMPARE(chain, tabOrder);

    saveScreenshots(*form);
}

QTEST_MAIN(tst_ShellForms)
#include "tst_shellforms.moc"
