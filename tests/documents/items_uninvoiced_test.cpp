/*
 * Checks the part of an order item that is not invoiced yet: how its quantity and amounts are
 * derived, and how a typed rest is turned back into the whole item. The invoiced part is the fixed
 * base, and a typed rest is added to it to give the new quantity, net or VAT. The fixture prepares
 * an order with one partly invoiced item, and the EditedItem works directly on that record, so
 * each accepted entry changes what the next one starts from. The last test runs the same rules
 * through window fields, where rights decide which amounts can be typed.
 */
#include "documents/fields/items/item_uninvoiced.h"
#include "documents/fields/items/uninvoiced_fields.h"
#include "handles/skpzhb.h"
#include "items_fixture.h"

namespace tavelorn {
namespace {

using namespace skpzhb;

/// An order of ten pieces at 100, four of them invoiced, opened for editing with its item in a window.
class ItemUninvoiced : public ItemFields {
protected:
    // The item is read only after the invoice is made, so that it carries the invoiced four: 484
    // with VAT, of which 84 is VAT. Setting aktpol marks it as a stored item, whose quantity may
    // not change its sign.
    ItemUninvoiced() {
        books.write("FP", {{"A1", 50, 50}});
        number = books.write("OP", {{"A1", 10, 100}});
        books.invoice(number, {{0, 4}});
        order.windowName = number.text();
        order.setNumber(number);
        order.loadCopies();
        order.editace = true;
        item = books.request(number);
        ordered.aktpol = item[cislopz];
        order.seekItem(item[cislopz]);
    }

    // Enters a rest as the field would: puvodni takes the rest shown before, neuctmnoz the typed
    // one. The old rest must be worked out first, since an entry equal to it counts as no change.
    bool restTyped(Decimal rest) {
        ordered.puvodni = uninvoicedQuantity(item);
        ordered.neuctmnoz = rest;
        return acceptUninvoicedQuantity(ordered);
    }

