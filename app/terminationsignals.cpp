#include "app/terminationsignals.h"

#include "base/debuglog.h"

#include <QSocketNotifier>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may touch nothing but this: the write end of the pair.
// 0 and 1 are the read and write ends; -1 while no watcher is installed.
int signalPipe[2] = {-1, -1};

constexpr int Watched[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onSignal(int signalNumber)
{
    // The interrupted code may be about to read errno.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // Nothing to do if the pipe is full: a signal is waiting to be read already.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
    errno = savedErrno;
}

bool inheritedIgnored(int signalNumber)
{
    struct sigaction current = {};
    return ::sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void setHandler(int signalNumber, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

}

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    sigemptyset(&m_taken);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        qCInfo(lcApp).noquote() << QStringLiteral(u"signals not watched：socketpair failed");
        return;
    }
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::onReadable);

    for (int signalNumber : Watched) {
        if (inheritedIgnored(signalNumber))
            continue;
        sigaddset(&m_taken, signalNumber);
        setHandler(signalNumber, onSignal);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    // The default action would end the process before the engine is done.
    for (int signalNumber : Watched) {
        if (sigismember(&m_taken, signalNumber))
            setHandler(signalNumber, SIG_IGN);
    }
    delete m_notifier;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void TerminationSignals::onReadable()
{
    unsigned char number = 0;
    while (::read(signalPipe[0], &number, 1) == 1) {
        qCInfo(lcApp).noquote() << QStringLiteral(u"signal：%1").arg(number);
        emit received(number);
    }
}
