// SPDX-License-Identifier: GPL-2.0-or-later
#include "openpatients.h"

OpenPatients::~OpenPatients() = default;
