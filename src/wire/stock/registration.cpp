/*
 * Binds the names under which the stock windows are opened to their classes, each with the
 * argument types it is opened with.
 */
#include "wire/stock/registration.h"

#include "platform/formula/registry.h"
#include "wire/charges/charge_window.h"
#include "wire/stock/stock_card_window.h"
#include "wire/stocktaking/stocktaking_window.h"

namespace tavelorn {

void registerWireStock(Registry& names) {
    names.window<qvt03, QString, QString, QString, int>("qvt03");
    names.window<qvt03v, QString>("qvt03v");
    names.window<qvt04, QString>("qvt04");
    names.window<qvt07, QString>("qvt07");
}

} // namespace tavelorn
