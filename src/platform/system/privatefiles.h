// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

class QFileInfo;

// Folders and files that only their owner may read: the patients' data and the
// password hashes live in them.
namespace PrivateFiles {

// Creates the folder and any missing folder above it. Every folder made now
// is the owner's alone (0700); a folder that was there already loses the
// group's and the others' rights (its owner's stay as they were), while the
// folders above it are left alone. False when it failed.
bool makeFolder(const QString &path);

// Creates an empty file readable by the owner only (0600), so that what is
// written into it is never readable by others, not even for a moment. False
// when the file exists already or cannot be made.
bool createFile(const QString &path);

// A file the program is about to write for the user (a log, an exported
// note or report): made 0600 when missing, an existing one loses the
// group's and the others' rights. False when neither could be done.
bool prepareFile(const QString &path);

// Takes the group's and the others' rights from an existing file; the
// owner's stay as they were.
bool restrictFile(const QString &path);

// Writes a file for the user (a document, an exported note, a saved log)
// whole and readable by the owner only (0600): the bytes go to a temporary
// file beside it, which replaces the file only once complete, so a failed
// save leaves the file that was there as it was. The temporary file is
// removed when the save fails; one left by a save that was killed is
// removed by the next save of the same file. False when the file was not
// written, with the reason in `error` and its number in errno.
bool writeWhole(const QString &path, QByteArrayView bytes, QString *error = nullptr);

// The name of a temporary file of writeWhole for `path` begins with this
// (a hidden name beside the file, followed by six random letters or digits).
QString temporaryPrefix(const QString &path);

// A save writes its file under a passing name and gives it its own within
// seconds. A passing file changed less than ten minutes ago may still be
// written, by another workstation where the folder is shared (a lock taken
// here need not reach other hosts): the sweeps of what killed saves left
// behind leave it alone.
bool mayStillBeWritten(const QFileInfo &file);

// Removes the temporary files that saves of `path` left behind, those of
// writeWhole's own pattern only, and only when no save is writing them now
// (none holds its lock, and none may still be writing it by its age).
// Returns how many went.
int removeLeftovers(const QString &path);

// Removes what saves killed half-way left in a folder (writeWhole's own
// pattern only, and none a save is writing now, as above), where the file each was to
// replace is there: without it, the leftover may hold the only copy and
// stays. Returns how many went.
int removeLeftoversIn(const QString &folder);

} // namespace PrivateFiles
