// SPDX-License-Identifier: GPL-2.0-or-later
// Preloaded (LD_PRELOAD) into a program that bench_launch starts: it stamps
// the phases of the launch on CLOCK_MONOTONIC and ends the program once its
// first dialog is on the screen. Nothing of the program is changed: the
// probe takes the places of QApplication's constructor and QDialog::exec,
// which the program reaches through the dynamic linker, and calls Qt's own.
//
// The stamps go to the file descriptor named by SPINOLOG_LAUNCH_PROBE_FD as
// one line: "<loaded> <app begin> <app end> <exec> <painted> <libraries at
// start> <libraries at the dialog> <dialog class>", times in nanoseconds.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QObject>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace {

long long now()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

int countLibraries()
{
    int count = 0;
    dl_iterate_phdr(
        [](dl_phdr_info *, size_t, void *data) {
            ++*static_cast<int *>(data);
            return 0;
        },
        &count);
    return count;
}

struct Stamps
{
    long long loaded = 0;
    long long appBegin = 0;
    long long appEnd = 0;
    int librariesAtStart = 0;
};

Stamps &stamps()
{
    static Stamps s;
    return s;
}

// Runs once the dynamic linker has mapped and relocated every library the
// program needs and run their initialisers (Qt's among them): the probe
// needs Qt, so its own initialiser comes after theirs and before the
// program's.
__attribute__((constructor)) void probeLoaded()
{
    stamps().loaded = now();
    stamps().librariesAtStart = countLibraries();
}

// Sees the dialog's paint: once the event has been handled, the dialog and
// its children have been drawn into the window's backing store.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

template<typename Function> Function next(const char *symbol)
{
    void *found = dlsym(RTLD_NEXT, symbol);
    if (!found) {
        std::fprintf(stderr, "launch probe: %s not found\n", symbol);
        _exit(3);
    }
    return reinterpret_cast<Function>(found);
}

} // namespace

// QApplication::QApplication(int &, char **, int), the complete object's.
extern "C" void probeApplication(void *self, int &argc, char **argv, int flags) __asm__(
    "_ZN12QApplicationC1ERiPPci");
extern "C" void probeApplication(void *self, int &argc, char **argv, int flags)
{
    using Constructor = void (*)(void *, int &, char **, int);
    static const auto qt = next<Constructor>("_ZN12QApplicationC1ERiPPci");
    stamps().appBegin = now();
    qt(self, argc, argv, flags);
    stamps().appEnd = now();
}

// int QDialog::exec(): shows the dialog, waits for its first paint, writes
// the stamps and ends the program without running the dialog.
extern "C" int probeExec(QDialog *dialog) __asm__("_ZN7QDialog4execEv");
extern "C" int probeExec(QDialog *dialog)
{
    const long long exec = now();
    PaintWatch watch;
    dialog->installEventFilter(&watch);
    dialog->show();
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const long long painted = now();
    const char *fdText = std::getenv("SPINOLOG_LAUNCH_PROBE_FD");
    const int fd = fdText ? std::atoi(fdText) : STDOUT_FILENO;
    const Stamps &s = stamps();
    char line[512];
    const int length = std::snprintf(line, sizeof line, "%lld %lld %lld %lld %lld %d %d %s\n",
        s.loaded, s.appBegin, s.appEnd, exec, painted, s.librariesAtStart, countLibraries(),
        dialog->metaObject()->className());
    if (length > 0 && write(fd, line, static_cast<size_t>(length)) != length)
        _exit(4);
    _exit(0);
}
