#include "core/context/unit.h"
#include "documents/checks/document_vat.h"
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "handles/uckohb.h"
#include "pricing/amounts/vat.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// An issued invoice of A1 at 100 (T21: 21 of VAT), stored and posted, as its window edits it again.
class SettledVatAddedLine : public BooksTest {
protected:
    SettledVatAddedLine()
        : sold((books.addItem("B0", {{skcisl::dphprod, "T0"}}), books.write("FV", {{"A1", 1, 100}}))) {}

    EditedDocument stored() {
        EditedDocument invoice(firm.unit("FV"));
        invoice.header() = books.header(sold);
        invoice.setNumber(sold);
        invoice.newCopies();
        for (const Record& row : books.lines(sold))
            invoice.items().insert(row);
        invoice.sumTotals();
        return invoice;
    }

    /// Its VAT lines taken into a VAT settlement.
    void settle() {
        Cursor journal = firm.unit("FV").open(uckohb::table, "doklad");
        for (bool more = journal.seek(sold); more && journal[uckohb::doklad] == sold; more = journal.next()) {
            if (!journal[uckohb::odkazc].isEmpty())
                journal.update({{uckohb::saldo, DocumentNumber("DP0100000001")}});
        }
    }

    static void addLine(EditedDocument& invoice, const QString& kod, const QString& dphkod, Decimal net) {
        const Decimal vat = ZNDPH(invoice.unit(), net, dphkod).amount;
        Record row = invoice.items().newRecord();
        invoice.addItem(row.set({{skuchb::cislouc, invoice.nextItemKey()},
                                 {skuchb::typ, "SK"},
                                 {skuchb::kod, kod},
                                 {skuchb::dphkod, dphkod},
                                 {skuchb::cena, net + vat},
                                 {skuchb::cenadph, vat},
                                 {skuchb::dcena, net + vat},
                                 {skuchb::dcenadph, vat}}));
    }

    const DocumentNumber sold;
};

// Once its VAT line is settled, a line of 50 more at T0 (a code with an account, so posted) leaves the T21
// line as it was posted (base 100, VAT 21), but the document's base becomes 150 against the 100 posted:
// refused with 3, with ZMENA0DPH too, since the VAT of 21 is not 0. Before the settlement the same line may
// be added.
TEST_F(SettledVatAddedLine, ALineAddedToASettledDocumentChangesItsBase) {
    EditedDocument open = stored();
    addLine(open, "B0", "T0", 50);
    EXPECT_EQ(KONTRDPH(open), 0) << "not settled yet";

    settle();
    for (const bool zeroVatMayChange : {false, true}) {
        firm.set("ZMENA0DPH", zeroVatMayChange, {"FV"});
        EditedDocument added = stored();
        addLine(added, "B0", "T0", 50);
        EXPECT_EQ(KONTRDPH(added), 3) << "ZMENA0DPH " << zeroVatMayChange;
    }
    EditedDocument unchanged = stored();
    EXPECT_EQ(KONTRDPH(unchanged), 0);
}

} // namespace
} // namespace tavelorn
