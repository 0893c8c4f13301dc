#pragma once

namespace tavelorn {

class Registry;

/// The service intervention and the claim, their item windows, the service register and its invoicing.
void registerServiceDocuments(Registry& names);

} // namespace tavelorn
