// SPDX-License-Identifier: GPL-2.0-or-later
#include "verbiagecatalogues.h"

using Kind = CatalogueColumn::Kind;

namespace {

const QString PublicOwner = QStringLiteral("*PUBLIC");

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
    CatalogueTable result;
    result.title = title;
    result.table = table;
    result.key = { QStringLiteral("RecordID") };
    result.autoNumberKey = true;
    result.nameField = QStringLiteral("Description");
    result.columns = { column(QStringLiteral("Description"), QStringLiteral("&Description"),
        descriptionLength, 320, true) };
    return result;
}

// A keyed catalogue of descriptions in the clinic's order, shared rows only.
CatalogueTable orderedCatalogue(const QString &title, const QString &table, const QString &keyField,
    const QString &descriptionField = QStringLiteral("Description"), bool owned = true)
{
    CatalogueTable result;
    result.title = title;
    result.table = table;
    result.key = { keyField };
    result.nameField = descriptionField;
    result.columns = {
        column(keyField, QStringLiteral("&ID"), 50, 100, true),
        column(descriptionField, QStringLiteral("&Description"), 255, 320, true),
    };
    if (owned)
        result.fixedValues = { { QStringLiteral("Owner"), PublicOwner } };
    result.orderField = QStringLiteral("ZOrder");
    result.orderBy = { QStringLiteral("ZOrder"), keyField };
    return result;
}

} // namespace

namespace VerbiageCatalogues {

CatalogueTable initials()
{
    return numberedList(QStringLiteral("Initials"), QStringLiteral("tblSGVInitials"), 20);
}

CatalogueTable findAndReplace()
{
    CatalogueTable result;
    result.title = QStringLiteral("Find and Replace");
    result.table = QStringLiteral("tblSGVFindReplace");
    result.key = { QStringLiteral("RecordID") };
    result.autoNumberKey = true;
    result.nameField = QStringLiteral("FindText");
    result.columns = {
        column(QStringLiteral("FindText"), QStringLiteral("&Find"), 255, 220, true),
        column(QStringLiteral("ReplaceText"), QStringLiteral("&Replace with"), 255, 220),
    };
    result.fixedValues = { { QStringLiteral("Owner"), PublicOwner } };
    result.orderBy = { QStringLiteral("FindText"), QStringLiteral("RecordID") };
    return result;
}

CatalogueTable soapCategories()
{
    CatalogueTable result
        = numberedList(QStringLiteral("Categories"), QStringLiteral("tblSGVSOAPCategory"), 50);
    result.fixedValues = { { QStringLiteral("Owner"), PublicOwner } };
    result.orderField = QStringLiteral("ZOrder");
    result.orderBy = { QStringLiteral("ZOrder"), QStringLiteral("RecordID") };
    return result;
}

CatalogueTable rangeOfMotionTables()
{
    CatalogueTable result = orderedCatalogue(
        QStringLiteral("Range Of Motion"), QStringLiteral("tblSGVROMTable"), QStringLiteral("id"));
    // The exam record's blocks: "<id~...~>".
    result.keyDelimiters = QStringLiteral("~<>");
    return result;
}

CatalogueTable orthoNeuroTests()
{
    CatalogueTable result;
    result.title = QStringLiteral("Ortho/Neuro Exams");
    result.table = QStringLiteral("tblSGVONTests");
    result.key = { QStringLiteral("id") };
    result.nameField = QStringLiteral("Description");
    CatalogueColumn format = column(QStringLiteral("Format"), QStringLiteral("&Format"), 0, 200);
    format.kind = Kind::Memo;
    format.listed = false;
    result.columns = {
        column(QStringLiteral("id"), QStringLiteral("&ID"), 50, 100, true),
        column(QStringLiteral("Description"), QStringLiteral("&Description"), 255, 320, true),
        column(QStringLiteral("Type"), QStringLiteral("&Type"), 0, 60, false, Kind::Integer),
        format,
    };
    result.fixedValues = { { QStringLiteral("Owner"), PublicOwner } };
    result.orderBy = { QStringLiteral("Description"), QStringLiteral("id") };
    // The exam record's items: "<id~result>".
    result.keyDelimiters = QStringLiteral("~<>");
    return result;
}

CatalogueTable dailyLivingSections()
{
    CatalogueTable result = orderedCatalogue(QStringLiteral("Activities of Daily Living"),
        QStringLiteral("tblSGVFindingsSections"), QStringLiteral("SectionID"),
        QStringLiteral("Description"), false);
    // Category 1 holds the activities of daily living.
    result.fixedValues = { { QStringLiteral("Category"), 1 } };
    // The record's blocks: "section|item, item~".
    result.keyDelimiters = QStringLiteral("~|,<>");
    return result;
}

CatalogueTable generalInformation(const QString &title, const QString &keyPrefix)
{
    CatalogueTable result;
    result.title = title;
    result.table = QStringLiteral("SG_DGI");
    result.key = { QStringLiteral("GI_TYPE") };
    result.keyPrefix = keyPrefix;
    result.nameField = QStringLiteral("GI_TYPE");
    CatalogueColumn text = column(QStringLiteral("GI_DATA"), QStringLiteral("&Text"), 0, 400);
    text.kind = Kind::Memo;
    text.listed = true;
    result.columns
        = { column(QStringLiteral("GI_TYPE"), QStringLiteral("&Code"), 50, 160, true), text };
    return result;
}

CatalogueTable complaints()
{
    CatalogueTable result = generalInformation(QStringLiteral("Complaints"), QStringLiteral("CH~"));
    // The subjective record: "code~status~...~<...>" joined by "|".
    result.keyDelimiters = QStringLiteral("~|<>");
    return result;
}

CatalogueTable planCatalogue(int index)
{
    // The plan record: "<care><visit><modality:region, region~...><message>";
    // the care status is also an assessment's item "<1:id>".
    CatalogueTable result;
    switch (index) {
    case 0:
        result = orderedCatalogue(QStringLiteral("Condition Status"),
            QStringLiteral("tblSGVCareStatus"), QStringLiteral("ID"));
        result.keyDelimiters = QStringLiteral("<>");
        break;
    case 1:
        result = orderedCatalogue(QStringLiteral("Visit Status"),
            QStringLiteral("tblSGVVisitStatus"), QStringLiteral("ID"));
        result.keyDelimiters = QStringLiteral("<>");
        break;
    case 2:
        result = orderedCatalogue(
            QStringLiteral("Modalities"), QStringLiteral("tblSGVModality"), QStringLiteral("ID"));
        result.columns << column(
            QStringLiteral("Inactive"), QStringLiteral("I&nactive"), 0, 70, false, Kind::YesNo);
        result.keyDelimiters = QStringLiteral(":,~<>");
        break;
    case 3:
        result = orderedCatalogue(
            QStringLiteral("Regions"), QStringLiteral("tblSGVRegion"), QStringLiteral("ID"));
        result.keyDelimiters = QStringLiteral(":,~<>");
        break;
    default:
        break;
    }
    return result;
}

CatalogueTable handheldList(int listId, const QString &caption)
{
    CatalogueTable result = numberedList(caption, QStringLiteral("tblListControls"), 255);
    result.fixedValues = { { QStringLiteral("ListID"), listId } };
    result.orderField = QStringLiteral("ZOrder");
    result.orderBy = { QStringLiteral("ZOrder"), QStringLiteral("RecordID") };
    return result;
}

} // namespace VerbiageCatalogues
