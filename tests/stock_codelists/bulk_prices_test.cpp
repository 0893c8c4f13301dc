#include "bulk_update_fixture.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skpzhb.h"
#include "handles/skslci.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/ucmeny.h"
#include "handles/vkcisl.h"
#include "handles/vkcsci.h"
#include "handles/vkslci.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/rules.h"
#include "platform/values/clock.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

/// The item list before the administrator, and the bulk updates that its button "Aktualizovat" offers.
struct BulkPrices : BulkUpdateFixture {
    void addPrices(const QString& code, Date from, Decimal first, Decimal second, const Changes& more = {}) {
        Cursor prices = openTable(skcsci::table);
        prices.insert(Record(prices.newRecord())
                          .set({{skcsci::kod, code},
                                {skcsci::platiod, from},
                                {skcsci::cena1, first},
                                {skcsci::cena2, second}})
                          .set(more));
    }
    /// A line of an invoice of the module that takes goods in (FP) or gives them out (FV).
    void addLine(const QString& module, const QString& code, Date day, Decimal quantity, Decimal gross,
                 Decimal vat) {
        rules::clear(); // so that a line needs no document
        Cursor lines = openTable(skuchb::table);
        lines.insert(
            Record(lines.newRecord())
                .set({{skuchb::cislouc, (module + "01" + day.toKey()).leftJustified(12, '0') + "0001"},
                      {skuchb::typ, "SK"},
                      {skuchb::kod, code},
                      {skuchb::datusk, day},
                      {skuchb::skstr, module == u"FP"},
                      {skuchb::mnoz, quantity},
                      {skuchb::cena, gross},
                      {skuchb::cenadph, vat},
                      {skuchb::dcena, gross},
                      {skuchb::dcenadph, vat}}));
    }
    Decimal purchasePrice(const QString& code) {
        Cursor items = openTable(skcisl::table, "kod");
        items.seek(code);
        return items[skcisl::acena];
    }
    /// A row of the goods' discount list, in force from 1 January 2025.
    static void addDiscounts(const QString& code, Decimal first, Decimal second, Decimal third = 0) {
        openTable(skslci::table)
            .insert(Changes{{skslci::kod, code},
                            {skslci::platiod, Date(2025, 1, 1)},
                            {skslci::sleva1, first},
                            {skslci::sleva2, second},
                            {skslci::sleva3, third}});
    }
    /// The discount rows of an item as "from: level 1 / level 2 / level 3", oldest first.
    std::vector<std::string> discounts(const QString& code) {
        std::vector<std::string> rows;
        Cursor list = openTable(skslci::table, "kod");
        for (const Record& row : list.startingWith(code))
            rows.push_back(QString("%1: %2 / %3 / %4")
                               .arg(row[skslci::platiod].toKey(), row[skslci::sleva1].toString(2),
                                    row[skslci::sleva2].toString(2), row[skslci::sleva3].toString(2))
                               .toStdString());
        return rows;
    }
    DateTime changed(const QString& code) {
        Cursor items = openTable(skcisl::table, "kod");
        items.seek(code);
        return items[skcisl::datopra];
    }
    User& openUpdate(const QString& prompt) {
        return user.choose("Číselníky", "Skladové", "Číselník zboží").click("Aktualizovat").choose(prompt);
    }

    const Date today = session().gdatum;
};

/// Five per cent more, to whole crowns, from the prices in force on the working date; rows that begin later
/// and cancelled rows are not taken, and the rows that were there stay as they were.
TEST_F(BulkPrices, APercentageRaiseWritesANewRowFromTheWorkingDate) {
    addItem("A");
    addItem("B");
    addItem("C");
    addPrices("A", Date(2025, 1, 1), 123.40_d, 99.50_d);
    addPrices("A", Date(2099, 1, 1), 500, 500);
    addPrices("B", Date(2025, 1, 1), 10, 20);
    addPrices("B", Date(2025, 6, 1), 1000, 1000, {{skcsci::zruseno, true}});
    addPrices("C", Date(2099, 1, 1), 40, 40);

    openUpdate("Aktualizace prodejních cen");
    EXPECT_EQ(user.title(), "Aktualizace prodejních cena");
    user.check("proc.koef1").type("proc.zmena1", "5").pick("zpzao", "1").click("Aktualizovat");

    const QString day = today.toKey();
    EXPECT_THAT(prices("A"),
                ElementsAre("20250101: 123.40 / 99.50", (day + ": 130.00 / 100.00").toStdString(),
                            "20990101: 500.00 / 500.00"))
        << "123.40 × 1.05 = 129.57, and the unchanged 99.50 is rounded too";
    EXPECT_THAT(prices("B"), ElementsAre("20250101: 10.00 / 20.00", "20250601: 1000.00 / 1000.00",
                                         (day + ": 11.00 / 20.00").toStdString()));
    EXPECT_THAT(prices("C"), ElementsAre("20990101: 40.00 / 40.00")) << "nothing in force, nothing written";
    EXPECT_EQ(changed("A").date(), Date(2026, 12, 29));
    EXPECT_TRUE(changed("C").isEmpty());
}

