// SPDX-License-Identifier: GPL-2.0-or-later
#include "verbiagecatalogues.h"

using namespace Qt::StringLiterals;

using Kind = CatalogueColumn::Kind;

namespace {

// Describes the verbiage catalogues as data: each function returns a CatalogueTable naming the
// table, key, columns, order and fixed values, and nothing here touches a database. Most
// descriptions start from numberedList() or orderedCatalogue() and then overwrite single members,
// so a later assignment replaces what the helper set. Where records embed a catalogue's keys,
// keyDelimiters lists the characters that structure those records.
const QString PublicOwner = u"*PUBLIC"_s;

// Marks the column as printed and leaves members it does not set, such as listed, at their
// defaults. The callers pass a length of 0 for memo, integer and yes/no fields.
CatalogueColumn column(const QString &field, const QString &caption, int maxLength, int width,
    bool required = false, Kind kind = Kind::Text)
{
    CatalogueColumn result;
    result.field = field;
    result.caption = caption;
    result.maxLength = maxLength;
    result.width = width;
    result.required = required;
    result.kind = kind;
    result.printed = true;
    return result;
}

// An auto-numbered list of one description per row.
CatalogueTable numberedList(const QString &title, const QString &table, int descriptionLength)
{
    // Only the description is a column; the RecordID key is auto-numbered, so the user is not
    // asked for it. Owner and order are left unset for the caller to add.
    CatalogueTable result;
    result.title = title;
    result.table = table;
    result.key = { u"RecordID"_s };
    result.autoNumberKey = true;
    result.nameField = u"Description"_s;
    result.columns = { column(u"Description"_s, u"&Description"_s, descriptionLength, 320, true) };
    return result;
}

// A keyed catalogue of descriptions in the clinic's order, shared rows only.
CatalogueTable orderedCatalogue(const QString &title, const QString &table, const QString &keyField,
    const QString &descriptionField = u"Description"_s, bool owned = true)
{
    // Unlike numberedList(), the key is a required column that the user types, of at most 50
    // characters.
    CatalogueTable result;
    result.title = title;
    result.table = table;
    result.key = { keyField };
    result.nameField = descriptionField;
    result.columns = {
        column(keyField, u"&ID"_s, 50, 100, true),
        column(descriptionField, u"&Description"_s, 255, 320, true),
    };
    // Passed as false for a table that is narrowed by some other fixed value;
    // dailyLivingSections() does so and sets Category.
    if (owned)
        result.fixedValues = { { u"Owner"_s, PublicOwner } };
    result.orderField = u"ZOrder"_s;
    // The key follows ZOrder so that rows with the same position still come in a fixed order.
    result.orderBy = { u"ZOrder"_s, keyField };
    return result;
}

} // namespace

