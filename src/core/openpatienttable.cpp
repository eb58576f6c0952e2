// SPDX-License-Identifier: GPL-2.0-or-later
#include "openpatienttable.h"

// Adds no cleanup of its own; QObject's destructor then deletes children.
OpenPatientTable::~OpenPatientTable() = default;
