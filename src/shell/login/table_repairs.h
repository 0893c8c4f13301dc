#pragma once

namespace tavelorn {

class Database;

/// Gives six tables of set 01 the fields and keys that older firms lack. One that another process is using
/// waits for a later login.
void repairOlderTables(Database& firm);

} // namespace tavelorn
