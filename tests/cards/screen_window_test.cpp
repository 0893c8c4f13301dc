/*
 * Drives the screen-printing window against two sets of books: the sample plant, reached through
 * the card menu, and a small firm built in a fixture's constructor, where a registry call opens
 * the window directly. The tests take an order by its S/N, enter counts, minutes, ink and shift,
 * save, and read back the records, the print run row, the order's item lines and the totals shown
 * when the order is taken again. The firm's helpers follow that path: plan() comes before open(),
 * and enter() needs an order already taken. The last test runs the window as a workflow action,
 * whose outcome depends on the save.
 */
#include "card_plant.h"
#include "cards/card_menu.h"
#include "handles/skcisl.h"
#include "handles/vyspec.h"
#include "handles/vytisk.h"
#include "sample_plant.h"
#include "workflow/actions/state_action.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

/// The print runs of an order as "location fronts backs waste entered-by colour".
QStringList runsOf(const Unit& unit, const DocumentNumber& order) {
    QStringList rows;
    // Opens the table of the given unit, so the caller has to pass the unit the order belongs to.
    // Rows of other orders are skipped, and simplified() closes up the blanks left by padded or
    // empty fields.
    for (const Record& run : unit.open(vytisk::table).all()) {
        if (run[vytisk::doklad] == order)
            rows << QStringList{run[vytisk::stav],
                                run[vytisk::pkons].toString(0),
                                run[vytisk::zkons].toString(0),
                                run[vytisk::odpad1].toString(0),
                                run[vytisk::zadaval],
                                run[vytisk::barva]}
                        .join(' ')
                        .simplified();
    }
    return rows;
}

class ScreenMenu : public SamplePlant {};

TEST_F(ScreenMenu, ARunOnCleanSheetsRecordsItsFacesTheInkAndTheWaste) {
    const DocumentNumber debit("VY0100000001");
    // Granted before the window opens, since the lines of destroyed sheets checked at the end are
    // expected under this right.
    grant("ZAPISODPAD");
    openFor({"Sítotisk"}, "SPH");
    EXPECT_EQ(user.title(), "Spotřeba materiálu v rámci sita");
    user.retype("plic", "400").retype("prub", "380").retype("proz", "3").retype("podp", "5");
    user.retype("clic", "2").retype("rezie0", "60").retype("pripr", "10");
    user.click("barvabtn").click("Vybrat");
    EXPECT_EQ(user.text("barva"), "04-STRIBRNA");
    EXPECT_EQ(user.text("barvapopis"), "Sítotisková barva stříbrná");
    user.tabTo("smena").press("R");
    user.picture(inRunFolder("sitotisk.png"));
    user.pressAccessKey("Uložit");

    const QString row = " _SPRAVCE _SPRAVCE 20.01.2026 R";
    // Seven rows for seven figures. The unprinted backs were not typed, so there is no row for
    // them, and "S" is the suffix of the print type the window starts with.
    EXPECT_THAT(records(debit), ElementsAre("SI-SITL S 400" + row, "SI-SITR S 380" + row,
                                            "SI-ODPADL S 3" + row, "SI-ODPADR S 5" + row,
                                            "SI-CISTEL S 2" + row, "SI-DOBA S 60" + row, "SI-PRIPR S 10" + row));
    // Front: 400 good and 3 destroyed; back: 380 and 5; the destroyed of both faces 8.
    EXPECT_THAT(runsOf(books->unitOf(debit), debit), ElementsAre("SI 403 385 8 1-_SPRAVCE 04-STRIBRNA"));
    // The back's 5 destroyed less the front's 3 come back as one-sided waste, the front's 3 as two-sided; the
    // screen shop has no one-sided waste free to issue.
    const QStringList lines = detailedItems(debit);
    EXPECT_THAT(withCode(lines, "ODPADPLAST1"), ElementsAre("ODPADPLAST1 2.000/2.000 1.00 2.00 příjem"));
    EXPECT_THAT(withCode(lines, "ODPADPLAST2"), ElementsAre("ODPADPLAST2 3.000/3.000 1.00 3.00 příjem"));
    // An hour of production overhead at 600 an hour and of administration at 240.
    EXPECT_THAT(withCode(lines, "3-11"), ElementsAre("3-11 1.000/1.000 600.00 600.00 SI>"));
    // The hour comes from the 60 minutes of processing alone. With the 10 minutes of preparation
    // it would be 1.167.
    EXPECT_THAT(withCode(lines, "3-01"), ElementsAre("3-01 1.000/1.000 240.00 240.00 SI>"));

    choose("SPH");
    EXPECT_EQ(user.text("plic1"), "400");
    EXPECT_EQ(user.text("podp1"), "5");
    EXPECT_EQ(user.text("rezie1"), "60,000");
}

