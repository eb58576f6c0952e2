// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/clssgprinter.h"
#include "documents/clsvsprinter.h"
#include "documents/modsgprinter.h"
#include "documents/printerdevice.h"
#include "documents/systemprinters.h"

#include "core/modsgocommonfunctions.h"
#include "platform/settings/settings.h"
#include "support/scriptedmsgbox.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// The printer classes: choosing a printer by name, the calibration in the
// settings and its defaults, the paper source switched with the paper size,
// paragraphs whose lines start at one position, putting the program's
// printer back, and the default-printer helpers, which never change the
// system's default here.
class tst_Printers : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so no row sees settings, boxes or beeps from the
    // one before.
    void init();
    void cleanup();
    void offsetsDefaultAndAreSaved();
    void offsetsThatAreNoNumbers_data();
    void offsetsThatAreNoNumbers();
    void offsetsMoveTheCoordinates();
    void paperSize_data();
    void paperSize();
    void paragraphLines_data();
    void paragraphLines();
    void setPrinter_data();
    void setPrinter();
    void resetPutsBackTheProgramsPrinter();
    void controlPrinter();
    void splitProfileEntry_data();
    void splitProfileEntry();
    void defaultPrinterOnlyOnOldSystems_data();
    void defaultPrinterOnlyOnOldSystems();
    void stringFromPointer();
    void systemPrinterPaper();

private:
    std::unique_ptr<QTemporaryDir> m_settings;
    std::unique_ptr<ScriptedMsgBox> m_boxes;
    int m_beeps = 0;
};

namespace {

// Where a line or paragraph began and what it said. Both the fake device and the fake control
// record their output this way.
struct PrintedLine
{
    double x;
    QString text;
};

// A printer in memory that records what is done to it. Width less ScaleWidth and Height less
// ScaleHeight are both 480, so each side has an unprintable margin of 240, the figure the offset
// test builds on.
class FakeDevice : public PrinterDevice
{
public:
    QString name;
    double x = 0;
    QList<PrintedLine> lines;
    double scaleLeft = 0;
    double scaleTop = 0;
    int bin = 1;
    int size = 1;
    QStringList changes; // "bin n", "size n" in order

    QString DeviceName() const override { return name; }
    double CurrentX() const override { return x; }
    void setCurrentX(double value) override { x = value; }
    void PrintLine(const QString &text) override
    {
        lines.append({ x, text });
        // Printing a line sends the position back to the left edge. Code that sets the position
        // only once would therefore record 0 for its second line, and paragraphLines would notice.
        x = 0;
    }
    double Width() const override { return 12240; }
    double Height() const override { return 15840; }
    double ScaleWidth() const override { return 11760; }
    double ScaleHeight() const override { return 15360; }
    void setScaleLeft(double left) override { scaleLeft = left; }
    void setScaleTop(double top) override { scaleTop = top; }
    int PaperBin() const override { return bin; }
    void setPaperBin(int value) override
    {
        bin = value;
        // Bin and size share one log so that a test can check their order as well as their values.
        changes.append(u"bin "_s + QString::number(value));
    }
    int PaperSize() const override { return size; }
    void setPaperSize(int value) override
    {
        size = value;
        changes.append(u"size "_s + QString::number(value));
    }
};

// Installed printers "Front Desk" (the program's) and "Laser".
class FakePrinters : public ProgramPrinters
{
public:
    QStringList names { u"Front Desk"_s, u"Laser"_s };
    FakeDevice device;
    FakePrinters() { device.name = names.first(); }

    QStringList deviceNames() const override { return names; }
    PrinterDevice &current() override { return device; }
    // Selecting only renames the one device, so a reference from current() stays good and a test
    // can read the result from the device member.
    void select(const QString &deviceName) override { device.name = deviceName; }
};

// A print control with its own device list, which differs on purpose from the program's printers:
// it lacks "Front Desk" and adds "Label Writer". It starts on its second device, so a move to the
// first one can be seen.
class FakeControl : public PrinterControl
{
public:
    QStringList devices { u"Laser"_s, u"Label Writer"_s };
    QString device = u"Label Writer"_s;
    double x = 0;
    QList<PrintedLine> paragraphs;
    int bin = 1;
    int size = 1;

