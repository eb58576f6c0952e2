// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientspinal.h"
#include "ui_frmpatientspinal.h"

#include "clinical/exam/palpation.h"
#include "core/clssgdatabase.h"
#include "core/datasession.h"

#include <QAbstractButton>
#include <QFocusEvent>

frmPatientSpinal::frmPatientSpinal(const PatientWindowKind &kind)
    : PatientWindow(kind)
    , ui(std::make_unique<Ui::frmPatientSpinal>())
{
    ui->setupUi(content());
    // A palpation another workstation saved since it was shown is not
    // written over.
    record().setStoredVersion([this] { return ui->cPalpation->storedVersion(); });
    // The third button clears the spine; it does not follow the dirty flag.
    if (QAbstractButton *clear = toolBarButton(ToolBarButton::New))
        clear->setText(tr("&Clear Spine"));
    connect(ui->cPalpation, &Palpation::Changed, this, &PatientWindow::markModified);
    resize(520, 700);
}

frmPatientSpinal::~frmPatientSpinal() = default;

void frmPatientSpinal::focusInEvent(QFocusEvent *event)
{
    // Not a focus proxy: Tab moves on from the chart rather than back into it.
    ui->cPalpation->setFocus(event->reason());
}

Palpation *frmPatientSpinal::palpation() const
{
    return ui->cPalpation;
}

bool frmPatientSpinal::hasRecord() const
{
    return m_loaded && ui->cPalpation->hasDataToStore();
}

void frmPatientSpinal::readData()
{
    const clsSGDatabase &locations = *dataSession().gDBEnvironment;
    ui->cPalpation->setDatabasePath(locations.FullPublicPathName());
    ui->cPalpation->setVerbiagePath(locations.VerbiagePathName());
    ui->cPalpation->setChart(chart());
}

void frmPatientSpinal::showRecord()
{
    // Shown first after loading, and again by Undo: the chart as it is
    // stored now, read again, and the version a save then compares with.
    // The frame leaves the window clean afterwards; nothing is written.
    ui->cPalpation->LoadData();
    record().rememberStoredVersion(ui->cPalpation->loadedVersion());
    m_loaded = true;
}

void frmPatientSpinal::writeRecord()
{
    ui->cPalpation->SaveData();
}

void frmPatientSpinal::toolBarCommand(ToolBarButton button)
{
    if (button == ToolBarButton::New)
        ui->cPalpation->ClearSpine();
}
