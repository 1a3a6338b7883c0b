#include "platform/sys/ProcessStart.h"

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vesko::process {

namespace {

// Between fork and exec only async-signal-safe calls: everything is prepared before the fork.
[[noreturn]] void execInChild(const char *file, char *const argv[], int devNull, int report) {
    sigset_t none;
    sigemptyset(&none);
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD})
        ::signal(s, SIG_DFL);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::dup2(devNull, 0);
    ::dup2(devNull, 1);
    ::dup2(devNull, 2);
    ::execvp(file, argv);
    const int error = errno;
    [[maybe_unused]] const ssize_t w = ::write(report, &error, sizeof error);
    ::_exit(127);
}

} // namespace

bool startDetached(const QString &program, const QStringList &arguments) {
    if (program.isEmpty())
        return false;
    std::vector<QByteArray> texts;
    texts.push_back(program.toLocal8Bit());
    for (const QString &a : arguments)
        texts.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &t : texts)
        argv.push_back(t.data());
    argv.push_back(nullptr);

    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0)
        return false;
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        ::close(devNull);
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // The middle process leaves at once, so the program is nobody's child here and leaves no
        // zombie behind.
        ::close(report[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0)
            execInChild(argv[0], argv.data(), devNull, report[1]);
        if (grandchild < 0) {
            const int error = errno;
            [[maybe_unused]] const ssize_t w = ::write(report[1], &error, sizeof error);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    ::close(devNull);
    if (child < 0) {
        ::close(report[0]);
        return false;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The report pipe closes on a successful exec; anything read is the reason it failed.
    int error = 0;
    ssize_t n;
    do {
        n = ::read(report[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    return n == 0;
}

} // namespace vesko::process
