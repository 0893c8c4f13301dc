/*
 * Follows a pricing line through its life: filled from a code, priced from its unit price or back
 * from a typed amount, moved between quantity levels, split into components and given a volume
 * discount. The functions under test change the record or cursor they get, and the tests compare
 * several of its fields at once as one string of figures. The header, the settings and the tables
 * live as long as the test, so later expectations build on earlier steps. Answers the user is to
 * give are queued with user.expect before the call that asks.
 */
#include "core/writes/working_copy.h"
#include "handles/skacen.h"
#include "handles/skkomo.h"
#include "handles/skkomp.h"
#include "handles/skskat.h"
#include "handles/skstab.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/skvkus.h"
#include "handles/symods.h"
#include "handles/ucstre.h"
#include "handles/vkcisl.h"
#include "platform/values/clock.h"
#include "pricing/lines/components.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/lines/line_defaults.h"
#include "pricing/lines/line_filling.h"
#include "pricing/lines/line_quantity.h"
#include "pricing/lines/volume_discount.h"
#include "pricing/pricing_test.h"

namespace tavelorn {
namespace {

using namespace skpzhb;

struct Lines : PricingTest {
    // The total with VAT and the VAT inside it, first in the document's currency and then in the
    // home one: 4 euros at 21 % and a rate of 25 read "4.84 0.84 121 21".
    static std::string amounts(const Record& line) { return figures(line, {dcena, dcenadph, cena, cenadph}); }
    static std::string levels(const Record& line) { return figures(line, {mnobje, mnreze, mnblok, mnpovo}); }

