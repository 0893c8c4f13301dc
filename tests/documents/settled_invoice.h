#pragma once

#include "core/context/unit.h"
#include "documents/framework/edited_document.h"
#include "handles/skcisl.h"
#include "handles/uckohb.h"
#include "support/bookkeeper.h"

namespace tavelorn {

/// An issued invoice of one of the item at 100, stored and posted; beside it the firm gets the item B0,
/// sold at T0.
inline DocumentNumber soldInvoice(Bookkeeper& books, const QString& kod) {
    books.addItem("B0", {{skcisl::dphprod, "T0"}});
    return books.write("FV", {{kod, 1, 100}});
}

/// The stored invoice as its window edits it again.
inline EditedDocument storedInvoice(Bookkeeper& books, const Unit& unit, const DocumentNumber& sold) {
    EditedDocument invoice(unit);
    invoice.header() = books.header(sold);
    invoice.setNumber(sold);
    invoice.newCopies();
    for (const Record& row : books.lines(sold))
        invoice.items().insert(row);
    invoice.sumTotals();
    return invoice;
}

/// The invoice's VAT lines taken into a VAT settlement.
inline void settleVatLines(const Unit& unit, const DocumentNumber& sold) {
    Cursor journal = unit.open(uckohb::table, "doklad");
    for (bool more = journal.seek(sold); more && journal[uckohb::doklad] == sold; more = journal.next()) {
        if (!journal[uckohb::odkazc].isEmpty())
            journal.update({{uckohb::saldo, DocumentNumber("DP0100000001")}});
    }
}

} // namespace tavelorn
