// SPDX-License-Identifier: GPL-2.0-or-later
#include "clspatientdata.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/msgbox.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString CareStatusFailure = u"Unable to process care status data."_s;
const QString BlankCareStatus = u"< >"_s;

// A setter stores only a text flagged "1" with some data after the flag.
bool isChange(const QString &text)
{
    return text.size() >= 2 && text.at(0) == QLatin1Char('1');
}

// The current moment to the second, as the stored created times have it.
QDateTime nowToTheSecond()
{
    QDateTime now = Clock::now();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

// The chart's transactions of the latest date of service (those without a
// date when none has one), in the order the services text lists them, each
// with its procedure's description and billing code: the only rows of the
// chart and of the procedure catalogue that the services text reads. The
// chart-date index finds the rows of `latest`, the latest date of service.
Db::Recordset latestDayOfService(Db::Database &db, const QString &chart, const QVariant &latest)
{
    const QString select
        = u"SELECT t.*, p.\"Description\" AS \"ProcedureDescription\", p.\"CPT\" AS "
          "\"ProcedureCPT\" FROM \"tblTransaction\" t LEFT JOIN \"tblProcedure\" p "
          "ON p.\"ID\" = t.\"ID\" WHERE t.\"Chart\" = ? AND "_s;
    const QString order = u" ORDER BY t.\"DOE\" DESC NULLS LAST, t.\"LineNo\", t.\"RecordID\""_s;
    if (latest.isNull())
        return db.openRecordset(
            select + u"t.\"DOS\" IS NULL"_s + order, Db::RecordsetType::Snapshot, { chart });
    return db.openRecordset(
        select + u"t.\"DOS\" = ?"_s + order, Db::RecordsetType::Snapshot, { chart, latest });
}

// The visit-record types the sections read.
const QStringList SectionTypes { u"PC"_s, u"OP"_s, u"P"_s, u"VAS"_s, u"WORK"_s, u"ON"_s, u"ROM"_s,
    u"GPHY"_s, u"PROG"_s };

// The chart's newest record of every section type among the rows up to a
// key: the type's latest dated one, or its undated one added last, each found
// by one probe of the chart-type-created index. Bound with the chart and the
// key twice for each type.
const QString &newestOfEverySectionSql()
{
    static const QString sql = [] {
        const QString probe
            = u"COALESCE((SELECT d.\"RecordID\" FROM \"SG_DSD\" AS d WHERE d.\"Chart\" = ? "
              "AND d.\"Type\" = '%1' AND d.\"Created\" IS NOT NULL AND d.\"RecordID\" <= ? "
              "ORDER BY d.\"Created\" DESC, d.\"RecordID\" DESC LIMIT 1), "
              "(SELECT u.\"RecordID\" FROM \"SG_DSD\" AS u WHERE u.\"Chart\" = ? "
              "AND u.\"Type\" = '%1' AND u.\"Created\" IS NULL AND u.\"RecordID\" <= ? "
              "ORDER BY u.\"RecordID\" DESC LIMIT 1))"_s;
        QStringList probes;
        for (const QString &type : SectionTypes)
            probes.append(probe.arg(type));
        return QString(u"SELECT * FROM \"SG_DSD\" WHERE \"RecordID\" IN ("_s
            + probes.join(QLatin1String(", ")) + QLatin1Char(')'));
    }();
    return sql;
}

// The chart's diagnosis sets, newest first; only the newest when asked.
QString dxSetsSql(bool newestOnly)
{
    return u"SELECT * FROM \"tblDXSet\" WHERE \"Chart\" = ? "
           "ORDER BY \"DateStamp\" DESC NULLS LAST, \"UID\" DESC"_s
        + (newestOnly ? u" LIMIT 1"_s : QString());
}

[[noreturn]] void invalidArgument()
{
    throw SpinologError(ErrorNumber::InvalidProcedureCall, u"Invalid procedure call or argument"_s,
        u"clsPatientData"_s);
}

} // namespace

clsPatientData::clsPatientData() = default;

clsPatientData::~clsPatientData()
{
    // A destructor must not throw; a recordset that fails to close is gone all the same.
    for (Db::Recordset *set : { &m_rsSOAPData, &m_rsNewest, &m_rsDXSet, &m_rsTransaction })
        ignoringErrors([set] { set->close(); });
}

