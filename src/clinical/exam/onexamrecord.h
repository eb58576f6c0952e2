// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>

// The data string of an orthopaedic and neurological exam (visit record type
// "ON"): one item "<test id~result>" per performed test, in the order of the
// exam summary, with nothing between items and nothing escaped. The result
// is the test editor's coded string (it may hold "~"; neither the id nor the
// result holds ">", and the id holds no "~").
namespace OnExamRecord {

struct Test
{
    QString id;
    QString result;

    friend bool operator==(const Test &, const Test &) = default;
};

QString data(const QList<Test> &tests);

// Items are read one after another: each ends at the next ">", its first
// character (normally "<") is dropped whatever it is, and its first "~"
// parts the id from the result. An item without "~" is skipped.
QList<Test> read(const QString &data);

} // namespace OnExamRecord
