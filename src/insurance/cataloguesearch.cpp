// SPDX-License-Identifier: GPL-2.0-or-later
#include "cataloguesearch.h"

#include "core/likepattern.h"
#include "platform/db/dberror.h"
#include "platform/db/recordset.h"
#include "platform/vb/format.h"

using namespace Qt::StringLiterals;

namespace CatalogueSearch {

namespace {

struct Catalogue
{
    int kind;
    QString table;
    QString nameColumn; // searched and sorted by
    QString remarksColumn;
    QString title;
    QString noun;
    QString shownName; // listed as the name ("Company"); the name column when empty
};

const Catalogue *catalogue(int kind)
{
    static const Catalogue catalogues[] = {
        { 1, u"tblAttorney"_s, u"Name"_s, u"Remarks"_s, u"Browse Attorney Catalog"_s,
            u"Attorneys"_s, QString() },
        { 2, u"tblCarrier"_s, u"Company"_s, u"Remarks"_s, u"Browse Carrier Catalog"_s,
            u"Carriers"_s, QString() },
        { 3, u"tblEmployer"_s, u"Employer"_s, u"Remarks"_s, u"Browse Employer Catalog"_s,
            u"Employers"_s, QString() },
        // A physician is found by the last name and listed by the display name.
        { 8, u"tblReferringPhysician"_s, u"Last"_s, u"Notes"_s,
            u"Browse Referring Physician Catalog"_s, u"Referring Physicians"_s, u"Name"_s },
    };
    for (const Catalogue &entry : catalogues) {
        if (entry.kind == kind)
            return &entry;
    }
    return nullptr;
}

QString column(const Catalogue &entry, const QString &name)
{
    return u"\""_s + entry.table + u"\".\""_s + name + u"\""_s;
}

QString textOf(const Db::Recordset &row, const QString &name)
{
    const QVariant value = row.value(name);
    return value.isNull() ? QString() : value.toString();
}

} // namespace

bool isKnownKind(int kind)
{
    return catalogue(kind) != nullptr;
}

QString title(int kind)
{
    const Catalogue *entry = catalogue(kind);
    return entry ? entry->title : QString();
}

QString noun(int kind)
{
    const Catalogue *entry = catalogue(kind);
    return entry ? entry->noun : QString();
}

QString likePattern(const QString &pattern)
{
    // The catalogue's own pattern characters keep their meaning: "*" any
    // run of characters, "?" any one; the engine's ("%", "_") and quotes
    // are the characters themselves.
    return LikePattern::escaped(pattern).replace(u'*', u'%').replace(u'?', u'_');
}

Statement build(int kind, bool hideInactive, const QString &pattern, bool byName, int field)
{
    const Catalogue *entry = catalogue(kind);
    if (!entry)
        Db::raise(
            ErrorNumber::SyntaxError, Db::sourceDatabase(), u"Catalog "_s + QString::number(kind));

    QString select = u"SELECT \""_s + entry->table + u"\".*"_s;
    const QString shownName = entry->shownName.isEmpty() ? entry->nameColumn : entry->shownName;
    if (shownName != u"Company"_s)
        select += u", "_s + column(*entry, shownName) + u" AS \"Company\""_s;
    if (entry->remarksColumn != u"Remarks"_s)
        select += u", "_s + column(*entry, entry->remarksColumn) + u" AS \"Remarks\""_s;
    select += u" FROM \""_s + entry->table + u"\""_s;

    Statement statement;
    QStringList conditions;
    if (hideInactive)
        conditions.append(column(*entry, u"Status"_s) + u" = 'Active'"_s);
    if (pattern != u"**"_s) {
        QStringList searched;
        if (byName) {
            searched = { entry->nameColumn };
        } else {
            switch (field) {
            case Name:
                searched = { entry->nameColumn };
                break;
            case Id:
                searched = { u"ID"_s };
                break;
            case City:
                searched = { u"City"_s };
                break;
            case Remarks:
                searched = { entry->remarksColumn };
                break;
            default:
                searched = { entry->nameColumn, u"Contact"_s, u"Address"_s, u"City"_s, u"State"_s,
                    u"Zip"_s, u"Phone"_s, u"Fax"_s, entry->remarksColumn };
                break;
            }
        }
        // The pattern is upper-cased once here rather than on every row.
        const QString like = likePattern(pattern).toUpper();
        QStringList alternatives;
        for (const QString &name : std::as_const(searched)) {
            alternatives.append(u"UPPER("_s + column(*entry, name) + u") LIKE ? ESCAPE '\\'"_s);
            statement.values.append(like);
        }
        conditions.append(u"("_s + alternatives.join(u" OR "_s) + u")"_s);
    }
    statement.sql = select;
    if (!conditions.isEmpty())
        statement.sql += u" WHERE "_s + conditions.join(u" AND "_s);
    // Names in the order a reader expects whatever the engine's collation:
    // without a name first, then by the name's letters, then as stored.
    const auto order = [&](const QString &name) -> QString {
        const QString quoted = column(*entry, name);
        return u"CASE WHEN "_s + quoted + u" IS NULL THEN 0 ELSE 1 END, UPPER("_s + quoted
            + u"), "_s + quoted;
    };
    statement.sql += u" ORDER BY "_s + order(entry->nameColumn);
    if (kind == 8)
        statement.sql += u", "_s + order(u"First"_s);
    statement.sql += u", "_s + column(*entry, u"ID"_s);
    return statement;
}

QStringList cellTexts(const Db::Recordset &row)
{
    const QString crLf = u"\r\n"_s;
    const QString id = textOf(row, u"ID"_s);
    QString company = textOf(row, u"Company"_s) + u" ("_s + id + u")"_s + crLf;
    const QVariant phone = row.value(u"Phone"_s);
    if (!phone.isNull())
        company += Vb::format(phone.toString(), u" !(@@@) @@@-@@@@ x@@@@@"_s);
    const QString contact = textOf(row, u"Contact"_s);
    if (!contact.isEmpty())
        company += u" "_s + contact;

    QString address = textOf(row, u"Address"_s) + crLf;
    const QString city = textOf(row, u"City"_s);
    if (!city.isEmpty())
        address += city + u", "_s;
    const QString state = textOf(row, u"State"_s);
    if (!state.isEmpty())
        address += state + u" "_s;
    const QVariant zip = row.value(u"Zip"_s);
    if (!zip.isNull())
        address += Vb::format(zip.toString(), u"!&&&&&-&&&&"_s);

    return { company, address, textOf(row, u"Remarks"_s) };
}

} // namespace CatalogueSearch
