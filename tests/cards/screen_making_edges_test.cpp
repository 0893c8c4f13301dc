// The screen and the film making windows of the counting plant's order K2026-001, the minutes kept on the
// rows, and their refusals.

#include "counting_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// One row per window. The class name opens it from the menu and, with a "w" before it, names the
// window in the registry call. The two rows swap the same pair of record prefixes, so each window
// is tested against a record of its twin.
struct ScreenMakingCase {
    const char* className;
    const char* prefix;
    const char* other;
};

class ScreenMakingEdges : public CountingPlant, public testing::WithParamInterface<ScreenMakingCase> {};

TEST_P(ScreenMakingEdges, WithMinuteColumnsTheTypeRowCarriesTheTimesOfItsOwnPrefixOnly) {
    const auto [className, prefix, other] = GetParam();
    const QString p = prefix, o = other;
    keepMinutesInColumns();
    openFromMenu(className);
    choose("K2026-001");
    user.type("rezie0", "45").type("pripr", "10").click("Nové").pick("smena", "R").click("Uložit");
    EXPECT_THAT(minutesOnRows(), ElementsAre(p + "-NOVE 1 45+10"));

    // The other window's row with its minutes is no part of this window's totals: 45 + 10 stay.
    record(o + "-STARE", 1);
    choose("K2026-001");
    // The twin's "-STARE" record was written last, yet the type stays "Nové", since the window
    // looks at the records of its own prefix.
    EXPECT_EQ(user.text("typ"), "Nové");
    EXPECT_EQ(user.text("rezie1"), "45,000");
    EXPECT_EQ(user.text("pripr1"), "10,000");
    // No minutes are typed this time, so the second type gets a row of its own with 0+0 and the
    // first keeps its 45+10.
    user.click("Staré").pick("smena", "O").click("Uložit");
    EXPECT_EQ(minutesOnRows().last(), p + "-STARE 1 0+0");
    choose("K2026-001");
    EXPECT_EQ(user.text("typ"), "Staré") << "an order with both shows the old one";
}

TEST_P(ScreenMakingEdges, ANegativeTimeOrAMissingShiftIsRefusedWhateverTheRights) {
    const auto [className, prefix, other] = GetParam();
    // In the shop floor windows this right turns the refusal of a negative quantity into a
    // warning. Here it is granted and the negative time is refused all the same.
    firm.set("OPRVYRMN", true, {"VY"});
    openFromMenu(className);
    choose("K2026-001");
    for (const char* box : {"rezie0", "pripr"}) {
        SCOPED_TRACE(box);
        user.retype(box, "-1").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
        EXPECT_EQ(user.focus(), box);
        // Puts a valid time back before the loop moves on, so the second box is tested alone and
        // the save below stops at the missing shift.
        user.retype(box, "0").press("TAB");
    }
    user.click("Nové").click("Uložit").sees("Je třeba zadat typ směny.").click("OK");
    EXPECT_THAT(records(order), ElementsAre());
    user.click("Zavřít");
}

TEST_P(ScreenMakingEdges, OpenedForAnOrderItSavesOnceAndAnswersTrue) {
    const auto [className, prefix, other] = GetParam();
    Value result;
    const QString name = className;
    // The registry call comes back with its answer once the window is done, so it runs inside
    // start() and fills result by reference. The save ends it: no click on "Zavřít" is needed
    // before result is read.
    user.start([&] {
        result = registry().call("GENKORVAOBJEKT", {"w" + name, name, order.text(), QString()});
    });
    user.click("Staré").pick("smena", "R").click("Uložit");
    EXPECT_EQ(result, Value(true));
    EXPECT_THAT(quantities(order), ElementsAre(QString(prefix) + "-STARE 1"));
}

INSTANTIATE_TEST_SUITE_P(Cards, ScreenMakingEdges,
                         testing::Values(ScreenMakingCase{"stkorvavyrsita", "MS", "MF"},
                                         ScreenMakingCase{"stkorvavyrfilmu", "MF", "MS"}),
                         [](const auto& info) { return std::string(info.param.prefix); });

} // namespace
} // namespace tavelorn
