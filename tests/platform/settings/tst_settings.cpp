// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/services/platformservices.h"
#include "platform/settings/inifile.h"
#include "platform/settings/settings.h"
#include "platform/settings/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks how settings are stored, using real INI files in a temporary folder that is made anew for
// each test function and each data row. Tests save through Settings and read back through it, and
// use QFile directly where the exact bytes count. Two slots, concurrentWriter and
// folderWithoutServices, are bodies for child processes: another test starts this same executable
// with the slot's name as argument and hands over its input in environment variables, without
// which the slot skips itself. Since init chooses a folder, a PlatformServices must already be
// installed when it runs.
class tst_Settings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultsWhenAbsent();
    void roundTrip_data();
    void roundTrip();
    void roundTripKeysAndSections_data();
    void roundTripKeysAndSections();
    void namesIgnoreLetterCase();
    void orderIsWriteOrder();
    void deleteSettingAndSection();
    void applicationFiles();
    void badApplicationNamesAreRefused_data();
    void badApplicationNamesAreRefused();
    void folderOverride();
    void filesArePrivate();
    void handWrittenFile();
    void untouchedLinesKeepTheirBytes_data();
    void untouchedLinesKeepTheirBytes();
    void windows1252File();
    void removingARepeatedKey();
    void unwritableFolderFailsQuietly();
    void writesSurviveConcurrentProcesses();
    void concurrentWriter();
    void folderWithoutServicesFailsLoudly();
    void folderWithoutServices();

private:
    // Owns the folder of the running test. Resetting it deletes the folder with all files in it,
    // so nothing a test writes reaches the next one.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test function and each data row, so every row starts without any
// INI file. If the check of the folder fails, the test function is not run, and so cannot write
// elsewhere.
void tst_Settings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Settings::setFolder(m_dir->path());
}

void tst_Settings::cleanup()
{
    // An empty name takes the choice back, as folderOverride shows. This comes before the folder
    // is deleted, so that Settings does not go on pointing at a path that is gone.
    Settings::setFolder(QString());
    m_dir.reset();
}

void tst_Settings::defaultsWhenAbsent()
{
    // No file at all.
    QCOMPARE(Settings::getSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"SpoolMode"_s, u"0"_s),
        u"0"_s);
    // Without a default argument an absent key reads as an empty string. QCOMPARE does not tell a
    // null QString from an empty one, so this holds for either.
    QCOMPARE(Settings::getSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"StandByServer"_s),
        QString());
    QVERIFY(Settings::allSettings(Settings::SgoIni, u"OptionsDataFile"_s).isEmpty());
    QVERIFY2(!QFileInfo::exists(m_dir->filePath(u"sgo.ini"_s)), "reading must not create a file");

    // The file and section exist, the key does not.
    QVERIFY(
        Settings::saveSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"RedirectedMode"_s, u"1"_s));
    QCOMPARE(Settings::getSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"SpoolMode"_s, u"0"_s),
        u"0"_s);
    QCOMPARE(
        Settings::getSetting(Settings::SgoIni, u"Other"_s, u"RedirectedMode"_s, u"x"_s), u"x"_s);

    // An empty stored value is a value, not an absence.
    QVERIFY(
        Settings::saveSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"SpoolMode"_s, QString()));
    // The default "0" is given on purpose: it would come back if the store took the empty value
    // for a missing key.
    QCOMPARE(Settings::getSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"SpoolMode"_s, u"0"_s),
        QString());
}

