#pragma once

namespace tavelorn {

class Registry;

/// The mailing windows: the production orders of a received order's mailings and their processing.
void registerMailing(Registry& names);

} // namespace tavelorn
