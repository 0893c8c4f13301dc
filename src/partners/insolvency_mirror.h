#pragma once

#include <QString>

namespace tavelorn {

// The program keeps its own copy of the public insolvency register's feed of events in MAIN\, brought up to
// date at login, so that proceedings of the firms' partners can be looked up without the service.

/// Asks the register for the events after those stored until it has them all, or until a few answers in a row
/// bring nothing new; another process that is doing it already is left to it. Then repeats the warning of the
/// last look-up by company id.
void GENIREJSTRIK();

} // namespace tavelorn
