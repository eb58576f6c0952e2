// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientmenu.h"

#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/openpatienttable.h"
#include "patient/mainwindowpatientcontrols.h"
#include "patient/modpatient.h"
#include "shell/modpatientspinolog.h"
#include "shell/patientverticalmenu.h"
#include "shell/shellsession.h"

#include <QAction>
#include <QMenu>

#include <iterator>

namespace PatientMenu {

namespace {

struct Item
{
    const char *caption; // nullptr: a separator
    const char *key;
    int verticalMenu;
};

// The vertical menu's menus.
constexpr int Patient = PatientVerticalMenu::PatientMenu;
constexpr int DailySoap = PatientVerticalMenu::DailySoapMenu;
constexpr int Exams = PatientVerticalMenu::ExamsMenu;
constexpr int History = PatientVerticalMenu::HistoryMenu;

constexpr Item Items[] = {
    { "&Patient Information", "General", Patient },
    { "Documents", "SOAPNotes", Patient },
    { nullptr, nullptr, 0 },
    { "&Subjective", "Subjective", DailySoap },
    { "&Objective", "Spinal", DailySoap },
    { "&Assessment/Dx", "Diagnosis", DailySoap },
    { "&Plan", "TreatmentPlan", DailySoap },
    { "Pain Scale", "VAS", DailySoap },
    { nullptr, nullptr, 0 },
    { "Orthopedic/Neurological", "OrthoNeuro", Exams },
    { "Range of Motion", "ROM", Exams },
    { "Physical Exam", "GeneralPhysical", Exams },
    { "Prognosis", "Prognosis", Exams },
    { "X-Ray", "Xray", Exams },
    { nullptr, nullptr, 0 },
    { "Medical History", "PastHistory", History },
    { "Family History", "FamilyHistory", History },
    { "Activities of Daily Living", "ADL", History },
    { "Auto Accident", "Automobile", History },
    { "Work Injury", "WorkComp", History },
    { "Work Restriction", "Memo", History },
    { nullptr, nullptr, 0 },
};

constexpr int ItemCount = int(std::size(Items));

OpenPatientTable *patients()
{
    const ShellSession *shell = ShellSession::current();
    return shell ? shell->openPatientTable() : nullptr;
}

} // namespace

void build(QMenu &menu, MainWindowPatientControls &controls, SetVerticalMenu setVerticalMenu)
{
    for (int index = 0; index < ItemCount; ++index) {
        const Item &item = Items[index];
        QAction *action = item.caption ? menu.addAction(QLatin1StringView(item.caption))
                                       : menu.addSeparator();
        action->setObjectName(QStringLiteral("mnuPatientItem_%1").arg(index));
        if (!item.caption)
            continue;
        action->setEnabled(false);
        QObject::connect(action, &QAction::triggered, &menu,
            [index, setVerticalMenu] { mnuPatientItem_Click(index, setVerticalMenu); });
        controls.mnuPatientItem.append(action);
    }

    // Nothing to do yet; it follows the patient items.
    QAction *processing = menu.addAction(QStringLiteral("Document Processin&g"));
    processing->setObjectName(QStringLiteral("mnuPatientDocProcessing"));
    processing->setEnabled(false);
    controls.mnuPatientDocProcessing = processing;

    menu.addSeparator()->setObjectName(QStringLiteral("mnuPatientSep2"));
    QAction *mail = menu.addAction(QStringLiteral("Send Email"));
    mail->setObjectName(QStringLiteral("mnuPatientSendMail"));
    mail->setEnabled(false);
    QObject::connect(mail, &QAction::triggered, &menu, &mnuPatientSendMail_Click);
    controls.mnuPatientSendMail = mail;
}

void mnuPatientItem_Click(int Index, const SetVerticalMenu &setVerticalMenu)
{
    ErrorTrap trap(QStringLiteral("frmMDI"), QStringLiteral("mnuPatientItem_Click"));
    trap.setSuppressDialog(true);
    const OpenPatientTable *table = patients();
    if (Index < 0 || Index >= ItemCount || !Items[Index].caption || !table
        || table->gActivePatient() < 0)
        return;
    const Item &item = Items[Index];
    if (!trap.run(10, [&] { ShowPatientForm(QLatin1StringView(item.key)); }))
        return;
    trap.run(20, [&] {
        if (setVerticalMenu)
            setVerticalMenu(item.verticalMenu);
    });
}

void mnuPatientSendMail_Click()
{
    // Mail is a convenience: a failure here leaves nothing half done.
    ignoringErrors([] {
        const OpenPatientTable *table = patients();
        if (table && table->gActivePatient() >= 0)
            SendPatientEmail(table->Chart(table->gActivePatient()));
    });
}

} // namespace PatientMenu
