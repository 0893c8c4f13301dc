/*
 * Checks what the entry windows share: the state they leave when closed, the figures their fields
 * refuse, their captions, their location and the way they find an order. A window closed with an
 * order writes its fields as lines under its own name to the file at formStateFile(), and the next
 * window opened reads the lines bearing its name and removes the file. Many tests therefore close
 * and reopen a window, since a wrong figure could come back by that path without passing its
 * field's check. Others prepare settings, tables or the file itself first, because the window
 * takes them in while it opens.
 */
#include "card_plant.h"
#include "cards/entry/form_state.h"
#include "cards/punching/punching_windows.h"
#include "cards/records/operation_records.h"
#include "handles/skkomp.h"
#include "handles/vkcisl.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct EntryWindows : CardPlant {
    // The first name is the one that the lines of the state file begin with, the second the class
    // of the window. A test that expects its state back must open the window under the same name
    // again.
    void open(const QString& name = "wstkorvaover", const QString& className = "stkorvaover") {
        user.start([=] { registry().call("GENOBJEKT", {name, className}); });
    }
    void choose(const QString& serial) { user.type("vcislo", serial).press("TAB"); }

    User user;
};

TEST_F(EntryWindows, AMenuWindowClosedWithAnOrderComesBackWithItAtTheWorkingDate) {
    firm.set("OPRVYRMN", true, {"VY"});
    open();
    choose("K2026-001");
    // The three dates are all different: 1 March is typed, 2 March is the working date at closing,
    // 3 March the one at reopening. Only the last may be shown, so neither the typed date nor the
    // old working date can pass unnoticed.
    user.type("vysk", "12").type("cas", "1.3.2026").pick("smena", "N").click("Zavřít");
    EXPECT_TRUE(fileExists(formStateFile()));

    books.on(Date(2026, 3, 3));
    open();
    EXPECT_EQ(user.text("doklad"), order.text());
    EXPECT_EQ(user.text("vcislo"), "K2026-001");
    EXPECT_EQ(user.text("vysk"), "12");
    EXPECT_EQ(user.text("smena"), "N");
    EXPECT_EQ(user.text("cas"), "03.03.2026") << "the date is always the working date";
    EXPECT_FALSE(fileExists(formStateFile()));
    user.type("rezie0", "5").click("Uložit");
    EXPECT_THAT(records(order), ElementsAre("VY-VYSEK 12 _SPRAVCE _SPRAVCE 03.03.2026 N",
                                            "VY-DOBA 5 _SPRAVCE _SPRAVCE 03.03.2026 N"))
        << "the restored order is the one saved";
}

// Choosing the same S/N again is a full load and not a step without effect: the total goes from 0
// to 40 and the 12 typed but not saved is dropped.
TEST_F(EntryWindows, LoadTheOrderAgainWhenItsSerialNumberIsLeftAgain) {
    open();
    choose("K2026-001");
    EXPECT_EQ(user.text("vysk0"), "0");
    user.type("vysk", "12");
    // Meanwhile another window records 40 punched cards of the order.
    const Unit unit = books.unitOf(order);
    appendRecords(unit, order,
                  {.measures = {{"VY-VYSEK", 40}}, .booking = bookingFor(unit, {}, Date(2026, 3, 2), "R")});
    choose("K2026-001");
    EXPECT_EQ(user.text("vysk0"), "40") << "the order's totals as they stand now";
    EXPECT_EQ(user.text("vysk"), "0") << "the entries start afresh for the order loaded";
}