// Each value is one that a simple line-based format could damage: by ending the line, starting a
// comment or a section, being trimmed, or being read as an escape. A new way of quoting values
// should get its rows here.
void tst_Settings::roundTrip_data()
{
    QTest::addColumn<QString>("value");

    QTest::newRow("plain") << u"C:\\Program Files\\Kestrovan\\Data"_s;
    QTest::newRow("unc path") << u"\\\\SERVER\\C\\Program Files\\Kestrovan\\Data"_s;
    QTest::newRow("backslash escapes as text") << u"a\\nb\\x41\\\\"_s;
    QTest::newRow("trailing backslash") << u"C:\\"_s;
    QTest::newRow("empty") << QString();
    QTest::newRow("equals and semicolons") << u"a=b;c=d; # not a comment"_s;
    QTest::newRow("starts with semicolon") << u";value"_s;
    QTest::newRow("starts with hash") << u"#value"_s;
    QTest::newRow("starts with bracket") << u"[Section]"_s;
    QTest::newRow("quotes") << u"\"quoted\" and 'single'"_s;
    QTest::newRow("only a quote") << u"\""_s;
    // A plain value loses the blanks around it when read, as handWrittenFile shows, so the writer
    // has to mark such a value in some way for the outer blanks to survive.
    QTest::newRow("leading and trailing blanks") << u"  two blanks each side  "_s;
    QTest::newRow("only blanks") << u"   "_s;
    QTest::newRow("tabs") << u"\tin\ttabs\t"_s;
    // Written as it is, this value would break its entry over several lines, and "second line"
    // would stand in the file as a line of its own.
    QTest::newRow("CR LF") << u"first line\r\nsecond line\r\n"_s;
    QTest::newRow("lone CR and LF") << u"a\rb\nc"_s;
    QTest::newRow("control characters") << QString(u"\x01\x1b[0m\x7f"_s);
    // The length 3 is given because fromUtf16 would otherwise stop at the NUL and leave only "a".
    QTest::newRow("NUL inside") << QString::fromUtf16(u"a\0b", 3);
    QTest::newRow("non-ASCII") << u"Ærø — naïve café ✓ 日本語 🦴"_s;
    QTest::newRow("non-breaking spaces at the ends") << u"\u00a0x\u00a0"_s;
    QTest::newRow("commas") << u"1,2,3"_s;
    // QSettings gives text that starts with "@" a meaning of its own, and this is how it stores an
    // invalid variant. Here it has to stay ordinary text.
    QTest::newRow("at sign") << u"@Invalid()"_s;
    QTest::newRow("tagged items") << u"<1:value>~<2:other>|x,y"_s;
    QTest::newRow("percent") << u"100%20"_s;
    QTest::newRow("long") << QString(5000, u'x');
}

// Puts the value between two harmless entries of the same section. A value that spills into
// another line then shows up as a changed neighbour or an extra entry, even if the value itself
// reads back right.
void tst_Settings::roundTrip()
{
    QFETCH(QString, value);
    const QString section = u"Main Window"_s;
    QVERIFY(Settings::saveSetting(Settings::SgoIni, section, u"Before"_s, u"b"_s));
    QVERIFY(Settings::saveSetting(Settings::SgoIni, section, u"Value"_s, value));
    QVERIFY(Settings::saveSetting(Settings::SgoIni, section, u"After"_s, u"a"_s));

    // The default differs from every row's value, so a lost entry cannot pass for the "empty" row.
    const QString read = Settings::getSetting(Settings::SgoIni, section, u"Value"_s, u"default"_s);
    // A failure prints the UTF-8 bytes in hex, because blanks, control characters and a NUL would
    // be invisible or cut the message short.
    QVERIFY2(
        read == value, qPrintable(u"read back "_s + QString::fromLatin1(read.toUtf8().toHex(' '))));
    // The neighbours are intact: nothing of the value leaked into other lines.
    QCOMPARE(Settings::allSettings(Settings::SgoIni, section),
        Settings::Entries(
            { { u"Before"_s, u"b"_s }, { u"Value"_s, value }, { u"After"_s, u"a"_s } }));
    QCOMPARE(Settings::allSettings(Settings::SgoIni, section).size(), 3);
}

// Keys and section names face the same dangers as values, and some more. Written plainly, key
// "a=b" with value "v=1" gives the line a=b=v=1, which splits at the first "=" into key "a" and
// value "b=v=1". A section named "[a] ]b[" must likewise not end at its first closing bracket.
void tst_Settings::roundTripKeysAndSections_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");

    QTest::newRow("spaces") << u"Load Time"_s << u"Last Loaded"_s;
    QTest::newRow("equals in key") << u"Grid"_s << u"a=b"_s;
    QTest::newRow("key starts with bracket") << u"Grid"_s << u"[Col]"_s;
    QTest::newRow("key starts with semicolon") << u"Grid"_s << u";Col"_s;
    QTest::newRow("key starts with hash") << u"Grid"_s << u"#1"_s;
    QTest::newRow("section with brackets") << u"[a] ]b["_s << u"Key"_s;
    QTest::newRow("blanks at the ends") << u" Padded "_s << u" Key "_s;
    QTest::newRow("slashes") << u"A/B\\C"_s << u"x/y\\z"_s;
    QTest::newRow("non-ASCII") << u"Fenêtre"_s << u"Größe"_s;
    QTest::newRow("quotes") << u"\"S\""_s << u"'k'"_s;
}

