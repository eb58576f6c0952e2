// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatienttreatmentplan.h"

#include "ui_frmpatienttreatmentplan.h"

#include "clinical/diagnosis/treatmentplanrows.h"
#include "controls/carestatuslist.h"
#include "core/datasession.h"
#include "core/msgbox.h"
#include "patient/patientsession.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/listtextdelegate.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace {

enum TherapyColumn {
    GroupColumn,
    ModalityIdColumn,
    TherapyColumn,
    ViewColumn,
    RegionIdColumn,
    RegionColumn,
    TherapyColumnCount
};

QTableWidgetItem *cell(const QString &text)
{
    return new QTableWidgetItem(text); // owned by the grid it is set into
}

const QString ObjectName = u"frmPatientTreatmentPlan"_s;

// A catalogue's description, or the id itself for an id the catalogue no
// longer holds: the plan keeps it.
QString shownAs(const QList<TreatmentPlanCatalogues::Entry> &catalogue, const QString &id)
{
    const QString description = TreatmentPlanCatalogues::description(catalogue, id);
    return description.isEmpty() ? id : description;
}

void fillList(
    QTableWidget *list, const QString &header, const QList<TreatmentPlanCatalogues::Entry> &entries)
{
    const QSignalBlocker blocker(list);
    list->clear();
    list->setColumnCount(2);
    list->setHorizontalHeaderLabels({ u"ID"_s, header });
    list->setColumnHidden(0, true);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);
    list->setRowCount(int(entries.size()));
    for (int row = 0; row < entries.size(); ++row) {
        list->setItem(row, 0, cell(entries.at(row).id));
        list->setItem(row, 1, cell(entries.at(row).description));
    }
}

} // namespace

frmPatientTreatmentPlan::frmPatientTreatmentPlan(const PatientWindowKind &kind)
    : PatientWindow(kind)
    , ui(std::make_unique<Ui::frmPatientTreatmentPlan>())
{
    ui->setupUi(content());
    // The three lists paint their lines laid out once a session.
    for (QTableWidget *list : { ui->cModList, ui->cRgnList, ui->cTherapy })
        list->setItemDelegate(new ListTextDelegate(list));
    setUpTherapy();
    connect(
        ui->cModList, &QTableWidget::cellClicked, this, [this](int row) { chooseModality(row); });
    connect(ui->cRgnList, &QTableWidget::cellClicked, this, [this](int row) { toggleRegion(row); });
    connect(ui->cTherapy, &QTableWidget::itemSelectionChanged, this,
        &frmPatientTreatmentPlan::therapySelectionChanged);
    connect(ui->cView, &QComboBox::currentIndexChanged, this, &frmPatientTreatmentPlan::applyView);
    connect(ui->cVisitStatus, &QComboBox::activated, this, &PatientWindow::markModified);
    connect(ui->ctlDigitalTravelCard, &QLineEdit::textEdited, this, &PatientWindow::markModified);
    resize(900, 540);
    // A plan another workstation saved since this window read it is not
    // written over.
    record().setStoredVersion([this] {
        return TreatmentPlanRows::newestVersion(DataSession::publicDatabase(ObjectName), chart());
    });
}

frmPatientTreatmentPlan::~frmPatientTreatmentPlan() = default;

void frmPatientTreatmentPlan::readData()
{
    m_catalogues = TreatmentPlanCatalogues::load(DataSession::catalogueDatabase(ObjectName));
    fillLists();
    m_savedRow = QVariant();
    TreatmentPlanRows::Stored newest
        = TreatmentPlanRows::newest(DataSession::publicDatabase(ObjectName), chart());
    record().rememberStoredVersion(newest.version);
    m_storedData = std::move(newest.data);
    // The window writes no care status (the assessment keeps it): the
    // catalogue is read only for one an older plan names.
    const QString careStatus = TreatmentPlanData::parse(m_storedData).plan.careStatus;
    m_careStatusKnown = careStatus.isEmpty()
        || CareStatusList::read(DataSession::catalogueDatabase(ObjectName)).contains(careStatus);
}

void frmPatientTreatmentPlan::fillLists()
{
    fillList(ui->cModList, u"Modality"_s, m_catalogues.modalities);
    fillList(ui->cRgnList, u"Regions"_s, m_catalogues.regions);
    FillCatalogueCombo(ui->cVisitStatus, m_catalogues.visitStatuses);
    const QSignalBlocker blocker(ui->cView);
    ui->cView->clear();
    ui->cView->addItem(u"List"_s);
    ui->cView->addItems(m_catalogues.bodyViews);
    ui->cView->setCurrentIndex(0);
    applyView();
}

