// SPDX-License-Identifier: GPL-2.0-or-later
#include "cataloguesearch.h"

#include "controls/fieldprocedures.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"
#include "platform/db/searchfold.h"
#include "platform/db/transaction.h"
#include "platform/vb/format.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace CatalogueSearch {

namespace {

// Finds entries in four catalogue tables, chosen by a kind number, and lays each hit out as
// display text. run() asks build() for the SQL, executes it and turns each row into cells through
// cellTexts(). build() gives the name and remarks columns the names "Company" and "Remarks" where
// a table calls them otherwise, so the code reading the rows is the same for each kind. The typed
// pattern is upper-cased, split into parts and written out again as GLOB or as a regular
// expression, whichever the dialect asks for; refusal() rejects a backward range before any SQL
// runs.
struct Catalogue
{
    // The numbers may have gaps, since they are compared and never used as an index.
    int kind;
    QString table;
    QString nameColumn; // searched and sorted by
    QString remarksColumn;
    QString title;
    QString noun;
    QString shownName; // listed as the name ("Company"); the name column when empty
};

// Null for a kind that is not listed, so callers must test the result. The entries are static, so
// the pointer stays valid until the program ends.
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

// The table name keeps the reference on the stored column even where the select list has an alias
// of the same name. Neither name is escaped, so both must come from the constants in this code and
// not from typed text.
QString column(const Catalogue &entry, const QString &name)
{
    return u"\""_s + entry.table + u"\".\""_s + name + u"\""_s;
}

} // namespace

bool isKnownKind(int kind)
{
    return catalogue(kind) != nullptr;
}

// An unknown kind gives an empty title here, whereas build() raises an error for it.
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

namespace {

// One element of a pattern: a literal character, a wildcard, or a list.
struct PatternPart
{
    enum Kind { Literal, AnyRun, AnyOne, Digit, List } kind = Literal;
    QChar literal;
    bool negated = false; // a list: none of its characters
    QString list; // a list's characters, ranges as "a-z"
};

// The first range of a list that runs backwards ("Z-A"); empty when none does.
QString backwardRange(const QString &list)
{
    // A "-" at either end of the list stands for itself, so both ends are skipped. In "0-9Z-A" the
    // first "-" passes because 0 is below 9, and the second returns "Z-A".
    for (qsizetype i = 1; i + 1 < list.size(); ++i) {
        if (list.at(i) == u'-' && list.at(i - 1) > list.at(i + 1))
            return list.mid(i - 1, 3);
    }
    return QString();
}

// Reads the pattern from left to right and accepts any text: "A[0-9]*" becomes the literal A, the
// list "0-9" and an AnyRun.
QList<PatternPart> parsed(const QString &pattern)
{
    QList<PatternPart> parts;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        PatternPart part;
        if (c == u'*') {
            part.kind = PatternPart::AnyRun;
        } else if (c == u'?') {
            part.kind = PatternPart::AnyOne;
        } else if (c == u'#') {
            part.kind = PatternPart::Digit;
        } else if (c == u'[') {
            // indexOf() gives -1 when there is no "]", so the one comparison below covers both the
            // unclosed and the empty list. Only the "[" is consumed then; what follows is read by
            // the next passes.
            const qsizetype close = pattern.indexOf(u']', i + 1);
            if (close <= i + 1) {
                // "[" never closed, or "[]": the characters themselves.
                part.literal = c;
            } else {
                part.kind = PatternPart::List;
                part.list = pattern.mid(i + 1, close - i - 1);
                // "[!A-C]" becomes the negated list "A-C", while "[!]" stays a plain list holding
                // the exclamation mark.
                if (part.list.startsWith(u'!') && part.list.size() > 1) {
                    part.negated = true;
                    part.list.remove(0, 1);
                }
                // Stops on the closing bracket; the loop's own increment then steps past it.
                i = close;
            }
        } else {
            part.literal = c;
        }
        parts.append(part);
    }
    return parts;
}

// GLOB: "*", "?" and "[" are written as one-character lists; in a list "^"
// first would negate it and "]" first is itself.
QString globPattern(const QList<PatternPart> &parts)
{
    QString glob;
    for (const PatternPart &part : parts) {
        switch (part.kind) {
        case PatternPart::AnyRun:
            glob += u'*';
            break;
        case PatternPart::AnyOne:
            glob += u'?';
            break;
        case PatternPart::Digit:
            glob += u"[0-9]"_s;
            break;
        case PatternPart::List: {
            QString list = part.list;
            // The typed list "[^AB]" means three plain characters, so it is written "[AB^]". A
            // negated list needs no such move, because the "^" added in front of it already takes
            // the first place.
            if (!part.negated && list.startsWith(u'^'))
                list = list.mid(1) + u'^';
            glob += u'[' + (part.negated ? u"^"_s : QString()) + list + u']';
            break;
        }
        case PatternPart::Literal:
            if (part.literal == u'*' || part.literal == u'?' || part.literal == u'[')
                glob += u'[' + part.literal + u']';
            else
                glob += part.literal;
            break;
        }
    }
    return glob;
}

