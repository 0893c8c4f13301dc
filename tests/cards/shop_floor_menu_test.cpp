// The further entry windows of the shop floor as a user of the sample card plant meets them: each opened from
// its row under Sklad → Výroba karet with no order, an order taken by the start of its S/N, figures typed and
// saved, and the order taken again showing what it has recorded. The output check of personalisation saves
// nothing, and is not among them.

#include "sample_plant.h"
#include "cards/card_menu.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;

/// One thing the user does in a window.
struct Step {
    // The kind decides what the two texts mean. Type puts value into the box control; Click takes
    // control as a caption; Shift goes to the box control and needs no value; Sees expects control
    // as a message and clicks value to answer it.
    enum Kind { Type, Click, Shift, Sees };
    Kind kind;
    QString control;
    // Empty by default, so that a click or the shift can be written without it.
    QString value = {};
};

Step type(const QString& control, const QString& value) {
    return {Step::Type, control, value};
}
Step click(const QString& caption) {
    return {Step::Click, caption};
}
/// The morning shift.
const Step shift{Step::Shift, "smena"};
/// A message the save shows, and the button that answers it.
Step sees(const QString& text, const QString& answer = "OK") {
    // The message goes where other steps have a box name, and the answer is the caption of the
    // button, "OK" unless the case says otherwise.
    return {Step::Sees, text, answer};
}

// The rows are filled by position, so the order of these members must match the table below. start
// is the beginning of an S/N, enough for the window to find the order.
struct WindowCase {
    const char* name;
    QStringList menu;
    QString title;
    QString start;
    std::vector<Step> before;
    // Messages that come up after the save. They must be answered here, before the test looks at
    // the emptied window.
    std::vector<Step> afterSaving = {};
    /// A total and what it shows once the order is taken again, and what the user does before looking.
    QString total;
    QString shown;
    std::vector<Step> again = {};
};

// Shares the playing of steps between the entries and the corrections, so both tables are written
// in the same small language.
class ShopFloor : public SamplePlant {
protected:
    void run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            switch (step.kind) {
            // TAB leaves the box after typing, which is when a window checks a figure and may show
            // its message. A case that expects one therefore puts a Sees step right after the Type
            // step.
            case Step::Type: user.type(step.control, step.value).press("TAB"); break;
            case Step::Click: user.click(step.control); break;
            // The shift is chosen from the keyboard: R picks the entry that begins with it.
            case Step::Shift: user.tabTo(step.control).press("R"); break;
            case Step::Sees: user.sees(step.control).click(step.value); break;
            }
        }
    }
};

class ShopFloorMenu : public ShopFloor, public testing::WithParamInterface<WindowCase> {};

TEST_P(ShopFloorMenu, TakesAnOrderByItsSerialSavesAndShowsItsTotalsAgain) {
    const WindowCase& c = GetParam();
    user.chooseByKeys(cardMenu(c.menu));
    EXPECT_EQ(user.title(), c.title);
    EXPECT_EQ(user.text("doklad"), "") << "opened with no order";
    choose(c.start);
    // Kept to prove later that the same beginning of the S/N leads back to the same order once it
    // has been saved.
    const QString taken = user.text("doklad");
    EXPECT_FALSE(taken.isEmpty()) << "the order whose S/N begins " << c.start;
    run(c.before);
    // Read before the save, because the save empties the window and the notice below names the
    // full S/N, of which the case gives only the beginning.
    const QString serial = user.text("vcislo");
    user.pressAccessKey("Uložit");
    run(c.afterSaving);
    EXPECT_EQ(user.text("doklad"), "") << "saved, and empty for the next order";
    EXPECT_EQ(user.notice(), "Zápis zakázky " + serial + " je uložen. Zadejte S/N další zakázky.");
    choose(c.start);
    EXPECT_EQ(user.text("doklad"), taken);
    // Empty for all but the issue from overproduction, where the order to issue to has to be typed
    // again before the stock is shown.
    run(c.again);
    EXPECT_EQ(user.text(c.total), c.shown);
}

