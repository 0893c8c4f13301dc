// The spot-tacking entry's materials taken from the order's specification: how much overlay, tape and middle
// plastic a run consumes, which prefix its records take, and what it keeps from one order to the next.

#include "card_plant.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "handles/vyspec.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// K2026-001 of the card plant, with a material plan of its own.
struct SpotTackingMaterials : CardPlant {
    void plan(const QString& type, const QString& code, const QString& packed = {}) {
        books.unitOf(order)
            .open(vyspec::table)
            .insert({{vyspec::doklad, order},
                     {vyspec::typ, type},
                     {vyspec::kod, code},
                     {vyspec::opravil, packed}});
    }
    void open() {
        user.start([this] { registry().call("GENOBJEKT", {"wbodo", "stkorvabodo"}); });
        user.type("vcislo", "K2026-001").press("TAB");
    }
    /// Tacks so many sheets, with make-ready sheets where given, and the entries that follow, in shift R.
    void tack(const QString& sheets, const QString& makeReady,
              const std::vector<std::pair<QString, QString>>& more) {
        user.retype("sit0", sheets).press("TAB");
        if (!makeReady.isEmpty()) {
            user.check("roz0");
            user.retype("roz1", makeReady).press("TAB");
        }
        for (const auto& [box, value] : more)
            user.retype(box, value).press("TAB");
        user.pick("smena", "R").click("Uložit");
    }
    /// The order's lines of a code as "code quantity description".
    QStringList linesOf(const QString& code) const {
        QStringList found;
        for (const Record& row : books.lines(order))
            if (QString(row[skpzhb::kod]).trimmed() == code)
                found << code + " " + row[skpzhb::mnoz].toString(3) + " " +
                             QString(row[skpzhb::popis]).trimmed();
        return found;
    }

    User user;
};

TEST_F(SpotTackingMaterials, AnOverlayAloneIsLaidTwiceASheetAndFoilsOfTheQuarterSizeGoFourToASheet) {
    // 100 sheets, 3 make-ready, overlay waste 5: the front's share 2, the back's 3. One overlay alone covers
    // both sides: 2 x 103 + its share; a "060F" foil a quarter of that.
    const struct {
        const char* type;
        const char* code;
        const char* consumed;
    } cases[] = {
        {"POVER", "OVL-LIC", "208.000"}, // 2 x 103 + 2
        {"ZOVER", "OVL-RUB", "209.000"}, // 2 x 103 + 3
        {"POVER", "060F-LIC", "52.000"}, // 208 / 4
        {"ZOVER", "060F-RUB", "52.250"}, // 209 / 4
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.code);
        books.addItem(each.code, {{skcisl::popis, QString("Overlay ") + each.code}});
        Cursor plan = books.unitOf(order).open(vyspec::table);
        while (plan.locate([](const Record&) { return true; }))
            plan.remove();
        this->plan(each.type, each.code);
        open();
        EXPECT_EQ(user.text(QString(each.type).toLower()), each.code);
        tack("100", "3", {{"podp1", "5"}});
        EXPECT_THAT(linesOf(each.code),
                    ElementsAre(QString(each.code) + " " + each.consumed + " Overlay " + each.code));
        user.click("Zavřít");
    }
}

TEST_F(SpotTackingMaterials, TheTapeIsMeasuredByTheCardsOfASheet) {
    // 100 sheets and 10 m of tape waste. 18 cards a sheet (the plastic's count left blank): 18 x 0.103333 x
    // 100 + 10 = 195.9994 m; no plastic row: no cards a sheet, the waste alone, 10 m.
    books.addItem("MPASKA", {{skcisl::popis, "Magnetický proužek"}});
    plan("MGPASKA", "MPASKA");
    plan("ZPLAST", "PLAST", "3");
    open();
    EXPECT_EQ(user.text("mp"), "MPASKA");
    tack("100", "", {{"podp2", "10"}});
    EXPECT_THAT(linesOf("MPASKA"), ElementsAre("MPASKA 195.999 Magnetický proužek"));
    EXPECT_EQ(records(order).at(0).section(' ', 0, 1), "BO-SIT 100") << "18 cards a sheet add no count";
    user.click("Zavřít");

    Cursor spec = books.unitOf(order).open(vyspec::table);
    while (spec.locate([](const Record& row) { return row[vyspec::typ] == u"ZPLAST"; }))
        spec.remove();
    open();
    tack("100", "", {{"podp2", "10"}});
    EXPECT_THAT(linesOf("MPASKA"),
                ElementsAre("MPASKA 195.999 Magnetický proužek", "MPASKA 10.000 Magnetický proužek"));
}