    // The order of these members matters: ordered is built from order and item, so both must be
    // declared before it.
    DocumentNumber number;
    EditedDocument order{books.unit("OP")};
    Record item;
    EditedItem ordered{order, item};
};

TEST_F(ItemUninvoiced, TheRestsAreWhatIsNotInvoicedYet) {
    EXPECT_EQ(uninvoicedQuantity(item), 6_d);
    EXPECT_EQ(uninvoicedTotal(item), 726_d);
    EXPECT_EQ(uninvoicedNet(item), 600_d);
    EXPECT_EQ(uninvoicedVat(item), 126_d);
    Record credit = item;
    // Only the sign of the ordered quantity is turned, on a copy; the invoiced four still bring
    // the rest towards zero, from -10 to -6.
    credit.set(mnoz, -10);
    EXPECT_EQ(uninvoicedQuantity(credit), -6_d) << "a return is shown negative, and so is its rest";
}

TEST_F(ItemUninvoiced, ATypedRestMakesTheQuantityAndNoRestCutsTheItemBackToItsInvoicedPart) {
    ASSERT_TRUE(restTyped(3));
    EXPECT_EQ(item[mnoz], 7_d) << "the four invoiced and the three typed";
    EXPECT_EQ(item[dcena], 847_d);
    EXPECT_EQ(ordered.puvodni, Value(3_d));

    // neuctmnoz still holds the 3 typed above, and the rest is again 7 - 4 = 3, so old and new are
    // equal.
    ordered.puvodni = uninvoicedQuantity(item);
    EXPECT_TRUE(acceptUninvoicedQuantity(ordered)) << "the rest shown again changes nothing";
    EXPECT_EQ(item[mnoz], 7_d);

    ASSERT_TRUE(restTyped(0));
    EXPECT_EQ(item[mnoz], 4_d);
    EXPECT_EQ(item[dcena], item[ucena]);
    EXPECT_EQ(item[dcenadph], item[ucenadph]);
    EXPECT_EQ(item[cena], item[ucena]) << "an order in the home currency";
    EXPECT_EQ(item[mnpovo], 4_d - item[dodano]);
    EXPECT_EQ(item[mnobje] + item[mnreze] + item[mnblok], 0_d);

    // The invoiced four and -5 would make -1.
    EXPECT_FALSE(restTyped(-5)) << "the quantity would turn negative";
    EXPECT_EQ(lastNotice(), "Znaménko množství uložené položky nelze změnit. Zrušte ji a zadejte novou.");
    EXPECT_EQ(ordered.puvodni, Value(0_d)) << "the rest before the entry";
    EXPECT_EQ(item[mnoz], 4_d) << "and the item as it was before it";
}

TEST_F(ItemUninvoiced, TypedAmountsRebuildTheLineFromItsInvoicedPart) {
    // The base becomes 400 + 0 and its VAT 84, together 484. A rest of 200 then gives 600 + 126 =
    // 726.
    ASSERT_TRUE(acceptUninvoicedNet(ordered, 0));
    EXPECT_EQ(item[dcena] - item[dcenadph], item[ucena] - item[ucenadph]) << "only the invoiced base";
    EXPECT_EQ(item[dcena], 484_d) << "with the VAT on it recomputed";

    ASSERT_TRUE(acceptUninvoicedNet(ordered, 200));
    EXPECT_EQ(item[dcena], 726_d);
    // Here the VAT is 84 + 20 = 104 while the total holds, so the base moves from 600 to 622.
    ASSERT_TRUE(acceptUninvoicedVat(ordered, 20));
    EXPECT_EQ(item[dcenadph], 104_d);
    EXPECT_EQ(item[dcena], 726_d) << "the total stays and its base takes up the change";
    EXPECT_EQ(item[cenadph], 104_d);

    // 400 - 2000 leaves a base of -1600 against a positive quantity. Likewise, a VAT rest of -500
    // below would make 84 - 500 = -416 on a total of 726.
    EXPECT_FALSE(acceptUninvoicedNet(ordered, -2000));
    EXPECT_EQ(lastNotice(), "Cena nemůže být záporná a částka nemůže mít jiné znaménko než množství.");
    item.set(dcena, 726);
    EXPECT_FALSE(acceptUninvoicedVat(ordered, -500));
    EXPECT_EQ(lastNotice(), "DPH nemůže mít jiné znaménko než částka položky.");
}

TEST_F(ItemUninvoiced, TheAmountsCanBeTypedOnlyUnderTheirRights) {
    firm.set("UPRAVADCEN", true, {"OP"});
    documentWindow = Window::create<TestDocumentWindow>(order);
    // The item window edits its own copy of the item, so the results are read from
    // window->record() and not from the fixture's item.
    const auto window =
        documentWindow->createDetail<TestItemWindow>("polobj", order, item,
                                                     Form{{"Nevyfakturováno", field<polneuctmn>("neuctmn")},
                                                          {"Bez DPH", field<polneuctcena>("neuctcena")},
                                                          {"DPH", field<polneuctdph>("neuctdph")},
                                                          {"Celkem", field<polneuctcelk>("neuctcelk")}});
    EXPECT_TRUE(window->control("neuctcena").isEnabled());
    EXPECT_FALSE(window->control("neuctdph").isEnabled());
    EXPECT_FALSE(window->control("neuctcelk").isEnabled());
    EXPECT_EQ(window->control("neuctcelk").value(), Value(726_d));

    window->control("neuctmn").setFocus();
    window->control("neuctmn").change(Decimal(0));
    EXPECT_TRUE(window->focus().step()) << "its hook cuts the item back";
    EXPECT_EQ(window->record()[mnoz], 4_d);
    // The total is a disabled field, yet it follows the quantity: the item is cut to its invoiced
    // 484, which leaves nothing.
    EXPECT_EQ(window->control("neuctcelk").value(), Value(0_d));
}

} // namespace
} // namespace tavelorn
