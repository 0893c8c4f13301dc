#pragma once

#include "platform/values/record.h"

namespace tavelorn {

/// The rows of SYLUSK that a login name and a password open, in all firms or only in the one given. Neither
/// the case of the name nor its accents count.
std::vector<Record> findUserRows(const QString& loginName, const QString& password, int firm = 0);

/// The message of the group SYSTEM that refuses a login to this row of SYLUSK in its state: blocked, kept out
/// by the exclusive mode, a template of rights, an expired password. 0 when the state lets it in. Every road
/// in (the login window and the exchange server) asks it.
int loginRefusal(const Record& userRow);

/// The template users whose rights a user inherits, nearest first. A chain that turns back ends there.
QStringList templatesOf(const QString& name, int firm);

} // namespace tavelorn
