// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/printeroffsets.h"

#include "platform/settings/settings.h"

namespace {

const QString Application = QStringLiteral("sgo_pub.ini");
constexpr int Letter = 1;
constexpr int Legal = 5;

qint16 number(const QString &section, const QString &key, qint16 otherwise)
{
    bool ok = false;
    const qint16 value = Settings::getSetting(Application, section, key).trimmed().toShort(&ok);
    return ok ? value : otherwise;
}

} // namespace

PrinterOffsets PrinterOffsets::read(const QString &deviceName)
{
    PrinterOffsets offsets;
    offsets.XOffSet = number(deviceName, QStringLiteral("XOffSet"), 0);
    offsets.YOffSet = number(deviceName, QStringLiteral("YOffSet"), 0);
    offsets.DualBin = number(deviceName, QStringLiteral("DualBin"), 0);
    offsets.Duplex = number(deviceName, QStringLiteral("Duplex"), 0);
    offsets.LetterSource = number(deviceName, QStringLiteral("LetterSource"), AutomaticSource);
    offsets.LegalSource = number(deviceName, QStringLiteral("LegalSource"), AutomaticSource);
    return offsets;
}

void PrinterOffsets::save(const QString &deviceName) const
{
    Settings::saveSettings(Application, deviceName,
        {
            { QStringLiteral("XOffSet"), QString::number(XOffSet) },
            { QStringLiteral("YOffSet"), QString::number(YOffSet) },
            { QStringLiteral("DualBin"), QString::number(DualBin) },
            { QStringLiteral("Duplex"), QString::number(Duplex) },
            { QStringLiteral("LetterSource"), QString::number(LetterSource) },
            { QStringLiteral("LegalSource"), QString::number(LegalSource) },
        });
}

int PrinterOffsets::sourceFor(int paperSize, int currentBin) const
{
    if (DualBin == 0)
        return 0;
    const int source = paperSize == Letter ? LetterSource
        : paperSize == Legal               ? LegalSource
                                           : AutomaticSource;
    return source != AutomaticSource && source != currentBin ? source : 0;
}
