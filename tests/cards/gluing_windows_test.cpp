/*
 * Works the three gluing windows, for cards on leaflets, foil on sheets and contact chips, and
 * checks what a save leaves behind. Counts become rows of the order; the minutes become rows of
 * their own or, after keepMinutesInColumns, columns on one of the count rows. The chip window also
 * moves stock, so its fixture adds a chip with stock, a price and a line in the order's plan. A
 * window opened from the menu takes one order after another through choose, while openFor opens it
 * for a given order.
 */
#include "counting_plant.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/vyspec.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

using Gluing = CountingPlant;

TEST_F(Gluing, CardsGluedOnLeafletsAreRecordedWithTheirTimesAndBookNothing) {
    // The order's items before any gluing, to show after the save that leaflets move no stock.
    const QStringList planned = items(order);
    openFromMenu("stkorvalepk");
    EXPECT_EQ(user.title(), "Lepení karet na letáky");
    choose("K2026-001");
    user.type("vysk", "800").type("zvysk", "12").type("rezie0", "50").type("pripr", "8").pick("smena", "R");
    user.click("Uložit");
    EXPECT_THAT(records(order), ElementsAre("LK-DOBRE 800 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "LK-ODPAD 12 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "LK-DOBA 50 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "LK-PRIPR 8 _SPRAVCE _SPRAVCE 02.03.2026 R"));
    EXPECT_EQ(items(order), planned);

    choose("K2026-001");
    // No good cards this time, so the save has to be confirmed. The entry adds 3 destroyed and 10
    // minutes to what is stored.
    user.type("zvysk", "3").type("rezie0", "10").pick("smena", "O").click("Uložit");
    user.sees("Není zadáno množství dobrých karet.").click("Zrušit");
    EXPECT_EQ(records(order).size(), 4) << "not saved";
    EXPECT_EQ(user.text("zvysk"), "3");
    // Cancel kept the entry in the boxes, so the same values are saved here without being typed
    // again.
    user.click("Uložit").sees("Není zadáno množství dobrých karet.").click("OK");
    choose("K2026-001");
    EXPECT_EQ(user.text("vysk0"), "800");
    // 12 + 3 over both saves; the minutes likewise are 50 + 10 = 60, and the preparation stays at
    // 8.
    EXPECT_EQ(user.text("zvysk0"), "15");
    EXPECT_EQ(user.text("rezie1"), "60,000");
    EXPECT_EQ(user.text("pripr1"), "8,000");
    user.picture(inRunFolder("lepeni_letaky.png"));
}

TEST_F(Gluing, TheMinutesStayWithTheirRowWhereTheTableKeepsThemInColumns) {
    keepMinutesInColumns();
    // An empty foils means that the window has no nvysk box, whereas "0" is typed into it.
    struct Case {
        const char* className;
        QString good, destroyed, foils;
        QStringList expected;
    };
    // Each case enters 20 + 3 minutes, which must land on exactly one row. Without good cards the
    // leaflet window uses the destroyed cards' row, or an LK-DOBA row of 0 if nothing was counted.
    // The foil window writes L3-DOBRE even at 0 and puts the minutes there. A destroyed count of 0
    // makes no row, as the last case shows for the foils.
    const Case cases[]{
        {"stkorvalepk", "0", "5", "", {"LK-ODPAD 5 20+3"}},
        // An entered time is never lost, not even when nothing was counted.
        {"stkorvalepk", "0", "0", "", {"LK-DOBA 0 20+3"}},
        {"stkorva3mfolie", "0", "4", "2", {"L3-DOBRE 0 20+3", "L3-ODPADS 4 0+0", "L3-ODPADF 2 0+0"}},
        {"stkorva3mfolie", "200", "4", "0", {"L3-DOBRE 200 20+3", "L3-ODPADS 4 0+0"}},
    };
    for (const Case& each : cases) {
        // The position in the array gives each case an order of its own, K2026-10 to K2026-13, so
        // no rows carry over between cases.
        const DocumentNumber made = newOrder("K2026-1" + QString::number(&each - cases));
        // The inner brackets make a QString first; two plain character pointers could not be
        // added.
        SCOPED_TRACE(each.className + (" " + made.text()));
        openFor(each.className, made, "NOVAK");
        user.type("vysk", each.good).type("zvysk", each.destroyed);
        if (!each.foils.isEmpty())
            user.type("nvysk", each.foils);
        user.type("rezie0", "20").type("pripr", "3").pick("smena", "R").click("Uložit");
        if (each.good == u"0")
            user.sees("Není zadáno množství dobrých karet.").click("OK");
        EXPECT_EQ(minutesOnRows(made), each.expected);
        EXPECT_EQ(tasks(made), QStringList()) << "gluing checks nothing";
    }
}

TEST_F(Gluing, FoilOnSheetsWithoutTimeColumnsRecordsTheMinutesAsRowsOfTheirOwn) {
    openFromMenu("stkorva3mfolie");
    EXPECT_EQ(user.title(), "Lepení 3M folie");
    choose("K2026-001");
    // The good sheets stay at 0. With the minutes in rows of their own no L3-DOBRE row is needed
    // to carry them, and none is written.
    user.type("zvysk", "4").type("nvysk", "2").type("rezie0", "30").type("pripr", "6").pick("smena", "N");
    user.click("Uložit").sees("Není zadáno množství dobrých karet.").click("OK");
    EXPECT_THAT(quantities(order), ElementsAre("L3-ODPADS 4", "L3-ODPADF 2", "L3-DOBA 30", "L3-PRIPR 6"));

    // Written directly, not through the window, to give the correction below something to lower:
    // 100 - 40 = 60.
    record("L3-DOBRE", 100);
    firm.set("OPRVYRMN", true, {"VY"});
    choose("K2026-001");
    // With the right on, the message is a warning: after OK the -40 stays and is saved. Being
    // other than 0, it raises no question about missing good cards.
    user.type("vysk", "-40").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.pick("smena", "N").click("Uložit");
    choose("K2026-001");
    EXPECT_EQ(user.text("vysk0"), "60") << "the correction lowers the total";
    EXPECT_EQ(user.text("zvysk0"), "4");
    EXPECT_EQ(user.text("nvysk0"), "2");
    EXPECT_EQ(user.text("rezie1"), "30,000");
    user.picture(inRunFolder("lepeni_3m.png"));
}

// The item and its location are set up before the receipt of 1000 chips at 12.40 that refers to
// them. The plan line of type KCIP is where the window finds the order's chip.
struct ChipGluing : CountingPlant {
    ChipGluing() {
        books.addItem("CIP-KONT", {{skcisl::popis, "Kontaktní čip"}});
        books.addLocation("CI");
        books.write("FP", {{"CIP-KONT", 1000, 12.4_d, "CI"}});
        books.unitOf(order)
            .open(vyspec::table)
            .insert({{vyspec::doklad, order}, {vyspec::typ, "KCIP"}, {vyspec::kod, "CIP-KONT"}});
    }

    /// The order's lines of the chip, as "location quantity price total".
    QStringList chipLines(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& line : books.lines(of)) {
            // Other items of the order are left out, so an empty list means that no chips moved. A
            // line with skstr set is marked as a receipt.
            if (line[skpzhb::kod] == u"CIP-KONT")
                rows << QString("%1 %2 %3 %4%5")
                            .arg(QString(line[skpzhb::lokace]).trimmed(), line[skpzhb::mnoz].toString(0),
                                 line[skpzhb::djcena].toString(2), line[skpzhb::cena].toString(2),
                                 line[skpzhb::skstr] ? " příjem" : "");
        }
        return rows;
    }
};

TEST_F(ChipGluing, IssuesTheChipsOfTheGoodCardsAndThoseDestroyedAtTheirStockPrice) {
    openFromMenu("stkorvacipy");
    EXPECT_EQ(user.title(), "Lepení kontaktních čipů");
    choose("K2026-001");
    EXPECT_EQ(user.text("kovol"), "CIP-KONT");
    EXPECT_EQ(user.text("kovolpopis"), "Kontaktní čip");
    user.type("sit0", "500").type("podp", "3").type("odpc", "7").type("rezie0", "60").type("pripr", "10");
    user.pick("smena", "R").click("Uložit");
    EXPECT_THAT(quantities(order),
                ElementsAre("CI-KARTY 500", "CI-ODPADK 3", "CI-ODPADC 7", "CI-DOBA 60", "CI-PRIPR 10"));
    // 500 good cards and 7 destroyed chips make 507 chips, and 507 x 12.40 = 6286.80. The 3
    // destroyed cards are recorded but not issued for.
    EXPECT_THAT(chipLines(order), ElementsAre("CI 507 12.40 6286.80")) << "destroyed cards take no chips";
    EXPECT_EQ(user.text("kovol"), "") << "empty for the next order";

    choose("K2026-001");
    EXPECT_EQ(user.text("sit1"), "500");
    EXPECT_EQ(user.text("podp1"), "3");
    EXPECT_EQ(user.text("odpc1"), "7");
    EXPECT_EQ(user.text("rezie1"), "60,000");
    user.picture(inRunFolder("lepeni_cipu.png"));
}

TEST_F(ChipGluing, IssuesChipsOnlyForGoodCardsOfAPlannedChip) {
    // The field right is the setting of OPRVYRMN, planned says whether the order's plan names the
    // chip, and lines are the chip's stock lines expected after the save.
    struct Case {
        const char* what;
        bool right;
        bool planned;
        QString good, chips;
        QStringList records, lines;
    };
    // The counts are recorded in all three cases, whatever happens to the stock. In the first,
    // even the 7 destroyed chips are not issued, as there are no good cards. In the second, -20
    // cards bring 20 chips back as a receipt with a total of -20 x 12.40 = -248.00.
    const Case cases[]{
        {"no good cards: a warning, and no chips", false, true, "0", "7", {"CI-ODPADC 7", "CI-DOBA 15"}, {}},
        {"returned with OPRVYRMN",
         true,
         true,
         "-20",
         "0",
         {"CI-KARTY -20", "CI-DOBA 15"},
         {"CI 20 12.40 -248.00 příjem"}},
        {"no chip in the plan", false, false, "100", "1", {"CI-KARTY 100", "CI-ODPADC 1", "CI-DOBA 15"}, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const DocumentNumber made = newOrder("K2026-1" + QString::number(&each - cases));
        // The fixture planned the chip for its own order only, so a new order has none until it is
        // inserted here. It has to be there before the window opens, because the chip box is
        // filled then.
        if (each.planned)
            books.unitOf(made)
                .open(vyspec::table)
                .insert({{vyspec::doklad, made}, {vyspec::typ, "KCIP"}, {vyspec::kod, "CIP-KONT"}});
        firm.set("OPRVYRMN", each.right, {"VY"});
        openFor("stkorvacipy", made, "");
        EXPECT_EQ(user.text("kovol"), each.planned ? "CIP-KONT" : "") << "filled when the window opens";
        user.type("sit0", each.good);
        // The warning appears on leaving the box and has to be answered before the other boxes can
        // be filled.
        if (each.good.startsWith(u'-'))
            user.press("TAB").sees("Zadáváte množství < 0.").click("OK");
        user.type("odpc", each.chips).type("rezie0", "15").pick("smena", "R").click("Uložit");
        if (each.good == u"0")
            user.sees("Není zadán počet dobrých karet.").click("OK");
        EXPECT_EQ(quantities(made), each.records);
        EXPECT_EQ(chipLines(made), each.lines);
    }
}

TEST_F(ChipGluing, TheTimesOfASaveWithoutGoodCardsAreKeptWhereTheTableHasTimeColumns) {
    keepMinutesInColumns();
    openFor("stkorvacipy", "");
    // No good cards: the 15 + 4 minutes go on the row of the 2 destroyed cards, and no chips are
    // issued.
    user.type("podp", "2").type("rezie0", "15").type("pripr", "4").pick("smena", "R").click("Uložit");
    user.sees("Není zadán počet dobrých karet.").click("OK");
    openFor("stkorvacipy", "");
    // Now there are good cards, so they carry the 5 minutes and the destroyed card's row gets 0 +
    // 0. The one stock line comes from this save: 10 x 12.40 = 124.00.
    user.type("sit0", "10").type("podp", "1").type("rezie0", "5").pick("smena", "R").click("Uložit");
    EXPECT_THAT(minutesOnRows(), ElementsAre("CI-ODPADK 2 15+4", "CI-KARTY 10 5+0", "CI-ODPADK 1 0+0"));
    EXPECT_THAT(chipLines(order), ElementsAre("CI 10 12.40 124.00"));
}

} // namespace
} // namespace tavelorn
