// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"

#include "documents/clsdocument.h"
#include "documents/documenteditor.h"
#include "documents/documentsession.h"
#include "documents/findreplacedialog.h"
#include "documents/frmdocumentprocessing.h"
#include "documents/txmfile.h"

#include "core/clssgdatabase.h"
#include "core/commondialogs.h"
#include "core/datasession.h"
#include "core/msgbox.h"
#include "platform/settings/settings.h"
#include "platform/spell/spellchecker.h"
#include "platform/system/privatefiles.h"
#include "support/fulldisk.h"
#include "support/unansweredmsgbox.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QtEndian>

#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The document files: the ".txm" layout and its versions, rich text, files
// written whole, a failed open that keeps the document, the names and their
// types, the sticky change flag, the save question and the dialogs, and the
// editing commands with the find and replace window.
class tst_clsDocument : public QObject
{
    Q_OBJECT

private slots:
    void newFileWritesTheCurrentLayout();
    void oldVersionReadsFromByteFour();
    void unreadableFileKeepsTheDocument_data();
    void unreadableFileKeepsTheDocument();
    void shorterDocumentReadsBackExactly_data();
    void shorterDocumentReadsBackExactly();
    void nameSetsTheType_data();
    void nameSetsTheType();
    void dataChangedIsSticky();
    void untitledSaveAsksForAName();
    void saveOfAnUnknownTypeGoesToSaveAs();
    void failedWriteKeepsTheFileAndTheChanges();
    void savedDocumentIsTheOwnersOnly_data();
    void savedDocumentIsTheOwnersOnly();
    void saveStoppedByAFullDiskLeavesNothingBehind();
    void leftoverOfAKilledSaveGoesWithTheNextSave();
    void leftoversOfKilledSavesGoAtStartUp();
    void saveQuestion_data();
    void saveQuestion();
    void saveThatDidNotHappenKeepsTheLetter_data();
    void saveThatDidNotHappenKeepsTheLetter();
    void nameWithANulIsRefused_data();
    void nameWithANulIsRefused();
    void openDialogStartsAtTheLastFile();
    void editCommands_data();
    void editCommands();
    void findAndReplace();
    void findWindowFits();
    void spellingCheck();
    void fieldsFollowTheEdits();

private:
    // The page layout the documents of each test share.
    DocumentSession m_documents;
};

