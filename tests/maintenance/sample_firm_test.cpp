// A newcomer's firm made from the sample folder can sell at once, and every new firm has the units that the
// road of a request runs through.

#include "bank/module.h"
#include "codelists/module.h"
#include "consistency/consistency.h"
#include "core/context/shared_tables.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/syvzory.h"
#include "handles/uctype.h"
#include "handles/vkcisl.h"
#include "maintenance/firms/new_firm.h"
#include "maintenance/maintenance_test.h"
#include "pricing/prices/price_engine.h"
#include "pricing/terms.h"
#include "support/bookkeeper.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::IsEmpty;

class SampleFirm : public testing::Test {
protected:
    SampleFirm() {
        const int fino = createFirm(
            {.name = "Papírnictví Lípa", .folder = "OBCHOD", .firstDay = {2026, 1, 1}, .rowsFolder = sample});
        Session& now = session();
        now.gfino = fino;
        now.gpathf = "OBCHOD\\";
        openFirmTables();
    }

    /// What an invoice to the partner pays for one piece of the item, from its price list.
    Decimal salePrice(const QString& partner, const QString& type, const QString& code) const {
        const Unit invoices(session().firm(), "FV", "01");
        Record header = invoices.open(sypohb::table).newRecord();
        header.set({{sypohb::vystdat, Date(2026, 3, 2)},
                    {sypohb::mena, "Kč"},
                    {sypohb::prno, "01"},
                    {sypohb::prkod, partner}});
        return URCI_CENU(invoices, cardOf(invoices, type, code), termsOf(header)).amount;
    }

    const QString sample = "VZORY\\OBCHOD\\";
    TestFirm prepared{{registerRules, registerUi, registerDocuments, registerTrade, registerBank}};
};

TEST_F(SampleFirm, IsOfferedBesideTheEmptyTemplate) {
    EXPECT_THAT(column(openTable(syvzory::table), "CESTA"),
                testing::ElementsAre("VZOR", "VZORY\\OBCHOD", "VZORY\\KARTY", "VZORY\\DRAT", "VZORY\\AUTOMATY"));
    EXPECT_TRUE(tableExists(sample + "OBPRTN01"));
}

TEST_F(SampleFirm, HasPartnersGoodsAndPricesBesideTheTemplatesRows) {
    Database& firm = session().firm();
    const Unit stock(firm, "SK", "01");
    EXPECT_EQ(stock.open(obprtn::table).rowCount(), 7);
    EXPECT_EQ(stock.open(skcisl::table).rowCount(), 13);
    Cursor partners = stock.open(obprtn::table, "prkod");
    ASSERT_TRUE(partners.seek("HORNAK"));
    EXPECT_EQ(partners[obprtn::ico], "06138721");
    EXPECT_EQ(partners[obprtn::dic], "CZ06138721");

    // The work item of rounding lines is the template's and stays.
    EXPECT_THAT(column(stock.open(vkcisl::table), "KOD"), Contains("ZAOKROUHLENI"));
    EXPECT_THAT(column(stock.open(uctype::table), "UCETNO"), Contains("604"));

    // The goods and the work have their prices, and the bank unit its account.
    EXPECT_EQ(salePrice("HORNAK", "SK", "PAP-A4-80"), 129_d);
    EXPECT_EQ(salePrice("HORNAK", "VK", "SERVIS"), 650_d);
    const Record bank = Unit(firm, "BA", "01").row();
    EXPECT_EQ(bank[syjedn::ucet2], 2194573008_d);
    EXPECT_EQ(bank[syjedn::ucet3], 800_d);
    EXPECT_EQ(bank[syjedn::ucetno], "221");
}

