// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatinslatebill.h"

#include "ui_frmpatinslatebill.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/modsgocommonfunctions.h"
#include "core/waitcursor.h"
#include "patient/clspatient.h"
#include "patient/patientsession.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/format.h"
#include "platform/widgets/listrowsource.h"

#include <QHeaderView>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace {

// Lists a chart's late-billable transactions in a grid and bills the selected ones to one policy.
// The grid has no rows of its own: it reads m_rows by position through m_source, so replacing
// m_rows must be followed by a rebind. The caller sets chart and carrier first, because the first
// show builds the title and loads the rows. Selection changes then switch the button, and a
// successful billing updates the patient's open record and accepts the dialog.
const QString ObjectName = u"frmPatInsLateBill"_s;

// The range test counts every number from LockedSave to LockedTable, both included, so it relies
// on the numeric order of those constants.
bool isLockError(int number)
{
    return number == ErrorNumber::LockedByOther || number == ErrorNumber::ChangedByOther
        || (number >= ErrorNumber::LockedSave && number <= ErrorNumber::LockedTable);
}

// The open patient's record sees the new balances; a chart that is not open
// has none to tell.
void followOpenPatient(const QString &chart, const std::function<void(clsPatient &)> &step)
{
    // Without a session the index is -1, the same as for a chart that is not open.
    PatientSession *session = PatientSession::current();
    const int index = session ? session->FindOpenPatient(chart) : -1;
    if (index < 0)
        return;
    OpenPatientRecord &entry = session->gOpenPatients(index);
    // An open entry may not have its clsPatient yet. The one made here stays in the entry, because
    // entry is a reference.
    if (!entry.Patient) {
        entry.Patient = std::make_shared<clsPatient>();
        entry.Patient->setChart(chart);
    }
    step(*entry.Patient);
}

} // namespace

frmPatInsLateBill::frmPatInsLateBill(QWidget *parent, Db::Database *database)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmPatInsLateBill>())
    , m_database(database)
{
    ui->setupUi(this);
    // Both callbacks look at m_rows when called, so the source follows each new list. The four
    // values must keep the order of the columns below. A row without a date gets an empty cell,
    // and a charge of -12.5 shows as (12.50).
    m_source = std::make_unique<ListRowSource>([this] { return int(m_rows.size()); },
        [this](int position) -> QVariantList {
            const PolicyTransactions::LateBillRow &row = m_rows.at(position);
            return { row.DOS.isNull() ? QString() : Vb::format(row.DOS, u"mm-dd-yyyy"_s), row.ID,
                row.Description, Vb::format(row.charge(), u"#,0.00;(#,0.00)"_s) };
        });
    const struct
    {
        QString caption;
        int width;
        Qt::Alignment alignment;
    } columns[] = {
        { u"DOS"_s, 90, Qt::AlignLeft | Qt::AlignVCenter },
        { u"ID"_s, 80, Qt::AlignLeft | Qt::AlignVCenter },
        { u"Description"_s, 280, Qt::AlignLeft | Qt::AlignVCenter },
        { u"Charge"_s, 90, Qt::AlignRight | Qt::AlignVCenter },
    };
    for (const auto &column : columns) {
        UnboundGridColumn gridColumn;
        gridColumn.name = column.caption;
        gridColumn.caption = column.caption;
        gridColumn.locked = true;
        gridColumn.width = column.width;
        gridColumn.alignment = column.alignment;
        ui->cTransactions->addColumn(gridColumn);
    }
    ui->cTransactions->setAllowAddNew(false);
    ui->cTransactions->setAllowUpdate(false);
    ui->cTransactions->setAllowDelete(false);
    ui->cTransactions->setMultiSelect(true);
    ui->cTransactions->horizontalHeader()->setStretchLastSection(true);
    ui->cTransactions->setSource(m_source.get());
    // Nothing is loaded yet; Display enables these once there are rows and a selection.
    ui->cSelect->setEnabled(false);
    ui->Command_0->setEnabled(false);

    connect(ui->cSelect, &QCheckBox::toggled, this,
        [this] { ignoringErrors([this] { SelectTransactions(); }); });
    connect(ui->cTransactions->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { ignoringErrors([this] { EnableChange(); }); });
    connect(ui->Command_0, &QPushButton::clicked, this, &frmPatInsLateBill::commandClicked);
}