// The value holds an "=" itself, so the split between key and value has to be found right for
// every key. The second section, written afterwards, shows that an odd section name does not
// swallow or hide what follows it.
void tst_Settings::roundTripKeysAndSections()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QVERIFY(Settings::saveSetting(u"Spinolog"_s, section, key, u"v=1"_s));
    QVERIFY(Settings::saveSetting(u"Spinolog"_s, u"Neighbour"_s, u"k"_s, u"n"_s));
    QCOMPARE(Settings::getSetting(u"Spinolog"_s, section, key), u"v=1"_s);
    QCOMPARE(
        Settings::allSettings(u"Spinolog"_s, section), Settings::Entries({ { key, u"v=1"_s } }));
    QCOMPARE(Settings::getSetting(u"Spinolog"_s, u"Neighbour"_s, u"k"_s), u"n"_s);
}

void tst_Settings::namesIgnoreLetterCase()
{
    QVERIFY(Settings::saveSetting(u"Spinolog"_s, u"MessageBox"_s, u"PlanMatchMsg"_s, u"1"_s));
    QCOMPARE(Settings::getSetting(u"Spinolog"_s, u"messagebox"_s, u"PLANMATCHMSG"_s), u"1"_s);

    // A write under another spelling replaces the value and keeps the first spelling.
    QVERIFY(Settings::saveSetting(u"Spinolog"_s, u"MESSAGEBOX"_s, u"planmatchmsg"_s, u"0"_s));
    QCOMPARE(Settings::allSettings(u"Spinolog"_s, u"MessageBox"_s),
        Settings::Entries({ { u"PlanMatchMsg"_s, u"0"_s } }));
    QVERIFY(Settings::deleteSetting(u"Spinolog"_s, u"messageBox"_s, u"planMatchMsg"_s));
    QVERIFY(Settings::allSettings(u"Spinolog"_s, u"MessageBox"_s).isEmpty());
}

void tst_Settings::orderIsWriteOrder()
{
    const QString app = u"Spinolog"_s;
    const QString section = u"Grid Layout"_s;
    // The order is neither alphabetical nor numeric, and the letter case is mixed. A store that
    // sorted its keys would be caught at once: by character code the list would begin with Beta,
    // Col1, Col10.
    const QStringList keys { u"Zeta"_s, u"alpha"_s, u"Col10"_s, u"Col2"_s, u"Col1"_s, u"Beta"_s };
    for (const QString &key : keys)
        QVERIFY(Settings::saveSetting(app, section, key, key.toLower()));

    // Asks the store again on each call, so every comparison below sees the state after the latest
    // write or deletion.
    auto keysOf = [&] {
        QStringList result;
        for (const auto &entry : Settings::allSettings(app, section))
            result.append(entry.first);
        return result;
    };
    QCOMPARE(keysOf(), keys);

    // Rewriting a key keeps its place.
    QVERIFY(Settings::saveSetting(app, section, u"Col10"_s, u"changed"_s));
    QCOMPARE(keysOf(), keys);
    QCOMPARE(Settings::getSetting(app, section, u"Col10"_s), u"changed"_s);

    // Deleting closes the gap; writing the key again puts it last.
    QVERIFY(Settings::deleteSetting(app, section, u"alpha"_s));
    QCOMPARE(keysOf(), (QStringList { u"Zeta"_s, u"Col10"_s, u"Col2"_s, u"Col1"_s, u"Beta"_s }));
    QVERIFY(Settings::saveSetting(app, section, u"alpha"_s, u"again"_s));
    QCOMPARE(keysOf(),
        (QStringList { u"Zeta"_s, u"Col10"_s, u"Col2"_s, u"Col1"_s, u"Beta"_s, u"alpha"_s }));

    // Another section written in between does not disturb the order.
    QVERIFY(Settings::saveSetting(app, u"Other"_s, u"Key"_s, u"v"_s));
    QVERIFY(Settings::saveSetting(app, section, u"Last"_s, u"v"_s));
    QCOMPARE(keysOf().last(), u"Last"_s);
    // Six keys at first, one deleted, the same one written again and "Last" added: 6 - 1 + 1 + 1 =
    // 7. The key of the other section is not counted.
    QCOMPARE(keysOf().size(), 7);
}

