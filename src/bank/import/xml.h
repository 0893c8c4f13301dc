#pragma once

#include "bank/import/statement_file.h"

namespace tavelorn::bank {

/// Reads a statement that the bank delivers as an XML document of the OFX statement layout, with the bank's
/// own elements for the Czech payment symbols. The document is read as a stream of tags and values.
int baimrfxml(const QString& path, StatementImport& import);

} // namespace tavelorn::bank
