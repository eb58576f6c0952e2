// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmselectpatient.h"
#include "ui_frmselectpatient.h"

#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "patient/patientfinder.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString ObjectName = u"frmSelectPatient"_s;

} // namespace

frmSelectPatient::frmSelectPatient(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmSelectPatient>())
{
    ui->setupUi(this);
    m_finder = std::make_unique<PatientFinder>(
        PatientFinder::Controls {
            ui->cName, ui->cChart, ui->cLookupType, ui->cStatus, ui->cFindPatient, ui->cLabel_4 },
        ObjectName);
    Form_Load();
    m_gridLayout.Add(u"Select Patients"_s, ui->cFindPatient);

    connect(ui->cCmd_0, &QPushButton::clicked, this, &frmSelectPatient::cmdOK);
    connect(ui->cCmd_1, &QPushButton::clicked, this, &frmSelectPatient::cmdCancel);
    connect(ui->cFindPatient, &QAbstractItemView::doubleClicked, this, &frmSelectPatient::cmdOK);
    connect(ui->cFindPatient, &UnboundGrid::KeyDown, this, [this](int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            cmdOK();
        }
    });
}

frmSelectPatient::~frmSelectPatient() = default;

void frmSelectPatient::Form_Load()
{
    ErrorTrap trap(ObjectName, u"Form_Load"_s);
    trap.setMessage(u"Unable to load select patient window."_s);
    const bool loaded = trap.run(10, [this] {
        m_statusList.setCombo(ui->cStatus);
        m_statusList.AddItem(u"All"_s, 0);
        m_statusList.setValue(u"All"_s);
    });
    m_closePending = !loaded;
}

void frmSelectPatient::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_ok = false;
    // A dialog that could not load closes again; the opener sees no choice.
    if (m_closePending)
        QTimer::singleShot(0, this, &frmSelectPatient::reject);
}

void frmSelectPatient::FindName()
{
    m_finder->FindName();
}

void frmSelectPatient::FindChart()
{
    m_finder->FindChart();
}

void frmSelectPatient::cmdOK()
{
    // With no row, or a row without a chart, the dialog stays open.
    ignoringErrors([this] {
        UnboundGrid *grid = ui->cFindPatient;
        if (grid->currentRow() < 0)
            return;
        const QString chart = grid->cellText(grid->columnIndex(u"*Chart"_s));
        if (chart.isEmpty())
            return;
        m_chart = chart;
        m_fullName = grid->cellText(grid->columnIndex(u"Patient"_s));
        m_ok = true;
        accept();
    });
}

void frmSelectPatient::cmdCancel()
{
    reject();
}

void frmSelectPatient::reject()
{
    m_chart.clear();
    m_fullName.clear();
    m_ok = false;
    QDialog::reject();
}
