// bench-bridge: how the page-bridge listener answers "check" next to a bare
// epoll echo server, on raw connections and on WebSockets, and what 1,000 idle
// connections cost it. Loopback only; every loop is bounded. Prints figures,
// judges nothing.
#include "bridge/bridgelistener.h"
#include "echoserver.h"
#include "loopbackclient.h"
#include "threadstats.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Listener and reference take turns, round by round, and each side's median
// round is shown, so other load on the machine hits both alike. The server
// thread's CPU time per round trip does not depend on that load at all.
constexpr int Rounds = 5;
constexpr int SingleRoundTrips = 20000;
constexpr auto SingleLimit = 1s;
constexpr int ManyConnections = 50;
constexpr auto ManySpan = 1s;
constexpr int IdleConnections = 1000;
constexpr auto IdleSpan = 10s;

const char *const ListenerThread = "bridge-launcher";

std::string utf16le(const char *text)
{
    std::string bytes;
    for (; *text; ++text) {
        bytes.push_back(*text);
        bytes.push_back('\0');
    }
    return bytes;
}

// A page's handshake without an Origin header; the reference is not asked for one.
const std::string WebSocketHandshake = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                                       "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                       "Sec-WebSocket-Version: 13\r\n\r\n";

// A page's text message, masked as a browser sends it.
std::string maskedTextFrame(const std::string &text)
{
    const char mask[4] = {'\x37', '\xfa', '\x21', '\x3d'};
    std::string frame = {'\x81', char(0x80 | text.size()), mask[0], mask[1], mask[2], mask[3]};
    for (std::size_t i = 0; i < text.size(); ++i)
        frame.push_back(char(text[i] ^ mask[i % 4]));
    return frame;
}

