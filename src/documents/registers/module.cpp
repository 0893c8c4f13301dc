#include "documents/registers/module.h"

#include "documents/registers/document_register.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerRegisters(Registry& names) {
    names.window<evmodul, QString, QString, QString>("evmodul");
}

} // namespace tavelorn
