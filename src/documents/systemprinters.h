// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "documents/printerdevice.h"

#include <memory>

class QPrinter;

// The printers installed on this workstation (QPrinterInfo) and the
// program's printer device, which starts as the system's default printer.
// Choosing another printer changes only the program's printer, never the
// system's default. Documents print through printer(); lines printed with
// PrintLine form a job that endJob() sends.
class SystemPrinters : public ProgramPrinters
{
public:
    SystemPrinters();
    ~SystemPrinters() override;

    QStringList deviceNames() const override;
    PrinterDevice &current() override;
    void select(const QString &deviceName) override;

    QPrinter &printer();
    void endJob();

private:
    class Device;
    std::unique_ptr<Device> m_device;
};
