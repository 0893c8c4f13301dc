// The hot-stamping window at K2026-001 of the card plant with a material plan of its own: which materials it
// shows, what an order without signature panels issues, minutes kept in columns, and the boxes.

#include "counting_plant.h"
#include "entry_checks.h"
#include "handles/skcisl.h"
#include "handles/vyspec.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct HotStampingEntry : CountingPlant {
    HotStampingEntry() { books.addLocation("CI"); }
    void plan(const QString& type, const QString& code, bool item = true) {
        if (item) {
            books.addItem(code, {{skcisl::popis, code + " fólie"}});
            books.write("FP", {{code, 5000, 2, "CI"}});
        }
        books.unitOf(order)
            .open(vyspec::table)
            .insert({{vyspec::doklad, order}, {vyspec::typ, type}, {vyspec::kod, code}});
    }
    void open() {
        openFromMenu("stkorvahotst");
        choose("K2026-001");
    }
    /// The order's lines of the materials, as "code quantity".
    QStringList materials() const {
        QStringList rows;
        for (const QString& line : items(order))
            if (line.startsWith("HOLO") || line.startsWith("PODPIS"))
                rows << line.section(' ', 0, 1);
        return rows;
    }
};

TEST_F(HotStampingEntry, WithoutSignaturePanelsOnlyTheHologramsAreIssuedTheFirstOfEachTypeByCode) {
    // Two first holograms: HOLO-A comes first by code. The second hologram is not a stock item: shown without
    // a description, no line. 1000 good cards, 20 destroyed holograms, 10 destroyed panels: 1020 of HOLO-A.
    plan("HOLOGRAM", "HOLO-Z");
    plan("HOLOGRAM", "HOLO-A");
    plan("HOLOGRAM2", "HOLO-NENI", false);
    open();
    EXPECT_EQ(user.title(), "Hotstamp");
    for (const char* caption :
         {"Hologramy", "Hologramy 2", "Podpisové pole", "Podpisové pole 2", "Počet dobrých karet",
          "Počet zničených karet", "Počet zničených hologramů", "Počet zničených podpis.polí",
          "Doba zpracování (v min.):", "Doba přípravy (v min.):"})
        user.sees(caption);
    EXPECT_EQ(user.text("kovol"), "HOLO-A");
    EXPECT_EQ(user.text("kovolpopis"), "HOLO-A fólie");
    EXPECT_EQ(user.text("kovola"), "HOLO-NENI");
    EXPECT_EQ(user.text("kovolapopis"), "");
    EXPECT_EQ(user.text("kovor"), "");
    EXPECT_EQ(user.text("kovorpopis"), "");
    EXPECT_EQ(user.text("kovora"), "");
    for (const char* material : {"kovol", "kovola", "kovor", "kovora"})
        EXPECT_TRUE(user.isReadOnly(material) || !user.isEnabled(material)) << material;
    user.type("sit0", "1000").type("odpc", "20").type("odpp", "10").pick("smena", "R").click("Uložit");
    EXPECT_THAT(materials(), ElementsAre("HOLO-A 1020.000"));
    EXPECT_EQ(user.text("kovol"), "") << "emptied for the next order";
}

TEST_F(HotStampingEntry, WithMinuteColumnsTheGoodCardsOrElseTheDestroyedCarryTheMinutes) {
    keepMinutesInColumns();
    open();
    user.type("sit0", "500").type("podp", "4").type("odpc", "2").type("odpp", "1").type("rezie0", "30");
    user.type("pripr", "6").pick("smena", "R").click("Uložit");
    EXPECT_THAT(minutesOnRows(),
                ElementsAre("HS-KARTY 500 30+6", "HS-ODPADK 4 0+0", "HS-ODPADH 2 0+0", "HS-ODPADP 1 0+0"));
    choose("K2026-001");
    EXPECT_EQ(user.text("sit1"), "500");
    EXPECT_EQ(user.text("podp1"), "4");
    EXPECT_EQ(user.text("odpc1"), "2");
    EXPECT_EQ(user.text("odpp1"), "1");
    EXPECT_EQ(user.text("rezie1"), "30,000");
    EXPECT_EQ(user.text("pripr1"), "6,000");
    // Without good cards there is no row of cards: the 15 minutes go with the 3 destroyed cards rather than
    // being lost.
    user.type("podp", "3").type("rezie0", "15").pick("smena", "R").click("Uložit");
    user.sees("Není zadán počet dobrých karet.").click("OK");
    EXPECT_EQ(minutesOnRows().last(), "HS-ODPADK 3 15+0");
}

TEST_F(HotStampingEntry, NegativeMinutesAreRefusedWhateverTheRightsAndNegativeCountsWithoutIt) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "with OPRVYRMN" : "without");
        firm.set("OPRVYRMN", right, {"VY"});
        open();
        for (const char* minutes : {"rezie0", "pripr"}) {
            user.retype(minutes, "-5").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
            EXPECT_EQ(user.focus(), minutes);
            user.press("CTRL+A").type("0").press("TAB");
        }
        for (const char* count : {"podp", "odpc", "odpp"}) {
            user.retype(count, "-5").press("TAB");
            if (right) {
                user.sees("Zadáváte množství < 0.").click("OK");
            } else {
                user.sees("Množství musí být > 0.").click("OK");
                EXPECT_EQ(user.focus(), count);
            }
            user.tabTo(count).press("CTRL+A").type("0").press("TAB");
        }
        user.click("Zavřít");
    }
    EXPECT_THAT(records(order), IsEmpty());
}

TEST_F(HotStampingEntry, CountsTakeEightDigitsAndMinutesFourBeforeTheComma) {
    open();
    expectFits(user, {{"sit0", "99999999", "123456789"},
                      {"podp", "99999999", "123456789"},
                      {"odpc", "99999999", "123456789"},
                      {"odpp", "99999999", "123456789"},
                      {"rezie0", "9999,999", "12345"},
                      {"pripr", "9999,999", "12345"}});
}

// Worked by hand: on a table without minute columns 100 good cards, 2 destroyed holograms, 30 minutes of
// processing and 6 of preparation are recorded in the window's order, the minutes as rows of their own; the
// order chosen again totals them, a longer code of another window's not counted.
TEST_F(HotStampingEntry, WithoutMinuteColumnsTheMinutesAreRowsOfTheirOwnAndTotalledExactly) {
    record("HS-DOBA9", 99);
    open();
    user.type("sit0", "100").type("odpc", "2").type("rezie0", "30").type("pripr", "6");
    user.pick("smena", "R").click("Uložit");
    EXPECT_THAT(quantities(order).mid(1),
                ElementsAre("HS-KARTY 100", "HS-ODPADH 2", "HS-DOBA 30", "HS-PRIPR 6"));
    choose("K2026-001");
    EXPECT_EQ(user.text("sit1"), "100");
    EXPECT_EQ(user.text("odpc1"), "2");
    EXPECT_EQ(user.text("rezie1"), "30,000");
    EXPECT_EQ(user.text("pripr1"), "6,000");
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
