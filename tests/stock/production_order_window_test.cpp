#include "core/context/shared_tables.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/sypohb.h"
#include "production_order_fixture.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// What the production order's window and its item window show of an order, and what they make of an order
// that another user took away meanwhile.
class ProductionOrderWindow : public ProductionOrderFixture {
protected:
    /// A new order from the register of the product S1 by its set definition, not yet for a partner.
    void newOrder() {
        user.press("ALT+L");
        user.press("v");
        alt("Nový doklad");
        alt("Výrobek");
        user.retype("kodsest", "S1");
        user.press("TAB");
    }

    /// A saved order of S1 for ALFA: K1 2, K2 1, PRACE 1 and its product.
    DocumentNumber savedOrder() {
        newOrder();
        alt("Zakázka");
        user.retype("prkod", "ALFA");
        user.press("TAB");
        save();
        return last();
    }

    /// Changes the stored item of this code, as another user's program would.
    void changeItem(const DocumentNumber& order, const QString& code, const Changes& changes) {
        Cursor items = books->unit("VY").open(skpzhb::table, "cislopz");
        for (const Record& row : items.startingWith(Prefix{order.text()}))
            if (QString(row[skpzhb::kod]).trimmed() == code && !row[skpzhb::hlav])
                items.update(changes);
    }

    void dismissQuestions() {
        while (user.isAsked(""))
            user.press("ESC");
    }
};

TEST_F(ProductionOrderWindow, ItsTextBoxesTakeTheirWidths) {
    newOrder();
    alt("Zakázka");
    EXPECT_TRUE(user.isReadOnly("odoklad")) << "the linked document is only shown";
    expectBoxesTakeTheirWidths(user, {
                                         {"popis", 200, QString(200, 'k')},
                                         {"nazev", 70, QString(70, 'n'), {}, "Zakázka"},
                                         {"ulice", 70, QString(70, 'u'), {}, "Zakázka"},
                                         {"mesto", 30, QString(30, 'm'), {}, "Zakázka"},
                                         {"prnazev", 70, QString(70, 'n'), {}, "Zakázka"},
                                         {"prulice", 70, QString(70, 'u'), {}, "Zakázka"},
                                         {"prmesto", 30, QString(30, 'm'), {}, "Zakázka"},
                                         {"popsest", 50, QString(50, 'p'), {}, "Výrobek"},
                                     });
}

// An item whose whole quantity came back (mnoz − mnozopr = 0) is no longer an active item: K2's one piece
// returned leaves K1 and PRACE, whether the order is read or edited.
TEST_F(ProductionOrderWindow, AnItemWithNothingLeftIsNotListedReadOrEdited) {
    const DocumentNumber order = savedOrder();
    changeItem(order, "K2", {{skpzhb::mnozopr, Decimal(1)}});
    alt("Detail");
    EXPECT_EQ(user.column("polozky", "Kód"), (QStringList{"K1", "PRACE"})) << "read";
    alt("Výrobek");
    EXPECT_FALSE(user.isVisible("pocetulozeni")) << "a stored order is saved once";
    user.press("CTRL+S");
    EXPECT_EQ(user.column("polozky", "Kód"), (QStringList{"K1", "PRACE"})) << "edited";
    alt("Výrobek");
    EXPECT_FALSE(user.isVisible("pocetulozeni")) << "without ZMENODOKL too";
}

// Both running prices of page "Ostatní" follow PRUBCENA, read anew each time the page is shown.
TEST_F(ProductionOrderWindow, TheRunningPricesFollowTheirRight) {
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held);
        shell.set("PRUBCENA", held, {"VY"});
        newOrder();
        alt("Ostatní");
        EXPECT_EQ(user.isVisible("prubcena"), held);
        EXPECT_EQ(user.isVisible("fdevcastka"), held);
        user.closeWindow();
        while (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
        user.closeWindow();
    }
}

// Another user deleted the order while it was shown to be read. Asking to edit it must not bring it back:
// whatever the window answers, no save writes the order or its items again.
TEST_F(ProductionOrderWindow, AnOrderDeletedMeanwhileIsNotWrittenBack) {
    const DocumentNumber order = savedOrder();
    alt("Detail");
    {
        Cursor items = books->unit("VY").open(skpzhb::table, "cislopz");
        for (const Record& row : items.startingWith(Prefix{order.text()}))
            if (QString(row[skpzhb::cislopz]).startsWith(order.text()))
                items.remove();
        Cursor headers = openHeaders(books->unit("VY"));
        ASSERT_TRUE(headers.seek(order));
        headers.remove();
    }
    user.press("CTRL+S");
    dismissQuestions();
    if (user.isEnabled("popis")) {
        alt("Uložit");
        dismissQuestions();
    }
    Cursor headers = openHeaders(books->unit("VY"));
    EXPECT_FALSE(headers.seek(order)) << "the deleted order was written again";
    EXPECT_THAT(books->lines(order), testing::IsEmpty());
}

