#pragma once

namespace tavelorn {

class Registry;

/// A part of registerUi().
void registerLaunchers(Registry& names);

} // namespace tavelorn
