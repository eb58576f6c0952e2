// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// What the SOAP folder offers the lower layers, registered once at start-up:
// the spacing of phrases dropped onto the free-text boxes.
namespace SoapServices {

void registerServices();
// Undoes registerServices (at shut-down and after tests).
void unregisterServices();

} // namespace SoapServices