void tst_Settings::deleteSettingAndSection()
{
    const QString app = Settings::SgoIni;
    QVERIFY(Settings::saveSetting(app, u"FrontDesk"_s, u"DateOverride"_s, u"1"_s));
    QVERIFY(Settings::saveSetting(app, u"FrontDesk"_s, u"UseDate"_s, u"03/07/2004"_s));
    QVERIFY(Settings::saveSetting(app, u"OptionsDataFile"_s, u"SpoolMode"_s, u"1"_s));

    QVERIFY(Settings::deleteSetting(app, u"FrontDesk"_s, u"DateOverride"_s));
    // The result tells whether something was there to delete, so the second call with the same
    // names returns false although the file is in order. deleteSection below follows the same
    // rule.
    QVERIFY2(!Settings::deleteSetting(app, u"FrontDesk"_s, u"DateOverride"_s),
        "deleting a missing key reports it");
    QVERIFY(!Settings::deleteSetting(app, u"NoSuchSection"_s, u"Key"_s));
    QCOMPARE(Settings::getSetting(app, u"FrontDesk"_s, u"DateOverride"_s, u"0"_s), u"0"_s);
    QCOMPARE(Settings::getSetting(app, u"FrontDesk"_s, u"UseDate"_s), u"03/07/2004"_s);

    // UseDate is still in the section at this point, so this removes a section with content. The
    // check of SpoolMode afterwards shows that the deletion stops at the next section.
    QVERIFY(Settings::deleteSection(app, u"FrontDesk"_s));
    QVERIFY(!Settings::deleteSection(app, u"FrontDesk"_s));
    QVERIFY(Settings::allSettings(app, u"FrontDesk"_s).isEmpty());
    QCOMPARE(Settings::getSetting(app, u"OptionsDataFile"_s, u"SpoolMode"_s), u"1"_s);
}

