#include "ledger/module.h"

#include "core/context/session.h"
#include "ledger/payment_reposting.h"
#include "ledger/vat/settlement_window.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerLedger(Registry& names) {
    names.routine("DOUCTUJUHRADY", [](const QString& set) { DOUCTUJUHRADY(session().firm(), set); });
    names.window<odvoddph, QString>("odvoddph");
}

} // namespace tavelorn
