// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/printerdevice.h"

// Defines the virtual destructors of the three abstract printer classes.
PrinterDevice::~PrinterDevice() = default;
ProgramPrinters::~ProgramPrinters() = default;
PrinterControl::~PrinterControl() = default;
