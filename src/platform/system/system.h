// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Small services of the operating system: the names of the computer and the
// user, the beep, starting other programs and telling network folders from
// local ones.
namespace System {

// The computer's host name.
QString computerName();
// The name of the operating-system user the program runs as.
QString userName();

// Sounds the standard beep (through the GUI application when one exists;
// silent otherwise). The program beeps through core's ErrorBeep, which tests
// can catch.
void beep();

// Starts a program and does not wait for it. The arguments reach the program
// as given: nothing passes through a shell. False when it could not start.
bool launchDetached(const QString &program, const QStringList &arguments = QStringList());
// Runs a program to its end and returns its exit code; -1 when it could not
// be started or did not end normally (crashed or was killed).
int runAndWait(const QString &program, const QStringList &arguments = QStringList());

// True when the path lies on a network file system (NFS, SMB/CIFS, and the
// like, or a FUSE mount of a network file system such as sshfs). A path that
// does not exist yet is judged by the nearest folder above it that does;
// false when nothing can be found out.
bool isNetworkPath(const QString &path);
// The test behind isNetworkPath: `magic` is statfs's f_type, `mountType` the
// type of the mount as /proc/self/mountinfo gives it (used for FUSE mounts).
bool isNetworkFileSystem(qint64 magic, const QString &mountType);

// Folder for this user's sockets and lock files (the runtime folder).
QString runtimeFolder();
// A file name in runtimeFolder() unique to `name`, the user and the current
// settings folder, so that two data set-ups or two test runs never meet.
QString scopedRuntimePath(const QString &name, const QString &suffix);

} // namespace System
