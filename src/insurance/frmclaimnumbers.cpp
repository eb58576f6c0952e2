// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmclaimnumbers.h"

#include "ui_frmclaimnumbers.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "platform/db/database.h"
#include "platform/widgets/listrowsource.h"

#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace {

// Looks up a claim number and lists the matching policies in a read-only grid. The lookup runs at
// the first show, not in the constructor, so that the caller can set the claim number in between.
// Its result goes into m_matches, which the grid reads through m_source.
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
    // The grid, a child widget, is destroyed after m_source and must not keep pointing to it.
    ui->cPatients->releaseSource(m_source.get());
}

void frmClaimNumbers::showEvent(QShowEvent *event)
{
    // The flag is raised before loading, so the lookup runs once per dialog; showing it again
    // keeps the first list.
    if (!std::exchange(m_loaded, true))
        Form_Load();
    QDialog::showEvent(event);
}

void frmClaimNumbers::Form_Load()
{
    // Without a claim number no query is made and the rebind below shows an empty list.
    m_matches.clear();
    if (!m_claimNumber.isEmpty()) {
        ErrorTrap::runProcedure(
            ObjectName, u"Form_Load"_s,
            [this] {
                m_matches = ClaimNumberRows::policiesCarrying(
                    m_database ? *m_database : DataSession::publicDatabase(ObjectName),
                    m_claimNumber);
            },
            QString(), true);
    }
    ui->cPatients->rebind();
}
