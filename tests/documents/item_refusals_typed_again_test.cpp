// Item fields of an issued invoice worked at the keys: a value that a field refuses keeps the focus there and
// is refused again when it is typed once more, and the bounds of the checks are where the rules put them.

#include "core/messages.h"
#include "documents/fields/items/identity_fields.h"
#include "documents/fields/items/price_fields.h"
#include "documents/fields/items/quantity_field.h"
#include "documents/fields/items/term_fields.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "items_fixture.h"
#include "windows_test_set.h"

namespace tavelorn {
namespace {

using namespace skuchb;

/// An issued invoice to ALFA, and a sale of A1, which was bought at 50, in an item window of the given
/// fields.
class ItemsAtTheKeys : public WindowsTest {
protected:
    ItemsAtTheKeys() {
        books.write("FP", {{"A1", 20, 50}});
        document_ = std::make_unique<EditedDocument>(books.unit("FV"));
        document().windowName = "FV0100000000";
        document().editace = true;
        document().newCopies();
        document().header().set({{sypohb::prno, document().unit().partnerUnit()},
                                 {sypohb::prkod, "ALFA"},
                                 {sypohb::mena, document().unit().homeCurrency()},
                                 {sypohb::kurzmn, 1},
                                 {sypohb::vystdat, Date(2026, 3, 2)},
                                 {sypohb::phdat, Date(2026, 3, 2)}});
        line = document().items().newRecord();
        line.set({{cislouc, document().nextItemKey()},
                  {typ, "SK"},
                  {kod, "A1"},
                  {lokace, "01"},
                  {skstr, false},
                  {ucstr, false},
                  {mnoz, 1},
                  {djcena, 100},
                  {dphkod, "T21"},
                  {dcena, 121},
                  {dcenadph, 21},
                  {cena, 121},
                  {cenadph, 21}});
    }

    /// The item window over `line`; `stored` makes it an item that the document has saved already.
    void open(Layout fields, bool stored = false) {
        openDetail([this, fields, stored](DetailsTestDocument& window) {
            auto items = window.createDetail<TestItemWindow>("polobj", document(), line, fields);
            if (stored)
                items->itemEntry().aktpol = line[cislouc];
            item = items.get();
            items->show();
        });
    }

    QString told() { return user.notices().isEmpty() ? QString() : user.notices().last(); }

    Record line;
    TestItemWindow* item = nullptr;
};

// Worked by hand: a stored item of 5 may not turn into a return; -5 is refused with POLOZKY 12 however often
// it is typed, while 3 keeps the sign.
TEST_F(ItemsAtTheKeys, AStoredItemsSignIsRefusedEachTimeItIsTyped) {
    line.set(mnoz, 5);
    open(Form{{"Množství", field<polmnoz>(mnoz)}, {"Popis", field(popis)}}, true);
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        user.type("mnoz", "-5").press("TAB");
        EXPECT_EQ(told(), messageText("POLOZKY", 12));
        EXPECT_EQ(user.focus(), "mnoz");
        EXPECT_EQ(item->record()[mnoz], -5_d) << "the typed value stays until the field is entered again";
    }
    user.type("mnoz", "3").press("TAB");
    EXPECT_EQ(user.focus(), "popis");
    EXPECT_EQ(item->record()[mnoz], 3_d);
    EXPECT_EQ(item->record()[dcena], 363_d) << "3 × 100 with 21 % VAT";
}

// Worked by hand: a negative unit price is refused with POLOZKY 18 each time; 0 is not negative.
TEST_F(ItemsAtTheKeys, ANegativeUnitPriceIsRefusedEachTimeItIsTyped) {
    open(Form{{"Cena", field<poldjcena>(djcena)}, {"Popis", field(popis)}});
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        user.type("djcena", "-1").press("TAB");
        EXPECT_EQ(told(), messageText("POLOZKY", 18));
        EXPECT_EQ(user.focus(), "djcena");
    }
    user.type("djcena", "0").press("TAB");
    EXPECT_EQ(user.focus(), "popis");
    EXPECT_EQ(item->record()[dcena], 0_d);
}