void frmPatientTreatmentPlan::showRecord()
{
    {
        // Emptying the plan is no choice of a modality.
        const QSignalBlocker quiet(ui->cTherapy);
        ui->cTherapy->setRowCount(0);
        ui->cModList->clearSelection();
        ui->cRgnList->clearSelection();
        m_modalityId.clear();
        ui->cVisitStatus->setCurrentIndex(0);
        ui->ctlDigitalTravelCard->clear();
    }
    if (m_storedData.isEmpty())
        return;

    const TreatmentPlanData::Parsed parsed = TreatmentPlanData::parse(m_storedData);
    const TreatmentPlanData &plan = parsed.plan;
    if (parsed.fields >= 1 && !plan.careStatus.isEmpty() && !m_careStatusKnown)
        MsgBox(u"Specified Care Status is not available."_s);
    if (parsed.fields >= 2 && !plan.visitStatus.isEmpty()) {
        int item = ui->cVisitStatus->findData(plan.visitStatus);
        if (item < 0) {
            MsgBox(u"Specified Visit Status is not available."_s);
            // Kept, so that the next save does not drop it.
            ui->cVisitStatus->addItem(plan.visitStatus, plan.visitStatus);
            item = ui->cVisitStatus->count() - 1;
        }
        ui->cVisitStatus->setCurrentIndex(item);
    }
    if (parsed.fields >= 3) {
        for (const TreatmentPlanData::Modality &modality : plan.modalities) {
            AddModality(modality.id, shownAs(m_catalogues.modalities, modality.id));
            for (const QString &region : modality.regions)
                AddRegion(region, shownAs(m_catalogues.regions, region), QString());
        }
    }
    if (parsed.fields >= 4)
        ui->ctlDigitalTravelCard->setText(plan.message);
    if (!parsed.error.isEmpty())
        MsgBox(parsed.error);
    m_modalityId.clear();
    ui->cTherapy->clearSelection();
}

TreatmentPlanData frmPatientTreatmentPlan::plan() const
{
    TreatmentPlanData result;
    if (ui->cVisitStatus->currentIndex() > 0)
        result.visitStatus = ui->cVisitStatus->currentData().toString();
    for (int row = 0; row < ui->cTherapy->rowCount(); ++row) {
        const QString modality = ui->cTherapy->item(row, ModalityIdColumn)->text();
        if (ui->cTherapy->item(row, GroupColumn)->data(Qt::UserRole).toBool())
            result.modalities.append({ modality, {} });
        else if (!result.modalities.isEmpty())
            result.modalities.last().regions.append(
                ui->cTherapy->item(row, RegionIdColumn)->text());
    }
    result.message = ui->ctlDigitalTravelCard->text();
    return result;
}

void frmPatientTreatmentPlan::writeRecord()
{
    // The first save of this window adds the plan's new version, later ones
    // rewrite it; only once everything is written does the window take the
    // row as its own.
    const QString planData = plan().toString();
    m_savedRow = TreatmentPlanRows::write(DataSession::publicDatabase(ObjectName), chart(),
        m_savedRow, planData, PatientSession::currentUserId());
    m_storedData = planData;
}

void frmPatientTreatmentPlan::setUpTherapy()
{
    const QSignalBlocker blocker(ui->cTherapy);
    ui->cTherapy->setColumnCount(TherapyColumnCount);
    ui->cTherapy->setHorizontalHeaderLabels(
        { QString(), QString(), u"Therapy"_s, QString(), QString(), u"Regions"_s });
    ui->cTherapy->verticalHeader()->hide();
    for (int column : { ModalityIdColumn, ViewColumn, RegionIdColumn })
        ui->cTherapy->setColumnHidden(column, true);
    ui->cTherapy->setColumnWidth(GroupColumn, 16);
    ui->cTherapy->setColumnWidth(TherapyColumn, 180);
    ui->cTherapy->horizontalHeader()->setStretchLastSection(true);
}

void frmPatientTreatmentPlan::AddModality(const QString &id, const QString &description)
{
    const QSignalBlocker blocker(ui->cTherapy);
    const int row = ui->cTherapy->rowCount();
    ui->cTherapy->insertRow(row);
    QTableWidgetItem *group = cell(QString());
    group->setData(Qt::UserRole, true);
    ui->cTherapy->setItem(row, GroupColumn, group);
    ui->cTherapy->setItem(row, ModalityIdColumn, cell(id));
    QTableWidgetItem *therapy = cell(description);
    therapy->setForeground(QColor(0, 0, 255));
    QFont bold = therapy->font();
    bold.setBold(true);
    therapy->setFont(bold);
    ui->cTherapy->setItem(row, TherapyColumn, therapy);
    for (int column : { ViewColumn, RegionIdColumn, RegionColumn })
        ui->cTherapy->setItem(row, column, cell(QString()));
    m_modalityId = id;
}

void frmPatientTreatmentPlan::AddRegion(
    const QString &id, const QString &description, const QString &viewIndex)
{
    const int modality = modalityRow(m_modalityId);
    if (modality < 0)
        return;
    const QSignalBlocker blocker(ui->cTherapy);
    const int row = groupEnd(modality);
    ui->cTherapy->insertRow(row);
    ui->cTherapy->setItem(row, GroupColumn, cell(QString()));
    ui->cTherapy->setItem(row, ModalityIdColumn, cell(m_modalityId));
    ui->cTherapy->setItem(row, TherapyColumn, cell(QString()));
    ui->cTherapy->setItem(row, ViewColumn, cell(viewIndex));
    ui->cTherapy->setItem(row, RegionIdColumn, cell(id));
    ui->cTherapy->setItem(row, RegionColumn, cell(description));
}

