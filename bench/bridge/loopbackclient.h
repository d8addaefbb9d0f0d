#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// Plain blocking sockets on 127.0.0.1, so the client costs the same against
// both servers.
namespace loopback {

// Connects; a non-empty handshake is sent first and its response read up to
// the blank line that ends it.
int connectTo(std::uint16_t port, const std::string &handshake = {});
// Sends request and reads one reply of replySize bytes; false if the peer is gone.
bool roundTrip(int fd, const std::string &request, std::size_t replySize);
// Sends request and returns the first reply's size (0 on failure).
std::size_t firstReplySize(int fd, const std::string &request);

struct Latencies
{
    long roundTrips = 0;
    double roundTripsPerSecond = 0;
    double p50Micros = 0;
    double p99Micros = 0;
};

struct Throughput
{
    long roundTrips = 0;
    double roundTripsPerSecond = 0;
};

// Round trips one after another on one connection, up to count or until time is up.
Latencies measureOne(std::uint16_t port, const std::string &handshake, const std::string &request, int count,
                     std::chrono::milliseconds limit);
// Every connection keeps one request outstanding.
Throughput measureMany(std::uint16_t port, const std::string &handshake, const std::string &request,
                       int connections, std::chrono::milliseconds span);

}
