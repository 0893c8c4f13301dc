// A firm sets up what it sells: the books' account and VAT code, a drill with all its terms, a copy of it and
// a work item; the prices of a document then follow those terms day by day and partner by partner.

#include "accounting/module.h"
#include "core/access/edit_lock.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skctab.h"
#include "handles/skdjed.h"
#include "handles/skuchb.h"
#include "handles/skzcen.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "handles/ucdphk.h"
#include "handles/uctype.h"
#include "handles/vkcisl.h"
#include "platform/formula/registry.h"
#include "platform/tables/rules.h"
#include "pricing/prices/price_engine.h"
#include "pricing/terms.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

void registerBooksAndStock(Registry& names) {
    registerAccounting(names);
    registerStockCodeLists(names);
}

QString typed(Date day) {
    return QString("%1.%2.%3").arg(day.day()).arg(day.month()).arg(day.year());
}

struct StockCardsStory : EditorsTest {
    StockCardsStory() : EditorsTest(registerBooksAndStock) {
        session().gdatum = today;
        for (const char* code : {"ALFA", "BETA"})
            openTable(obprtn::table).insert({{obprtn::jednno, "01"}, {obprtn::kod, code}});
    }

    User& goods() { return user.choose("Číselníky", "Skladové", "Číselník zboží"); }
    User& copyOrPaste(const QString& routine) {
        return user.start([=] { registry().call(routine); });
    }

    /// What an invoice to the partner on the day pays for the quantity of the item.
    Decimal priceFor(const QString& partner, Date day, Decimal quantity = 1,
                     const QString& code = "VRTACKA") {
        const Unit invoices = firm.unit("FV");
        Record header = invoices.open(sypohb::table).newRecord();
        header.set(
            {{sypohb::vystdat, day}, {sypohb::mena, "Kč"}, {sypohb::prno, "01"}, {sypohb::prkod, partner}});
        return URCI_CENU(invoices, cardOf(invoices, "SK", code), termsOf(header), {.quantity = quantity})
            .amount;
    }
    int livePrices(const QString& code) {
        int count = 0;
        for (const Record& row : openTable(skcsci::table, "kod").startingWith(code))
            count += !row[skcsci::zruseno];
        return count;
    }

    const Date today{2026, 3, 2};
    Cursor items = openTable(skcisl::table, "kod");
};

