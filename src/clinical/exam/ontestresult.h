// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QChar>
#include <QList>
#include <QString>

// A test's result as the test editor edits it, and its coded string (the
// codes the exam summary turns into sentences; see docs/test-editor.md).
//
// The string holds the results in this order, each after the first one
// introduced by the marker (144): the side findings; the measured rows
// (148); the sensory regions (149). A positive finding (138) carries its
// details as fields closed by "~": local response, degree, radicular
// response and "1" when regions were marked.
namespace OnTestResult {

enum Side { NoSide = 0, Left = 145, Right = 146, Both = 147 };

enum class Finding {
    Positive = 138,
    Negative = 139,
    Present = 136,
    Absent = 137,
    Normal = 141,
    Diminished = 142,
    Exaggerated = 143,
};

struct SideFinding
{
    Finding finding = Finding::Negative;
    Side side = NoSide;
    QChar grade; // graded findings (Normal, Diminished, Exaggerated)

    friend bool operator==(const SideFinding &, const SideFinding &) = default;
};

// A measured row; an empty value is none (stored as "-1").
struct MeasuredRow
{
    QString name;
    QString left;
    QString right;

    friend bool operator==(const MeasuredRow &, const MeasuredRow &) = default;
};

struct Result
{
    QList<SideFinding> findings;
    // Details of a positive finding.
    QString localResponse;
    QString degree;
    QString radicular;
    QList<MeasuredRow> measured;
    QString regions; // the sensory regions' text (clsSTFindings)

    bool isEmpty() const { return findings.isEmpty() && measured.isEmpty() && regions.isEmpty(); }
    friend bool operator==(const Result &, const Result &) = default;
};

QString encode(const Result &result);
// Reads what the editor writes; codes it does not know are stepped over.
Result decode(const QString &text);

// Free text made safe for a field: no "~", no ">", no code characters.
QString fieldText(const QString &text);

} // namespace OnTestResult