namespace {

// Decodes little-endian whatever the machine's own byte order. The offset is not checked, so the
// caller has to know that four bytes follow it.
qint32 int32At(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

// The permissions a saved document must end with: no bit for the group or for others.
constexpr auto OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// The names in a folder, hidden ones too.
QStringList namesIn(const QString &folder)
{
    // Temporary files of a save start with a dot, so without the Hidden flag a leftover would go
    // unnoticed. Folders are not listed, which is why a folder named busy.rtf does not show in the
    // results. The names come sorted, so expected lists have to be sorted too.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A file that cannot be opened gives the same empty array as an empty file, so the tests compare
// with content they know.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed QVERIFY returns from this helper alone: the test is marked as failed, but its
    // caller runs on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// What a save killed an hour ago left: a file no save writes any more.
void writeLeftover(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    // The bytes must reach the file before its time is set; a buffered write at closing would
    // bring the modification time back to now.
    QVERIFY(file.flush());
    // Age is what sets this file apart from the young ones made by writeAll, which a cleanup has
    // to take for saves still under way.
    QVERIFY(file.setFileTime(
        QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

// A document in an editor, with a folder for its files.
struct Letter
{
    // The editor is declared before the document that is given its address, so it is built first
    // and destroyed last. Swapping the two would leave the document with a dangling pointer during
    // destruction.
    DocumentEditor editor;
    clsDocument document;
    QTemporaryDir dir;

    Letter() { document.SetTextControl(&editor); }
    QString path(const QString &name) const { return dir.filePath(name); }
    // Answers the Save As dialog with the name (empty: cancelled); the
    // captions asked go to the list.
    void answerSaveAs(const QString &name, QStringList *captions = nullptr)
    {
        // The chooser is set for the program, not for this letter, so a later call replaces it
        // even when made on another Letter. The name is copied, but the captions list is held by
        // pointer and must outlive the saves that use the chooser.
        CommonDialogs::setSaveFileChooser(
            [name, captions](const QString &caption, const QString &) {
                if (captions)
                    captions->append(caption);
                return name;
            });
    }
};

} // namespace

// Saves an untitled document through the dialog, checks the header byte by byte, then opens the
// file in a second editor to see that text and layout come back.
void tst_clsDocument::newFileWritesTheCurrentLayout()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Letter letter;
    letter.editor.setMargin(0, 1440); // margins are the editor's own: NewFile keeps them
    letter.document.NewFile();
    QCOMPARE(letter.document.Name(), u"Untitled"_s);
    // NewFile kept the 1440 set above; putting 720 back makes the four margins in the header
    // equal, so one loop can check them.
    letter.editor.setMargin(0, 720);
    letter.editor.setPlainText(u"Dear <First>,"_s);
    letter.answerSaveAs(letter.path(u"letter.txm"_s));
    QVERIFY(letter.document.SaveFile());

    const QByteArray bytes = readAll(letter.path(u"letter.txm"_s));
    // The header takes 30 bytes: 4 for the version, 16 for four margins, 8 for the two page sizes
    // and 2 for a 16-bit field. The check keeps the fixed offsets below inside the array.
    QVERIFY(bytes.size() > 30);
    QCOMPARE(int32At(bytes, 0), 23);
    for (int offset : { 4, 8, 12, 16 })
        QCOMPARE(int32At(bytes, offset), 720);
    QCOMPARE(int32At(bytes, 20), 15840); // the height before the width
    QCOMPARE(int32At(bytes, 24), 12240);
    // This field is 16 bits wide, unlike those before it, so the rich text starts at 28 + 2 = 30.
    QCOMPARE(qFromLittleEndian<qint16>(bytes.constData() + 28), qint16(3));
    QVERIFY(bytes.mid(30).startsWith("{\\rtf"));
    QCOMPARE(test.shell().chimes, 1);
    QVERIFY(!letter.document.DataChanged());

    // Read back into another editor: the text and the layout.
    Letter copy;
    // A margin unlike the saved one shows that the 720 found after opening came from the file.
    copy.editor.setMargin(2, 100);
    QVERIFY(copy.document.OpenFile(letter.path(u"letter.txm"_s)));
    QCOMPARE(copy.editor.toPlainText(), u"Dear <First>,"_s);
    QCOMPARE(copy.editor.margin(2), 720);
    QCOMPARE(copy.document.DocumentFileType(), qint16(clsDocument::TxmDocument));
    QVERIFY(test.prompts().isEmpty());
}

// A version 20 file has nothing but its four-byte version before the rich text. With no layout in
// the file, the editor must get the standard margins and page size, not those it had before or
// those of the shared setup.
void tst_clsDocument::oldVersionReadsFromByteFour()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Letter letter;
    // None of these values equals the standard one for its place, so a mix-up between the shared
    // setup and the old file's layout would show in the checks.
    const TxmFile::PageSetup shared { 100, 200, 300, 400, 20000, 10000, 9 };
    m_documents.pageSetup = shared;
    // The editor starts away from the standard width and margin, otherwise an open that leaves the
    // layout alone would pass.
    letter.editor.setPageWidth(20000);
    letter.editor.setMargin(1, 55);
    QByteArray bytes(4, '\0');
    // Writes the version as the bytes 20, 0, 0, 0; the rich text follows at byte four.
    qToLittleEndian<qint32>(20, bytes.data());
    bytes += "{\\rtf1\\ansi Old letter\\par}";
    writeAll(letter.path(u"old.txm"_s), bytes);

    QVERIFY(letter.document.OpenFile(letter.path(u"old.txm"_s)));
    QCOMPARE(letter.editor.toPlainText(), u"Old letter"_s);
    for (int index = 0; index < 4; ++index)
        QCOMPARE(letter.editor.margin(index), 720);
    QCOMPARE(letter.editor.pageWidth(), 12240);
    QCOMPARE(letter.editor.pageHeight(), 15840);
    QVERIFY(m_documents.pageSetup == shared); // the shared layout is not the old file's
}

// The rows fail at different stages of reading: the length, the version and, last, the editor data
// behind a sound header.
void tst_clsDocument::unreadableFileKeepsTheDocument_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Long enough for a full header and followed by rich text, so the version number is the one
    // thing left to refuse.
    QByteArray version21(30, '\0');
    qToLittleEndian<qint32>(21, version21.data());
    version21 += "{\\rtf1 x}";
    // The version is the current one, but 20 bytes fall short of the 30 the header needs.
    QByteArray headerOnly(20, '\0');
    qToLittleEndian<qint32>(23, headerOnly.data());
    // The header is composed properly, so the failure comes as late as loading the text, when an
    // editor cleared too early would already have lost its content.
    QByteArray notEditorData = TxmFile::compose(TxmFile::PageSetup(), "PK\x03\x04 not a document");
    QTest::newRow("another version") << version21;
    QTest::newRow("shorter than its header") << headerOnly;
    // 0x17 is 23, the current version, cut off after three of its four bytes. The length is passed
    // because the literal contains NULs, at which the array would otherwise end.
    QTest::newRow("three bytes") << QByteArray("\x17\0\0", 3);
    QTest::newRow("editor data that do not read") << notEditorData;
}

// An open that fails must leave text, name, type and change flag as they were, so the test first
// gives each of them a value that a reset would alter.
void tst_clsDocument::unreadableFileKeepsTheDocument()
{
    QFETCH(QByteArray, bytes);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Letter letter;
    letter.editor.setPlainText(u"Kept"_s);
    letter.answerSaveAs(letter.path(u"kept.rtf"_s));
    // Saving as kept.rtf gives the document a real name and the rich text type, so a fall back to
    // "Untitled" or to no type would be caught.
    QVERIFY(letter.document.SaveFileAs());
    letter.editor.setPlainText(u"Kept and edited"_s);
    // The flag is set by hand after the save, so that a failed open which clears it is noticed.
    letter.document.setDataChanged(true);
    writeAll(letter.path(u"bad.txm"_s), bytes);

    // The answer has to be ready before the open, which asks about the unsaved edit first. No lets
    // the open go on to the bad file.
    test.boxes().answer(MsgBoxAnswer::No); // the save question before the open
    QVERIFY(!letter.document.OpenFile(letter.path(u"bad.txm"_s)));
    QCOMPARE(test.prompts().last(), u"Unable to open: "_s + letter.path(u"bad.txm"_s));
    QCOMPARE(test.boxes().shown().last().style, MsgBoxStyle::Critical);
    QCOMPARE(letter.editor.toPlainText(), u"Kept and edited"_s);
    QCOMPARE(letter.document.Name(), letter.path(u"kept.rtf"_s));
    QCOMPARE(letter.document.DocumentFileType(), qint16(clsDocument::RichText));
    QVERIFY(letter.document.DataChanged());
    QCOMPARE(readAll(letter.path(u"bad.txm"_s)), bytes); // nothing written over it
}

void tst_clsDocument::shorterDocumentReadsBackExactly_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow(".txm") << u"letter.txm"_s;
    QTest::newRow(".rtf") << u"letter.rtf"_s;
}

// Saves a long text and then a short one under the same name. Bytes of the first left behind the
// second would make the file too large or spoil the text read back.
void tst_clsDocument::shorterDocumentReadsBackExactly()
{
    QFETCH(QString, name);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Letter letter;
    letter.document.NewFile();
    // 34 characters repeated 200 times make 6800, far more than the six of the second save.
    letter.editor.setPlainText(QString(u"A long first draft of the letter. "_s).repeated(200));
    letter.answerSaveAs(letter.path(name));
    QVERIFY(letter.document.SaveFile());
    const qint64 longSize = QFileInfo(letter.path(name)).size();

    letter.editor.setPlainText(u"Short."_s);
    QTextCursor bold(letter.editor.document());
    bold.setPosition(0);
    // Positions 0 to 5 cover "Short" and leave the full stop in normal weight, so both formats can
    // be checked.
    bold.setPosition(5, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    bold.mergeCharFormat(format);
    QVERIFY(letter.document.SaveFile()); // under its name, no dialog
    QVERIFY(QFileInfo(letter.path(name)).size() < longSize);

    Letter copy;
    QVERIFY(copy.document.OpenFile(letter.path(name)));
    QCOMPARE(copy.editor.toPlainText(), u"Short."_s);
    QTextCursor at(copy.editor.document());
    // A cursor without a selection reports the format of the character before it: position 3 tells
    // about the "o", position 6 about the full stop.
    at.setPosition(3);
    QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
    at.setPosition(6);
    QCOMPARE(at.charFormat().fontWeight(), int(QFont::Normal));
    // One chime for each of the two saves; opening the copy adds none.
    QCOMPARE(test.shell().chimes, 2);
    QVERIFY(test.prompts().isEmpty());
}

// The second name decides the type when its ending is known in whatever case; otherwise the type
// left by the first name stays.
void tst_clsDocument::nameSetsTheType_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("type");
    QTest::newRow("txm in capitals") << u"a.rtf"_s << u"B.TXM"_s << int(clsDocument::TxmDocument);
    QTest::newRow("rtf in mixed case") << u"a.txm"_s << u"b.Rtf"_s << int(clsDocument::RichText);
    // ".doc" is not a known ending, so the type set by "a.txm" carries over to "b.doc".
    QTest::newRow("another ending keeps the type")
        << u"a.txm"_s << u"b.doc"_s << int(clsDocument::TxmDocument);
    // Neither "a" nor "b.txt" has a known ending, so there is no earlier type to keep.
    QTest::newRow("no type yet") << u"a"_s << u"b.txt"_s << int(clsDocument::NoFileType);
}

void tst_clsDocument::nameSetsTheType()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, type);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    QWidget host;
    clsDocument document;
    document.SetParent(&host);
    document.setCaption(u"Letter"_s);
    // The test does not show the host itself, so it became visible through the calls on the
    // document.
    QVERIFY(host.isVisible());
    document.setName(first);
    document.setName(second);
    QCOMPARE(document.DocumentFileType(), qint16(type));
    // The title joins the caption and the name in lower case: "B.TXM" gives "Letter b.txm".
    QCOMPARE(host.windowTitle(), u"Letter "_s + second.toLower());
}