/// The items that the list shows, whatever the code typed in the update; without the list's selection, the
/// items whose code begins with the typed one. Every level is rounded to the step, changed or not.
TEST_F(BulkPrices, TheScopeIsTheListsSelectionOrTheTypedCode) {
    for (const char* code : {"A", "AB", "B", "BC"}) {
        addItem(code);
        addPrices(code, Date(2025, 1, 1), 123.45_d, 5);
    }
    const std::string day = today.toKey().toStdString();
    const std::string old = "20250101: 123.45 / 5.00";

    user.choose("Číselníky", "Skladové", "Číselník zboží").check("bykodu").type("kod", "B").press("TAB");
    user.click("Aktualizovat").choose("Aktualizace prodejních cen");
    user.check("ikod").type("kod", "A").pick("zpzao", "10").click("Aktualizovat");
    EXPECT_THAT(prices("A"), ElementsAre(old));
    EXPECT_THAT(prices("BC"), ElementsAre(old, day + ": 120.00 / 10.00"));

    user.click("Aktualizovat").choose("Aktualizace prodejních cen");
    user.check("iakt", false).check("ikod").type("kod", "A").click("Aktualizovat");
    EXPECT_THAT(prices("AB"), ElementsAre(old, day + ": 123.45 / 5.00"));
    EXPECT_THAT(prices("B"), ElementsAre(old, day + ": 120.00 / 10.00"));
}

/// Home prices from the euro ones: the ticked levels converted at the typed rate, and an unticked level kept
/// where the home row has it, else converted too.
TEST_F(BulkPrices, PricesDerivedFromAnotherCurrencyAreConverted) {
    addItem("A");
    addPrices("A", Date(2025, 1, 1), 50, 0, {{skcsci::cena3, 7}});
    addPrices("A", Date(2025, 1, 1), 10, 4, {{skcsci::mena, "EUR"}, {skcsci::cena3, 2}});

    openUpdate("Aktualizace prodejních cen").click("Vypočítat z ceny");
    user.check("cena.koef1")
        .type("cena.zmena1", "10")
        .check("jinamena")
        .type("jmena", "EUR")
        .type("jkurz", "25");
    user.click("Aktualizovat");

    Cursor list = openTable(skcsci::table, "kod");
    list.seek("A", QString(), QString(), today);
    EXPECT_EQ(list[skcsci::cena1], 275) << "10 + 10 % = 11 euro";
    EXPECT_EQ(list[skcsci::cena2], 100);
    EXPECT_EQ(list[skcsci::cena3], 7);
}

/// A foreign currency takes only rows of its own; a level cut by the whole of itself is 0; a second run on
/// the same date adds a second row and leaves the first.
TEST_F(BulkPrices, APercentageChangeKeepsToItsCurrencyAndAddsARowEachRun) {
    addItem("A");
    addPrices("A", Date(2025, 1, 1), 123.45_d, 5);
    openUpdate("Aktualizace prodejních cen").type("skmena", "EUR").check("proc.koef1").click("Aktualizovat");
    EXPECT_THAT(prices("A"), ElementsAre("20250101: 123.45 / 5.00")) << "no row in euro";
    EXPECT_TRUE(changed("A").isEmpty());

    const std::string cut = today.toKey().toStdString() + ": 0.00 / 5.00";
    for (int run = 0; run < 2; ++run)
        openUpdate("Aktualizace prodejních cen")
            .check("proc.koef1")
            .type("proc.zmena1", "-100")
            .click("Aktualizovat");
    EXPECT_THAT(prices("A"), ElementsAre("20250101: 123.45 / 5.00", cut, cut));
}

