// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QLatin1StringView>

// The work-injury questionnaire's visit record ("WC"): which control each
// tag holds, in the order the tags are written. Tags 6 and 7 are never
// written.
namespace WorkCompRecord {

inline constexpr QLatin1StringView Type { "WC" };

// The catalogue type of each check list, by its index.
inline constexpr const char *ListTypes[] = { "WC_POS_OBJECT", "WC_POS_LIFTING", "WC_PAIN_AFTER",
    "WC_FELL_FROM", "WC_FELT_AFTER", "WC_OTHER_INJURY", "WC_TIME_AFTER", "GO_AFTER_ACC",
    "WC_REG_ACTIVITY", "WC_HAND_WRIST", "WC_DEVELOP_PAIN", "WC_LACERATIONS", "WC_SYMPTOMS" };

// The record's tags in the order they are written, with what each holds.
enum class Field {
    List, // a check list, by index
    ObjectWeight,
    NormalWeight,
    OtherComments,
    PatCheck, // by index
    Detail,
    Activities,
    AccidentDate,
    AccidentTime,
};

struct TagField
{
    const char *tag;
    Field field;
    int index = -1;
};

inline constexpr TagField Tags[] = {
    { "1", Field::List, 0 },
    { "2", Field::ObjectWeight },
    { "3", Field::List, 1 },
    { "4", Field::List, 2 },
    { "5", Field::List, 3 },
    { "8", Field::List, 4 },
    { "9", Field::List, 10 },
    { "10", Field::List, 5 },
    { "11", Field::List, 11 },
    { "12", Field::List, 6 },
    { "13", Field::List, 12 },
    { "14", Field::OtherComments },
    { "15", Field::PatCheck, 0 },
    { "16", Field::PatCheck, 1 },
    { "17", Field::List, 7 },
    { "18", Field::Detail },
    { "19", Field::List, 8 },
    { "20", Field::NormalWeight },
    { "21", Field::List, 9 },
    { "22", Field::Activities },
    { "23", Field::AccidentDate },
    { "24", Field::AccidentTime },
};

} // namespace WorkCompRecord
