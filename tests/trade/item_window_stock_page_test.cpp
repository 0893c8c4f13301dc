// The item windows S2 and T2 of the direct sale and S2 of the issued invoice: where their price fields sit,
// what their stock page shows of the item's location, and the fields that rights or the currency show.

#include "counter_sale_fixture.h"

#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Goods A1 bought ten at 60 Kč and sold at 100 Kč without VAT, at counters of the given layout.
class ItemWindowStockPage : public CounterSaleFixture {
protected:
    void open(int layout = 2) {
        CounterSaleFixture::open(layout);
        shell.set("RYCHLYKOD", false, {"FV"});
    }
    /// A new sale of the module with item A1 typed into a new item window.
    void newItem(const QString& module) {
        if (module == "PP") {
            user.choose("Prodej", "Přímý prodej").click("Prodej").click("Vlož");
        } else {
            user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ZAKAZNIK");
            user.press("TAB").click("Vlož");
        }
        user.type("kod", "A1").press("TAB");
    }

    /// Leaves the window by "Skončit", letting its unsaved changes go where it asks.
    void finish() {
        user.click("Skončit");
        if (user.isAsked("Změny nejsou"))
            user.click("OK");
    }
    /// Closes the window, letting its unsaved changes go where it asks.
    void closeUnsaved() {
        user.closeWindow();
        if (user.isAsked("Změny nejsou"))
            user.click("OK");
    }
};

/// Of the ten on hand an order blocks 2, reserves 1 and orders 1: available 10 − 2 = 8, free 8 − 1 = 7,
/// surplus 7 − 1 = 6. The margin of a piece sold at 100 Kč over the stock price of 60 Kč:
/// 100 × (100 − 60) / 60 = 66,67 %; none for a quantity of 0.
TEST_F(ItemWindowStockPage, TheStockPageShowsTheLocationsFiguresAndTheMargin) {
    open();
    books->write("OP",
                 {Line{.kod = "A1",
                       .mnoz = 4,
                       .price = 100,
                       .fields = {{skpzhb::mnblok, 2_d}, {skpzhb::mnreze, 1_d}, {skpzhb::mnobje, 1_d}}}});
    for (const auto& [module, variant, caption] : {std::tuple{"PP", "S2", "Detail položky přímého prodeje"},
                                                   {"PP", "T2", "Detail položky přímého prodeje"},
                                                   {"FV", "S2", "Detail položky faktury vydané"}}) {
        SCOPED_TRACE(std::string(module) + " " + variant);
        shell.set("POLWDNO", QString(variant), {module});
        newItem(module);
        EXPECT_EQ(user.title(), caption);
        user.page("Cena").type("mnoz", "1").press("TAB");
        user.page("Sklad");
        EXPECT_EQ(user.text("mnkdisp"), "8");
        EXPECT_EQ(user.text("mnvoln"), "7");
        EXPECT_EQ(user.text("mnnadb"), "6");
        EXPECT_EQ(user.text("sklcena"), "60,00");
        EXPECT_EQ(user.text("marze"), "66,67");

        user.page("Cena").type("mnoz", "0").press("TAB");
        if (user.isAsked(""))
            user.click("OK");
        user.page("Sklad");
        EXPECT_EQ(user.text("marze"), "0,00");
        finish();
        closeUnsaved();
    }
}

TEST_F(ItemWindowStockPage, TheDiscountAndDistributionSitOnThePriceOrTheOtherPageByVariant) {
    open();
    for (const auto& [variant, onPricePage] : {std::pair{"S2", true}, {"T2", false}}) {
        SCOPED_TRACE(variant);
        shell.set("POLWDNO", QString(variant), {"PP"});
        newItem("PP");
        user.page("Cena");
        EXPECT_EQ(user.isVisible("sleva"), onPricePage);
        EXPECT_EQ(user.isVisible("distmnoz"), onPricePage);
        user.page("Ostatní");
        EXPECT_EQ(user.isVisible("sleva"), !onPricePage);
        EXPECT_EQ(user.isVisible("distmnoz"), !onPricePage);
        EXPECT_TRUE(user.isVisible("zeme"));
        finish();
        finish();
    }
}

/// The price-type choice "Typ ceny" sits on the price page of T2 only.
TEST_F(ItemWindowStockPage, TheT2WindowOffersThePriceType) {
    open();
    for (const auto& [variant, offered] : {std::pair{"S2", false}, {"T2", true}}) {
        SCOPED_TRACE(variant);
        shell.set("POLWDNO", QString(variant), {"PP"});
        newItem("PP");
        user.page("Cena");
        EXPECT_EQ(user.isVisible("Poltypceny1"), offered);
        finish();
        finish();
    }
}