// Once set, the flag is not cleared by passing false; starting a new document clears it. Code that
// wants a clean document therefore cannot rely on the setter.
void tst_clsDocument::dataChangedIsSticky()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Letter letter;
    letter.document.NewFile();
    letter.document.setDataChanged(false);
    QVERIFY(!letter.document.DataChanged());
    letter.document.setDataChanged(true);
    letter.document.setDataChanged(false);
    QVERIFY(letter.document.DataChanged());
    // The document counts as changed here, so NewFile asks its question; No drops the text without
    // a save.
    test.boxes().answer(MsgBoxAnswer::No);
    letter.document.NewFile();
    QVERIFY(!letter.document.DataChanged());
}

// SaveFile on an untitled document goes through the Save As dialog, and cancelling there counts as
// not saved: the flag and the name stay, nothing is written, and neither a chime nor a message
// follows.
void tst_clsDocument::untitledSaveAsksForAName()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Letter letter;
    letter.document.setCaption(u"Letter"_s);
    letter.document.NewFile();
    letter.editor.setPlainText(u"Text"_s);
    letter.document.setDataChanged(true);
    QStringList captions;
    letter.answerSaveAs(QString(), &captions);
    QVERIFY(!letter.document.SaveFile());
    // The dialog's title is built around the document's caption, here "Letter".
    QCOMPARE(captions, QStringList { u"Save Letter As"_s });
    QVERIFY(letter.document.DataChanged());
    QCOMPARE(letter.document.Name(), u"Untitled"_s);
    QCOMPARE(QDir(letter.dir.path()).entryList(QDir::Files), QStringList());
    QCOMPARE(test.shell().chimes, 0);
    QVERIFY(test.prompts().isEmpty());
}

void tst_clsDocument::saveOfAnUnknownTypeGoesToSaveAs()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Letter letter;
    // The ending ".doc" gives the document no type, so SaveFile has no format to write and must
    // ask, although there is a name.
    letter.document.setName(letter.path(u"notes.doc"_s));
    letter.editor.setPlainText(u"Text"_s);
    letter.document.setDataChanged(true);
    QStringList captions;
    // The answer has no ending on purpose, to see which one gets added.
    letter.answerSaveAs(letter.path(u"notes"_s), &captions);
    QVERIFY(letter.document.SaveFile());
    QCOMPARE(captions.size(), 1);
    // The dialog's default extension makes it rich text.
    QCOMPARE(letter.document.Name(), letter.path(u"notes.rtf"_s));
    QVERIFY(readAll(letter.path(u"notes.rtf"_s)).startsWith("{\\rtf"));
    QVERIFY(!QFile::exists(letter.path(u"notes.doc"_s)));
    QVERIFY(!letter.document.DataChanged());
}

