/*
 * Runs a loopback TCP echo server on its own thread. The constructor binds a free port, adds the
 * listener and an eventfd to epoll, and then starts run. The destructor writes to the eventfd so
 * that run returns, joins the thread and closes the descriptors. run accepts connections and sends
 * back whatever it reads until it is woken.
 */
#include "echoserver.h"

#include <arpa/inet.h>
#include <pthread.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

namespace {

void watch(int epoll, int fd)
{
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event);
}

}

EchoServer::EchoServer()
{
    // sin_port is left at zero, so bind picks a free port, which getsockname reads back below.
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // length is passed in and out by getsockname.
    if (bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0
        || listen(m_listener, SOMAXCONN) != 0
        || getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("echo server: cannot listen on loopback");
    m_port = ntohs(address.sin_port);
    m_epoll = epoll_create1(EPOLL_CLOEXEC);
    m_wake = eventfd(0, EFD_CLOEXEC);
    watch(m_epoll, m_listener);
    watch(m_epoll, m_wake);
    // Started last, once every descriptor that run uses exists.
    m_thread = std::thread(&EchoServer::run, this);
    pthread_setname_np(m_thread.native_handle(), ThreadName);
}

EchoServer::~EchoServer()
{
    const std::uint64_t one = 1;
    // Any nonzero count makes m_wake readable, which ends run's loop.
    [[maybe_unused]] const ssize_t written = write(m_wake, &one, sizeof one);
    m_thread.join();
    // Closed only after join, so run is no longer waiting on these descriptors.
    close(m_wake);
    close(m_epoll);
    close(m_listener);
}

void EchoServer::run()
{
    constexpr int MaxEvents = 64;
    epoll_event events[MaxEvents];
    char buffer[64 * 1024];
    for (;;) {
        const int ready = epoll_wait(m_epoll, events, MaxEvents, -1);
        for (int i = 0; i < ready; ++i) {
            const int fd = events[i].data.fd;
            // Returns on the wake even if other events are pending in the same batch.
            if (fd == m_wake)
                return;
            if (fd == m_listener) {
                int client;
                // The listener is non-blocking, so accepting stops when no connection is pending;
                // each client joins the same epoll set.
                while ((client = accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0)
                    watch(m_epoll, client);
                continue;
            }
            const ssize_t received = read(fd, buffer, sizeof buffer);
            // End of stream or a read error closes the connection, which also removes it from the
            // epoll set.
            if (received <= 0) {
                close(fd);
                continue;
            }
            // Small requests on loopback: the write goes through whole.
            [[maybe_unused]] const ssize_t sent = write(fd, buffer, size_t(received));
        }
    }
}
