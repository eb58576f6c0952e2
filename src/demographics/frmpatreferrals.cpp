// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatreferrals.h"

#include "controls/fieldprocedures.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "platform/db/database.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/widgets/gridcolumns.h"
#include "platform/widgets/unboundgrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString shortDate(const QVariant &value)
{
    return value.isNull() ? QString() : Vb::format(Vb::cDate(value), u"mm-dd-yyyy"_s);
}

} // namespace

frmPatReferrals::frmPatReferrals(QWidget *parent)
    : QDialog(parent)
    , m_grid(new UnboundGrid(this))
    , m_source(&m_rows, [](const Db::Recordset &record, QVariantList &cells) {
        cells = { shortDate(record.value(u"Admit"_s)), record.value(u"Chart"_s),
            BuildFullName(record.value(u"Last"_s), record.value(u"First"_s), record.value(u"MI"_s),
                record.value(u"title"_s), record.value(u"SFX"_s)),
            shortDate(record.value(u"DOB"_s)) };
        return true;
    })
{
    setObjectName(u"frmPatReferrals"_s);
    resize(620, 360);
    m_grid->setObjectName(u"cPats"_s);
    m_grid->setAccessibleName(u"Referred patients"_s);
    GridColumns::addReadOnly(m_grid,
        { { "Created", "Created", 90 }, { "Chart", "Chart", 95 }, { "Name", "Name", 0 },
            { "DOB", "DOB", 90 } });
    m_grid->setSource(&m_source);

    auto *close = new QPushButton(u"&Close"_s, this);
    close->setObjectName(u"cCmd"_s);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
}

frmPatReferrals::~frmPatReferrals()
{
    m_grid->releaseSource(&m_source, this);
}

void frmPatReferrals::setChart(const QString &chart)
{
    if (chart.isEmpty())
        return;
    ErrorTrap trap(u"frmPatReferrals"_s, u"Chart[PropertyLet]"_s);
    trap.setMessage(u"Unable to load referral list."_s);
    trap.run(10, [&] {
        m_chart = chart;
        // Patients without an admission date first, as the office program lists them.
        m_rows = dataSession().gPublicDB->openRecordset(
            u"SELECT * FROM \"SG_DP\" WHERE \"ReferredBy\" = ? ORDER BY "
            "CASE WHEN \"Admit\" IS NULL THEN 0 ELSE 1 END, \"Admit\", "
            "\"Last\", \"First\", \"MI\""_s,
            Db::RecordsetType::Snapshot, { chart });
        m_grid->rebind();
        setWindowTitle(QLatin1String("Patient ") + chart + QLatin1String(" has referred ")
            + QString::number(m_source.recordCount()) + QLatin1String(" patient(s)"));
    });
}