// A write that fails after the name was chosen must report the path, keep the change flag set and
// give no chime.
void tst_clsDocument::failedWriteKeepsTheFileAndTheChanges()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Letter letter;
    // A folder where the file should be: nothing can be written there.
    QVERIFY(QDir(letter.dir.path()).mkdir(u"busy.rtf"_s));
    letter.editor.setPlainText(u"Text"_s);
    letter.document.setDataChanged(true);
    letter.answerSaveAs(letter.path(u"busy.rtf"_s));
    QVERIFY(!letter.document.SaveFileAs());
    // The message box list holds this one entry, so the failure is reported once and no save
    // question comes with it.
    QCOMPARE(test.prompts(), QStringList { u"Unable to save: "_s + letter.path(u"busy.rtf"_s) });
    QCOMPARE(test.boxes().shown().last().style, MsgBoxStyle::Critical);
    QVERIFY(letter.document.DataChanged());
    QCOMPARE(test.shell().chimes, 0);
    // The save's temporary file went with it.
    QCOMPARE(namesIn(letter.dir.path()), QStringList());
}

// The rows cover the documents folder, a folder of the user's and a file that is already there
// with wider permissions.
void tst_clsDocument::savedDocumentIsTheOwnersOnly_data()
{
    QTest::addColumn<bool>("defaultFolder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing");
    QTest::newRow("new rich text in the documents folder") << true << u"letter.rtf"_s << false;
    QTest::newRow("new txm in a folder the user picks") << false << u"letter.txm"_s << false;
    QTest::newRow("a 0644 file replaced") << false << u"letter.rtf"_s << true;
}

void tst_clsDocument::savedDocumentIsTheOwnersOnly()
{
    QFETCH(bool, defaultFolder);
    QFETCH(QString, name);
    QFETCH(bool, existing);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Letter letter;
    const QString folder
        = defaultFolder ? test.data().gDBEnvironment->DocumentPath() : letter.dir.path();
    const QString path = QDir(folder).filePath(name);
    if (existing) {
        writeAll(path, "old");
        // The old file is readable by group and others. The save must not take these permissions
        // over for the new content.
        QVERIFY(QFile::setPermissions(path, OwnerOnly | QFile::ReadGroup | QFile::ReadOther));
    }
    // The documents folder may hold files already, so the outcome is checked against this list and
    // not against a fixed one.
    const QStringList before = namesIn(folder);
    letter.editor.setPlainText(u"Dear patient,"_s);
    letter.answerSaveAs(path);
    QVERIFY(letter.document.SaveFileAs());
    // Qt reports the current user's access in separate User bits besides the owner's. They are
    // masked out, so what remains is the owner's bits plus any group or other bit, which would
    // fail the comparison.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), OwnerOnly);
    QVERIFY(readAll(path) != "old");
    // A replaced file is in the list already; a new one is added. Any further name would be a
    // temporary file left behind.
    QStringList expected = before;
    if (!existing)
        expected.append(name);
    expected.sort();
    QCOMPARE(namesIn(folder), expected);
}

// When space runs out during a save, the old file must stay whole and the half-written temporary
// file must go, with the change flag still set for another try.
void tst_clsDocument::saveStoppedByAFullDiskLeavesNothingBehind()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Letter letter;
    const QString path = letter.path(u"letter.rtf"_s);
    writeAll(path, "{\\rtf1 old}");
    // The name sets the rich text type, so SaveFile writes without asking through a dialog.
    letter.document.setName(path);
    // 20,000 characters are well over the 4096 given to the full disk below, so the save cannot
    // complete.
    letter.editor.setPlainText(QString(20000, u'x'));
    letter.document.setDataChanged(true);
    bool saved = true;
    {
        // The inner block ends the disk object's life before the checks, which then read the
        // folder under normal conditions.
        const FullDisk disk(4096);
        saved = letter.document.SaveFile();
    }
    QVERIFY(!saved);
    QCOMPARE(test.prompts(), QStringList { u"Unable to save: "_s + path });
    QCOMPARE(readAll(path), QByteArray("{\\rtf1 old}"));
    QCOMPARE(namesIn(letter.dir.path()), QStringList { u"letter.rtf"_s });
    QVERIFY(letter.document.DataChanged());
}

// A save also clears what an interrupted save of the same document left. The test surrounds one
// true leftover with files that must survive and expects just that one to vanish.
void tst_clsDocument::leftoverOfAKilledSaveGoesWithTheNextSave()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Letter letter;
    const QString path = letter.path(u"letter.rtf"_s);
    // The helper returns a full path; the file name alone is needed here to build names that
    // differ in one detail.
    const QString prefix = QFileInfo(PrivateFiles::temporaryPrefix(path)).fileName();
    QVERIFY(prefix.startsWith(u".letter.rtf."_s));
    // What a save killed half-way left, and files of the user's that look
    // alike: only the first is ours.
    const QString leftover = prefix + u"Ab3dEf"_s;
    // Each name misses the pattern in one way or another: no leading dot and marker, a plain
    // backup ending, seven characters after the prefix where six belong, a hyphen among the six,
    // or the name of another document.
    const QStringList usersFiles { u"letter.rtf.AbCdEf"_s, u"letter.rtf.bak"_s,
        prefix + u"Ab3dEfg"_s, prefix + u"Ab3-Ef"_s, u".other.rtf.saving-Ab3dEf"_s };
    // These files are made an hour old like the real leftover, so their names alone must spare
    // them.
    for (const QString &name : usersFiles)
        writeLeftover(letter.path(name), "half");
    writeLeftover(letter.path(leftover), "half");
    // One another save is writing now: it holds its file's lock.
    const QString writing = prefix + u"Busy00"_s;
    writeAll(letter.path(writing), "half");
    // One another workstation is writing, whose lock does not reach here:
    // it is young.
    const QString elsewhere = prefix + u"Other1"_s;
    writeAll(letter.path(elsewhere), "half");
    // flock works on a descriptor opened for reading. The lock belongs to this open file, so
    // another open of the same file finds it taken even within one process.
    const int fd = ::open(QFile::encodeName(letter.path(writing)).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    // LOCK_NB makes a lock that is already held fail at once; without it the test would hang.
    QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);

    letter.editor.setPlainText(u"Text"_s);
    letter.answerSaveAs(path);
    // The descriptor stays open across the save, since closing it would release the lock.
    QVERIFY(letter.document.SaveFileAs());
    ::close(fd);
    // Everything but the true leftover is expected, together with the letter just saved.
    QStringList expected = QStringList(usersFiles) << writing << elsewhere << u"letter.rtf"_s;
    expected.sort();
    QCOMPARE(namesIn(letter.dir.path()), expected);
}

