// SPDX-License-Identifier: GPL-2.0-or-later
#include "cataloguetable.h"

using Kind = CatalogueColumn::Kind;

const CatalogueColumn *CatalogueTable::column(const QString &field) const
{
    for (const CatalogueColumn &each : columns) {
        if (each.field.compare(field, Qt::CaseInsensitive) == 0)
            return &each;
    }
    return nullptr;
}

std::optional<CatalogueTable::KeyProblem> CatalogueTable::keyProblem(
    const QVariantMap &values) const
{
    for (const QString &field : key) {
        QString text = values.value(field).toString();
        if (!keyPrefix.isEmpty() && text.startsWith(keyPrefix))
            text.remove(0, keyPrefix.size());
        for (const QChar delimiter : keyDelimiters) {
            if (!text.contains(delimiter))
                continue;
            const CatalogueColumn *described = column(field);
            const QString caption
                = QString(described ? described->caption : field).remove(QLatin1Char('&'));
            return KeyProblem { field,
                QStringLiteral("The %1 cannot contain the character \"%2\": the records that "
                               "keep it use it to separate their items.")
                    .arg(caption.toLower(), delimiter) };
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

CatalogueColumn text(const QString &field, const QString &caption, int maxLength, int width = 120)
{
    CatalogueColumn column;
    column.field = field;
    column.caption = caption;
    column.maxLength = maxLength;
    column.width = width;
    return column;
}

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
    CatalogueColumn column = text(QStringLiteral("ID"), QStringLiteral("&ID"), maxLength, 80);
    column.required = true;
    column.printed = true;
    return column;
}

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
    result.key = { QStringLiteral("ID") };
    result.nameField = name.field;
    name.required = true;
    name.printed = true;
    result.columns = { keyColumn(20), name };
    result.orderBy = { name.field, QStringLiteral("ID") };
    return result;
}

// The address-book catalogues (attorneys, carriers, employers, referring
// physicians) share their layout; only the name field and the remarks differ.
CatalogueTable addressBook(const QString &title, const QString &table, const QString &nameField,
    const QString &nameCaption, const QString &remarksField)
{
    CatalogueTable result = keyedCatalogue(title, table, text(nameField, nameCaption, 100, 200));
    result.columns << text(QStringLiteral("Status"), QStringLiteral("&Status"), 20, 70)
                   << printed(text(QStringLiteral("Contact"), QStringLiteral("C&ontact"), 100))
                   << printed(unlisted(
                          text(QStringLiteral("Address"), QStringLiteral("&Address"), 100)))
                   << printed(text(QStringLiteral("City"), QStringLiteral("Cit&y"), 50))
                   << printed(text(QStringLiteral("State"), QStringLiteral("S&tate"), 10, 50))
                   << printed(unlisted(text(QStringLiteral("Zip"), QStringLiteral("&Zip"), 9, 70)))
                   << printed(text(QStringLiteral("Phone"), QStringLiteral("&Phone"), 15, 100))
                   << unlisted(text(QStringLiteral("Fax"), QStringLiteral("&Fax"), 15, 100))
                   << memo(remarksField, QStringLiteral("&Remarks"));
    return result;
}

} // namespace

namespace OfficeCatalogues {

CatalogueTable accountTypes()
{
    CatalogueTable result
        = keyedCatalogue(QStringLiteral("Account Types"), QStringLiteral("tblAccountType"),
            text(QStringLiteral("Description"), QStringLiteral("&Description"), 50, 220));
    result.columns << number(QStringLiteral("Status"), QStringLiteral("&Status (1 = active)"));
    result.orderBy = { QStringLiteral("ID") };
    return result;
}

CatalogueTable attorneys()
{
    return addressBook(QStringLiteral("Attorneys"), QStringLiteral("tblAttorney"),
        QStringLiteral("Name"), QStringLiteral("&Name"), QStringLiteral("Remarks"));
}

CatalogueTable carriers()
{
    return addressBook(QStringLiteral("Insurance Carriers"), QStringLiteral("tblCarrier"),
        QStringLiteral("Company"), QStringLiteral("&Company"), QStringLiteral("Remarks"));
}

CatalogueTable employers()
{
    return addressBook(QStringLiteral("Employers"), QStringLiteral("tblEmployer"),
        QStringLiteral("Employer"), QStringLiteral("&Employer"), QStringLiteral("Remarks"));
}

CatalogueTable referringPhysicians()
{
    CatalogueTable result = addressBook(QStringLiteral("Referring Physicians"),
        QStringLiteral("tblReferringPhysician"), QStringLiteral("Name"), QStringLiteral("&Name"),
        QStringLiteral("Notes"));
    result.columns.insert(2, unlisted(text(QStringLiteral("Last"), QStringLiteral("&Last"), 50)));
    result.columns.insert(3, unlisted(text(QStringLiteral("First"), QStringLiteral("F&irst"), 50)));
    return result;
}

CatalogueTable diagnoses()
{
    CatalogueTable result
        = keyedCatalogue(QStringLiteral("Diagnoses"), QStringLiteral("tblDiagnosis"),
            text(QStringLiteral("Brief"), QStringLiteral("&Brief"), 100, 240));
    result.columns << printed(text(QStringLiteral("ICD"), QStringLiteral("I&CD"), 20, 80))
                   << unlisted(text(QStringLiteral("WC"), QStringLiteral("&WC"), 20, 80))
                   << unlisted(text(QStringLiteral("MC"), QStringLiteral("&MC"), 20, 80))
                   << text(QStringLiteral("Status"), QStringLiteral("&Status"), 20, 70)
                   << memo(QStringLiteral("Full"), QStringLiteral("&Full description"))
                   << memo(QStringLiteral("Narrative"), QStringLiteral("&Narrative"));
    result.orderBy = { QStringLiteral("ICD"), QStringLiteral("ID") };
    return result;
}

CatalogueTable providers()
{
    CatalogueTable result
        = keyedCatalogue(QStringLiteral("Providers"), QStringLiteral("tblProvider"),
            text(QStringLiteral("Name"), QStringLiteral("&Name"), 100, 200));
    result.columns << text(QStringLiteral("Status"), QStringLiteral("&Status"), 20, 70)
                   << unlisted(text(QStringLiteral("Casual"), QStringLiteral("Ca&sual name"), 50))
                   << text(QStringLiteral("Clinic"), QStringLiteral("C&linic"), 100, 160)
                   << unlisted(text(QStringLiteral("Address"), QStringLiteral("&Address"), 100))
                   << unlisted(text(QStringLiteral("City"), QStringLiteral("Cit&y"), 50))
                   << unlisted(text(QStringLiteral("State"), QStringLiteral("S&tate"), 10))
                   << unlisted(text(QStringLiteral("Zip"), QStringLiteral("&Zip"), 9))
                   << text(QStringLiteral("Phone"), QStringLiteral("&Phone"), 15, 100)
                   << unlisted(text(QStringLiteral("Fax"), QStringLiteral("&Fax"), 15))
                   << unlisted(text(
                          QStringLiteral("StateLicense"), QStringLiteral("State &license"), 30));
    return result;
}

} // namespace OfficeCatalogues