    const Currency crowns{"Kč", 1};
    const Currency euros{"EUR", 25};
};

TEST_F(Lines, AmountsFromTheUnitPrice) {
    // A plain case: 10 × 3 less 10 % is 27, and 21 % of it makes 32.67. The surcharge snc is per
    // piece and in home currency: (10 + 1) × −3 = −33, and 3 + 25 / 25 = 4 euros. A gross price
    // takes no surcharge on top: 12.1 × 3 less 10 % is 32.67 already. Two discounts follow one
    // another: 100 × 0.9 × 0.95 = 85.5. Per distribution unit, 50 × 2 counts and the 24 pieces do
    // not.
    const struct {
        Changes line;
        Currency currency;
        PriceBasis basis;
        const char* amounts;
    } cases[] = {
        {{{djcena, 10}, {mnoz, 3}, {sleva, 10}}, crowns, {}, "32.67 5.67 32.67 5.67"},
        {{{djcena, 10}, {mnoz, -3}, {snc, 1}}, crowns, {}, "-39.93 -6.93 -39.93 -6.93"},
        {{{djcena, 12.1_d}, {mnoz, 3}, {sleva, 10}, {snc, 1}},
         crowns,
         {.gross = true},
         "32.67 5.67 32.67 5.67"},
        {{{djcena, 100}, {sleva, 10}, {esleva, 5}, {dphkod, "T0"}}, crowns, {}, "85.5 0 85.5 0"},
        {{{djcena, 50}, {mnoz, 24}, {distmnoz, 2}}, crowns, {.perDistributionUnit = true}, "121 21 121 21"},
        {{{djcena, 4}}, euros, {}, "4.84 0.84 121 21"},
        {{{djcena, 3}, {snc, 25}}, euros, {}, "4.84 0.84 121 21"},
        {{{djcena, 4.84_d}}, euros, {.gross = true}, "4.84 0.84 121 21"},
    };
    for (const auto& each : cases) {
        Record line = newLine(skuchb::table, each.line);
        EXPECT_TRUE(PLNCENU(unit, line, each.currency, each.basis));
        EXPECT_EQ(amounts(line), each.amounts);
    }
    // The four pieces not yet invoiced cost 4 + 0.84 of VAT, so the total is 14.52 + 4.84 = 19.36
    // and its VAT 2.52 + 0.84 = 3.36.
    Record order =
        newLine(skpzhb::table, {{djcena, 1}, {mnoz, 10}, {mnozuc, 6}, {ucena, 14.52_d}, {ucenadph, 2.52_d}});
    PLNCENU(firm.unit("OP"), order, euros);
    EXPECT_EQ(amounts(order), "19.36 3.36 484 84") << "six as they were invoiced, four at the new price";
}

TEST_F(Lines, TheUnitPriceOrTheDiscountFollowsATypedAmount) {
    // The line starts at 20 × 3 less 10 %, which does not fit the typed amount, so the price must
    // be worked out again: 32.67 / 1.21 / 3 / 0.9 = 10. A typed net is the total less the VAT
    // standing on the line, 28 − 1 = 27, and the VAT is then counted anew from it.
    const auto typed = [&](Decimal total, const Currency& currency, Typed what, PriceBasis basis = {}) {
        Record line =
            newLine(skuchb::table, {{djcena, 20}, {mnoz, 3}, {sleva, 10}, {dcena, total}, {dcenadph, 1}});
        EXPECT_TRUE(PLNJCENU(unit, line, currency, what, basis));
        return amounts(line) + " | " + figures(line, {djcena, sleva});
    };
    EXPECT_EQ(typed(32.67_d, crowns, Typed::Total), "32.67 5.67 32.67 5.67 | 10 10");
    EXPECT_EQ(typed(32.67_d, crowns, Typed::Total, {.gross = true}), "32.67 5.67 32.67 5.67 | 12.1 10");
    EXPECT_EQ(typed(28, crowns, Typed::Net), "32.67 5.67 32.67 5.67 | 10 10");
    EXPECT_EQ(typed(28, euros, Typed::Net), "32.67 5.67 816.75 141.75 | 10 10");
    EXPECT_EQ(typed(32.67_d, euros, Typed::Total), "32.67 5.67 816.75 141.75 | 10 10");
    // Now the unit price stays at 20 and the discount gives way: 27 of 60 is 45 %, hence 55 % off.
    firm.set("PREPPOLSL", true, {"FV"});
    EXPECT_EQ(typed(32.67_d, crowns, Typed::Total), "32.67 5.67 32.67 5.67 | 20 55");

    // Only the home amounts are worked out: 101 − 1 = 100 net, with 21 of VAT. The 5 in the
    // document's currency stays, although it does not match at the rate of 25.
    Record line = newLine(skuchb::table, {{dcena, 5}, {cena, 101}, {cenadph, 1}});
    EXPECT_TRUE(PLNUCCENU(unit, line, euros, Typed::Net));
    EXPECT_EQ(amounts(line), "5 0 121 21");
}

TEST_F(Lines, HomeAmountsFollowATypedHomeTotalAndAnEmptyDistributionQuantityIsNoneAtAll) {
    Record line = newLine(skuchb::table, {{dcena, 5}, {cena, 121.5_d}, {cenadph, 1}});
    // The last argument keeps the typed total; without it the total would become net plus VAT, as
    // 101 became 121 in the test above.
    EXPECT_TRUE(PLNUCCENU(unit, line, euros, Typed::Net, true));
    EXPECT_EQ(figures(line, {cena, cenadph}), "121.5 25.31") << "120.5 × 21 %, the total kept";
    EXPECT_TRUE(PLNUCCENU(unit, line, euros, Typed::Total));
    EXPECT_EQ(figures(line, {dcena, cena, cenadph}), "5 121.5 21.09") << "121.5 × 21 / 121";

    // With no distribution quantity the price falls back to pieces, 10 × 3 = 30 and 6.3 of VAT,
    // instead of multiplying by zero.
    line = newLine(skuchb::table, {{djcena, 10}, {mnoz, 3}, {distmnoz, 0}});
    PLNCENU(unit, line, crowns, {.perDistributionUnit = true});
    EXPECT_EQ(amounts(line), "36.3 6.3 36.3 6.3");
}

TEST_F(Lines, WorkInProductionCountsAsDoneWhenItsQuantityFallsBelowWhatWasDone) {
    Record line = newLine(skpzhb::table, {{typ, "VK"}, {mnoz, 2}, {mnpovo, 1}, {dodano, 3}});
    // Works on a copy, so that the refused change cannot touch the line the next call needs.
    EXPECT_FALSE(PLNMNOZ(unit, Record(line).set(mnoz, 2), 5)) << "an invoice's line";
    // Three were done and only two are wanted now, so dodano comes down to 2, while mnpovo keeps
    // its 1.
    EXPECT_TRUE(PLNMNOZ(firm.unit("VY"), line, 5));
    EXPECT_EQ(figures(line, {dodano, mnpovo}), "2 1");
    EXPECT_FALSE(PLNMNOZ(firm.unit("VY"), line.set(typ, "SK").set(mnoz, 1), 2)) << "goods are not work";
}

TEST_F(Lines, LevelsFollowTheQuantity) {
    const Unit orders = firm.unit("OP");
    Record line = newLine(skpzhb::table, {{cislopz, "OP010000000100000001"},
                                          {mnoz, 10},
                                          {mnobje, 2},
                                          {mnreze, 3},
                                          {mnblok, 1},
                                          {mnpovo, 2},
                                          {dodano, 2}});
    // The line is stored first because the levels are later raised back to their stored values.
    orders.open(skpzhb::table).insert(line);
    // 10 − 2 delivered = 8, which is above the 2 + 1 permitted and blocked; at the end of the
    // test, 5 − 2 = 3 is not.
    EXPECT_TRUE(TESTOBJ(orders, line));
    EXPECT_FALSE(PLNMNOZ(orders, Record(line).set(mnoz, 1), 10));

    // The levels add up to the quantity less the 2 delivered. Going down empties them from the
    // left: from 7 to 3, four pieces go, two from mnreze, one from mnblok and one from mnpovo.
    // Going up refills them from the right to their stored values, and what is left over goes to
    // mnobje: at 12 it holds 4, two more than stored.
    for (const auto& [quantity, expected] :
         {std::pair{7, "0 2 1 2"}, {3, "0 0 0 1"}, {6, "0 1 1 2"}, {12, "4 3 1 2"}}) {
        // Taken before line.set in the next call overwrites the quantity.
        const Decimal previous = line[mnoz];
        EXPECT_TRUE(PLNMNOZ(orders, line.set(mnoz, quantity), previous));
        EXPECT_EQ(levels(line), expected) << quantity;
    }
    EXPECT_FALSE(TESTOBJ(orders, line.set(mnoz, 5)));

    // A line without a previous quantity puts all of it into mnobje, as a positive number even
    // when the quantity is negative.
    Record fresh = newLine(skpzhb::table, {{mnoz, -5}});
    PLNMNOZ(orders, fresh, std::nullopt);
    EXPECT_EQ(levels(fresh), "5 0 0 0");
}

TEST_F(Lines, FreeStock) {
    add(skstlo::table, {{skstlo::lokace, "01"},
                        {skstlo::kod, "A1"},
                        {skstlo::stav, 10},
                        {skstlo::blkvyd, 3},
                        {skstlo::povvyd, 2},
                        {skstlo::povprij, 4}});
    add(skstlo::table, {{skstlo::lokace, "KO"}, {skstlo::kod, "A1"}, {skstlo::stav, 7}});
    const Record line = newLine(skuchb::table, {{kod, "A1"}});
    // Free is 10 − 3 − 2 = 5. A consignment item counts the 4 of povprij as well, making 9, and a
    // consignment location adds its own stock of 7, making 12. Each limit must pass and one piece
    // more must fail.
    const std::pair<StockTest, int> limits[] = {
        {{}, 5}, {{.level = "BLOK"}, 5}, {{.consignmentItem = true}, 9}, {{.consignmentLocation = "KO"}, 12}};
    for (const auto& [test, limit] : limits) {
        EXPECT_TRUE(URCISTAV(unit, line, limit, test));
        EXPECT_FALSE(URCISTAV(unit, line, limit + 1, test));
    }
    EXPECT_TRUE(URCISTAV(unit, line, 99, {.level = "REZE"}));
    EXPECT_TRUE(URCISTAV(unit, line, 99, {.level = ""})) << "an empty level is no level to hold";
}

TEST_F(Lines, ACodeFillsTheLineAndTheEmptyOneResetsIt) {
    header.set(sypohb::slevproc, 5);
    addItem("B2", 200);
    add(skacen::table, {{skacen::kod, "A1"}, {skacen::datumod, on(1, 3)}, {skacen::sleva, 20}});
    Record line = newLine(skpzhb::table);
    // The calls share one line, so each fill must also overwrite what the previous code left
    // there, such as the 20 % of A1 before B2 falls back to the document's 5 %.
    const auto filled = [&](const QString& code, const FillOptions& options = {}) {
        NULUJ(firm.unit("OP"), header, line, code, options);
        return figures(line, {mnoz, mnobje, distmnoz, djcena, sleva, dcena});
    };
    EXPECT_EQ(filled("A1"), "1 1 1 100 20 96.8");
    EXPECT_EQ(line[popis] + line[mjedn] + line[distjedn] + line[dphkod], "ŠroubksksT21");
    EXPECT_EQ(filled("B2"), "1 1 1 200 5 229.9");
    // An imported line keeps its quantity, price and description, but its zero discount is
    // replaced by the document's 5 %: 2 × 10 × 0.95 × 1.21 = 22.99.
    line.set({{mnoz, 2}, {djcena, 10}, {sleva, 0}, {popis, "Vlastní"}});
    EXPECT_EQ(filled("A1", {.imported = true}), "2 2 2 10 5 22.99");
    EXPECT_EQ(line[popis], "Vlastní");
    EXPECT_EQ(filled("", {.nutnacena = true}), "1 1 1 1 5 0.95");
    EXPECT_EQ(line[popis] + line[kod] + line[mjedn], "");

    header.set(sypohb::dphkod, "XY");
    // No such VAT code was added, so this one fill brings up three messages, expected in this
    // order.
    user.expect("„XY“").expect("„XY“").expect("DPH položky");
    filled("A1");
}

TEST_F(Lines, AnEmptyCodeTakesTheDocumentsMarkUpAndAReceiptTheSuppliersCode) {
    header.set(sypohb::slevproc, 5).set(sypohb::naprik, 15);
    // A 2 in the second place of the price type selects the mark-up of 15; a letter or a blank
    // there leaves the document's discount of 5.
    for (const auto& [priceType, discount] : {std::pair{"12", 15}, {"1X", 5}, {"1 ", 5}}) {
        Record line = newLine(skuchb::table);
        NULUJ(unit, header.set(sypohb::cena, priceType), line, "");
        EXPECT_EQ(line[sleva], discount) << priceType;
    }

    edit(skcisl::table, {{skcisl::prkod, "BETA"}, {skcisl::akod, "X-1"}});
    // The card's supplier is BETA and the document's partner ALFA, so X-1 must not appear. An
    // imported receipt takes the line's own code, or else the code it was filled from; an issue
    // ends with none, even if the line had one.
    const struct {
        bool receipt, imported;
        const char *own, *code;
    } cases[] = {
        {true, false, "", ""}, {true, true, "", "A1"}, {true, true, "VL", "VL"}, {false, true, "VL", ""}};
    for (const auto& [receipt, imported, own, code] : cases) {
        Record line = newLine(skuchb::table, {{skstr, receipt}, {ucstr, receipt}, {akod, own}});
        NULUJ(firm.unit("FP"), header.set(sypohb::skstr, receipt), line, "A1", {.imported = imported});
        EXPECT_EQ(line[akod], code) << receipt << imported << own;
    }
}

TEST_F(Lines, ANewLineGetsItsSideItsKeyAndTheHeadersData) {
    EXPECT_FALSE(PLNUCSTR(unit, true)) << "an issuing module";
    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("FV"));
    modules.update({{symods::skstr, 2}});
    EXPECT_TRUE(PLNUCSTR(firm.unit("FV"), true)) << "both ways: the line's own";

