// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdeskaccess.h"

// Anchors the interface by defining its virtual destructor out of line.
FrontDeskAccess::~FrontDeskAccess() = default;
