#include "documents/fields/items/item_identity.h"
#include "documents/fields/items/item_quantity.h"
#include "documents/fields/items/quantity_field.h"
#include "handles/symods.h"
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
