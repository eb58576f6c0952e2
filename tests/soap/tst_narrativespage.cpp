// SPDX-License-Identifier: GPL-2.0-or-later
#include "soapnotewindow.h"

#include "soap/frmdirlist.h"
#include "soap/narratives.h"
#include "soap/narrativeservice.h"
#include "soap/narrativespage.h"
#include "soap/notelist.h"

#include "core/clssgdatabase.h"
#include "core/commondialogs.h"
#include "platform/clock/clock.h"
#include "platform/error/spinologerror.h"
#include "platform/spell/spellchecker.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

using namespace Qt::StringLiterals;
using SoapTest::Chart;
using SoapTest::NoteWindow;

// Narratives: generating one from a template of the narrative folder,
// saving, editing, exporting and deleting it, the older layout's text, and
// the template picker.
class tst_NarrativesPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, including failed ones. The
    // clock is shared by the whole process, so a time fixed in one test would otherwise carry over
    // into the next.
    void cleanup() { Clock::reset(); }
    void generateSaveEditAndDelete();
    void aNarrativeWhoseSaveFailsIsNotLeft();
    void aServiceThatCannotBeMadeIsSaidAndTriedAgain();
    void theWindowWaitsWhileANarrativeIsWritten();
    void aClinicWithoutTemplatesGetsTheSample();
    void onlyPlainTemplateNamesAreRead_data();
    void onlyPlainTemplateNamesAreRead();
    void theOlderLayoutIsConvertedWhenShown();
    void aFailedExportSaysSo();
    void pickerListsTemplatesByTheirFirstName_data();
    void pickerListsTemplatesByTheirFirstName();
    void pickerOffersOkOnlyOnAClick_data();
    void pickerOffersOkOnlyOnAClick();
};

namespace {

// A failing QVERIFY returns from this helper alone: the test is marked as failed, but the caller
// goes on. The file is closed when the function returns, so its content can be read straight
// afterwards.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QString narrativeFolder()
{
    // Callers append a file name directly, so they rely on the path ending in a separator. It is
    // taken from the running session and needs one to be open.
    return dataSession().gDBEnvironment->NarrativePath();
}

// Drives the narratives page of an open note window. The template chooser is replaced, so that no
// picker opens: it records the folder it was asked for and answers with whatever chosen holds at
// that moment. The chooser keeps a pointer to this object, so the object must stay where it is
// while the page can still ask.
struct NarrativeTab
{
    explicit NarrativeTab(NoteWindow &window_)
        : window(window_)
    {
        window.control<QTabWidget>(u"cTab"_s)->setCurrentIndex(frmPatientSOAPNotes::PageNarratives);
        page().setTemplateChooser([this](const QString &folder) {
            foldersAsked.append(folder);
            return chosen;
        });
    }
    NarrativesPage &page() { return window.window->narratives(); }
    QTreeView *list() const { return window.control<QTreeView>(u"lvwNarrative"_s); }
    NoteEditor *editor() const
    {
        return window.window->editor(frmPatientSOAPNotes::PageNarratives);
    }
    // In these tests button 3 generates, 0 saves and 1 deletes. Qt ignores click() on a disabled
    // button, so a press that shows no effect may mean the button was not enabled.
    void press(int button) { window.button(button)->click(); }
    // Changing the selection from code does not emit clicked, so the signal is emitted by hand.
    // The row is made current first, because that is the order a real click gives.
    void pick(int row)
    {
        const QModelIndex item = list()->model()->index(row, 0);
        list()->selectionModel()->setCurrentIndex(
            item, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        emit list()->clicked(item);
    }

    NoteWindow &window;
    QString chosen;
    QStringList foldersAsked;
};

// Looks through the boxes shown since the session began, in the prompt as well as the detail,
// since a message may carry the wanted text in either.
bool shownSomewhere(PatientTestSession &test, const QString &text)
{
    for (const MsgBoxRequest &box : test.boxes().shown()) {
        if (box.prompt.contains(text) || box.detail.contains(text))
            return true;
    }
    return false;
}

} // namespace

void tst_NarrativesPage::generateSaveEditAndDelete()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    writeFile(narrativeFolder() + u"Initial Report.txm"_s,
        "{\\rtf1\\ansi Patient \\u171?First\\u187? \\u171?Last\\u187?, chart "
        "\\u171?Chart\\u187?.}");
    NoteWindow notes(test);
    NarrativeTab tab(notes);
    tab.chosen = u"Initial Report"_s;
    Clock::setNow(QDateTime(QDate(2004, 3, 7), QTime(14, 5, 30)));

