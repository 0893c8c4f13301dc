#pragma once

namespace tavelorn {

class Registry;

void registerUi(Registry& names);

} // namespace tavelorn
