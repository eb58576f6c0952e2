// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <span>

namespace Db {
class Database;
class Recordset;
} // namespace Db

// One diagnosis of a diagnosis set: the catalogue id and ICD code of a row of
// tblDiagnosis, that row's texts and codes, and the modifier the set gives it.
// Setting the id or the ICD code looks the diagnosis up and fills the rest;
// a code the catalogue does not know leaves everything but the code itself
// empty. Either look-up empties the modifier, so a caller that moves a
// diagnosis sets the id first and the modifier afterwards. The look-up
// ignores the catalogue's Status: a set keeps showing a retired diagnosis.
class clsDXInfo
{
public:
    clsDXInfo() = default;
    // Looks up in `db` instead of the public database.
    explicit clsDXInfo(Db::Database *db);

    QString WC;
    QString MC;
    QString Brief;
    QString Full;
    QString Narrative;
    QString Modifier;

    QString id() const { return m_id; }
    void setId(const QString &id);
    QString ICD() const { return m_icd; }
    void setICD(const QString &icd);
    // Whether the last id or code set was found in the catalogue.
    bool isKnown() const { return m_known; }

    void Clear();

    // Sets each info's id to the id at its place, as setId would, looking
    // them all up in one read (in the first info's database). Throws
    // SpinologError; each info then keeps its id alone.
    static void setIds(std::span<clsDXInfo> infos, std::span<const QString> ids);

private:
    enum class Key { Id, Icd };
    void lookUp(Key key, const QString &code);
    Db::Database &database() const;
    // Takes the texts of the catalogue's row found by `key`, and its other code.
    void take(const Db::Recordset &row, Key key);

    Db::Database *m_db = nullptr; // not owned; the public database when null
    QString m_id;
    QString m_icd;
    bool m_known = false;
};
