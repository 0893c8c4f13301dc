// The quantity of an item against what its module, its order and its deliveries allow: a return where the
// module takes none, an invoice item above what its order leaves, and one lowered below what was delivered.

#include "core/messages.h"
#include "documents/fields/items/item_quantity.h"
#include "documents/framework/document_opening.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/variables.h"
#include "quantity_fixture.h"

namespace tavelorn {
namespace {

class QuantityLimits : public QuantityFixture {
protected:
    QuantityLimits() { books.write("FP", {{"A1", 20, 50}}); }

    /// The first item of a stored document, entered again as its window enters it.
    struct Stored {
        explicit Stored(const Unit& unit) : document(unit) {}
        EditedDocument document;
        Record item;
        std::optional<EditedItem> entry;
    };
    std::unique_ptr<Stored> stored(const DocumentNumber& number) {
        auto made = std::make_unique<Stored>(books.unit(number.module()));
        EXPECT_TRUE(nactidata(made->document, number));
        made->document.loadCopies();
        made->item = made->document.items().record();
        made->entry.emplace(made->document, made->item);
        made->entry->aktpol = made->item[skuchb::cislouc];
        made->entry->puvodni = made->item[skuchb::mnoz];
        return made;
    }
};

// Worked by hand: an internal document's direction is chosen on its header (module skstr 2); without
// DOBROPIS a new item of -2 is refused with POLOZKY 11; with it the item becomes a return, its stock side the
// opposite of the header's issue.
TEST_F(QuantityLimits, AReturnOnAnInternalDocumentNeedsDobropis) {
    EditedDocument note(books.unit("ID"));
    note.newCopies();
    note.header().set({{sypohb::skstr, false}, {sypohb::prkod, "ALFA"}, {sypohb::vystdat, session().gdatum}});
    Record item = note.items().newRecord();
    item.set({{skuchb::typ, "SK"},
              {skuchb::kod, "A1"},
              {skuchb::lokace, "01"},
              {skuchb::skstr, false},
              {skuchb::dphkod, "T21"},
              {skuchb::djcena, 100},
              {skuchb::mnoz, -2}});
    EditedItem entry{note, item};
    entry.puvodni = Decimal(0);
    firm.set("DOBROPIS", false, {"ID"});
    EXPECT_FALSE(acceptQuantity(entry));
    EXPECT_EQ(lastNotice(), messageText("POLOZKY", 11));

    firm.set("DOBROPIS", true, {"ID"});
    EXPECT_TRUE(acceptQuantity(entry));
    EXPECT_TRUE(item[skuchb::skstr]) << "a return to stock";
}

// Worked by hand: an order of 10, permitted, invoiced by 4: the invoice's item may rise to 10 − (4 − 4) = 10,
// not to 11 (POLOZKY 16).
TEST_F(QuantityLimits, AnInvoiceItemStaysWithinItsOrder) {
    const DocumentNumber order = books.write("OP", {{"A1", 10, 100}});
    books.permit(order);
    const DocumentNumber invoice = books.invoice(order, {{0, 4}});
    const auto typed = stored(invoice);
    typed->item.set(skuchb::mnoz, 11);
    EXPECT_FALSE(acceptQuantity(*typed->entry));
    EXPECT_EQ(lastNotice(), messageText("POLOZKY", 16));
    typed->item.set(skuchb::mnoz, 10);
    EXPECT_TRUE(acceptQuantity(*typed->entry));
}

// Worked by hand: the invoice of 4 of the order of 10 is open for a correction when another user invoices 5
// more of the order: 10 − (9 − 4) = 5 are left for this item now, so 6 is refused (POLOZKY 16) and 5 taken.
TEST_F(QuantityLimits, AnOrderInvoicedMeanwhileLeavesLessForTheItem) {
    const DocumentNumber order = books.write("OP", {{"A1", 10, 100}});
    books.permit(order);
    const DocumentNumber invoice = books.invoice(order, {{0, 4}});
    const auto typed = stored(invoice);
    books.invoice(order, {{0, 5}});
    ASSERT_EQ(books.request(order)[skpzhb::mnozuc], 9_d);
    typed->item.set(skuchb::mnoz, 6);
    EXPECT_FALSE(acceptQuantity(*typed->entry));
    EXPECT_EQ(lastNotice(), messageText("POLOZKY", 16));
    typed->item.set(skuchb::mnoz, 5);
    EXPECT_TRUE(acceptQuantity(*typed->entry));
}

// Worked by hand: an invoice that delivers at once (dlvyd) has its own request row, delivered 5 of its 5;
// the stored item lowered to 3, below what was delivered, is refused with POLOZKY 54; raised to 6 it is not.
TEST_F(QuantityLimits, AnInvoiceThatDeliveredIsNotLoweredBelowTheDelivery) {
    books.changeUnit("FV", {{syjedn::dlvyd, true}});
    const DocumentNumber invoice = books.write("FV", {{"A1", 5, 100}});
    const auto typed = stored(invoice);
    ASSERT_EQ(QString(typed->item[skuchb::cislopz]).left(2), QString(typed->item[skuchb::cislouc]).left(2));
    typed->item.set(skuchb::mnoz, 3);
    EXPECT_FALSE(acceptQuantity(*typed->entry));
    EXPECT_EQ(lastNotice(), messageText("POLOZKY", 54));
    typed->item.set(skuchb::mnoz, 6);
    EXPECT_TRUE(acceptQuantity(*typed->entry));
}

// Worked by hand: an order of 10 delivered by 6 and invoiced by 6; under HLASSNIZ lowering the invoice's item
// to 5, below the 6 delivered, is told in an information box and taken.
TEST_F(QuantityLimits, UnderHlassnizALowerInvoiceThanDeliveredIsTold) {
    firm.set("HLASSNIZ", true, {"FV"});
    const DocumentNumber order = books.write("OP", {{"A1", 10, 100}});
    books.permit(order);
    books.deliver(order, {{0, 6}});
    const DocumentNumber invoice = books.invoice(order, {{0, 6}});
    ASSERT_EQ(books.request(order)[skpzhb::dodano], 6_d);
    const auto typed = stored(invoice);
    typed->item.set(skuchb::mnoz, 5);
    user.expect("Snížením fakturovaného množství se automaticky nesníží množství dodané.");
    EXPECT_TRUE(acceptQuantity(*typed->entry));
}

// Worked by hand: orders of a unit that blocks what it takes (urrez BLOK) are held to the free stock: of the
// 20 A1 in stock 21 are refused with POLOZKY 13 and 20 taken; after another user's invoice took 5 meanwhile,
// 16 is refused and 15 taken.
TEST_F(QuantityLimits, AnOrderThatBlocksIsHeldToTheFreeStockAsItIsNow) {
    const auto line = blockingOrderLine();
    const auto typed = [&](Decimal quantity) { return line->typed(quantity); };
    EXPECT_FALSE(typed(21));
    EXPECT_TRUE(lastNotice().startsWith(notCovered())) << lastNotice().toStdString();
    EXPECT_TRUE(typed(20));

    books.write("FV", {{"A1", 5, 100}});
    EXPECT_FALSE(typed(16));
    EXPECT_TRUE(lastNotice().startsWith(notCovered())) << lastNotice().toStdString();
    EXPECT_TRUE(typed(15));
}

// Worked by hand: consignment goods K, 2 in stock and 5 permitted to be received: 2 + 5 = 7 cover an issue
// of 4. Under KOMISVAR the location's own free stock, 2, is asked as well: POLOZKY 13 is told and the 4 are
// taken, or refused under KOMISBLOK.
TEST_F(QuantityLimits, ConsignmentGoodsAreAlsoHeldToTheLocationsOwnStock) {
    books.addItem("K", {{skcisl::komise, true}});
    books.write("FP", {{"K", 2, 50}});
    const DocumentNumber incoming = books.write("OV", {{"K", 5, 50}});
    books.permit(incoming);
    ASSERT_EQ(books.state("K")[skstlo::povprij], 5_d);
    EditedDocument invoice(books.unit("FV"));
    invoice.newCopies();
    invoice.header().set({{sypohb::prkod, "ALFA"}, {sypohb::vystdat, session().gdatum}});
    Record item = invoice.items().newRecord();
    item.set({{skuchb::cislouc, invoice.nextItemKey()},
              {skuchb::typ, "SK"},
              {skuchb::kod, "K"},
              {skuchb::lokace, "01"},
              {skuchb::skstr, false},
              {skuchb::dphkod, "T21"},
              {skuchb::djcena, 100}});
    EditedItem entry{invoice, item};
    const auto typed = [&](Decimal quantity) {
        entry.puvodni = Decimal(0);
        item.set(skuchb::mnoz, quantity);
        return acceptQuantity(entry);
    };
    EXPECT_TRUE(typed(4));
    firm.set("KOMISVAR", true, {"SK"});
    EXPECT_TRUE(typed(4));
    EXPECT_TRUE(lastNotice().startsWith(notCovered())) << lastNotice().toStdString();
    firm.set("KOMISBLOK", true, {"SK"});
    EXPECT_FALSE(typed(4));
    EXPECT_TRUE(typed(2)) << "what the location holds itself";
}

} // namespace
} // namespace tavelorn