void clsPatientData::setChart(const QString &chart)
{
    m_sChart = chart;
    m_db = nullptr;
    const DataSession *session = DataSession::current();
    if (!session || !session->gPublicDB)
        return;
    Db::Database &db = *session->gPublicDB;
    ErrorTrap trap(u"clsPatientData"_s, u"Chart [PropertyLet]"_s);
    trap.run(10, [&] {
        // The visit records are those on file now: rows that other users add
        // later have higher keys and stay unseen.
        m_appended.clear();
        m_rsNewest.close();
        // With it, the chart's latest date of service (the chart-date index
        // finds it).
        const Db::Recordset bounds
            = db.openRecordset(u"SELECT (SELECT MAX(\"RecordID\") FROM \"SG_DSD\") AS \"Horizon\", "
                               "(SELECT MAX(\"DOS\") FROM \"tblTransaction\" WHERE \"Chart\" = ?) "
                               "AS \"LatestService\""_s,
                Db::RecordsetType::Snapshot, { chart });
        m_horizon = bounds.value(0).toLongLong();
        // The newest diagnosis set only, read; every set of the chart, to
        // write, when a set is first written.
        m_rsDXSet = db.openRecordset(dxSetsSql(true), Db::RecordsetType::Snapshot, { chart });
        m_dxSetsAll = false;
        m_rsTransaction = latestDayOfService(db, chart, bounds.value(1));
        m_db = &db;
    });
}

bool clsPatientData::findNewest(const QString &type, Db::RecordsetType kind)
{
    // One probe of the chart-type-created index: among the rows on file when
    // the chart was set, the latest dated one, or, for a type that has only
    // undated rows, the one added last. A type that had no row then finds the
    // first row the container appended, as if appended rows joined the end.
    static const QString dated
        = u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = ? AND \"Created\" IS NOT "
          u"NULL "
          "AND \"RecordID\" <= ? ORDER BY \"Created\" DESC, \"RecordID\" DESC LIMIT 1"_s;
    static const QString undated
        = u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = ? AND \"Created\" IS NULL "
          "AND \"RecordID\" <= ? ORDER BY \"RecordID\" DESC LIMIT 1"_s;
    const QVariantList values { m_sChart, type, m_horizon };
    m_rsSOAPData = m_db->openRecordset(dated, kind, values);
    if (!m_rsSOAPData.hasCurrent())
        m_rsSOAPData = m_db->openRecordset(undated, kind, values);
    if (!m_rsSOAPData.hasCurrent() && m_appended.contains(type))
        m_rsSOAPData = appendedRow(type, kind);
    return m_rsSOAPData.hasCurrent();
}

Db::Recordset clsPatientData::appendedRow(const QString &type, Db::RecordsetType kind)
{
    return m_db->openRecordset(
        u"SELECT * FROM \"SG_DSD\" WHERE \"RecordID\" = ?"_s, kind, { m_appended.value(type) });
}

bool clsPatientData::findNewestOfSection(const QString &type)
{
    if (!m_rsNewest.isOpen()) {
        QVariantList values;
        for (qsizetype i = 0; i < SectionTypes.size(); ++i)
            values << m_sChart << m_horizon << m_sChart << m_horizon;
        m_rsNewest
            = m_db->openRecordset(newestOfEverySectionSql(), Db::RecordsetType::Dynaset, values);
    }
    return m_rsNewest.findFirst(
        [&type](const Db::Recordset &row) { return row.value(u"Type"_s).toString() == type; });
}

std::optional<QString> clsPatientData::newestData(const QString &type)
{
    if (!m_db)
        return std::nullopt;
    Q_ASSERT(SectionTypes.contains(type));
    bool found = false;
    try {
        found = findNewestOfSection(type);
    } catch (const SpinologError &error) {
        // Another workstation deleted a newest record: the next one is newest now.
        if (error.number() != ErrorNumber::RecordDeleted)
            throw;
        m_rsNewest.close();
        found = findNewestOfSection(type);
    }
    if (found)
        return Db::cStrTextOf(m_rsNewest.value(u"Data"_s));
    if (!m_appended.contains(type))
        return std::nullopt;
    const Db::Recordset appended = appendedRow(type, Db::RecordsetType::Snapshot);
    if (!appended.hasCurrent())
        return std::nullopt;
    return Db::cStrTextOf(appended.value(u"Data"_s));
}

QString clsPatientData::section(const QString &type)
{
    const std::optional<QString> data = newestData(type);
    if (!data)
        return QString();
    return QLatin1Char('0') + *data;
}

void clsPatientData::setSection(const QString &type, const QString &text)
{
    if (!isChange(text) || !m_db)
        return;
    appendVisitRecord(type, text.mid(1));
}

