#include "documents/fields/items/item_identity.h"
#include "documents/fields/items/item_quantity.h"
#include "documents/fields/items/quantity_field.h"
#include "documents/framework/document_opening.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/vkcisl.h"
#include "items_fixture.h"

namespace tavelorn {
namespace {

using namespace skuchb;

class ItemQuantity : public ItemFields {
protected:
    ItemQuantity() {
        books.write("FP", {{"A1", 20, 50}});
        line.set(kod, "A1");
        acceptCode(entry);
        entry.puvodni = line[mnoz];
    }

    bool typed(Decimal quantity) {
        line.set(mnoz, quantity);
        return acceptQuantity(entry);
    }
    /// A stored item entered again: its key and the quantity it had when its field was entered.
    static EditedItem storedEntry(EditedDocument& edited, Record& item) {
        EditedItem entry{edited, item};
        entry.aktpol = item[skpzhb::cislopz];
        entry.puvodni = item[skpzhb::mnoz];
        return entry;
    }
    QString lastNotice() const { return user.notices().isEmpty() ? QString() : user.notices().last(); }
};

TEST_F(ItemQuantity, ANegativeQuantityMakesANewItemAReturnAndAPositiveOneTakesItBack) {
    const bool usual = invoice.unit().moduleRow()[symods::ucstrp];
    line.set(djcena, 100);
    ASSERT_TRUE(typed(-2));
    EXPECT_EQ(line[skstr], !usual);
    EXPECT_EQ(line[ucstr], usual) << "goods turn their stock side";
    EXPECT_LT(line[dcena], 0);
    ASSERT_TRUE(typed(2));
    EXPECT_EQ(line[skstr], usual);
    EXPECT_EQ(line[ucstr], usual);
    EXPECT_GT(line[dcena], 0);
}

// A service whose returns post on the other side turns its accounting side, and keeps its stock side.
TEST_F(ItemQuantity, AReturnedServiceThatPostsOtherwiseTurnsItsAccountingSide) {
    books.addWork("BACK", {{vkcisl::ucdobr, true}});
    const bool usual = invoice.unit().moduleRow()[symods::ucstrp];
    line = newItem("VK");
    line.set(kod, "BACK");
    ASSERT_TRUE(acceptCode(entry));
    entry.puvodni = line[mnoz];
    ASSERT_TRUE(typed(-1));
    EXPECT_EQ(line[ucstr], !usual);
    EXPECT_EQ(line[skstr], usual);
}

// Worked by hand: an order of 10, permitted, 4 of it invoiced and none delivered: lowered to 3 it would be
// less than was invoiced; 4 it may reach.
TEST_F(ItemQuantity, ARequestItemIsNotLoweredBelowWhatWasInvoiced) {
    const DocumentNumber order = books.write("OP", {{"A1", 10, 100}});
    books.permit(order);
    books.invoice(order, {{0, 4}});
    EditedDocument edited(books.unit("OP"));
    ASSERT_TRUE(nactidata(edited, order));
    edited.loadCopies();
    Record item = edited.items().record();
    ASSERT_EQ(item[skpzhb::mnozuc], 4_d);
    ASSERT_EQ(item[skpzhb::dodano], 0_d);
    EditedItem request = storedEntry(edited, item);
    item.set(skpzhb::mnoz, 3);
    EXPECT_FALSE(acceptQuantity(request));
    EXPECT_EQ(lastNotice(), "Množství nemůže být menší než množství již fakturované.");
    item.set(skpzhb::mnoz, 4);
    EXPECT_TRUE(acceptQuantity(request));
}

// Worked by hand: a production order's work W of 5, of which 4 were booked (invoiced and done). Lowered to 3
// it is below what was booked: POLOZKY 15 is told, and the work is kept at 3, done to the extent of its
// quantity; goods of an order are refused the same (the case above).
TEST_F(ItemQuantity, WorkInProductionBelowWhatWasBookedIsToldAndKept) {
    books.addItem("P");
    books.addWork("W");
    const DocumentNumber order = books.write(
        "VY", {{.kod = "P", .mnoz = 2, .receipt = true, .fields = {{skpzhb::hlav, true}}}, {"W", 5, 50}});
    books.permit(order);
    Cursor rows = books.unit("VY").open(skpzhb::table, "cislopz");
    ASSERT_TRUE(rows.seek(books.lines(order).at(1)[skpzhb::cislopz]));
    rows.update({{skpzhb::mnozuc, 4}, {skpzhb::dodano, 4}});
    EditedDocument edited(books.unit("VY"));
    ASSERT_TRUE(nactidata(edited, order));
    edited.loadCopies();
    Cursor copy = edited.items().openAgain();
    Record item;
    for (const Record& row : copy.all())
        if (row[skpzhb::kod].trimmed() == u"W")
            item = row;
    ASSERT_EQ(item[skpzhb::mnozuc], 4_d);
    EditedItem work = storedEntry(edited, item);
    item.set(skpzhb::mnoz, 3);
    EXPECT_TRUE(acceptQuantity(work));
    EXPECT_EQ(lastNotice(), "Množství nemůže být menší než množství již fakturované.");
    EXPECT_EQ(item[skpzhb::mnoz], 3_d);
    EXPECT_EQ(item[skpzhb::dodano], 3_d) << "done to the extent of its quantity";
}

// Worked by hand: the invoices' unit names no level of reservation, so 25 of A1, of which 20 are in stock,
// are let go here; consignment goods K, none of them in stock, are tested all the same.
TEST_F(ItemQuantity, OnlyConsignmentGoodsAreHeldToTheStockWhereTheLevelHoldsNone) {
    ASSERT_EQ(invoice.unit().row()[syjedn::urrez].trimmed(), "");
    EXPECT_TRUE(typed(25));
    books.addItem("K", {{skcisl::komise, true}});
    line = newItem("SK");
    line.set(kod, "K");
    ASSERT_TRUE(acceptCode(entry));
    entry.puvodni = line[mnoz];
    EXPECT_FALSE(typed(5));
    EXPECT_TRUE(lastNotice().startsWith("Volná zásoba na lokaci takové množství nepokryje"))
        << lastNotice().toStdString();
}

TEST_F(ItemQuantity, AStoredItemKeepsItsSign) {
    entry.aktpol = line[cislouc];
    ASSERT_TRUE(typed(5));
    EXPECT_FALSE(typed(-5));
    EXPECT_EQ(lastNotice(), "Znaménko množství uložené položky nelze změnit. Zrušte ji a zadejte novou.");
    line.set(mnoz, 5); // as the field puts it back
    EXPECT_TRUE(typed(3));
}

TEST_F(ItemQuantity, AnUnchangedQuantityIsNotPricedAgain) {
    ASSERT_TRUE(typed(3));
    line.set(djcena, 1);
    ASSERT_TRUE(typed(3));
    EXPECT_EQ(line[djcena], 1_d);
}

TEST_F(ItemQuantity, CorrectionsTakeBackNoMoreThanWasSold) {
    const DocumentNumber sold = books.write("FV", {{"A1", 10, 100}});
    books.credit(sold, {{.line = 0, .mnoz = 6}});
    line.set(oprcislo, books.lines(sold)[0][cislouc]);
    user.expect("Opravy položky by dohromady vrátily víc");
    EXPECT_FALSE(typed(-5)) << "6 and 5 are more than the 10 sold";
    EXPECT_TRUE(typed(-4)) << "they may reach it";
    EXPECT_EQ(correctableRest(invoice.unit(), line, -4), 0_d);
}

TEST_F(ItemQuantity, TheFieldPricesTheItemAndAWorkerInAHurryGoesOnToSave) {
    firm.set("ZRYCHLENI", true, {"FV"});
    line.set(djcena, 100);
    const std::shared_ptr<TestItemWindow> window =
        itemWindow(Column{Form{{"Množství", field<polmnoz>(mnoz)}, {"Popis", field(popis)}},
                          Buttons{button("uloz", "Ulož", [] {})}});
    window->control(mnoz).setFocus();
    window->control(mnoz).change(Decimal(2));
    EXPECT_TRUE(window->focus().step());
    EXPECT_EQ(window->record()[dcena], 242_d);
    EXPECT_EQ(window->focus().current(), window->find<Control>("uloz"));
}

} // namespace
} // namespace tavelorn
