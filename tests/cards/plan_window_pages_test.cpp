#include "card_plant.h"
#include "handles/skcisl.h"
#include "handles/skstlo.h"
#include "handles/skstsc.h"
#include "support/box_widths.h"
#include "support/driver/widget_search.h"
#include "workflow/actions/state_action.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// The planning window's pages as the planner works them: the minimum sheets that the run and the
// coefficients set, the questions about counts below the run, the code look-ups, the overproduction page and
// the paper page's rows by product. The first order has a run of 1,000 cards; there is no allowance table.
struct PlanWindowPages : CardPlant {
    PlanWindowPages() {
        for (const char* code : {"PVC-L", "CIP-K", "HOT-Z", "HOLO-A"})
            books.addItem(code);
        books.addItem("PVC-ABCDEFGHIJK", {{skcisl::komodita, "PLAST"}});
        books.addItem("NADPRODUKCEI");
        books.addItem("BILA-KARTA", {{skcisl::komodita, "KARTY"}});
    }

    void open(const QString& product) {
        Cursor headers = openHeaders(books.unitOf(order));
        headers.seek(order);
        headers.update({{sypohb::kodsest, product}});
        user.start([this] {
            StateActionCall call{order, true, "MATERIAL"};
            RunningChange change{.krokstavu = 1};
            call.change = &change;
            result = stateActions().run("STKORVAMAT", call);
        });
    }

    Value result;
    User user;
};

// Worked by hand: a "KP" order opens with 48 cards a sheet. 100 cards to process need 3 sheets a side (100 /
// 48 = 2.08, up); 24 cards a sheet on the front make the whole run 42 sheets (1000 / 24 = 41.7, up), 50 on
// the back 20. The allowances stay as they were.
TEST_F(PlanWindowPages, TheRunToProcessAndTheCoefficientsSetTheMinimumSheets) {
    open("KPX-DEBET");
    EXPECT_EQ(user.text("pkoef"), "48");
    const QString allowance = user.text("pplast2");
    user.retype("vdnaklad", "100").press("TAB");
    EXPECT_EQ(user.text("pplast1"), "3");
    EXPECT_EQ(user.text("zplast1"), "3");
    EXPECT_EQ(user.text("pplast2"), allowance);
    user.retype("pkoef", "24").press("TAB");
    EXPECT_EQ(user.text("pplast1"), "42");
    user.retype("zkoef", "50").press("TAB");
    EXPECT_EQ(user.text("zplast1"), "20");
    EXPECT_EQ(user.text("pplast2"), allowance);
}

// Worked by hand: "FP" is only in the long list: 1,000 cards to process count one sheet a card, while the
// coefficient left at 48 makes the whole run 21 sheets.
TEST_F(PlanWindowPages, AnFpProductCountsTheRunToProcessByCardsAndTheCoefficientBySheets) {
    open("FP-DEBET");
    user.retype("vdnaklad", "1000").press("TAB");
    EXPECT_EQ(user.text("pplast1"), "1000");
    user.retype("pkoef", "48").press("TAB");
    EXPECT_EQ(user.text("pplast1"), "21");
}

// Worked by hand: the contact chip's count is asked about on the click into it, not on leaving it. Tabbed
// into and out of with 500 of a run of 1,000 it asks nothing; a click into it from the next field asks, in a
// box titled "Dotaz" whose default is Cancel, and Enter then puts the run back.
TEST_F(PlanWindowPages, TheContactChipCountAsksOnTheClickIntoItNotOnLeavingIt) {
    open("KP-DEBET");
    user.retype("kcip", "CIP-K").press("TAB");
    ASSERT_EQ(user.focus(), "kcip1");
    EXPECT_FALSE(user.isAsked("Opravdu chcete zadat množství menší než-i výrobní minimum?"));
    user.type("kcip1", "500").press("TAB");
    EXPECT_FALSE(user.isAsked("Opravdu chcete zadat množství menší než-i výrobní minimum?"));
    ASSERT_EQ(user.title(), "Plánování spotřeby materiálu");
    user.click("kcip1").sees("Opravdu chcete zadat množství menší než-i výrobní minimum?");
    EXPECT_EQ(user.title(), "Dotaz");
    user.press("ENTER");
    EXPECT_EQ(user.text("kcip1"), "1000");
}

// Worked by hand: the question comes with the click into the field also when the focus is in it already
// (tabbed there from the code): the click asks, Cancel puts the run of 1,000 back.
TEST_F(PlanWindowPages, AClickIntoTheContactChipCountAsksAlsoWhenTheFocusIsInIt) {
    open("KP-DEBET");
    user.retype("kcip", "CIP-K").press("TAB");
    ASSERT_EQ(user.focus(), "kcip1");
    user.click("kcip1").sees("Opravdu chcete zadat množství menší než-i výrobní minimum?").click("Zrušit");
    EXPECT_EQ(user.text("kcip1"), "1000");
}

