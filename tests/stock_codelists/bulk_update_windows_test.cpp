#include "bulk_update_fixture.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skslci.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/ucmeny.h"
#include "handles/vkcisl.h"
#include "handles/vkcsci.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/rules.h"
#include "platform/values/clock.h"
#include "stock_codelists/module.h"
#include "support/captions.h"
#include "support/editors_test.h"
#include "support/held_rows.h"

namespace tavelorn {
namespace {

/// The three bulk updates as the item list's button "Aktualizovat" opens them: their boxes before and while
/// the user fills them in, and what the less trodden settings write.
struct BulkUpdateWindows : BulkUpdateFixture {
    void addPrices(const QString& code, Decimal first, Decimal second, const Changes& more = {}) {
        openTable(skcsci::table)
            .insert(Changes{{skcsci::kod, code},
                            {skcsci::platiod, Date(2025, 1, 1)},
                            {skcsci::cena1, first},
                            {skcsci::cena2, second}});
        if (!more.empty()) {
            Cursor rows = openTable(skcsci::table);
            rows.bottom();
            rows.update(more);
        }
    }
    std::vector<std::string> discounts(const QString& code) {
        std::vector<std::string> rows;
        Cursor list = openTable(skslci::table, "kod");
        for (const Record& row : list.startingWith(code))
            rows.push_back(QString("%1: %2 / %3")
                               .arg(row[skslci::platiod].toKey(), row[skslci::sleva1].toString(2),
                                    row[skslci::sleva2].toString(2))
                               .toStdString());
        return rows;
    }
    Decimal purchasePrice(const QString& code) {
        Cursor items = openTable(skcisl::table, "kod");
        items.seek(code);
        return items[skcisl::acena];
    }
    /// Another login removes the item from the list while the update is open.
    static void removeItem(const QString& code) {
        Cursor doomed = openTable(skcisl::table, "kod");
        ASSERT_TRUE(doomed.seek(code));
        GuardedTransaction transaction(doomed.database());
        MainDele(doomed);
        transaction.commit();
    }
    /// Another login changes the item's card while the update is open.
    static void changeItem(const QString& code, const Changes& changes) {
        Cursor items = openTable(skcisl::table, "kod");
        ASSERT_TRUE(items.seek(code));
        items.update(changes);
    }
    User& openUpdate(const QString& prompt) {
        return user.choose("Číselníky", "Skladové", "Číselník zboží").click("Aktualizovat").choose(prompt);
    }
    /// Levels 1, 2, 9 and K of a price row.
    static std::string figures(const Record& row) {
        return QString("%1 %2 %3 %4")
            .arg(row[skcsci::cena1].toString(), row[skcsci::cena2].toString(), row[skcsci::cena9].toString(),
                 row[skcsci::cenak].toString())
            .toStdString();
    }
    std::string written(const char* first, const char* second) const {
        return (today.toKey() + ": " + first + " / " + second).toStdString();
    }

