// SPDX-License-Identifier: GPL-2.0-or-later
//
// The program's windows are painted in the GUI thread, start to finish.
//
// Qt's raster engine cuts every fill taller than 95 lines (a window's or a
// page's background, a tab widget's pane, a list's) into pieces of 64 lines,
// hands them to the global thread pool and waits for them; so does it with
// a large image it converts or scales. Filling a few hundred lines takes it
// a few microseconds; waking the pool's threads, and waiting until each has
// a core, takes far longer, the more so on a busy machine: a patient
// window's opening took a fifth to a third longer so (measured in
// bench/README.md, "Painted in the GUI thread"). Qt does the work in place
// when the calling thread is one of the pool's own, which is what
// QThreadPool::contains() answers it: here the global pool answers yes for
// the GUI thread too. Every other question goes to Qt's own answer.
//
// This file is linked into the program's executables (an object library):
// a definition in the executable comes before Qt's own for the calls Qt's
// libraries make to it.

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <dlfcn.h>

namespace {

using ContainsFunction = bool (*)(const QThreadPool *, const QThread *);

ContainsFunction qtsOwnContains()
{
    static const auto function = reinterpret_cast<ContainsFunction>(
        dlsym(RTLD_NEXT, "_ZNK11QThreadPool8containsEPK7QThread"));
    return function;
}

} // namespace

bool QThreadPool::contains(const QThread *thread) const
{
    const QCoreApplication *application = QCoreApplication::instance();
    if (application && thread == application->thread() && this == QThreadPool::globalInstance())
        return true;
    // Without Qt's own answer, "yes" is the safe one: Qt then does the work
    // in place, where a "no" from one of the pool's threads would have it
    // wait on the pool from within it.
    const ContainsFunction own = qtsOwnContains();
    return !own || own(this, thread);
}