/// A new sale item with SKTYP empty is a stock item, at DEFLOKACE where it is set, else at the current
/// location; a free line has neither serial numbers nor a breakdown.
TEST_F(ItemWindowStockPage, TheFirstSaleItemIsGoodsAtTheDefaultLocation) {
    open();
    books->addLocation("02");
    shell.set("POLWDNO", QString("S2"), {"PP"});
    for (const QString defaultLocation : {"", "02"}) {
        SCOPED_TRACE(defaultLocation.toStdString());
        shell.set("DEFLOKACE", defaultLocation, {"PP"});
        user.choose("Prodej", "Přímý prodej").click("Prodej").click("Vlož");
        EXPECT_EQ(user.text("typ"), "Zásoba");
        EXPECT_EQ(user.text("lokace"), defaultLocation.isEmpty() ? "01" : defaultLocation);
        EXPECT_TRUE(user.isVisible("cisel")) << "a new stock item is picked from the list";
        user.pick("typ", "Volná položka").press("TAB");
        EXPECT_FALSE(user.isVisible("cisel"));
        EXPECT_TRUE(user.isEnabled("mjedn") && !user.isReadOnly("mjedn")) << "a free line's unit is typed";
        const QString title = user.title();
        const auto told = [this] {
            if (user.isAsked(""))
                return user.click("OK"), true;
            return !user.notice().isEmpty();
        };
        user.click("S/N");
        EXPECT_TRUE(told());
        EXPECT_EQ(user.title(), title) << "no serial numbers for a free line";
        user.click("Rozklad");
        EXPECT_TRUE(told());
        EXPECT_EQ(user.title(), title) << "no breakdown without ROZKLVKNE";
        finish();
        finish();
    }
}

/// Under EDITMJEDN a new goods line's unit is typed; choosing the type again decides it by the type alone.
TEST_F(ItemWindowStockPage, ChoosingTheSaleItemsTypeDecidesItsUnitWhateverTheRight) {
    open();
    shell.set("POLWDNO", QString("S2"), {"PP"});
    shell.set("EDITMJEDN", true, {"PP"});
    user.choose("Prodej", "Přímý prodej").click("Prodej").click("Vlož");
    ASSERT_EQ(user.text("typ"), "Zásoba");
    user.page("Cena");
    EXPECT_TRUE(user.isEnabled("mjedn") && !user.isReadOnly("mjedn"));
    user.pick("typ", "Volná položka").press("TAB");
    EXPECT_TRUE(user.isEnabled("mjedn") && !user.isReadOnly("mjedn"));
    user.pick("typ", "Zásoba").press("TAB");
    EXPECT_TRUE(!user.isEnabled("mjedn") || user.isReadOnly("mjedn")) << "goods take the card's unit";
    finish();
    finish();
}

/// Each right of the invoice's S2 price page, without it and with it, on a new goods line.
TEST_F(ItemWindowStockPage, TheInvoicePricePageFollowsItsRights) {
    open();
    shell.set("POLWDNO", QString("S2"), {"FV"});
    const auto editable = [this](const QString& control) {
        return user.isVisible(control) && user.isEnabled(control) && !user.isReadOnly(control);
    };
    const struct {
        QString right, control;
        bool without, with;
        bool visibility = false;
    } cases[] = {
        {"EDITDJCENU", "djcena", true, false},   {"UPRAVADCEN", "dcenabez", false, true},
        {"UPRAVADPH", "dcenadph", false, true},  {"EDITMJEDN", "mjedn", false, true},
        {"BLOKSDPH", "sdph", true, false, true},
    };
    for (const auto& row : cases) {
        for (const bool granted : {false, true}) {
            SCOPED_TRACE(row.right.toStdString() + (granted ? " granted" : ""));
            shell.set(row.right, granted, {"FV"});
            newItem("FV");
            user.page("Cena");
            const bool seen = row.visibility ? user.isVisible(row.control) : editable(row.control);
            EXPECT_EQ(seen, granted ? row.with : row.without);
            finish();
            closeUnsaved();
        }
        shell.set(row.right, false, {"FV"});
    }
}

TEST_F(ItemWindowStockPage, AnInvoiceInTheAccountingCurrencyShowsNoAccountingPricesWhateverTheRights) {
    open();
    shell.set("POLWDNO", QString("S2"), {"FV"});
    shell.set("EDITUCJCEN", true, {"FV"});
    shell.set("ZMENUCCENU", true, {"FV"});
    newItem("FV");
    user.page("Cena");
    EXPECT_FALSE(user.isVisible("ucjcena"));
    user.page("Ostatní");
    EXPECT_FALSE(user.isVisible("cenabez"));
    EXPECT_FALSE(user.isVisible("cenadph"));
    EXPECT_FALSE(user.isVisible("skcena")) << "a sale, not a return";
    EXPECT_TRUE(user.isVisible("pocopra"));
    finish();
    closeUnsaved();
}

