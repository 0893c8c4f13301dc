#pragma once

namespace tavelorn {

/// Asks for a text file and saves the user's column settings to it.
void ZALOHA_UDF();
/// Asks for such a file and restores the views that it covers. Their columns that it lacks become hidden.
void OBNOVA_UDF();

} // namespace tavelorn
