#pragma once

namespace tavelorn {

class Registry;

/// The hooks of document header fields.
void registerHeaderFields(Registry& names);

} // namespace tavelorn
