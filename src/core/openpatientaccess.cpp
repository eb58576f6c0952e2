// SPDX-License-Identifier: GPL-2.0-or-later
#include "openpatientaccess.h"

// Deleting an implementation through this interface runs its own destructor first.
OpenPatientAccess::~OpenPatientAccess() = default;
