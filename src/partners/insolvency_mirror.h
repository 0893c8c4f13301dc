#pragma once

#include <QString>

#include <vector>

namespace tavelorn {

// The program keeps its own copy of the public insolvency register's feed of events in MAIN\, brought up to
// date at login, so that proceedings of the firms' partners can be looked up without the service.

/// One event of the register's feed, as it is stored: the id right-aligned to ten characters, the name
/// joined from its titles and parts.
struct RegisterEvent {
    QString id, time, type, typeText, fileMark, personId, name, companyId, role, administrator, personKind,
        appointed;
};

/// The events of one answer of the feed, in their order; a result without an id is passed over.
std::vector<RegisterEvent> readRegisterEvents(QString answer);

/// Asks the register for the events after those stored until it has them all, or until a few answers in a row
/// bring nothing new; another process that is doing it already is left to it. Then repeats the warning of the
/// last look-up by company id.
void GENIREJSTRIK();

} // namespace tavelorn