void raiseFileLimit(rlim_t wanted)
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < wanted) {
        limit.rlim_cur = std::min(wanted, limit.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

template<typename T>
T medianByRate(std::vector<T> values)
{
    std::sort(values.begin(), values.end(),
              [](const T &a, const T &b) { return a.roundTripsPerSecond < b.roundTripsPerSecond; });
    return values[values.size() / 2];
}

// One side of the comparison: its rounds and the CPU its server thread spent.
template<typename T>
struct Side
{
    const char *thread;
    std::vector<T> rounds;
    double cpuSeconds = 0;
    long roundTrips = 0;

    template<typename Measure>
    void run(Measure measure)
    {
        const double before = threadstats::cpuSeconds(thread);
        rounds.push_back(measure());
        cpuSeconds += threadstats::cpuSeconds(thread) - before;
        roundTrips += rounds.back().roundTrips;
    }
    double cpuMicrosPerRoundTrip() const { return roundTrips ? 1e6 * cpuSeconds / double(roundTrips) : 0; }
};

void printRow(const char *label, double listener, double reference, const char *format = "%12.1f")
{
    std::printf("  %-34s", label);
    std::printf(format, listener);
    std::printf(format, reference);
    std::printf("\n");
}

void printComparison(const Side<loopback::Latencies> &bridgeOne, const Side<loopback::Latencies> &referenceOne,
                     const Side<loopback::Throughput> &bridgeMany, const Side<loopback::Throughput> &referenceMany)
{
    const loopback::Latencies one = medianByRate(bridgeOne.rounds);
    const loopback::Latencies oneReference = medianByRate(referenceOne.rounds);
    const loopback::Throughput many = medianByRate(bridgeMany.rounds);
    const loopback::Throughput manyReference = medianByRate(referenceMany.rounds);

    std::printf("  1 connection, one request at a time (median of %d rounds of at most %d)\n", Rounds,
                SingleRoundTrips);
    std::printf("  %-34s%12s%12s%8s   %s\n", "", "listener", "reference", "ratio", "goal");
    std::printf("  %-34s%12.0f%12.0f%8.2f   >= 0.70\n", "round trips per second", one.roundTripsPerSecond,
                oneReference.roundTripsPerSecond, one.roundTripsPerSecond / oneReference.roundTripsPerSecond);
    printRow("latency p50 (us)", one.p50Micros, oneReference.p50Micros);
    printRow("latency p99 (us)", one.p99Micros, oneReference.p99Micros);
    printRow("server CPU per round trip (us)", bridgeOne.cpuMicrosPerRoundTrip(),
             referenceOne.cpuMicrosPerRoundTrip(), "%12.2f");

    std::printf("  %d connections, one request outstanding on each (median of %d rounds)\n", ManyConnections,
                Rounds);
    std::printf("  %-34s%12.0f%12.0f%8.2f   >= 0.70\n", "round trips per second", many.roundTripsPerSecond,
                manyReference.roundTripsPerSecond, many.roundTripsPerSecond / manyReference.roundTripsPerSecond);
    printRow("server CPU per round trip (us)", bridgeMany.cpuMicrosPerRoundTrip(),
             referenceMany.cpuMicrosPerRoundTrip(), "%12.2f");
}

// The listener's connections open with handshake (none: raw); the reference
// echoes the same request bytes on a plain connection.
void compareWithReference(const char *title, const std::string &handshake, const std::string &request)
{
    quint16 port = 0;
    BridgeListener listener(lorvane::BridgeRole::Launcher, port);
    listener.start();
    EchoServer reference;

    Side<loopback::Latencies> bridgeOne{ListenerThread}, referenceOne{EchoServer::ThreadName};
    Side<loopback::Throughput> bridgeMany{ListenerThread}, referenceMany{EchoServer::ThreadName};
    for (int round = 0; round < Rounds; ++round) {
        bridgeOne.run([&] {
            return loopback::measureOne(listener.port(), handshake, request, SingleRoundTrips, SingleLimit);
        });
        referenceOne.run([&] {
            return loopback::measureOne(reference.port(), {}, request, SingleRoundTrips, SingleLimit);
        });
        bridgeMany.run([&] {
            return loopback::measureMany(listener.port(), handshake, request, ManyConnections, ManySpan);
        });
        referenceMany.run([&] {
            return loopback::measureMany(reference.port(), {}, request, ManyConnections, ManySpan);
        });
    }
    std::printf("%s\n", title);
    printComparison(bridgeOne, referenceOne, bridgeMany, referenceMany);
    std::printf("\n");
    listener.stop();
}

void measureIdle(const std::string &check)
{
    quint16 port = 0;
    BridgeListener listener(lorvane::BridgeRole::Launcher, port);
    listener.start();
    const long residentBefore = threadstats::residentBytes();

    std::vector<int> fds;
    for (int i = 0; i < IdleConnections; ++i)
        fds.push_back(loopback::connectTo(listener.port()));
    // The count on the last connection proves every one is accepted and held.
    const std::string expected = "count:" + std::to_string(IdleConnections);
    if (!loopback::roundTrip(fds.back(), check, expected.size())) {
        std::printf("idle: the listener dropped a connection\n");
        return;
    }
    const long residentAfter = threadstats::residentBytes();

    const double cpuBefore = threadstats::cpuSeconds(ListenerThread);
    std::this_thread::sleep_for(IdleSpan);
    const double cpuAfter = threadstats::cpuSeconds(ListenerThread);

    const double seconds = std::chrono::duration<double>(IdleSpan).count();
    std::printf("%d idle raw connections held for %.0f s\n", IdleConnections, seconds);
    std::printf("  %-34s%10.3f %%     goal < 1 %%\n", "listener CPU, share of one core",
                100.0 * (cpuAfter - cpuBefore) / seconds);
    std::printf("  %-34s%10.1f KiB   goal < 20 KiB\n", "listener memory per connection",
                double(residentAfter - residentBefore) / IdleConnections / 1024.0);

    for (int fd : fds)
        close(fd);
    listener.stop();
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Every closed connection writes a debug line; the figures are the output here.
    QLoggingCategory::setFilterRules(QStringLiteral("lorvane.*.info=false"));
    raiseFileLimit(2 * IdleConnections + 256);

    const std::string check = utf16le("check");
    std::printf("bench-bridge: \"check\" over loopback; reference = epoll echo server of the same bytes\n\n");
    compareWithReference("Raw connections, \"check\" as UTF-16LE", {}, check);
    compareWithReference("WebSockets, \"check\" as a masked text message", WebSocketHandshake,
                         maskedTextFrame("check"));
    measureIdle(check);
    return 0;
}
