// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/printeroffsets.h"

#include "platform/settings/settings.h"

using namespace Qt::StringLiterals;

namespace {

// Keeps a printer's calibration as decimal text in the section named after its device, and chooses
// the paper source for a paper size. read and save must use the same keys, since a key that
// differs would silently read back as its default.
const QString Application = u"sgo_pub.ini"_s;
constexpr int Letter = 1;
constexpr int Legal = 5;

qint16 number(const QString &section, const QString &key, qint16 otherwise)
{
    bool ok = false;
    // Empty text, letters or a number outside -32768 to 32767, such as "40000", clear ok and give
    // the default.
    const qint16 value = Settings::getSetting(Application, section, key).trimmed().toShort(&ok);
    return ok ? value : otherwise;
}

} // namespace

PrinterOffsets PrinterOffsets::read(const QString &deviceName)
{
    PrinterOffsets offsets;
    offsets.XOffSet = number(deviceName, u"XOffSet"_s, 0);
    offsets.YOffSet = number(deviceName, u"YOffSet"_s, 0);
    offsets.DualBin = number(deviceName, u"DualBin"_s, 0);
    offsets.Duplex = number(deviceName, u"Duplex"_s, 0);
    offsets.LetterSource = number(deviceName, u"LetterSource"_s, AutomaticSource);
    offsets.LegalSource = number(deviceName, u"LegalSource"_s, AutomaticSource);
    return offsets;
}

void PrinterOffsets::save(const QString &deviceName) const
{
    Settings::saveSettings(Application, deviceName,
        {
            { u"XOffSet"_s, QString::number(XOffSet) },
            { u"YOffSet"_s, QString::number(YOffSet) },
            { u"DualBin"_s, QString::number(DualBin) },
            { u"Duplex"_s, QString::number(Duplex) },
            { u"LetterSource"_s, QString::number(LetterSource) },
            { u"LegalSource"_s, QString::number(LegalSource) },
        });
}

int PrinterOffsets::sourceFor(int paperSize, int currentBin) const
{
    // Without separate sources the stored letter and legal sources are ignored, whatever they
    // hold.
    if (DualBin == 0)
        return 0;
    const int source = paperSize == Letter ? LetterSource
        : paperSize == Legal               ? LegalSource
                                           : AutomaticSource;
    // With LetterSource 2, letter paper gives 2 while bin 7 is current, and 0 once bin 2 is.
    return source != AutomaticSource && source != currentBin ? source : 0;
}