void clsPatientData::appendVisitRecord(const QString &type, const QString &data)
{
    const QDateTime now = nowToTheSecond();
    Db::Recordset records = m_db->openTable(u"SG_DSD"_s);
    records.addNew();
    records.setValue(u"Chart"_s, m_sChart);
    records.setValue(u"Created"_s, now);
    records.setValue(u"Type"_s, type);
    records.setValue(u"Data"_s, data);
    records.setValue(u"DesktopUsed"_s, u"*PUBLIC"_s);
    records.setValue(u"EnteredBy"_s, u"*QZ"_s);
    records.setValue(u"ReplicationModified"_s, now);
    records.update();
    if (!m_appended.contains(type)) {
        records.setBookmark(records.lastModified());
        m_appended.insert(type, records.value(u"RecordID"_s).toLongLong());
    }
}

QString clsPatientData::Assessment()
{
    const std::optional<QString> newest = newestData(u"P"_s);
    if (!newest)
        return QString();
    const QString &data = *newest;
    const qsizetype close = data.indexOf(QLatin1Char('>'));
    if (close < 0)
        return QString();
    return QLatin1Char('0') + data.left(close + 1);
}

void clsPatientData::setAssessment(const QString &text)
{
    if (!isChange(text) || !m_db)
        return;
    const QString value = text.mid(1);
    QString careStatus;
    if (const qsizetype close = value.indexOf(QLatin1Char('>')); close < 0) {
        MsgBox(CareStatusFailure, MsgBoxStyle::Exclamation);
        careStatus = BlankCareStatus;
    } else {
        careStatus = value.left(close + 1);
    }
    if (!findNewest(u"P"_s, Db::RecordsetType::Dynaset)) {
        appendVisitRecord(u"P"_s, QString(careStatus + QLatin1String("< >< >")));
        return;
    }
    const QString data = Db::cStrTextOf(m_rsSOAPData.value(u"Data"_s));
    // Positions counted from 1, as the stored layout describes them.
    const qsizetype position = data.indexOf(QLatin1Char('>')) + 1;
    if (position < 1 || position + 1 >= data.size()) {
        MsgBox(CareStatusFailure, MsgBoxStyle::Exclamation);
        return;
    }
    m_rsSOAPData.edit();
    m_rsSOAPData.setValue(u"Data"_s, QString(careStatus + data.mid(position)));
    m_rsSOAPData.setValue(u"ReplicationModified"_s, Clock::now());
    m_rsSOAPData.update();
}

QString clsPatientData::Plan()
{
    const std::optional<QString> newest = newestData(u"P"_s);
    if (!newest)
        return QString();
    const QString &data = *newest;
    const qsizetype position = data.indexOf(QLatin1Char('>')) + 1;
    if (position < 1 || position + 1 >= data.size())
        return QString();
    return QLatin1Char('0') + data.mid(position);
}

void clsPatientData::setPlan(const QString &text)
{
    if (!isChange(text) || !m_db)
        return;
    QString careStatus = BlankCareStatus;
    if (const std::optional<QString> newest = newestData(u"P"_s)) {
        const QString &data = *newest;
        const qsizetype position = data.indexOf(QLatin1Char('>')) + 1;
        if (position >= 1 && position + 1 < data.size())
            careStatus = data.left(position);
    }
    appendVisitRecord(u"P"_s, QString(careStatus + text.mid(1)));
}

QString clsPatientData::dx()
{
    if (!m_rsDXSet.isOpen() || m_rsDXSet.recordCount() == 0)
        return QString();
    m_rsDXSet.moveFirst();
    QString text = u"0<"_s;
    for (int n = 1; n <= 8; ++n) {
        const QString code = Db::cStrTextOf(m_rsDXSet.value(u"DX%1"_s.arg(n)));
        if (Vb::trim(code).isEmpty())
            continue;
        text += code + QLatin1Char('~') + Db::cStrTextOf(m_rsDXSet.value(u"Mod%1"_s.arg(n)))
            + QLatin1Char('~');
    }
    text += QLatin1String("><") + Db::cStrTextOf(m_rsDXSet.value(u"ResetOn"_s))
        + QLatin1String("><") + Db::cStrTextOf(m_rsDXSet.value(u"CurrentVisit"_s))
        + QLatin1String("><") + Db::cStrTextOf(m_rsDXSet.value(u"MaxVisits"_s))
        + QLatin1String("><") + Db::cStrTextOf(m_rsDXSet.value(u"DxDate"_s)) + QLatin1Char('>');
    return text;
}