    QString Device() const override { return device; }
    void setDevice(const QString &name) override
    {
        // An empty name selects the first device in the list.
        device = name.isEmpty() ? devices.first() : name;
    }
    int NDevices() const override { return int(devices.size()); }
    QString Devices(int index) const override { return devices.value(index); }
    double CurrentX() const override { return x; }
    void setCurrentX(double value) override { x = value; }
    void Paragraph(const QString &text) override
    {
        paragraphs.append({ x, text });
        // As with the device, the position is lost after each paragraph and has to be set again.
        x = 0;
    }
    int PaperBin() const override { return bin; }
    void setPaperBin(int value) override { bin = value; }
    int PaperSize() const override { return size; }
    void setPaperSize(int value) override { size = value; }
};

// Hands out the same entry whatever printer is asked for and keeps what would have been written,
// so the default-printer helpers run without touching the system.
class FakeProfile : public modSGPrinter::PrinterProfile
{
public:
    QString entry;
    QStringList written;
    QString printerPortsEntry(const QString &) const override { return entry; }
    void writeDefaultDevice(const QString &value) override { written.append(value); }
};

const QString NotFound
    = u"The specified printer was not found. Please check your printer preferences."_s;

} // namespace

void tst_Printers::init()
{
    m_settings = std::make_unique<QTemporaryDir>();
    Settings::setFolder(m_settings->path());
    m_boxes = std::make_unique<ScriptedMsgBox>();
    m_beeps = 0;
    // The handler counts into this object, and the count starts again at 0 for each row.
    setBeepHandler([this] { ++m_beeps; });
}

void tst_Printers::cleanup()
{
    m_boxes.reset();
    // The settings are pointed away from the temporary folder before the next line deletes it.
    Settings::setFolder(QString());
    m_settings.reset();
}

void tst_Printers::offsetsDefaultAndAreSaved()
{
    FakePrinters printers;
    clsSGPrinter printer(printers);
    // SetPrinter takes its name by reference and may change it, so the tests pass a variable and
    // not a literal.
    QString name = u"Laser"_s;
    QVERIFY(printer.SetPrinter(name));
    QCOMPARE(printer.XOffSet, qint16(0));
    QCOMPARE(printer.YOffSet, qint16(0));
    QCOMPARE(printer.DualBin, qint16(0));
    QCOMPARE(printer.Duplex, qint16(0));
    // With nothing stored, the two paper sources start at 7 while the other four values start at
    // 0.
    QCOMPARE(printer.LetterSource, qint16(7));
    QCOMPARE(printer.LegalSource, qint16(7));
    printer.SaveOffSets();
    const Settings::Entries expected { { u"XOffSet"_s, u"0"_s }, { u"YOffSet"_s, u"0"_s },
        { u"DualBin"_s, u"0"_s }, { u"Duplex"_s, u"0"_s }, { u"LetterSource"_s, u"7"_s },
        { u"LegalSource"_s, u"7"_s } };
    QCOMPARE(Settings::allSettings(u"sgo_pub.ini"_s, u"Laser"_s), expected);

    // Each printer its own section.
    printer.XOffSet = -90;
    printer.SaveOffSets();
    QVERIFY(printer.SetPrinter(name = u"Front Desk"_s));
    // The -90 must not carry over from "Laser": choosing a printer loads all its values anew, and
    // one without a stored section gets the defaults.
    QCOMPARE(printer.XOffSet, qint16(0));
    QVERIFY(printer.SetPrinter(name = u"Laser"_s));
    QCOMPARE(printer.XOffSet, qint16(-90));
}

