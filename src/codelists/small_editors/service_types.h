#pragma once

namespace tavelorn {

class Registry;

/// The editors of the fault and intervention types of service, and of the document-discount types.
void registerServiceTypes(Registry& names);

} // namespace tavelorn