    tab.press(3);
    // The list has exactly one entry, so the press asked for a template once and in the narrative
    // folder.
    QCOMPARE(tab.foldersAsked, QStringList { narrativeFolder() });
    QCOMPARE(tab.editor()->toPlainText(), u"Patient Lydia Ostrander, chart 2024-00001."_s);
    // A generated narrative is in the editor alone: it counts as unsaved, and it has no bookmark
    // because there is no stored row yet.
    QVERIFY(notes.window->tracker(frmPatientSOAPNotes::PageNarratives).Dirty());
    QVERIFY(!tab.page().NarrativeBookmark());

    // The save stores the time of the save and the template's name.
    Clock::setNow(QDateTime(QDate(2004, 3, 7), QTime(14, 6, 10)));
    tab.press(0);
    QCOMPARE(tab.list()->model()->rowCount(), 1);
    // The clock stood at 14:05:30 when the text was generated and at 14:06:10 when it was saved.
    // The list shows 02:06 PM, so the time of the save counts, and the seconds are not displayed.
    QCOMPARE(tab.list()->model()->index(0, 0).data().toString(), u"03-07-2004 02:06 PM"_s);
    QCOMPARE(tab.list()->model()->index(0, 1).data().toString(), u"Initial Report"_s);
    QCOMPARE(tab.list()->model()->index(0, 2).data().toString(), u"PLD"_s);
    QVERIFY(tab.editor()->toPlainText().isEmpty());

    tab.pick(0);
    QCOMPARE(tab.editor()->toPlainText(), u"Patient Lydia Ostrander, chart 2024-00001."_s);
    tab.editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(tab.editor(), u" Improving."_s);
    // Another user makes the edit. The stored row must still name PLD and keep the time 14:06:10,
    // so saving an existing narrative changes its text but not its author or date.
    notes.host->user = u"ABC"_s;
    tab.press(0);
    const QList<Narratives::Entry> stored = Narratives::ChartNarratives(test.db(), Chart);
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().enteredBy, u"PLD"_s);
    QCOMPARE(stored.first().noteDate.toDateTime(), QDateTime(QDate(2004, 3, 7), QTime(14, 6, 10)));
    QVERIFY(Narratives::Read(test.db(), stored.first().id).richText.contains("Improving."));

    tab.pick(0);
    // The answer is queued before the press because the question is asked, and answered, while the
    // press is still running.
    test.boxes().answer(MsgBoxAnswer::Yes);
    tab.press(1);
    QCOMPARE(test.prompts().last(),
        u"Are you sure you want to delete Narrative:  03-07-2004 02:06 PM (Initial Report)?"_s);
    QCOMPARE(tab.list()->model()->rowCount(), 0);
    QVERIFY(Narratives::ChartNarratives(test.db(), Chart).isEmpty());
}

void tst_NarrativesPage::aNarrativeWhoseSaveFailsIsNotLeft()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    for (const QString &name : { u"Initial Report"_s, u"Progress"_s })
        Narratives::Add(test.db(), Chart, name, "{\\rtf1\\ansi " + name.toLatin1() + "}", u"JMK"_s);
    NoteWindow notes(test);
    NarrativeTab tab(notes);
    tab.pick(0);
    // The order of the two narratives in the list is not assumed: the test remembers the id and
    // name of whichever one stands in row 0 and compares against those.
    const qint64 shown = *tab.page().NarrativeBookmark();
    const QString name = tab.page().NarrativeName();
    tab.editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(tab.editor(), u", edited"_s);
    // Another workstation deleted the narrative meanwhile.
    Narratives::Delete(test.db(), shown);

    // Yes is the answer to the question whether to save. Choosing row 1 while row 0 has edits
    // leads to that question first, and then to a save that finds its row gone.
    test.boxes().answer(MsgBoxAnswer::Yes);
    tab.pick(1);
    // Two boxes and no more: the question about saving, then the message that the update failed.
    QCOMPARE(test.prompts().size(), 2);
    QCOMPARE(test.prompts().first(),
        u"Would you like to save your changes to "_s + name + u" narrative?"_s);
    QVERIFY(shownSomewhere(test, u"Unable to update narrative."_s));
    // The edits stay shown, unsaved, with their narrative chosen in the list.
    QCOMPARE(tab.editor()->toPlainText(), name + u", edited"_s);
    QVERIFY(notes.window->tracker(frmPatientSOAPNotes::PageNarratives).Dirty());
    QCOMPARE(tab.page().NarrativeBookmark(), std::optional<qint64>(shown));
    // The pick had already moved the selection to row 1. It has to go back to the narrative whose
    // edits are still in the editor, or list and editor would disagree about what the next save
    // writes.
    QCOMPARE(NoteList::Selected(tab.list()), shown);
}

