#include "ledger/module.h"

#include "core/context/session.h"
#include "ledger/accounting_documentation.h"
#include "ledger/payment_reposting.h"
#include "platform/formula/registry.h"

namespace tavelorn {

void registerLedger(Registry& names) {
    names.routine("DOUCTUJUHRADY", [](const QString& set) { DOUCTUJUHRADY(session().firm(), set); });
    names.routine("UCDOKUMENTACE", &UCDOKUMENTACE);
}

} // namespace tavelorn