/// The base level with its own change, the others from it; an unticked level comes over as it was.
TEST_F(BulkPrices, LevelsDerivedFromABaseLevelFollowItsRoundedValue) {
    addItem("A");
    addPrices("A", Date(2025, 1, 1), 10, 7.777_d, {{skcsci::cena3, 100.004_d}});
    openUpdate("Aktualizace prodejních cen").click("Vypočítat z ceny").type("zcena", "3");
    user.check("cena.koef3").type("cena.zmena3", "10").check("cena.koef1").type("cena.zmena1", "20");
    user.click("Aktualizovat");
    Cursor list = openTable(skcsci::table, "kod");
    ASSERT_TRUE(list.seek("A", QString(), QString(), today));
    EXPECT_EQ(list[skcsci::cena3], 110) << "100.004 × 1.1 = 110.0044";
    EXPECT_EQ(list[skcsci::cena1], 132);
    EXPECT_EQ(list[skcsci::cena2], 7.777_d);
}

/// No level ticked still writes a row of zeros; a receipt of no quantity gives no base; in the home currency
/// the box for home prices, ticked while a foreign one was chosen, adds no second row.
TEST_F(BulkPrices, PricesFromThePurchaseWithoutLevelsOrQuantity) {
    addItem("A");
    addItem("B");
    addItem("C", {{skcisl::acena, 50}});
    addLine("FP", "A", Date(2025, 3, 10), 0, 242, 42);
    addLine("FP", "B", Date(2025, 3, 10), 2, 242, 42);

    openUpdate("Aktualizace prodejních cen").click("Vypočítat z posl.nákup.ceny").type("skmena", "EUR");
    user.check("prepocet")
        .type("skmena", "")
        .check("cislnakup")
        .check("nakup.koef1")
        .type("nakup.zmena1", "10");
    user.click("Aktualizovat");
    const std::string day = today.toKey().toStdString();
    EXPECT_THAT(prices("A"), ElementsAre());
    EXPECT_THAT(prices("B"), ElementsAre(day + ": 110.00 / 0.00"));
    EXPECT_THAT(prices("C"), ElementsAre(day + ": 55.00 / 0.00"));

    openUpdate("Aktualizace prodejních cen").click("Vypočítat z posl.nákup.ceny").click("Aktualizovat");
    EXPECT_THAT(prices("B"), ElementsAre(day + ": 110.00 / 0.00", day + ": 0.00 / 0.00"));
}

/// From the last receipt of an invoice of received goods: its net unit price plus the margins of the ticked
/// levels; a later sale and an earlier purchase are passed over, and levels left unticked stay 0.
TEST_F(BulkPrices, PricesFromTheLastPurchaseAddTheMarginsOfTheTickedLevels) {
    addItem("A");
    addItem("B");
    addLine("FP", "A", Date(2025, 1, 10), 2, 242, 42);
    addLine("FP", "A", Date(2025, 3, 10), 4, 484, 84);
    addLine("FV", "A", Date(2025, 4, 10), 1, 1000, 0);

    openUpdate("Aktualizace prodejních cen").click("Vypočítat z posl.nákup.ceny");
    user.check("nakup.koef1").type("nakup.zmena1", "10").pick("zpzao", "1").click("Aktualizovat");

    EXPECT_THAT(prices("A"), ElementsAre((today.toKey() + ": 110.00 / 0.00").toStdString()))
        << "(484 - 84) / 4 = 100, and 10 % more";
    EXPECT_THAT(prices("B"), ElementsAre()) << "never bought";
}

