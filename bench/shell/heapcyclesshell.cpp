// SPDX-License-Identifier: GPL-2.0-or-later
// The heap a user's day leaves behind in the running program: each cycle
// opens and closes the appointment book, opens three patients of long
// histories one after the other with every patient window (each shown
// through ShowPatientForm, painted, closed) and closes them, and opens and
// closes the office patient's policy and messages windows. Prints the heap
// in use (mallinfo2) and the resident size after each cycle, and their
// growth per cycle after the first, which fills what stays for the
// program's life (shared lists, the dictionary, Qt's caches).
#include "shell/shellcases.h"
#include "shell/workstation.h"

#include "patient/patientwindowregistry.h"
#include "schedule/schedulewindows.h"
#include "shell/frmmdi.h"
#include "patient/patientwindow.h"
#include "shell/modpatientspinolog.h"
#include "shell/shellsession.h"

#include <QFile>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

namespace BenchClinic {

namespace {

struct Memory
{
    qint64 heap = 0;
    qint64 resident = 0;
};

Memory memoryInUse()
{
    Memory memory;
    memory.heap = qint64(mallinfo2().uordblks);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = statm.readAll().split(' ');
        if (fields.size() > 1)
            memory.resident = fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE);
    }
    return memory;
}

void showAndClose(const QString &chart, const QString &key)
{
    ShowPatientForm(key, chart);
    Workstation::untilPainted(FindPatientWindow(chart, key));
    Workstation::closeWindow(FindPatientWindow(chart, key));
}

void cycle(Workstation &workstation, const QStringList &keys)
{
    frmMDI &main = workstation.mainWindow();
    workstation.closePatients();
    main.ShowAppointmentWindow();
    Workstation::untilPainted(main.officeWindows().window(AppointmentBookKey));
    Workstation::closeWindow(main.officeWindows().window(AppointmentBookKey));
    for (const Growth growth : { Growth::Base, Growth::Tenth, Growth::Tenfold }) {
        const QString chart = historyPatientChart(growth);
        workstation.openOnly(chart);
        for (const QString &key : keys)
            showAndClose(chart, key);
        workstation.closePatients();
    }
    workstation.openOnly(officePatientChart());
    showAndClose(officePatientChart(), QStringLiteral("IC"));
    showAndClose(officePatientChart(), QStringLiteral("MSG"));
    workstation.closePatients();
    main.ShowFrontDesk();
    Workstation::settle();
}

} // namespace

void runHeapCyclesShell(Workstation &workstation, int cycles)
{
    QStringList keys;
    for (const PatientWindowKind *kind : workstation.shell().patientWindows().kinds())
        keys.append(kind->key);
    std::printf("heap cycles: the book; patients %s, %s, %s with the windows %s; the policy and "
                "messages windows of %s\n",
        qPrintable(historyPatientChart(Growth::Base)), qPrintable(historyPatientChart(Growth::Tenth)),
        qPrintable(historyPatientChart(Growth::Tenfold)), qPrintable(keys.join(QLatin1Char(' '))),
        qPrintable(officePatientChart()));
    Memory first;
    Memory last;
    for (int round = 0; round <= cycles; ++round) {
        cycle(workstation, keys);
        last = memoryInUse();
        if (round == 0)
            first = last;
        std::printf("heap cycle %d: heap %.1f kB, resident %.1f kB\n", round, last.heap / 1024.0,
            last.resident / 1024.0);
        std::fflush(stdout);
    }
    if (cycles > 0)
        std::printf("ratio HeapCyclesShell %.1f (kB of heap per cycle; resident %.1f kB per "
                    "cycle; %d cycles)\n",
            (last.heap - first.heap) / 1024.0 / cycles, (last.resident - first.resident) / 1024.0 / cycles,
            cycles);
}

} // namespace BenchClinic