// The cleanup at start-up covers two folders: the documents folder and that of the last file used.
// It removes an old, unlocked leftover if the document it belongs to exists, and keeps the others.
void tst_clsDocument::leftoversOfKilledSavesGoAtStartUp()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    const QString documents = test.data().gDBEnvironment->DocumentPath();
    QVERIFY(QDir().mkpath(documents));
    QTemporaryDir lastFolder;
    // The setting holds the path of a file, not of a folder, so the cleanup has to take the folder
    // from it. It must be stored before the cleanup runs.
    Settings::saveSetting(
        Settings::SgoIni, u"Quillmoor"_s, u"Last Folder"_s, lastFolder.filePath(u"b.txm"_s));
    const auto leftoverOf = [](const QString &path) -> QString {
        return PrivateFiles::temporaryPrefix(path) + u"Ab3dEf"_s;
    };
    // Both folders get the same files, so one list of survivors serves for both.
    for (const QString &folder : { documents, lastFolder.path() }) {
        // With a.rtf and b.txm in place, their leftovers are surplus copies; new.rtf is not
        // created, so its leftover has to stay.
        for (const QString &name : { u"a.rtf"_s, u"b.txm"_s, u"a.rtf.bak"_s })
            writeAll(QDir(folder).filePath(name), "mine");
        writeLeftover(leftoverOf(QDir(folder).filePath(u"a.rtf"_s)), "half");
        writeLeftover(leftoverOf(QDir(folder).filePath(u"b.txm"_s)), "half");
        // A save killed before the document was ever there: maybe its only copy.
        writeLeftover(leftoverOf(QDir(folder).filePath(u"new.rtf"_s)), "only copy");
    }
    // One a save is writing now holds its lock.
    const QString writing
        = PrivateFiles::temporaryPrefix(QDir(documents).filePath(u"a.rtf"_s)) + u"Busy00"_s;
    writeAll(writing, "half");
    // One another workstation is writing into the shared folder holds a lock
    // that does not reach here: it is young.
    const QString elsewhere
        = PrivateFiles::temporaryPrefix(QDir(documents).filePath(u"b.txm"_s)) + u"Other1"_s;
    writeAll(elsewhere, "half");
    const int fd = ::open(QFile::encodeName(writing).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    // Held until after the cleanup, so that the file counts as one being written.
    QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);

    clsDocument::removeInterruptedSaves();
    ::close(fd);
    // Already in sorted order, the name with the dot first, as the last folder is compared with
    // this list directly.
    const QStringList kept { u".new.rtf.saving-Ab3dEf"_s, u"a.rtf"_s, u"a.rtf.bak"_s, u"b.txm"_s };
    // The two files of saves under way were made in the documents folder only, so they are added
    // for that folder and the list is sorted again.
    QStringList inDocuments = QStringList(kept)
        << QFileInfo(writing).fileName() << QFileInfo(elsewhere).fileName();
    inDocuments.sort();
    QCOMPARE(namesIn(documents), inDocuments);
    QCOMPARE(namesIn(lastFolder.path()), kept);
    // The document itself keeps its content: the leftover is deleted, not put in its place.
    QCOMPARE(readAll(QDir(documents).filePath(u"a.rtf"_s)), QByteArray("mine"));
}

void tst_clsDocument::saveQuestion_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");
    // Yes is prepared although no question should come: if one did, the file would be written and
    // the last check would fail as well.
    QTest::newRow("unchanged: no question") << false << int(MsgBoxAnswer::Yes) << false << false;
    QTest::newRow("Yes saves") << true << int(MsgBoxAnswer::Yes) << true << true;
    QTest::newRow("No leaves it") << true << int(MsgBoxAnswer::No) << true << false;
}

// SaveAsk puts the question for a changed document alone, and a Yes on an untitled one leads on to
// the Save As dialog, answered here with asked.rtf.
void tst_clsDocument::saveQuestion()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Letter letter;
    letter.document.NewFile();
    letter.editor.setPlainText(u"Text"_s);
    letter.document.setDataChanged(changed);
    letter.answerSaveAs(letter.path(u"asked.rtf"_s));
    // Both the dialog and the box are answered in advance, because SaveAsk does not return until
    // they are done.
    test.boxes().answer(answer);
    letter.document.SaveAsk();
    if (asked) {
        QCOMPARE(
            test.prompts(), QStringList { u"Do you want to save your changes to:\r\nUntitled"_s });
        QCOMPARE(test.boxes().shown().first().style, MsgBoxStyle::YesNo | MsgBoxStyle::Question);
    } else {
        QVERIFY(test.prompts().isEmpty());
    }
    QCOMPARE(QFile::exists(letter.path(u"asked.rtf"_s)), written);
}

namespace {

// What the user does that puts the save question before the letter goes.
enum class Leaving { NewDocument, OpenAnother, CloseWindow };
// How the Yes to the question ends, or how the real box is closed unanswered.
enum class SaveEnd { SaveAsCancelled, FileNotWritable, QuestionEscaped, QuestionCloseBox };

} // namespace

