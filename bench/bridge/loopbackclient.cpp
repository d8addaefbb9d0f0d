/*
 * Measures a server from the client side with blocking sockets. connectTo opens a connection and
 * can complete a WebSocket upgrade. firstReplySize learns how long a reply is, and roundTrip then
 * sends a request and reads exactly that many bytes. measureOne times sequential round trips on
 * one connection. measureMany keeps one request in flight on each of many connections and counts
 * completions. Both warm up outside the timing.
 */
#include "loopbackclient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace loopback {

using Clock = std::chrono::steady_clock;

namespace {

bool sendAll(int fd, const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t sent = write(fd, bytes.data() + done, bytes.size() - done);
        // A zero or failed write ends the send; a partial write carries on from done.
        if (sent <= 0)
            return false;
        done += std::size_t(sent);
    }
    return true;
}

// Sends a WebSocket handshake and reads its response byte by byte, so that
// nothing after it is taken; true if it switched protocols.
bool upgrade(int fd, const std::string &handshake)
{
    if (!sendAll(fd, handshake))
        return false;
    std::string response;
    // Reads until the last four bytes are CRLF CRLF; reading more at once could swallow the first
    // frame.
    while (response.size() < 4 || response.compare(response.size() - 4, 4, "\r\n\r\n") != 0) {
        char c;
        if (read(fd, &c, 1) != 1)
            return false;
        response.push_back(c);
    }
    // Only a status line beginning with "HTTP/1.1 101" counts as switched.
    return response.rfind("HTTP/1.1 101", 0) == 0;
}

double percentile(std::vector<double> &values, double fraction)
{
    // For 100 values and 0.99 the index is 99, and min keeps a fraction of 1.0 in range. values
    // must not be empty, and nth_element reorders it.
    const std::size_t index = std::min(values.size() - 1, std::size_t(fraction * double(values.size())));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(index), values.end());
    return values[index];
}

}

int connectTo(std::uint16_t port, const std::string &handshake)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect to 127.0.0.1:" + std::to_string(port));
    const int on = 1;
    // Small requests go out at once rather than waiting behind Nagle's algorithm.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (!handshake.empty() && !upgrade(fd, handshake))
        throw std::runtime_error("no WebSocket on 127.0.0.1:" + std::to_string(port));
    return fd;
}

bool roundTrip(int fd, const std::string &request, std::size_t replySize)
{
    if (!sendAll(fd, request))
        return false;
    char buffer[256];
    std::size_t received = 0;
    while (received < replySize) {
        // Reads no more than what remains of this reply, so no bytes of a later reply are taken.
        const ssize_t got = read(fd, buffer, std::min(sizeof buffer, replySize - received));
        if (got <= 0)
            return false;
        received += std::size_t(got);
    }
    return true;
}

std::size_t firstReplySize(int fd, const std::string &request)
{
    char buffer[256];
    if (!sendAll(fd, request))
        return 0;
    // Only one read, so the size is whatever the first read returned, at most 256 bytes.
    const ssize_t got = read(fd, buffer, sizeof buffer);
    return got > 0 ? std::size_t(got) : 0;
}

Latencies measureOne(std::uint16_t port, const std::string &handshake, const std::string &request, int count,
                     std::chrono::milliseconds limit)
{
    const int fd = connectTo(port, handshake);
    const std::size_t replySize = firstReplySize(fd, request);
    // 200 untimed round trips, whose results are not checked.
    for (int i = 0; i < 200; ++i)
        roundTrip(fd, request, replySize);

    std::vector<double> micros;
    micros.reserve(std::size_t(count));
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + limit;
    // Stops at count, at the deadline, or when a round trip fails.
    while (int(micros.size()) < count) {
        const Clock::time_point sent = Clock::now();
        if (sent > deadline || !roundTrip(fd, request, replySize))
            break;
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    close(fd);

    Latencies result;
    // Without any round trip every figure stays zero, and percentile is never given an empty
    // vector.
    if (micros.empty())
        return result;
    result.roundTrips = long(micros.size());
    // The rate spans the whole loop, clock reads included: 20000 round trips in 0.8 s give 25000
    // per second.
    result.roundTripsPerSecond = double(micros.size()) / seconds;
    result.p50Micros = percentile(micros, 0.50);
    result.p99Micros = percentile(micros, 0.99);
    return result;
}

Throughput measureMany(std::uint16_t port, const std::string &handshake, const std::string &request,
                       int connections, std::chrono::milliseconds span)
{
    std::vector<pollfd> fds;
    for (int i = 0; i < connections; ++i)
        fds.push_back(pollfd{connectTo(port, handshake), POLLIN, 0});
    // Every connection is accepted and counted before the clock starts.
    std::size_t replySize = 0;
    // Every connection is asked once, and the size from the last one is used for all of them.
    for (const pollfd &p : fds)
        replySize = firstReplySize(p.fd, request);
    for (const pollfd &p : fds)
        roundTrip(p.fd, request, replySize);

    // pending counts the bytes each connection still waits for in its current reply.
    std::vector<std::size_t> pending(fds.size(), replySize);
    for (const pollfd &p : fds)
        sendAll(p.fd, request);
    long completed = 0;
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + span;
    char buffer[4096];
    while (Clock::now() < deadline) {
        // A second with nothing readable ends the run early.
        if (poll(fds.data(), fds.size(), 1000) <= 0)
            break;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & POLLIN))
                continue;
            const ssize_t got = read(fds[i].fd, buffer, std::min(sizeof buffer, pending[i]));
            // A closed or failing connection abandons the run with zero figures.
            if (got <= 0)
                return {};
            pending[i] -= std::size_t(got);
            if (pending[i] == 0) {
                ++completed;
                // Once a reply is whole, the next request goes out at once, keeping one
                // outstanding on that connection.
                pending[i] = replySize;
                sendAll(fds[i].fd, request);
            }
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const pollfd &p : fds)
        close(p.fd);
    // Counts only completed replies: 150000 over 1.02 s give about 147000 per second.
    return {completed, double(completed) / seconds};
}

}