/// In euro, with the home prices recomputed too: from the item's own purchase price where it has one, with
/// VAT added for an item priced with it, and from the euro price of an invoice in euro.
TEST_F(BulkPrices, PricesFromThePurchaseInAForeignCurrencyComeInBothCurrencies) {
    addItem("V", {{skcisl::acena, 100}, {skcisl::sdph, true}, {skcisl::dphprod, "T21"}});
    addItem("W");
    addLine("FP", "W", Date(2025, 3, 10), 4, 1000, 0);
    Cursor lines = openTable(skuchb::table, "dkod");
    lines.seek("SK", "W");
    lines.update({{skuchb::dcena, 40}, {skuchb::dcenadph, 0}});
    openTable(sypohb::table)
        .insert({{sypohb::doklad, DocumentNumber("FP0120250310")}, {sypohb::mena, "EUR"}});

    openUpdate("Aktualizace prodejních cen").click("Vypočítat z posl.nákup.ceny").type("skmena", "EUR");
    user.check("nakup.koef1")
        .type("nakup.zmena1", "10")
        .type("kurz", "25")
        .check("prepocet")
        .check("cislnakup");
    user.click("Aktualizovat");

    const std::string day = today.toKey().toStdString();
    EXPECT_THAT(prices("V"), ElementsAre(day + ": 3327.50 / 0.00", day + " EUR: 133.10 / 0.00"))
        << "100 + 10 % = 110 and 21 % VAT; 25 × 100 + 10 % = 2750 and VAT";
    EXPECT_THAT(prices("W"), ElementsAre(day + ": 275.00 / 0.00", day + " EUR: 11.00 / 0.00"))
        << "an item without a purchase price of its own takes the invoice's";
}

/// A currency quoted per hundred: the rate is for a hundred of it.
TEST_F(BulkPrices, TheRateCountsTheUnitsTheCurrencyIsQuotedFor) {
    openTable(ucmeny::table)
        .insert({{ucmeny::mena, "HUF"}, {ucmeny::popis, "Forint"}, {ucmeny::jednotka, 100}});
    addItem("V", {{skcisl::acena, 100}});

    openUpdate("Aktualizace prodejních cen").click("Vypočítat z posl.nákup.ceny").type("skmena", "HUF");
    user.check("nakup.koef1").check("cislnakup").type("kurz", "6").check("prepocet").click("Aktualizovat");

    const std::string day = today.toKey().toStdString();
    EXPECT_THAT(prices("V"), ElementsAre(day + ": 6.00 / 0.00", day + " HUF: 100.00 / 0.00"));
}

/// The margin is taken out of the sales price in force, or of the purchase price itself where the item has no
/// price; a result equal to the price there is leaves the item untouched.
TEST_F(BulkPrices, PurchasePricesComeFromTheSalesPriceLessTheMargin) {
    addItem("A", {{skcisl::acena, 100}});
    addItem("B", {{skcisl::acena, 1}});
    addItem("C", {{skcisl::acena, 60}});
    addPrices("B", Date(2025, 1, 1), 150, 0);
    addPrices("C", Date(2025, 1, 1), 75, 0);

    openUpdate("Aktualizace nákupních cen").type("slevproc", "25").click("Aktualizovat");

    EXPECT_EQ(purchasePrice("A"), 80) << "100 × 100 / 125";
    EXPECT_EQ(purchasePrice("B"), 120);
    EXPECT_EQ(purchasePrice("C"), 60);
    EXPECT_EQ(changed("B").date(), Date(2026, 12, 29));
    EXPECT_TRUE(changed("C").isEmpty());
}

/// The chosen level of the price, less its VAT where it holds VAT, and less the chosen level of each item's
/// own discount, which is 0 where the item has none.
TEST_F(BulkPrices, PurchasePricesCanTakeEachItemsOwnDiscount) {
    addItem("A");
    addItem("B", {{skcisl::sdph, true}, {skcisl::dphprod, "T21"}});
    addPrices("A", Date(2025, 1, 1), 1, 1, {{skcsci::cena3, 125}});
    addPrices("B", Date(2025, 1, 1), 1, 1, {{skcsci::cena3, 121}});
    addDiscounts("A", 0, 25);

    openUpdate("Aktualizace nákupních cen").type("cenatyp", "3").click("Typ slevy").type("slevtyp", "2");
    user.click("Aktualizovat");

    EXPECT_EQ(purchasePrice("A"), 100);
    EXPECT_EQ(purchasePrice("B"), 100) << "121 less 21 % VAT";
}

