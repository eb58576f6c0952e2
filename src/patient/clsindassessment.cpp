// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsindassessment.h"

#include "controls/indexedrows.h"
#include "core/datasession.h"
#include "core/msgbox.h"
#include "patient/soapdata.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/vb/dates.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundrowbuffer.h"

using namespace Qt::StringLiterals;

namespace {

// Keeps the complaints and their statuses in one list, m_entries, which the grid callbacks, the
// text form and the chart loading all work on. LoadComplaints rebuilds the list without statuses,
// so setData has to follow it to put saved ones back. Data writes the text that setData reads.
// Both LoadComplaints and setData end in rebind, which has the grid fetch its rows again.
const QString Source = u"clsIndAssessment"_s;
// Shown for a status id that is not among the care statuses; the entry keeps the id itself.
const QString DeletedStatus = u"<Status Deleted>"_s;

// A cell that holds something other than blanks.
bool hasText(const QVariant &cell)
{
    return !cell.isNull() && !cell.toString().trimmed().isEmpty();
}

} // namespace

clsIndAssessment::clsIndAssessment() = default;

clsIndAssessment::~clsIndAssessment() = default;

void clsIndAssessment::rebind()
{
    // Grid is a QPointer and turns null when the grid is destroyed, so the list also works without
    // one.
    if (Grid)
        Grid->rebind();
}

QString clsIndAssessment::complaintDescription(const QString &code)
{
    Db::Database &db = DataSession::catalogueDatabase(Source);
    Db::Recordset header
        = db.openRecordset(u"SELECT \"GI_DATA\" FROM \"SG_DGI\" WHERE \"GI_TYPE\" = ?"_s,
            Db::RecordsetType::Snapshot, { QString(u"CH~"_s + code) });
    if (header.eof()) {
        // The callers still add the entry, with an empty description, so a code missing from the
        // catalogue is not lost.
        MsgBox(u"The following complaint was not found:  "_s + code, MsgBoxStyle::Exclamation);
        return QString();
    }
    // The header: the description, "~", then the complaint's switches.
    const QString text = Db::textOf(header.value(0));
    const qsizetype tilde = text.indexOf(u'~');
    // "Headache~1~0" gives "Headache"; a header without "~" gives an empty text, not the whole
    // header.
    return tilde < 0 ? QString() : text.left(tilde);
}

void clsIndAssessment::LoadComplaints(const QString &created)
{
    const std::optional<QDateTime> bound = Vb::parseDate(created);
    if (!bound)
        return;
    QString complaints;
    {
        // The inner block ends the recordset's life before the loop below runs further queries and
        // may show messages.
        Db::Recordset rows
            = SoapData::GetSoapData(DataSession::publicDatabase(Source), Chart, u"PC"_s, *bound);
        if (!rows.eof())
            complaints = Db::textOf(rows.value(u"Data"_s));
    }
    m_entries.clear();
    // Each finding stands between two "|"; its first field is the complaint code.
    qsizetype start = 1;
    // In "|A~1||B~2|" the first finding runs from 1 to the bar at 4, and end + 2 steps over that
    // bar and the next opening one to 6, where "B~2" starts. An empty record ends the loop at once
    // and leaves the list empty.
    for (;;) {
        const qsizetype end = complaints.indexOf(u'|', start);
        if (end < 0 || start > complaints.size())
            break;
        const QString finding = complaints.mid(start, end - start);
        const QString code
            = finding.left(finding.indexOf(u'~') < 0 ? finding.size() : finding.indexOf(u'~'));
        // An empty code is kept as a row but not looked up, which would only raise a message.
        m_entries.append(Entry {
            code, code.isEmpty() ? QString() : complaintDescription(code), QString(), QString() });
        start = end + 2;
    }
    rebind();
}

void clsIndAssessment::UnboundReadData(
    UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows)
{
    readIndexedRows(
        rowBuf, startLocation, readPriorRows, int(m_entries.size()), [&](int row, int index) {
            const Entry &entry = m_entries.at(index);
            rowBuf.setValue(row, 0, entry.Description);
            rowBuf.setValue(row, 1, entry.StatusDescription);
            rowBuf.setValue(row, 2, entry.Status);
        });
}

void clsIndAssessment::UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation)
{
    const int index = writeLocation.toInt();
    if (index < 0 || index >= m_entries.size())
        return;
    Entry &entry = m_entries[index];
    // Null and blank differ here: a null cell leaves the stored value as it is, while a blank
    // status clears it. Column 0, the complaint, is not written back.
    const QVariant description = rowBuf.value(0, 1);
    const QVariant status = rowBuf.value(0, 2);
    // Blanking the status clears it, description and all.
    if (!status.isNull() && !hasText(status)) {
        entry.Status.clear();
        entry.StatusDescription.clear();
        return;
    }
    if (hasText(description))
        entry.StatusDescription = description.toString().trimmed();
    if (hasText(status))
        entry.Status = status.toString().trimmed();
}

QString clsIndAssessment::Data() const
{
    QString text;
    // Code A with status 3 and code B with none give "A~3~B~ ~". setData trims the blank back to
    // an empty status.
    for (const Entry &entry : m_entries)
        text += entry.Code + u'~' + (entry.Status.isEmpty() ? u" "_s : entry.Status) + u'~';
    return text;
}

int clsIndAssessment::FindComplaint(const QString &code) const
{
    // The first match wins when a code stands in the list twice.
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).Code == code)
            return i;
    }
    return -1;
}

int clsIndAssessment::AddComplaint(const QString &code)
{
    m_entries.append(Entry { code, complaintDescription(code), QString(), QString() });
    return int(m_entries.size()) - 1;
}

QString clsIndAssessment::careStatusDescription(const QString &status)
{
    // Opened at the first lookup and kept in the object, so later lookups search the same snapshot
    // without a new query.
    if (!m_careStatuses.isOpen()) {
        Db::QueryDef query
            = DataSession::catalogueDatabase(Source).queryDef(u"qrySGVGetCareStatus"_s);
        query.setParameter(u"Owner"_s, u"*PUBLIC"_s);
        m_careStatuses = query.openRecordset(Db::RecordsetType::Snapshot);
    }
    const bool found = m_careStatuses.findFirst(
        [&status](const Db::Recordset &row) { return Db::textOf(row.value(u"ID"_s)) == status; });
    if (!found)
        return DeletedStatus;
    return Db::textOf(m_careStatuses.value(u"Description"_s));
}

void clsIndAssessment::setData(const QString &text)
{
    qsizetype position = 0;
    for (;;) {
        // Takes pairs from the text: "A~3~B~ ~" sets A to 3, moves position to 4 and clears B's
        // status, then stops at 8 for want of another "~". Entries the text does not name keep
        // their status.
        const qsizetype codeEnd = text.indexOf(u'~', position);
        if (codeEnd < 0)
            break;
        const QString code = text.mid(position, codeEnd - position).trimmed();
        const qsizetype statusEnd = text.indexOf(u'~', codeEnd + 1);
        const QString status
            = statusEnd < 0 ? QString() : text.mid(codeEnd + 1, statusEnd - codeEnd - 1).trimmed();
        if (!code.isEmpty()) {
            int index = FindComplaint(code);
            if (index < 0)
                index = AddComplaint(code);
            // Taken only after AddComplaint, because appending to the list can invalidate
            // references into it.
            Entry &entry = m_entries[index];
            entry.Status = status;
            entry.StatusDescription = status.isEmpty() ? QString() : careStatusDescription(status);
        }
        if (statusEnd < 0)
            break;
        position = statusEnd + 1;
    }
    rebind();
}
