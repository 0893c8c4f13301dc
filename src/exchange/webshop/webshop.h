#pragma once

namespace tavelorn {

class Registry;

/// The web shop's orders from mail and from its database, its registrations, and the export for an outside
/// shop system.
void registerWebShop(Registry& names);

} // namespace tavelorn