TEST_F(EntryWindows, KeepNoQuantityOrTimeThatTheirFieldRefused) {
    // Hides the fixture's open, as this test works with one other window throughout.
    const auto open = [this] {
        user.start([] { registry().call("GENOBJEKT", {"wstkorvahotst", "stkorvahotst"}); });
    };
    open();
    choose("K2026-001");
    // One accepted and one refused figure go into the same closing: 4 must come back, while -40
    // must come back as 0. Without the 4, a window that restored nothing at all would pass too.
    user.type("odpc", "4").type("sit0", "-40").press("TAB").sees("Množství musí být > 0.").click("OK");
    user.click("Zavřít");
    open();
    EXPECT_EQ(user.text("odpc"), "4") << "what its field let pass";
    EXPECT_EQ(user.text("sit0"), "0");
    user.type("rezie0", "-30").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
    user.click("Zavřít");
    open();
    EXPECT_EQ(user.text("rezie0"), "0,000");
    // The missing count of good cards is only pointed out: after OK the waste of 4 is still
    // written. The refused -40 and -30 leave no rows.
    user.pick("smena", "R").click("Uložit").sees("Není zadán počet dobrých karet.").click("OK");
    EXPECT_THAT(records(order), ElementsAre("HS-ODPADH 4 _SPRAVCE _SPRAVCE 02.03.2026 R"))
        << "no refused figure is saved unchecked";
}

TEST_F(EntryWindows, KeepNoRefusedTimeWhateverTheWindow) {
    const struct {
        const char* className;
        const char* field;
    } windows[]{{"stkorvaover", "pripr"},  {"stkorvaobecne", "rezie0"}, {"stkorvabaleni", "pripr"},
                {"stkorvaofset", "pripr"}, {"stkorvatisk", "rezie0"},   {"stkorvapoly2", "rezie0"},
                {"stkorvadati", "rezie0"}, {"stkorvabodo", "pripr"}};
    for (const auto& [className, field] : windows) {
        open(QString("w") + className, className);
        choose("K2026-001");
        user.type(field, "-30").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
        user.click("Zavřít");
        // Reopened under the same name, so that the window reads back what it left when it closed
        // with the refused -30.
        open(QString("w") + className, className);
        // Only the sign is tested, because the time fields of these windows need not show their
        // zero alike.
        EXPECT_FALSE(user.text(field).startsWith(u'-')) << className;
        user.click("Zavřít");
    }
}

TEST_F(EntryWindows, TakeTheDigitsOfTheirOwnCountsWhereTheyAreNotEight) {
    // One digit over a count's mask is refused, the largest count it holds is taken.
    const struct {
        const char* className;
        const char* field;
        const char* largest;
    } windows[]{{"stkorvakkart", "ko0", "9999999"},
                {"stkorvauseni", "polin", "9999999"},
                {"stkorvamagp", "podp", "9999999"},
                {"stkorvadati", "tpj0", "999999999"}};
    for (const auto& [className, field, largest] : windows) {
        SCOPED_TRACE(className);
        open(QString("w") + className, className);
        choose("K2026-001");
        // The extra digit makes 99999991 out of 9999999, eight digits for a field of seven, and
        // ten digits for tpj0, which holds nine.
        user.retype(field, QString(largest) + "1").press("TAB");
        EXPECT_EQ(user.notice(), "Číslo se do pole nevejde.");
        EXPECT_EQ(user.focus(), field);
        // The refused text is still in the field, so it is selected first and the largest count
        // replaces it.
        user.tabTo(field).press("CTRL+A").type(largest).press("TAB");
        EXPECT_EQ(user.text(field), largest);
        user.click("Zavřít");
    }
}

// The two windows are left with different orders, so the document number shown tells whose lines
// were taken.
TEST_F(EntryWindows, TakeBackOnlyTheirOwnLinesAndOnlyOnce) {
    open();
    choose("K2026-001");
    user.click("Zavřít");
    open("wstkorvaovys", "stkorvaovys");
    choose("K2026-002");
    user.click("Zavřít");

    open("wstkorvaovys", "stkorvaovys");
    EXPECT_EQ(user.text("doklad"), second.text());
    user.click("Zavřít");
    open();
    EXPECT_EQ(user.text("doklad"), "") << "the file went with the first window that took its lines";
}