// The assembly of plates is the one case with messages after the save: it complains twice that no
// plates were used, and still records the 30 minutes. In the overproduction case the 120 shown is
// what remains of 150 after 30 are issued. The first member names each test, so it must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Windows, ShopFloorMenu,
    testing::Values(
        WindowCase{"GsmPunching",
                   {"GSM výsek"},
                   "GSM výsek",
                   "SPH",
                   {type("vysk", "480"), type("rezie0", "20"), shift},
                   {},
                   "vysk0",
                   "480"},
        WindowCase{"ScreenMaking",
                   {"Výroba síta"},
                   "Výroba síta",
                   "SITY",
                   {type("rezie0", "45"), click("Nové"), shift},
                   {},
                   "rezie1",
                   "45,000"},
        WindowCase{"FilmMaking",
                   {"Výroba filmů"},
                   "Výroba filmů",
                   "SPH",
                   {type("pripr", "15"), click("Staré"), shift},
                   {},
                   "pripr1",
                   "15,000"},
        WindowCase{"InspectionLine",
                   {"Inspekční linka"},
                   "Inspekční linka",
                   "SPH",
                   {type("vysk", "3500"), type("zvysk", "40"), shift},
                   {},
                   "zvysk0",
                   "40"},
        WindowCase{"Freezing",
                   {"Mrazení šitů"},
                   "Mzazení šitů",
                   "DPJ-V",
                   {type("sit0", "100"), shift},
                   {},
                   "sit1",
                   "100"},
        WindowCase{"Line509",
                   {"Linka 509"},
                   "Linka 509",
                   "DPJ-P",
                   {type("sit0", "1150"), type("podp", "12"), shift},
                   {},
                   "podp1",
                   "12"},
        WindowCase{"CardSorting",
                   {"Třídění karet"},
                   "Třídění karet",
                   "SPH",
                   {type("k10", "3400"), type("ko0", "60"), shift},
                   {},
                   "ko1",
                   "60"},
        WindowCase{"SpotTackingEntry",
                   {"Bodování", "Zápis šitů"},
                   "Bodování",
                   "DPJ-V",
                   {type("sit0", "100"), shift},
                   {},
                   "sit1",
                   "100"},
        WindowCase{"TapeLaying",
                   {"Pokládání magnetické pásky"},
                   "Pokládání magnetické pásky",
                   "MP-",
                   {type("sit0", "50"), shift},
                   {},
                   "sit1",
                   "50"},
        WindowCase{"PlateAssembly",
                   {"Montáž ofsetových desek"},
                   "Spořeba v rámci montáže",
                   "SPH",
                   {type("rezie0", "30"), shift},
                   {sees("Na skladě nejsou žádné ofsetové desky."), sees("Není zadána spotřeba ofsetových desek.")},
                   "rezie1",
                   "30,000"},
        WindowCase{"ScreenPrinting",
                   {"Sítotisk"},
                   "Spotřeba materiálu v rámci sita",
                   "SPH",
                   {type("plic", "400"), type("rezie0", "60"), click("barvabtn"), click("Vybrat"), shift},
                   {},
                   "plic1",
                   "400"},
        WindowCase{"PrintShop",
                   {"Tiskárna"},
                   "Tiskárna",
                   "SPH",
                   {type("vysk", "500"), type("rezie0", "30"), shift},
                   {},
                   "vysk0",
                   "500"},
        WindowCase{"HotStamping",
                   {"Hotstamp"},
                   "Hotstamp",
                   "SPH",
                   {type("sit0", "1000"), type("odpc", "4"), shift},
                   {},
                   "odpc1",
                   "4"},
        // The window records nothing of its own: what it shows again is the batch's stock, less the issue.
        WindowCase{"OverproductionIssue",
                   {"Výdej z nadprodukce"},
                   "Výdej z nadprodukce",
                   "LETNA",
                   {type("zakI1", "SPH"), type("vydI1", "30")},
                   {},
                   "stavI1",
                   "120",
                   {type("zakI1", "SPH")}}),
    [](const auto& info) { return std::string(info.param.name); });

// One window, the order its S/N beginning must lead to, and the box that takes the −5. before
// holds what the save needs besides that figure, afterSaving the messages that follow it; both are
// left empty where a window asks for nothing more.
struct CorrectionCase {
    const char* name;
    QStringList menu;
    QString start;
    DocumentNumber order;
    QString field;
    /// The record of a correction of 5, "TI-SITL -5", and what the window needs besides.
    QString record;
    std::vector<Step> before = {};
    std::vector<Step> afterSaving = {};
};

class ShopFloorCorrections : public ShopFloor, public testing::WithParamInterface<CorrectionCase> {
protected:
    // Refers to the row of the table itself, which outlives the fixture, so that the helpers below
    // can use the case without passing it around.
    const CorrectionCase& c = GetParam();

    // Used three times in the test, so it goes through the menu each time and expects the window
    // closed before. The assertion ends only this helper when the order is another one; the test
    // itself goes on.
    void open() {
        user.chooseByKeys(cardMenu(c.menu));
        choose(c.start);
        ASSERT_EQ(user.text("doklad"), c.order.text());
    }
};