TEST_F(BulkPrices, PurchasePricesCanBeTakenFromTheLastReceivedInvoice) {
    addItem("A", {{skcisl::acena, 1}});
    addItem("B", {{skcisl::acena, 7}});
    addLine("FP", "A", Date(2025, 3, 10), 4, 484, 84);
    addLine("FV", "A", Date(2025, 4, 10), 1, 1000, 0);

    openUpdate("Aktualizace nákupních cen").click("Převzít poslední pořizovací cenu").click("Aktualizovat");

    EXPECT_EQ(purchasePrice("A"), 100);
    EXPECT_EQ(purchasePrice("B"), 7) << "nothing bought, nothing changed";
}

/// An order's receipt counts only where nothing was invoiced and only once something came; a margin of −100 %
/// has nothing to divide by.
TEST_F(BulkPrices, PurchasePricesFromAnOrderWhereNoInvoiceTookTheGoodsIn) {
    addItem("A", {{skcisl::acena, 1}});
    addItem("B", {{skcisl::acena, 1}});
    addLine("FP", "B", Date(2025, 3, 10), 4, 484, 84);
    Cursor orders = openTable(skpzhb::table);
    const auto addOrderLine = [&](const QString& code, Date day, Decimal delivered, Decimal gross) {
        orders.insert({{skpzhb::cislopz, ("OV01" + day.toKey()).leftJustified(12, '0') + "0001"},
                       {skpzhb::typ, "SK"},
                       {skpzhb::kod, code},
                       {skpzhb::datusk, day},
                       {skpzhb::skstr, true},
                       {skpzhb::mnoz, 2},
                       {skpzhb::dodano, delivered},
                       {skpzhb::dcena, gross},
                       {skpzhb::dcenadph, 42}});
    };
    addOrderLine("A", Date(2025, 2, 1), 2, 242);
    addOrderLine("A", Date(2025, 5, 1), 0, 642);
    addOrderLine("B", Date(2025, 5, 1), 2, 642);

    openUpdate("Aktualizace nákupních cen").click("Převzít poslední pořizovací cenu").click("Aktualizovat");
    EXPECT_EQ(purchasePrice("A"), 100) << "(242 − 42) / 2; the later order brought nothing yet";
    EXPECT_EQ(purchasePrice("B"), 100) << "the invoice before the later order";

    openUpdate("Aktualizace nákupních cen").type("slevproc", "-100").click("Aktualizovat");
    EXPECT_EQ(purchasePrice("A"), 100);
}

/// A work item's margin comes from the work items' own discount list, as its prices do.
TEST_F(BulkPrices, PurchasePricesOfWorkItemsTakeTheirOwnDiscounts) {
    openTable(vkcisl::table).insert(Changes{{vkcisl::kod, "MONTAZ"}, {vkcisl::acena, 1}});
    openTable(vkcsci::table)
        .insert(Changes{{vkcsci::kod, "MONTAZ"}, {vkcsci::platiod, Date(2025, 1, 1)}, {vkcsci::cena1, 150}});
    openTable(vkslci::table)
        .insert(Changes{{vkslci::kod, "MONTAZ"}, {vkslci::platiod, Date(2025, 1, 1)}, {vkslci::sleva2, 25}});
    openTable(skslci::table)
        .insert(Changes{{skslci::kod, "MONTAZ"}, {skslci::platiod, Date(2025, 1, 1)}, {skslci::sleva2, 50}});
    user.start([] {
        const Scope lent{{"CislModul", "VK"}, {"cisljednno", "01"}, {"CislFiltr", ""}, {"refali", ""}};
        registry().call("UPRAVCISL", {"sknakceny"});
    });
    user.click("Typ slevy").type("slevtyp", "2").click("Aktualizovat");
    Cursor work = openTable(vkcisl::table, "kod");
    ASSERT_TRUE(work.seek("MONTAZ"));
    EXPECT_EQ(work[vkcisl::acena], 120) << "150 × 100 / 125";
}

/// Raised discounts add to the row in force; an item without one gets the typed amounts alone.
TEST_F(BulkPrices, DiscountsAreRaisedInANewRow) {
    addItem("A");
    addItem("B");
    addDiscounts("A", 3, 95);

    openUpdate("Aktualizace prodejních slev").click("Zvýšení/snížení slev");
    user.check("Page2.koef2").type("Page2.zmena2", "10").click("Aktualizovat");

    const std::string day = today.toKey().toStdString();
    EXPECT_THAT(discounts("A"), ElementsAre("20250101: 3.00 / 95.00 / 0.00", day + ": 3.00 / 100.00 / 0.00"))
        << "a discount stops at the whole price";
    EXPECT_THAT(discounts("B"), ElementsAre(day + ": 0.00 / 10.00 / 0.00"));
}

