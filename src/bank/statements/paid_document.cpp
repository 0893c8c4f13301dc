/*
 * Looks up the paid document without writing: a given `named` number returns at once, before the
 * ledger is opened, and otherwise the first `Z` row with a non-empty `saldo` wins.
 */
#include "bank/statements/paid_document.h"

#include "handles/uckohb.h"

namespace tavelorn {

DocumentNumber paidByLine(Database& firm, const DocumentNumber& line, const DocumentNumber& named) {
    if (!named.isEmpty())
        return named;
    const std::optional<Unit> unit = Unit::of(firm, line);
    if (!unit || line.isEmpty())
        return {};
    for (const Record& payment : unit->open(uckohb::table, "doklad").startingWith(line, "Z"))
        if (const DocumentNumber paid(payment[uckohb::saldo]); !paid.isEmpty())
            return paid;
    return {};
}

} // namespace tavelorn
