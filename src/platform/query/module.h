#pragma once

namespace tavelorn {

class Registry;

/// Makes SELECT ... FROM ... INTO CURSOR a command. Call it after registerTables().
void registerQueries(Registry& names);

} // namespace tavelorn