int frmPatientTreatmentPlan::modalityRow(const QString &id) const
{
    for (int row = 0; row < ui->cTherapy->rowCount(); ++row)
        if (ui->cTherapy->item(row, GroupColumn)->data(Qt::UserRole).toBool()
            && ui->cTherapy->item(row, ModalityIdColumn)->text() == id)
            return row;
    return -1;
}

int frmPatientTreatmentPlan::groupEnd(int modalityRow) const
{
    int row = modalityRow + 1;
    while (row < ui->cTherapy->rowCount()
        && !ui->cTherapy->item(row, GroupColumn)->data(Qt::UserRole).toBool())
        ++row;
    return row;
}

void frmPatientTreatmentPlan::chooseModality(int row)
{
    if (row < 0 || row >= m_catalogues.modalities.size())
        return;
    applyView();
    const QString id = m_catalogues.modalities.at(row).id;
    if (id == m_modalityId)
        return;
    m_modalityId = id;
    selectRegionsOfCurrent();
}

void frmPatientTreatmentPlan::toggleRegion(int row)
{
    if (m_modalityId.isEmpty() || row < 0 || row >= m_catalogues.regions.size()) {
        selectRegionsOfCurrent();
        return;
    }
    const TreatmentPlanCatalogues::Entry &region = m_catalogues.regions.at(row);
    {
        // The rows added and removed here move no choice of a modality.
        const QSignalBlocker quiet(ui->cTherapy);
        const int modality = modalityRow(m_modalityId);
        bool removed = false;
        if (modality >= 0) {
            for (int at = modality + 1; at < groupEnd(modality); ++at) {
                if (ui->cTherapy->item(at, RegionIdColumn)->text() == region.id) {
                    ui->cTherapy->removeRow(at);
                    removed = true;
                    break;
                }
            }
            // The modality goes with its last region.
            if (removed && groupEnd(modality) == modality + 1)
                ui->cTherapy->removeRow(modality);
        }
        if (!removed) {
            if (modality < 0) {
                const QString current = m_modalityId;
                AddModality(current, shownAs(m_catalogues.modalities, current));
            }
            AddRegion(region.id, region.description, QString::number(ui->cView->currentIndex()));
        }
    }
    markModified();
    selectRegionsOfCurrent();
}

void frmPatientTreatmentPlan::selectRegionsOfCurrent()
{
    const QSignalBlocker blocker(ui->cRgnList);
    ui->cRgnList->clearSelection();
    const int modality = modalityRow(m_modalityId);
    if (modality < 0)
        return;
    for (int at = modality + 1; at < groupEnd(modality); ++at) {
        const int region = TreatmentPlanCatalogues::find(
            m_catalogues.regions, ui->cTherapy->item(at, RegionIdColumn)->text());
        if (region >= 0)
            ui->cRgnList->selectionModel()->select(ui->cRgnList->model()->index(region, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void frmPatientTreatmentPlan::therapySelectionChanged()
{
    const int row = ui->cTherapy->currentRow();
    if (row < 0)
        return;
    const QString id = ui->cTherapy->item(row, ModalityIdColumn)->text();
    if (id == m_modalityId)
        return;
    m_modalityId = id;
    const int listRow = TreatmentPlanCatalogues::find(m_catalogues.modalities, id);
    {
        const QSignalBlocker blocker(ui->cModList);
        ui->cModList->clearSelection();
        if (listRow >= 0)
            ui->cModList->selectRow(listRow);
    }
    applyView();
    selectRegionsOfCurrent();
    if (const int group = modalityRow(id); group >= 0)
        ui->cTherapy->scrollToItem(
            ui->cTherapy->item(group, TherapyColumn), QAbstractItemView::PositionAtTop);
}

void frmPatientTreatmentPlan::applyView()
{
    // Regions are picked in the list view only; a body view hides the list.
    ui->cRgnList->setVisible(ui->cView->currentIndex() <= 0);
}

void frmPatientTreatmentPlan::RefreshList(int index)
{
    try {
        m_catalogues = TreatmentPlanCatalogues::load(DataSession::catalogueDatabase(ObjectName));
    } catch (const SpinologError &error) {
        reportFailure(u"RefreshList"_s, QString(), error);
        return;
    }
    if (index == 1)
        FillCatalogueCombo(ui->cVisitStatus, m_catalogues.visitStatuses);
    if (index == 2)
        fillList(ui->cModList, u"Modality"_s, m_catalogues.modalities);
    if (index == 3)
        fillList(ui->cRgnList, u"Regions"_s, m_catalogues.regions);
    if (index >= 2) {
        ui->cModList->clearSelection();
        ui->cRgnList->clearSelection();
        m_modalityId.clear();
    }
}
