// SPDX-License-Identifier: GPL-2.0-or-later
#include "voicenotefile.h"

#include "platform/error/spinologerror.h"
#include "platform/system/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString PartSuffix = u".part"_s;

QString nameAt(const QDateTime &moment)
{
    return moment.toString(u"yyyyMMddhhmmss"_s) + u".wav"_s;
}

[[noreturn]] void folderTakesNoFile(const QString &folder, int error)
{
    throw SpinologError(error == ENOENT ? ErrorNumber::PathNotFound : ErrorNumber::PermissionDenied,
        u"The voice-note folder %1 takes no new file: %2"_s.arg(
            QDir::toNativeSeparators(folder), QString::fromLocal8Bit(std::strerror(error))),
        u"clsVoiceNotes"_s);
}

} // namespace

VoiceNoteFile::VoiceNoteFile(QString folder, QString name)
    : m_folder(std::move(folder))
    , m_name(std::move(name))
{ }

VoiceNoteFile::VoiceNoteFile(VoiceNoteFile &&other) noexcept
    : m_folder(std::move(other.m_folder))
    , m_name(std::move(other.m_name))
    , m_state(std::exchange(other.m_state, State::Moved))
{ }

VoiceNoteFile::~VoiceNoteFile()
{
    if (m_state == State::Reserved)
        QFile::remove(writingPath());
}

QString VoiceNoteFile::writingPath() const
{
    return m_folder + m_name + PartSuffix;
}

VoiceNoteFile VoiceNoteFile::reserve(
    const QString &folder, QDateTime moment, const RowNames &rowNames)
{
    for (;; moment = moment.addSecs(1)) {
        VoiceNoteFile file(folder, nameAt(moment));
        // The exclusive create is the reservation: of several workstations
        // that reach this name at once, one only gets it.
        if (!PrivateFiles::createFile(file.writingPath())) {
            const int error = errno;
            if (error == EEXIST)
                continue;
            folderTakesNoFile(folder, error);
        }
        file.m_state = State::Reserved;
        // A file or a row of an earlier save keeps its name; this
        // reservation goes with `file`.
        if (!QFileInfo::exists(folder + file.m_name) && !rowNames(file.m_name))
            return file;
    }
}

bool VoiceNoteFile::publish()
{
    // Never over another file: a rename refuses a name that is taken.
    if (QFile::rename(writingPath(), m_folder + m_name)) {
        m_state = State::Published;
        return true;
    }
    m_state = State::Kept;
    return false;
}

void VoiceNoteFile::finishInterruptedSaves(
    const QString &folder, const RowNames &rowNames, const Log &log)
{
    const QFileInfoList parts = QDir(folder).entryInfoList(
        { u"*.wav"_s + PartSuffix }, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &part : parts) {
        // A save writes its part file and stores its row within seconds; a
        // younger one may be another workstation's save in progress.
        if (PrivateFiles::mayStillBeWritten(part))
            continue;
        const QString name = part.fileName().chopped(PartSuffix.size());
        if (!rowNames(name)) {
            if (QFile::remove(part.filePath()))
                log(u"Voice note %1 removed: its save ended before its row was "
                    "stored"_s.arg(part.fileName()));
        } else if (!QFileInfo::exists(folder + name)) {
            if (QFile::rename(part.filePath(), folder + name))
                log(u"Voice note %1 given its name: its save ended after its row "
                    "was stored"_s.arg(name));
        } else if (part.size() == 0) {
            // The note is there under its name: an empty part file is a
            // reservation that ended before it found the name taken.
            if (QFile::remove(part.filePath()))
                log(u"Voice note %1 removed: an empty reservation beside the note's "
                    "file"_s.arg(part.fileName()));
        }
    }
}
