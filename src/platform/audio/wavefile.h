// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/audio/pcmbuffer.h"

#include <QString>

#include <optional>

// Wave files of 16-bit PCM samples, read and written through libsndfile.
namespace WaveFile {

// The recording of a PCM wave file; nothing, with the reason in `error`,
// when the file is missing, unreadable or holds another encoding.
std::optional<PcmBuffer> read(const QString &path, QString *error);
// Writes the recording as a PCM wave file; false, with the reason in
// `error`, when it cannot (a folder missing, a full disk).
bool write(const QString &path, const PcmBuffer &recording, QString *error);

} // namespace WaveFile
