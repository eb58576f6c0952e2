// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/audio/audiomodule.h"

#include "platform/audio/wavefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QMutex>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

using Entry = const AudioModule *(*)();

struct Loaded
{
    const AudioModule *module = nullptr;
    QString error;
};

// Where the module is looked for: beside the program, then where the build
// puts it (for the tests and benchmarks, whose programs live elsewhere).
QStringList candidates()
{
    QStringList files;
    if (QCoreApplication::instance())
        files.append(QDir(QCoreApplication::applicationDirPath())
                         .filePath(QStringLiteral(SPINOLOG_AUDIO_MODULE_NAME)));
    files.append(QStringLiteral(SPINOLOG_AUDIO_MODULE_BUILT));
    return files;
}

// Stands in for the sound devices when the module is missing: every capture
// and play fails with the reason.
class NoAudio : public AudioBackend
{
public:
    explicit NoAudio(QString error)
        : m_error(std::move(error))
    { }
    std::unique_ptr<AudioStream> capture(const AudioFormat &, Captured, QString *error) override
    {
        *error = m_error;
        return nullptr;
    }
    std::unique_ptr<AudioStream> play(const AudioFormat &, NextFrames, QString *error) override
    {
        *error = m_error;
        return nullptr;
    }

private:
    QString m_error;
};

} // namespace

const AudioModule *AudioModule::loadFrom(const QString &file, QString *error)
{
    // Never unloaded: what the module made may live until the program ends.
    QLibrary library(file);
    const auto entry = reinterpret_cast<Entry>(library.resolve(SPINOLOG_AUDIO_MODULE_ENTRY));
    if (!entry) {
        if (error)
            *error
                = u"The sound support (%1) cannot be loaded: %2"_s.arg(file, library.errorString());
        return nullptr;
    }
    return entry();
}

const AudioModule *AudioModule::load(QString *error)
{
    static QMutex mutex;
    static std::optional<Loaded> loaded;
    QMutexLocker locker(&mutex);
    if (!loaded) {
        loaded.emplace();
        for (const QString &file : candidates()) {
            if (!QFile::exists(file))
                continue;
            loaded->module = loadFrom(file, &loaded->error);
            if (loaded->module)
                break;
        }
        if (!loaded->module && loaded->error.isEmpty())
            loaded->error = u"The sound support (%1) is not installed beside the "
                            "program."_s.arg(QStringLiteral(SPINOLOG_AUDIO_MODULE_NAME));
    }
    if (!loaded->module && error)
        *error = loaded->error;
    return loaded->module;
}

std::shared_ptr<AudioBackend> systemAudio()
{
    QString error;
    if (const AudioModule *module = AudioModule::load(&error))
        return module->devices();
    return std::make_shared<NoAudio>(error);
}

namespace WaveFile {

std::optional<PcmBuffer> read(const QString &path, QString *error)
{
    const AudioModule *module = AudioModule::load(error);
    return module ? module->readWave(path, error) : std::nullopt;
}

bool write(const QString &path, const PcmBuffer &recording, QString *error)
{
    const AudioModule *module = AudioModule::load(error);
    return module && module->writeWave(path, recording, error);
}

} // namespace WaveFile