TEST_F(StockCardsStory, AnItemWithAllItsTermsPricesEachDocumentRight) {
    // The books
    user.choose("Číselníky", "Účetní", "Účtový rozvrh").click("Nový").type("ucetno", "604100");
    user.type("popis", "Tržby za prodané zboží").pick("ucettyp", "Aktivní").click("Uložit").closeWindow();
    user.choose("Číselníky", "Účetní", "Kódy DPH")
        .click("Nový")
        .type("dphkod", "s12")
        .type("popis", "Snížená");
    user.type("proc", "12").check("dal").click("Uložit").closeWindow();
    EXPECT_TRUE(openTable(uctype::table, "ucetno").seek("604100"));
    EXPECT_TRUE(openTable(ucdphk::table, "dphkod").seek("S12"));

    // The type of quantity prices, and its tiers: the list price, and from ten pieces five per cent less
    user.choose("Číselníky", "Obchodní", "Typy množstevních cen").click("Nový").type("ckat", "VELKO");
    user.type("popis", "Velkoodběr").click("Uložit").closeWindow();
    user.choose("Číselníky", "Obchodní", "Množstevní ceny")
        .click("Nový")
        .pick("ckat", "VELKO")
        .click("Uložit");
    user.click("Nový").pick("ckat", "VELKO").type("mnoz", "10").click("procenta").type("slevproc", "5");
    user.click("Uložit");
    user.closeWindow();

    // The drill: a bar code, a box of ten, prices from today and from next month, a customer's price
    goods().click("Nový").type("kod", "vrtacka").type("popis", "Vrtačka 500 W").pick("kodz", "ZBOZI");
    user.pick("mjedn", "ks").pick("dphprod", "S12").type("eankod", "8590000000017").press("ENTER");
    user.page("Ceny").click("Nová PC").type("cena1", "1000").click("Ulož");
    user.click("Nová PC").type("platiod", typed(today + 30)).type("cena1", "1100").click("Ulož");
    user.click("Nová ZC").pick("prkod", "ALFA").type("cena", "900").click("Ulož");
    user.page("Slevy").pick("ckat", "VELKO");
    user.page("Nákup").click("Nové mn.").pick("mjedn", "bal").type("dmnoz", "10").click("Ulož");
    user.click("Uložit");
    ASSERT_TRUE(items.seek("VRTACKA"));
    EXPECT_EQ(items[skcisl::eankod], "8590000000017");
    EXPECT_TRUE(openTable(skdjed::table, "kod").seek("VRTACKA", "bal"));

    // A promotion in the middle of the month
    user.closeWindow().choose("Číselníky", "Obchodní", "Akční ceník").click("Nový").type("kod", "VRTACKA");
    user.press("ENTER").type("datumod", typed(today + 10)).type("datumdo", typed(today + 20));
    user.type("cena", "800").click("Uložit").closeWindow();

    // A second drill made from the first
    goods().click("Opravit");
    copyOrPaste("NACTIDBVETU").closeWindow();
    user.click("Nový");
    copyOrPaste("NAPLNDBVETU").type("kod", "VRTACKA2").type("eankod", "8590000000024").click("Uložit");
    EXPECT_EQ(livePrices("VRTACKA2"), 2);
    EXPECT_TRUE(openTable(skzcen::table, "kod").seek("VRTACKA2", "ALFA"));
    EXPECT_EQ(livePrices("VRTACKA"), 2) << "the first keeps its own";

    // A work item
    user.closeWindow().choose("Číselníky", "Skladové", "Výkony").click("Nový").type("kod", "montaz");
    user.type("popis", "Montáž").pick("kodz", "SLUZBY").page("Ceny").click("Nová PC").type("cena1", "450");
    user.click("Ulož").click("Přidej").closeWindow();
    EXPECT_TRUE(openTable(vkcisl::table, "kod").seek("MONTAZ"));

    // The prices of documents
    EXPECT_EQ(priceFor("BETA", today), 1000);
    EXPECT_EQ(priceFor("BETA", today - 1), 1100) << "the newest row serves a day before all rows";
    EXPECT_EQ(priceFor("BETA", today + 30), 1100);
    EXPECT_EQ(priceFor("ALFA", today), 900);
    EXPECT_EQ(priceFor("BETA", today, 10), 950);
    EXPECT_EQ(priceFor("BETA", today + 15), 800);
    EXPECT_EQ(priceFor("BETA", today + 21), 1000);
    EXPECT_EQ(priceFor("BETA", today + 30, 1, "VRTACKA2"), 1100);

    // What is refused
    goods().click("Nový").type("kod", "VRTACKA").press("ENTER").sees("již existuje").click("OK");
    EXPECT_EQ(user.focus(), "kod");
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");

    rules::clear(); // so that the invoice line needs no invoice
    openTable(skuchb::table).insert({{skuchb::typ, "SK"}, {skuchb::kod, "VRTACKA"}});
    user.pick("polozky", "VRTACKA").click("Smazat").sees("na fakturách").click("OK");
    EXPECT_TRUE(items.seek("VRTACKA"));

    const Lock other = holdSessionSign("_JINY001");
    openTable(sylusk::table).insert({{sylusk::jmeno, "Novák"}, {sylusk::userident, "_JINY001"}});
    items.seek("VRTACKA2");
    items.update({{skcisl::ajmeno, "_JINY001"}});
    user.pick("polozky", "VRTACKA2").click("Opravit").sees("uživatel Novák").click("OK");
    EXPECT_TRUE(user.isReadOnly("popis"));
}

} // namespace
} // namespace tavelorn