void tst_Printers::offsetsThatAreNoNumbers_data()
{
    QTest::addColumn<QString>("stored");
    // Both keys are stored with the same text, but their defaults differ. A text that cannot be
    // read therefore gives 0 for the offset and 7 for the source.
    QTest::addColumn<int>("xOffset");
    QTest::addColumn<int>("legalSource");
    QTest::newRow("a number") << u"12"_s << 12 << 12;
    QTest::newRow("blanks around it") << u" 12 "_s << 12 << 12;
    QTest::newRow("a word") << u"abc"_s << 0 << 7;
    QTest::newRow("empty") << QString() << 0 << 7;
    // The value is refused, not wrapped: 40000 is above the 16-bit limit of 32767 and would
    // otherwise turn into -25536.
    QTest::newRow("beyond 16 bits") << u"40000"_s << 0 << 7;
    QTest::newRow("a fraction") << u"1.5"_s << 0 << 7;
}

void tst_Printers::offsetsThatAreNoNumbers()
{
    QFETCH(QString, stored);
    QFETCH(int, xOffset);
    QFETCH(int, legalSource);
    for (const QString &key : { u"XOffSet"_s, u"LegalSource"_s })
        Settings::saveSetting(u"sgo_pub.ini"_s, u"Laser"_s, key, stored);
    FakePrinters printers;
    FakeControl control;
    // The first round reads through the device class and the second through the control class,
    // because both must read the same stored text in the same way.
    for (int round = 0; round < 2; ++round) {
        QString name = u"Laser"_s;
        PrinterOffsets read;
        if (round == 0) {
            clsSGPrinter printer(printers);
            QVERIFY(printer.SetPrinter(name));
            // Only the offsets part of the printer is copied, so the values outlive the printer,
            // which ends with this block.
            read = printer;
        } else {
            clsVSPrinter printer(printers);
            QVERIFY(printer.SetPrinter(&control, name));
            read = printer;
        }
        QCOMPARE(read.XOffSet, qint16(xOffset));
        QCOMPARE(read.LegalSource, qint16(legalSource));
    }
}

void tst_Printers::offsetsMoveTheCoordinates()
{
    Settings::saveSetting(u"sgo_pub.ini"_s, u"Laser"_s, u"XOffSet"_s, u"30"_s);
    Settings::saveSetting(u"sgo_pub.ini"_s, u"Laser"_s, u"YOffSet"_s, u"-20"_s);
    FakePrinters printers;
    clsSGPrinter printer(printers);
    QString name = u"Laser"_s;
    QVERIFY(printer.SetPrinter(name));
    // Half the unprintable margin, less the offset.
    QCOMPARE(printers.device.scaleLeft, 240.0 - 30);
    // The top margin is (15840 - 15360) / 2 = 240, and taking away the stored -20 gives 260. On
    // the left the stored 30 brings 240 down to 210, so a positive offset lowers the scale origin.
    QCOMPARE(printers.device.scaleTop, 240.0 + 20);
}

void tst_Printers::paperSize_data()
{
    QTest::addColumn<int>("dualBin");
    QTest::addColumn<int>("letterSource");
    QTest::addColumn<int>("legalSource");
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("changes");
    // Each row starts with bin 1 feeding. The bin has to change before the size, as the order of
    // the expected entries demands.
    QTest::newRow("legal switches to its source")
        << 1 << 7 << 2 << 5 << QStringList { u"bin 2"_s, u"size 5"_s };
    // A source of 7 means no switch: the bin stays as it is and only the size is set.
    QTest::newRow("legal on the automatic source")
        << 1 << 3 << 7 << 5 << QStringList { u"size 5"_s };
    QTest::newRow("letter switches to its source")
        << 1 << 3 << 2 << 1 << QStringList { u"bin 3"_s, u"size 1"_s };
    // The letter source is already the bin in use, so it is not set again.
    QTest::newRow("the source already feeding") << 1 << 1 << 2 << 1 << QStringList { u"size 1"_s };
    // With DualBin at 0 the sources are ignored, although the legal source of 2 differs from the
    // bin in use.
    QTest::newRow("one source only") << 0 << 3 << 2 << 5 << QStringList { u"size 5"_s };
    QTest::newRow("A4 only sets the size") << 1 << 3 << 2 << 9 << QStringList { u"size 9"_s };
}