// Three ways of leaving times four ways of not saving give 12 rows, named such as "Open, file not
// writable".
void tst_clsDocument::saveThatDidNotHappenKeepsTheLetter_data()
{
    QTest::addColumn<Leaving>("leaving");
    QTest::addColumn<SaveEnd>("end");
    const std::pair<const char *, Leaving> leavings[] = { { "New", Leaving::NewDocument },
        { "Open", Leaving::OpenAnother }, { "close", Leaving::CloseWindow } };
    const std::pair<const char *, SaveEnd> ends[]
        = { { "Save As cancelled", SaveEnd::SaveAsCancelled },
              { "file not writable", SaveEnd::FileNotWritable },
              { "Esc on the question", SaveEnd::QuestionEscaped },
              { "the question's close box", SaveEnd::QuestionCloseBox } };
    for (const auto &[leavingName, leaving] : leavings) {
        for (const auto &[endName, end] : ends)
            QTest::addRow("%s, %s", leavingName, endName) << leaving << end;
    }
}

// Whatever was to replace the letter must be called off when the save did not happen: the action
// returns false and the text, the change flag and the window stay.
void tst_clsDocument::saveThatDidNotHappenKeepsTheLetter()
{
    QFETCH(Leaving, leaving);
    QFETCH(SaveEnd, end);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    QTemporaryDir dir;
    const QString other = dir.filePath(u"other.rtf"_s);
    writeAll(other, "{\\rtf1 Another letter}");
    // A folder where the file should be: nothing can be written there.
    const QString busy = dir.filePath(u"busy.rtf"_s);
    QVERIFY(QDir(dir.path()).mkdir(u"busy.rtf"_s));
    frmDocumentProcessing window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.editor()->setFocus();
    // The text is typed and not set, so the change flag checked next comes from the window's own
    // handling of edits.
    QTest::keyClicks(window.editor(), u"Dear Ada,"_s);
    QVERIFY(window.document().DataChanged());

    // The chooser refers to this function's variables, so it is valid just as long as they are. An
    // empty name counts as a cancelled dialog.
    CommonDialogs::setSaveFileChooser([&](const QString &, const QString &) {
        return end == SaveEnd::FileNotWritable ? busy : QString();
    });
    test.boxes().answer(MsgBoxAnswer::Yes);
    // Stays empty in the two cases where the prepared Yes answers the question. In the other two
    // it dismisses a real box, and the optional keeps it alive until the prompts are read.
    std::optional<UnansweredMsgBox> real;
    if (end == SaveEnd::QuestionEscaped)
        real.emplace(UnansweredMsgBox::Dismissal::EscapeKey);
    else if (end == SaveEnd::QuestionCloseBox)
        real.emplace(UnansweredMsgBox::Dismissal::CloseBox);
    // Starts as true, so the check after the switch passes only if the action itself reported
    // false.
    bool left = true;
    switch (leaving) {
    case Leaving::NewDocument:
        left = window.document().NewFile();
        break;
    case Leaving::OpenAnother:
        left = window.document().OpenFile(other);
        break;
    case Leaving::CloseWindow:
        // close() returns false when the window refuses the close event.
        left = window.close();
        break;
    }

    QVERIFY(!left);
    QStringList asked { u"Do you want to save your changes to:\r\nUntitled"_s };
    // Here the Yes went through and the write failed, so a second message follows the question;
    // the other endings add none.
    if (end == SaveEnd::FileNotWritable)
        asked.append(u"Unable to save: "_s + busy);
    // The prompts are recorded by whichever box was in use.
    QCOMPARE(real ? real->prompts() : test.prompts(), asked);
    QCOMPARE(window.editor()->toPlainText(), u"Dear Ada,"_s);
    QVERIFY(window.document().DataChanged());
    QVERIFY(window.isVisible());
    // The folder busy.rtf is not a file and does not show; a leftover temporary file would.
    QCOMPARE(namesIn(dir.path()), QStringList { u"other.rtf"_s });
}

// The messages leave the file name out, unlike those of other failures, which end with the path.
void tst_clsDocument::nameWithANulIsRefused_data()
{
    QTest::addColumn<bool>("saving"); // false: opening
    QTest::addColumn<QString>("message");
    QTest::newRow("Save As") << true
                             << u"Unable to save: a file name cannot contain a NUL character."_s;
    QTest::newRow("Open") << false
                          << u"Unable to open: a file name cannot contain a NUL character."_s;
}

// A system call ends a name at its first NUL, so the name below would reach the file "cut". Both
// directions must refuse it before they touch that file.
void tst_clsDocument::nameWithANulIsRefused()
{
    QFETCH(bool, saving);
    QFETCH(QString, message);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Letter letter;
    // The file the system would take for the name: all before the NUL.
    writeAll(letter.path(u"cut"_s), "kept");
    // The NUL is added as a QChar so that it is part of the string: "cut", NUL, "tail.rtf".
    const QString name = letter.path(u"cut"_s) + QChar(u'\0') + u"tail.rtf"_s;
    letter.document.NewFile();
    letter.editor.setPlainText(u"Text"_s);
    letter.document.setDataChanged(true);
    if (saving) {
        letter.answerSaveAs(name);
        QVERIFY(!letter.document.SaveFileAs());
    } else {
        // The changed text brings up the save question first; No leads on to the open that must be
        // refused.
        test.boxes().answer(MsgBoxAnswer::No);
        QVERIFY(!letter.document.OpenFile(name));
    }
    // When opening, the question comes before the message, so the last prompt is the one to
    // compare.
    QCOMPARE(test.prompts().constLast(), message);
    QCOMPARE(test.boxes().shown().constLast().style, MsgBoxStyle::Critical);
    QCOMPARE(readAll(letter.path(u"cut"_s)), QByteArray("kept"));
    QCOMPARE(namesIn(letter.dir.path()), QStringList { u"cut"_s });
    QCOMPARE(letter.editor.toPlainText(), u"Text"_s);
    QCOMPARE(test.shell().chimes, 0);
}

