/*
 * Enters the register windows in the registry under their class names, so that they can be created
 * by name.
 */
#include "documents/registers/module.h"

#include "documents/registers/document_register.h"
#include "documents/registers/partner_register.h"
#include "documents/registers/stock_document_registers.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerRegisters(Registry& names) {
    // The three text types stand for the constructor's arguments, for evmodul the window's name,
    // module and unit in that order; a constructor with other arguments needs its entry changed
    // too.
    names.window<evmodul, QString, QString, QString>("evmodul");
    names.window<evsmodul, QString, QString, QString>("evsmodul");
    names.window<evsjmmodul, QString, QString, QString>("evsjmmodul");
    names.window<evsspmodul, QString, QString, QString>("evsspmodul");
    names.window<evsidmodul, QString, QString, QString>("evsidmodul");
    names.window<evsppmodul, QString, QString, QString>("evsppmodul");
    names.window<evsvymodul, QString, QString, QString>("evsvymodul");
    names.window<evszmodul, QString, QString, QString>("evszmodul");
    names.window<evsumodul, QString, QString, QString>("evsumodul");
    names.window<obmodul, QString, QString, QString>("obmodul");
}

} // namespace tavelorn