// Worked by hand: K1's item is set to 10 pieces, 2 delivered, 3 permitted and 1 reserved, so 10 − (2 + 3 + 1
// + 0) = 4 lie on no level. K1's stock at 01 is 10 with 1 permitted, 2 blocked, 3 reserved and 1 ordered for
// issue: available 10 − 1 − 2 = 7, free 7 − 3 = 4, surplus 4 − 1 = 3.
TEST_F(ProductionOrderWindow, TheItemWindowWorksOutLevelsAndStock) {
    const DocumentNumber order = savedOrder();
    changeItem(order, "K1",
               {{skpzhb::mnoz, Decimal(10)},
                {skpzhb::dodano, Decimal(2)},
                {skpzhb::mnpovo, Decimal(3)},
                {skpzhb::mnreze, Decimal(1)},
                {skpzhb::mnblok, Decimal(0)},
                {skpzhb::mnobje, Decimal(0)}});
    {
        Cursor state = books->unit("SK").open(skstlo::table, "kod");
        ASSERT_TRUE(state.seek(QString("01"), QString("K1")));
        state.update({{skstlo::stav, Decimal(10)},
                      {skstlo::povvyd, Decimal(1)},
                      {skstlo::blkvyd, Decimal(2)},
                      {skstlo::rezvyd, Decimal(3)},
                      {skstlo::objvyd, Decimal(1)}});
    }
    for (const bool crossReference : {false, true}) {
        SCOPED_TRACE(crossReference);
        shell.set("KRIZAK", crossReference, {"VY"});
        alt("Detail");
        user.press("CTRL+S");
        user.pick("polozky", "K1");
        alt("Edituj");
        EXPECT_EQ(user.title(), "Detail položky výroby");
        EXPECT_FALSE(user.isEnabled("typ")) << "a stored item keeps its type";
        EXPECT_FALSE(user.isEnabled("lokace"));
        EXPECT_FALSE(user.isEnabled("kod"));
        EXPECT_FALSE(user.isEnabled("mjedn")) << "only a free item has its own unit";
        EXPECT_TRUE(user.isReadOnly("dcena") || !user.isEnabled("dcena")) << "the line price is only shown";
        user.page("Požadavky");
        EXPECT_EQ(user.text("mnkdisp"), "7");
        EXPECT_EQ(user.text("mnvoln"), "4");
        EXPECT_EQ(user.text("mnnadb"), "3");
        EXPECT_EQ(user.text("mnbez"), "4");
        user.page("Plnění");
        EXPECT_TRUE(user.isReadOnly("dodano") || !user.isEnabled("dodano"));
        EXPECT_TRUE(user.isReadOnly("sklcena") || !user.isEnabled("sklcena"));
        EXPECT_EQ(user.isVisible("krodkaz"), crossReference);
        if (crossReference)
            expectBoxesTakeTheirWidths(user, {{"krodkaz", 20, QString(20, 'x')}});
        user.press("ESC");
        dismissQuestions();
        user.closeWindow();
        while (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }
}

// A free item ("NE") of 5 has its own unit of measure, no stock figures (0, 0, 0), what its levels leave of
// the 5 on no level, and no serial numbers: "S/N" only tells the user so.
TEST_F(ProductionOrderWindow, AFreeItemHasItsUnitNoStockAndNoSerialNumbers) {
    newOrder();
    alt("Zakázka");
    user.retype("prkod", "ALFA");
    user.press("TAB");
    alt("Vlož");
    EXPECT_TRUE(user.isEnabled("typ")) << "a new item chooses its type";
    user.pick("typ", "NE").press("TAB");
    EXPECT_TRUE(user.isEnabled("mjedn"));
    user.retype("kod", "DOPRAVA");
    user.press("TAB");
    user.retype("mnoz", "5");
    user.press("TAB");
    user.page("Požadavky");
    EXPECT_EQ(user.text("mnkdisp"), "0");
    EXPECT_EQ(user.text("mnvoln"), "0");
    EXPECT_EQ(user.text("mnnadb"), "0");
    // A new item's quantity lies on the unit's level for new items, if any; what is on no level is the rest.
    int onLevels = 0;
    for (const char* level : {"mnobje", "mnreze", "mnblok", "mnpovo"})
        onLevels += user.text(level).toInt();
    EXPECT_EQ(user.text("mnbez"), QString::number(5 - onLevels));
    user.click("S/N");
    EXPECT_TRUE(user.isAsked("")) << "the serial numbers of a free item are refused with a message";
    user.press("ESC");
    EXPECT_EQ(user.title(), "Detail položky výroby");
}

} // namespace
} // namespace tavelorn
