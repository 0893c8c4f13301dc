#include "documents/module.h"

namespace tavelorn {

void registerDocuments(Registry&) {}

} // namespace tavelorn
