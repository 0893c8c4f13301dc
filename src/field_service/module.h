#pragma once

namespace tavelorn {

class Registry;

/// The service firm's own windows: its partner overviews, its combined register, the work statements and
/// the material consumed at a state, and the customer's hooks.
void registerFieldService(Registry& names);

} // namespace tavelorn
