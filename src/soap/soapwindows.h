// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <memory>

class PatientWindowRegistry;
class SoapNoteHost;

// Registers the SOAP note window ("SOAPNotes"), which reaches the shell
// through the host.
void registerSoapWindows(PatientWindowRegistry &registry, std::shared_ptr<SoapNoteHost> host);