void clsPatientData::setDx(const QString &text)
{
    if (!isChange(text) || !m_rsDXSet.isOpen())
        return;
    const QString value = text.mid(1);

    // Five items, each "<" ... ">".
    std::array<QString, 5> items;
    qsizetype close = value.indexOf(QLatin1Char('>'));
    if (close >= 0) {
        if (close < 1)
            invalidArgument();
        items[0] = value.mid(1, close - 1);
        for (int item = 1; item < 5; ++item) {
            const qsizetype open = close + 1;
            const qsizetype next = value.indexOf(QLatin1Char('>'), open);
            if (next < 0)
                break;
            if (next == open) // two ">" in a row
                invalidArgument();
            items[item] = value.mid(open + 1, next - open - 1);
            close = next;
        }
    }

    // The codes and their modifiers: each token is closed by "~".
    std::array<QString, 8> codes;
    std::array<QString, 8> modifiers;
    qsizetype start = 0;
    for (int token = 0; token < 16; ++token) {
        const qsizetype tilde = items[0].indexOf(QLatin1Char('~'), start);
        if (tilde < 0)
            break;
        const QString part = Vb::trim(items[0].mid(start, tilde - start));
        (token % 2 == 0 ? codes : modifiers)[token / 2] = part;
        start = tilde + 1;
    }
    if (std::all_of(
            codes.cbegin(), codes.cend(), [](const QString &code) { return code.isEmpty(); }))
        return;

    // Everything is worked out before the row is touched.
    std::optional<QDateTime> resetOn;
    if (Vb::isDate(items[1]))
        resetOn = Vb::cDate(items[1]);
    std::optional<qint32> currentVisit;
    if (Vb::isNumeric(items[2]))
        currentVisit = Vb::cLng(items[2]);
    std::optional<qint32> maxVisits;
    if (Vb::isNumeric(items[3]))
        maxVisits = Vb::cLng(items[3]);

    // The set of the date may be any of the chart's sets.
    if (!m_dxSetsAll && m_db) {
        m_rsDXSet = m_db->openRecordset(dxSetsSql(false), Db::RecordsetType::Dynaset, { m_sChart });
        m_dxSetsAll = true;
    }
    const QDateTime now = nowToTheSecond();
    QDateTime dxDate;
    bool found = false;
    if (Vb::isDate(items[4])) {
        dxDate = Vb::cDate(items[4]);
        found = m_rsDXSet.findFirst([&](const Db::Recordset &row) {
            const QVariant stored = row.value(u"DxDate"_s);
            return !stored.isNull() && Vb::cDate(stored) == dxDate;
        });
    } else {
        dxDate = now;
    }
    if (found) {
        m_rsDXSet.edit();
    } else {
        m_rsDXSet.addNew();
        m_rsDXSet.setValue(u"Chart"_s, m_sChart);
        m_rsDXSet.setValue(u"DateStamp"_s, now);
    }
    m_rsDXSet.setValue(u"DxDate"_s, dxDate);
    for (int n = 0; n < 8; ++n) {
        m_rsDXSet.setValue(u"DX%1"_s.arg(n + 1), codes[n]);
        m_rsDXSet.setValue(u"Mod%1"_s.arg(n + 1), modifiers[n]);
    }
    if (resetOn)
        m_rsDXSet.setValue(u"ResetOn"_s, *resetOn);
    if (currentVisit)
        m_rsDXSet.setValue(u"CurrentVisit"_s, *currentVisit);
    if (maxVisits)
        m_rsDXSet.setValue(u"MaxVisits"_s, *maxVisits);
    m_rsDXSet.setValue(u"ReplicationModified"_s, Clock::now());
    m_rsDXSet.update();
}

QString clsPatientData::SALT()
{
    if (!m_rsTransaction.isOpen() || m_rsTransaction.recordCount() == 0)
        return QString();
    const auto dateOfService = [this] {
        const QVariant dos = m_rsTransaction.value(u"DOS"_s);
        return dos.isNull() ? Vb::zeroDate() : Vb::cDate(dos);
    };
    m_rsTransaction.moveFirst();
    const QDateTime latest = dateOfService();
    QString text;
    while (m_rsTransaction.hasCurrent() && dateOfService() == latest) {
        const QVariant id = m_rsTransaction.value(u"ID"_s);
        if (!id.isNull()) {
            // Empty for a code the catalogue does not have.
            const QString description
                = Db::cStrTextOf(m_rsTransaction.value(u"ProcedureDescription"_s));
            const QString billingCode = Db::cStrTextOf(m_rsTransaction.value(u"ProcedureCPT"_s));
            const QVariant quantity = m_rsTransaction.value(u"QTY"_s);
            const QVariant amount = m_rsTransaction.value(u"Amount"_s);
            text += QLatin1Char('<') + id.toString() + QLatin1Char('~')
                + (quantity.isNull() ? u"1"_s : Vb::cStr(quantity)) + QLatin1Char('~')
                + (amount.isNull() ? u"0"_s : Vb::cStr(amount)) + QLatin1Char('~') + description
                + QLatin1Char('~') + billingCode + QLatin1Char('>');
        }
        m_rsTransaction.moveNext();
    }
    return text;
}
