#pragma once

#include "platform/files/dbf_tables.h"

namespace tavelorn {

// The field layouts of the retail program's files, which it reads by name and type.

std::vector<DbfField> retailHeaderFields();
std::vector<DbfField> retailItemFields();
std::vector<DbfField> retailMasterFields();

} // namespace tavelorn
