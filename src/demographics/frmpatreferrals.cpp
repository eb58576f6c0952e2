// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatreferrals.h"

#include "core/datasession.h"
#include "core/errortrap.h"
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
    , m_source([this] { return int(m_rows.size()); },
          [this](int position) -> QVariantList {
              const ReferredPatients::Patient &patient = m_rows.at(position);
              return { shortDate(patient.admit), patient.chart, patient.name,
                  shortDate(patient.dob) };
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
        m_rows = ReferredPatients::of(*dataSession().gPublicDB, chart);
        m_grid->rebind();
        setWindowTitle(QLatin1String("Patient ") + chart + QLatin1String(" has referred ")
            + QString::number(m_rows.size()) + QLatin1String(" patient(s)"));
    });
}