// A successful open stores the full path of the file, and the next dialog starts there. A
// cancelled one leaves the text as it was.
void tst_clsDocument::openDialogStartsAtTheLastFile()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Letter letter;
    writeAll(letter.path(u"first.rtf"_s), "{\\rtf1 First\\par}");
    QStringList starts;
    QString answer = letter.path(u"first.rtf"_s);
    // The answer is captured by reference, so clearing it later turns the same chooser into a
    // cancelled dialog.
    CommonDialogs::setOpenFileChooser(
        [&](const QString &caption, const QString &filter, const QString &start) {
            // Caption, filter and start go into one string so that one comparison covers the
            // three.
            starts.append(caption + u'|' + filter + u'|' + start);
            return answer;
        });
    QVERIFY(letter.document.OpenFile());
    QCOMPARE(letter.editor.toPlainText(), u"First"_s);
    QCOMPARE(Settings::getSetting(Settings::SgoIni, u"Quillmoor"_s, u"Last Folder"_s),
        letter.path(u"first.rtf"_s));
    answer.clear(); // cancelled: nothing read, nothing said
    QVERIFY(!letter.document.OpenFile());
    QCOMPARE(letter.editor.toPlainText(), u"First"_s);
    QCOMPARE(starts.size(), 2);
    // The second dialog is the one compared, since its start must be the file opened by the first.
    QCOMPARE(starts.last(),
        u"Open file|Tamberlinex (*.txm);;RichText (*.rtf)|"_s + letter.path(u"first.rtf"_s));
    QVERIFY(test.prompts().isEmpty());
}

// The numbers select the edit commands. Rows named "nothing" pin down that those numbers change
// neither the text nor the selection.
void tst_clsDocument::editCommands_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    // The document holds "one two" with "two" selected, after typing " two".
    QTest::newRow("0 undo") << 0 << u"one"_s << QString();
    QTest::newRow("2 nothing") << 2 << u"one two"_s << u"two"_s;
    // The space before the deleted word stays, hence "one " with its blank.
    QTest::newRow("6 delete") << 6 << u"one "_s << QString();
    QTest::newRow("7 select all") << 7 << u"one two"_s << u"one two"_s;
    QTest::newRow("8 nothing") << 8 << u"one two"_s << u"two"_s;
    QTest::newRow("11 nothing") << 11 << u"one two"_s << u"two"_s;
}

// The text is built in two steps so that there is something to undo: setPlainText clears the undo
// history, and the insertion is then the one step that undo takes back.
void tst_clsDocument::editCommands()
{
    QFETCH(int, item);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Letter letter;
    letter.editor.setPlainText(u"one"_s);
    letter.editor.moveCursor(QTextCursor::End);
    letter.editor.insertPlainText(u" two"_s);
    QTextCursor cursor = letter.editor.textCursor();
    // In "one two" the second word runs from position 4 to 7.
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    letter.editor.setTextCursor(cursor);
    letter.document.Edit(item);
    QCOMPARE(letter.editor.toPlainText(), text);
    QCOMPARE(letter.editor.textCursor().selectedText(), selected);
    // None of these numbers opens the find window; that is left to 9 and 10, used in the next
    // test.
    QVERIFY(!letter.editor.findDialog());
}

void tst_clsDocument::findAndReplace()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Letter letter;
    letter.editor.setPlainText(u"Neck pain. Back pain. PAIN."_s);
    // Command 9 opens the window for finding, without the replace part.
    letter.document.Edit(9);
    FindReplaceDialog *dialog = letter.editor.findDialog();
    QVERIFY(dialog);
    QVERIFY(!dialog->isReplacing());
    // The lower-case text must also find "PAIN", so the search ignores case.
    dialog->setFindText(u"pain"_s);
    QVERIFY(dialog->findNext());
    // "Neck " takes positions 0 to 4, so the first match starts at 5; the same position later
    // proves that the search went round.
    QCOMPARE(letter.editor.textCursor().selectionStart(), 5);
    QVERIFY(dialog->findNext());
    QVERIFY(dialog->findNext());
    QCOMPARE(letter.editor.textCursor().selectedText(), u"PAIN"_s);
    QVERIFY(dialog->findNext()); // on from the start again
    QCOMPARE(letter.editor.textCursor().selectionStart(), 5);

    letter.document.Edit(10);
    QCOMPARE(letter.editor.findDialog(), dialog); // one window, now replacing
    QVERIFY(dialog->isReplacing());
    // A replacement that holds the text searched is not searched again.
    dialog->setReplaceText(u"sharp pain"_s);
    // All three matches are replaced, "PAIN" too, and the count does not include the "pain" inside
    // the new text.
    QCOMPARE(dialog->replaceAll(), 3);
    QCOMPARE(letter.editor.toPlainText(), u"Neck sharp pain. Back sharp pain. sharp pain."_s);
    letter.editor.undo(); // one step
    QCOMPARE(letter.editor.toPlainText(), u"Neck pain. Back pain. PAIN."_s);
    dialog->setFindText(u"knee"_s);
    QVERIFY(!dialog->findNext());
    // A failed search is told in the window's status label and not in a message box, which is why
    // the list of prompts is empty at the end.
    QCOMPARE(dialog->findChild<QLabel *>(u"lblStatus"_s)->text(), u"\"knee\" was not found."_s);
    QVERIFY(test.prompts().isEmpty());
}

