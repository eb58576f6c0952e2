// SPDX-License-Identifier: GPL-2.0-or-later
#include "cataloguetable.h"

using namespace Qt::StringLiterals;

using Kind = CatalogueColumn::Kind;

// Describes the shared office tables as plain data and answers questions about such descriptions;
// no database is touched here. Each OfficeCatalogues function builds a new CatalogueTable by
// value: keyedCatalogue() supplies the ID and name columns, addressBook() adds the contact
// columns, and the caller appends or inserts what differs. The column builders nest, so
// printed(unlisted(text(...))) sets one flag after another on a copy. The lookup column() ignores
// case and gives null for an unknown field; its pointer leads into the columns list and must not
// be kept once that list changes.
const CatalogueColumn *CatalogueTable::column(const QString &field) const
{
    for (const CatalogueColumn &each : columns) {
        if (each.field.compare(field, Qt::CaseInsensitive) == 0)
            return &each;
    }
    return nullptr;
}

// Stops at the first offending key field and character, so the user is told of one problem at a
// time. A key field absent from the values reads as empty text and passes.
std::optional<CatalogueTable::KeyProblem> CatalogueTable::keyProblem(
    const QVariantMap &values) const
{
    for (const QString &field : key) {
        QString text = values.value(field).toString();
        // The prefix may itself hold a delimiter, so it is cut off before the search. With prefix
        // "AB~" and delimiter "~", "AB~C1" is tested as "C1" and passes, while "AB~C~1" is
        // refused.
        if (!keyPrefix.isEmpty() && text.startsWith(keyPrefix))
            text.remove(0, keyPrefix.size());
        for (const QChar delimiter : keyDelimiters) {
            if (!text.contains(delimiter))
                continue;
            const CatalogueColumn *described = column(field);
            // A key field without a described column is named by its field name. The access-key
            // mark is dropped, so "&ID" appears in the message as "id".
            const QString caption
                = QString(described ? described->caption : field).remove(QLatin1Char('&'));
            return KeyProblem { field,
                u"The %1 cannot contain the character \"%2\": the records that "
                "keep it use it to separate their items."_s.arg(caption.toLower(), delimiter) };
        }
    }
    return std::nullopt;
}

QStringList CatalogueTable::fields() const
{
    QStringList result;
    for (const CatalogueColumn &each : columns)
        result << each.field;
    return result;
}

namespace {

// The flag is passed as a pointer to member, so one loop serves both the list and the master list.
// The result keeps the form order of the columns.
QList<CatalogueColumn> columnsWhere(
    const QList<CatalogueColumn> &columns, bool CatalogueColumn::*flag)
{
    QList<CatalogueColumn> result;
    for (const CatalogueColumn &each : columns) {
        if (each.*flag)
            result << each;
    }
    return result;
}

} // namespace

QList<CatalogueColumn> CatalogueTable::listedColumns() const
{
    return columnsWhere(columns, &CatalogueColumn::listed);
}

QList<CatalogueColumn> CatalogueTable::printedColumns() const
{
    return columnsWhere(columns, &CatalogueColumn::printed);
}

namespace {

// Flags keep the struct's defaults: listed, not printed, not required. The wrappers below change
// them.
CatalogueColumn text(const QString &field, const QString &caption, int maxLength, int width = 120)
{
    CatalogueColumn column;
    column.field = field;
    column.caption = caption;
    column.maxLength = maxLength;
    column.width = width;
    return column;
}

// Leaves maxLength at 0, which means no limit, and needs no width because the column is not in the
// list.
CatalogueColumn memo(const QString &field, const QString &caption)
{
    CatalogueColumn column;
    column.field = field;
    column.caption = caption;
    column.kind = Kind::Memo;
    column.listed = false;
    return column;
}

CatalogueColumn number(const QString &field, const QString &caption)
{
    CatalogueColumn column;
    column.field = field;
    column.caption = caption;
    column.kind = Kind::Integer;
    column.width = 70;
    return column;
}

CatalogueColumn keyColumn(int maxLength)
{
    CatalogueColumn column = text(u"ID"_s, u"&ID"_s, maxLength, 80);
    column.required = true;
    column.printed = true;
    return column;
}

// Takes the column by value and returns the changed copy, which lets the wrappers be nested in
// either order.
CatalogueColumn printed(CatalogueColumn column)
{
    column.printed = true;
    return column;
}

CatalogueColumn unlisted(CatalogueColumn column)
{
    column.listed = false;
    return column;
}

// A catalogue keyed by a typed "ID", whose entries are named by `name`.
CatalogueTable keyedCatalogue(const QString &title, const QString &table, CatalogueColumn name)
{
    CatalogueTable result;
    result.title = title;
    result.table = table;
    result.key = { u"ID"_s };
    // The key prefix, fixed values and delimiters stay empty, so the catalogue covers the whole
    // table and keyProblem() refuses no character. A caller that wants less must set them on the
    // result.
    result.nameField = name.field;
    name.required = true;
    name.printed = true;
    result.columns = { keyColumn(20), name };
    // The ID settles the order of rows that share a name.
    result.orderBy = { name.field, u"ID"_s };
    return result;
}

// The address-book catalogues (attorneys, carriers, employers, referring
// physicians) share their layout; only the name field and the remarks differ.
CatalogueTable addressBook(const QString &title, const QString &table, const QString &nameField,
    const QString &nameCaption, const QString &remarksField)
{
    // The name field given here also becomes the first sort field, so carriers are listed by
    // Company and employers by Employer.
    CatalogueTable result = keyedCatalogue(title, table, text(nameField, nameCaption, 100, 200));
    result.columns << text(u"Status"_s, u"&Status"_s, 20, 70)
                   << printed(text(u"Contact"_s, u"C&ontact"_s, 100))
                   << printed(unlisted(text(u"Address"_s, u"&Address"_s, 100)))
                   << printed(text(u"City"_s, u"Cit&y"_s, 50))
                   << printed(text(u"State"_s, u"S&tate"_s, 10, 50))
                   << printed(unlisted(text(u"Zip"_s, u"&Zip"_s, 9, 70)))
                   << printed(text(u"Phone"_s, u"&Phone"_s, 15, 100))
                   << unlisted(text(u"Fax"_s, u"&Fax"_s, 15, 100))
                   << memo(remarksField, u"&Remarks"_s);
    return result;
}

} // namespace

