#pragma once

#include "platform/values/value.h"

namespace tavelorn {

class Registry;

// A client of the exchange server writes its requests here and applies the server's answers to its own
// tables. The answers bring the rows as the server stored them, its rules having numbered and derived them,
// so they are written as they come, in the replica mode of the writes: the rules here number nothing and
// derive nothing, and nothing of it enters the change journal.

/// Writes a request file of that type ("CISLAKT", "DOKLSAVE" with the name of the document window, "CISLSAVE"
/// with the name of the code-list editor), or, with `target` 1 and a type "CISLZPR" or "DENIZPR", applies
/// every CISLRET and DENIRET block of the reply `subject`. Each call ends with the units' counters renewed
/// from the headers stored here.
bool GENER_XML(const Value& target, const QString& type, const Value& subject);

void registerServerReplies(Registry& names);

} // namespace tavelorn
