// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QVariant>

#include "patient/controlaccess.h"
#include "platform/db/recordset.h"

#include <array>
#include <optional>

class DataSession;
class PatientHost;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// One row of the employer or attorney catalogue as the Occupation and
// Representing Attorney pages show it.
struct CatalogueEntry
{
    QString id;
    QVariant name; // Null when the row has none
    QVariant address, city, state, zip, phone, fax, contact, remarks;
    // False for a row the catalogue keeps but no longer offers (inactive),
    // or for an id the catalogue does not hold at all.
    bool active = true;
    bool onFile = true;
};

// The two catalogues a patient's row points into.
struct CatalogueKind
{
    QString table; // "tblEmployer" or "tblAttorney"
    QString nameColumn; // "Employer" or "Name"
    int browseKind; // the catalogue browser's kind: 3 employers, 1 attorneys
    bool loadShowsContact; // the attorney's contact and remarks show on load too
    Db::Recordset DataSession::*activeRows; // the session's shared recordset of active rows

    static const CatalogueKind &employers();
    static const CatalogueKind &attorneys();
};

namespace CatalogueText {
// "name (id)", or "(id)" when the name is Null or empty.
QString displayText(const QVariant &name, const QString &id);
// The text inside the last "(" and the last ")" after it; empty without such a pair.
QString idOf(const QString &displayText);
// A ten-digit number as "(###) ###-####"; Null as empty; anything else as stored.
QString phoneText(const QVariant &value);
} // namespace CatalogueText

// A catalogue choice on a page: the disabled box that holds "name (id)", the
// seven locked detail boxes (address, city, state, ZIP, phone, fax, contact)
// and, for attorneys, the remarks. The box's text is the only place the
// choice lives until the save reads the id back from it.
class CatalogueField
{
public:
    using Details = std::array<QWidget *, 7>;

    CatalogueField(const CatalogueKind &kind, QLineEdit *box, const Details &details,
        QPlainTextEdit *remarks = nullptr);

    // Shows the stored id's catalogue row. An active row shows as the
    // catalogue offers it; a row that is no longer active, or an id the
    // catalogue lacks, is kept in the box all the same (and marked so), so
    // that the next save writes the stored id back. An empty id empties the
    // box and leaves the details.
    void load(const QVariant &storedId);
    // An empty box and empty details: no choice.
    void clear();
    // The entry last looked up, in the detail boxes.
    void displayLookedUp();
    // The catalogue browser of the session; a chosen entry replaces the box
    // and the details. False when nothing was chosen.
    bool choose(QWidget *owner, PatientHost &host);
    // The id the save writes: read back from the box's text.
    QString id() const;
    // The box bound to the stored id: load() shows it, id() is stored.
    ControlAccess access();

private:
    std::optional<CatalogueEntry> lookUp(const QString &id) const;
    void showDetails(const CatalogueEntry &entry, bool fromChoice);

    const CatalogueKind &m_kind;
    QLineEdit *m_box; // not owned: the page's
    Details m_details; // not owned
    QPlainTextEdit *m_remarks; // not owned; nullptr for employers
    std::optional<CatalogueEntry> m_lookedUp;
};
