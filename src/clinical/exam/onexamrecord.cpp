// SPDX-License-Identifier: GPL-2.0-or-later
#include "onexamrecord.h"

namespace OnExamRecord {

// Writes a list of tests as one "<id~result>" item each and reads such text back in the same
// order.
QString data(const QList<Test> &tests)
{
    QString text;
    for (const Test &test : tests)
        text += u'<' + test.id + u'~' + test.result + u'>';
    return text;
}

QList<Test> read(const QString &data)
{
    QList<Test> tests;
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype end = data.indexOf(u'>', start);
        if (end < 0)
            break;
        // A ">" at the start position gives an empty item.
        const QString item = end > start ? data.mid(start + 1, end - start - 1) : QString();
        start = end + 1;
        const qsizetype tilde = item.indexOf(u'~');
        // Only the first "~" divides: "a~b~c" gives the id "a" and the result "b~c". An item
        // without one is skipped.
        if (tilde >= 0)
            tests.append(Test { item.left(tilde), item.mid(tilde + 1) });
    }
    return tests;
}

} // namespace OnExamRecord
