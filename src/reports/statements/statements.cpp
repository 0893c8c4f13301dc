#include "reports/statements/statements.h"

#include "handles/ucvyka.h"
#include "output/generator/report_data.h"
#include "platform/formula/registry.h"
#include "reports/statements/account_totals.h"
#include "reports/statements/descriptions.h"
#include "reports/statements/fixed_totals.h"
#include "reports/statements/monthly_results.h"
#include "reports/statements/posting_text.h"
#include "reports/statements/printed_rows.h"
#include "reports/statements/statement_matrix.h"
#include "reports/statements/vat_selection.h"

#include <optional>

namespace tavelorn {
namespace {

/// The statement `code` of the selected journal: the account totals under DocUcVykaz, left selected and
/// related, and the statement's cells in the public matrix gUcVykaz. Any `cashBasis` flag takes the account
/// totals from the cash-basis journal.
bool GENUCVYKAZ(const QString& code, std::optional<Value> cashBasis) {
    const bool cash = cashBasis && !cashBasis->isEmpty();
    buildAccountTotals(cash);
    computeStatement(code);
    relateByAccount(accountTotalsAlias);
    return true;
}

/// Closes the account totals and the cash-basis journal; the matrix and its date outlive them.
bool RMUCVYKAZ() {
    removeResult(accountTotalsAlias);
    removeResult("DetJuDenik");
    return true;
}

/// The rows of the statement's form, selected for its layout, which prints the matrix beside each.
bool UCVYKRADKY(const QString& code) {
    selectPrintedRows(code);
    return true;
}

bool RMUCVYKRADKY() {
    removeResult(printedRowsAlias);
    return true;
}

} // namespace

void registerStatements(Registry& names) {
    names.routine("GENUCVYKAZ", &GENUCVYKAZ);
    names.routine("RMUCVYKAZ", &RMUCVYKAZ);
    names.routine("UCVYKRADKY", &UCVYKRADKY);
    names.routine("RMUCVYKRADKY", &RMUCVYKRADKY);
    names.routine("SUMROZVZR", [] { return SUMROZVZR(), true; });
    names.routine("SUMVYZZZR", [] { return SUMVYZZZR(), true; });
    registerStatementDescriptions(names);
    registerMonthlyResults(names);
    registerPostingText(names);
    registerVatSelection(names);
}

} // namespace tavelorn
