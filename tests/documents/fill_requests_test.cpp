/*
 * Fills the items of a new document from an existing document, from a single line or from
 * productions in a given state, and checks what each item carries over. Every test prepares source
 * documents, wraps an edited document in an ItemTarget, calls one of the filling functions and
 * reads the items as text. The expectations cover the chosen goods, location, price and the link
 * back to the source line.
 */
#include "documents/filling/request_items.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

class FillingRequests : public BooksTest {
protected:
    /// A new document of the module with empty copies.
    EditedDocument newDocument(const QString& module, const Changes& header = {}) {
        EditedDocument document(books.unit(module));
        document.header().set({{sypohb::prkod, "ALFA"},
                               {sypohb::prno, document.unit().partnerUnit()},
                               {sypohb::skstr, document.unit().moduleRow()[symods::skstr] == 1},
                               {sypohb::vystdat, session().gdatum},
                               {sypohb::phdat, session().gdatum}});
        // Applied after the defaults, so a test can replace any of them, for instance the partner,
        // or add locations and a tax code.
        document.header().set(header);
        document.newCopies();
        return document;
    }

    /// "A1 2 01" for each item: code, quantity, location.
    static QStringList itemsOf(EditedDocument& document, Field<Decimal> also = skpzhb::dcena) {
        QStringList items;
        for (const Record& row : document.items().clone().all())
            items << row[skpzhb::kod] + " " + row[skpzhb::mnoz].toString() + " " + row[skpzhb::lokace] + " " +
                         row[also].toString(2);
        return items;
    }
};

TEST_F(FillingRequests, ASetGivesItsComponentsAndEachItemLinksBackToItsSource) {
    books.changeUnit("JM", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    books.addItem("SET");
    const DocumentNumber assembly = books.assemble({"SET", 1}, {{"A1", 2}, {"A2", 1}});
    EditedDocument order = newDocument("OV");
    ItemTarget target(order);
    PLNPZDOKL(target, assembly);
    // Two pieces at 1 plus 21% tax give 2.42, and one piece gives 1.21. The set itself does not
    // appear, only its components.
    EXPECT_EQ(itemsOf(order), (QStringList{"A1 2 01 2.42", "A2 1 01 1.21"})) << "unpriced goods cost 1";
    order.items().top();
    EXPECT_EQ(order.items()[skpzhb::aradek], books.lines(assembly)[0][skpzhb::cislopz]);
    EXPECT_TRUE(order.items()[skpzhb::skstr]);
}

TEST_F(FillingRequests, ATransferGivesItsIssuesAndATransferTakesOnlyGoods) {
    books.addWork("W1");
    books.write("FP", {{"A1", 10, 100}});
    const DocumentNumber transfer = books.transfer("01", "02", {{"A1", 3, 0}});
    EditedDocument order = newDocument("OP");
    ItemTarget orderTarget(order);
    PLNPZDOKL(orderTarget, transfer);
    EXPECT_EQ(itemsOf(order), QStringList{"A1 3 01 3.63"});

    // W1 is work, not goods, so it must be missing from the transfer although it stands on the
    // same source document.
    const DocumentNumber sold = books.write("OP", {{"A1", 2, 200}, {"W1", 1, 50}});
    EditedDocument moved = newDocument("SP", {{sypohb::zlokace, "02"}, {sypohb::dolokace, "01"}});
    ItemTarget movedTarget(moved);
    PLNPZDOKL(movedTarget, sold);
    // The quantity is asked for as the fourth field too, hence 2 and 2.00. The location 02 is the
    // zlokace of the new header.
    ASSERT_EQ(itemsOf(moved, skpzhb::mnoz), QStringList{"A1 2 02 2.00"})
        << "from the transfer's own location";
    moved.items().top();
    EXPECT_EQ(moved.items()[skpzhb::cislopr], moved.items()[skpzhb::cislopz]);
}

TEST_F(FillingRequests, KeptPricesAndTheDefaultLevel) {
    const DocumentNumber sold = books.write("OP", {{"A1", 2, 200}});
    firm.set("PUVCENA", true, {"OV"});
    // The level POVO makes the whole quantity land in mnpovo, which the second check on this
    // document reads as 2.00.
    books.changeUnit("OV", {{syjedn::urrez, "POVO"}});
    EditedDocument same = newDocument("OV");
    ItemTarget sameTarget(same);
    PLNPZPOL(sameTarget, books.lines(sold)[0]);
    // The source line is 2 x 200 = 400 without tax, and 400 x 1.21 = 484.
    EXPECT_EQ(itemsOf(same), QStringList{"A1 2 01 484.00"});
    EXPECT_EQ(itemsOf(same, skpzhb::mnpovo), QStringList{"A1 2 01 2.00"});

    EditedDocument other = newDocument("OV", {{sypohb::dphkod, "T12"}});
    ItemTarget otherTarget(other);
    PLNPZPOL(otherTarget, books.lines(sold)[0]);
    // The untaxed 400 is kept and taxed again at 12%: 400 x 1.12 = 448, not the 484 of the source.
    EXPECT_EQ(itemsOf(other), QStringList{"A1 2 01 448.00"})
        << "the price of the source at the document's VAT";
}

TEST_F(FillingRequests, ATransferTakesTheComponentsOfProductionsInAStateOnce) {
    books.changeUnit("VY", {{syjedn::dlvyd, false}, {syjedn::dlprij, false}});
    const auto component = [](const QString& code, const QString& to) {
        return Line{.kod = code,
                    .mnoz = 3,
                    .price = 10,
                    .receipt = false,
                    .fields = {{skpzhb::cillok, to}, {skpzhb::mnobje, 3}}};
    };
    // Only A1 fits on every count: it is in a production in state K and is meant for location 02,
    // where the transfer goes. A2 here goes to 03, and the A2 of the next production goes to 02
    // but is in state N.
    const DocumentNumber ready = books.write("VY", {component("A1", "02"), component("A2", "03")},
                                             {.partner = {}, .fields = {{sypohb::stav, "K"}}});
    books.write("VY", {component("A2", "02")}, {.partner = {}, .fields = {{sypohb::stav, "N"}}});

    EditedDocument transfer = newDocument("SP", {{sypohb::zlokace, "01"}, {sypohb::dolokace, "02"}});
    ItemTarget target(transfer);
    PLNVYKORVA(target, "K", "VY01");
    ASSERT_EQ(itemsOf(transfer, skpzhb::mnoz), QStringList{"A1 3 01 3.00"});
    transfer.items().top();
    EXPECT_EQ(transfer.items()[skpzhb::aradek], books.lines(ready)[0][skpzhb::cislopz]);
}

} // namespace
} // namespace tavelorn