void tst_Printers::paperSize()
{
    QFETCH(int, dualBin);
    QFETCH(int, letterSource);
    QFETCH(int, legalSource);
    QFETCH(int, size);
    QFETCH(QStringList, changes);
    FakePrinters printers;
    clsSGPrinter printer(printers);
    QString name;
    // The name is empty, so the program's current printer is used.
    QVERIFY(printer.SetPrinter(name));
    printer.DualBin = qint16(dualBin);
    printer.LetterSource = qint16(letterSource);
    printer.LegalSource = qint16(legalSource);
    printers.device.bin = 1;
    printer.setPaperSize(size);
    QCOMPARE(printers.device.changes, changes);

    FakeControl control;
    clsVSPrinter twin(printers);
    QVERIFY(twin.SetPrinter(&control, name = u"Laser"_s));
    // Copies the offsets alone and leaves the twin's control and printers as they are. It has to
    // follow SetPrinter, which loads the stored values and would overwrite the copy.
    static_cast<PrinterOffsets &>(twin) = printer;
    twin.setPaperSize(size);
    QCOMPARE(control.size, size);
    // Two logged changes mean that the bin was switched. The first entry then reads like "bin 2",
    // and the text from position 4 is the number, here 2. With one change the control must still
    // be on bin 1.
    QCOMPARE(control.bin, changes.size() == 2 ? changes.first().mid(4).toInt() : 1);
}

void tst_Printers::paragraphLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("two lines") << u"Neck\r\nBack"_s << QStringList { u"Neck"_s, u"Back"_s };
    // A break at the very end closes the last line and does not start an empty one, while two
    // breaks in a row do give an empty line between them.
    QTest::newRow("ending in a break") << u"Neck\r\n"_s << QStringList { u"Neck"_s };
    QTest::newRow("two breaks: an empty line")
        << u"Neck\r\n\r\nBack"_s << QStringList { u"Neck"_s, QString(), u"Back"_s };
    QTest::newRow("a line break of its own") << u"a\vb"_s << QStringList { u"a"_s, u"b"_s };
    // Only the pair of carriage return and line feed, or a vertical tab, ends a line. A lone line
    // feed is printed as part of the text.
    QTest::newRow("a lone line feed stays") << u"a\nb"_s << QStringList { u"a\nb"_s };
    QTest::newRow("nothing") << QString() << QStringList();
}

void tst_Printers::paragraphLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    FakePrinters printers;
    clsSGPrinter printer(printers);
    QString name;
    QVERIFY(printer.SetPrinter(name));
    // The fraction shows that the start is rounded to a whole number: 1440.4 becomes 1440. As the
    // device goes back to 0 after each line, the position must be set again before every one.
    printers.device.x = 1440.4;
    printer.PrintParagraph(text);
    QStringList printed;
    for (const PrintedLine &line : std::as_const(printers.device.lines)) {
        QCOMPARE(line.x, 1440.0); // every line where the first began
        printed.append(line.text);
    }
    QCOMPARE(printed, lines);
}

void tst_Printers::setPrinter_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("handedBack");
    QTest::newRow("an installed printer") << u"Laser"_s << true << u"Laser"_s;
    // An empty name is filled in with the name of the printer that was used, so the caller learns
    // which one it got.
    QTest::newRow("empty: the current printer") << QString() << true << u"Front Desk"_s;
    // Names are compared with regard to case, and a name that is not found is handed back
    // unchanged.
    QTest::newRow("other capitals") << u"laser"_s << false << u"laser"_s;
    QTest::newRow("not installed") << u"Plotter"_s << false << u"Plotter"_s;
}

void tst_Printers::setPrinter()
{
    QFETCH(QString, asked);
    QFETCH(bool, found);
    QFETCH(QString, handedBack);
    FakePrinters printers;
    clsSGPrinter printer(printers);
    QString name = asked;
    QCOMPARE(printer.SetPrinter(name), found);
    QCOMPARE(name, handedBack);
    // The Device pointer stays null after a failed choice, so the result of SetPrinter must be
    // checked before it is used.
    QCOMPARE(printer.Device != nullptr, found);
    // A failure shows one message and beeps once, and the program's printer stays selected. A
    // success does neither.
    QCOMPARE(m_boxes->prompts(), found ? QStringList() : QStringList { NotFound });
    QCOMPARE(m_beeps, found ? 0 : 1);
    QCOMPARE(printers.device.name, found ? handedBack : u"Front Desk"_s);

    FakeControl control;
    clsVSPrinter twin(printers);
    // The first SetPrinter may have filled in the name, so it is set back to what the row asks
    // for.
    name = asked;
    printers.device.name = u"Laser"_s; // the program's printer, for an empty name
    // The control's own list decides here. An empty name falls back to the program's printer,
    // which was just made "Laser", and the control has that one.
    const bool controlHas = asked.isEmpty() || asked == u"Laser"_s;
    QCOMPARE(twin.SetPrinter(&control, name), controlHas);
    // After a failure the control is left on its first device, not on the "Label Writer" it
    // started with.
    QCOMPARE(control.device, controlHas ? u"Laser"_s : control.devices.first());
}

