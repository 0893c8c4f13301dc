// The material plan as the planning window loads it for the planner: plastics of two items split back
// each on its own, the other plastic shared by its sides, chips without a quantity, the counted materials
// and packaging of the plan, the reduced plastics page and the paper page's sheets and workplace. The first
// order has a run of 1,000 cards and there is no allowance table.

#include "cards/records/material_plan.h"
#include "core/writes/row_writes.h"
#include "handles/skkomp.h"
#include "planned_order.h"
#include "workflow/actions/state_action.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct PlanLoadingEdges : CardPlant {
    PlanLoadingEdges() {
        for (const char* code : {"PVC-L", "PVC-R", "PVC-O", "CIP-B", "CIP-K", "HOT-Z", "HOLO-A", "KRABICE",
                                 "FOLIE-P", "FOLIE-Z", "PASKA-M", "PAPIR-A", "PVC-M"})
            books.addItem(code);
    }

    Unit vy() const { return books.unitOf(order); }

    void setHeader(const Changes& changes) const {
        Cursor headers = openHeaders(vy());
        ASSERT_TRUE(headers.seek(order));
        headers.update(changes);
    }

    /// A live stock item of the order, as a save of the plan would have made it.
    QString addItem(const QString& code, const Decimal& quantity, const QString& target) {
        return addPlannedItem(books, order, ++added_, code, quantity, target);
    }

    void plan(const QString& type, const QString& code, const QString& packed = {}) {
        MaterialPlan(vy()).append(order, type, code, packed);
    }

    void open(const QString& product) {
        setHeader({{sypohb::kodsest, product}});
        user.start([this] {
            StateActionCall call{order, true, "MATERIAL"};
            RunningChange change{.krokstavu = 1};
            call.change = &change;
            result = stateActions().run("STKORVAMAT", call);
        });
        ASSERT_EQ(user.title(), "Plánování spotřeby materiálu");
    }

    /// What the window shows in each control.
    std::vector<std::pair<QString, QString>> shown(const QStringList& controls) {
        std::vector<std::pair<QString, QString>> texts;
        for (const QString& control : controls)
            texts.emplace_back(control, user.text(control));
        return texts;
    }

    int added_ = 0;
    Value result;
    User user;
};

using Shown = std::vector<std::pair<QString, QString>>;

// Worked by hand: a "KP" run of 1,000 at 48 a sheet takes 21 sheets a side. The front's item of 100 sheets
// and the back's own item of 60, both drawn by the screen at SI, give allowances of 100 - 21 = 79 and 60 - 21
// = 39. The contactless chip's item of 0 shows 0 and 0; the contact chip's of 5,200 the run 1,000 and 4,200.
// The counted materials and the packaging take their numbers from the plan's rows, the plastics' numbers
// being none of theirs; the overlays, the tape and the inserted plastic their codes.
TEST_F(PlanLoadingEdges, TwoPlasticItemsSplitBackEachOnItsOwnAndTheCountedMaterialsComeFromThePlan) {
    setHeader({{sypohb::spldat, Date(2026, 3, 20)}});
    plan("PPLAST", "PVC-L", "1    30    5 24");
    plan("ZPLAST", "PVC-R");
    plan("BCIP", "CIP-B", "    800   10");
    plan("KCIP", "CIP-K");
    plan("HOTSTAMP", "HOT-Z", "   1000   20");
    plan("HOLOGRAM2", "HOLO-A", "    500    5");
    plan("OBAL1", "KRABICE", "     10");
    plan("POVER", "FOLIE-P");
    plan("ZOVER", "FOLIE-Z");
    plan("MGPASKA", "PASKA-M");
    plan("MPLAST", "PVC-M", "3");
    addItem("PVC-L", 100, "SI");
    addItem("PVC-R", 60, "SI");
    addItem("CIP-B", 0, "LA");
    addItem("CIP-K", 5200, "LA");
    addItem("HOT-Z", 13, "LA");
    open("KP-DEBET");
    EXPECT_EQ(shown({"pplast", "pplast1", "pplast2", "zplast", "zplast1", "zplast2", "pkoef", "zkoef"}),
              (Shown{{"pplast", "PVC-L"},
                     {"pplast1", "21"},
                     {"pplast2", "79"},
                     {"zplast", "PVC-R"},
                     {"zplast1", "21"},
                     {"zplast2", "39"},
                     {"pkoef", "48"},
                     {"zkoef", "48"}}));
    EXPECT_EQ(shown({"bcip", "bcip1", "bcip2", "kcip", "kcip1", "kcip2"}), (Shown{{"bcip", "CIP-B"},
                                                                                  {"bcip1", "0"},
                                                                                  {"bcip2", "0"},
                                                                                  {"kcip", "CIP-K"},
                                                                                  {"kcip1", "1000"},
                                                                                  {"kcip2", "4200"}}));
    EXPECT_EQ(shown({"hot", "hot1", "hot2", "holoa", "holoa1", "holoa2", "holo", "obal1", "mobal1"}),
              (Shown{{"hot", "HOT-Z"},
                     {"hot1", "1000"},
                     {"hot2", "20"},
                     {"holoa", "HOLO-A"},
                     {"holoa1", "500"},
                     {"holoa2", "5"},
                     {"holo", ""},
                     {"obal1", "KRABICE"},
                     {"mobal1", "10"}}));
    EXPECT_EQ(shown({"pover", "zover", "mp", "meziplast", "meziplast1", "pop1", "pop2", "zop1", "zop2"}),
              (Shown{{"pover", "FOLIE-P"},
                     {"zover", "FOLIE-Z"},
                     {"mp", "PASKA-M"},
                     {"meziplast", "PVC-M"},
                     {"meziplast1", ""},
                     {"pop1", "0"},
                     {"pop2", "0"},
                     {"zop1", "0"},
                     {"zop2", "0"}}));
    EXPECT_EQ(shown({"vdnaklad", "spldat"}), (Shown{{"vdnaklad", "1000"}, {"spldat", "20.03.2026"}}));
    user.click("Zavřít");
}

