// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmclaimnumbers.h"

#include "ui_frmclaimnumbers.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/widgets/listrowsource.h"

#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace {

const QString ObjectName = u"frmClaimNumbers"_s;

} // namespace

frmClaimNumbers::frmClaimNumbers(QWidget *parent, Db::Database *database)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmClaimNumbers>())
    , m_database(database)
{
    ui->setupUi(this);
    m_source = std::make_unique<ListRowSource>([this] { return int(m_matches.size()); },
        [this](int position) -> QVariantList {
            return { m_matches.at(position).Chart, m_matches.at(position).Name };
        });
    const std::pair<QString, int> columns[] = { { u"Chart"_s, 110 }, { u"Patient"_s, 260 } };
    for (const auto &[caption, width] : columns) {
        UnboundGridColumn column;
        column.name = caption;
        column.caption = caption;
        column.locked = true;
        column.width = width;
        ui->cPatients->addColumn(column);
    }
    ui->cPatients->setAllowAddNew(false);
    ui->cPatients->setAllowUpdate(false);
    ui->cPatients->setAllowDelete(false);
    ui->cPatients->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->cPatients->horizontalHeader()->setStretchLastSection(true);
    ui->cPatients->setSource(m_source.get());
}

frmClaimNumbers::~frmClaimNumbers()
{
    ui->cPatients->releaseSource(m_source.get());
}

QList<frmClaimNumbers::Match> frmClaimNumbers::lookUp(Db::Database &db, const QString &claimNumber)
{
    QList<Match> found;
    if (claimNumber.isEmpty())
        return found;
    // The number is a value, compared exactly but for letter case: quotes,
    // "%" and "_" included. The names come in the order of their letters,
    // whatever their case and the engine's collation.
    const QString name = u"COALESCE(p.\"Last\", '') || ', ' || COALESCE(p.\"First\", '')"_s;
    Db::Recordset rows = db.openRecordset(u"SELECT tp.\"ClmNum\", tp.\"Chart\", "_s + name
            + u" AS \"Name\" FROM \"SG_DP\" p INNER JOIN \"tblThirdParty\" tp "
              "ON p.\"Chart\" = tp.\"Chart\" WHERE UPPER(tp.\"ClmNum\") = UPPER(?) "
              "ORDER BY UPPER("_s
            + name + u"), "_s + name + u", tp.\"Chart\", tp.\"RecordID\""_s,
        Db::RecordsetType::ForwardOnly, { claimNumber });
    for (; !rows.eof(); rows.moveNext())
        found.append({ rows.value(1).toString(), rows.value(2).toString() });
    return found;
}

void frmClaimNumbers::showEvent(QShowEvent *event)
{
    if (!std::exchange(m_loaded, true))
        Form_Load();
    QDialog::showEvent(event);
}

void frmClaimNumbers::Form_Load()
{
    m_matches.clear();
    if (!m_claimNumber.isEmpty()) {
        ErrorTrap::runProcedure(
            ObjectName, u"Form_Load"_s,
            [this] {
                m_matches
                    = lookUp(m_database ? *m_database : DataSession::publicDatabase(ObjectName),
                        m_claimNumber);
            },
            QString(), true);
    }
    ui->cPatients->rebind();
}