// A character that means itself in a regular expression, inside a list or
// out: letters and digits as they are, everything else behind a backslash.
QString regexLiteral(QChar c)
{
    // Letters and digits must stay bare: a backslash would give some of them another meaning, as
    // in "\d".
    return c.isLetterOrNumber() ? QString(c) : u"\\"_s + c;
}

// Anchored at both ends so that the whole value has to match, as with GLOB: "SM?TH*" becomes
// "^SM.TH.*$".
QString regexPattern(const QList<PatternPart> &parts)
{
    QString regex = u"^"_s;
    for (const PatternPart &part : parts) {
        switch (part.kind) {
        case PatternPart::AnyRun:
            regex += u".*"_s;
            break;
        case PatternPart::AnyOne:
            regex += u'.';
            break;
        case PatternPart::Digit:
            regex += u"[0-9]"_s;
            break;
        case PatternPart::List: {
            regex += part.negated ? u"[^"_s : u"["_s;
            // The list "A-C." is written "A-C\." and the list "-A" is written "\-A".
            const QString &list = part.list;
            for (qsizetype i = 0; i < list.size(); ++i) {
                // A "-" between two characters is a range; elsewhere itself.
                if (list.at(i) == u'-' && i > 0 && i + 1 < list.size())
                    regex += u'-';
                else
                    regex += regexLiteral(list.at(i));
            }
            regex += u']';
            break;
        }
        case PatternPart::Literal:
            regex += regexLiteral(part.literal);
            break;
        }
    }
    return regex + u'$';
}

} // namespace

// Returns the message for the first backward range, or an empty string when the pattern can be
// used. Ranges are judged after upper-casing: "[a-z]" passes as "A-Z", but "[Z-a]" turns into
// "Z-A" and is refused.
QString refusal(const QString &pattern)
{
    for (const PatternPart &part : parsed(Db::upperCase(pattern))) {
        if (part.kind != PatternPart::List)
            continue;
        const QString range = backwardRange(part.list);
        if (!range.isEmpty())
            return u"The search text holds the range \"%1\", which runs backwards. Capitals "
                   "and small letters are searched alike: give the lower end of a range "
                   "first, as in \"[A-Z]\"."_s.arg(range);
    }
    return QString();
}

QString matchPattern(Db::SqlDialect::PatternSyntax syntax, const QString &pattern)
{
    // Upper case first: a list's ranges are read as they will be compared.
    const QList<PatternPart> parts = parsed(Db::upperCase(pattern));
    return syntax == Db::SqlDialect::PatternSyntax::Regex ? regexPattern(parts)
                                                          : globPattern(parts);
}

// Makes the statement without touching the database. It throws for an unknown kind and for a
// refused pattern. When byName is set, field is ignored.
Statement build(const Db::SqlDialect &dialect, int kind, bool hideInactive, const QString &pattern,
    bool byName, int field)
{
    const Catalogue *entry = catalogue(kind);
    if (!entry)
        Db::raise(
            ErrorNumber::SyntaxError, Db::sourceDatabase(), u"Catalog "_s + QString::number(kind));

    // For kind 8 the list gains "Name" as "Company" and "Notes" as "Remarks"; for kind 2 both
    // columns already have these names and nothing is added.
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
    // The pattern "**" adds no text condition at all, while a single "*" is still matched like any
    // other pattern.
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
                // Any other field number searches these nine columns, and a match in one of them
                // is enough.
                searched = { entry->nameColumn, u"Contact"_s, u"Address"_s, u"City"_s, u"State"_s,
                    u"Zip"_s, u"Phone"_s, u"Fax"_s, entry->remarksColumn };
                break;
            }
        }
        const QString refused = refusal(pattern);
        if (!refused.isEmpty())
            throw SpinologError(ErrorNumber::SyntaxError, refused, Db::sourceDatabase());
        // The pattern is upper-cased once rather than every row's column
        // case-folded twice, letter for letter as the engines' UPPER() does;
        // the statement's text is the same whatever was typed.
        QStringList alternatives;
        // Each column adds one condition and one value in the same step, so the values stay in the
        // order of the conditions. The nine-column search therefore binds the same pattern nine
        // times.
        for (const QString &name : std::as_const(searched)) {
            const Db::SqlDialect::PatternSearch search
                = dialect.patternSearch(u"UPPER("_s + column(*entry, name) + u")"_s);
            alternatives.append(search.condition);
            statement.values.append(matchPattern(search.syntax, pattern));
            statement.timeLimit = search.timeLimit;
        }
        // The parentheses keep the OR alternatives together. Without them AND would bind to the
        // first one only, and inactive rows matching another column would be listed.
        conditions.append(u"("_s + alternatives.join(u" OR "_s) + u")"_s);
    }
    statement.sql = select;
    if (!conditions.isEmpty())
        statement.sql += u" WHERE "_s + conditions.join(u" AND "_s);
    // Names in the order a reader expects whatever the engine's collation:
    // without a name first, then by the name's letters, then as stored.
    const auto order = [&](const QString &name) -> QString {
        // Names that differ only in case stand together through UPPER(); the plain column then
        // puts them in order.
        const QString quoted = column(*entry, name);
        return u"CASE WHEN "_s + quoted + u" IS NULL THEN 0 ELSE 1 END, UPPER("_s + quoted
            + u"), "_s + quoted;
    };
    statement.sql += u" ORDER BY "_s + order(entry->nameColumn);
    // The name column of this kind holds the last name, so equal last names are ordered by the
    // first name.
    if (kind == 8)
        statement.sql += u", "_s + order(u"First"_s);
    statement.sql += u", "_s + column(*entry, u"ID"_s);
    return statement;
}