// The opening stock, at the purchase prices: 100 × 89.50 + 20 × 182 + 30 × 46 + 30 × 78 + 100 × 18.40
// + 200 × 7.20 + 200 × 4.10 + 40 × 39 + 60 × 21 + 10 × 149 + 10 × 132 + 2 × 1,890 + 3 × 1,250 = 33,570.
TEST_F(SampleFirm, StartsWithItsOpeningStockReceivedAndPostedAgainstTheOpeningBalanceAccount) {
    Bookkeeper books{session().firm()};
    EXPECT_EQ(books.stock("PAP-A4-80"), 100_d);
    EXPECT_EQ(books.stock("SKART-P4"), 2_d);
    EXPECT_THAT(books.layers("PAP-A4-80"), testing::ElementsAre("100 / 8950.00"));
    EXPECT_EQ(books.balance("132"), 33570_d);
    EXPECT_EQ(books.balance("701"), -33570_d);
    EXPECT_EQ(books.balance(""), 0_d);
    EXPECT_EQ(books.header(DocumentNumber("ID0100000000"))[sypohb::phdat], Date(2026, 1, 1));
    EXPECT_THAT(checkBooks(session().firm()), IsEmpty());

    // The year's own internal documents are numbered from its first, beside the opening one.
    const DocumentNumber own = books.write("ID", {{"BLOK-A5", 1, 18.4_d}}, {.partner = {}, .receipt = true});
    EXPECT_EQ(own.text(), "ID0120260001");
    EXPECT_EQ(books.stock("BLOK-A5"), 101_d);
}

/// A user of the sample firm, which has bought paper and staplers.
class SampleFirmSale : public SampleFirm {
protected:
    SampleFirmSale() {
        books.on(Date(2026, 3, 2));
        books.write("FP", {{"PAP-A4-80", 40, 89.5_d}, {"SESIV-24", 5, 149}}, {.partner = "OSTROVEC"});
    }

    Bookkeeper books{session().firm()};
    User user;
};

TEST_F(SampleFirmSale, AnInvoiceToACustomerTakesThePricesAndTheBankAndRoundsItsTotal) {
    // Received invoices come with a receipt note of their own, beside the opening stock of 100 packs and
    // 33,570 Kč.
    EXPECT_EQ(books.stock("PAP-A4-80"), 140_d);
    EXPECT_EQ(books.balance("132"), 33570_d + 4325_d);

    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "HORNAK").page("Ostatní");
    user.click("Vlož");
    user.type("kod", "PAP-A4-80").type("mnoz", "10").click("Ulož");
    user.type("kod", "SESIV-24").type("mnoz", "2").click("Ulož");
    user.pick("typ", "VK").type("kod", "SERVIS").type("mnoz", "1,5").click("Ulož");
    user.click("Skončit");
    // 1290 + 438 + 975 without VAT and 567.63 of VAT, rounded to whole crowns
    EXPECT_EQ(user.text("doklcena"), "3 271,00");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");

    Cursor headers = openHeaders(books.unit("FV"));
    ASSERT_TRUE(headers.seek(Prefix{"FV01"}));
    const DocumentNumber sold = headers[sypohb::doklad];
    EXPECT_EQ(headers[sypohb::bamodul], "BA");
    EXPECT_EQ(headers[sypohb::cucet2], 2194573008_d);
    EXPECT_EQ(headers[sypohb::cucet3], 800_d);
    EXPECT_THAT(books.postings(sold),
                testing::ElementsAre("A Dr 311 3271.00 {" + sold.text() + "}", "B Cr 343 567.63",
                                     "B Cr 602 975.00", "B Cr 604 1728.00", "B Cr 648 0.37",
                                     "C Cr 139 1193.00 {" + sold.text() + "}", "C Dr 504 1193.00"));
    EXPECT_EQ(books.openRest(sold), 3271_d);
    // A shop's sale takes its goods out of stock at their purchase price (895 + 298), from the opening
    // layers first, which have the same prices.
    EXPECT_EQ(books.stock("PAP-A4-80"), 130_d);
    EXPECT_EQ(books.stock("SESIV-24"), 13_d);
    EXPECT_EQ(books.balance("132"), 33570_d + 4325_d - 1193_d);
    EXPECT_EQ(books.balance("139"), 0_d);
    // Two packs that the customer brings back are in stock again as their credit note is saved.
    books.credit(sold, {{.line = 0, .mnoz = 2}});
    EXPECT_EQ(books.stock("PAP-A4-80"), 132_d);
    EXPECT_EQ(books.balance(""), 0_d);
    EXPECT_THAT(checkBooks(session().firm()), IsEmpty());
}

