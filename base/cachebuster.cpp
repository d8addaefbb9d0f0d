/*
 * Advances the state, then returns its bits 16 to 30.
 */
#include "base/cachebuster.h"

namespace lorvane {

int CacheBuster::next()
{
    m_state = m_state * 1103515245u + 12345u;
    return static_cast<int>((m_state / 65536u) % 32768u);
}

}
