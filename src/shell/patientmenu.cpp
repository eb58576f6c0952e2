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

using namespace Qt::StringLiterals;

namespace PatientMenu {

namespace {

struct Item
{
    // Not the position in the table: number 22 stands third. Numbers must stay unique, because
    // itemOf stops at the first match.
    int index; // the item's number in the menu's commands
    const char *caption; // nullptr: a separator
    // The window key handed to ShowPatientForm, which matches it exactly against the windows
    // already open.
    const char *key;
    // The menu chosen once the window step has succeeded. Separators hold 0 here, which is never
    // used because a click on them returns early.
    int verticalMenu;
};

// The vertical menu's menus.
constexpr int Patient = PatientVerticalMenu::PatientMenu;
constexpr int DailySoap = PatientVerticalMenu::DailySoapMenu;
constexpr int Exams = PatientVerticalMenu::ExamsMenu;
constexpr int History = PatientVerticalMenu::HistoryMenu;

// In menu order. Items 0 to 21 are the menu's first list; the windows that
// no other road of the program opens follow as 22 to 25, each in the group
// it belongs to.
constexpr Item Items[] = {
    { 0, "&Patient Information", "General", Patient },
    { 1, "Documents", "SOAPNotes", Patient },
    { 22, "&Insurance Policies", "IC", Patient },
    { 23, "&Messages and Projects", "MSG", Patient },
    { 2, nullptr, nullptr, 0 },
    { 3, "&Subjective", "Subjective", DailySoap },
    { 4, "&Objective", "Spinal", DailySoap },
    { 5, "&Assessment/Dx", "Diagnosis", DailySoap },
    { 24, "Assessment", "Assessment", DailySoap },
    { 6, "&Plan", "TreatmentPlan", DailySoap },
    { 7, "Pain Scale", "VAS", DailySoap },
    { 8, nullptr, nullptr, 0 },
    { 9, "Orthopedic/Neurological", "OrthoNeuro", Exams },
    { 10, "Range of Motion", "ROM", Exams },
    { 11, "Physical Exam", "GeneralPhysical", Exams },
    { 12, "Prognosis", "Prognosis", Exams },
    { 13, "X-Ray", "Xray", Exams },
    { 14, nullptr, nullptr, 0 },
    { 15, "Medical History", "PastHistory", History },
    { 16, "Family History", "FamilyHistory", History },
    { 25, "History of Occurrence", "HistoryOccurrence", History },
    { 17, "Activities of Daily Living", "ADL", History },
    { 18, "Auto Accident", "Automobile", History },
    { 19, "Work Injury", "WorkComp", History },
    { 20, "Work Restriction", "Memo", History },
    { 21, nullptr, nullptr, 0 },
};

// The item of a command number; nullptr for none.
const Item *itemOf(int index)
{
    // Searched by number because the table is in menu order: indexing it with 3 would give
    // "Messages and Projects" instead of "Subjective". Separators are found too, so the caller has
    // to check the caption.
    for (const Item &item : Items) {
        if (item.index == index)
            return &item;
    }
    return nullptr;
}

// Looked up afresh on each click, so no pointer to the table is kept between clicks. Null both
// without a session and when the session has no table.
OpenPatientTable *patients()
{
    const ShellSession *shell = ShellSession::current();
    return shell ? shell->openPatientTable() : nullptr;
}

} // namespace

// Fills the menu in table order and hands its actions to `controls`. The patient actions and the
// mail action start disabled, and nothing here enables them.
void build(QMenu &menu, MainWindowPatientControls &controls, SetVerticalMenu setVerticalMenu)
{
    for (const Item &item : Items) {
        const int index = item.index;
        QAction *action
            = item.caption ? menu.addAction(QLatin1StringView(item.caption)) : menu.addSeparator();
        // Separators are named as well, so the first one is "mnuPatientItem_2".
        action->setObjectName(u"mnuPatientItem_%1"_s.arg(index));
        if (!item.caption)
            continue;
        action->setEnabled(false);
        // The number and the callback are captured by value, since the loop variable and the
        // parameter are gone when a click arrives. With the menu as context, the connection ends
        // when the menu is destroyed.
        QObject::connect(action, &QAction::triggered, &menu,
            [index, setVerticalMenu] { mnuPatientItem_Click(index, setVerticalMenu); });
        // Separators are left out and the order is the menu's, so a place in this list is not an
        // item number: counted from an empty list, place 2 holds item 22 and place 4 holds item 3.
        controls.mnuPatientItem.append(action);
    }

    // Nothing to do yet; it follows the patient items.
    QAction *processing = menu.addAction(u"Document Processin&g"_s);
    processing->setObjectName(u"mnuPatientDocProcessing"_s);
    processing->setEnabled(false);
    controls.mnuPatientDocProcessing = processing;

    menu.addSeparator()->setObjectName(u"mnuPatientSep2"_s);
    QAction *mail = menu.addAction(u"Send Email"_s);
    mail->setObjectName(u"mnuPatientSendMail"_s);
    mail->setEnabled(false);
    QObject::connect(mail, &QAction::triggered, &menu, &mnuPatientSendMail_Click);
    controls.mnuPatientSendMail = mail;
}

// Opens the item's window for the current patient, then switches the vertical menu to match. Index
// 10, for example, opens "ROM" and then passes ExamsMenu to the callback.
void mnuPatientItem_Click(int Index, const SetVerticalMenu &setVerticalMenu)
{
    ErrorTrap trap(u"frmMDI"_s, u"mnuPatientItem_Click"_s);
    trap.setSuppressDialog(true);
    const OpenPatientTable *table = patients();
    const Item *found = itemOf(Index);
    // Checked here too, as the function can be called directly with any number, whatever the state
    // of the action. An unknown number, a separator or no current patient ends the click quietly.
    if (!found || !found->caption || !table || table->gActivePatient() < 0)
        return;
    const Item &item = *found;
    // Without a chart, ShowPatientForm takes the current patient and brings a window that is
    // already open to the front. If this step fails, the vertical menu stays where it was.
    if (!trap.run(10, [&] { ShowPatientForm(QLatin1StringView(item.key)); }))
        return;
    trap.run(20, [&] {
        // The callback may be empty; the window has still been opened by then.
        if (setVerticalMenu)
            setVerticalMenu(item.verticalMenu);
    });
}

void mnuPatientSendMail_Click()
{
    // Mail is a convenience: a failure here leaves nothing half done.
    ignoringErrors([] {
        const OpenPatientTable *table = patients();
        // The chart is read at the click, so the mail goes to the patient who is current now, not
        // to the one current when the menu was built.
        if (table && table->gActivePatient() >= 0)
            SendPatientEmail(table->Chart(table->gActivePatient()));
    });
}

} // namespace PatientMenu