// The first ten characters fill the mask and the rest is the extension: "5550101234" becomes
// "(555) 010-1234". The "!" fills a mask from the left, so a short extension is padded on its
// right.
QString phoneText(const QString &stored)
{
    return Vb::format(QVariant(stored.left(10)), u"!(@@@) @@@-@@@@"_s)
        + PhoneExtensionSuffix(Vb::format(QVariant(stored.mid(10)), u"!@@@@@"_s));
}

QList<Found> run(
    Db::Database &db, int kind, bool hideInactive, const QString &pattern, bool byName, int field)
{
    const Statement statement = build(db.dialect(), kind, hideInactive, pattern, byName, field);
    // A search never holds the database for long, where the engine can
    // bound it; it is read-only and read at once.
    std::optional<Db::Transaction> bounded;
    // The limit has to be set inside the transaction and before the search it is meant to bound.
    // Without a limit statement no transaction is opened here.
    if (!statement.timeLimit.isEmpty()) {
        bounded.emplace(db, Db::TransactionLock::Deferred);
        db.openRecordset(statement.timeLimit, Db::RecordsetType::Snapshot,
            { QString::number(SearchTimeLimitMs) });
    }
    Db::Recordset rows
        = db.openRecordset(statement.sql, Db::RecordsetType::ForwardOnly, statement.values);
    const QStringList names = rows.fieldNames();
    QList<Found> found;
    for (; !rows.eof(); rows.moveNext()) {
        // The cells and the columns are both taken from the current row before moveNext() leaves
        // it. Column names are stored in lower case, so lookups in columns must use lower case
        // too.
        Found row { cellTexts(rows), {} };
        for (int i = 0; i < names.size(); ++i)
            row.columns.insert(names.at(i).toLower(), rows.value(i));
        found.append(std::move(row));
    }
    // Commits only after the last row has been copied into found.
    if (bounded)
        bounded->commit();
    return found;
}

// Returns the name, address and remarks cells in that order. The row must offer "Company" and
// "Remarks" under these names, as the aliases in build() ensure. A name cell reads "Acme (12)",
// then on its second line the phone and the contact, each after a space.
QStringList cellTexts(const Db::Recordset &row)
{
    const QString crLf = u"\r\n"_s;
    const QString id = Db::textOf(row, u"ID"_s);
    QString company = Db::textOf(row, u"Company"_s) + u" ("_s + id + u")"_s + crLf;
    const QVariant phone = row.value(u"Phone"_s);
    if (!phone.isNull())
        company += u" "_s + phoneText(phone.toString());
    const QString contact = Db::textOf(row, u"Contact"_s);
    if (!contact.isEmpty())
        company += u" "_s + contact;

    QString address = Db::textOf(row, u"Address"_s) + crLf;
    // City, state and zip each bring their own separator, so a missing city leaves no stray comma:
    // the line then starts with the state.
    const QString city = Db::textOf(row, u"City"_s);
    if (!city.isEmpty())
        address += city + u", "_s;
    const QString state = Db::textOf(row, u"State"_s);
    if (!state.isEmpty())
        address += state + u" "_s;
    const QVariant zip = row.value(u"Zip"_s);
    if (!zip.isNull())
        address += Vb::format(zip.toString(), u"!&&&&&-&&&&"_s);

    return { company, address, Db::textOf(row, u"Remarks"_s) };
}

} // namespace CatalogueSearch
