// SPDX-License-Identifier: GPL-2.0-or-later
#include "audiobackend.h"

// Defines the virtual destructors of the two audio interfaces out of line.
AudioStream::~AudioStream() = default;

AudioBackend::~AudioBackend() = default;