// Worked by hand: an accepted foil or hologram code with a minimum of 0 takes the run of 1,000; a foil count
// of 10 left is asked about and OK keeps 10.
TEST_F(PlanWindowPages, NewFoilsTakeTheRunAndAFoilCountBelowItIsAskedAbout) {
    open("KP-DEBET");
    user.retype("hot", "HOT-Z").press("TAB");
    EXPECT_EQ(user.text("hot1"), "1000");
    user.retype("hot1", "10").press("TAB").sees("Opravdu chcete zadat množství menší než-i výrobní minimum?");
    EXPECT_EQ(user.title(), "Dotaz");
    user.click("OK");
    EXPECT_EQ(user.text("hot1"), "10");
    user.retype("holoa", "HOLO-A").press("TAB");
    EXPECT_EQ(user.text("holoa1"), "1000");
}

// Worked by hand: a code of 15 characters typed in small letters is taken in capitals, one more is refused;
// a code that no stock item begins with opens the list "Číselník zboží" and keeps the focus.
TEST_F(PlanWindowPages, ACodeTakesFifteenCapitalsAndAnUnknownOneOpensTheList) {
    open("KP-DEBET");
    expectBoxesTakeTheirWidths(user, {{"pplast", 15, "pvc-abcdefghijk", "PVC-ABCDEFGHIJK"}});
    user.retype("zplast", "NENI-TAKOVY").press("TAB");
    EXPECT_EQ(user.title(), "Číselník zboží");
    user.closeWindow();
    EXPECT_EQ(user.focus(), "zplast");
}

// Worked by hand: location "01" holds 40 cards of overproduction I under K2025-777 and 25 white cards. Ticked
// "Čerpat z nadprodukce" shows the page, its rows under "Číslo zakázky", "Stav" and "Výdej"; "K2025" is
// completed to K2025-777 with 40 in stock, 41 is refused, 40 taken; an empty job number takes the first
// batch; white cards show their stock; a job number of 30 characters is kept as typed. Cleared, the box shows
// the plastics page again.
TEST_F(PlanWindowPages, TheOverproductionPageCompletesJobNumbersAndIssuesOnlyWhatIsInStock) {
    Unit vy = books.unitOf(order);
    vy.open(skstsc::table)
        .insert({{skstsc::lokace, "01"},
                 {skstsc::kod, "NADPRODUKCEI"},
                 {skstsc::scislo, "K2025-777"},
                 {skstsc::stav, 40}});
    vy.open(skstlo::table).insert({{skstlo::lokace, "01"}, {skstlo::kod, "BILA-KARTA"}, {skstlo::stav, 25}});
    open("KP-DEBET");
    user.check("Check1");
    EXPECT_TRUE(user.isVisible("zaki1"));
    EXPECT_FALSE(user.isVisible("pplast"));
    EXPECT_THAT(allTexts(reachableWindows().first()),
                testing::IsSupersetOf({"Číslo zakázky", "Stav", "Výdej", "Nadprodukce I.", "Nadprodukce II.",
                                       "Bílé karty", "Zákaznické karty"}));
    user.retype("zaki1", "K2025").press("TAB");
    EXPECT_EQ(user.text("zaki1"), "K2025-777");
    EXPECT_EQ(user.text("stavi1"), "40");
    EXPECT_TRUE(user.isReadOnly("stavi1") || !user.isEnabled("stavi1"));
    user.retype("vydi1", "41").press("TAB").sees("Je možno vydat pouze množství k dispozici");
    EXPECT_EQ(user.title(), "Chyba");
    user.click("OK");
    EXPECT_EQ(user.focus(), "vydi1");
    user.retype("vydi1", "40").press("TAB");
    EXPECT_NE(user.focus(), "vydi1");

    user.tabTo("zaki2").press("TAB");
    EXPECT_EQ(user.text("zaki2"), "K2025-777");
    EXPECT_EQ(user.text("stavi2"), "40");
    user.retype("bk", "bila-karta").press("TAB");
    EXPECT_EQ(user.text("bk"), "BILA-KARTA");
    EXPECT_EQ(user.text("stavbk"), "25");
    expectBoxesTakeTheirWidths(user, {{"zakii1", 30, "job-2025-000000000000000000001"}});
    EXPECT_EQ(user.text("stavii1"), "0");

    user.check("Check1", false);
    EXPECT_TRUE(user.isVisible("pplast"));
    EXPECT_FALSE(user.isVisible("zaki1"));
}