TEST_F(SampleFirmSale, AKeyCustomerGetsTheSecondPriceLevel) {
    user.start([] { openNewDocument("FV", "01"); }).page("Plátce").type("prkod", "JALOVEC");
    user.click("Vlož").type("kod", "PAP-A4-80").type("mnoz", "1").page("Cena");
    EXPECT_EQ(user.text("djcena"), "119,00");
}

/// Each row: module, and the fields of its unit 01 that link it to the others.
struct UnitLink {
    const char* module;
    Changes fields;
};

TEST(NewFirmUnits, LinkTheRoadOfARequest) {
    TestFirm firm{{registerRules}};
    const std::vector<UnitLink> links{
        {"OP",
         {{syjedn::omodul, "FV"}, {syjedn::ojednno, "01"}, {syjedn::bamodul, "BA"}, {syjedn::bano, "01"}}},
        {"OV", {{syjedn::omodul, "FP"}, {syjedn::ojednno, "01"}}},
        {"FV",
         {{syjedn::omodul, "OP"},
          {syjedn::bamodul, "BA"},
          {syjedn::bano, "01"},
          {syjedn::bezdod, true},
          {syjedn::zaokrdokl, true},
          {syjedn::zaokrdph, "N0"}}},
        {"FP", {{syjedn::omodul, "OV"}, {syjedn::bezdod, true}, {syjedn::dlprij, true}}},
        {"DL", {{syjedn::skno, "01"}, {syjedn::omodul, "FV"}}},
    };
    for (const UnitLink& link : links) {
        const Record unit = firm.unit(link.module).row();
        for (const Change& change : link.fields)
            EXPECT_EQ(unit.value(change.field).toDisplay(), change.value.toDisplay())
                << link.module << " " << change.field.toStdString();
    }
    // The DL unit is numbered like the stock set, and BA01 is a bank whose account the unit editor takes.
    EXPECT_EQ(firm.unit("DL").row()[syjedn::jednno], firm.unit("FV").row()[syjedn::skno]);
    Cursor modules = firm.database().open(symods::table.inSet("00"), "kod");
    ASSERT_TRUE(modules.seek("BA"));
    EXPECT_EQ(modules[symods::typm], "B");
}

TEST(NewFirmUnits, TakeTheFirmsBankAccountInTheUnitEditor) {
    TestFirm firm{{registerRules, registerUi, registerCodeLists}};
    User user;
    user.start([] { GENMENU("MAIN", {.bar = true}); });
    user.choose("Správa", "Jednotky").type("modul", "BA").press("TAB").click("Opravit");
    user.page("Bankovní informace").type("ucet2", "2194573008").type("ucet3", "800");
    user.type("banazev", "Česká spořitelna, a.s.");
    user.click("Uložit");

    const Record bank = firm.unit("BA").row();
    EXPECT_EQ(bank[syjedn::ucet2], 2194573008_d);
    EXPECT_EQ(bank[syjedn::ucet3], 800_d);
}

TEST(NewFirmUnits, AnEmptyFirmsSaleLeavesStockOnceItsUnitIsToldSo) {
    TestFirm firm{{registerRules, registerUi, registerCodeLists}};
    Bookkeeper books(firm.database());
    books.addItem("A1");
    books.write("FP", {{"A1", 5, 100}});
    books.write("FV", {{"A1", 1, 200}});
    EXPECT_EQ(books.stock("A1"), 5_d) << "the goods wait for a delivery note";

    User user;
    user.start([] { GENMENU("MAIN", {.bar = true}); });
    user.choose("Správa", "Jednotky").type("modul", "FV").press("TAB").click("Opravit");
    user.page("Skladové informace").check("dlvyd").click("Uložit");
    books.write("FV", {{"A1", 1, 200}});
    EXPECT_EQ(books.stock("A1"), 4_d);
}

} // namespace
} // namespace tavelorn
