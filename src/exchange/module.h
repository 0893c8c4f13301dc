#pragma once

namespace tavelorn {

class Registry;

/// The export and import of documents through exchange files, and the register's export of one document.
void registerExchange(Registry& names);

} // namespace tavelorn
