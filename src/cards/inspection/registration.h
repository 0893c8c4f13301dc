#pragma once

namespace tavelorn {

class Registry;

/// The windows of the inspection line, the sorting of cards and the output check of personalisation.
void registerInspection(Registry& names);

} // namespace tavelorn
