// SPDX-License-Identifier: GPL-2.0-or-later
// The front desk as the user meets it: "Refresh List" clicked until both
// lists are filled and painted, and Enter in the name box holding "Har"
// until the found patients are painted. The raw side reads the two lists'
// rows and the patients found.
#include "shell/shellcases.h"
#include "shell/workstation.h"

#include "schedule/frontdeskaccess.h"
#include "schedule/frontdesklists.h"
#include "shell/frmmdi.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

// The front desk as it is: the user is on it, and showing it again is a
// step of its own (it moves the focus to the window).
QWidget *desk(Workstation &workstation)
{
    FrontDeskAccess *shown = workstation.mainWindow().frontDesk();
    return shown ? shown->window() : nullptr;
}

// The front desk shown from the menu, before a case's clock runs.
QWidget *shownDesk(Workstation &workstation)
{
    workstation.mainWindow().ShowFrontDesk();
    return desk(workstation);
}

Case deskRefresh(Workstation &workstation)
{
    Workstation *station = &workstation;
    auto before = [station] {
        station->closePatients();
        Workstation::untilPainted(shownDesk(*station));
    };
    auto ours = [station] {
        QWidget *window = desk(*station);
        window->findChild<QPushButton *>(u"cButton_1"_s)->click();
        Workstation::untilPainted(window);
    };
    const QDateTime now = QDateTime::currentDateTime();
    const QString all = FrontDeskLists::allProviders();
    const FrontDeskLists::ListQuery scheduled
        = FrontDeskLists::scheduledQuery(all, FrontDeskLists::windowStart(true, now.date()),
            FrontDeskLists::windowEnd(now, now.date(), 600), 1);
    const FrontDeskLists::ListQuery signedIn = FrontDeskLists::signedInQuery(all, 1);
    const std::vector<Statement> rows { { scheduled.sql, scheduled.values },
        { signedIn.sql, signedIn.values } };
    Case benchCase { u"DeskRefreshShell"_s, ours, workstation.clinic().rawReader(rows), rows };
    benchCase.beforeOurs = before;
    return benchCase;
}

Case findName(Workstation &workstation)
{
    Workstation *station = &workstation;
    auto nameBox = [station] { return desk(*station)->findChild<QLineEdit *>(u"cName"_s); };
    // The typing is the user's; the wait begins with Enter.
    auto before = [station, nameBox] {
        Workstation::untilPainted(shownDesk(*station));
        QLineEdit *name = nameBox();
        name->setFocus();
        name->clear();
        QTest::keyClicks(name, u"Har"_s);
        Workstation::settle();
    };
    auto ours = [station, nameBox] {
        QTest::keyClick(nameBox(), Qt::Key_Return);
        Workstation::untilPainted(desk(*station));
    };
    const std::vector<Statement> rows { findNameQuery(u"Har"_s, QString()) };
    Case benchCase { u"FindNameShell"_s, ours, workstation.clinic().rawReader(rows), rows };
    benchCase.beforeOurs = before;
    return benchCase;
}

} // namespace

void addDeskShellCases(Workstation &workstation, std::vector<Case> &cases)
{
    cases.push_back(deskRefresh(workstation));
    cases.push_back(findName(workstation));
}

} // namespace BenchClinic