TEST_F(EntryWindows, ReadTheStateFileAsDataAndPassOverWhatTheyDoNotKnow) {
    // The fields checked for 0 each have a line that must not count: vysk an expression and then a
    // quoted text where a number belongs, nevysk a line without a value and one under another
    // window's name, rezie0 a path that lacks THISFORMSET. Only zvysk has valid lines, 7 and then
    // 8.
    writeText(formStateFile(),
              QStringList{
                  "wstkorvaover:THISFORMSET.form1.zvysk.value=7.000",
                  "wstkorvaover:THISFORMSET.form1.vysk.value=QUIT()",
                  R"(wstkorvaover:THISFORMSET.form1.vysk.value="12")",
                  R"(wstkorvaover:THISFORMSET.form1.konec.value="x")",
                  "wstkorvaover:THISFORMSET.form1.nic.value=1.000",
                  "wstkorvaover:THISFORMSET.form1.nevysk.value",
                  "_okno:THISFORMSET.form1.nevysk.value=5.000",
                  "wstkorvaover:form1.rezie0.value=5.000",
                  R"(wstkorvaover:THISFORMSET.form1.cas.value=CTOD("01.01.2020"))",
                  "nesmysl",
                  "wstkorvaover:THISFORMSET.form1.zvysk.value=8.000",
              }
                  .join("\r\n"));
    open();
    EXPECT_EQ(user.text("zvysk"), "8") << "the last line of a field wins";
    EXPECT_EQ(user.text("vysk"), "0");
    EXPECT_EQ(user.text("nevysk"), "0") << "the lines of a window of a state";
    EXPECT_EQ(user.text("rezie0"), "0");
    EXPECT_EQ(user.text("doklad"), "");
    EXPECT_FALSE(fileExists(formStateFile()));
}

TEST_F(EntryWindows, BookForTheUserWhateverTheFileNamesWithoutOprvyrmn) {
    writeText(formStateFile(),
              QStringList{"wstkorvaover:THISFORMSET.form1.doklad.value=\"" + order.text() + "\"",
                          R"(wstkorvaover:THISFORMSET.form1.zodpoved.value="NOVAK")"}
                  .join("\r\n"));
    // No S/N is chosen, because the order comes from the file. NOVAK stands in the same file but
    // must not get into the records, which name the user as the person as well.
    open();
    EXPECT_FALSE(user.isVisible("zodpoved"));
    user.type("vysk", "10").type("rezie0", "5").pick("smena", "R").click("Uložit");
    EXPECT_THAT(records(order), ElementsAre("VY-VYSEK 10 _SPRAVCE _SPRAVCE 02.03.2026 R",
                                            "VY-DOBA 5 _SPRAVCE _SPRAVCE 02.03.2026 R"));
}

TEST_F(EntryWindows, ShowThePersonAndTheDateUnderTheCaptionsOfTheFirmAndHideTheShiftWhereNotAsked) {
    Database& main = Database::at("MAIN\\");
    main.create({"SYCAPT00",
                 {{"CONTROLID", FieldType::Text, 20},
                  {"CAPTION", FieldType::Text, 50},
                  {"WINCAPT", FieldType::Text, 50}},
                 {{"CONTROLID", "CONTROLID"}}});
    const Field<QString> controlid{"CONTROLID"}, caption{"CAPTION"};
    Cursor captions = main.open("SYCAPT00");
    captions.insert({{controlid, "LCAS"}, {caption, "Den výroby"}});
    captions.insert({{controlid, "LZODPOVED"}, {caption, "Mistr"}});
    // Registered before the window is opened, and opened by the CONTROLID index, so that a caption
    // can be found by the name of its label. The names are stored in capitals, LCAS for the label
    // lcas.
    workAreas::add("sycapt", main.open("SYCAPT00", "CONTROLID"));
    firm.set("OPRVYRMN", true, {"VY"});

    open();
    EXPECT_EQ(user.text("lcas"), "Den výroby");
    EXPECT_EQ(user.text("lzodpoved"), "Mistr");
    EXPECT_TRUE(user.isVisible("lsmena"));
    user.click("Zavřít");

    open("wstkorvaprijodp", "stkorvaprijodp");
    EXPECT_FALSE(user.isVisible("lsmena")) << "a window that asks no shift hides its label too";
    EXPECT_FALSE(user.isVisible("smena"));
    EXPECT_TRUE(user.isVisible("lcas"));
}

