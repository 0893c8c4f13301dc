#pragma once

#include <QStringList>

namespace tavelorn {

struct RandomInputReport {
    int events = 0;
    int menus = 0;    ///< windows opened from the menu bar
    int messages = 0; ///< message boxes answered
    /// Names not built yet that were reached, such as a window layout number that a unit was given.
    int unavailable = 0;
    /// Each names the seed, the event and the last actions before it; ten at most.
    QStringList faults;
    int unreported = 0; ///< faults after the tenth
};

/// Logs in to a firm with partners, goods and an invoice, and sends that many random menu choices, clicks,
/// keys and texts to the program's windows, answering every message box. A seed always gives the same events,
/// so that the first `events` of a longer run are the run with fewer. A failure that reaches the event loop
/// is a fault; a crash ends the process, whose output names the seed, and with RANDOM_INPUT_TRACE set, every
/// event.
RandomInputReport sendRandomInput(unsigned seed, int events);

} // namespace tavelorn