// Guards the layout of the window in its larger, replacing form: no visible child may stick out or
// be narrower than it needs.
void tst_clsDocument::findWindowFits()
{
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    DocumentEditor editor;
    editor.showFindDialog(DocumentEditor::Replace);
    FindReplaceDialog *dialog = editor.findDialog();
    // Child positions are settled once the window is shown, so the geometry is read after this
    // wait.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // A picture is saved if this variable names a folder; the checks do not depend on it.
    const QString shot = qEnvironmentVariable("SPINOLOG_SCREENSHOT_DIR");
    if (!shot.isEmpty())
        dialog->grab().save(shot + u"/frmFindReplace.png"_s);
    const QRect inside = dialog->rect();
    for (QWidget *child : dialog->findChildren<QWidget *>()) {
        // Hidden children may hold positions that were not laid out, so they are left out.
        if (!child->isVisible())
            continue;
        // A nested child's position is relative to its own parent, so it is mapped to the dialog
        // before the comparison.
        QVERIFY2(inside.contains(QRect(child->mapTo(dialog, QPoint()), child->size())),
            qPrintable(child->objectName()));
        // A widget without a minimum hint reports -1, which passes.
        QVERIFY2(
            child->width() >= child->minimumSizeHint().width(), qPrintable(child->objectName()));
    }
    // The whole window has to fit a screen of 1366 by 768.
    QVERIFY(dialog->width() <= 1366 && dialog->height() <= 768);
}

// Each call selects the next unknown word after the cursor, going round at the end of the text.
// The signal comes when nothing is left to report.
void tst_clsDocument::spellingCheck()
{
    // The expected words depend on an installed dictionary, so without one the test is skipped and
    // does not fail.
    if (SpellChecker::defaultDictionary().isEmpty())
        QSKIP("no spelling dictionary installed");
    PatientTestSession test;
    PATIENT_REQUIRE_SESSION(test);
    Letter letter;
    letter.editor.setPlainText(u"Teh neck movse freely."_s);
    QSignalSpy complete(&letter.editor, &DocumentEditor::spellingComplete);
    // Placed behind both misspelt words, the cursor makes the first check reach "Teh" by going
    // round.
    letter.editor.moveCursor(QTextCursor::End);
    letter.document.SpellCheck(); // on from the start again
    QCOMPARE(letter.editor.textCursor().selectedText(), u"Teh"_s);
    letter.document.SpellCheck();
    QCOMPARE(letter.editor.textCursor().selectedText(), u"movse"_s);
    letter.editor.setPlainText(u"The neck moves freely."_s);
    letter.document.SpellCheck();
    // The spy has listened since before the first check, so a count of one also shows that the two
    // checks that found a word did not emit the signal.
    QCOMPARE(complete.count(), 1);
    QVERIFY(!letter.editor.textCursor().hasSelection());
}

// Two fields that touch share a position, and the test checks that text lands in the right one of
// them when they are emptied, filled or typed at.
void tst_clsDocument::fieldsFollowTheEdits()
{
    DocumentEditor editor;
    editor.setPlainText(u"<A><B> end"_s);
    // Selects the range, turns it into a field and returns its number; fields are numbered from 1
    // in the order they are made.
    const auto makeField = [&](int start, int end) {
        QTextCursor selection(editor.document());
        selection.setPosition(start);
        selection.setPosition(end, QTextCursor::KeepAnchor);
        editor.setTextCursor(selection);
        return editor.makeField();
    };
    QCOMPARE(makeField(0, 3), 1);
    // The second field starts at 3, where the first one ends, so the two share a border from the
    // start.
    QCOMPARE(makeField(3, 6), 2);
    const auto fill = [&](int number, const QString &text) {
        editor.setCurrentField(number);
        editor.setFieldText(text);
    };
    // An empty field before its neighbour stays before it.
    fill(1, QString());
    fill(2, u"x"_s);
    QCOMPARE(editor.toPlainText(), u"x end"_s);
    // Both fields began at position 0 while the first was empty. "1" must go in front of "x"; the
    // wrong order would give "21 end" after the next fill.
    fill(1, u"1"_s);
    fill(2, u"2"_s);
    QCOMPARE(editor.toPlainText(), u"12 end"_s);
    // Typing at a field's end belongs to it; at its start it does not.
    QTextCursor typing(editor.document());
    // Position 1 in "12 end" is the end of field 1 and the start of field 2; the typed "+" must go
    // to field 1.
    typing.setPosition(1);
    typing.insertText(u"+"_s); // "1+2 end": field 1's end, field 2's start
    typing.setPosition(0);
    typing.insertText(u"!"_s); // "!1+2 end": field 1's start
    editor.setCurrentField(1);
    QCOMPARE(editor.fieldText(), u"1+"_s);
    editor.setCurrentField(2);
    QCOMPARE(editor.fieldText(), u"2"_s);
    // Filling a field never lets the neighbour that ends there take the text.
    fill(2, u"two\rlines"_s);
    // The carriage return given to the field comes back as a line feed.
    QCOMPARE(editor.fieldText(), u"two\nlines"_s);
    editor.setCurrentField(1);
    QCOMPARE(editor.fieldText(), u"1+"_s);
    // Replaces "1+" while field 2 begins right behind it. The "!" typed before the field stays
    // outside, and field 2 must still read the same afterwards.
    fill(1, u"one"_s);
    QCOMPARE(editor.toPlainText(), u"!onetwo\nlines end"_s);
    editor.setCurrentField(2);
    QCOMPARE(editor.fieldText(), u"two\nlines"_s);
    editor.setCurrentField(3); // no such field: none current
    // An unknown number clears the choice and does not keep field 2, so the text set next has
    // nowhere to go and is dropped.
    QCOMPARE(editor.currentField(), 0);
    editor.setFieldText(u"ignored"_s);
    QCOMPARE(editor.toPlainText(), u"!onetwo\nlines end"_s);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it.
QTEST_MAIN(tst_clsDocument)
#include "tst_clsdocument.moc"
