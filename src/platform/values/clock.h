#pragma once

#include "platform/values/date.h"

namespace tavelorn {

/// The only source of the computer's date and time.
class Clock {
public:
    static Date today();
    static DateTime now();
    static int millisecondsOfDay();

    /// For tests: stops the clock at `moment`. The empty moment lets it run again.
    static void set(DateTime moment);
};

} // namespace tavelorn