void tst_Settings::applicationFiles()
{
    QVERIFY(Settings::saveSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"SpoolMode"_s, u"1"_s));
    QVERIFY(Settings::saveSetting(u"Spinolog"_s, u"OptionsDataFile"_s, u"SpoolMode"_s, u"2"_s));

    // SgoIni already names the whole file, while a plain application name gets ".ini" added:
    // "Spinolog" becomes Spinolog.ini.
    QCOMPARE(Settings::filePath(Settings::SgoIni), m_dir->filePath(u"sgo.ini"_s));
    QCOMPARE(Settings::filePath(u"Spinolog"_s), m_dir->filePath(u"Spinolog.ini"_s));
    QVERIFY(QFileInfo::exists(m_dir->filePath(u"sgo.ini"_s)));
    QVERIFY(QFileInfo::exists(m_dir->filePath(u"Spinolog.ini"_s)));
    QVERIFY2(!QFileInfo::exists(m_dir->filePath(u"sgo.ini.ini"_s)), "sgo.ini is its own file name");

    // The two applications do not share values.
    QCOMPARE(Settings::getSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"SpoolMode"_s), u"1"_s);
    QCOMPARE(Settings::getSetting(u"Spinolog"_s, u"OptionsDataFile"_s, u"SpoolMode"_s), u"2"_s);

    // The file is a plain INI file that a person can read.
    QFile file(m_dir->filePath(u"sgo.ini"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Pins the bytes of a new file: no byte order mark, LF line ends, no blank line before the
    // first section and no blanks around "=". A change of the writer's layout fails here first.
    QCOMPARE(file.readAll(), QByteArray("[OptionsDataFile]\nSpoolMode=1\n"));
}

void tst_Settings::badApplicationNamesAreRefused_data()
{
    QTest::addColumn<QString>("application");
    QTest::newRow("empty") << QString();
    QTest::newRow("parent folder") << u".."_s;
    QTest::newRow("path") << u"../outside"_s;
    QTest::newRow("absolute") << u"/tmp/elsewhere"_s;
}

void tst_Settings::badApplicationNamesAreRefused()
{
    QFETCH(QString, application);
    // The expected warning has to be announced before the calls that cause it, and the test fails
    // if it does not come. One announcement covers one message.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"refused a settings name"_s));
    // An empty path is the sign of refusal. Saving then returns false and reading gives the
    // caller's default, so a refused name behaves like a file that is absent and cannot be
    // written.
    QVERIFY(Settings::filePath(application).isEmpty());
    QVERIFY(!Settings::saveSetting(application, u"S"_s, u"K"_s, u"V"_s));
    QCOMPARE(Settings::getSetting(application, u"S"_s, u"K"_s, u"d"_s), u"d"_s);
    QVERIFY(!QFileInfo::exists(m_dir->filePath(u"../outside.ini"_s)));
    QVERIFY(!QFileInfo::exists(u"/tmp/elsewhere.ini"_s));
}

void tst_Settings::folderOverride()
{
    // setFolder wins over the environment, and the environment over the default.
    QTemporaryDir fromEnvironment;
    // encodeName turns the path into the bytes the file system uses, which is the form an
    // environment variable needs.
    qputenv("SPINOLOG_CONFIG_DIR", QFile::encodeName(fromEnvironment.path()));
    QCOMPARE(Settings::folder(), m_dir->path());

    Settings::setFolder(QString());
    QCOMPARE(Settings::folder(), fromEnvironment.path());
    QVERIFY(Settings::saveSetting(Settings::SgoIni, u"S"_s, u"K"_s, u"env"_s));
    QVERIFY(QFileInfo::exists(fromEnvironment.filePath(u"sgo.ini"_s)));

    qunsetenv("SPINOLOG_CONFIG_DIR");
    // With neither a chosen folder nor the variable, the folder is the real one of whoever runs
    // the test. Only its path is asked for here; a save at this point would change that person's
    // settings.
    QVERIFY(Settings::folder().endsWith(u"/Spinolog"_s));
    QVERIFY(Settings::folder() != fromEnvironment.path());

    // A folder that does not exist yet is created on the first write.
    const QString nested = m_dir->filePath(u"a/b/Spinolog"_s);
    Settings::setFolder(nested);
    // Reading from a folder that does not exist gives the default and is no error, so a first
    // start needs no preparation.
    QCOMPARE(Settings::getSetting(Settings::SgoIni, u"S"_s, u"K"_s, u"none"_s), u"none"_s);
    QVERIFY(Settings::saveSetting(Settings::SgoIni, u"S"_s, u"K"_s, u"nested"_s));
    QVERIFY(QFileInfo::exists(nested + u"/sgo.ini"_s));
    QCOMPARE(Settings::getSetting(Settings::SgoIni, u"S"_s, u"K"_s), u"nested"_s);
}

void tst_Settings::filesArePrivate()
{
    const QString folder = m_dir->filePath(u"private"_s);
    // Uses a subfolder that the store has to create itself. The temporary folder is already closed
    // to others when Qt makes it, so checking that one would say nothing about the store.
    Settings::setFolder(folder);
    QVERIFY(Settings::saveSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"Password"_s, u"x"_s));
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    // The mask keeps only the rights of group and others. Mode 0600 leaves nothing, while 0644
    // would leave ReadGroup and ReadOther and fail.
    QCOMPARE(QFileInfo(folder + u"/sgo.ini"_s).permissions() & others, QFile::Permissions());
    QCOMPARE(QFileInfo(folder).permissions() & others, QFile::Permissions());
}

