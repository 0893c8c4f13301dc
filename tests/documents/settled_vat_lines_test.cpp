#include "settled_invoice.h"

#include "core/context/unit.h"
#include "documents/checks/document_vat.h"
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "handles/uckohb.h"
#include "platform/storage/store.h"
#include "pricing/amounts/vat.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// An issued invoice of A1 at 100 (T21: 21 of VAT), stored and posted, as its window edits it again.
class SettledVatLines : public BooksTest {
protected:
    SettledVatLines() : sold(soldInvoice(books, "A1")) {}

    EditedDocument stored() { return storedInvoice(books, firm.unit("FV"), sold); }

    /// Its VAT lines taken into a VAT settlement.
    void settle() { settleVatLines(firm.unit("FV"), sold); }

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

    /// A further journal line of the document's T21 on its VAT account 343, settled when `settled`.
    void journalLine(const QString& pricina, Decimal odkazn, Decimal castka, bool settled) {
        Cursor journal = firm.unit("FV").open(uckohb::table, "doklad");
        journal.insert({{uckohb::doklad, sold},
                        {uckohb::pricina, pricina},
                        {uckohb::ucetno, "343"},
                        {uckohb::odkazc, "T21"},
                        {uckohb::odkazn, odkazn},
                        {uckohb::castka, castka},
                        {uckohb::saldo, settled ? DocumentNumber("DP0100000001") : DocumentNumber()}});
    }

    const DocumentNumber sold;
};

// Once its VAT line is settled, a line of 50 more at T0 (a code with an account, so posted) leaves the T21
// line as it was posted (base 100, VAT 21), but the document's base becomes 150 against the 100 posted:
// refused with 3, with ZMENA0DPH too, since the VAT of 21 is not 0. Before the settlement the same line may
// be added.
TEST_F(SettledVatLines, ALineAddedToASettledDocumentChangesItsBase) {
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

// The unchanged settled invoice beside one more line of its T21 (posted base 100, VAT 21 on the line that is
// already there): a payment line (cause Z) is not compared, whatever it holds; a line of cause G is compared
// on its base alone, and only once settled: base 100 passes whatever its VAT, base 90 is refused with 3, and
// base 90 not yet settled passes.
TEST_F(SettledVatLines, EachCauseIsComparedAsItPosts) {
    endsBalanced = false; // the lines are written by hand, without their other side
    settle();
    const struct {
        const char* pricina;
        Decimal odkazn, castka;
        bool settled;
        int result;
    } cases[] = {
        {"Z", 999, 999, true, 0},
        {"G", 100, 5, true, 0},
        {"G", 90, 21, true, 3},
        {"G", 90, 21, false, 0},
    };
    for (const auto& c : cases) {
        journalLine(c.pricina, c.odkazn, c.castka, c.settled);
        EditedDocument unchanged = stored();
        EXPECT_EQ(KONTRDPH(unchanged), c.result)
            << c.pricina << " " << c.odkazn << (c.settled ? " settled" : "");
        Cursor journal = firm.unit("FV").open(uckohb::table, "doklad");
        ASSERT_TRUE(journal.locate([&](const Record& row) {
            return row[uckohb::pricina] == c.pricina && row[uckohb::odkazn] == c.odkazn &&
                   row[uckohb::castka] == c.castka;
        }));
        journal.remove();
    }
}

} // namespace
} // namespace tavelorn
