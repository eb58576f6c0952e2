// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <memory>

class OfficeWindows;
class PatientWindowRegistry;
class SoapNoteHost;

// Registers the SOAP note window ("SOAPNotes"), which reaches the shell
// through the host.
void registerSoapWindows(PatientWindowRegistry &registry, std::shared_ptr<SoapNoteHost> host);

// The office-window key of the ink annotation window.
inline const QString InkAnnotationKey = QStringLiteral("RichInkAnnotate");

// Registers the ink annotation window: a window of its own, made on first
// use and gone when closed (an edited note asks first).
void registerSoapOfficeWindows(OfficeWindows &windows);