namespace VerbiageCatalogues {

// The plain form of numberedList(): no owner and no order field, with descriptions of up to 20
// characters.
CatalogueTable initials()
{
    return numberedList(u"Initials"_s, u"tblSGVInitials"_s, 20);
}

CatalogueTable findAndReplace()
{
    CatalogueTable result;
    result.title = u"Find and Replace"_s;
    result.table = u"tblSGVFindReplace"_s;
    result.key = { u"RecordID"_s };
    result.autoNumberKey = true;
    result.nameField = u"FindText"_s;
    // Only the text to find is required; the replacement may stay blank.
    result.columns = {
        column(u"FindText"_s, u"&Find"_s, 255, 220, true),
        column(u"ReplaceText"_s, u"&Replace with"_s, 255, 220),
    };
    result.fixedValues = { { u"Owner"_s, PublicOwner } };
    result.orderBy = { u"FindText"_s, u"RecordID"_s };
    return result;
}

// Adds the shared owner and a ZOrder position to the numbered list, with RecordID deciding between
// equal positions.
CatalogueTable soapCategories()
{
    CatalogueTable result = numberedList(u"Categories"_s, u"tblSGVSOAPCategory"_s, 50);
    result.fixedValues = { { u"Owner"_s, PublicOwner } };
    result.orderField = u"ZOrder"_s;
    result.orderBy = { u"ZOrder"_s, u"RecordID"_s };
    return result;
}

CatalogueTable rangeOfMotionTables()
{
    CatalogueTable result = orderedCatalogue(u"Range Of Motion"_s, u"tblSGVROMTable"_s, u"id"_s);
    // The exam record's blocks: "<id~...~>".
    result.keyDelimiters = u"~<>"_s;
    return result;
}

// Built by hand because these tests sort by description and have no ZOrder position, which
// orderedCatalogue() would set.
CatalogueTable orthoNeuroTests()
{
    CatalogueTable result;
    result.title = u"Ortho/Neuro Exams"_s;
    result.table = u"tblSGVONTests"_s;
    result.key = { u"id"_s };
    result.nameField = u"Description"_s;
    // Prepared separately because column() has no parameter for listed. The memo is kept out of
    // the list but remains a column of the catalogue.
    CatalogueColumn format = column(u"Format"_s, u"&Format"_s, 0, 200);
    format.kind = Kind::Memo;
    format.listed = false;
    result.columns = {
        column(u"id"_s, u"&ID"_s, 50, 100, true),
        column(u"Description"_s, u"&Description"_s, 255, 320, true),
        column(u"Type"_s, u"&Type"_s, 0, 60, false, Kind::Integer),
        format,
    };
    result.fixedValues = { { u"Owner"_s, PublicOwner } };
    result.orderBy = { u"Description"_s, u"id"_s };
    // The exam record's items: "<id~result>".
    result.keyDelimiters = u"~<>"_s;
    return result;
}

CatalogueTable dailyLivingSections()
{
    // The last argument leaves out the Owner value, since this table is narrowed by Category
    // instead.
    CatalogueTable result = orderedCatalogue(u"Activities of Daily Living"_s,
        u"tblSGVFindingsSections"_s, u"SectionID"_s, u"Description"_s, false);
    // Category 1 holds the activities of daily living.
    result.fixedValues = { { u"Category"_s, 1 } };
    // The record's blocks: "section|item, item~".
    result.keyDelimiters = u"~|,<>"_s;
    return result;
}

// For catalogues that share the table SG_DGI and are told apart by the start of their key:
// complaints() passes "CH~". The code in GI_TYPE is both key and name, so there is no separate
// description column.
CatalogueTable generalInformation(const QString &title, const QString &keyPrefix)
{
    CatalogueTable result;
    result.title = title;
    result.table = u"SG_DGI"_s;
    result.key = { u"GI_TYPE"_s };
    result.keyPrefix = keyPrefix;
    result.nameField = u"GI_TYPE"_s;
    CatalogueColumn text = column(u"GI_DATA"_s, u"&Text"_s, 0, 400);
    text.kind = Kind::Memo;
    // Stated outright, in contrast to the Format memo of orthoNeuroTests(), which is not listed.
    text.listed = true;
    result.columns = { column(u"GI_TYPE"_s, u"&Code"_s, 50, 160, true), text };
    return result;
}

CatalogueTable complaints()
{
    CatalogueTable result = generalInformation(u"Complaints"_s, u"CH~"_s);
    // The subjective record: "code~status~...~<...>" joined by "|".
    result.keyDelimiters = u"~|<>"_s;
    return result;
}

// Returns an empty table description for an index outside 0 to 3, so callers can test the table
// name.
CatalogueTable planCatalogue(int index)
{
    // The plan record: "<care><visit><modality:region, region~...><message>";
    // the care status is also an assessment's item "<1:id>".
    CatalogueTable result;
    switch (index) {
    case 0:
        result = orderedCatalogue(u"Condition Status"_s, u"tblSGVCareStatus"_s, u"ID"_s);
        // Care and visit IDs each stand alone between angle brackets, so only the brackets are
        // reserved.
        result.keyDelimiters = u"<>"_s;
        break;
    case 1:
        result = orderedCatalogue(u"Visit Status"_s, u"tblSGVVisitStatus"_s, u"ID"_s);
        result.keyDelimiters = u"<>"_s;
        break;
    case 2:
        result = orderedCatalogue(u"Modalities"_s, u"tblSGVModality"_s, u"ID"_s);
        // Appended after the ID and description that orderedCatalogue() supplied; the other plan
        // catalogues have no such flag.
        result.columns << column(u"Inactive"_s, u"I&nactive"_s, 0, 70, false, Kind::YesNo);
        result.keyDelimiters = u":,~<>"_s;
        break;
    case 3:
        result = orderedCatalogue(u"Regions"_s, u"tblSGVRegion"_s, u"ID"_s);
        // The same set as for modalities, because region IDs sit inside the modality block, as in
        // "<modality:region, region~...>", and a comma in an ID would split it in two.
        result.keyDelimiters = u":,~<>"_s;
        break;
    default:
        break;
    }
    return result;
}

// All handheld lists share one table and differ by ListID: a listId of 7 gives the fixed value
// ListID = 7. Without it the catalogue would not be tied to a single list. The caption serves only
// as the title.
CatalogueTable handheldList(int listId, const QString &caption)
{
    CatalogueTable result = numberedList(caption, u"tblListControls"_s, 255);
    result.fixedValues = { { u"ListID"_s, listId } };
    result.orderField = u"ZOrder"_s;
    result.orderBy = { u"ZOrder"_s, u"RecordID"_s };
    return result;
}

} // namespace VerbiageCatalogues