// Worked by hand: the other plastic's front item of 7 sheets, without a back item, is shared by both sides
// of no minimum: 7 / 2 = 3 to the front and 4 to the back. The front plastic's item was cancelled (its key
// lowered), so it is no item of the plan, and without an allowance table its allowances stay 0.
TEST_F(PlanLoadingEdges, TheOtherPlasticsItemIsSharedByItsSidesAndACancelledItemIsNone) {
    plan("PPLAST", "PVC-L");
    plan("POPLAST", "PVC-O");
    const QString cancelled = addItem("PVC-L", 100, "SI");
    Cursor items = vy().open(skpzhb::table, "cislopz");
    ASSERT_TRUE(items.seek(cancelled));
    items.update({{skpzhb::cislopz, cancelled.toLower()}, {skpzhb::zruseno, true}});
    addItem("PVC-O", 7, "SI");
    open("KP-DEBET");
    EXPECT_EQ(shown({"pop", "pop1", "pop2", "zop", "zop1", "zop2", "pplast", "pplast2", "zplast2"}),
              (Shown{{"pop", "PVC-O"},
                     {"pop1", "0"},
                     {"pop2", "3"},
                     {"zop", ""},
                     {"zop1", "0"},
                     {"zop2", "4"},
                     {"pplast", "PVC-L"},
                     {"pplast2", "0"},
                     {"zplast2", "0"}}));
    user.click("Zavřít");
}

// Worked by hand: a "KS" product opens the reduced plastics page at 18 cards a sheet, its minimum 1000 / 48 =
// 20.8, so 21. Its plastic, front overlay, foil and tape come back from the plan: the foil too, since a save
// of the page with an empty foil would cancel its row. PORIDENT 512 gives its workplace 5 ("Roland"), colour
// system 1 ("CMY") and 2 colours.
TEST_F(PlanLoadingEdges, TheReducedPageTakesItsCodesAndUnpacksItsWorkplace) {
    setHeader({{sypohb::porident, Decimal(512)}, {sypohb::lident, 221}});
    plan("PPLAST", "PVC-L");
    plan("POVER", "FOLIE-P");
    plan("ZOVER", "FOLIE-Z");
    plan("MGPASKA", "PASKA-M");
    open("KS-VERNOST");
    EXPECT_EQ(shown({"m3pplast", "m3pplast1", "m3pkoef", "m3pover", "m3zover", "m3mp", "m3psklad", "m3pbarvy",
                     "m3pbarevnost"}),
              (Shown{{"m3pplast", "PVC-L"},
                     {"m3pplast1", "21"},
                     {"m3pkoef", "18"},
                     {"m3pover", "FOLIE-P"},
                     {"m3zover", "FOLIE-Z"},
                     {"m3mp", "PASKA-M"},
                     {"m3psklad", "Roland"},
                     {"m3pbarvy", "CMY"},
                     {"m3pbarevnost", "2"}}));
    user.click("Zavřít");
}