/// Set values replace the ticked levels only; a value left behind by unticking its box is not used; a run
/// with nothing ticked copies the row in force, or writes zeros where there is none, and adds a row each
/// time.
TEST_F(BulkPrices, DiscountsAreSetLevelByLevel) {
    addItem("A");
    addItem("B");
    addDiscounts("A", 3, 95, 7);

    openUpdate("Aktualizace prodejních slev").check("Page1.koef1").type("Page1.zmena1", "0");
    user.check("Page1.koef2").type("Page1.zmena2", "50").check("Page1.koef2", false).click("Aktualizovat");
    const std::string day = today.toKey().toStdString();
    const std::string set = day + ": 0.00 / 95.00 / 7.00";
    EXPECT_THAT(discounts("A"), ElementsAre("20250101: 3.00 / 95.00 / 7.00", set));
    EXPECT_THAT(discounts("B"), ElementsAre(day + ": 0.00 / 0.00 / 0.00"));

    openUpdate("Aktualizace prodejních slev").click("Aktualizovat");
    EXPECT_THAT(discounts("A"), ElementsAre("20250101: 3.00 / 95.00 / 7.00", set, set));
}

/// Work items keep their discounts apart from the goods', where their prices are worked out from.
TEST_F(BulkPrices, TheDiscountsOfWorkItemsGoToTheirOwnList) {
    openTable(vkcisl::table).insert(Changes{{vkcisl::kod, "MONTAZ"}, {vkcisl::mjedn, "hod"}});
    // The item list's popup runs the update so; the work items' list offers no such popup of its own.
    user.start([] {
        const Scope lent{{"CislModul", "VK"}, {"cisljednno", "01"}, {"CislFiltr", ""}, {"refali", ""}};
        registry().call("UPRAVCISL", {"skproslev"});
    });
    user.click("Zvýšení/snížení slev").check("Page2.koef1").type("Page2.zmena1", "15").click("Aktualizovat");
    EXPECT_THAT(discounts("MONTAZ"), ElementsAre()) << "the goods' list is not touched";
    Cursor work = openTable(vkslci::table, "kod");
    ASSERT_TRUE(work.seek("MONTAZ"));
    EXPECT_EQ(work[vkslci::sleva1], 15);
    EXPECT_EQ(work[vkslci::platiod], today);
}

/// Prices and discounts belong to the item's card: only who may edit the items changes them in bulk, and
/// who may edit them need not be allowed to add items.
TEST_F(BulkPrices, OnlyWhoMayEditTheItemsChangesTheirPricesAndDiscounts) {
    addItem("A", {{skcisl::acena, 50}});
    addPrices("A", Date(2025, 1, 1), 100, 90);
    const auto price = "20250101: 100.00 / 90.00";
    const std::string raised = (today.toKey() + ": 110.00 / 90.00").toStdString();
    struct Case {
        const char* name;
        bool ins, edit;
    };
    for (const Case c : {Case{"look only", true, false}, Case{"edit without adding", false, true}}) {
        SCOPED_TRACE(c.name);
        firm.set("INS", c.ins, {"SK", "CISL"});
        firm.set("EDIT", c.edit, {"SK", "CISL"});
        openUpdate("Aktualizace prodejních cen").check("proc.koef1").type("proc.zmena1", "10");
        user.click("Aktualizovat");
        if (!c.edit)
            user.sees("nemáte právo opravovat, a proto nelze hromadně změnit").click("OK");
        std::vector<std::string> expected{price};
        if (c.edit)
            expected.push_back(raised);
        EXPECT_EQ(prices("A"), expected);
        user.closeWindow();

        openUpdate("Aktualizace prodejních slev").click("Zvýšení/snížení slev");
        user.check("Page2.koef2").type("Page2.zmena2", "10").click("Aktualizovat");
        if (!c.edit)
            user.sees("nemáte právo opravovat").click("OK");
        EXPECT_EQ(discounts("A").size(), c.edit ? 1u : 0u);
        user.closeWindow();
        EXPECT_EQ(changed("A").isEmpty(), !c.edit);
    }
}

} // namespace
} // namespace tavelorn
