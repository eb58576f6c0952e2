// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QLatin1StringView>

// The visit record types of the questionnaire windows and the tags of their
// items, shared by the windows that write them and the note that reads them.
namespace PrognosisRecord {
inline constexpr QLatin1StringView Type { "PROG" };
inline constexpr QLatin1StringView FactorsTag { "1" }; // check list "PROG_FACTOR"
inline constexpr QLatin1StringView ImprovementTag { "2" }; // check list "PROG_IMPROVE"
inline constexpr QLatin1StringView TimeFrameTag { "3" }; // number "~" unit
inline constexpr QLatin1StringView ReliefTypeTag { "4" };
inline constexpr QLatin1StringView ReliefFrequencyTag { "5" };
inline constexpr QLatin1StringView ReliefProbabilityTag { "6" };
inline constexpr QLatin1StringView OverallTag { "7" }; // 1 Good, 2 Fair, 3 Guarded, 4 Poor
inline constexpr QLatin1StringView ResultingFromTag { "8" }; // check list "PROG_OVERALL"
inline constexpr QLatin1StringView CustomTag { "9" };
} // namespace PrognosisRecord

namespace VasRecord {
inline constexpr QLatin1StringView Type { "VAS" };
// The sliders' values divided by ten; blank at 0.
inline constexpr QLatin1StringView SeverityTag { "1" };
inline constexpr QLatin1StringView FrequencyTag { "2" };
} // namespace VasRecord

namespace HistoryOccurrenceRecord {
inline constexpr QLatin1StringView Type { "HIST" };
inline constexpr QLatin1StringView DateTag { "1" };
inline constexpr QLatin1StringView TimeTag { "2" };
inline constexpr QLatin1StringView ExplanationTag { "3" };
inline constexpr QLatin1StringView FindingsTag { "4" }; // clsFindings' text, category 0
} // namespace HistoryOccurrenceRecord

namespace DailyLivingRecord {
inline constexpr QLatin1StringView Type { "ADL" };
inline constexpr QLatin1StringView SelectionTag { "1" }; // clsFindings' text, category 1
} // namespace DailyLivingRecord