TEST_F(EntryWindows, WorkAtTheCallersLocationElseTheirOwnElseTheUnitsElse01) {
    books.addWork("3-21", {{vkcisl::zemep, "KORVAVYROBA"}});
    // The window class is passed as an empty tag value, since a lambda's template parameter is
    // awkward to name in a call. The order is the same each time, so only the class and the
    // settings change the location.
    const auto opened = [this]<class Entry>(std::type_identity<Entry>) {
        return Window::create<Entry>(EntryCall{"test", order});
    };
    EXPECT_EQ(opened(std::type_identity<stkorvaover>())->lokace(), "VY");
    // The order of precedence, step by step: stkorvaover has VY of its own, stkorvaovys has none
    // and falls to 01, and DEFLOKACE then gives it LA.
    EXPECT_EQ(opened(std::type_identity<stkorvaovys>())->lokace(), "01");
    firm.set("DEFLOKACE", "LA", {"VY"});
    EXPECT_EQ(opened(std::type_identity<stkorvaovys>())->lokace(), "LA");
    {
        // The lent location wins even over the window's own VY. The braces end the loan before the
        // next window is made.
        const Scope lent{{"_ZMENA_LOKACE", QString("TI")}};
        EXPECT_EQ(opened(std::type_identity<stkorvaover>())->lokace(), "TI");
    }
    const auto window = opened(std::type_identity<stkorvaover>());
    EXPECT_EQ(window->kodvrez(), "3-21") << "marked in the work-item list";
    EXPECT_EQ(window->kodsrez(), "3-01");
    // An order number that cannot be loaded gives no window at all, so a caller has to test the
    // pointer.
    EXPECT_EQ(Window::create<stkorvaover>(EntryCall{"test", DocumentNumber("VY0100009999")}), nullptr);
}

TEST_F(EntryWindows, TellOfAnOrderFilterThatIsNotThereAndOfferNothing) {
    firm.set("KORVAFILTR", "NENIFCE", {"VY"});
    open();
    user.sees("Funkce NENIFCE, která vybírá výrobní příkazy, není k dispozici.").click("OK");
    user.type("vcislo", "K2026-001").press("TAB");
    // The S/N is refused and keeps the focus, although K2026-001 is an order of the plant: without
    // the filter function none is let through.
    EXPECT_EQ(user.focus(), "vcislo") << "no order is offered";
    user.press("ESC");
}

TEST_F(EntryWindows, ShowTheComponentsOfTheOrdersProduct) {
    const std::vector<Record> lines = books.lines(order);
    const auto product = std::ranges::find_if(lines, [](const Record& line) { return line[skpzhb::hlav]; });
    // The iterator is dereferenced below, for the product's number, so an order without a product
    // line has to stop the test here.
    ASSERT_NE(product, lines.end());
    books.unitOf(order)
        .open(skkomp::table)
        .insert({{skkomp::cislopz, (*product)[skpzhb::cislopz]},
                 {skkomp::detno, 1},
                 {skkomp::kod, "PLAST"},
                 {skkomp::mnoz, 2},
                 {skkomp::koment, "Matný"}});
    open();
    choose("K2026-001");
    user.pressAccessKey("Specifikace").sees("PLAST").click("OK");
    // An order whose product has no components, and one without a product, say so rather than show nothing.
    choose("K2026-002");
    user.click("Specifikace").sees("nemá ve výrobní specifikaci žádné komponenty").click("OK");
    // Done last, because it takes the product line from the very order whose components were shown
    // above. The order is then chosen again, so that the window loads it without a product.
    Cursor items = books.unitOf(order).open(skpzhb::table, "cislopz");
    ASSERT_TRUE(items.seek((*product)[skpzhb::cislopz]));
    items.update({{skpzhb::hlav, false}});
    choose("K2026-001");
    user.click("Specifikace").sees("nemá řádek výrobku, a tak ani výrobní specifikaci").click("OK");
}

} // namespace
} // namespace tavelorn