void tst_NarrativesPage::aServiceThatCannotBeMadeIsSaidAndTriedAgain()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    writeFile(narrativeFolder() + u"Progress.txm"_s,
        "Progress of \xab"
        "Last\xbb");
    NoteWindow notes(test);
    NarrativeTab tab(notes);
    tab.chosen = u"Progress"_s;
    int made = 0;
    notes.host->setNarrativeServiceFactory([&]() -> std::unique_ptr<NarrativeService> {
        // The counter is raised before the comparison, so the first request throws and the second
        // gets a working generator.
        if (++made == 1)
            throw SpinologError(429, u"ActiveX component can't create object"_s);
        return std::make_unique<TemplateNarrativeGenerator>(narrativeFolder());
    });

    tab.press(3);
    QCOMPARE(test.prompts(),
        QStringList {
            u"Unable to establish communication with Spinolog Report Server.  Please contact customer service."_s });
    // A failed attempt leaves nothing behind: the editor stays empty and the page is not marked as
    // changed.
    QVERIFY(tab.editor()->toPlainText().isEmpty());
    QVERIFY(!notes.window->tracker(frmPatientSOAPNotes::PageNarratives).Dirty());

    tab.press(3);
    // The factory was asked a second time, so the failure is not remembered and the user can
    // simply press again.
    QCOMPARE(made, 2);
    QCOMPARE(tab.editor()->toPlainText(), u"Progress of Ostrander"_s);
}

namespace {

// A service that notes how the window stood while it wrote.
class WatchedService : public NarrativeService
{
public:
    explicit WatchedService(std::function<void()> watch)
        : m_watch(std::move(watch))
    { }
    void Initialize(Db::Database &, const QString &) override { }
    void setUserName(const QString &) override { }
    QByteArray GenerateNarrative(const QString &, const QString &) override
    {
        // Runs before the text is returned, so the callback sees the window in the middle of the
        // generation, a state that is over again once the press returns.
        m_watch();
        return "{\\rtf1\\ansi Lydia Ostrander of Brookhaven Falls.}";
    }

private:
    std::function<void()> m_watch;
};

} // namespace

void tst_NarrativesPage::theWindowWaitsWhileANarrativeIsWritten()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    NoteWindow notes(test);
    NarrativeTab tab(notes);
    tab.chosen = u"Progress"_s;
    auto *tabs = notes.control<QTabWidget>(u"cTab"_s);
    // Both flags start as true, the opposite of what is expected, so the checks also fail if the
    // service was not called at all.
    bool tabsEnabled = true;
    bool toolBarEnabled = true;
    QStringList sessionWords;
    notes.host->setNarrativeServiceFactory([&]() -> std::unique_ptr<NarrativeService> {
        return std::make_unique<WatchedService>([&] {
            tabsEnabled = tabs->isEnabled();
            // isEnabledTo also takes in the parents below the window, so it notices a disabled
            // tool bar even though the button itself was not disabled.
            toolBarEnabled = notes.button(3)->isEnabledTo(notes.window);
            sessionWords = tab.editor()->spellChecker()->sessionWords();
        });
    });
    // Remembered instead of assumed, because the check further down is that generating leaves this
    // button as it was, whichever state that is.
    const bool closeBefore = notes.button(10)->isEnabled();

    tab.press(3);
    QVERIFY(!tabsEnabled);
    QVERIFY(!toolBarEnabled);
    // The press has returned, so the tabs and the tool bar must be usable again.
    QVERIFY(tabs->isEnabled());
    QVERIFY(notes.button(3)->isEnabledTo(notes.window));
    // The patient's names and city are known words of the new narrative.
    QVERIFY2(sessionWords.contains(u"ostrander"_s) && sessionWords.contains(u"brookhaven"_s),
        qPrintable(sessionWords.join(u',')));
    // A generated narrative does not open Close.
    QCOMPARE(notes.button(10)->isEnabled(), closeBefore);
    QVERIFY(notes.button(8)->isEnabled());
    QVERIFY(notes.window->tracker(frmPatientSOAPNotes::PageNarratives).Dirty());
}

