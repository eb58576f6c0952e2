// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QStringList>

namespace Db {
class Database;
}

// The captions of the sixteen progress grades of an assessment, as the
// assessment windows show them and the note names them: the clinic's own
// from the general-information row "ASMTRADIOS" (captions separated by
// "~", the first sixteen used), and the design captions ("1" to "6", then
// "User Defined #6" to "User Defined #15") for grades the row does not
// caption.
namespace ProgressCaptions {

inline constexpr int Count = 16;

// The design caption of a grade (0 to 15).
QString designCaption(int grade);

// The sixteen captions: the row's fields as stored, design captions for the
// grades after its last field. Throws SpinologError (no current record)
// when the database holds no row of captions.
QStringList read(Db::Database &db);

// The caption of one grade for a text: the clinic's, or the design caption
// where the clinic has none (no row, or an empty field).
QString captionOf(Db::Database &db, int grade);

} // namespace ProgressCaptions
