// SPDX-License-Identifier: GPL-2.0-or-later
// The launch as the user waits for it: from the program's exec to its log-on
// dialog shown and painted, against Qt's floor (bench/launchfloor.cpp, one
// dialog run with exec()). Each run is a fork and exec with the launch probe
// preloaded (bench/launchprobe.cpp), which writes its stamps and ends the
// program at the dialog; the two programs alternate, after one untimed run
// of each. The program runs on a demo clinic set up in a temporary folder,
// with its settings folder there too, on the offscreen Qt
// platform unless QT_QPA_PLATFORM names another.
//
//   bench_launch [--runs=N] [--program=PATH] [--benchmark_filter=REGEX]
//
// --program times another build of the program (one from before a change).
// With a filter that does not match "Launch" it does nothing, so bench/run.sh
// can pass one filter to every benchmark program.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

extern char **environ;

namespace {

long long now()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// One launch, in milliseconds from the exec.
struct Sample
{
    double loaded = 0; // the libraries mapped, relocated and initialised
    double appBegin = 0; // the program's own initialisers and main() up to QApplication
    double appEnd = 0; // QApplication made: Qt's platform set-up
    double exec = 0; // the dialog made and its exec() called
    double shown = 0; // the dialog shown and painted
    int librariesAtStart = 0;
    int librariesAtDialog = 0;
};

struct Program
{
    const char *label;
    std::string path;
    std::vector<std::string> arguments;
    std::string dialogClass;
};

class Environment
{
public:
    Environment()
    {
        for (char **entry = environ; *entry; ++entry)
            m_entries.emplace_back(*entry);
    }
    void set(const std::string &name, const std::string &value)
    {
        const std::string prefix = name + '=';
        std::erase_if(m_entries, [&](const std::string &e) { return e.starts_with(prefix); });
        m_entries.push_back(prefix + value);
    }
    std::vector<char *> pointers()
    {
        std::vector<char *> result;
        for (std::string &entry : m_entries)
            result.push_back(entry.data());
        result.push_back(nullptr);
        return result;
    }

private:
    std::vector<std::string> m_entries;
};

[[noreturn]] void fail(const std::string &why)
{
    std::fprintf(stderr, "bench_launch: %s\n", why.c_str());
    std::exit(1);
}

// The probe ends the program without its clean-up: the lock it leaves is
// removed, as a program that was closed removes it, so that the next start
// does not time taking over a stale lock.
void removeLocks(const QString &runtime)
{
    for (const QString &name : QDir(runtime).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(runtime + QLatin1Char('/') + name);
}

Sample launch(const Program &program, Environment environment, const QString &runtime)
{
    removeLocks(runtime);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        fail("no pipe");
    // The child's end of the pipe gets a number that survives the exec.
    const int childFd = 100;
    environment.set("SPINOLOG_LAUNCH_PROBE_FD", std::to_string(childFd));
    std::vector<std::string> argumentText { program.path };
    argumentText.insert(argumentText.end(), program.arguments.begin(), program.arguments.end());
    std::vector<char *> argv;
    for (std::string &a : argumentText)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char *> envp = environment.pointers();

    const long long start = now();
    const pid_t child = fork();
    if (child < 0)
        fail("fork failed");
    if (child == 0) {
        dup2(fds[1], childFd);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(fds[1]);
    std::string line;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        line.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    long long loaded, appBegin, appEnd, exec, shown;
    Sample s;
    char dialogClass[256] = {};
    if (std::sscanf(line.c_str(), "%lld %lld %lld %lld %lld %d %d %255s", &loaded, &appBegin,
            &appEnd, &exec, &shown, &s.librariesAtStart, &s.librariesAtDialog, dialogClass)
        != 8)
        fail(std::string(program.label) + ": no dialog was shown (exit status "
            + std::to_string(status) + "); run it by hand with the same environment");
    if (program.dialogClass != dialogClass)
        fail(std::string(program.label) + ": the first dialog was a " + dialogClass + ", not a "
            + program.dialogClass + " (an error message?)");
    const auto ms = [&](long long t) { return (t - start) / 1e6; };
    s.loaded = ms(loaded);
    s.appBegin = ms(appBegin);
    s.appEnd = ms(appEnd);
    s.exec = ms(exec);
    s.shown = ms(shown);
    return s;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template<typename Field> double medianOf(const std::vector<Sample> &samples, Field field)
{
    std::vector<double> values;
    for (const Sample &s : samples)
        values.push_back(field(s));
    return median(values);
}

void setUpClinic(const Program &ours, const QString &folder, const QProcessEnvironment &environment)
{
    QProcess setup;
    setup.setProcessEnvironment(environment);
    setup.setProcessChannelMode(QProcess::MergedChannels);
    setup.start(QString::fromStdString(ours.path),
        { u"--setup"_s, folder, u"--demo"_s, u"--admin-from-stdin"_s });
    setup.write("launch\nlaunch-bench-password\n");
    setup.closeWriteChannel();
    if (!setup.waitForFinished(600000) || setup.exitStatus() != QProcess::NormalExit
        || setup.exitCode() != 0)
        fail("the demo clinic could not be set up:\n" + setup.readAll().toStdString());
}

} // namespace

int main(int argc, char *argv[])
{
    int runs = 25;
    std::string programPath = SPINOLOG_LAUNCH_PROGRAM;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.starts_with("--runs="))
            runs = std::max(1, std::atoi(argument.c_str() + 7));
        else if (argument.starts_with("--program="))
            programPath = argument.substr(10);
        else if (argument.starts_with("--benchmark_filter=")) {
            const QRegularExpression filter(QString::fromStdString(argument.substr(19)));
            if (!filter.match(u"Launch"_s).hasMatch())
                return 0;
        } else if (!argument.starts_with("--benchmark_")) {
            std::fprintf(stderr,
                "usage: %s [--runs=N] [--program=PATH] [--benchmark_filter=REGEX]\n", argv[0]);
            return 2;
        }
    }

    QTemporaryDir temporary;
    if (!temporary.isValid())
        fail("no temporary folder");
    const QString root = temporary.path();
    // The runtime folder (the program's one-instance lock) on a memory file
    // system where there is one, as a session's runtime folder is.
    QTemporaryDir memoryFolder(u"/dev/shm/spinolog-launch-XXXXXX"_s);
    const QString runtime = memoryFolder.isValid() ? memoryFolder.path() : root + u"/runtime"_s;
    QDir().mkpath(runtime);
    ::chmod(QFile::encodeName(runtime).constData(), 0700);

    const Program ours { "ours", programPath, {}, "frmLogOn" };
    const Program raw { "raw", SPINOLOG_LAUNCH_FLOOR, {}, "QDialog" };
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM").isEmpty()
        ? QByteArrayLiteral("offscreen")
        : qgetenv("QT_QPA_PLATFORM");

    QProcessEnvironment setupEnvironment = QProcessEnvironment::systemEnvironment();
    setupEnvironment.insert(u"SPINOLOG_CONFIG_DIR"_s, root + u"/config"_s);
    setupEnvironment.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    setupEnvironment.insert(u"QT_QPA_PLATFORM"_s, QString::fromLatin1(platform));
    setUpClinic(ours, root + u"/clinic"_s, setupEnvironment);

    Environment environment;
    environment.set("SPINOLOG_CONFIG_DIR", QString(root + u"/config"_s).toStdString());
    environment.set("XDG_RUNTIME_DIR", runtime.toStdString());
    environment.set("QT_QPA_PLATFORM", platform.toStdString());
    environment.set("LD_PRELOAD", SPINOLOG_LAUNCH_PROBE);

    // Untimed: the first start after the set-up, and the page cache.
    launch(ours, environment, runtime);
    launch(raw, environment, runtime);
    std::vector<Sample> oursSamples;
    std::vector<Sample> rawSamples;
    for (int i = 0; i < runs; ++i) {
        oursSamples.push_back(launch(ours, environment, runtime));
        rawSamples.push_back(launch(raw, environment, runtime));
    }

    std::printf("Launch to the first dialog shown and painted (QT_QPA_PLATFORM=%s), "
                "medians of %d runs, ms from the exec\n",
        platform.constData(), runs);
    std::printf("%-48s %9s %9s\n", "phase", "ours", "raw");
    const auto row = [&](const char *name, auto field) {
        std::printf(
            "%-48s %9.2f %9.2f\n", name, medianOf(oursSamples, field), medianOf(rawSamples, field));
    };
    row("libraries loaded (exec to the probe's start)", [](const Sample &s) { return s.loaded; });
    row("initialisers and main() to QApplication",
        [](const Sample &s) { return s.appBegin - s.loaded; });
    row("QApplication (Qt's platform set-up)",
        [](const Sample &s) { return s.appEnd - s.appBegin; });
    row("QApplication to the dialog's exec()", [](const Sample &s) { return s.exec - s.appEnd; });
    row("showing and painting the dialog", [](const Sample &s) { return s.shown - s.exec; });
    row("total: exec to the dialog shown", [](const Sample &s) { return s.shown; });
    std::printf("%-48s %9d %9d\n", "shared libraries at start",
        oursSamples.front().librariesAtStart, rawSamples.front().librariesAtStart);
    std::printf("%-48s %9d %9d\n", "shared libraries at the dialog",
        oursSamples.front().librariesAtDialog, rawSamples.front().librariesAtDialog);
    const double oursTotal = medianOf(oursSamples, [](const Sample &s) { return s.shown; });
    const double rawTotal = medianOf(rawSamples, [](const Sample &s) { return s.shown; });
    std::printf("ratio Launch %.2f\n", oursTotal / rawTotal);
    return 0;
}
