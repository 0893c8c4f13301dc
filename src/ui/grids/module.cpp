/*
 * Enters two routines, a window class and a script class in the registry; each creation of hledej
 * by name makes a new object.
 */
#include "ui/grids/module.h"

#include "platform/formula/registry.h"
#include "ui/grids/column_backup.h"
#include "ui/grids/column_chooser.h"
#include "ui/grids/search.h"

namespace tavelorn {

void registerGrids(Registry& names) {
    names.routine("ZALOHA_UDF", &ZALOHA_UDF);
    names.routine("OBNOVA_UDF", &OBNOVA_UDF);
    names.window<winfiltr>("winfiltr");
    names.objectClass("hledej", [] { return Value(std::make_shared<hledej>()); });
}

} // namespace tavelorn
