// SPDX-License-Identifier: GPL-2.0-or-later
#include "attendantserver.h"

// Gives the abstract attendant its destructor, with default behaviour.
AttendantServer::~AttendantServer() = default;