// Worked by hand: a "KI" order whose PORIDENT 412 and LIDENT 221 give the paper page division 4, front colour
// system 1 with 2 colours and back system 2 with 1. Its paper row, workplace 2, 400 sheets, allowance 20 and
// division 3, is restored over the header's division. The overlays and the tape take their codes.
TEST_F(PlanLoadingEdges, ThePaperRowRestoresItsSheetsWorkplaceAndDivisionOverTheHeaders) {
    setHeader({{sypohb::porident, Decimal(412)}, {sypohb::lident, 221}});
    plan("PAPIR", "PAPIR-A", "2   400   20  3");
    plan("POVER", "FOLIE-P");
    plan("ZOVER", "FOLIE-Z");
    plan("MGPASKA", "PASKA-M");
    open("KI-KARTA");
    EXPECT_EQ(shown({"papir.papir", "papir1", "papir2", "papsklad", "pdeleni", "papbarvy", "papbarevnost",
                     "pazbarvy", "pazbarevnost", "papover", "pazover", "pamp"}),
              (Shown{{"papir.papir", "PAPIR-A"},
                     {"papir1", "400"},
                     {"papir2", "20"},
                     {"papsklad", "Ofset"},
                     {"pdeleni", "3"},
                     {"papbarvy", "CMY"},
                     {"papbarevnost", "2"},
                     {"pazbarvy", "PANTONE"},
                     {"pazbarevnost", "1"},
                     {"papover", "FOLIE-P"},
                     {"pazover", "FOLIE-Z"},
                     {"pamp", "PASKA-M"}}));
    user.click("Zavřít");
}

// Worked by hand: the paper's item of 450 sheets shows 450 and no allowance, and its workplace by the item's
// target: "SI" the screen, "TI" the offset press, over the row's digital press.
TEST_F(PlanLoadingEdges, APaperItemAtTheScreenOrTheOffsetPressGivesItsWorkplaceBack) {
    plan("PAPIR", "PAPIR-A", "3   400   20  3");
    const QString key = addItem("PAPIR-A", 450, "SI");
    for (const auto& [target, workplace] : {std::pair{"SI", "Sito"}, {"TI", "Ofset"}}) {
        SCOPED_TRACE(target);
        Cursor items = vy().open(skpzhb::table, "cislopz");
        ASSERT_TRUE(items.seek(key));
        items.update({{skpzhb::cillok, QString(target)}});
        open("KI-KARTA");
        EXPECT_EQ(shown({"papir1", "papir2", "papsklad"}),
                  (Shown{{"papir1", "450"}, {"papir2", "0"}, {"papsklad", workplace}}));
        user.click("Zavřít");
    }
}

// Worked by hand: PORIDENT 111 and LIDENT 211 draw the front from the screen (SI) and the back from the
// offset press (TI); one plastic code of both sides then has an item at each, 100 and 70 sheets, and each
// side's allowance is its own item less its 21: 79 and 49.
TEST_F(PlanLoadingEdges, OnePlasticOfTwoWorkplacesSplitsBackEachSidesOwnItem) {
    setHeader({{sypohb::porident, Decimal(111)}, {sypohb::lident, 211}});
    plan("PPLAST", "PVC-L");
    plan("ZPLAST", "PVC-L");
    addItem("PVC-L", 70, "TI");
    addItem("PVC-L", 100, "SI");
    open("KP-DEBET");
    EXPECT_EQ(shown({"psklad", "zsklad", "pplast2", "zplast2"}),
              (Shown{{"psklad", "Sito"}, {"zsklad", "Ofset"}, {"pplast2", "79"}, {"zplast2", "49"}}));
    user.click("Zavřít");
}

// Worked by hand: a "PT" order shows the further paper rows; the second one's row, workplace 1, 300 sheets,
// allowance 15 and division 6, is restored, and its item of 999 sheets at TI changes none of it.
TEST_F(PlanLoadingEdges, AFurtherPaperRowIsRestoredAndItsItemOnlyRecorded) {
    plan("PAPIRB", "PAPIR-A", "1   300   15  6");
    addItem("PAPIR-A", 999, "TI");
    open("PT-LETAK");
    EXPECT_EQ(shown({"papirb", "papirb1", "papirb2", "pskladb", "pdelenib", "papira"}),
              (Shown{{"papirb", "PAPIR-A"},
                     {"papirb1", "300"},
                     {"papirb2", "15"},
                     {"pskladb", "Sito"},
                     {"pdelenib", "6"},
                     {"papira", ""}}));
    user.click("Zavřít");
}

// Worked by hand: with no workplace in the header, a live ":BM" component of the order puts the reduced page
// on the offset press; a cancelled one, or one of another type, leaves it on the screen.
TEST_F(PlanLoadingEdges, OnlyALiveStockComponentOfTheOffsetPressChoosesIt) {
    const QString mainKey = books.lines(order).back()[skpzhb::cislopz];
    Cursor components = vy().open(skkomp::table);
    components.insert({{skkomp::cislopz, mainKey},
                       {skkomp::typ, "SK"},
                       {skkomp::kod, ":BM-OFSET"},
                       {skkomp::zruseno, true}});
    components.insert({{skkomp::cislopz, mainKey}, {skkomp::typ, "VK"}, {skkomp::kod, ":BM-PRACE"}});
    open("KS-VERNOST");
    EXPECT_EQ(user.text("m3psklad"), "Sito");
    user.click("Zavřít");
    components.insert({{skkomp::cislopz, mainKey}, {skkomp::typ, "SK"}, {skkomp::kod, ":BM-OFSET2"}});
    open("KS-VERNOST");
    EXPECT_EQ(user.text("m3psklad"), "Ofset");
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