namespace OfficeCatalogues {

CatalogueTable accountTypes()
{
    CatalogueTable result = keyedCatalogue(u"Account Types"_s, u"tblAccountType"_s,
        text(u"Description"_s, u"&Description"_s, 50, 220));
    result.columns << number(u"Status"_s, u"&Status (1 = active)"_s);
    // Replaces the order by description that keyedCatalogue() had set.
    result.orderBy = { u"ID"_s };
    return result;
}

CatalogueTable attorneys()
{
    return addressBook(u"Attorneys"_s, u"tblAttorney"_s, u"Name"_s, u"&Name"_s, u"Remarks"_s);
}

CatalogueTable carriers()
{
    return addressBook(
        u"Insurance Carriers"_s, u"tblCarrier"_s, u"Company"_s, u"&Company"_s, u"Remarks"_s);
}

CatalogueTable employers()
{
    return addressBook(
        u"Employers"_s, u"tblEmployer"_s, u"Employer"_s, u"&Employer"_s, u"Remarks"_s);
}

CatalogueTable referringPhysicians()
{
    CatalogueTable result = addressBook(
        u"Referring Physicians"_s, u"tblReferringPhysician"_s, u"Name"_s, u"&Name"_s, u"Notes"_s);
    // Positions count from the key: ID is 0, Name 1 and Status 2. Inserting at 2 and then at 3
    // gives ID, Name, Last, First, Status; a change to the leading columns in addressBook() shifts
    // these places.
    result.columns.insert(2, unlisted(text(u"Last"_s, u"&Last"_s, 50)));
    result.columns.insert(3, unlisted(text(u"First"_s, u"F&irst"_s, 50)));
    return result;
}

CatalogueTable diagnoses()
{
    CatalogueTable result = keyedCatalogue(
        u"Diagnoses"_s, u"tblDiagnosis"_s, text(u"Brief"_s, u"&Brief"_s, 100, 240));
    result.columns << printed(text(u"ICD"_s, u"I&CD"_s, 20, 80))
                   << unlisted(text(u"WC"_s, u"&WC"_s, 20, 80))
                   << unlisted(text(u"MC"_s, u"&MC"_s, 20, 80))
                   << text(u"Status"_s, u"&Status"_s, 20, 70)
                   << memo(u"Full"_s, u"&Full description"_s)
                   << memo(u"Narrative"_s, u"&Narrative"_s);
    // Sorted by code instead of by the Brief text that names the row; the ID separates rows with
    // the same code.
    result.orderBy = { u"ICD"_s, u"ID"_s };
    return result;
}

CatalogueTable providers()
{
    CatalogueTable result
        = keyedCatalogue(u"Providers"_s, u"tblProvider"_s, text(u"Name"_s, u"&Name"_s, 100, 200));
    // None of these columns is marked as printed, unlike those of addressBook(), so the master
    // list of providers holds just the ID and the name.
    result.columns << text(u"Status"_s, u"&Status"_s, 20, 70)
                   << unlisted(text(u"Casual"_s, u"Ca&sual name"_s, 50))
                   << text(u"Clinic"_s, u"C&linic"_s, 100, 160)
                   << unlisted(text(u"Address"_s, u"&Address"_s, 100))
                   << unlisted(text(u"City"_s, u"Cit&y"_s, 50))
                   << unlisted(text(u"State"_s, u"S&tate"_s, 10))
                   << unlisted(text(u"Zip"_s, u"&Zip"_s, 9))
                   << text(u"Phone"_s, u"&Phone"_s, 15, 100)
                   << unlisted(text(u"Fax"_s, u"&Fax"_s, 15))
                   << unlisted(text(u"StateLicense"_s, u"State &license"_s, 30));
    return result;
}

} // namespace OfficeCatalogues
