/*
 * Registers the two dialogs and the transfer routines under the names by which they are called at
 * run time. The string is what a caller uses, so renaming a C++ function does not change it, while
 * changing the string breaks its callers.
 */
#include "codelists/transfer/module.h"

#include "codelists/transfer/export_dialog.h"
#include "codelists/transfer/import_dialog.h"
#include "codelists/transfer/item_imports.h"
#include "codelists/transfer/price_imports.h"
#include "codelists/transfer/procedures.h"
#include "codelists/transfer/set_imports.h"
#include "platform/formula/registry.h"
#include "ui/menus/built_commands.h"

namespace tavelorn {

void registerCodeListTransfer(Registry& names) {
    names.window<expcisl, QString, QString>("expcisl");
    names.window<impcisl, QString, QString>("impcisl");
    names.routine("ExportCiselnik", &ExportCiselnik);
    names.routine("ImportCiselnik", &ImportCiselnik);
    names.routine("UlozCiselnik", &UlozCiselnik);
    names.routine("ImportujVzor", &ImportujVzor);
    declareLauncher("UlozCiselnik", "mainexport");

    names.routine("ImpSkCi",
                  [](const QString& path, const QString& withoutSerials) { ImpSkCi(path, withoutSerials); });
    names.routine("ImpSkCiBezDT", &ImpSkCiBezDT);
    // ImpVkCi() takes only a path. The lambda accepts a second argument and drops it, so that a
    // call with two arguments fits.
    names.routine("ImpVkCi", [](const QString& path, const Value& /*noEffect*/) { ImpVkCi(path); });
    names.routine("ImpCeny", &ImpCeny);
    names.routine("ImpNakCeny", &ImpNakCeny);
    names.routine("Imp", &Imp);
    names.routine("ImpRozkl", &ImpRozkl);
    names.routine("ImpRozklBezDT", &ImpRozklBezDT);
}

} // namespace tavelorn