void tst_Printers::resetPutsBackTheProgramsPrinter()
{
    FakePrinters printers;
    clsSGPrinter printer(printers);
    QString name = u"Laser"_s;
    QVERIFY(printer.SetPrinter(name));
    QCOMPARE(printers.device.name, u"Laser"_s);
    printer.ResetPrinter();
    // Choosing a printer moves the whole program to it, so the reset has to bring back the one
    // that was current before SetPrinter.
    QCOMPARE(printers.device.name, u"Front Desk"_s);

    FakeControl control;
    clsVSPrinter twin(printers);
    QVERIFY(twin.SetPrinter(&control, name));
    QCOMPARE(control.device, u"Laser"_s);
    twin.ResetPrinter();
    // The control likewise returns to the device it had before, which is neither the program's
    // printer nor the first in its list.
    QCOMPARE(control.device, u"Label Writer"_s);
}

void tst_Printers::controlPrinter()
{
    FakePrinters printers;
    FakeControl control;
    clsVSPrinter printer(printers);
    // Only the control knows this printer. The call succeeds because the control's devices are
    // searched, not the program's.
    QString name = u"Label Writer"_s;
    QVERIFY(printer.SetPrinter(&control, name));
    control.x = 720.6;
    printer.Paragraph(u"Ann Vale\r\n12 Court St"_s);
    QCOMPARE(control.paragraphs.size(), 2);
    // The start is rounded, not cut off: 720.6 becomes 721. The fake went back to 0 after the
    // first paragraph, so the position must have been set again for the second.
    QCOMPARE(control.paragraphs.at(1).x, 721.0);
    QCOMPARE(control.paragraphs.at(1).text, u"12 Court St"_s);
    printer.Duplex = 2;
    printer.SaveOffSets();
    // The values are saved under the name of the control's device.
    QCOMPARE(Settings::getSetting(u"sgo_pub.ini"_s, u"Label Writer"_s, u"Duplex"_s), u"2"_s);
}

void tst_Printers::splitProfileEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("written");
    QTest::newRow("driver, port, two time-outs")
        << u"winspool,Ne00:,15,45"_s << u"winspool"_s << u"Ne00:"_s << true;
    // The port counts only when a second comma ends it. Here the driver is found, the port stays
    // empty, and no default is written.
    QTest::newRow("driver and port only")
        << u"winspool,Ne00:"_s << u"winspool"_s << QString() << false;
    // Without a comma not even the driver is taken from the entry.
    QTest::newRow("no comma") << u"winspool"_s << QString() << QString() << false;
    QTest::newRow("no entry") << QString() << QString() << QString() << false;
}

void tst_Printers::splitProfileEntry()
{
    QFETCH(QString, entry);
    QFETCH(QString, driver);
    QFETCH(QString, port);
    QFETCH(bool, written);
    // Both start with old text to show that the split clears them when it finds nothing.
    QString gotDriver = u"old"_s;
    QString gotPort = u"old"_s;
    modSGPrinter::SplitProfileEntry(entry, gotDriver, gotPort);
    QCOMPARE(gotDriver, driver);
    QCOMPARE(gotPort, port);

    FakeProfile profile;
    profile.entry = entry;
    modSGPrinter::SetDefaultPrinterNT(u"Laser"_s, profile);
    // The first row gives "Laser,winspool,Ne00:", which is the printer, the driver and the port
    // without the time-outs.
    QCOMPARE(profile.written,
        written ? QStringList { u"Laser,"_s + driver + u","_s + port } : QStringList());
}

