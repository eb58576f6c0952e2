// SPDX-License-Identifier: GPL-2.0-or-later
#include "checklistcatalogue.h"

#include "core/datasession.h"
#include "core/msgbox.h"
#include "core/sharedrows.h"
#include "core/storedentities.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace CheckListCatalogue {

namespace {

// Runs a write; a failure leaves the recordset out of its add or edit.
template<typename Write> void saving(Db::Recordset &recordset, Write write)
{
    try {
        write();
    } catch (...) {
        if (recordset.editMode() != Db::EditMode::None)
            recordset.cancelUpdate();
        throw;
    }
}

// The gate of the shared rows: a row of another owner is the owner's own.
bool mayWrite(const QString &owner)
{
    if (owner.compare(SharedOwner, Qt::CaseInsensitive) != 0)
        return true;
    return SharedRows::mayChange(u"You are not allowed to change the shared lists."_s);
}

QString ownerOf(const Db::Recordset &recordset)
{
    if (!recordset.hasField(Owner))
        return QString(SharedOwner); // a table without owners is shared
    const QVariant owner = recordset.value(Owner);
    return owner.isNull() ? QString(SharedOwner) : owner.toString();
}

} // namespace

void openType(std::unique_ptr<Db::Recordset> &catalogue, const QString &source, const QString &type)
{
    if (catalogue)
        return;
    catalogue = std::make_unique<Db::Recordset>(DataSession::publicDatabase(source).openRecordset(
        u"SELECT * FROM \"tblSGVCheckList\" WHERE \"Type\" = ?"_s, Db::RecordsetType::Dynaset,
        { type }));
}

QList<SharedRow> readShared(
    std::unique_ptr<Db::Recordset> &catalogue, const QString &source, const QString &type)
{
    if (!catalogue) {
        Db::QueryDef query = DataSession::publicDatabase(source).queryDef(u"qrySGVCheckList"_s);
        query.setParameter(u"Type"_s, type);
        query.setParameter(u"Owner"_s, QString(SharedOwner));
        catalogue
            = std::make_unique<Db::Recordset>(query.openRecordset(Db::RecordsetType::Dynaset));
    } else {
        catalogue->requery();
    }
    QList<SharedRow> rows;
    for (catalogue->moveFirst(); !catalogue->eof(); catalogue->moveNext()) {
        const QVariant description = catalogue->value(Description);
        rows.append({ Db::textOf(description), catalogue->bookmark() });
    }
    return rows;
}

void renameListed(Db::Recordset *catalogue, const std::optional<Db::Bookmark> &row,
    QString &description, const QVariant &typed, const QString &source)
{
    if (typed.isNull() || typed.toString() == description)
        return;
    if (!row || !catalogue) {
        MsgBox(u"The entry was previously deleted."_s, MsgBoxStyle::Exclamation);
    } else if (rename(*catalogue, *row, typed.toString())) {
        description = typed.toString();
    } else {
        throw SpinologError(ErrorNumber::PermissionDenied, u"Permission denied"_s, source);
    }
}

bool sameItem(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<Db::Bookmark> find(Db::Recordset &recordset, const QString &text)
{
    if (recordset.recordCount() == 0)
        return std::nullopt;
    const bool found = recordset.findFirst([&](const Db::Recordset &row) {
        const QVariant description = row.value(Description);
        return !description.isNull() && sameItem(description.toString(), text);
    });
    if (!found)
        return std::nullopt;
    return recordset.bookmark();
}

std::optional<Db::Bookmark> append(
    Db::Recordset &recordset, const QString &type, const QString &description, const QString &owner)
{
    if (!mayWrite(recordset.hasField(Owner) ? owner : QString(SharedOwner)))
        return std::nullopt;
    saving(recordset, [&] {
        recordset.addNew();
        recordset.setValue(Description, description);
        recordset.setValue(Type, type);
        if (recordset.hasField(Owner))
            recordset.setValue(Owner, owner);
        recordset.setValue(Db::replicationModifiedColumn(), Clock::now());
        recordset.update();
    });
    const Db::Bookmark added = recordset.lastModified();
    recordset.setBookmark(added);
    return added;
}

bool rename(Db::Recordset &recordset, const Db::Bookmark &row, const QString &description)
{
    recordset.setBookmark(row);
    if (!mayWrite(ownerOf(recordset)))
        return false;
    saving(recordset, [&] {
        recordset.edit();
        recordset.setValue(Description, description);
        recordset.setValue(Db::replicationModifiedColumn(), Clock::now());
        recordset.update();
    });
    return true;
}

bool remove(Db::Recordset &recordset, const Db::Bookmark &row)
{
    recordset.setBookmark(row);
    if (!mayWrite(ownerOf(recordset)))
        return false;
    recordset.remove();
    return true;
}

QString encodeItem(const QString &item)
{
    return StoredEntities::encode(item, u"~");
}

QString decodeItem(const QString &item)
{
    return StoredEntities::decode(item, u"~");
}

QStringList splitItems(const QString &text)
{
    QStringList pieces = text.split(QLatin1Char('~'));
    pieces.removeLast(); // after the last "~" (all of it when there is none)
    for (QString &piece : pieces)
        piece = decodeItem(piece);
    return pieces;
}

} // namespace CheckListCatalogue
