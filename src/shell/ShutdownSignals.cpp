#include "shell/ShutdownSignals.h"

#include "base/Log.h"
#include "dialogs/ProgramEnd.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace korva {

namespace {

// A signal handler may only do what is safe at any moment: it writes the signal's number
// into a socket whose other end the event loop watches.
int signalFds[2] = {-1, -1};

void onSignal(int number)
{
    const char byte = char(number);
    [[maybe_unused]] const ssize_t written = ::write(signalFds[0], &byte, 1);
}

void readSignal()
{
    char byte = 0;
    if (::read(signalFds[1], &byte, 1) != 1)
        return;
    txWriteLogLine(QStringLiteral("Signal %1: closing").arg(int(byte)));
    endProgram();
}

} // namespace

bool installShutdownSignals()
{
    if (signalFds[0] >= 0)
        return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalFds) != 0)
        return false;
    auto* notifier = new QSocketNotifier(signalFds[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { readSignal(); });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Once caught, the next signal of the kind gets the system's handling: a second Ctrl+C
    // ends a close that hangs.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int number : {SIGTERM, SIGINT})
        ::sigaction(number, &action, nullptr);
    return true;
}

} // namespace korva
