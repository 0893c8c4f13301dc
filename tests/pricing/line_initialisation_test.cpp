#include "core/writes/working_copy.h"
#include "handles/skrohb.h"
#include "handles/skskat.h"
#include "handles/skstab.h"
#include "handles/skuchb.h"
#include "handles/ucdphk.h"
#include "handles/ucmeny.h"
#include "handles/vkcisl.h"
#include "platform/formula/registry.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/lines/line_filling.h"
#include "pricing/lines/line_quantity.h"
#include "pricing/lines/volume_discount.h"
#include "pricing/pricing_test.h"

namespace tavelorn {
namespace {

using namespace skpzhb;

/// A line filled from its code in the modules whose kind changes what the line gets, the levels of a request
/// item around its delivered quantity, and the volume discount at the edges of its bands.
struct LineInitialisation : PricingTest {
    static std::string levels(const Record& line) { return figures(line, {mnobje, mnreze, mnblok, mnpovo}); }
};

/// A module that prices at stock prices gives the stock price of the line's location and no discount, with
/// a code or without one.
TEST_F(LineInitialisation, AStockPricedModuleGivesTheStockPriceAndNoDiscount) {
    add(skrohb::table, {{skrohb::cisloro, "1"},
                        {skrohb::lokace, "01"},
                        {skrohb::kod, "A1"},
                        {skrohb::skstr, true},
                        {skrohb::mnoz, 10},
                        {skrohb::skcena, 623},
                        {skrohb::zbyva, 10},
                        {skrohb::zbcena, 623}});
    header.set(sypohb::slevproc, 10);
    const Unit internal = firm.unit("ID");
    Record line = newLine(skuchb::table);
    NULUJ(internal, header, line, "A1");
    EXPECT_EQ(figures(line, {djcena, sleva}), "62.3 0") << "623 / 10, and the document's 10 % not given";
    NULUJ(internal, header, line, "");
    EXPECT_EQ(line[sleva], 0);
}

/// A job order that takes goods in puts them where the card buys them; a card without that place keeps the
/// line's location.
TEST_F(LineInitialisation, AJobOrderThatReceivesTakesThePurchaseLocation) {
    const Unit purchases = firm.unit("OV");
    for (const auto& [place, location] : {std::pair{"03", "03"}, {"", "01"}}) {
        edit(skcisl::table, {{skcisl::prolok, "02"}, {skcisl::naklok, place}});
        Record line = newLine(skpzhb::table, {{skstr, true}, {ucstr, true}});
        NULUJ(purchases, header.set(sypohb::skstr, true), line, "A1");
        EXPECT_EQ(line[lokace], location) << "purchase location '" << place << "'";
    }
}

/// A required price makes an item that has none cost 1, and the amounts follow that price.
TEST_F(LineInitialisation, ARequiredPriceGivesAnItemWithoutOneThePriceOfOne) {
    addItem("B2", 0);
    Record line = newLine(skuchb::table);
    NULUJ(unit, header, line, "B2", {.nutnacena = true});
    EXPECT_EQ(figures(line, {djcena, dcena, dcenadph}), "1 1.21 0.21");
    NULUJ(unit, header, line, "B2");
    EXPECT_EQ(figures(line, {djcena, dcena}), "0 0") << "without the requirement";
}

/// A free line has no card: no description, unit or country, no price, the document's centre and the first
/// VAT code; a work item has no country of origin.
TEST_F(LineInitialisation, AFreeLineAndAWorkItemTakeNothingThatOnlyGoodsHave) {
    header.set(sypohb::stredisko, "10");
    edit(skcisl::table, {{skcisl::zemep, "DE"}});
    Record free = newLine(skuchb::table, {{typ, "NE"}, {dphkod, ""}, {zeme, "CZ"}});
    NULUJ(unit, header, free, "A1");
    EXPECT_EQ(free[kod], "A1");
    EXPECT_EQ(free[popis] + free[mjedn] + free[zeme], "");
    EXPECT_EQ(figures(free, {djcena, dcena}), "0 0");
    EXPECT_EQ(free[stredisko], "10");
    EXPECT_EQ(free[dphkod], "N0") << "the first code of the list";

    add(vkcisl::table, {{vkcisl::kod, "MONT"}, {vkcisl::popis, "Montáž"}, {vkcisl::mjedn, "hod"}});
    Record work = newLine(skuchb::table, {{typ, "VK"}, {zeme, "CZ"}});
    NULUJ(unit, header, work, "MONT");
    EXPECT_EQ(work[popis] + work[mjedn], "Montážhod");
    EXPECT_EQ(work[zeme], "");
}

/// An order item asks for more stock only beyond what it holds permitted and blocked, its delivered part
/// aside; lowered below its levels and raised again, the levels come back as they were stored.
TEST_F(LineInitialisation, ARequestItemsLevelsAroundWhatWasDelivered) {
    const Unit orders = firm.unit("OP");
    Record stored =
        newLine(skpzhb::table,
                {{cislopz, "OP010000000100000001"}, {mnoz, 10}, {mnpovo, 5}, {mnblok, 2}, {dodano, 3}});
    orders.open(skpzhb::table).insert(stored);
    EXPECT_FALSE(TESTOBJ(orders, Record(stored))) << "10 − 3 = 7 is not above 5 + 2";
    EXPECT_TRUE(TESTOBJ(orders, Record(stored).set(mnoz, 11)));
    EXPECT_TRUE(TESTOBJ(orders, Record(stored).set(cislopz, "OP010000000100000002"))) << "a new item";

    Record line = newLine(skpzhb::table, {{cislopz, "OP010000000200000001"},
                                          {mnoz, 10},
                                          {mnobje, 2},
                                          {mnreze, 3},
                                          {mnblok, 1},
                                          {mnpovo, 2},
                                          {dodano, 2}});
    orders.open(skpzhb::table).insert(line);
    EXPECT_TRUE(PLNMNOZ(orders, line.set(mnoz, 7), 10));
    EXPECT_EQ(levels(line), "0 2 1 2");
    EXPECT_TRUE(PLNMNOZ(orders, line.set(mnoz, 10), 7));
    EXPECT_EQ(levels(line), "2 3 1 2") << "the reserved piece back first, then the ordered ones";
    EXPECT_TRUE(PLNMNOZ(orders, line.set(mnoz, 2), 10));
    EXPECT_EQ(levels(line), "0 0 0 0") << "down to the delivered two";
    EXPECT_FALSE(PLNMNOZ(orders, Record(line).set(mnoz, 1.999_d), 2)) << "below what was delivered";
}

/// A volume band begins exactly at its threshold; a haléř below the lowest band is the highest band. The base
/// is net or gross as the category says.
TEST_F(LineInitialisation, AVolumeBandBeginsAtItsThreshold) {
    edit(obprtn::table, {{obprtn::oslevsk, 3}, {obprtn::oslkat, "OBJ"}});
    add(skskat::table, {{skskat::slkat, "OBJ"}});
    add(skstab::table, {{skstab::slkat, "OBJ"}, {skstab::cena, 10000}, {skstab::slevproc, 3}});
    add(skstab::table, {{skstab::slkat, "OBJ"}, {skstab::cena, 50000}, {skstab::slevproc, 5}});
    const struct {
        Decimal price;
        const char* code;
        bool net;
        const char *asked, *total;
    } cases[] = {
        {10000, "T0", false, "sleva 3 %", "9700"},      {9999.99_d, "T0", false, "sleva 5 %", "9499.99"},
        {50000, "T0", false, "sleva 5 %", "47500"},     {49999.99_d, "T0", false, "sleva 3 %", "48499.99"},
        {8264.46_d, "T21", false, "sleva 3 %", "9700"}, // 8 264.46 + 1 735.54 of VAT = 10 000
        {8264.46_d, "T21", true, "sleva 5 %", "9500"},  // net 8 264.46 lies below the lowest band
    };
    for (const auto& [price, code, net, asked, total] : cases) {
        SCOPED_TRACE(testing::Message() << price << ' ' << code << (net ? " net" : " gross"));
        Cursor categories = unit.open(skskat::table, "slkat");
        ASSERT_TRUE(categories.seek("OBJ"));
        categories.update({{skskat::bezdph, net}});
        Cursor items = MkDoc(unit.open(skuchb::table));
        Record line = newLine(skuchb::table, {{kod, "A1"}, {djcena, price}, {dphkod, code}});
        PLNCENU(unit, line, {"Kč", 1});
        items.insert(line);
        user.expect(asked, Answer::Ok);
        EXPECT_TRUE(KONTRDOKLSLEV(unit, header.set(sypohb::slevproc, 0), items));
        EXPECT_EQ(items.all().sum(dcena).toString(), total);
    }
}

/// An imported line keeps its own quantity, and the unit's default level gets it; a user who starts lines at
/// no quantity starts imported ones so too.
TEST_F(LineInitialisation, AnImportedLineKeepsItsQuantityUnlessLinesStartAtNone) {
    const Unit orders = firm.unit("OP");
    Record line = newLine(skpzhb::table, {{mnoz, 4}});
    NULUJ(orders, header, line, "A1", {.imported = true});
    EXPECT_EQ(figures(line, {mnoz, mnobje}), "4 4");
    firm.set("NEPLNPOLMN", true, {"OP"});
    line = newLine(skpzhb::table, {{mnoz, 4}});
    NULUJ(orders, header, line, "A1", {.imported = true});
    EXPECT_EQ(line[mnoz], 0);
}

/// Goods whose price holds VAT are priced gross on a sale and net on a receipt.
TEST_F(LineInitialisation, APriceWithVatIsGrossOnASaleAndNetOnAReceipt) {
    edit(skcisl::table, {{skcisl::sdph, true}, {skcisl::acena, 50}, {skcisl::dphnak, "T21"}});
    Record sale = newLine(skuchb::table);
    NULUJ(unit, header, sale, "A1");
    EXPECT_EQ(figures(sale, {djcena, dcena, dcenadph}), "100 100 17.36") << "100 holds 17.36 of VAT";
    Record receipt = newLine(skuchb::table, {{skstr, true}, {ucstr, true}});
    NULUJ(firm.unit("FP"), header.set(sypohb::skstr, true), receipt, "A1");
    EXPECT_EQ(figures(receipt, {djcena, dcena, dcenadph}), "50 60.5 10.5");
}

/// A currency quoted per hundred, rounded to whole units: the document's total to whole forints while its VAT
/// keeps the haléř, and the home amounts through the rate per hundred.
TEST_F(LineInitialisation, ACurrencyQuotedPerHundredRoundedToWholeUnits) {
    add(ucmeny::table, {{ucmeny::mena, "HUF"}, {ucmeny::jednotka, 100}, {ucmeny::zaokr, 0}});
    const struct {
        Decimal price;
        const char* amounts;
    } cases[] = {
        // 1 000 + 210 = 1 210 forints; 1 210 × 6.345 / 100 = 76.7745; 76.77 holds 13.32 (13.3236)
        {1000, "1210 210 76.77 13.32"},
        // 999.60 + 209.92 (209.916) = 1 209.52, to 1 210 forints
        {999.6_d, "1210 209.92 76.77 13.32"},
    };
    for (const auto& [price, amounts] : cases) {
        Record line = newLine(skuchb::table, {{djcena, price}});
        EXPECT_TRUE(PLNCENU(unit, line, {"HUF", 6.345_d}));
        EXPECT_EQ(figures(line, {dcena, dcenadph, cena, cenadph}), amounts) << price;
    }
}

/// No volume discount is offered on a receipt, for a partner whose discounts are of another kind, or for a
/// price column other than the first; column 0 is the first.
TEST_F(LineInitialisation, AVolumeDiscountOnlyForSalesAtTheFirstColumn) {
    edit(obprtn::table, {{obprtn::oslevsk, 3}, {obprtn::oslkat, "OBJ"}});
    add(skskat::table, {{skskat::slkat, "OBJ"}, {skskat::bezdph, true}});
    add(skstab::table, {{skstab::slkat, "OBJ"}, {skstab::cena, 100}, {skstab::slevproc, 3}});
    const auto offered = [&](const Changes& onHeader, int partnerKind = 3) {
        edit(obprtn::table, {{obprtn::oslevsk, partnerKind}});
        Cursor items = MkDoc(unit.open(skuchb::table));
        Record line = newLine(skuchb::table, {{kod, "A1"}, {djcena, 1000}, {dphkod, "T0"}});
        PLNCENU(unit, line, {"Kč", 1});
        items.insert(line);
        Record document =
            Record(header).set({{sypohb::slevproc, 0}, {sypohb::cena, "  "}, {sypohb::skstr, false}});
        return KONTRDOKLSLEV(unit, document.set(onHeader), items);
    };
    EXPECT_FALSE(offered({{sypohb::skstr, true}})) << "a receipt";
    EXPECT_FALSE(offered({}, 1)) << "the partner's discounts are the document's percentage";
    EXPECT_FALSE(offered({{sypohb::cena, "2 "}}));
    user.expect("sleva 3 %", Answer::Cancel);
    EXPECT_FALSE(offered({{sypohb::cena, "0 "}})) << "asked, and declined";
}

/// An invoice line takes the bound codes of its VAT code into `saldo`, unless that holds a document's number.
TEST_F(LineInitialisation, AnInvoiceLineTakesTheBoundCodesOfItsVatCode) {
    add(ucdphk::table, {{ucdphk::dphkod, "EU"}, {ucdphk::dphkmd, "EV"}, {ucdphk::dphkdal, "EP"}});
    header.set(sypohb::dphkod, "EU");
    for (const auto& [before, after] :
         {std::pair{"", "EV EP"}, {"T21T21", "EV EP"}, {"FV0100000001", "FV0100000001"}}) {
        Record line = newLine(skuchb::table, {{skuchb::saldo, DocumentNumber(QString(before))}});
        NULUJ(unit, header, line, "A1");
        EXPECT_EQ(line[dphkod], "EU");
        EXPECT_EQ(line[skuchb::saldo].text().trimmed(), after) << "'" << before << "'";
    }
}

/// The surcharge function gets the commodity and the partner as values, whatever characters they hold.
TEST_F(LineInitialisation, TheSurchargeFunctionGetsItsArgumentsAsValues) {
    registry().routine("PRIRAZKA2", [](std::span<Value> given) {
        return Value(given[0].text().trimmed() == u"K'O\")" && given[1].text().trimmed() == u"AL\"FA" ? 3
                                                                                                      : 1);
    });
    firm.set("PLUSREFCN", "PRIRAZKA2", {"SK"});
    edit(skcisl::table, {{skcisl::komodita, "K'O\")"}});
    header.set(sypohb::prkod, "AL\"FA");
    Record line = newLine(skuchb::table);
    NULUJ(unit, header, line, "A1");
    EXPECT_EQ(line[snc], 3);
}

} // namespace
} // namespace tavelorn