void tst_NarrativesPage::aClinicWithoutTemplatesGetsTheSample()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    NoteWindow notes(test);
    NarrativeTab tab(notes);
    tab.chosen = u"Initial Report"_s;
    tab.press(3);
    // The sample is written to the folder as a real template file under the chosen name, not
    // merely shown in the editor.
    QVERIFY(QFile::exists(narrativeFolder() + u"Initial Report.txm"_s));
    const QString text = tab.editor()->toPlainText();
    QVERIFY2(text.contains(u"INITIAL REPORT"_s), qPrintable(text));
    QVERIFY(text.contains(u"Patient: Ms. Lydia R. Ostrander"_s));
    // Field names stand between « and », so a text without « has no unfilled field left.
    QVERIFY(!text.contains(QChar(0xab)));
}

void tst_NarrativesPage::onlyPlainTemplateNamesAreRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << u"../Secret"_s;
    QTest::newRow("separator") << u"sub/Report"_s;
    QTest::newRow("backslash") << u"sub\\Report"_s;
    QTest::newRow("two dots") << u".."_s;
    QTest::newRow("empty") << QString();
}

void tst_NarrativesPage::onlyPlainTemplateNamesAreRead()
{
    QFETCH(QString, name);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    QTemporaryDir root;
    const QString folder = root.filePath(u"Narrative Templates"_s);
    // The files that the first three names lead to really exist or lie within reach: "../Secret"
    // taken from the template folder is this file. A refusal therefore comes from the name itself,
    // not from a missing file.
    writeFile(root.filePath(u"Secret.txm"_s), "secret");
    writeFile(folder + u"/sub/Report.txm"_s, "report");
    TemplateNarrativeGenerator generator(folder);
    generator.Initialize(test.db(), u"Main"_s);
    // The name check is tested on its own and again through GenerateNarrative, which has to refuse
    // the name by throwing instead of returning an empty text.
    QVERIFY(!TemplateNarrativeGenerator::isTemplateName(name));
    try {
        generator.GenerateNarrative(Chart, name);
        QFAIL("a template outside the folder was read");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), ErrorNumber::InvalidProcedureCall);
    }
}

void tst_NarrativesPage::theOlderLayoutIsConvertedWhenShown()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    // The row gets plain text in Note and no rich text, which is how the older layout looks in the
    // table.
    test.db().execute(u"INSERT INTO \"SG_DNI\" (\"Chart\", \"NoteDate\", \"Category\", \"Note\", "
                      "\"EnteredBy\") VALUES (?, ?, 'Old', 'Written long ago.', 'JMK')"_s,
        { Chart, QDateTime(QDate(1999, 1, 4), QTime(9, 0)) });
    Clock::setNow(QDateTime(QDate(2004, 3, 7), QTime(8, 0)));
    NoteWindow notes(test);
    NarrativeTab tab(notes);
    tab.pick(0);

    QCOMPARE(tab.editor()->toPlainText(), u"Written long ago."_s);
    QVERIFY(!tab.editor()->isReadOnly());
    // Converting the text for display is not an edit by the user, so leaving the page must not
    // lead to a question about saving.
    QVERIFY(!notes.window->tracker(frmPatientSOAPNotes::PageNarratives).Dirty());
    // Read from the database again: the RTF form was stored when the narrative was shown, without
    // a save by the user.
    const Narratives::Stored stored
        = Narratives::Read(test.db(), Narratives::ChartNarratives(test.db(), Chart).first().id);
    QVERIFY(stored.hasRichText);
    QVERIFY(stored.richText.startsWith("{\\rtf"));
}

void tst_NarrativesPage::aFailedExportSaysSo()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    NoteWindow notes(test);
    NarrativeTab tab(notes);
    // The chooser is shared by the whole process, so the previous one is kept and put back
    // straight after the export, before a failing check can leave the test. The folder in the
    // returned path does not exist, which makes the write fail.
    const CommonDialogs::SaveFileChooser previous = CommonDialogs::setSaveFileChooser(
        [](const QString &, const QString &) { return u"/nonexistent-folder/x/narrative.rtf"_s; });
    tab.page().SaveNarrativeAs();
    CommonDialogs::setSaveFileChooser(previous);
    QVERIFY(shownSomewhere(test, u"Unable to export Narrative."_s));
    // The message has to speak of a narrative; the wording for a SOAP note does not belong on this
    // page.
    QVERIFY(!shownSomewhere(test, u"SOAP note"_s));
}

