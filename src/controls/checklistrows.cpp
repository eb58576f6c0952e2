// SPDX-License-Identifier: GPL-2.0-or-later
#include "checklistrows.h"

#include "core/datasession.h"
#include "core/msgbox.h"
#include "core/sharedrows.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/error/spinologerror.h"

using namespace Qt::StringLiterals;

namespace {

using CheckListCatalogue::Description;
using CheckListCatalogue::Owner;
using CheckListCatalogue::SharedOwner;

// Runs a write; a failure leaves the recordset out of its add or edit.
template<typename Write> void saving(Db::Recordset &recordset, Write write)
{
    try {
        write();
    } catch (...) {
        // The write can fail before the add or edit has begun or after it has ended, so only a
        // pending one is cancelled. The original exception then goes on to the caller.
        if (recordset.editMode() != Db::EditMode::None)
            recordset.cancelUpdate();
        throw;
    }
}

// The gate of the shared rows: a row of another owner is the owner's own.
bool mayWrite(const QString &owner)
{
    // Only shared rows ask for the right; "*public" in any letter case counts as shared.
    if (owner.compare(SharedOwner, Qt::CaseInsensitive) != 0)
        return true;
    return SharedRows::mayChange(u"You are not allowed to change the shared lists."_s);
}

} // namespace

CheckListRows::CheckListRows(Db::Recordset rows)
    : m_rows(std::move(rows))
{ }

CheckListRows::~CheckListRows() = default;

std::unique_ptr<CheckListRows> CheckListRows::ofType(Db::Database &db, const QString &type)
{
    // The private constructor is out of reach of std::make_unique, hence the plain new. A dynaset
    // is opened because the rows are also edited through it.
    return std::unique_ptr<CheckListRows>(new CheckListRows(
        db.openRecordset(u"SELECT * FROM \"tblSGVCheckList\" WHERE \"Type\" = ?"_s,
            Db::RecordsetType::Dynaset, { type })));
}

std::unique_ptr<CheckListRows> CheckListRows::listedFor(
    Db::Database &db, const QString &type, const QString &owner)
{
    Db::QueryDef query = db.queryDef(u"qrySGVCheckList"_s);
    query.setParameter(u"Type"_s, type);
    query.setParameter(u"Owner"_s, owner);
    return std::unique_ptr<CheckListRows>(
        new CheckListRows(query.openRecordset(Db::RecordsetType::Dynaset)));
}

void CheckListRows::requery()
{
    m_rows.requery();
}

bool CheckListRows::hasOwners() const
{
    return m_rows.hasField(Owner);
}

QString CheckListRows::owner() const
{
    // A table without an owner column and a row with a Null owner both count as shared, so writes
    // to them need the right too.
    if (!hasOwners())
        return QString(SharedOwner);
    const QVariant owner = m_rows.value(Owner);
    return owner.isNull() ? QString(SharedOwner) : owner.toString();
}

QList<CheckListRows::Row> CheckListRows::rows()
{
    QList<Row> rows;
    if (!m_rows.isOpen() || m_rows.recordCount() == 0)
        return rows; // an empty list has no first row to move to
    for (m_rows.moveFirst(); !m_rows.eof(); m_rows.moveNext())
        rows.append({ Db::textOf(m_rows.value(Description)), m_rows.bookmark() });
    return rows;
}

QStringList CheckListRows::descriptions()
{
    QStringList texts;
    if (!m_rows.isOpen() || m_rows.recordCount() == 0)
        return texts;
    for (m_rows.moveFirst(); !m_rows.eof(); m_rows.moveNext()) {
        const QVariant description = m_rows.value(Description);
        // Null descriptions are left out here, while rows() lists them with an empty text; the two
        // results can therefore differ in length.
        if (!description.isNull())
            texts.append(description.toString());
    }
    return texts;
}

void CheckListRows::read(const std::optional<Db::Bookmark> &from, bool backwards, int capacity,
    const std::function<void(const Row &)> &take)
{
    if (!m_rows.isOpen() || m_rows.recordCount() == 0)
        return;
    const auto step = [&] {
        if (backwards)
            m_rows.movePrevious();
        else
            m_rows.moveNext();
    };
    if (!from) {
        if (backwards)
            m_rows.moveLast();
        else
            m_rows.moveFirst();
    } else {
        // The row `from` itself is not handed out, only its neighbours. With rows A, B, C, D, from
        // B and a capacity of 2, reading forwards gives C and D, and backwards only A, as the loop
        // then stops at the beginning.
        m_rows.setBookmark(*from);
        step();
    }
    for (int taken = 0; taken < capacity && !m_rows.bof() && !m_rows.eof(); ++taken) {
        // `take` runs while this recordset stands on the row; moving the recordset inside it would
        // change which row the next step reaches.
        take({ Db::textOf(m_rows.value(Description)), m_rows.bookmark() });
        step();
    }
}

