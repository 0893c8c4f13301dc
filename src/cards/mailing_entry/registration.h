#pragma once

namespace tavelorn {

class Registry;

/// The entry of an order's personalisation and mailing.
void registerMailingEntry(Registry& names);

} // namespace tavelorn