void tst_NarrativesPage::pickerListsTemplatesByTheirFirstName_data()
{
    QTest::addColumn<bool>("closingSeparator");
    QTest::newRow("folder without closing separator") << false;
    QTest::newRow("folder with closing separator") << true;
}

void tst_NarrativesPage::pickerListsTemplatesByTheirFirstName()
{
    QFETCH(bool, closingSeparator);
    QTemporaryDir dir;
    // Two of these names are listed: Report.txm as "Report" and a.b.txm as "a", cut at the first
    // dot. notes.txt does not match the filter, and .hidden.txm is a hidden file with nothing
    // before its first dot.
    for (const QString &name : { u"Report.txm"_s, u"a.b.txm"_s, u"notes.txt"_s, u".hidden.txm"_s })
        writeFile(dir.filePath(name), "x");
    // A folder whose name matches the filter must not be offered as a template.
    QDir(dir.path()).mkdir(u"Folder.txm"_s);
    frmDirList picker;
    // Filter and Path have to be set before LoadList, which fills the list from them.
    picker.Filter = u"*.txm"_s;
    picker.Path = dir.path() + (closingSeparator ? u"/"_s : QString());
    picker.LoadList();
    auto *list = picker.findChild<QListWidget *>(u"lvwList"_s);
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    // Sorted so that the order in the list plays no part. Capitals sort before small letters here,
    // which puts "Report" ahead of "a".
    names.sort();
    QCOMPARE(names, QStringList({ u"Report"_s, u"a"_s }));
    auto *ok = picker.findChild<QPushButton *>(u"cCmd_0"_s);
    QVERIFY(!ok->isEnabled());
    picker.findChild<QPushButton *>(u"cCmd_1"_s)->click();
    // Leaving by the second button reports no template: FileName stays empty.
    QVERIFY(picker.FileName.isEmpty());
}

namespace {

// What the user does in the template picker's list before OK is looked at.
struct PickerCase
{
    // A plain function pointer, so an action can keep no state of its own and works on nothing but
    // the list it is given.
    void (*act)(QListWidget *list);
    bool okOffered;
};

void pressDown(QListWidget *list)
{
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
}

void pressEnd(QListWidget *list)
{
    QTest::keyClick(list, Qt::Key_End);
}

void clickSecond(QListWidget *list)
{
    // visualItemRect gives coordinates of the viewport, so the click is sent to the viewport and
    // not to the list around it. Index 1 is the second entry.
    const QRect entry = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
}

} // namespace

// Qt Test needs this for a column of the type. It specialises a Qt template, so it has to stand
// outside the unnamed namespace and before the first addColumn that uses the type.
Q_DECLARE_METATYPE(PickerCase)

void tst_NarrativesPage::pickerOffersOkOnlyOnAClick_data()
{
    QTest::addColumn<PickerCase>("row");
    // The keys do move the current entry, but that is not yet a choice: OK stays disabled until an
    // entry is clicked.
    QTest::newRow("moving with the arrow keys") << PickerCase { pressDown, false };
    QTest::newRow("moving to the end") << PickerCase { pressEnd, false };
    QTest::newRow("an entry clicked") << PickerCase { clickSecond, true };
}

void tst_NarrativesPage::pickerOffersOkOnlyOnAClick()
{
    QFETCH(PickerCase, row);
    QTemporaryDir dir;
    for (const QString &name : { u"Initial.txm"_s, u"Progress.txm"_s, u"Report.txm"_s })
        writeFile(dir.filePath(name), "x");
    frmDirList picker;
    picker.Filter = u"*.txm"_s;
    picker.Path = dir.path();
    picker.LoadList();
    // The picker is really shown, because the key presses need a list with focus and the mouse
    // click needs entries that have been laid out.
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    auto *list = picker.findChild<QListWidget *>(u"lvwList"_s);
    list->setFocus();
    row.act(list);
    QCOMPARE(picker.findChild<QPushButton *>(u"cCmd_0"_s)->isEnabled(), row.okOffered);
    picker.findChild<QPushButton *>(u"cCmd_1"_s)->click();
}

QTEST_MAIN(tst_NarrativesPage)
#include "tst_narrativespage.moc"