TEST_F(ScreenMenu, TheRunOfAHalfProductFollowsItsPrintedSheets) {
    const DocumentNumber sheets("VY0500000001");
    // The menu is used once. The window stays open after a save, so each pass only has to take the
    // order again.
    user.chooseByKeys(cardMenu({"Sítotisk"}));
    for (const char* fronts : {"150", "70"}) {
        choose("SITY");
        user.retype("plic", fronts).retype("rezie0", "20");
        user.click("barvabtn").click("Vybrat").tabTo("smena").press("R");
        user.pressAccessKey("Uložit");
    }
    Cursor headers = openHeaders(books->unitOf(sheets));
    ASSERT_TRUE(headers.seek(sheets));
    // The second save adds to the first, 150 + 70 = 220, and the half product keeps one receipt
    // line that grows with it, not a line for each save.
    EXPECT_EQ(headers[sypohb::kssest], Decimal(220));
    EXPECT_THAT(withCode(detailedItems(sheets), "SIT-DEBET"),
                ElementsAre("SIT-DEBET 220.000/220.000 0.00 0.00 příjem"));
}

// A correction that takes the printed fronts back to none leaves the half product's run as it was, as the
// tape window leaves it: an order of no sheets is no product.
TEST_F(ScreenMenu, ACorrectionToNoPrintedSheetKeepsTheRunOfAHalfProduct) {
    const DocumentNumber sheets("VY0500000001");
    // Without this right the −150 would be refused on leaving the box and the correction could not
    // be saved.
    grant("OPRVYRMN");
    user.chooseByKeys(cardMenu({"Sítotisk"}));
    for (const char* fronts : {"150", "-150"}) {
        choose("SITY");
        user.retype("plic", fronts).press("TAB");
        // The second pass meets two messages the first does not: a warning on leaving the box, and
        // after the save the one of too few printed faces, as the total is back at 0. Each has to
        // be answered before the window takes further keys.
        const bool corrects = QString(fronts).startsWith('-');
        if (corrects)
            user.sees("Zadáváte množství < 0.").click("OK");
        user.retype("rezie0", "20").click("barvabtn").click("Vybrat").tabTo("smena").press("R");
        user.pressAccessKey("Uložit");
        if (corrects)
            user.sees("Zadáváte nedostatečné množství potištěných plastů.").click("OK");
    }
    // 150 − 150 fronts printed: the run stays at the 150 of the first save, with its product line.
    EXPECT_EQ(books->header(sheets)[sypohb::kssest], Decimal(150));
    EXPECT_THAT(withCode(detailedItems(sheets), "SIT-DEBET"),
                ElementsAre("SIT-DEBET 150.000/150.000 0.00 0.00 příjem"));
}

/// An order K2026-010 of 900 cards, screen-printed at SI on plastic planned there, 900 sheets each of PVC-LIC
/// and PVC-RUB; the screen shop has 10 sheets of one-sided waste free and a white ink.
struct ScreenFirm : CardPlantFirm {
    // The items and the location are entered before the stock that refers to them, and the order
    // is made last. ODPADPLAST2 gets no stock, so in the waste tests it can appear only as a
    // receipt.
    ScreenFirm() {
        for (const char* code : {"PVC-LIC", "PVC-RUB", "ODPADPLAST1", "ODPADPLAST2"})
            books.addItem(code);
        books.addItem("04-BILA",
                      {{skcisl::komodita, "SITOBARVA"}, {skcisl::popis, "Bílá sítotisková barva"}});
        books.addLocation("SI");
        books.write("FP",
                    {{"PVC-LIC", 900, 1, "SI"}, {"PVC-RUB", 900, 1, "SI"}, {"ODPADPLAST1", 10, 1, "SI"}});
        order = screenOrder("K2026-010");
    }

    // The order is produced first and given its S/N afterwards in the header, because open() finds
    // it by that S/N. Each call makes a further order with its own two planned lines of 900, which
    // is what lets one test run several cases.
    DocumentNumber screenOrder(const QString& serial) {
        const auto planned = [](const char* code) {
            return Line{
                .kod = code, .mnoz = 900, .price = 1, .lokace = "SI", .fields = {{skpzhb::cillok, "SI"}}};
        };
        const DocumentNumber made =
            books.produce({"KARTA", 900, 0}, {planned("PVC-LIC"), planned("PVC-RUB")});
        Cursor headers = openHeaders(books.unitOf(made));
        headers.seek(made);
        headers.update({{sypohb::vcislo, serial}});
        return made;
    }

