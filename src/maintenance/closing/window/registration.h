#pragma once

namespace tavelorn {

class Registry;

/// The closing window and the carry-overs of the records and of the result, which it and the formulas call
/// by these names.
void registerClosingWindow(Registry& names);

} // namespace tavelorn