int CheckListRows::count()
{
    if (!m_rows.isOpen() || m_rows.recordCount() == 0)
        return 0;
    m_rows.moveLast(); // the count is exact at the end
    const int rows = m_rows.recordCount();
    // Counting moves the cursor, which ends on the first row and not where it stood before.
    m_rows.moveFirst();
    return rows;
}

QString CheckListRows::description(int position)
{
    // Moves the cursor the whole object shares; the position is not checked here, so the caller
    // keeps it within 0 and count() - 1.
    m_rows.setAbsolutePosition(position);
    return Db::textOf(m_rows.value(Description));
}

Db::Bookmark CheckListRows::key(int position)
{
    m_rows.setAbsolutePosition(position);
    return m_rows.bookmark();
}

int CheckListRows::position(const Db::Bookmark &key)
{
    m_rows.setBookmark(key);
    return m_rows.absolutePosition();
}

std::optional<Db::Bookmark> CheckListRows::find(const QString &text)
{
    // An empty list has nothing to search. On a match the recordset is left on the row found,
    // whose bookmark is returned.
    if (m_rows.recordCount() == 0)
        return std::nullopt;
    const bool found = m_rows.findFirst([&](const Db::Recordset &row) {
        const QVariant description = row.value(Description);
        // A Null description matches no text, not even an empty one.
        return !description.isNull() && CheckListCatalogue::sameItem(description.toString(), text);
    });
    if (!found)
        return std::nullopt;
    return m_rows.bookmark();
}

std::optional<Db::Bookmark> CheckListRows::append(
    const QString &type, const QString &description, const QString &owner)
{
    // Without an owner column the new row is shared whatever `owner` says, so the right is asked
    // for as for a shared row.
    if (!mayWrite(hasOwners() ? owner : QString(SharedOwner)))
        return std::nullopt;
    saving(m_rows, [&] {
        m_rows.addNew();
        m_rows.setValue(Description, description);
        m_rows.setValue(CheckListCatalogue::Type, type);
        // The column is set only where it exists, as some tables have none.
        if (hasOwners())
            m_rows.setValue(Owner, owner);
        m_rows.setValue(Db::replicationModifiedColumn(), Clock::now());
        m_rows.update();
    });
    // The added row is fetched by its bookmark and made current, so that the cursor does not
    // depend on where update() leaves it.
    const Db::Bookmark added = m_rows.lastModified();
    m_rows.setBookmark(added);
    return added;
}

bool CheckListRows::rename(const Db::Bookmark &key, const QString &description)
{
    // Must come before the check: owner() reads the current row, and the edit below changes that
    // same row.
    m_rows.setBookmark(key);
    if (!mayWrite(owner()))
        return false;
    saving(m_rows, [&] {
        m_rows.edit();
        m_rows.setValue(Description, description);
        m_rows.setValue(Db::replicationModifiedColumn(), Clock::now());
        m_rows.update();
    });
    return true;
}

bool CheckListRows::remove(const Db::Bookmark &key)
{
    // The row is made current first, since both the owner check and the deletion act on the
    // current row.
    m_rows.setBookmark(key);
    if (!mayWrite(owner()))
        return false;
    m_rows.remove();
    return true;
}

void CheckListRows::openType(
    std::unique_ptr<CheckListRows> &rows, const QString &source, const QString &type)
{
    // An open list is kept even if `type` differs from that of the first call; the caller resets
    // the pointer to switch to another Type.
    if (!rows)
        rows = ofType(DataSession::publicDatabase(source), type);
}

QList<CheckListRows::Row> CheckListRows::readShared(
    std::unique_ptr<CheckListRows> &rows, const QString &source, const QString &type)
{
    // Later calls requery the recordset already open, so `type` counts only on the first one.
    if (!rows)
        rows = listedFor(DataSession::publicDatabase(source), type, QString(SharedOwner));
    else
        rows->requery();
    return rows->rows();
}

void CheckListRows::renameListed(CheckListRows *catalogue, const std::optional<Db::Bookmark> &row,
    QString &description, const QVariant &typed, const QString &source)
{
    // The comparison is exact, so changing "neck" to "Neck" is a rename, although sameItem()
    // treats the two as equal.
    if (typed.isNull() || typed.toString() == description)
        return;
    if (!row || !catalogue) {
        // The user is told and the call returns normally, with `description` left as it was.
        MsgBox(u"The entry was previously deleted."_s, MsgBoxStyle::Exclamation);
    } else if (catalogue->rename(*row, typed.toString())) {
        // The listed text follows only once the catalogue has accepted the rename, so a refusal or
        // a database error leaves the old one.
        description = typed.toString();
    } else {
        throw SpinologError(ErrorNumber::PermissionDenied, u"Permission denied"_s, source);
    }
}
