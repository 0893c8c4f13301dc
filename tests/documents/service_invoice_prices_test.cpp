// The prices at which an invoice takes a service intervention's items: anew for the types whose row says so,
// as the intervention had them for the others, and as they were for all under FADLETYPU.

#include "core/context/session.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/filling/invoice_items.h"
#include "documents/filling/item_target.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/sztypy.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

struct ServiceInvoicePrices : BooksTest {
    ServiceInvoicePrices() {
        session().setCurrentUnit("SZ", "01");
        books.write("FP", {{"A1", 20, 60}, {"A2", 20, 60}});
        books.addSalePrice("A1", 150);
        books.addSalePrice("A2", 170);
        Cursor types = books.unitOf(DocumentNumber("SZ0100000000")).open(sztypy::table, "typ");
        for ([[maybe_unused]] const Record& type : types.all())
            types.remove();
        // Both types are invoiced on FV01; only OPRAVA is priced anew there.
        GuardedTransaction transaction(firm.database());
        for (const auto& [typ, reprices] : {std::pair{"OPRAVA", true}, {"ZARUKA", false}})
            MainIns(types, types.newRecord().set({{sztypy::typ, typ},
                                                  {sztypy::fmodul, "FV"},
                                                  {sztypy::fjednno, "01"},
                                                  {sztypy::fprepcenu, reprices}}));
        transaction.commit();
        done = books.write("SZ",
                           {{"A1", 2, 100, "01", {}, {}, {}, {{skpzhb::skp, "OPRAVA"}}},
                            {"A2", 1, 100, "01", {}, {}, {}, {{skpzhb::skp, "ZARUKA"}}}},
                           {.fields = {{sypohb::fdoklad, "OPRAVA"}}});
        books.permit(done);
    }

    /// "A1 150" for each item that the invoice takes, with its unit price.
    QStringList invoiced() {
        EditedDocument invoice(books.unit("FV"));
        const Record from = books.header(done);
        invoice.header().set({{sypohb::prkod, from[sypohb::prkod]},
                              {sypohb::prno, from[sypohb::prno]},
                              {sypohb::vystdat, session().gdatum},
                              {sypohb::phdat, session().gdatum},
                              {sypohb::odoklad, done}});
        invoice.newCopies();
        ItemTarget target(invoice);
        PLNUCDOKL(target, done);
        QStringList items;
        for (const Record& row : invoice.items().clone().all())
            items << row[skuchb::kod] + " " + row[skuchb::djcena].toString(0);
        return items;
    }

    DocumentNumber done;
};

// Sold on the intervention at 100 a piece, A1 as OPRAVA and A2 as ZARUKA; the price list has A1 at 150 and
// A2 at 170. The invoice takes A1 at 150, its type priced anew, and A2 at 100; under FADLETYPU both at 100.
TEST_F(ServiceInvoicePrices, OnlyTheTypesThatSayItArePricedAnew) {
    EXPECT_EQ(invoiced(), (QStringList{"A1 150", "A2 100"}));
    firm.set("FADLETYPU", true, {.module = "SZ", .unit = "01"});
    EXPECT_EQ(invoiced(), (QStringList{"A1 100", "A2 100"}));
}

} // namespace
} // namespace tavelorn
