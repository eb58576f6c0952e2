// SPDX-License-Identifier: GPL-2.0-or-later
#include "catalogueentry.h"

#include "core/datasession.h"
#include "core/msgbox.h"
#include "demographics/pagefields.h"
#include "patient/patienthost.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

enum Detail { Address, City, State, Zip, Phone, Fax, Contact };

using PageFields::setText;

// An entry from its columns by name, read through `field`.
template<class Field> CatalogueEntry entryOf(const Field &field, const QString &nameColumn)
{
    CatalogueEntry entry;
    entry.id = Db::textOf(field(u"ID"_s));
    entry.name = field(nameColumn);
    entry.address = field(u"Address"_s);
    entry.city = field(u"City"_s);
    entry.state = field(u"State"_s);
    entry.zip = field(u"Zip"_s);
    entry.phone = field(u"Phone"_s);
    entry.fax = field(u"Fax"_s);
    entry.contact = field(u"Contact"_s);
    entry.remarks = field(u"Remarks"_s);
    return entry;
}

CatalogueEntry entryOfRow(const Db::Recordset &row, const QString &nameColumn)
{
    return entryOf([&](const QString &column) { return row.value(column); }, nameColumn);
}

} // namespace

const CatalogueKind &CatalogueKind::employers()
{
    static const CatalogueKind kind { u"tblEmployer"_s, u"Employer"_s, 3, false,
        &DataSession::gEmployerRS };
    return kind;
}

const CatalogueKind &CatalogueKind::attorneys()
{
    static const CatalogueKind kind { u"tblAttorney"_s, u"Name"_s, 1, true,
        &DataSession::gAttorneyRS };
    return kind;
}

QString CatalogueText::displayText(const QVariant &name, const QString &id)
{
    const QString shownName = Db::textOf(name);
    if (shownName.isEmpty())
        return u"("_s + id + u")"_s;
    return shownName + u" ("_s + id + u")"_s;
}

QString CatalogueText::idOf(const QString &displayText)
{
    const qsizetype open = displayText.lastIndexOf(u'(');
    if (open < 0)
        return QString();
    const qsizetype close = displayText.lastIndexOf(u')');
    if (close < open)
        return QString();
    return displayText.mid(open + 1, close - open - 1);
}

QString CatalogueText::phoneText(const QVariant &value)
{
    const QString text = Db::textOf(value).trimmed();
    if (text.size() != 10)
        return text;
    for (const QChar c : text) {
        if (!c.isDigit())
            return text;
    }
    return u"("_s + text.left(3) + u") "_s + text.mid(3, 3) + u"-"_s + text.mid(6);
}

CatalogueField::CatalogueField(
    const CatalogueKind &kind, QLineEdit *box, const Details &details, QPlainTextEdit *remarks)
    : m_kind(kind)
    , m_box(box)
    , m_details(details)
    , m_remarks(remarks)
{ }

std::optional<CatalogueEntry> CatalogueField::lookUp(const QString &id) const
{
    if (id.isEmpty())
        return std::nullopt;
    DataSession *data = DataSession::current();
    if (!data || !data->gPublicDB)
        return std::nullopt;
    // The shared recordset of the active rows first; it was read when the
    // data opened, so a row made active or added since is found below.
    Db::Recordset &active = data->*m_kind.activeRows;
    if (active.isOpen() && active.findFirst([&](const Db::Recordset &row) {
            return Db::textOf(row.value(u"ID"_s)) == id;
        }))
        return entryOfRow(active, m_kind.nameColumn);

    Db::Recordset row = data->gPublicDB->openRecordset(
        u"SELECT * FROM \""_s + m_kind.table + u"\" WHERE \"ID\" = ?"_s,
        Db::RecordsetType::Snapshot, { id });
    if (row.eof()) {
        CatalogueEntry missing;
        missing.id = id;
        missing.active = false;
        missing.onFile = false;
        return missing;
    }
    CatalogueEntry entry = entryOfRow(row, m_kind.nameColumn);
    entry.active = Db::textOf(row.value(u"Status"_s)) == u"Active"_s;
    return entry;
}

void CatalogueField::load(const QVariant &storedId)
{
    m_lookedUp = lookUp(Db::textOf(storedId));
    if (!m_lookedUp) {
        m_box->clear();
        m_box->setToolTip(QString());
        return;
    }
    m_box->setText(CatalogueText::displayText(m_lookedUp->name, m_lookedUp->id));
    if (!m_lookedUp->onFile)
        m_box->setToolTip(u"This entry is no longer in the catalog; it is kept as stored."_s);
    else if (!m_lookedUp->active)
        m_box->setToolTip(
            u"This entry is no longer active in the catalog; it is kept as stored."_s);
    else
        m_box->setToolTip(QString());
    if (m_lookedUp->onFile)
        displayLookedUp();
}

void CatalogueField::clear()
{
    m_lookedUp.reset();
    m_box->clear();
    m_box->setToolTip(QString());
    for (QWidget *detail : m_details)
        setText(detail, QString());
    if (m_remarks)
        m_remarks->clear();
}

void CatalogueField::displayLookedUp()
{
    if (m_lookedUp)
        showDetails(*m_lookedUp, false);
}

void CatalogueField::showDetails(const CatalogueEntry &entry, bool fromChoice)
{
    setText(m_details[Address], Db::textOf(entry.address));
    setText(m_details[City], Db::textOf(entry.city));
    setText(m_details[State], Db::textOf(entry.state));
    setText(m_details[Zip], Db::textOf(entry.zip));
    // The catalogue's stored numbers are formatted; a browser's choice shows
    // them as the browser gives them.
    setText(m_details[Phone],
        fromChoice ? Db::textOf(entry.phone) : CatalogueText::phoneText(entry.phone));
    setText(
        m_details[Fax], fromChoice ? Db::textOf(entry.fax) : CatalogueText::phoneText(entry.fax));
    if (!fromChoice && !m_kind.loadShowsContact)
        return;
    setText(m_details[Contact], Db::textOf(entry.contact));
    if (m_remarks)
        m_remarks->setPlainText(Db::textOf(entry.remarks));
}

bool CatalogueField::choose(QWidget *owner, PatientHost &host)
{
    QVariantMap picked;
    try {
        picked = host.BrowseCatalog(owner, m_kind.browseKind);
    } catch (const SpinologError &error) {
        MsgBox(operationFailedText(
                   u"Unable to display catalog."_s, error.number(), error.description()),
            MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation);
        return false;
    }
    const CatalogueEntry entry
        = entryOf([&](const QString &column) { return picked.value(column); }, m_kind.nameColumn);
    if (entry.id.isEmpty() || Db::textOf(entry.name).isEmpty())
        return false;
    m_box->setText(CatalogueText::displayText(entry.name, entry.id));
    m_box->setToolTip(QString());
    showDetails(entry, true);
    return true;
}

QString CatalogueField::id() const
{
    return CatalogueText::idOf(m_box->text());
}

ControlAccess CatalogueField::access()
{
    return {
        .get = [this](const QWidget *) { return QVariant(id()); },
        .set = [this](QWidget *, const QVariant &storedId) { load(storedId); },
        .watch = {},
    };
}
