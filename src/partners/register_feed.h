#pragma once

#include <QString>

#include <vector>

namespace tavelorn {

/// One event of the register's feed, as it is stored: the id right-aligned to ten characters, the name
/// joined from its titles and parts.
struct RegisterEvent {
    QString id, time, type, typeText, fileMark, personId, name, companyId, role, administrator, personKind,
        appointed;
};

/// The events of one answer of the feed, in their order; a result without an id is passed over.
std::vector<RegisterEvent> readRegisterEvents(QString answer);

} // namespace tavelorn