// Worked by hand: a "KI" paper product counts cards on a sheet and shows the overlays and the tape, without
// the further paper rows; any other paper product divides its sheets and shows the further rows, without the
// overlays.
TEST_F(PlanWindowPages, ThePaperPageShowsItsRowsByTheProduct) {
    open("KI-KARTA");
    user.sees("Počet karet").sees("na šitu");
    EXPECT_TRUE(user.isVisible("papover"));
    EXPECT_TRUE(user.isVisible("pazover"));
    EXPECT_TRUE(user.isVisible("pamp"));
    EXPECT_FALSE(user.isVisible("papira"));
    EXPECT_FALSE(user.isVisible("pdelenic"));
    EXPECT_TRUE(user.isVisible("papir"));
    user.click("Zavřít");
}

TEST_F(PlanWindowPages, APaperProductOtherThanKiDividesItsSheets) {
    open("PT-LETAK");
    user.sees("Papír se dělí");
    EXPECT_FALSE(user.isVisible("papover"));
    EXPECT_FALSE(user.isVisible("pamp"));
    EXPECT_TRUE(user.isVisible("papira"));
    EXPECT_TRUE(user.isVisible("papirc"));
    EXPECT_TRUE(user.isVisible("pdelenib"));
    EXPECT_FALSE(user.isVisible("smena")) << "the window has no shift";
    user.click("Zavřít");
}

// Worked by hand: a hologram count is asked about on the click into it, not on leaving it: the accepted code
// fills in the run of 1,000; 10 typed and left asks nothing; a click back into the field asks, and Cancel
// puts the run back. Both hologram rows.
TEST_F(PlanWindowPages, AHologramCountAsksOnTheClickIntoItNotOnLeavingIt) {
    open("KP-DEBET");
    for (const QString hologram : {"holo", "holoa"}) {
        SCOPED_TRACE(hologram.toStdString());
        const QString count = hologram + "1";
        user.retype(hologram, "HOLO-A").press("TAB");
        ASSERT_EQ(user.text(count), "1000");
        user.retype(count, "10").press("TAB");
        EXPECT_FALSE(user.isAsked("Opravdu chcete zadat množství menší než-i výrobní minimum?"));
        ASSERT_EQ(user.title(), "Plánování spotřeby materiálu");
        user.click(count).sees("Opravdu chcete zadat množství menší než-i výrobní minimum?").click("Zrušit");
        EXPECT_EQ(user.text(count), "1000");
    }
}

// Worked by hand: on a "KS" product's page the plastic's minimum is that of the run with the plastics page's
// 48 cards a sheet: 1000 / 48 = 20.8, so 21. Ten sheets are asked about and Cancel puts 21 back; 30 pass.
TEST_F(PlanWindowPages, TheReducedPagesMinimumIsHeldToTheRunByThePlasticsCoefficient) {
    open("KS-VERNOST");
    user.retype("m3pplast1", "10")
        .press("TAB")
        .sees("Opravdu chcete zadat množství menší než-i výrobní minimum?");
    EXPECT_EQ(user.title(), "Dotaz");
    user.click("Zrušit");
    EXPECT_EQ(user.text("m3pplast1"), "21");
    user.retype("m3pplast1", "30").press("TAB");
    EXPECT_FALSE(user.isAsked("Opravdu chcete zadat množství menší než-i výrobní minimum?"));
    EXPECT_EQ(user.text("m3pplast1"), "30");
    user.click("Zavřít");
}

// Worked by hand: the customer's cards are sought as "ZAKKARTY" at "ZK": "zk-2025" is taken in capitals and
// completed to ZK-2025-01 with its 12 cards; 13 are refused. The cards to process hold 1 to the run of 1,000:
// neither 1,001 nor 0 stands in the box.
TEST_F(PlanWindowPages, TheCustomersCardsAreSoughtInTheirStoreAndTheRunToProcessHoldsToTheRun) {
    books.unitOf(order)
        .open(skstsc::table)
        .insert({{skstsc::lokace, "ZK"},
                 {skstsc::kod, "ZAKKARTY"},
                 {skstsc::scislo, "ZK-2025-01"},
                 {skstsc::stav, 12}});
    open("KP-DEBET");
    for (const char* typed : {"1001", "0"}) {
        user.retype("vdnaklad", typed).press("TAB");
        if (user.title() != "Plánování spotřeby materiálu")
            user.sees("Zadejte číslo od 1 do 1000.").click("OK");
        const int held = user.text("vdnaklad").remove(u' ').toInt();
        EXPECT_GE(held, 1) << typed;
        EXPECT_LE(held, 1000) << typed;
    }
    user.retype("vdnaklad", "1000").press("TAB");
    user.check("Check1");
    user.retype("zakzk", "zk-2025").press("TAB");
    EXPECT_EQ(user.text("zakzk"), "ZK-2025-01");
    EXPECT_EQ(user.text("stavzk"), "12");
    user.retype("vydzk", "13").press("TAB").sees("Je možno vydat pouze množství k dispozici").click("OK");
    EXPECT_EQ(user.focus(), "vydzk");
    user.retype("vydzk", "12").press("TAB");
    EXPECT_NE(user.focus(), "vydzk");
}