    const Date today = session().gdatum;
};

/// The boxes of the sales price update as the window opens, and the rules that enable or show them.
TEST_F(BulkUpdateWindows, TheSalesPriceUpdateOpensWithItsBoxesAndEnablesThemAsTicked) {
    openUpdate("Aktualizace prodejních cen");
    EXPECT_EQ(user.title(), "Aktualizace prodejních cena");
    EXPECT_FALSE(user.isChecked("ikod"));
    EXPECT_FALSE(user.isEnabled("kod"));
    EXPECT_FALSE(user.isChecked("ikomo"));
    EXPECT_FALSE(user.isEnabled("komodita"));
    EXPECT_TRUE(user.isChecked("iakt"));
    EXPECT_EQ(user.text("iakt"), "aktuálního výběru v číselníku");
    EXPECT_EQ(user.text("ikod"), "kódu");
    EXPECT_EQ(user.text("ikomo"), "komodity");
    EXPECT_EQ(user.text("skmena"), "");
    EXPECT_EQ(user.text("zpzao"), "0.01");
    EXPECT_EQ(user.text("vypocet"), "Procentuální změna cen");
    EXPECT_EQ(user.text("aktdat"), user.text("datplat")) << "both the working date";

    const struct {
        const char *page, *mode, *first, *eighth;
    } pages[] = {
        {"proc", "Procentuální změna cen", "Cenu 1 změnit o", "Cenu 8 změnit o"},
        {"cena", "Vypočítat z ceny", "Cena 1 = zákl.cena +", "Cena 8 = zákl.cena +"},
        {"nakup", "Vypočítat z posl.nákup.ceny", "Cena 1 = nakup.cena +", "Cena 8 = nakup.cena +"},
    };
    for (const auto& [page, mode, first, eighth] : pages) {
        SCOPED_TRACE(page);
        user.click(mode);
        const QString box = QString(page) + ".koef";
        const QString field = QString(page) + ".zmena";
        EXPECT_EQ(user.text(box + "1"), first);
        EXPECT_EQ(user.text(box + "8"), eighth);
        EXPECT_FALSE(user.isChecked(box + "8"));
        EXPECT_FALSE(user.isEnabled(field + "8"));
        user.check(box + "8");
        EXPECT_TRUE(user.isEnabled(field + "8"));
        user.check(box + "8", false);
        EXPECT_FALSE(user.isEnabled(field + "8"));
    }

    user.click("Vypočítat z ceny");
    EXPECT_EQ(user.text("zcena"), "1");
    EXPECT_FALSE(user.isVisible("jmena"));
    EXPECT_FALSE(user.isVisible("jkurz"));
    user.check("jinamena");
    EXPECT_TRUE(user.isVisible("jmena"));
    EXPECT_TRUE(user.isVisible("jkurz"));
    EXPECT_TRUE(user.isVisible("cena.lkurz"));
    user.check("jinamena", false);
    EXPECT_FALSE(user.isVisible("jkurz"));

    user.click("Vypočítat z posl.nákup.ceny");
    EXPECT_FALSE(user.isVisible("kurz")) << "the home currency has no rate";
    EXPECT_FALSE(user.isVisible("prepocet"));
    user.type("skmena", "EUR").press("TAB");
    EXPECT_TRUE(user.isVisible("kurz"));
    EXPECT_TRUE(user.isVisible("prepocet"));
    EXPECT_TRUE(user.isVisible("nakup.lkurz"));
    user.type("skmena", "").press("TAB");
    EXPECT_FALSE(user.isVisible("kurz"));

    user.check("ikod");
    EXPECT_TRUE(user.isEnabled("kod"));
    user.type("kod", "ab").press("TAB");
    EXPECT_EQ(user.text("kod"), "AB") << "a code is upper case";
    user.check("ikod", false);
    EXPECT_FALSE(user.isEnabled("kod"));
    EXPECT_EQ(user.text("kod"), "AB") << "the typed code stays";
    user.check("ikomo");
    EXPECT_TRUE(user.isEnabled("komodita"));
    user.click("Skončit");
    EXPECT_NE(user.title(), "Aktualizace prodejních cena");
}

/// Without the list's selection the commodity box restricts, trimmed, to the commodities that begin with it,
/// and together with the code box both restrictions hold.
TEST_F(BulkUpdateWindows, TheCommodityBoxRestrictsTheItemsWithTheCodeBox) {
    addItem("A1", {{skcisl::komodita, "KOV"}});
    addItem("A2", {{skcisl::komodita, "KOL"}});
    addItem("A3", {{skcisl::komodita, "ZEL"}});
    addItem("B1", {{skcisl::komodita, "KOV"}});
    for (const char* code : {"A1", "A2", "A3", "B1"})
        addPrices(code, 100, 90);
    const std::string old = "20250101: 100.00 / 90.00";

    openUpdate("Aktualizace prodejních cen").check("iakt", false).check("ikomo").type("komodita", " KO ");
    user.check("proc.koef1").type("proc.zmena1", "10").click("Aktualizovat");
    EXPECT_THAT(prices("A1"), ElementsAre(old, written("110.00", "90.00")));
    EXPECT_THAT(prices("A2"), ElementsAre(old, written("110.00", "90.00")));
    EXPECT_THAT(prices("A3"), ElementsAre(old)) << "another commodity";
    EXPECT_THAT(prices("B1"), ElementsAre(old, written("110.00", "90.00")));

    openUpdate("Aktualizace prodejních cen").check("iakt", false).check("ikomo").type("komodita", "KOV");
    user.check("ikod").type("kod", "B").check("proc.koef2").type("proc.zmena2", "-10").click("Aktualizovat");
    EXPECT_THAT(prices("B1"), ElementsAre(old, written("110.00", "90.00"), written("110.00", "81.00")))
        << "from the row written first on the same day";
    EXPECT_EQ(prices("A1").size(), 2u) << "a code that does not begin with B";
}

/// A foreign currency's prices from the home ones: ticked levels turned into euro at the typed rate, unticked
/// ones kept from the euro row in force.
TEST_F(BulkUpdateWindows, PricesInAForeignCurrencyFromTheHomeOnesAreConvertedAtTheTypedRate) {
    addItem("A");
    addPrices("A", 100, 90);
    addPrices("A", 4, 3.6_d, {{skcsci::mena, "EUR"}});
    addItem("B");
    addPrices("B", 4, 3.6_d, {{skcsci::mena, "EUR"}});

    openUpdate("Aktualizace prodejních cen").type("skmena", "EUR").click("Vypočítat z ceny");
    user.check("cena.koef1").type("cena.zmena1", "10").check("jinamena").type("jkurz", "25");
    user.click("Aktualizovat");
    EXPECT_THAT(prices("A"), ElementsAre("20250101: 100.00 / 90.00", "20250101 EUR: 4.00 / 3.60",
                                         (today.toKey() + " EUR: 4.40 / 3.60").toStdString()))
        << "100 + 10 % = 110 crowns, 110 / 25 = 4.40 euro; level 2 unticked keeps the euro row's 3.60";
    EXPECT_THAT(prices("B"), ElementsAre("20250101 EUR: 4.00 / 3.60")) << "no home row to start from";
}

/// Expects the box to refuse the value with the notice of its range, keeping the user in it.
void expectRefused(User& user, const QString& box, const QString& text, const QString& range) {
    SCOPED_TRACE((box + " " + text).toStdString());
    user.type(box, text).press("TAB").sees("Zadejte číslo od " + range + ".");
    EXPECT_EQ(user.focus(), box.section('.', -1));
}

/// A rate is at least 1 and a change of a level lies within ±1 000 %; the ends of the ranges are taken.
TEST_F(BulkUpdateWindows, TheRatesAndChangesKeepToTheirRanges) {
    addItem("A");
    addPrices("A", 50, 0);
    addPrices("A", 10, 0, {{skcsci::mena, "EUR"}});

    openUpdate("Aktualizace prodejních cen").click("Vypočítat z ceny");
    user.check("cena.koef1").check("jinamena").type("jmena", "EUR");
    expectRefused(user, "jkurz", "0.5", "1 do 999999");
    expectRefused(user, "jkurz", "1000000", "1 do 999999");
    user.type("jkurz", "1").press("TAB");
    expectRefused(user, "cena.zmena1", "1000.01", "-1000 do 1000");
    expectRefused(user, "cena.zmena1", "-1000.01", "-1000 do 1000");
    user.type("cena.zmena1", "-1000").press("TAB").click("Aktualizovat");
    EXPECT_THAT(prices("A"), ElementsAre("20250101: 50.00 / 0.00", written("-90.00", "0.00"),
                                         "20250101 EUR: 10.00 / 0.00"))
        << "10 euro less 1 000 % at the rate of 1";

    openUpdate("Aktualizace prodejních cen")
        .click("Vypočítat z posl.nákup.ceny")
        .type("skmena", "EUR")
        .press("TAB");
    expectRefused(user, "kurz", "0.999", "1 do 999999");
    user.type("kurz", "999999").press("TAB");
    EXPECT_NE(user.focus(), "kurz") << "the largest rate is taken";
}

/// The step of 5 and the step of 0.5 round the purchase based prices halves up; a cleared type keeps two
/// decimals more than the step asks for.
TEST_F(BulkUpdateWindows, PurchaseBasedPricesFollowTheStepAndTheTypeOfRounding) {
    addItem("A", {{skcisl::acena, 101.4_d}});
    const struct {
        const char* step;
        bool cleared;
        const char* level;
    } cases[] = {
        {"5", false, "110.00"},   // 101.4 + 10 % = 111.54; 1.54 of the ten is below 2.5
        {"0.5", false, "111.50"}, // 1115.4 in tenths, 5.4 of the ten goes down to 5
        {"1 000", false, "0.00"}, // 0.11154 thousands
        {"1", true, "111.54"},    // no type: to two decimals of the scaled value
    };
    std::vector<std::string> rows;
    for (const auto& [step, cleared, level] : cases) {
        SCOPED_TRACE(step);
        openUpdate("Aktualizace prodejních cen").click("Vypočítat z posl.nákup.ceny");
        user.check("cislnakup").check("nakup.koef1").type("nakup.zmena1", "10").pick("zpzao", step);
        if (cleared)
            user.click("typzaok").press("DEL");
        user.click("Aktualizovat");
        rows.push_back(written(level, "0.00"));
        EXPECT_EQ(prices("A"), rows);
    }
}

/// Types a value into a box that ought to refuse it; the box may be disabled or refuse the focus.
void typeIntoRefusingBox(User& user, const QString& box, const QString& text) {
    try {
        user.type(box, text).press("TAB");
    } catch (const UserFailure&) {
    }
}

/// The discount update: its boxes as the window opens, and a level's value refused while its box is unticked.
TEST_F(BulkUpdateWindows, TheDiscountUpdateOpensWithItsBoxes) {
    addItem("A");
    openUpdate("Aktualizace prodejních slev");
    EXPECT_EQ(user.title(), "Aktualizace prodejních slev");
    EXPECT_TRUE(user.isChecked("iakt"));
    EXPECT_FALSE(user.isChecked("ikod"));
    EXPECT_FALSE(user.isEnabled("kod"));
    EXPECT_FALSE(user.isEnabled("komodita"));
    EXPECT_EQ(user.text("zmena"), "Nastavit slevy");
    EXPECT_EQ(user.text("Page1.koef1"), "Hodnota slevy 1");
    EXPECT_EQ(user.text("Page1.koef8"), "Hodnota slevy 8");
    user.click("Zvýšení/snížení slev");
    EXPECT_EQ(user.text("Page2.koef1"), "Slevu 1 zvýšit o (%)");
    EXPECT_EQ(user.text("Page2.koef8"), "Slevu 8 zvýšit o (%)");
    EXPECT_FALSE(user.isEnabled("Page2.zmena8"));
    user.check("Page2.koef8");
    EXPECT_TRUE(user.isEnabled("Page2.zmena8"));

    user.click("Nastavit slevy");
    typeIntoRefusingBox(user, "Page1.zmena1", "50");
    user.check("Page1.koef1").check("Page1.koef2");
    expectRefused(user, "Page1.zmena2", "100.01", "-100 do 100");
    expectRefused(user, "Page1.zmena2", "-100.01", "-100 do 100");
    user.type("Page1.zmena2", "100").press("TAB").click("Aktualizovat");
    EXPECT_THAT(discounts("A"), ElementsAre(written("0.00", "100.00")))
        << "the value typed while the box was unticked is not taken";
}

/// The purchase price update: its boxes as the window opens, the percentage and the discount level each
/// taking entry only under its own option.
TEST_F(BulkUpdateWindows, ThePurchasePriceUpdateOpensWithItsBoxes) {
    addItem("A", {{skcisl::acena, 10}});
    addPrices("A", 121, 0);
    openUpdate("Aktualizace nákupních cen");
    EXPECT_EQ(user.title(), "Aktualizace nákupních cen");
    EXPECT_TRUE(user.isChecked("iakt"));
    EXPECT_FALSE(user.isEnabled("kod"));
    EXPECT_FALSE(user.isEnabled("komodita"));
    EXPECT_EQ(user.text("zmena"), "Vypočíst z aktuální prodejní ceny");
    EXPECT_EQ(user.text("cenatyp"), "1");
    EXPECT_EQ(user.text("sleva"), "Jednotná sleva");
    EXPECT_EQ(user.text("slevtyp"), "1");
    EXPECT_EQ(user.text("zpzao"), "0.01");
    typeIntoRefusingBox(user, "slevtyp", "2");
    user.click("Typ slevy");
    typeIntoRefusingBox(user, "slevproc", "50");
    user.click("Jednotná sleva").click("Aktualizovat");
    EXPECT_EQ(purchasePrice("A"), 121) << "neither the level nor the 50 % typed under the other option";
}

/// A purchase price from a sales price that carries VAT: the VAT contained in it comes off before the margin,
/// to the haléř.
TEST_F(BulkUpdateWindows, APurchasePriceFromAPriceWithVatLosesTheVatFirst) {
    addItem("A", {{skcisl::acena, 1}, {skcisl::sdph, true}, {skcisl::dphprod, "T21"}});
    addPrices("A", 100, 0);
    openUpdate("Aktualizace nákupních cen").type("slevproc", "3").click("Aktualizovat");
    EXPECT_EQ(purchasePrice("A"), 80.23_d) << "100 holds 17.36 of VAT; 82.64 × 100 / 103 = 80.233, to 80.23";
}

/// The rows are read as they stand when the update runs: a price row that another login changed after the
/// window opened is the one raised, and an item that it removed from the list meanwhile gets no row.
TEST_F(BulkUpdateWindows, ThePricesInForceAreReadWhenTheUpdateRuns) {
    addItem("A");
    addItem("B");
    addPrices("A", 100, 90);
    addPrices("B", 100, 90);
    openUpdate("Aktualizace prodejních cen").check("proc.koef1").type("proc.zmena1", "10").press("TAB");

    Cursor list = openTable(skcsci::table, "kod");
    ASSERT_TRUE(list.seek("A"));
    list.update({{skcsci::cena1, 200}});
    removeItem("B");
    user.click("Aktualizovat");
    EXPECT_THAT(prices("A"), ElementsAre("20250101: 200.00 / 90.00", written("220.00", "90.00")));
    EXPECT_THAT(prices("B"), ElementsAre("20250101: 100.00 / 90.00")) << "an item no longer in the list";
}

/// The same for discounts: an item removed meanwhile gets no discount row, the others theirs.
TEST_F(BulkUpdateWindows, AnItemRemovedMeanwhileGetsNoDiscountRow) {
    addItem("A");
    addItem("B");
    openUpdate("Aktualizace prodejních slev").check("Page1.koef1").type("Page1.zmena1", "7").press("TAB");
    removeItem("B");
    user.click("Aktualizovat");
    EXPECT_THAT(discounts("A"), ElementsAre(written("7.00", "0.00")));
    EXPECT_THAT(discounts("B"), ElementsAre());
}

/// A purchase price is compared with the card as it stands at the run: one that another login has meanwhile
/// set to the result is left, and an item removed meanwhile is not written back.
TEST_F(BulkUpdateWindows, PurchasePricesAreComparedWithTheCardAsItStandsAtTheRun) {
    addItem("A", {{skcisl::acena, 10}});
    addItem("B", {{skcisl::acena, 10}});
    addItem("C", {{skcisl::acena, 10}});
    for (const char* code : {"A", "B", "C"})
        addPrices(code, 121, 0);
    openUpdate("Aktualizace nákupních cen").type("slevproc", "10").press("TAB");
    changeItem("A", {{skcisl::acena, 110}});
    removeItem("B");
    user.click("Aktualizovat");
    EXPECT_EQ(purchasePrice("A"), 110);
    Cursor items = openTable(skcisl::table, "kod");
    ASSERT_TRUE(items.seek("A"));
    EXPECT_TRUE(items[skcisl::datopra].isEmpty()) << "121 × 100 / 110 = 110 is what the card holds";
    EXPECT_FALSE(items.seek("B")) << "an item removed meanwhile stays removed";
    EXPECT_EQ(purchasePrice("C"), 110);
}

/// The currency boxes offer the foreign currencies by code with their names, and a code not among them is
/// not taken.
TEST_F(BulkUpdateWindows, TheCurrencyBoxesOfferTheForeignCurrencies) {
    openTable(ucmeny::table).insert({{ucmeny::mena, "CHF"}, {ucmeny::popis, "Frank"}, {ucmeny::jednotka, 1}});
    openUpdate("Aktualizace prodejních cen");
    std::vector<QStringList> offered = user.rows("skmena");
    ASSERT_EQ(offered.size(), 2u) << "the home currency is not offered";
    EXPECT_EQ(offered[0].mid(0, 2), (QStringList{"CHF", "Frank"}));
    EXPECT_EQ(offered[1].mid(0, 2), (QStringList{"EUR", "Euro"}));
    user.type("skmena", "USD").press("TAB");
    EXPECT_TRUE(user.isDroppedDown("skmena")) << "a code that is not offered";
    user.press("ESC");
    EXPECT_EQ(user.focus(), "skmena");
    user.type("skmena", "").press("TAB");
    EXPECT_NE(user.focus(), "skmena") << "the home currency";
    user.click("Vypočítat z ceny").check("jinamena");
    EXPECT_EQ(user.rows("jmena").size(), 2u);
}

/// The rows in force are read on the current date and the new row begins on the validity date, which may
/// lie before it; Esc closes the window and writes nothing.
TEST_F(BulkUpdateWindows, TheTwoDatesReadAndWriteTheRows) {
    addItem("A");
    addPrices("A", 100, 90);
    openTable(skcsci::table)
        .insert(Changes{{skcsci::kod, "A"}, {skcsci::platiod, Date(2025, 6, 1)}, {skcsci::cena1, 200}});
    openUpdate("Aktualizace prodejních cen").check("proc.koef1").type("proc.zmena1", "10");
    user.press("ESCAPE");
    EXPECT_EQ(prices("A").size(), 2u) << "closed without writing";

    openUpdate("Aktualizace prodejních cen").check("proc.koef1").type("proc.zmena1", "10");
    user.type("aktdat", "01.02.2025").type("datplat", "01.01.2024").press("TAB").click("Aktualizovat");
    EXPECT_THAT(prices("A"), ElementsAre("20240101: 110.00 / 90.00", "20250101: 100.00 / 90.00",
                                         "20250601: 200.00 / 0.00"))
        << "from the row in force on 1 February 2025";
}

/// From the last receipt in a foreign currency P of an invoice kept in a third currency: the home amount
/// over the quantity and the typed rate; without the invoice's header nothing is written.
TEST_F(BulkUpdateWindows, PricesFromAReceiptInAThirdCurrency) {
    openTable(ucmeny::table).insert({{ucmeny::mena, "USD"}, {ucmeny::popis, "Dolar"}, {ucmeny::jednotka, 1}});
    addItem("W");
    addItem("X");
    rules::clear(); // so that a line needs no document
    for (const auto& [code, document] : {std::pair{"W", "FP0120250310"}, {"X", "FP0120250311"}})
        openTable(skuchb::table)
            .insert(Changes{{skuchb::cislouc, QString(document) + "0001"},
                            {skuchb::typ, "SK"},
                            {skuchb::kod, code},
                            {skuchb::datusk, Date(2025, 3, 10)},
                            {skuchb::skstr, true},
                            {skuchb::mnoz, 4},
                            {skuchb::cena, 1000},
                            {skuchb::cenadph, 0},
                            {skuchb::dcena, 44},
                            {skuchb::dcenadph, 0}});
    openTable(sypohb::table)
        .insert({{sypohb::doklad, DocumentNumber("FP0120250310")}, {sypohb::mena, "USD"}});

    openUpdate("Aktualizace prodejních cen").click("Vypočítat z posl.nákup.ceny").type("skmena", "EUR");
    user.press("TAB").check("nakup.koef1").type("nakup.zmena1", "10").type("kurz", "25").check("prepocet");
    user.click("Aktualizovat");
    const std::string day = today.toKey().toStdString();
    EXPECT_THAT(prices("W"), ElementsAre(day + ": 275.00 / 0.00", day + " EUR: 11.00 / 0.00"))
        << "1000 / (4 × 25) = 10 euro and 10 %; the home row 1000 / 4 = 250 and 10 %";
    EXPECT_THAT(prices("X"), ElementsAre()) << "the invoice's header is not found";
}

/// The price update of the work items' list writes the work items' price list, and leaves the goods' alone.
TEST_F(BulkUpdateWindows, TheWorkItemsPricesGoToTheirOwnList) {
    addItem("MONTAZ");
    addPrices("MONTAZ", 100, 0);
    openTable(vkcisl::table).insert(Changes{{vkcisl::kod, "MONTAZ"}, {vkcisl::mjedn, "hod"}});
    openTable(vkcsci::table)
        .insert(Changes{{vkcsci::kod, "MONTAZ"}, {vkcsci::platiod, Date(2025, 1, 1)}, {vkcsci::cena1, 400}});
    user.start([] {
        const Scope lent{{"CislModul", "VK"}, {"cisljednno", "01"}, {"CislFiltr", ""}, {"refali", ""}};
        registry().call("UPRAVCISL", {"skproceny"});
    });
    user.check("proc.koef1").type("proc.zmena1", "5").click("Aktualizovat");
    EXPECT_THAT(prices("MONTAZ"), ElementsAre("20250101: 100.00 / 0.00")) << "the goods' list is not touched";
    Cursor work = openTable(vkcsci::table, "kod");
    ASSERT_TRUE(work.seek("MONTAZ", QString(), QString(), today));
    EXPECT_EQ(work[vkcsci::cena1], 420);
}

/// An item whose VAT code is not in the list: the VAT routine says so for each level it is asked for, and the
/// level goes without VAT; the purchase price keeps its VAT in.
TEST_F(BulkUpdateWindows, AnUnknownVatCodeIsSaidAndLeavesTheVatOut) {
    addItem("A", {{skcisl::acena, 100}, {skcisl::sdph, true}, {skcisl::dphprod, "XY"}});
    openUpdate("Aktualizace prodejních cen").click("Vypočítat z posl.nákup.ceny").check("cislnakup");
    user.check("nakup.koef1").type("nakup.zmena1", "10").check("nakup.koef2").type("nakup.zmena2", "20");
    user.click("Aktualizovat").sees("„XY“").click("OK").sees("„XY“").click("OK");
    EXPECT_THAT(prices("A"), ElementsAre(written("110.00", "120.00")));

    removeItem("A");
    addItem("B", {{skcisl::acena, 10}, {skcisl::sdph, true}, {skcisl::dphprod, "XY"}});
    addPrices("B", 121, 0);
    openUpdate("Aktualizace nákupních cen").type("slevproc", "10").press("TAB").click("Aktualizovat");
    user.sees("„XY“").click("OK");
    EXPECT_EQ(purchasePrice("B"), 110) << "121 × 100 / 110, nothing taken off";
}

/// A percentage change copies the row in force whole, the levels beyond the eighth included; a row from the
/// last purchase starts empty beyond its ticked levels. An empty code restricts nothing.
TEST_F(BulkUpdateWindows, ARaisedRowIsACopyAndAPurchasedOneStartsEmpty) {
    addItem("A", {{skcisl::acena, 10}});
    addPrices("A", 100, 90, {{skcsci::cena9, 9}, {skcsci::cenak, 11}});
    openUpdate("Aktualizace prodejních cen").check("iakt", false).check("ikod").type("kod", "").press("TAB");
    user.check("proc.koef1").type("proc.zmena1", "10").click("Aktualizovat");
    Cursor list = openTable(skcsci::table, "kod");
    ASSERT_TRUE(list.seek("A", QString(), QString(), today));
    EXPECT_EQ(figures(list.record()), "110 90 9 11");

    openUpdate("Aktualizace prodejních cen").click("Vypočítat z posl.nákup.ceny").check("cislnakup");
    user.check("nakup.koef2").type("nakup.zmena2", "10").click("Aktualizovat");
    std::vector<std::string> rows;
    for (const Record& row : openTable(skcsci::table, "kod").startingWith("A"))
        if (row[skcsci::platiod] == today)
            rows.push_back(figures(row));
    EXPECT_THAT(rows, ElementsAre("110 90 9 11", "0 11 0 0"));
}

/// A purchase price taken from the last invoice is the net unit price as it is, whatever the step.
TEST_F(BulkUpdateWindows, APurchasePriceFromTheLastInvoiceIsNotRounded) {
    addItem("A", {{skcisl::acena, 10}});
    rules::clear(); // so that a line needs no document
    openTable(skuchb::table)
        .insert(Changes{{skuchb::cislouc, "FP01202503100001"},
                        {skuchb::typ, "SK"},
                        {skuchb::kod, "A"},
                        {skuchb::datusk, Date(2025, 3, 10)},
                        {skuchb::skstr, true},
                        {skuchb::mnoz, 2},
                        {skuchb::cena, 121.61_d},
                        {skuchb::cenadph, 21.11_d},
                        {skuchb::dcena, 121.61_d},
                        {skuchb::dcenadph, 21.11_d}});
    openUpdate("Aktualizace nákupních cen").pick("zpzao", "1").click("Převzít poslední pořizovací cenu");
    user.click("Aktualizovat");
    EXPECT_EQ(purchasePrice("A"), 50.25_d) << "(121.61 − 21.11) / 2";
}

/// The updates are modal; the sales price and discount updates cannot be maximised.
TEST_F(BulkUpdateWindows, TheUpdatesAreModalAndTheSalesOnesKeepTheirSize) {
    for (const auto& [prompt, maximizable] : {std::pair{"Aktualizace prodejních cen", false},
                                              {"Aktualizace prodejních slev", false},
                                              {"Aktualizace nákupních cen", true}}) {
        SCOPED_TRACE(prompt);
        openUpdate(prompt);
        const std::shared_ptr<Window> front = Window::active();
        ASSERT_TRUE(front);
        EXPECT_TRUE(front->isModal());
        if (!maximizable) {
            EXPECT_FALSE(front->isMaximizable());
        }
        user.click("Skončit");
    }
}

/// The labels of the rates carry their designed captions, which the installation's caption table replaces.
TEST_F(BulkUpdateWindows, TheRateLabelsTakeTheInstallationsCaption) {
    openUpdate("Aktualizace prodejních cen").click("Vypočítat z ceny").check("jinamena");
    EXPECT_EQ(user.text("cena.lkurz"), "Kurz zprac.měny vůči účetní měně");
    user.click("Vypočítat z posl.nákup.ceny").type("skmena", "EUR").press("TAB");
    EXPECT_EQ(user.text("nakup.lkurz"), "Kurz měny vůči účetní měně");
    user.click("Skončit");

    renameCaptions({{"LKURZ", "Kurz k euru"}});
    openUpdate("Aktualizace prodejních cen").click("Vypočítat z ceny").check("jinamena");
    EXPECT_EQ(user.text("cena.lkurz"), "Kurz k euru");
    user.click("Vypočítat z posl.nákup.ceny").type("skmena", "EUR").press("TAB");
    EXPECT_EQ(user.text("nakup.lkurz"), "Kurz k euru");
}

/// A purchase price from the home price row in force, a cancelled row passed over, and from the card's own
/// price where the item has only rows in another currency.
TEST_F(BulkUpdateWindows, APurchasePriceReadsOnlyLiveHomeRows) {
    addItem("A", {{skcisl::acena, 1}});
    addPrices("A", 100, 0);
    openTable(skcsci::table)
        .insert(Changes{{skcsci::kod, "A"},
                        {skcsci::platiod, Date(2025, 6, 1)},
                        {skcsci::cena1, 500},
                        {skcsci::zruseno, true}});
    addItem("B", {{skcisl::acena, 100}});
    addPrices("B", 10, 0, {{skcsci::mena, "EUR"}});
    openUpdate("Aktualizace nákupních cen").type("slevproc", "25").press("TAB").click("Aktualizovat");
    EXPECT_EQ(purchasePrice("A"), 80) << "100 × 100 / 125";
    EXPECT_EQ(purchasePrice("B"), 80) << "the card's 100, not the euro row";
}

/// A discount row copies the row in force whole, levels beyond the eighth too; a cancelled row is not in
/// force.
TEST_F(BulkUpdateWindows, ADiscountRowCopiesTheLiveRowInForce) {
    addItem("A");
    openTable(skslci::table)
        .insert(Changes{{skslci::kod, "A"},
                        {skslci::platiod, Date(2025, 1, 1)},
                        {skslci::sleva1, 3},
                        {skslci::sleva9, 9},
                        {skslci::slevak, 11}});
    openTable(skslci::table)
        .insert(Changes{{skslci::kod, "A"},
                        {skslci::platiod, Date(2025, 6, 1)},
                        {skslci::sleva1, 50},
                        {skslci::zruseno, true}});
    openUpdate("Aktualizace prodejních slev").click("Zvýšení/snížení slev");
    user.check("Page2.koef1").type("Page2.zmena1", "-1.5").press("TAB").click("Aktualizovat");
    Cursor list = openTable(skslci::table, "kod");
    ASSERT_TRUE(list.seek("A", today));
    EXPECT_EQ(list[skslci::sleva1], 1.5_d) << "3 less 1.5";
    EXPECT_EQ(list[skslci::sleva9], 9);
    EXPECT_EQ(list[skslci::slevak], 11);
    EXPECT_FALSE(list[skslci::zruseno]);
}

/// A currency whose rate is quoted for no units counts it for one.
TEST_F(BulkUpdateWindows, ACurrencyQuotedForNoUnitsCountsOne) {
    openTable(ucmeny::table).insert({{ucmeny::mena, "XAU"}, {ucmeny::popis, "Zlato"}, {ucmeny::jednotka, 0}});
    addItem("V", {{skcisl::acena, 100}});
    openUpdate("Aktualizace prodejních cen").click("Vypočítat z posl.nákup.ceny").type("skmena", "XAU");
    user.press("TAB").check("nakup.koef1").check("cislnakup").type("kurz", "6").check("prepocet");
    user.click("Aktualizovat");
    const std::string day = today.toKey().toStdString();
    EXPECT_THAT(prices("V"), ElementsAre(day + ": 600.00 / 0.00", day + " XAU: 100.00 / 0.00"))
        << "6 × 100 / 1";
}

/// A purchase price rounded to whole crowns halves up, or with the type cleared to two decimals more.
TEST_F(BulkUpdateWindows, APurchasePriceFollowsTheStepAndTheTypeOfRounding) {
    addItem("A", {{skcisl::acena, 1}});
    addPrices("A", 100, 0);
    openUpdate("Aktualizace nákupních cen").type("slevproc", "3").pick("zpzao", "1").click("Aktualizovat");
    EXPECT_EQ(purchasePrice("A"), 97) << "100 × 100 / 103 = 97.087";
    openUpdate("Aktualizace nákupních cen").type("slevproc", "3").pick("zpzao", "1");
    user.click("typzaok").press("DEL").click("Aktualizovat");
    EXPECT_EQ(purchasePrice("A"), 97.09_d);
}

// The rounding steps are padded with blanks so that each units digit stands in the fifth place and they line
// up: "1 000", "100", "10", "5", "1", "0.5", "0.1", "0.01", "0.001". Blanks after the text show nothing, so
// only those before it are held.
TEST_F(BulkUpdateWindows, TheRoundingStepsLineUpOnTheirUnitsDigits) {
    openUpdate("Aktualizace nákupních cen").tabTo("zpzao").press("ALT+DOWN");
    QStringList shown;
    for (const QStringList& row : heldRows("zpzao")) {
        QString text = row.value(0);
        while (text.endsWith(u' '))
            text.chop(1);
        shown << text;
    }
    user.press("ESCAPE");
    EXPECT_EQ(shown, QStringList({"1 000", "  100", "   10", "    5", "    1", "    0.5", "    0.1",
                                  "    0.01", "    0.001"}));
    user.click("Skončit");
}

} // namespace
} // namespace tavelorn