TEST_F(SpotTackingMaterials, MiddlePlasticsTakeTheTackedSheetsWithoutTheMakeReadyAndAMissingItemNoLine) {
    books.addItem("MEZI-A", {{skcisl::popis, "Mezivrstva A"}});
    books.addItem("MEZI-B", {{skcisl::popis, "Mezivrstva B"}});
    plan("MPLAST", "MEZI-A");
    plan("MPLAST1", "MEZI-B");
    plan("POVER", "NENI-SKLADEM");
    open();
    for (const char* caption :
         {"Plast (rub)", "Plast (líc)", "Overlay (líc)", "Overlay (rub)", "MP", "Bezkontaktní čipy",
          "Plast (mezi)", "Sbodované šity (celkem bez rozjezdů)", "Počet sbodováných rozjezdů pro výsek",
          "Odpad plast (ks)", "Odpad overlay (ks)", "Odpad MP (m)"})
        user.sees(caption);
    EXPECT_EQ(user.text("mpl"), "MEZI-A");
    EXPECT_EQ(user.text("mpl1"), "MEZI-B");
    EXPECT_EQ(user.text("pover"), "NENI-SKLADEM") << "a code not among the stock items is shown all the same";
    tack("100", "3", {});
    EXPECT_THAT(linesOf("MEZI-A"), ElementsAre("MEZI-A 100.000 MMezivrstva A"));
    EXPECT_THAT(linesOf("MEZI-B"), ElementsAre("MEZI-B 100.000 MMezivrstva B"));
    EXPECT_THAT(linesOf("NENI-SKLADEM"), IsEmpty());
}

TEST_F(SpotTackingMaterials, TheMakeReadyBoxIsKeptFromOneOrderToTheNextAndItsCountIsNot) {
    open();
    EXPECT_FALSE(user.isEnabled("roz1"));
    EXPECT_EQ(user.text("roz1"), "0");
    tack("100", "3", {});
    EXPECT_TRUE(user.isChecked("roz0"));
    EXPECT_EQ(user.text("roz1"), "0");
    user.type("vcislo", "K2026-001").press("TAB");
    EXPECT_TRUE(user.isChecked("roz0"));
    EXPECT_TRUE(user.isEnabled("roz1"));
    EXPECT_EQ(user.text("roz2"), "3");
    user.check("roz0", false);
    user.type("vcislo", "K2026-002").press("TAB");
    EXPECT_FALSE(user.isChecked("roz0"));
    EXPECT_FALSE(user.isEnabled("roz1"));
}

TEST_F(SpotTackingMaterials, AChipAddedToTheSpecificationTurnsTheTotalsToItsOwnRows) {
    open();
    tack("100", "", {{"podp", "4"}});
    user.type("vcislo", "K2026-001").press("TAB");
    EXPECT_EQ(user.text("sit1"), "100");
    EXPECT_EQ(user.text("podp3"), "4");
    user.click("Zavřít");
    books.addItem("CIP-B", {{skcisl::popis, "Bezkontaktní čip"}});
    plan("BCIP", "CIP-B");
    open();
    EXPECT_EQ(user.text("cip"), "CIP-B");
    EXPECT_EQ(user.text("sit1"), "0") << "the BO- rows are not the BC- ones";
    EXPECT_EQ(user.text("podp3"), "0");
    tack("20", "", {});
    EXPECT_EQ(records(order).last().section(' ', 0, 1), "BC-SIT 20");
}

TEST_F(SpotTackingMaterials, NegativeMinutesAreRefusedWhateverTheRights) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "with OPRVYRMN" : "without");
        firm.set("OPRVYRMN", right, {"VY"});
        open();
        for (const char* minutes : {"rezie0", "pripr"}) {
            user.retype(minutes, "-5").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
            EXPECT_EQ(user.focus(), minutes);
            user.press("CTRL+A").type("0").press("TAB");
        }
        user.click("Zavřít");
    }
}

