#pragma once

namespace tavelorn {

class Registry;

/// Gives commands SELECT: the statement with INTO CURSOR, and `SELECT alias`.
void registerQueries(Registry& names);

} // namespace tavelorn
