// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/mergefields.h"

#include "patient/clspatient.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/vb/format.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace MergeFields {

namespace {

// The general date rule: the date, and the time when it is not midnight.
QString generalDate(const QDateTime &when)
{
    // A patient without an admission date gets an empty value, so the field disappears from the
    // document instead of staying there as «Admitted».
    if (!when.isValid())
        return QString();
    // Midnight stands for "no time given": an admission at 00:00 shows the date alone, one at
    // 00:01 the date and the time.
    return Vb::format(when, when.time() == QTime(0, 0) ? u"Short Date"_s : u"General Date"_s);
}

} // namespace

// Both lists grow only through add, so the name and the value at one index belong together. Fill
// pairs them by that index.
List BuildMergeFieldList(clsPatient &patient, Db::Database &db)
{
    List list;
    auto add = [&list](const char *name, const QString &value) {
        list.names.append(QString::fromLatin1(name));
        list.values.append(value);
    };
    add("Chart", patient.Chart());
    add("Full Name", patient.FullName());
    add("Title", patient.title());
    add("First", patient.FirstName());
    add("Initial", patient.MI());
    add("Last", patient.LastName());
    add("Suffix", patient.Suffix());
    add("Nickname", patient.Nickname());
    add("Full Address", patient.FullAddress());
    add("Address", patient.Address());
    add("City", patient.City());
    add("State", patient.State());
    add("Zip", patient.ZipCode());
    add("Sex", patient.Sex());
    add("DOB", Vb::format(patient.DOB(), u"Short Date"_s));
    add("Admitted", generalDate(patient.Admitted()));
    add("Home Phone", patient.HPhone());
    add("Work Phone", patient.WPhone());
    add("SSN", patient.SSN());

    Db::Recordset provider = db.openRecordset(u"SELECT * FROM \"tblProvider\" WHERE \"ID\" = ?"_s,
        Db::RecordsetType::Snapshot, { patient.ProviderID() });
    // The name is added even when the provider has no row: «Clinic Fax» then becomes nothing,
    // while a name left out of the list would stay in the text.
    auto clinic = [&](const char *name, const char *column) {
        add(name,
            provider.eof() ? QString() : provider.value(QString::fromLatin1(column)).toString());
    };
    clinic("Clinic Name", "Clinic");
    clinic("Clinic Address", "Address");
    clinic("Clinic City", "City");
    clinic("Clinic State", "State");
    clinic("Clinic Zip", "Zip");
    clinic("Clinic Phone", "Phone");
    clinic("Clinic Fax", "Fax");
    return list;
}

void Fill(QTextDocument &document, const QStringList &names, const QStringList &values)
{
    // When a name occurs twice in the list, the later value replaces the earlier one.
    QHash<QString, QString> fields;
    // The shorter list sets the limit: with three names and two values the third name is not
    // entered, and its field stays as written.
    const qsizetype count = std::min(names.size(), values.size());
    for (qsizetype i = 0; i < count; ++i)
        fields.insert(names.at(i), values.at(i));

    // The name must hold at least one character and no guillemet, so «» is left alone and ««Last»
    // matches from the second guillemet on.
    static const QRegularExpression field(u"\u00ab([^\u00ab\u00bb]+)\u00bb"_s);
    QTextCursor edit(&document);
    // All replacements form one edit block and so one undo step. It belongs to a cursor of its own
    // because found is assigned anew on each turn.
    edit.beginEditBlock();
    QTextCursor found = document.find(field, 0);
    while (!found.isNull()) {
        // The match includes its guillemets: «Last» loses the first character, then the final one,
        // and Last is looked up.
        const QString name = found.selectedText().mid(1).chopped(1);
        const auto value = fields.constFind(name);
        if (value != fields.cend())
            found.insertText(*value);
        // The search goes on behind the inserted value, or behind the field itself when its name
        // is unknown. Starting earlier would find an unknown field again and never end.
        found = document.find(field, found.position());
    }
    edit.endEditBlock();
}

} // namespace MergeFields