/// An order K2026-020 whose plastics PVC-Z and PVC-P are planned at the spot-tacking LA, 1,000 sheets each,
/// neither permitted nor delivered yet.
struct SpotTackingPlastics : SpotTackingMaterials {
    SpotTackingPlastics() {
        books.addLocation("LA");
        for (const char* code : {"PVC-Z", "PVC-P"}) {
            books.addItem(code, {{skcisl::popis, QString("Plast ") + code}});
            books.write("FP", {{code, 2000, 1, "LA"}});
        }
        const auto planned = [](const char* code) {
            return Line{
                .kod = code, .mnoz = 1000, .price = 1, .lokace = "LA", .fields = {{skpzhb::cillok, "LA"}}};
        };
        order = books.produce({"KARTA", 1000, 0}, {planned("PVC-Z"), planned("PVC-P")});
        Cursor headers = openHeaders(books.unitOf(order));
        headers.seek(order);
        headers.update({{sypohb::vcislo, "K2026-020"}});
        Cursor lines = books.unitOf(order).open(skpzhb::table);
        while (lines.locate([this](const Record& line) {
            return QString(line[skpzhb::cislopz]).startsWith(order.text()) && !line[skpzhb::hlav] &&
                   (line[skpzhb::mnpovo] != 0 || line[skpzhb::dodano] != 0);
        }))
            lines.update({{skpzhb::mnpovo, 0}, {skpzhb::dodano, 0}});
    }
    void openPlastics() {
        user.start([this] { registry().call("GENOBJEKT", {"wbodo", "stkorvabodo"}); });
        user.type("vcislo", "K2026-020").press("TAB");
    }
};

TEST_F(SpotTackingPlastics, ABackPlasticNotDrawnHereLeavesItsPlanAndTheFrontIsStillRead) {
    // The back plastic's packed field begins with 1 (drawn at another step): no line of it; the front is
    // drawn here: 100 + 3 sheets replace its planned line, described with a P.
    plan("ZPLAST", "PVC-Z", "1");
    plan("PPLAST", "PVC-P", "3");
    openPlastics();
    EXPECT_EQ(user.text("zpl"), "");
    EXPECT_EQ(user.text("ppl"), "PVC-P");
    tack("100", "3", {});
    EXPECT_THAT(linesOf("PVC-Z"), ElementsAre("PVC-Z 1000.000 Plast PVC-Z"));
    EXPECT_THAT(linesOf("PVC-P"), ElementsAre("PVC-P 103.000 PPlast PVC-P"));
}

TEST_F(SpotTackingPlastics, BothSidesOfOnePlasticTakeThePlanOnceAndTheFrontANewLine) {
    // Back and front of PVC-Z, both drawn here: the back's copy replaces the planned line, the front's comes
    // beside it under a key of its own; the planned PVC-P stays as it was.
    plan("ZPLAST", "PVC-Z", "3");
    plan("PPLAST", "PVC-Z", "3");
    openPlastics();
    EXPECT_EQ(user.text("zpl"), "PVC-Z");
    EXPECT_EQ(user.text("ppl"), "PVC-Z");
    tack("100", "3", {});
    EXPECT_THAT(linesOf("PVC-Z"), ElementsAre("PVC-Z 103.000 ZPlast PVC-Z", "PVC-Z 103.000 PPlast PVC-Z"));
    EXPECT_THAT(linesOf("PVC-P"), ElementsAre("PVC-P 1000.000 Plast PVC-P"));
}

TEST_F(SpotTackingMaterials, TheSheetsTakeSevenDigitsTheWasteEightAndTheMinutesFourBeforeTheComma) {
    const struct {
        const char* box;
        const char* largest;
        const char* over;
    } cases[] = {{"sit0", "9999999", "12345678"},    {"podp", "99999999", "123456789"},
                 {"podp1", "99999999", "123456789"}, {"podp2", "99999999", "123456789"},
                 {"rezie0", "9999,999", "12345"},    {"pripr", "9999,999", "12345"}};
    open();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.box);
        user.retype(each.box, each.over).press("TAB");
        EXPECT_EQ(user.notice(), "Číslo se do pole nevejde.");
        EXPECT_EQ(user.focus(), each.box);
        user.tabTo(each.box).press("CTRL+A").type(each.largest).press("TAB");
        EXPECT_EQ(user.text(each.box), each.largest);
    }
}

} // namespace
} // namespace tavelorn
