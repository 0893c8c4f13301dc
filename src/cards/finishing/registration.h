#pragma once

namespace tavelorn {

class Registry;

/// The windows of the finished cards: their packing and their personalisation.
void registerFinishing(Registry& names);

} // namespace tavelorn