    // Adds the rows that say which plastic goes on which face. The constructor calls it for no
    // order, so an order starts without such a plan and its test has to add one before the window
    // is opened.
    void plan(const DocumentNumber& of, const std::vector<std::pair<QString, QString>>& rows) const {
        for (const auto& [type, code] : rows)
            books.unitOf(of)
                .open(vyspec::table)
                .insert({{vyspec::doklad, of}, {vyspec::typ, type}, {vyspec::kod, code}});
    }

    // TAB leaves the S/N box, and that is what makes the window take the order. An order other
    // than the fixture's own needs its S/N passed in.
    void open(const QString& serial = "K2026-010") {
        user.start([] { registry().call("GENOBJEKT", {"wstkorvasito", "stkorvasito"}); });
        user.type("vcislo", serial).press("TAB");
    }

    /// Enters the run's good fronts and backs, destroyed fronts and backs and the processing minutes, with
    /// the ink and the shift.
    void enter(const QStringList& figures) {
        // Figures are matched to boxes by position. A shorter list leaves the later boxes as they
        // are; a list may hold no more than these five. The print type is not touched, so a test
        // that needs another calls printType() as well.
        const char* fields[]{"plic", "prub", "proz", "podp", "rezie0"};
        for (int at = 0; at < figures.size(); ++at)
            user.type(fields[at], figures[at]);
        user.click("barvabtn").click("Vybrat").pick("smena", "R");
    }

    /// Chooses the print type by its place in the options, as the arrow keys do.
    void printType(int typtisku) {
        // The presses count from the option in force, so the place is right only while the first
        // option is chosen.
        user.tabTo("typtisku");
        for (int at = 1; at < typtisku; ++at)
            user.press("DOWN");
    }

    /// An order's lines of a code, as "quantity price total", the receipts marked.
    QStringList linesOf(const QString& code, const DocumentNumber& of) const {
        QStringList rows;
        for (const QString& row : items(of)) {
            // The blank after the code keeps a longer code that begins with the same letters from
            // matching. The code and that blank are then cut off, which leaves the figures for the
            // comparison.
            if (row.startsWith(code + " "))
                rows << row.mid(code.size() + 1);
        }
        return rows;
    }
    QStringList linesOf(const QString& code) const { return linesOf(code, order); }

    // Being a member, it is built after the firm but before the constructor's body runs, so at
    // that moment the items, the stock and the order are not there yet.
    User user;
};

class Screen : public ScreenFirm, public testing::Test {};

TEST_F(Screen, APlasticIssueFollowsThePlanOfTheFrontAndTheBack) {
    firm.set("ZAPISSITO", true, {"VY"});
    // The five runs issue 3,760 fronts and 3,460 backs from SI, where they go out at once: 3,000 more of each
    // beside the 900.
    books.write("FP", {{"PVC-LIC", 3000, 1, "SI"}, {"PVC-RUB", 3000, 1, "SI"}});
    // Each order starts with 900 of both plastics planned, and a run of 400 fronts and 380 backs
    // replaces the plan of the plastics it used. Both faces on PVC-LIC give 400 + 380 = 780 and
    // leave PVC-RUB at 900; a plastic for each face gives 400 and 380. A single POPLAST row also
    // takes both faces, 780, while a single ZOPLAST row takes the backs alone, 380. Print type 3,
    // cards, issues no plastic, so both stay at 900.
    const struct {
        std::vector<std::pair<QString, QString>> plan;
        int typtisku;
        QStringList lic, rub;
    } cases[]{
        {{{"PPLAST", "PVC-LIC"}, {"ZPLAST", "PVC-LIC"}}, 1, {"780.000 1.00 780.00"}, {"900.000 1.00 900.00"}},
        {{{"PPLAST", "PVC-LIC"}, {"ZPLAST", "PVC-RUB"}}, 1, {"400.000 1.00 400.00"}, {"380.000 1.00 380.00"}},
        {{{"POPLAST", "PVC-LIC"}}, 1, {"780.000 1.00 780.00"}, {"900.000 1.00 900.00"}},
        {{{"ZOPLAST", "PVC-RUB"}}, 1, {"900.000 1.00 900.00"}, {"380.000 1.00 380.00"}},
        {{{"PPLAST", "PVC-LIC"}, {"ZPLAST", "PVC-RUB"}}, 3, {"900.000 1.00 900.00"}, {"900.000 1.00 900.00"}},
    };
    int serial = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plan.front().first + " " + QString::number(c.typtisku));
        // A fresh S/N for every case, from K2026-21 on, so no case sees the issues of the one
        // before.
        const QString job = QString("K2026-%1").arg(++serial);
        const DocumentNumber made = screenOrder(job);
        plan(made, c.plan);
        open(job);
        enter({"400", "380", "0", "0", "30"});
        printType(c.typtisku);
        // Closing matters here because each case opens a window of its own.
        user.click("Uložit").click("Zavřít");
        EXPECT_EQ(linesOf("PVC-LIC", made), c.lic);
        EXPECT_EQ(linesOf("PVC-RUB", made), c.rub);
    }
}