    // MAXCISLO advances the caller's counter, so successive calls give successive keys; the first
    // from zero ends in 1.
    int keys = 0;
    MAXCISLO(unit, keys);
    MAXCISLO(unit, keys);
    EXPECT_EQ(MAXCISLO(unit, keys), "FV01ZZZZZZZZ00000003");

    header.set(sypohb::prno, "01");
    Record line = newLine(skpzhb::table, {{lokace, "02"}, {hlav, true}});
    PLNPOLS(line, header);
    EXPECT_EQ(line[datum], on(15, 3));
    EXPECT_EQ(line[prno] + line[prkod] + line[cillok] + line[povolil], "01ALFA02_SPRAVCE");
    EXPECT_TRUE(line[zmena]);
    EXPECT_FALSE(line[hlav]);
    EXPECT_EQ(line[datpovo], Clock::today());
}

TEST_F(Lines, AJobOrderTakesTheItemsOwnLocationUnlessBloklokace) {
    // The places differ from each other and from the line's 01, so the result shows which one was
    // used.
    edit(skcisl::table, {{skcisl::prolok, "02"}, {skcisl::naklok, "03"}});
    for (const auto& [blocked, location] : {std::pair{false, "02"}, {true, "01"}}) {
        firm.set("BLOKLOKACE", blocked, {"SK"});
        Record line = newLine(skpzhb::table);
        NULUJ(firm.unit("OP"), header, line, "A1"); // orders received are job orders that issue
        EXPECT_EQ(line[lokace], location) << blocked;
    }
}

TEST_F(Lines, AReceiptGetsThePurchasePriceAndItsStockValue) {
    // The partner matches the card's supplier here, so akod is taken from the card. The price
    // counts as net on a receipt: 50 with 12 % is 56, and the stock value adds the 10 % of dnproc
    // to the 50.
    edit(skcisl::table, {{skcisl::acena, 50},
                         {skcisl::sdph, true},
                         {skcisl::dphnak, "T12"},
                         {skcisl::dn, 2},
                         {skcisl::dnproc, 10},
                         {skcisl::prkod, "ALFA"},
                         {skcisl::akod, "X-1"}});
    Record line = newLine(skuchb::table, {{skstr, true}, {ucstr, true}});
    NULUJ(firm.unit("FP"), header.set(sypohb::skstr, true), line, "A1");
    EXPECT_EQ(figures(line, {djcena, dcena, skuchb::skcena}), "50 56 55");
    EXPECT_EQ(line[akod], "X-1");
}

TEST_F(Lines, CostCentre) {
    // The sources are added from weakest to strongest, so each step shows one overriding the last:
    // the document's centre, the commodity's, the item's. A document centre of type C beats them
    // all, even with the item's 30 in place.
    add(ucstre::table, {{ucstre::stredisko, "HL"}, {ucstre::typ, "C"}});
    EXPECT_EQ(PLNSTRED(unit, "10", card()), "10");
    add(skkomo::table, {{skkomo::komodita, "KOV"}, {skkomo::stredisko, "20"}});
    EXPECT_EQ(PLNSTRED(unit, "10", card()), "20");
    edit(skcisl::table, {{skcisl::stredisko, "30"}});
    EXPECT_EQ(PLNSTRED(unit, "10", card()), "30");
    EXPECT_EQ(PLNSTRED(unit, "HL", card()), "HL");
}

TEST_F(Lines, ASetIsPricedByItsComponents) {
    addItem("B2", 50);
    addItem("SADA", 1, {{skcisl::rozklad, true}});
    add(vkcisl::table, {{vkcisl::kod, "MONT"}});
    // The further values are applied over the defaults, so a quantity given there replaces the 1.
    const auto define = [&](const QString& type, const QString& code, const Changes& more) {
        add(skvkus::table,
            {{skvkus::kod, "SADA"}, {skvkus::typ, type}, {skvkus::kompkod, code}, {skvkus::mnoz, 1}});
        edit(skvkus::table, more);
    };
    define("VK", "MONT", {{skvkus::cenatyp, true}, {skvkus::cenaproc, 10}});
    define("SK", "A1", {{skvkus::mnoz, 2}, {skvkus::slevtyp, true}});
    define("SK", "A1", {{skvkus::zruseno, true}});
    define("SK", "B2", {{skvkus::koment, "bez slevy"}});
    firm.set("ROZKLSKDJC", true, {"FV"});
    header.set(sypohb::slevproc, 10);

    Cursor copy = MkDoc(unit.open(skkomp::table));
    const auto liveAmounts = [&] {
        std::string all;
        for (const Record& row : copy.all())
            all += row[zruseno] ? "" : figures(row, {dcena}) + ' ';
        return all;
    };
    int keys = 0;
    Record line = newLine(skpzhb::table, {{cislopz, MAXCISLO(unit, keys)}});
    EXPECT_EQ(line[cislopz], "FV01ZZZZZZZZ00000001");
    NULUJ(unit, header, line, "SADA", {.components = &copy});
    // Filled twice on purpose: the second fill must replace the components of the first, not add
    // to them.
    NULUJ(unit, header, line, "SADA", {.components = &copy});
    // A1 is 2 × 100 less 10 % = 180, B2 takes no discount because slevtyp is not set, and MONT
    // costs 10 % of 180 + 50 = 23. The cancelled second A1 is left out. The set's price is their
    // sum, 253.
    EXPECT_EQ(liveAmounts(), "180 50 23 ");
    EXPECT_EQ(line[djcena], 253);

    // Only A1 accepts the discount, 200 less 50 %. MONT stays at 23 until AKTKOMP prices the set
    // again, with B2 at its new 60: 10 % of 100 + 60 = 16.
    SLEVKOMP({copy, keysOf(line)}, 50);
    EXPECT_EQ(liveAmounts(), "100 50 23 ");
    add(skcsci::table, {{skcsci::kod, "B2"}, {skcsci::platiod, on(1, 7)}, {skcsci::cena1, 60}});
    AKTKOMP(unit, header, {copy, keysOf(line)}, on(1, 7), 1);
    EXPECT_EQ(liveAmounts(), "100 60 16 ");
}

TEST_F(Lines, VolumeDiscount) {
    edit(obprtn::table, {{obprtn::oslevsk, 3}, {obprtn::oslkat, "OBJ"}});
    add(skskat::table, {{skskat::slkat, "OBJ"}, {skskat::bezdph, true}});
    add(skstab::table, {{skstab::slkat, "OBJ"}, {skstab::cena, 10000}, {skstab::slevproc, 3}});
    add(skstab::table, {{skstab::slkat, "OBJ"}, {skstab::cena, 50000}, {skstab::slevproc, 5}});
    addItem("B2", 1, {{skcisl::prijem, true}});

    Cursor items = MkDoc(unit.open(skuchb::table));
    for (const Changes& values :
         {Changes{{kod, "A1"}, {djcena, 49000}, {sleva, 10}}, Changes{{kod, "B2"}, {djcena, 1100}},
          Changes{{kod, "A1"}, {djcena, 100}, {mnoz, -1}, {skstr, true}}}) {
        Record line = newLine(skuchb::table, values);
        PLNCENU(unit, line.set(dphkod, "T0"), crowns);
        // The amounts were worked out for −1 piece, so the return enters with −100 although its
        // quantity is then set to 1.
        items.insert(line.set(mnoz, 1));
    }
    // The volume counts prices before discount: 49000 + 1100 − 100 = 50000, exactly the upper
    // band. Declining leaves the lines as they were, 44100 + 1100 − 100 = 45100. Accepting
    // replaces the 10 % by 5 % on A1 and on the return, while B2, marked prijem, keeps its 1100.
    user.expect("sleva 5 %", Answer::Cancel).expect("sleva 5 %", Answer::Ok);
    EXPECT_FALSE(KONTRDOKLSLEV(unit, header, items));
    EXPECT_EQ(items.all().sum(dcena), 45100);
    EXPECT_TRUE(KONTRDOKLSLEV(unit, header, items));
    EXPECT_EQ(items.all().sum(dcena), 46550 + 1100 - 95);
    EXPECT_FALSE(KONTRDOKLSLEV(unit, header, items)) << "it has that discount now";
}

TEST_F(Lines, AVolumeBelowTheLowestBandTakesTheHighestAndAMarkUpTakesItAsItsMarkUp) {
    edit(obprtn::table, {{obprtn::oslevsk, 3}, {obprtn::oslkat, "OBJ"}});
    add(skskat::table, {{skskat::slkat, "OBJ"}, {skskat::bezdph, true}});
    add(skstab::table, {{skstab::slkat, "OBJ"}, {skstab::cena, 10000}, {skstab::slevproc, 3}});
    add(skstab::table, {{skstab::slkat, "OBJ"}, {skstab::cena, 50000}, {skstab::slevproc, 5}});

    Cursor items = MkDoc(unit.open(skuchb::table));
    for (const Changes& values :
         {Changes{{kod, "A1"}, {djcena, 5000}}, Changes{{kod, "A1"}, {djcena, 99999}, {sleva, 100}},
          Changes{{typ, "VK"}, {kod, "ZAOKROUHLENI"}, {djcena, 0.4_d}}}) {
        Record line = newLine(skuchb::table, values);
        PLNCENU(unit, line.set(dphkod, "T0"), crowns);
        items.insert(line);
    }
    header.set(sypohb::cena, "2 ");
    EXPECT_FALSE(KONTRDOKLSLEV(unit, header, items)) << "column 2 has no volume discount";

    // Price type 12 is still the first column, but with a mark-up. The header's own discount must
    // stay at 2; had the 5 % been written there, the figures would read "5 5".
    header.set({{sypohb::cena, "12"}, {sypohb::slevproc, 2}, {sypohb::naprik, 5}});
    user.expect("sleva 5 %", Answer::Ok);
    EXPECT_TRUE(KONTRDOKLSLEV(unit, header, items)) << "5 000,40 lies below 10 000: the highest band";
    EXPECT_EQ(figures(header, {sypohb::slevproc, sypohb::naprik}), "2 5");
    EXPECT_EQ(items.all().sum(dcena), 4750 + 94999.05_d + 0.4_d)
        << "the line given away adds nothing to the volume but takes the discount; the rounding line as it "
           "was";
}

} // namespace
} // namespace tavelorn
