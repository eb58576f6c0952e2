// SPDX-License-Identifier: GPL-2.0-or-later
#include "testshard.h"

#include <QByteArray>
#include <QList>

namespace TestShard {

namespace {

// Splits data rows between parallel runs by row index modulo shard count. The environment is
// parsed at the first call of includes() and kept for the process; a value without exactly one
// slash gives a single shard.
struct Shard
{
    int index = 0;
    int count = 1;
};

Shard fromEnvironment()
{
    const QByteArray value = qgetenv("SPINOLOG_TEST_SHARD");
    const QList<QByteArray> parts = value.split('/');
    if (parts.size() != 2)
        return {};
    bool indexOk = false;
    bool countOk = false;
    const int index = parts.at(0).toInt(&indexOk);
    const int count = parts.at(1).toInt(&countOk);
    if (!indexOk || !countOk || count < 1 || index < 0 || index >= count)
        qFatal("SPINOLOG_TEST_SHARD must be k/n with 0 <= k < n, not \"%s\"", value.constData());
    return { index, count };
}

} // namespace

bool includes(int index)
{
    static const Shard shard = fromEnvironment();
    // With "1/3" this keeps rows 1, 4 and 7.
    return index % shard.count == shard.index;
}

} // namespace TestShard
