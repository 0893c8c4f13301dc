#pragma once

namespace tavelorn {

class Registry;

/// The accounting statements: the generator GENUCVYKAZ with its remover RMUCVYKAZ, and the fixed totals
/// SUMROZVZR and SUMVYZZZR of the older statement shapes.
void registerStatements(Registry& names);

} // namespace tavelorn
