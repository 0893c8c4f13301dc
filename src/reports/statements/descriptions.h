#pragma once

namespace tavelorn {

class Registry;

/// What feeds each row of accounting statements, for printing their definitions: GENUCVYKPOPIS for one
/// statement, GENUCVYKAPOPIS for the statements of the selected list, and their remover RMUCVYKPOPIS.
void registerStatementDescriptions(Registry& names);

} // namespace tavelorn