void tst_Settings::handWrittenFile()
{
    // An administrator may edit the file by hand: blanks around "=", comments,
    // CR LF line ends, a byte order mark, a repeated key and keys before the
    // first section.
    QFile file(m_dir->filePath(u"sgo.ini"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBFTop=level\r\n"
               "; a comment\r\n"
               "[OptionsDataFile]\r\n"
               "  KestrovanPublicPath = /srv/spinolog/Data  \r\n"
               "# another comment\r\n"
               "SpoolMode=1\r\n"
               "SpoolMode=0\r\n"
               "not a setting\r\n"
               "[Empty]\r\n");
    file.close();

    QCOMPARE(Settings::getSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"KestrovanPublicPath"_s),
        u"/srv/spinolog/Data"_s);
    // The first of the repeated lines counts, so the result is "1" and the later "SpoolMode=0" has
    // no effect. The size of 2 below follows from that: the repeat is not listed again, and the
    // line without "=" is no setting.
    QCOMPARE(Settings::getSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"SpoolMode"_s), u"1"_s);
    QCOMPARE(Settings::allSettings(Settings::SgoIni, u"OptionsDataFile"_s).size(), 2);
    // A key before the first section cannot be reached through Settings with an empty section
    // name. It is still in the file: further down, IniFile::parse finds the same key under the
    // empty section.
    QCOMPARE(Settings::getSetting(Settings::SgoIni, QString(), u"Top"_s), QString());

    // A write keeps every setting that was there.
    QVERIFY(
        Settings::saveSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"RedirectedMode"_s, u"0"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY2(written.startsWith("\xEF\xBB\xBFTop=level\r\n; a comment\r\n"), written.constData());
    QCOMPARE(IniFile::parse(written).value(QString(), u"Top"_s), u"level"_s);
    QCOMPARE(Settings::allSettings(Settings::SgoIni, u"OptionsDataFile"_s),
        Settings::Entries({ { u"KestrovanPublicPath"_s, u"/srv/spinolog/Data"_s },
            { u"SpoolMode"_s, u"1"_s }, { u"RedirectedMode"_s, u"0"_s } }));
}

// Each row gives a whole file before and after one save, so anything the writer changes beyond its
// own line fails the comparison, including line ends and bytes that are not valid UTF-8.
void tst_Settings::untouchedLinesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // Each file gets RedirectedMode=0 in OptionsDataFile.
    const QByteArray handWritten = "; written by hand\r\n"
                                   "[OptionsDataFile]\r\n"
                                   "  KestrovanPublicPath = C:\\Kestrovan  \r\n"
                                   "SpoolMode=1\r\n"
                                   "SpoolMode=0\r\n"
                                   "not a setting\r\n"
                                   "\r\n"
                                   "[Other]\r\n"
                                   "Key=Value\r\n";
    // The new line goes after the last line of the section that is not blank, here "not a
    // setting", and before the blank line that sets off the next section. It takes the CR LF of
    // the file, and the repeated SpoolMode stays.
    QTest::newRow("CR LF file, new key after the last setting")
        << handWritten
        << QByteArray("; written by hand\r\n"
                      "[OptionsDataFile]\r\n"
                      "  KestrovanPublicPath = C:\\Kestrovan  \r\n"
                      "SpoolMode=1\r\n"
                      "SpoolMode=0\r\n"
                      "not a setting\r\n"
                      "RedirectedMode=0\r\n"
                      "\r\n"
                      "[Other]\r\n"
                      "Key=Value\r\n");
    // The whole line is replaced: the blanks around "=" and the text after the old value go with
    // it. The comment below and the single byte E9 stay as they were.
    QTest::newRow("changed key rewritten in its place") << QByteArray("[OptionsDataFile]\n"
                                                                      "RedirectedMode = 1 ; old\n"
                                                                      "; keep me\n"
                                                                      "Site=Caf\xE9\n")
                                                        << QByteArray("[OptionsDataFile]\n"
                                                                      "RedirectedMode=0\n"
                                                                      "; keep me\n"
                                                                      "Site=Caf\xE9\n");
    // The old last line first gets the line end it lacked. Otherwise the new entry would be glued
    // to it as Site=MainRedirectedMode=0.
    QTest::newRow("last line without its end")
        << QByteArray("[OptionsDataFile]\nSite=Main")
        << QByteArray("[OptionsDataFile]\nSite=Main\nRedirectedMode=0\n");
    // A new section goes to the end of the file after an added blank line, and both the blank line
    // and the section use the CR LF found in the file.
    QTest::newRow("new section after a file without a blank line")
        << QByteArray("[Other]\r\nKey=Caf\xE9\r\n")
        << QByteArray("[Other]\r\nKey=Caf\xE9\r\n\r\n[OptionsDataFile]\r\nRedirectedMode=0\r\n");
}

void tst_Settings::untouchedLinesKeepTheirBytes()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFile file(m_dir->filePath(u"sgo.ini"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();

    QVERIFY(
        Settings::saveSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"RedirectedMode"_s, u"0"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), after);
}

