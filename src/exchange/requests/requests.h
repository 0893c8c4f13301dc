#pragma once

namespace tavelorn {

class Registry;

/// The request checks between installations and the export of requests for an outside ordering system.
void registerRequestExchange(Registry& names);

} // namespace tavelorn
