#pragma once

namespace tavelorn {

class Registry;

/// The material planning window `stkorvamat` and its state action `STKORVAMAT`.
void registerPlanning(Registry& names);

} // namespace tavelorn
