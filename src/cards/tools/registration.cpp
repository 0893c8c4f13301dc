/*
 * Ties each of the seven stock tools' names to its window class, so that the registry can open a
 * window by name. `korvainvid` is entered with two QString arguments, the other six with one.
 */
#include "cards/tools/registration.h"

#include "cards/tools/consumption_window.h"
#include "cards/tools/dilution_window.h"
#include "cards/tools/overproduction_tool.h"
#include "cards/tools/stock_taking_window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerStockTools(Registry& names) {
    names.window<korvaredeni, QString>("korvaredeni");
    names.window<korvanadpid, QString>("korvanadpid");
    names.window<korvaciplep, QString>("korvaciplep");
    names.window<korvasibarvy, QString>("korvasibarvy");
    names.window<dvinvlatky, QString>("dvinvlatky");
    names.window<korvacilep, QString>("korvacilep");
    names.window<korvainvid, QString, QString>("korvainvid");
}

} // namespace tavelorn
