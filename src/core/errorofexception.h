// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/error/spinologerror.h"

#include <exception>

// The error number and text of a caught exception: a SpinologError as it is,
// any other exception as the engine's generic error with its text.
SpinologError errorOfException(const std::exception &caught);