void tst_Settings::windows1252File()
{
    // A file of the old program, in its code page, beside a line we wrote.
    QFile file(m_dir->filePath(u"sgo.ini"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The encoding is decided line by line. The byte E9 followed by a blank is not valid UTF-8, so
    // the Site line is read as Windows-1252, where 80 is the euro sign and 93 and 94 are curly
    // quotes. C3 A9 is valid UTF-8 and gives one letter; read as Windows-1252 it would give two.
    file.write("[OptionsDataFile]\r\nSite=Caf\xE9 \x80 \x93quoted\x94\r\nUser=Jos\xC3\xA9\r\n");
    file.close();

    QCOMPARE(Settings::getSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"Site"_s),
        u"Caf\u00E9 \u20AC \u201Cquoted\u201D"_s);
    QCOMPARE(
        Settings::getSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"User"_s), u"Jos\u00E9"_s);

    // After this save the file holds lines in both encodings. Converting the whole file to one of
    // them would break the byte check below.
    QVERIFY(Settings::saveSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"Other"_s, u"\u00E9"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY2(written.contains("Site=Caf\xE9 \x80 \x93quoted\x94\r\n"), written.constData());
    QCOMPARE(Settings::getSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"Site"_s),
        u"Caf\u00E9 \u20AC \u201Cquoted\u201D"_s);
    QCOMPARE(Settings::getSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"Other"_s), u"\u00E9"_s);

    // Once the program changes the value, it is written as UTF-8.
    QVERIFY(
        Settings::saveSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"Site"_s, u"Caf\u00E9"_s));
    // QFile refuses to open a file object that is still open, so it has to be closed before the
    // second read.
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("Site=Caf\xC3\xA9\r\n"));
}

void tst_Settings::removingARepeatedKey()
{
    QFile file(m_dir->filePath(u"sgo.ini"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[OptionsDataFile]\nSpoolMode=1\nSpoolMode=0\nSite=Main\n");
    file.close();

    // Deletion has to remove every line of the key. If only the first went, the hidden
    // "SpoolMode=0" would take its place and the next read would give "0" instead of the default
    // "x".
    QVERIFY(Settings::deleteSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"SpoolMode"_s));
    QCOMPARE(Settings::getSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"SpoolMode"_s, u"x"_s),
        u"x"_s);
    QCOMPARE(Settings::getSetting(Settings::SgoIni, u"OptionsDataFile"_s, u"Site"_s), u"Main"_s);
}

void tst_Settings::unwritableFolderFailsQuietly()
{
    QFile blocker(m_dir->filePath(u"file"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The folder's place is taken by a file: nothing can be written there.
    Settings::setFolder(m_dir->filePath(u"file/Spinolog"_s));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"cannot create the settings folder"_s));
    QVERIFY(!Settings::saveSetting(Settings::SgoIni, u"S"_s, u"K"_s, u"V"_s));
    QCOMPARE(Settings::getSetting(Settings::SgoIni, u"S"_s, u"K"_s, u"d"_s), u"d"_s);
}

void tst_Settings::writesSurviveConcurrentProcesses()
{
    // Two processes that write different keys of the same file at the same
    // time: every key of both arrives (the file's lock serialises the writes).
    const int perWriter = 40;
    // This process has read the file before: it must still see the others' writes.
    QVERIFY(Settings::saveSetting(u"Spinolog"_s, u"Shared"_s, u"Parent"_s, u"p"_s));
    // Makes sure this process has read the file while it held a single entry, so that an outdated
    // copy kept in memory would show in the count after the writers are done.
    QCOMPARE(Settings::allSettings(u"Spinolog"_s, u"Shared"_s).size(), 1);

    QList<QProcess *> writers;
    // Both processes are started before either is waited for, so that their writes can overlap.
    // Waiting inside this loop would run them one after the other and test nothing about the lock.
    for (const auto &name : { u"A"_s, u"B"_s }) {
        auto *process = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"SPINOLOG_SETTINGS_WRITER"_s, name);
        env.insert(u"SPINOLOG_SETTINGS_WRITER_DIR"_s, m_dir->path());
        env.insert(u"SPINOLOG_SETTINGS_WRITER_COUNT"_s, QString::number(perWriter));
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QCoreApplication::applicationFilePath(), { u"concurrentWriter"_s });
        writers.append(process);
    }
    for (QProcess *process : std::as_const(writers)) {
        QVERIFY(process->waitForFinished(60000));
        QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0,
            process->readAll().constData());
    }
    // With 40 keys from each writer and the parent's own entry this is 2 * 40 + 1 = 81. A writer
    // that saved from an old reading of the file would wipe out keys of the other and lower the
    // count.
    QCOMPARE(Settings::allSettings(u"Spinolog"_s, u"Shared"_s).size(), 2 * perWriter + 1);
    for (int i = 0; i < perWriter; ++i) {
        QCOMPARE(Settings::getSetting(u"Spinolog"_s, u"Shared"_s, u"A"_s + QString::number(i)),
            QString::number(i));
        QCOMPARE(Settings::getSetting(u"Spinolog"_s, u"Shared"_s, u"B"_s + QString::number(i)),
            QString::number(i));
    }
}

