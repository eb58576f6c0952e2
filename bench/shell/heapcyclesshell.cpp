// SPDX-License-Identifier: GPL-2.0-or-later
// The heap a user's day leaves behind in the running program: each cycle
// opens and closes the appointment book, opens three patients of long
// histories one after the other with every patient window (each shown
// through ShowPatientForm, painted, closed) and closes them, and opens and
// closes the office patient's policy and messages windows. Prints the heap
// in use (mallinfo2) and the resident size after each cycle, and their
// growth per cycle after the first, which fills what stays for the
// program's life (shared lists, the dictionary, Qt's caches), and what each
// window and step left a cycle.
#include "shell/shellcases.h"
#include "shell/workstation.h"

#include "patient/patientwindow.h"
#include "patient/patientwindowregistry.h"
#include "schedule/schedulewindows.h"
#include "shell/frmmdi.h"
#include "shell/modpatientspinolog.h"
#include "shell/shellsession.h"

#include <QFile>
#include <QList>
#include <QMap>
#include <QPair>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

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
    QFile statm(u"/proc/self/statm"_s);
    if (statm.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = statm.readAll().split(' ');
        if (fields.size() > 1)
            memory.resident = fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE);
    }
    return memory;
}

// What each step of a cycle leaves on the heap, summed over the cycles
// after the first: the steps that keep what they should give back.
class StepHeap
{
public:
    // Runs the step and adds what it left to the step's sum, when counting.
    template<typename Step> void run(const QString &name, Step step)
    {
        const qint64 before = memoryInUse().heap;
        step();
        if (counting)
            m_left[name] += memoryInUse().heap - before;
    }
    bool counting = false;
    // The steps that left more than `least` bytes a cycle, most first.
    void print(int cycles, qint64 least) const
    {
        QList<QPair<qint64, QString>> steps;
        for (auto it = m_left.cbegin(); it != m_left.cend(); ++it)
            if (it.value() / cycles > least)
                steps.append({ it.value() / cycles, it.key() });
        std::sort(steps.begin(), steps.end(), std::greater<>());
        for (const auto &[bytes, name] : steps)
            std::printf("heap left by %s: %.1f kB a cycle\n", qPrintable(name), bytes / 1024.0);
    }

private:
    QMap<QString, qint64> m_left;
};

void showAndClose(StepHeap &heap, const QString &chart, const QString &key)
{
    heap.run(key, [&] {
        ShowPatientForm(key, chart);
        Workstation::untilPainted(FindPatientWindow(chart, key));
        Workstation::closeWindow(FindPatientWindow(chart, key));
    });
}

void cycle(Workstation &workstation, const QStringList &keys, StepHeap &heap)
{
    frmMDI &main = workstation.mainWindow();
    workstation.closePatients();
    heap.run(u"the appointment book"_s, [&] {
        main.ShowAppointmentWindow();
        Workstation::untilPainted(main.officeWindows().window(AppointmentBookKey));
        Workstation::closeWindow(main.officeWindows().window(AppointmentBookKey));
    });
    for (const Growth growth : { Growth::Base, Growth::Tenth, Growth::Tenfold }) {
        const QString chart = historyPatientChart(growth);
        heap.run(u"opening a patient"_s, [&] { workstation.openOnly(chart); });
        for (const QString &key : keys)
            showAndClose(heap, chart, key);
        heap.run(u"closing a patient"_s, [&] { workstation.closePatients(); });
    }
    workstation.openOnly(officePatientChart());
    showAndClose(heap, officePatientChart(), u"IC"_s);
    showAndClose(heap, officePatientChart(), u"MSG"_s);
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
        qPrintable(historyPatientChart(Growth::Base)),
        qPrintable(historyPatientChart(Growth::Tenth)),
        qPrintable(historyPatientChart(Growth::Tenfold)), qPrintable(keys.join(QLatin1Char(' '))),
        qPrintable(officePatientChart()));
    Memory first;
    Memory last;
    StepHeap steps;
    for (int round = 0; round <= cycles; ++round) {
        steps.counting = round > 0;
        cycle(workstation, keys, steps);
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
            (last.heap - first.heap) / 1024.0 / cycles,
            (last.resident - first.resident) / 1024.0 / cycles, cycles);
    // A step's own sum may go down as well as up; a kilobyte a cycle is noise.
    if (cycles > 0)
        steps.print(cycles, 1024);
}

} // namespace BenchClinic
