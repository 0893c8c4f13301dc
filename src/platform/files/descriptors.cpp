/*
 * Waits with poll() on one descriptor against a deadline fixed at the start, so that signals which
 * interrupt the wait do not lengthen it.
 */
#include "platform/files/descriptors.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>

namespace tavelorn {

bool waitForDescriptor(int descriptor, bool forWriting, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd watched{
        .fd = descriptor, .events = static_cast<short>(forWriting ? POLLOUT : POLLIN), .revents = 0};
    for (;;) {
        // The rest is worked out anew each round: of 1000 ms, a signal after 300 leaves about 700.
        // It stops at 0, as a negative value would make poll() wait without end.
        int left = -1;
        if (timeoutMs >= 0)
            left = static_cast<int>(std::max<std::int64_t>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
        const int ready = poll(&watched, 1, left);
        if (ready > 0)
            return true;
        if (ready == 0)
            return false;
        if (errno != EINTR)
            return true;
    }
}

} // namespace tavelorn
