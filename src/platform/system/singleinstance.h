// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Tells the first running instance of the program from a second one. The
// first SingleInstance of a key holds it for its lifetime; any other, in this
// process or another, is second until the first is destroyed or its process
// has ended (also by a crash). The key is combined with the user and the
// settings folder, so different users and different data set-ups (and test
// runs) never count as one another's instance.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &key = QStringLiteral("Spinolog"));
    ~SingleInstance();

    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True unless another instance holds the key. When the lock cannot be
    // made at all (no runtime folder), the instance counts as first: a
    // program that cannot tell should start rather than refuse to.
    bool isFirst() const { return m_first; }
    QString lockFilePath() const;

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_first = true;
};
