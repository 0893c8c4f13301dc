#include "documents/stock/module.h"

#include "documents/stock/reservation_window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerStockWindows(Registry& names) {
    names.window<skreze, QString, QString, QString, Value, Value, QString>("skreze");
}

} // namespace tavelorn
