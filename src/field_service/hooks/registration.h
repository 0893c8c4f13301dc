#pragma once

namespace tavelorn {

class Registry;

/// Registers KKELMVYKAZ (window), ZDHVCISLO () and KORVAVYKOD (code).
void registerCustomerHooks(Registry& names);

} // namespace tavelorn
