// SPDX-License-Identifier: GPL-2.0-or-later
#include "chartlookup.h"

#include "controls/fieldprocedures.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/waitcursor.h"
#include "demographics/frmselectpatient.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/widgets/modaldialog.h"

#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString WindowName = u"frmPatGeneral"_s;

struct PatientOnFile
{
    QString chart; // as SG_DP holds it
    QString fullName;
};

// The patient of the chart, nothing when no patient has it. Throws what the
// look-up throws.
std::optional<PatientOnFile> patientOfChart(const QString &chart)
{
    Db::Recordset rows = dataSession().gPublicDB->openRecordset(
        u"SELECT \"Chart\", \"Last\", \"First\", \"MI\", \"title\", \"SFX\" "
        "FROM \"SG_DP\" WHERE lower(\"Chart\") = lower(?)"_s,
        Db::RecordsetType::Snapshot, { chart });
    if (rows.eof())
        return std::nullopt;
    return PatientOnFile { rows.value(u"Chart"_s).toString(),
        BuildFullName(rows.value(u"Last"_s), rows.value(u"First"_s), rows.value(u"MI"_s),
            rows.value(u"title"_s), rows.value(u"SFX"_s)) };
}

enum class LookUp { Found, NotOnFile, Failed };

// A failed look-up is only logged: the window goes on loading.
LookUp lookUpChart(const QString &chart, QLineEdit *chartBox, QLineEdit *nameBox)
{
    WaitCursor wait;
    ErrorTrap trap(WindowName, u"FindChart"_s);
    trap.setSuppressDialog(true);
    LookUp result = LookUp::Failed;
    trap.run(10, [&] {
        const std::optional<PatientOnFile> patient = patientOfChart(chart);
        if (!patient) {
            result = LookUp::NotOnFile;
            return;
        }
        chartBox->setText(patient->chart);
        nameBox->setText(patient->fullName);
        result = LookUp::Found;
    });
    return result;
}

} // namespace

bool FindChart(const QString &chart, QLineEdit *chartBox, QLineEdit *nameBox)
{
    const LookUp result = lookUpChart(chart, chartBox, nameBox);
    if (result != LookUp::Found)
        chartBox->clear();
    return result == LookUp::Found;
}

bool ShowStoredChart(const QString &chart, QLineEdit *chartBox, QLineEdit *nameBox)
{
    chartBox->setText(chart);
    nameBox->clear();
    if (chart.isEmpty())
        return false;
    const LookUp result = lookUpChart(chart, chartBox, nameBox);
    if (result == LookUp::NotOnFile)
        nameBox->setText(u"(not on file)"_s);
    return result == LookUp::Found;
}

void SelectChart(QLineEdit *chartBox, QLineEdit *nameBox)
{
    ErrorTrap trap(WindowName, u"SelectChart"_s);
    trap.setMessage(u"Unable to display select patient window."_s);
    trap.run(10, [&] {
        const QPointer<QLineEdit> chartTarget(chartBox);
        const QPointer<QLineEdit> nameTarget(nameBox);
        // Owned by the window that asked; gone with it if that closes meanwhile.
        ModalDialog<frmSelectPatient> picker(chartBox ? chartBox->window() : nullptr);
        if (picker.exec() == ModalResult::Gone || !picker->OK() || !chartTarget || !nameTarget)
            return;
        chartTarget->setText(picker->Chart());
        nameTarget->setText(picker->FullName());
    });
}