// Worked by hand: A1 stands at 50 in stock; with the item's discount of 10 % a unit price of 55.56 nets
// 50.004, not below 50: nothing is told; 55.55 nets 49.995: POLOZKY 20 is told and the price taken, or,
// under NADCENOU of module SK, refused each time it is typed.
TEST_F(ItemsAtTheKeys, ASaleBelowTheStockPriceIsMeasuredAfterTheDiscount) {
    line.set(sleva, 10);
    open(Form{{"Cena", field<poldjcena>(djcena)}, {"Popis", field(popis)}});
    user.type("djcena", "55,56").press("TAB");
    EXPECT_TRUE(user.notices().isEmpty()) << user.notices().join('\n').toStdString();
    EXPECT_EQ(user.focus(), "popis");

    user.type("djcena", "55,55").press("TAB");
    EXPECT_EQ(told(), messageText("POLOZKY", 20));
    EXPECT_EQ(user.focus(), "popis") << "only told";

    firm.set("NADCENOU", true, {"SK"});
    for (const char* price : {"55,54", "55,54"}) {
        user.type("djcena", price).press("TAB");
        EXPECT_EQ(told(), messageText("POLOZKY", 20));
        EXPECT_EQ(user.focus(), "djcena");
    }
}

// Worked by hand: 1 × 100 at 21 %: a discount of 100 % leaves a line of 0; one of 150 % is not refused and
// turns the line over: net -50.00, VAT -10.50, -60.50 in all.
TEST_F(ItemsAtTheKeys, AnyDiscountIsPricedEvenBeyondTheWhole) {
    open(Form{{"Sleva", field<polsleva>(sleva)}, {"Popis", field(popis)}});
    user.type("sleva", "100").press("TAB");
    EXPECT_EQ(item->record()[dcena], 0_d);
    EXPECT_EQ(item->record()[dcenadph], 0_d);
    user.type("sleva", "150").press("TAB");
    EXPECT_EQ(user.focus(), "popis");
    EXPECT_EQ(item->record()[dcena], -60.5_d);
    EXPECT_EQ(item->record()[dcenadph], -10.5_d);
}

// Worked by hand: the extra cost of a received stock line (both sides set) is its stock value less its net
// price: none while the stock value is 0; typed as 30 on a net price of 100 it makes the stock value 130;
// a sale line shows 0 and cannot be typed.
TEST_F(ItemsAtTheKeys, TheExtraCostOfAReceivedLineStandsBesideItsNetPrice) {
    line.set({{skstr, true}, {ucstr, true}, {skcena, 0}});
    open(Form{{"Vedlejší náklady", make<poldn>().named("dn")}, {"Popis", field(popis)}});
    EXPECT_EQ(user.text("dn"), "0,00");
    user.type("dn", "30").press("TAB");
    EXPECT_EQ(item->record()[skcena], 130_d);
    EXPECT_EQ(user.text("dn"), "30,00");
    user.closeWindow();
}

TEST_F(ItemsAtTheKeys, ASaleLineHasNoExtraCost) {
    line.set(skcena, 80);
    open(Form{{"Vedlejší náklady", make<poldn>().named("dn")}, {"Popis", field(popis)}});
    EXPECT_EQ(user.text("dn"), "0,00");
    EXPECT_FALSE(user.isEnabled("dn"));
}

TEST_F(ItemsAtTheKeys, TheDescriptionOfACodedItemIsFreeText) {
    open(Form{{"Popis", field<polpopis>(popis)}, {"Kód", field(kod)}});
    user.type("popis", "Cokoli jiného").press("TAB");
    EXPECT_TRUE(user.notices().isEmpty()) << user.notices().join('\n').toStdString();
    EXPECT_EQ(item->record()[kod], "A1");
    EXPECT_EQ(item->record()[popis], "Cokoli jiného");
}

} // namespace
} // namespace tavelorn
