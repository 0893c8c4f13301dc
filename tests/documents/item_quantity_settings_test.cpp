// What two settings make of a typed quantity: a price function named for the item type prices the item anew
// for the quantity, and a consignment location lets its free stock cover an issue from another location.

#include "core/messages.h"
#include "documents/fields/items/item_quantity.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "quantity_fixture.h"

namespace tavelorn {
namespace {

struct ItemQuantitySettings : QuantityFixture {};

// A1 has no price category and stands at 100 on the invoice line. With JINAPRCENA of SK naming MOJECENA
// (1 000 plus the quantity), typing 3 prices it at 1 003 and 4 at 1 004; without the setting 3 leaves it at
// 100. A text line of the same code is not priced anew.
TEST_F(ItemQuantitySettings, APriceFunctionOfTheItemTypePricesTheQuantity) {
    registry().routine("MOJECENA",
                       [](std::span<Value> given) { return Value(1000 + given[5].as<Decimal>()); });
    EditedDocument invoice(books.unit("FV"));
    invoice.newCopies();
    invoice.header().set({{sypohb::prkod, "ALFA"}, {sypohb::vystdat, session().gdatum}});
    const auto typed = [&](const QString& typ, Decimal quantity) {
        Record item = invoice.items().newRecord();
        item.set({{skuchb::cislouc, invoice.nextItemKey()},
                  {skuchb::typ, typ},
                  {skuchb::kod, "A1"},
                  {skuchb::lokace, "01"},
                  {skuchb::skstr, false},
                  {skuchb::dphkod, "T21"},
                  {skuchb::djcena, 100}});
        EditedItem entry{invoice, item};
        entry.puvodni = Decimal(0);
        item.set(skuchb::mnoz, quantity);
        EXPECT_TRUE(acceptQuantity(entry)) << typ.toStdString() << " " << quantity.toString().toStdString();
        return item[skuchb::djcena];
    };
    books.write("FP", {{"A1", 20, 50}});
    EXPECT_EQ(typed("SK", 3), 100_d) << "no category, no function";
    firm.set("JINAPRCENA", QString("MOJECENA"), {"SK"});
    EXPECT_EQ(typed("SK", 3), 1003_d);
    EXPECT_EQ(typed("SK", 4), 1004_d);
    EXPECT_EQ(typed("NE", 3), 100_d) << "a text line";
}

// A1 is no consignment goods: 2 in location 01, 5 in location K9. An order of a unit that blocks issues 6
// from 01: without PLNZLOKACE only the 2 count and it is refused with POLOZKY 13; with PLNZLOKACE naming K9
// that location's free stock counts too, 2 + 5 = 7, so 6 passes and 8 is refused. Under KOMISVAR the
// location's own 2 are asked as well: 6 is told POLOZKY 13 and taken, and refused under KOMISBLOK.
TEST_F(ItemQuantitySettings, AConsignmentLocationsStockCoversAnIssue) {
    books.addLocation("K9");
    books.write("FP", {{"A1", 2, 50, "01"}, {"A1", 5, 50, "K9"}});
    const auto line = blockingOrderLine();
    const auto typed = [&](Decimal quantity) { return line->typed(quantity); };
    EXPECT_FALSE(typed(6));
    EXPECT_TRUE(lastNotice().startsWith(notCovered())) << lastNotice().toStdString();
    for (const char* module : {"OP", "SK"})
        firm.set("PLNZLOKACE", QString("K9"), {module});
    const int told = user.notices().size();
    EXPECT_TRUE(typed(6));
    EXPECT_EQ(user.notices().size(), told) << "nothing told: 7 cover 6";
    EXPECT_FALSE(typed(8));
    EXPECT_TRUE(lastNotice().startsWith(notCovered())) << lastNotice().toStdString();

    firm.set("KOMISVAR", true, {"SK"});
    const int before = user.notices().size();
    EXPECT_TRUE(typed(6));
    EXPECT_EQ(user.notices().size(), before + 1);
    EXPECT_TRUE(lastNotice().startsWith(notCovered())) << lastNotice().toStdString();
    firm.set("KOMISBLOK", true, {"SK"});
    EXPECT_FALSE(typed(6));
    EXPECT_TRUE(typed(2)) << "what the location holds itself";
}

} // namespace
} // namespace tavelorn
