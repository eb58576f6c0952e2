// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/error/spinologerror.h"

#include <QStringList>

#include <optional>

// The sentences of an orthopaedic or neurological test's coded result, as the
// test editor writes it: one-character codes (the Windows-1252 characters
// 136 to 149), a few "~"-closed fields, measured values and sensory regions.
namespace TestFindings {

// Windows-1252 numbers of the codes.
enum Code {
    Present = 136,
    Absent = 137,
    Positive = 138,
    Negative = 139,
    AbsentAlt = 140,
    GradeNormal = 141,
    GradeDiminished = 142,
    GradeExaggerated = 143,
    Marker = 144,
    SideLeft = 145,
    SideRight = 146,
    SideBoth = 147,
    Measured = 148,
    Regions = 149,
};

// The character that stands for a code in a stored result.
QChar codeChar(int code);

struct Translation
{
    QStringList lines; // the summary's result rows, in order (some may be empty)
    // Set when the result could not be read to its end (it stops early, a
    // value is out of range): the lines read so far are kept.
    std::optional<SpinologError> failure;
};

Translation TranslateTestFindings(const QString &result);

} // namespace TestFindings