TEST_P(ShopFloorCorrections, ANegativeQuantityIsSavedOnlyWithTheRightOfTheUnit) {
    open();
    // The figure is refused on leaving the box, long before a save. The time of the plate assembly
    // is in this table too and is refused with the same words as a count.
    user.retype(c.field, "-5").press("TAB").sees("Množství musí být > 0.").click("OK");
    EXPECT_EQ(user.focus(), c.field.toLower()) << "refused without OPRVYRMN";
    user.click("Zavřít");
    open();
    EXPECT_FALSE(user.text(c.field).startsWith(u'-')) << "a refused quantity is not kept for the next opening";
    user.click("Zavřít");

    // Granted while no window is open, so the next opening starts with the right in force.
    grant("OPRVYRMN");
    open();
    // Comes before the negative figure, so that the warning on it is the only message to answer at
    // that point.
    run(c.before);
    // The same keys as before now bring a warning and not a refusal: after "OK" the −5 stays in
    // the box and goes into the save.
    user.retype(c.field, "-5").press("TAB").sees("Zadáváte množství < 0.").click("OK");
    user.tabTo("smena").press("R");
    user.pressAccessKey("Uložit");
    // These messages complain of figures a bare correction lacks, such as the good cards or the
    // time, but they do not stop the record from being written.
    run(c.afterSaving);
    // Each row is cut at the user's name, which leaves the code, the suffix if there is one, and
    // the quantity: "SI-SITL S -5". Contains is enough, since a window may write other rows too,
    // as screen printing does for its 10 minutes.
    QStringList recorded;
    for (const QString& row : records(c.order))
        recorded << row.section(" _SPRAVCE", 0, 0);
    EXPECT_THAT(recorded, Contains(c.record));
}

// Screen printing alone has steps before the save, because without a time and an ink it would
// refuse to save at all. Its −5 fronts are far below the faces the order needs, hence the warning
// afterwards.
INSTANTIATE_TEST_SUITE_P(
    Windows, ShopFloorCorrections,
    testing::Values(
        CorrectionCase{"GsmPunching", {"GSM výsek"}, "SPH", DocumentNumber("VY0100000001"), "vysk", "VG-VYSEK -5"},
        CorrectionCase{"InspectionLine",
                       {"Inspekční linka"},
                       "SPH",
                       DocumentNumber("VY0100000001"),
                       "zvysk",
                       "KA-ODPAD -5",
                       {},
                       {sees("Není zadáno množství dobrých karet.")}},
        CorrectionCase{"Freezing", {"Mrazení šitů"}, "DPJ-V", DocumentNumber("VY0100000002"), "sit0", "MR-SITIN -5"},
        CorrectionCase{"Line509",
                       {"Linka 509"},
                       "DPJ-P",
                       DocumentNumber("VY0100000003"),
                       "podp",
                       "P9-ODPADK -5",
                       {},
                       {sees("Není zadán počet dobrých karet.")}},
        CorrectionCase{"SpotTackingEntry",
                       {"Bodování", "Zápis šitů"},
                       "DPJ-V",
                       DocumentNumber("VY0100000002"),
                       "sit0",
                       "BC-SIT -5"},
        CorrectionCase{"TapeLaying",
                       {"Pokládání magnetické pásky"},
                       "SPH",
                       DocumentNumber("VY0100000001"),
                       "sit0",
                       "PM-DOBRE -5"},
        CorrectionCase{"PlateAssembly",
                       {"Montáž ofsetových desek"},
                       "SPH",
                       DocumentNumber("VY0100000001"),
                       "rezie0",
                       "MO-DOBA -5",
                       {},
                       {sees("Na skladě nejsou žádné ofsetové desky."), sees("Není zadána spotřeba ofsetových desek.")}},
        CorrectionCase{"ScreenPrinting",
                       {"Sítotisk"},
                       "SPH",
                       DocumentNumber("VY0100000001"),
                       "plic",
                       "SI-SITL S -5",
                       {type("rezie0", "10"), click("barvabtn"), click("Vybrat")},
                       {sees("Zadáváte nedostatečné množství potištěných plastů.")}},
        CorrectionCase{"PrintShop",
                       {"Tiskárna"},
                       "SPH",
                       DocumentNumber("VY0100000001"),
                       "vysk",
                       "TI-SITL -5",
                       {},
                       {sees("Není zadána doba zpracování.")}},
        CorrectionCase{"HotStamping", {"Hotstamp"}, "SPH", DocumentNumber("VY0100000001"), "sit0", "HS-KARTY -5"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavelorn
