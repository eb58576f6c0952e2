// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// The wave file of one voice note while its recording is saved into the
// voice-note folder that the workstations share. Its name (the moment of the
// save, "yyyymmddhhmmss.wav") is reserved by creating "<name>.part" with an
// exclusive create, readable by its owner only, so two workstations saving
// in the same second never get one name. The recording is written into the
// part file and takes its name only after its row is stored: the folder
// never holds a note's file that no row names, whatever ends the program
// in between.
class VoiceNoteFile
{
public:
    // Whether a row of tblVoiceNote names the file; may throw SpinologError.
    using RowNames = std::function<bool(const QString &name)>;
    // Writes one line to the application log.
    using Log = std::function<void(const QString &event)>;

    // The first name from `moment` on that no file, save in progress or
    // row has, a second further each time. Throws SpinologError when the
    // folder takes no new file.
    static VoiceNoteFile reserve(const QString &folder, QDateTime moment, const RowNames &rowNames);

    VoiceNoteFile(VoiceNoteFile &&other) noexcept;
    VoiceNoteFile &operator=(VoiceNoteFile &&other) = delete;
    VoiceNoteFile(const VoiceNoteFile &) = delete;
    VoiceNoteFile &operator=(const VoiceNoteFile &) = delete;
    // A reservation neither published nor kept is given up: its part file goes.
    ~VoiceNoteFile();

    // The file name the row stores (no folder).
    QString name() const { return m_name; }
    // Where the recording is written until it is published.
    QString writingPath() const;
    // The row naming the file is stored: the recording takes its name. When
    // that fails the part file stays for finishInterruptedSaves() and the
    // result is false.
    bool publish();

    // Finishes what saves that never ended left in the folder: a part file
    // whose name a row gives takes that name; one that no row names holds a
    // recording that was never saved and goes; an empty one beside the
    // note's file of its name holds nothing and goes (one with sound there
    // stays: either may be the only copy). A file a row names is never
    // removed, and part files younger than ten minutes are left alone: they
    // may be another workstation's save in progress. Each file handled gets
    // a line in the log.
    static void finishInterruptedSaves(
        const QString &folder, const RowNames &rowNames, const Log &log);

private:
    enum class State { Reserved, Published, Kept, Moved };

    VoiceNoteFile(QString folder, QString name);

    QString m_folder; // ends with a separator
    QString m_name;
    State m_state = State::Kept;
};