// One of the writers of writesSurviveConcurrentProcesses, run in a process of
// its own; skipped in an ordinary run.
void tst_Settings::concurrentWriter()
{
    // The name is also the prefix of the keys, so the two writers never write the same one: A0 to
    // A39 and B0 to B39.
    const QString name = qEnvironmentVariable("SPINOLOG_SETTINGS_WRITER");
    if (name.isEmpty())
        QSKIP("runs only as a writer process of writesSurviveConcurrentProcesses");
    // In this process init has already chosen a temporary folder of its own. The shared one has to
    // replace it, or the parent would not see the writes.
    Settings::setFolder(qEnvironmentVariable("SPINOLOG_SETTINGS_WRITER_DIR"));
    const int count = qEnvironmentVariableIntValue("SPINOLOG_SETTINGS_WRITER_COUNT");
    for (int i = 0; i < count; ++i) {
        // A failed save ends the slot and gives the process an exit code other than 0, which the
        // parent checks.
        QVERIFY(Settings::saveSetting(
            u"Spinolog"_s, u"Shared"_s, name + QString::number(i), QString::number(i)));
    }
}

void tst_Settings::folderWithoutServicesFailsLoudly()
{
    // A folder chosen where nothing can keep it would send every later
    // read and write to the user's own settings: the program stops instead,
    // before anything is written.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"SPINOLOG_SETTINGS_NO_SERVICES"_s, m_dir->path());
    // Sends the child's default settings folder, where the platform follows XDG_CONFIG_HOME, into
    // an empty temporary one, so a stray write would be seen there and not reach the real
    // settings.
    env.insert(u"XDG_CONFIG_HOME"_s, home.path());
    // The variable goes before the default folder, so if it were inherited a stray write would
    // land there and the check of the empty home would miss it.
    env.remove(u"SPINOLOG_CONFIG_DIR"_s);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QCoreApplication::applicationFilePath(), { u"folderWithoutServices"_s });
    QVERIFY(process.waitForFinished(60000));
    const QByteArray said = process.readAll();
    // Ending through abort counts as a crash exit. A child that only failed a check or skipped its
    // slot would end normally and be told apart here.
    QVERIFY2(process.exitStatus() == QProcess::CrashExit, said.constData());
    QVERIFY2(said.contains("no PlatformServices"), said.constData());
    QVERIFY(QDir(home.path()).isEmpty());
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

// The process of folderWithoutServicesFailsLoudly; skipped in an ordinary run.
void tst_Settings::folderWithoutServices()
{
    const QString chosen = qEnvironmentVariable("SPINOLOG_SETTINGS_NO_SERVICES");
    if (chosen.isEmpty())
        QSKIP("runs only as the process of folderWithoutServicesFailsLoudly");
    // Hides the installed services until the end of the slot. It has to come after init, whose own
    // setFolder call still needs them.
    const PlatformServices::Installation none(nullptr);
    Settings::setFolder(chosen);
    // Reached only if setFolder returned after all. The save would then leave a file in one of the
    // two folders that the parent expects to be empty.
    Settings::saveSetting(Settings::SgoIni, u"S"_s, u"K"_s, u"V"_s);
}

// A core application is enough, as nothing here needs a window, and the tests run without a
// display. The application object also supplies the path with which the child processes are
// started.
QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_settings.moc"
