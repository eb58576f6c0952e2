// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientverticalmenu.h"

#include "core/openpatienttable.h"
#include "platform/widgets/standardicons.h"
#include "shell/clstbsections.h"
#include "shell/modpatientspinolog.h"
#include "shell/shellsession.h"
#include "shell/verticalmenu.h"

#include <QApplication>
#include <QStyle>

namespace PatientVerticalMenu {

namespace {

// Fills the left panel from one constant table and turns its clicks into patient commands. A click
// arrives as a menu number and an item number; find counts through the table to the matching row,
// whose key either opens a window through ShowPatientForm or, when empty, closes the patient.
// Heading clicks go to the shell's section object instead. The same table serves both filling and
// lookup, so the order of its rows decides which command an item number runs.
struct Item
{
    int menu;
    const char *caption;
    const char *key; // empty: close the current patient
    QStyle::StandardPixmap icon;
};

// The order must match the values of the Menu enum: rows below name their menu by number, while
// addMenu is given only a caption.
constexpr const char *MenuCaptions[] = { "Patient", "Daily SOAP", "Exams", "History" };

// Moving a row within its menu changes the item number it answers to. Keys need not be unique:
// SOAPNotes is listed under both Patient and Daily SOAP.
constexpr Item Items[] = {
    { PatientMenu, "Close Patient", "", QStyle::SP_DialogCloseButton },
    { PatientMenu, "Patient Info", "General", QStyle::SP_FileDialogInfoView },
    { PatientMenu, "Documents", "SOAPNotes", QStyle::SP_FileDialogDetailedView },
    // Two lines: the panel stays as narrow as its other captions make it.
    { PatientMenu, "Insurance\nPolicies", "IC", QStyle::SP_DriveNetIcon },
    { PatientMenu, "Messages and\nProjects", "MSG", QStyle::SP_MessageBoxInformation },
    { DailySoapMenu, "Subjective", "Subjective", QStyle::SP_MessageBoxQuestion },
    { DailySoapMenu, "Objective", "Spinal", QStyle::SP_FileDialogContentsView },
    { DailySoapMenu, "Assesment/Dx", "Diagnosis", QStyle::SP_MessageBoxInformation },
    { DailySoapMenu, "Plan", "TreatmentPlan", QStyle::SP_FileDialogListView },
    { DailySoapMenu, "Pain Scale", "VAS", QStyle::SP_MediaVolume },
    { DailySoapMenu, "Documents", "SOAPNotes", QStyle::SP_FileDialogDetailedView },
    { ExamsMenu, "Ortho/Neuro", "OrthoNeuro", QStyle::SP_DialogApplyButton },
    { ExamsMenu, "ROM", "ROM", QStyle::SP_BrowserReload },
    { ExamsMenu, "Physical", "GeneralPhysical", QStyle::SP_ComputerIcon },
    { ExamsMenu, "Prognosis", "Prognosis", QStyle::SP_ArrowForward },
    { ExamsMenu, "X-Ray", "Xray", QStyle::SP_DesktopIcon },
    { HistoryMenu, "Medical", "PastHistory", QStyle::SP_FileIcon },
    { HistoryMenu, "Family", "FamilyHistory", QStyle::SP_DirHomeIcon },
    { HistoryMenu, "ADL's", "ADL", QStyle::SP_DirIcon },
    { HistoryMenu, "Auto Accident", "Automobile", QStyle::SP_DriveHDIcon },
    { HistoryMenu, "Work Injury", "WorkComp", QStyle::SP_MessageBoxWarning },
    { HistoryMenu, "Work Restriction", "Memo", QStyle::SP_FileDialogNewFolder },
};

// The item of the menu and item numbers, or nullptr.
const Item *find(int menu, int item)
{
    int number = 0;
    for (const Item &each : Items) {
        if (each.menu != menu)
            continue;
        // Item numbers start at 1 and count only the rows of the asked menu. For menu 2, item 2,
        // the five Patient rows are skipped, Subjective counts as 1 and Objective as 2, so
        // Objective is returned. Item 0 or a number past the menu's last row matches nothing.
        if (++number == item)
            return &each;
    }
    return nullptr;
}

OpenPatientTable *patients()
{
    const ShellSession *shell = ShellSession::current();
    return shell ? shell->openPatientTable() : nullptr;
}

} // namespace

void fill(VerticalMenu &menu)
{
    for (const char *caption : MenuCaptions)
        menu.addMenu(QLatin1StringView(caption));
    for (const Item &item : Items)
        menu.addItem(item.menu, QLatin1StringView(item.caption), StandardIcons::icon(item.icon));
    // Done last, when the menu it selects has been added.
    menu.setCurrentMenu(DailySoapMenu);
}

QString windowKey(int menu, int item)
{
    const Item *found = find(menu, item);
    return found ? QLatin1StringView(found->key) : QString();
}

void VMPat_ItemClick(int menu, int item)
{
    const Item *found = find(menu, item);
    OpenPatientTable *table = patients();
    if (!found || !table || table->gActivePatient() < 0)
        return;
    // The empty key marks the close command and must be tested first, or it would be passed on as
    // a window key.
    if (*found->key == '\0')
        table->ClosePatient();
    else
        ShowPatientForm(QLatin1StringView(found->key));
}

void VMPat_MenuClick(int menu)
{
    ShellSession *shell = ShellSession::current();
    if (menu < DailySoapMenu || menu > HistoryMenu || !shell || !shell->gTBSections)
        return;
    // Click is given a number counted from 0: menu 2 gives 0, menu 3 gives 1 and menu 4 gives 2.
    // The Patient menu has no section, so the range check above turns it away.
    shell->gTBSections->Click(menu - DailySoapMenu);
}

} // namespace PatientVerticalMenu
