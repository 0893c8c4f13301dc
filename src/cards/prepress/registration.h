#pragma once

namespace tavelorn {

class Registry;

/// The entry of the time spent preparing an order's print data.
void registerPrepress(Registry& names);

} // namespace tavelorn