frmPatInsLateBill::~frmPatInsLateBill()
{
    // The grid is a child widget, deleted by the base destructor after m_source is gone, so it
    // must let go of the source here.
    ui->cTransactions->releaseSource(m_source.get());
}

Db::Database &frmPatInsLateBill::database() const
{
    return m_database ? *m_database : DataSession::publicDatabase(ObjectName);
}

void frmPatInsLateBill::showEvent(QShowEvent *event)
{
    // The flag is set before loading, so hiding and showing the dialog again keeps the rows and
    // the selection.
    if (!std::exchange(m_loaded, true)) {
        setWindowTitle(u"Late Billing To:"_s + u' ' + m_carrier + u" ("_s + m_carrierId + u')');
        Display();
    }
    QDialog::showEvent(event);
}

void frmPatInsLateBill::Display()
{
    const WaitCursor busy;
    ErrorTrap trap(ObjectName, u"Display"_s);
    QList<PolicyTransactions::LateBillRow> read;
    // A failed read leaves an empty grid, not the rows of an earlier read.
    if (!trap.run(1, [&] { read = PolicyTransactions::lateBillRows(database(), m_chart); }))
        read.clear();
    m_rows = std::move(read);
    {
        // Unticking would otherwise run SelectTransactions while the grid is still bound to the
        // previous rows.
        const QSignalBlocker quiet(ui->cSelect);
        ui->cSelect->setChecked(false);
    }
    ui->cSelect->setEnabled(!m_rows.isEmpty());
    ui->cTransactions->clearSelectedBookmarks();
    ui->cTransactions->rebind();
    EnableChange();
}

void frmPatInsLateBill::SelectTransactions()
{
    UnboundGrid *grid = ui->cTransactions;
    grid->setRedraw(false);
    // Both states start from no selection; unticked simply stops there.
    grid->clearSelectedBookmarks();
    if (ui->cSelect->isChecked()) {
        for (int position = 0; position < m_rows.size(); ++position)
            grid->addSelectedBookmark(position);
    }
    grid->moveFirst();
    grid->setRedraw(true);
    EnableChange();
}

void frmPatInsLateBill::EnableChange()
{
    ui->Command_0->setEnabled(!ui->cTransactions->selectedBookmarks().isEmpty());
}

bool frmPatInsLateBill::BillSelectedTransactions()
{
    const WaitCursor busy;
    // Copies of the rows, so the billing does not depend on m_rows. Bookmarks that no longer have
    // a position are skipped.
    QList<PolicyTransactions::LateBillRow> chosen;
    const QVariantList selected = ui->cTransactions->selectedBookmarks();
    for (const QVariant &bookmark : selected) {
        const int position = m_source->positionOf(bookmark);
        if (position >= 0)
            chosen.append(m_rows.at(position));
    }
    if (chosen.isEmpty())
        return false;
    ErrorTrap trap(ObjectName, u"BillSelectedTransactions"_s);
    // Kept outside the trap because the error number is needed after the trap has dealt with the
    // exception. It is reset on success, so a number from an earlier run of the body would not
    // linger.
    int failure = 0;
    const bool billed = trap.run(1, [&] {
        try {
            PolicyTransactions::billLate(
                database(), { m_chart, m_carrierId, m_carrierCreated }, chosen);
            failure = 0;
        } catch (const SpinologError &error) {
            failure = error.number();
            throw;
        }
    });
    // Both are checked: a body that threw counts as not billed even if the trap reports success.
    if (!billed || failure != 0) {
        // Billed or held elsewhere meanwhile: the rows as they are now.
        if (isLockError(failure))
            Display();
        return false;
    }
    // Runs only after the billing succeeded. An error in the last step, the financial reread, is
    // ignored and the result stays true.
    followOpenPatient(m_chart, [](clsPatient &patient) {
        patient.AuditCoPayPatient();
        ErrorBeep();
        patient.EditMinimumPayment();
        ignoringErrors([&patient] { patient.ReadFinancial(); });
    });
    PlayChime();
    return true;
}

void frmPatInsLateBill::commandClicked()
{
    // A false result leaves the dialog open for another try.
    if (BillSelectedTransactions())
        accept();
}