// A line that takes goods back (its stock side differs from its accounting side) shows its stock price while
// it may be changed; a sale does not, and neither does the return in an invoice only looked at.
TEST_F(ItemWindowStockPage, TheStockPriceOfAReturnLineShowsOnlyWhileItMayBeChanged) {
    open();
    shell.set("POLWDNO", QString("S2"), {"FV"});
    newItem("FV");
    user.page("Cena").type("mnoz", "1").press("TAB").page("Ostatní");
    EXPECT_FALSE(user.isVisible("skcena")) << "a sale";
    user.page("Cena").type("mnoz", "-1").press("TAB").page("Ostatní");
    EXPECT_TRUE(user.isVisible("skcena")) << "goods coming back";
    user.click("Ulož");
    finish();
    user.click("Uložit");
    // The test firm has no particulars, which the invoice tells of.
    while (user.isAsked("vaší firmy"))
        user.click("OK");
    user.sees("Doklad byl uložen").click("OK");
    while (user.isAsked("vaší firmy"))
        user.click("OK");
    DocumentNumber invoice;
    for (const Record& header : openHeaders(Unit(session().firm(), "FV", "01")).startingWith(Prefix{"FV01"}))
        invoice = header[sypohb::doklad];
    user.start([invoice] { openDocument(invoice, {}, true); });
    user.pickRow("polozky", 0).click("Detail").page("Ostatní");
    EXPECT_FALSE(user.isVisible("skcena")) << "never in a window only looked at";
    finish();
    closeUnsaved();
}

// Two credit notes correct the same line of 3 × A1: one of 2 and one of 1. Raising the first to 3 would
// correct 4 of the 3 invoiced, and is refused; 1 is taken.
TEST_F(ItemWindowStockPage, TheCreditNotesOfALineCorrectNoMoreThanItsQuantity) {
    open();
    shell.set("POLWDNO", QString("S2"), {"FV"});
    const DocumentNumber sold = books->write("FV", {{"A1", 3, 100}}, {.partner = "ZAKAZNIK"});
    const DocumentNumber first = books->credit(sold, {{0, 2}});
    books->credit(sold, {{0, 1}});
    user.start([first] { openDocument(first); }).click("Opravit");
    user.pickRow("polozky", 0).click("Edituj").page("Cena");
    const QString two = user.text("mnoz");
    const QString sign = two.startsWith('-') ? "-" : "";
    user.type("mnoz", sign + "3").press("TAB").sees(messageText("POLOZKY", 72));
    if (user.isAsked(messageText("POLOZKY", 72)))
        user.click("OK");
    EXPECT_EQ(user.focus(), "mnoz") << "refused, the user stays in the quantity";
    user.type("mnoz", sign + "1").press("TAB");
    EXPECT_NE(user.focus(), "mnoz") << "less is corrected freely";
    EXPECT_EQ(user.text("mnoz"), sign + "1,000");
    finish();
    closeUnsaved();
}

// An invoice in euros at 25: the unit price of 10 EUR is 250 Kč. Under NEPREPDJC 300 Kč typed there prices
// the line in crowns (2 × 300 = 600 Kč net) and leaves the 10 EUR; without it 300 Kč is 12 EUR.
TEST_F(ItemWindowStockPage, TheAccountingUnitPriceOfAForeignLineByNeprepdjc) {
    open();
    books->addRate("EUR", Date(2000, 1, 1), 25);
    shell.set("POLWDNO", QString("S2"), {"FV"});
    shell.set("EDITUCJCEN", true, {"FV"});
    shell.set("ZMENUCCENU", true, {"FV"});
    const auto plain = [this](const QString& control) {
        return user.text(control).remove(QChar(' ')).remove(QChar(0xa0));
    };
    for (const bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "NEPREPDJC" : "without NEPREPDJC");
        shell.set("NEPREPDJC", direct, {"FV"});
        user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "ZAKAZNIK").press("TAB");
        user.page("Platba").type("mena", "EUR").press("TAB");
        user.click("Vlož").type("kod", "A1").press("TAB");
        user.page("Cena").type("mnoz", "2").type("djcena", "10").press("TAB");
        ASSERT_TRUE(user.isVisible("ucjcena"));
        EXPECT_EQ(plain("ucjcena"), "250,00");
        if (direct) {
            user.type("ucjcena", "-5").press("TAB").sees(messageText("POLOZKY", 18));
            if (user.isAsked(messageText("POLOZKY", 18)))
                user.click("OK");
        }
        user.type("ucjcena", "300").press("TAB");
        EXPECT_EQ(plain("djcena"), direct ? "10,00" : "12,00");
        user.page("Ostatní");
        EXPECT_EQ(plain("cenabez"), "600,00");
        finish();
        closeUnsaved();
    }
}

} // namespace
} // namespace tavelorn