// The first two are typed as destroyed fronts and backs. The lists are the expected lines of the
// two waste items, in the order they stand on the order; an empty list means no line at all.
struct WasteCase {
    QString front, back;
    QStringList oneSided, twoSided;
};

class ScreenWaste : public ScreenFirm, public testing::TestWithParam<WasteCase> {};

TEST_P(ScreenWaste, DestroyedSheetsComeBackAsWasteNeverAsANegativeReceipt) {
    firm.set("ZAPISODPAD", true, {"VY"});
    open();
    enter({"400", "380", GetParam().front, GetParam().back, "30"});
    user.click("Uložit");
    EXPECT_EQ(linesOf("ODPADPLAST1"), GetParam().oneSided);
    EXPECT_EQ(linesOf("ODPADPLAST2"), GetParam().twoSided);
}

// With 3 and 5 destroyed, 5 − 3 = 2 one-sided sheets are received, 3 one-sided ones are issued
// from the 10 free and 3 two-sided ones received. With 0 and 4 all 4 come back as one-sided, and
// with no destroyed front there is neither an issue nor a two-sided line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenWaste,
    testing::Values(
        WasteCase{"3", "5", {"2.000 1.00 2.00 příjem", "3.000 1.00 3.00"}, {"3.000 1.00 3.00 příjem"}},
        // More destroyed fronts than backs: the difference goes out again, and the issue of the
        // front's waste takes only the 1 that is then left free of the 10.
        WasteCase{"12", "3", {"9.000 1.00 9.00", "1.000 1.00 1.00"}, {"12.000 1.00 12.00 příjem"}},
        WasteCase{"0", "4", {"4.000 1.00 4.00 příjem"}, {}}));

