/*
 * Enters the ledger's routines and its one window into the registry under the names by which they
 * are called. The wrappers ask for the session's firm when they run, not when they are registered.
 */
#include "ledger/module.h"

#include "core/context/session.h"
#include "ledger/accounting_documentation.h"
#include "ledger/payment_reposting.h"
#include "ledger/stock/stock_reposting.h"
#include "ledger/vat/settlement_window.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerLedger(Registry& names) {
    names.routine("DOUCTUJUHRADY", [](const QString& set) { DOUCTUJUHRADY(session().firm(), set); });
    names.routine("UCDOKUMENTACE", &UCDOKUMENTACE);
    // The flags come by position and are put into named fields here, so their order is part of the
    // routine's interface.
    names.routine("DouctujSklad", [](const QString& unit, bool inneprepdn, bool inblokchyby, bool indocrohb,
                                     bool inneuctuj, bool inaddlog) {
        return DouctujSklad(session().firm(), unit,
                            {.inneprepdn = inneprepdn,
                             .inblokchyby = inblokchyby,
                             .indocrohb = indocrohb,
                             .inneuctuj = inneuctuj,
                             .inaddlog = inaddlog});
    });
    names.window<odvoddph, QString>("odvoddph");
}

} // namespace tavelorn