// Worked by hand: a plastic typed on the plastics page, then "Čerpat z nadprodukce" ticked and 10 cards of
// K2025-777 issued: the save works the overproduction page alone, so the order gets the issue of the 10
// cards, at 1 a card, and no item of the plastic, and the window closes.
TEST_F(PlanWindowPages, WhileDrawingFromOverproductionTheSaveIssuesOnlyFromItsPage) {
    books.unitOf(order)
        .open(skstsc::table)
        .insert({{skstsc::lokace, "01"},
                 {skstsc::kod, "NADPRODUKCEI"},
                 {skstsc::scislo, "K2025-777"},
                 {skstsc::stav, 40}});
    open("KP-DEBET");
    const QStringList before = items(order);
    user.retype("pplast", "PVC-L").press("TAB");
    user.check("Check1");
    user.retype("zaki1", "K2025").press("TAB").retype("vydi1", "10").press("TAB");
    user.click("Uložit");
    EXPECT_NE(user.title(), "Plánování spotřeby materiálu");
    QStringList added = items(order);
    for (const QString& row : before)
        added.removeOne(row);
    EXPECT_THAT(added, testing::ElementsAre("NADPRODUKCEI 10.000 1.00 10.00"));
}

// The plastics page as its table gives it: the window's own controls, the headings over both sides and the
// rows' captions; without a colour table "Spec.barev" is not offered. Sheet counts take seven digits,
// coefficients two.
TEST_F(PlanWindowPages, ThePlasticsPageStandsUnderItsCaptionsAndItsCountsTakeTheirDigits) {
    open("KP-DEBET");
    for (const char* caption : {"Zpracovat",     "Termín dokončení", "Čerpat z nadprodukce",
                                "Kód",           "Nutné min.",       "Rezerva",
                                "Přední strana", "Zadní strana",     "Plast",
                                "Overlay",       "Ost.plast",        "Barvy/barevnost",
                                "Plasty čerpá",  "Mg.páska",         "Bezkontaktní čip",
                                "Kontaktní čip", "Vkládaný plast",   "Hotstamp 1",
                                "Hotstamp 2",    "Hologram 1",       "Hologram 2",
                                "Obal"})
        user.sees(caption);
    EXPECT_FALSE(user.isVisible("pspecbarev")) << "no colour table";
    EXPECT_FALSE(user.isVisible("zspecbarev")) << "no colour table";
    const std::tuple<const char*, const char*, const char*> counts[]{
        {"pplast1", "9999999", "12345678"}, {"bcip1", "9999999", "12345678"}, {"pkoef", "99", "123"}};
    for (const auto& [box, largest, over] : counts) {
        SCOPED_TRACE(box);
        user.retype(box, largest).press("TAB");
        while (user.isAsked("Opravdu chcete"))
            user.click("OK");
        EXPECT_EQ(user.text(box).remove(' '), largest);
        user.retype(box, over).press("TAB");
        while (user.isAsked("Opravdu chcete") || user.isAsked("nevejde"))
            user.click("OK");
        EXPECT_TRUE(user.text(box).remove(' ') != over || user.focus() == box)
            << "a digit more is let through";
        user.retype(box, largest).press("TAB");
        while (user.isAsked("Opravdu chcete"))
            user.click("OK");
    }
    user.click("Zavřít");
}

// The colours of each side on the plastics page: the system CMY or PANTONE, and a count of 0 to 3 colours.
TEST_F(PlanWindowPages, EachSidesColoursAreCmyOrPantoneAndNoughtToThree) {
    open("KP-DEBET");
    for (const char* side : {"p", "z"}) {
        const QString system = QString(side) + "barvy", count = QString(side) + "barevnost";
        SCOPED_TRACE(side);
        user.tabTo(system).press("LEFT");
        EXPECT_EQ(user.text(system), "CMY");
        user.press("RIGHT");
        EXPECT_EQ(user.text(system), "PANTONE");
        for (const char* taken : {"0", "3"}) {
            user.retype(count, taken).press("TAB");
            EXPECT_EQ(user.text(count), taken);
        }
        user.retype(count, "4").press("TAB");
        EXPECT_EQ(user.notice(), "Zadejte číslo od 0 do 3.") << "no more than three colours";
        EXPECT_EQ(user.focus(), count);
        user.retype(count, "3").press("TAB");
    }
}

} // namespace
} // namespace tavelorn
