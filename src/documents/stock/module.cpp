/*
 * Ties window names to their classes so that they can be created by name; the types listed with a
 * name are the arguments its window is created with, in that order.
 */
#include "documents/stock/module.h"

#include "documents/stock/generic_document.h"
#include "documents/stock/module_windows.h"
#include "documents/stock/reservation_window.h"
#include "documents/stock/stock_card.h"
#include "documents/stock/stock_lookup.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerStockWindows(Registry& names) {
    // Registered with a function of its own, because its constructor takes one DocumentCall, which
    // is built from the whole argument list.
    names.objectClass("evdoklad01", [](std::span<Value> arguments) {
        return Window::createForName<evdoklad01>(DocumentCall::from(arguments));
    });
    names.window<ucmodul, QString, QString, QString>("ucmodul");
    names.window<skmodul, QString, QString, QString>("skmodul");
    names.window<polstav, QString, QString, QString, bool>("polstav");
    names.window<stav, QString>("stav");
    names.window<zbstav, QString, QString, QString>("zbstav");
    names.window<skreze, QString, QString, QString, Value, Value, QString>("skreze");
}

} // namespace tavelorn