void tst_Printers::defaultPrinterOnlyOnOldSystems_data()
{
    using modSGPrinter::DefaultPrinterRoute;
    QTest::addColumn<int>("platform");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<uint>("build");
    QTest::addColumn<int>("route");
    QTest::newRow("NT 3.51") << 2 << 3 << 51 << 1057u << int(DefaultPrinterRoute::NT);
    QTest::newRow("NT 4.0") << 2 << 4 << 0 << 1381u << int(DefaultPrinterRoute::NT);
    // The build of this system carries the version in its upper half: 0x0400 is 4.0 and 0x03B6 is
    // 950. The next row has the plain 950 and must not be taken for it.
    QTest::newRow("95") << 1 << 4 << 0 << 0x040003B6u << int(DefaultPrinterRoute::Win95);
    QTest::newRow("95 with the build alone")
        << 1 << 4 << 0 << 950u << int(DefaultPrinterRoute::None);
    QTest::newRow("98") << 1 << 4 << 10 << 1998u << int(DefaultPrinterRoute::None);
    QTest::newRow("2000") << 2 << 5 << 0 << 2195u << int(DefaultPrinterRoute::None);
    QTest::newRow("this system") << 0 << 0 << 0 << 0u << int(DefaultPrinterRoute::None);
}

void tst_Printers::defaultPrinterOnlyOnOldSystems()
{
    QFETCH(int, platform);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(uint, build);
    QFETCH(int, route);
    const modSGPrinter::SystemVersion version { platform, major, minor, build };
    QCOMPARE(int(modSGPrinter::RouteFor(version)), route);
    FakeProfile profile;
    profile.entry = u"winspool,Ne00:,15,45"_s;
    modSGPrinter::SetDefaultPrinter(u"Laser"_s, version, &profile);
    // Only the NT route writes to the profile. The Win95 route must leave it alone, although an
    // entry is at hand.
    QCOMPARE(profile.written.size(), route == int(modSGPrinter::DefaultPrinterRoute::NT) ? 1 : 0);
    // The system running the test must get no route at all, so the default printer is not changed
    // on it.
    QCOMPARE(int(modSGPrinter::RouteFor(modSGPrinter::ThisSystem())),
        int(modSGPrinter::DefaultPrinterRoute::None));
}

void tst_Printers::stringFromPointer()
{
    // The length is given because the text holds a zero byte: 5 letters, the zero and 4 more make
    // 10. Everything from the zero on is dropped.
    QCOMPARE(modSGPrinter::StringFromPointer(QByteArrayView("Laser\0junk", 10)), u"Laser"_s);
    // A full buffer without a closing zero gives an empty string, not 512 characters. With 511
    // characters and a zero, all the text is kept.
    QCOMPARE(modSGPrinter::StringFromPointer(QByteArray(512, 'x')), QString());
    QCOMPARE(modSGPrinter::StringFromPointer(QByteArray(QByteArray(511, 'x') + '\0')),
        QString(511, u'x'));
}

void tst_Printers::systemPrinterPaper()
{
    SystemPrinters printers;
    PrinterDevice &device = printers.current();
    device.setPaperSize(1);
    QCOMPARE(device.PaperSize(), 1);
    // At 1440 units to the inch, 8.5 by 11 inches is 12240 by 15840, and the 14 inches of size 5
    // are 20160. The values are rounded because the system may report them with small fractions.
    QCOMPARE(qRound(device.Width()), 12240);
    QCOMPARE(qRound(device.Height()), 15840);
    QVERIFY(device.ScaleWidth() <= device.Width());
    device.setPaperSize(5);
    QCOMPARE(device.PaperSize(), 5);
    QCOMPARE(qRound(device.Height()), 20160);
    // Choosing a printer that is not installed changes nothing.
    const QString before = device.DeviceName();
    printers.select(u"No Such Printer"_s);
    QCOMPARE(device.DeviceName(), before);
}

QTEST_MAIN(tst_Printers)
#include "tst_printers.moc"
