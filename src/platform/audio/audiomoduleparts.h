// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// The parts of the audio module, built into the module only.
#include "platform/audio/audiobackend.h"
#include "platform/audio/pcmbuffer.h"

#include <QString>

#include <memory>
#include <optional>

// The workstation's default sound devices through Qt Multimedia; without a
// device, capture and play say so as their error.
std::shared_ptr<AudioBackend> qtAudioDevices();

// Wave files of 8- or 16-bit PCM samples through libsndfile.
namespace SndfileWave {

std::optional<PcmBuffer> read(const QString &path, QString *error);
bool write(const QString &path, const PcmBuffer &recording, QString *error);

} // namespace SndfileWave
