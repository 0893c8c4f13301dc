/*
 * Takes the four passes in a fixed order over one Run, which they share with its unit cache and
 * log, and then reports completion.
 */
#include "ledger/payment_reposting.h"

#include "ledger/reposting_run.h"
#include "platform/forms/prompter.h"

namespace tavelorn {

void DOUCTUJUHRADY(Database& firm, const QString& set) {
    reposting::Run run(firm, set);
    reposting::checkInvoicePayments(run);
    reposting::checkAdvanceUse(run);
    reposting::checkForeignDocuments(run);
    reposting::checkAccountingDocuments(run);
    prompter().clearNotice();
    prompter().ask({"Hotovo.", "Informace", MessageIcon::Information});
}

} // namespace tavelorn
