#pragma once

namespace tavelorn {

class Registry;

/// The service firm's own windows: its partner overviews.
void registerFieldService(Registry& names);

} // namespace tavelorn
