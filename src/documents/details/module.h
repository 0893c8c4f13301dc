#pragma once

namespace tavelorn {

class Registry;

/// The windows of a document's details and the hooks of their fields.
void registerDetails(Registry& names);

} // namespace tavelorn
