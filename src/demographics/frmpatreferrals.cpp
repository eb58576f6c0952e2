// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatreferrals.h"

#include "controls/fieldprocedures.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "platform/db/database.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/gridcolumns.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString shortDate(const QVariant &value)
{
    return value.isNull() ? QString()
                          : Vb::format(Vb::cDate(value), QStringLiteral("mm-dd-yyyy"));
}

} // namespace

frmPatReferrals::frmPatReferrals(QWidget *parent)
    : QDialog(parent)
    , m_grid(new UnboundGrid(this))
    , m_source(&m_rows, [](const Db::Recordset &record, QVariantList &cells) {
        cells = { shortDate(record.value(QStringLiteral("Admit"))),
            record.value(QStringLiteral("Chart")),
            BuildFullName(record.value(QStringLiteral("Last")),
                record.value(QStringLiteral("First")), record.value(QStringLiteral("MI")),
                record.value(QStringLiteral("title")), record.value(QStringLiteral("SFX"))),
            shortDate(record.value(QStringLiteral("DOB"))) };
        return true;
    })
{
    setObjectName(QStringLiteral("frmPatReferrals"));
    resize(620, 360);
    m_grid->setObjectName(QStringLiteral("cPats"));
    m_grid->setAccessibleName(QStringLiteral("Referred patients"));
    GridColumns::addReadOnly(m_grid,
        { { "Created", "Created", 90 }, { "Chart", "Chart", 95 }, { "Name", "Name", 0 },
            { "DOB", "DOB", 90 } });
    m_grid->setSource(&m_source);

    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("cCmd"));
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
    ErrorTrap trap(QStringLiteral("frmPatReferrals"), QStringLiteral("Chart[PropertyLet]"));
    trap.setMessage(QStringLiteral("Unable to load referral list."));
    trap.run(10, [&] {
        m_chart = chart;
        // Patients without an admission date first, as the office program lists them.
        m_rows = dataSession().gPublicDB->openRecordset(
            QStringLiteral("SELECT * FROM \"SG_DP\" WHERE \"ReferredBy\" = ? ORDER BY "
                           "CASE WHEN \"Admit\" IS NULL THEN 0 ELSE 1 END, \"Admit\", "
                           "\"Last\", \"First\", \"MI\""),
            Db::RecordsetType::Snapshot, { chart });
        m_grid->rebind();
        setWindowTitle(QLatin1String("Patient ") + chart + QLatin1String(" has referred ")
            + QString::number(m_source.recordCount()) + QLatin1String(" patient(s)"));
    });
}