TEST_F(Screen, ARunOfCardsKeepsItsRecordsApartAndTheTotalsAddAllTypes) {
    open();
    enter({"500", "0", "0", "0", "30"});
    printType(3);
    EXPECT_EQ(user.text("typtisku"), "Tisk na karty");
    user.click("Uložit");
    EXPECT_THAT(records(order), ElementsAre("SI-SITL K 500 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "SI-DOBA K 30 _SPRAVCE _SPRAVCE 02.03.2026 R"));
    EXPECT_THAT(runsOf(books.unitOf(order), order), ElementsAre("SI 500 0 0 3-_SPRAVCE 04-BILA"));
    // Half an hour, 30 / 60 = 0.500, at this firm's rates of 200 and 100 an hour. IsSupersetOf
    // leaves the planned plastics on the order out of the question.
    EXPECT_THAT(items(order), IsSupersetOf({"3-11 0.500 200.00 100.00", "3-01 0.500 100.00 50.00"}));
    EXPECT_TRUE(linesOf("PVC-LIC").size() == 1) << "only the planned line";

    user.type("vcislo", "K2026-010").press("TAB");
    enter({"100", "0", "0", "0", "10"});
    user.click("Uložit");
    user.type("vcislo", "K2026-010").press("TAB");
    // The totals take in both runs: 500 + 100 fronts and 30 + 10 minutes.
    EXPECT_EQ(user.text("plic1"), "600");
    EXPECT_EQ(user.text("rezie1"), "40,000");
}

// A message and a saved run do not exclude each other: a missing figure stops the save, while too
// few faces only bring a warning and the run is still recorded. An empty message means that none
// is expected.
struct RefusalCase {
    QStringList figures;
    bool ink, shift;
    QString message;
    bool saved;
};

class ScreenChecks : public ScreenFirm, public testing::TestWithParam<RefusalCase> {};

TEST_P(ScreenChecks, ASaveRefusesWhatItLacksAndWarnsOfTooFewFaces) {
    const RefusalCase& c = GetParam();
    open();
    // The same five boxes as in enter(), filled here by hand because enter() always picks the ink
    // and the shift, and these cases need to leave one of them out.
    const char* fields[]{"plic", "prub", "proz", "podp", "rezie0"};
    for (int at = 0; at < c.figures.size(); ++at)
        user.type(fields[at], c.figures[at]);
    if (c.ink)
        user.click("barvabtn").click("Vybrat");
    if (c.shift)
        user.pick("smena", "R");
    user.click("Uložit");
    if (!c.message.isEmpty())
        user.sees(c.message).click("OK");
    // Both the run row and the records are checked, so a refused save must leave neither behind.
    EXPECT_EQ(runsOf(books.unitOf(order), order).size(), c.saved ? 1 : 0);
    EXPECT_EQ(records(order).isEmpty(), !c.saved);
}

// Each of the first four cases lacks one thing only, so its message can have no other cause. The
// last two stand on either side of the limit: 60 + 42 − 1 − 1 = 100 passes in silence, 60 + 41 − 1
// − 1 = 99 is warned of.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenChecks,
    testing::Values(
        RefusalCase{{"0", "0", "0", "0", "30"}, true, true, "Není zadána spotřeba plastů.", false},
        RefusalCase{{"100", "0", "0", "0", "0"}, true, true, "Není zadána doba zpracování.", false},
        RefusalCase{{"100", "0", "0", "0", "30"}, false, true, "Nekorektně zadaná spotřeba barvy.", false},
        RefusalCase{{"100", "0", "0", "0", "30"}, true, false, "Je třeba zadat typ směny.", false},
        // A run of 900 needs 100 printed faces net of the destroyed ones.
        RefusalCase{{"60", "42", "1", "1", "30"}, true, true, "", true},
        RefusalCase{{"60", "41", "1", "1", "30"},
                    true,
                    true,
                    "Zadáváte nedostatečné množství potištěných plastů.",
                    true}));

TEST_F(Screen, ANegativeCountOrTimeIsRefused) {
    open();
    // The check runs when TAB leaves the box, not at the save, and the answer brings the focus
    // back. The time is then set to 0, so the refusal that follows belongs to the count alone.
    user.type("rezie0", "-1").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
    EXPECT_EQ(user.focus(), "rezie0");
    user.type("rezie0", "0").type("plic", "-1").press("TAB").sees("Množství musí být > 0.").click("OK");
    EXPECT_EQ(user.focus(), "plic");
}

TEST_F(Screen, AnAssistantRecordsOnlyTheCardsAtPacking) {
    open();
    user.check("pomoc");
    EXPECT_FALSE(user.isVisible("prub"));
    EXPECT_FALSE(user.isVisible("barva"));
    user.type("plic", "120").pick("smena", "R").click("Uložit");
    // One row without a print type's suffix, and no minutes or ink asked for. As nothing was
    // printed there is no run row either.
    EXPECT_THAT(records(order), ElementsAre("SI-POMOC 120 _SPRAVCE _SPRAVCE 02.03.2026 R"));
    EXPECT_TRUE(runsOf(books.unitOf(order), order).isEmpty());
    EXPECT_EQ(items(order).size(), 3) << "the product and its planned plastics alone";
    user.type("vcislo", "K2026-010").press("TAB");
    EXPECT_EQ(user.text("plic1"), "120");
    user.check("pomoc", false);
    // The total follows the mode: the 120 cards of the assistant are not among the printed fronts,
    // of which this order has none.
    EXPECT_EQ(user.text("plic1"), "0");
    EXPECT_TRUE(user.isVisible("prub"));
}

TEST_F(Screen, AStateOfScreenPrintingIsWrittenOnlyOnceTheRunIsSaved) {
    // The call keeps a pointer to the local change, so both live in this lambda and the action has
    // to finish before it returns.
    const auto run = [this] {
        StateActionCall call{order, true, "SITO"};
        RunningChange change{.krokstavu = 1};
        call.change = &change;
        return stateActions().run("STKORVASITO", call);
    };
    Value result;
    // The action opens the window and waits for it, so result is filled only when the window is
    // done: by "Zavřít" the first time, which refuses the state, and by the save itself the second
    // time.
    user.start([&] { result = run(); });
    EXPECT_EQ(user.title(), "Spotřeba materiálu v rámci sita");
    user.click("Zavřít");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);
    user.start([&] { result = run(); });
    // With 200 fronts the run is over the 100 faces needed, so no warning stands between the save
    // and the outcome.
    enter({"200", "0", "0", "0", "30"});
    user.click("Uložit");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_EQ(runsOf(books.unitOf(order), order).size(), 1);
}

} // namespace
} // namespace tavelorn
