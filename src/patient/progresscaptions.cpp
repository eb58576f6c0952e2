// SPDX-License-Identifier: GPL-2.0-or-later
#include "progresscaptions.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

using namespace Qt::StringLiterals;

namespace ProgressCaptions {

// Turns a grade number into its caption. read() splits the clinic's row into fields and fills up
// with designCaption(); captionOf() takes one field of that list and falls back to designCaption()
// when the field is blank or the row is missing.
QString designCaption(int grade)
{
    // Grade 5 gives "6" and grade 6 gives "User Defined #6": only the first six captions are one
    // higher than their grade.
    return grade < 6 ? QString::number(grade + 1) : u"User Defined #"_s + QString::number(grade);
}

QStringList read(Db::Database &db)
{
    Db::Recordset row
        = db.openRecordset(u"SELECT \"GI_DATA\" FROM \"SG_DGI\" WHERE \"GI_TYPE\" = ?"_s,
            Db::RecordsetType::Snapshot, { u"ASMTRADIOS"_s });
    if (row.eof())
        throw SpinologError(
            ErrorNumber::NoCurrentRecord, u"No current record."_s, u"ProgressCaptions"_s);
    // Empty fields survive the split: "a~~c" gives "a", "" and "c", and the design captions start
    // at grade 3.
    const QStringList fields = row.value(0).toString().split(u'~');
    QStringList captions;
    for (int grade = 0; grade < Count; ++grade)
        captions.append(grade < fields.size() ? fields.at(grade) : designCaption(grade));
    return captions;
}

QString captionOf(Db::Database &db, int grade)
{
    QString caption;
    try {
        caption = read(db).value(grade).trimmed();
    } catch (const SpinologError &error) {
        // Without the clinic's row every grade keeps its design caption.
        if (error.number() != ErrorNumber::NoCurrentRecord)
            throw;
    }
    return caption.isEmpty() ? designCaption(grade) : caption;
}

} // namespace ProgressCaptions
