#pragma once
#include <cstdint>
#include <thread>

// The reference: one thread, epoll, level-triggered, every byte sent straight
// back. What a bare loopback server costs, without Qt.
class EchoServer
{
public:
    static constexpr const char *ThreadName = "echo-reference";

    EchoServer();
    ~EchoServer();
    EchoServer(const EchoServer &) = delete;
    EchoServer &operator=(const EchoServer &) = delete;

    std::uint16_t port() const { return m_port; }

private:
    void run();

    int m_listener = -1;
    int m_epoll = -1;
    int m_wake = -1;
    std::uint16_t m_port = 0;
    std::thread m_thread;
};
