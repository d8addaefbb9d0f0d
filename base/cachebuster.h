#pragma once

// The client's own pseudo-random generator for cache-busting numbers: the classic
// 15-bit linear congruential generator, so every platform draws 0..32767 alike
// (glibc's rand() reaches 2^31-1).
namespace lorvane {

class CacheBuster
{
public:
    static constexpr int Max = 32767;

    void seed(unsigned int value) { m_state = value; }
    int next();

private:
    unsigned int m_state = 1;
};

}
