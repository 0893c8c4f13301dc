/*
 * Drives the window registered as GENOBJEKT through a simulated user, then compares the rows it
 * saves and the totals it shows with expected values. A fixture opens the window, picks an order
 * by its serial and reads the saved rows back from the table. The tests also append rows directly,
 * so a total can be checked against records the window did not write itself.
 */
#include "card_plant.h"
#include "cards/records/operation_records.h"
#include "platform/formula/registry.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct Personalisation : CardPlant {
    void open() {
        user.start([] { registry().call("GENOBJEKT", {"wstkorvadati", "stkorvadati"}); });
        choose();
    }
    void choose() { user.type("vcislo", "K2026-001").press("TAB"); }
    // Opens the table anew on each call and returns its rows without filtering, so rows a test
    // appended itself appear beside the saved ones.
    QStringList recorded() const {
        QStringList rows;
        for (const Record& row : books.unitOf(order).open(vypreb::table).all())
            rows << QString(row[vypreb::stav]).trimmed() + " " + row[vypreb::mnoz].toString();
        return rows;
    }

    User user;
};

TEST_F(Personalisation, RecordsEachKindUnderItsCodeAndSideAndTotalsThemApart) {
    const QStringList planned = items(order);
    open();
    EXPECT_EQ(user.title(), "Personalizace");
    EXPECT_FALSE(user.isVisible("pomoc0"));
    user.type("tpj0", "100").check("tpj2").type("tp40", "0").check("tp42").type("emb0", "50");
    user.type("tp4mp0", "100").type("embmp0", "20").type("mp0", "-5");
    user.type("rezie0", "30").type("pripr", "10").pick("smena", "N");
    user.picture(inRunFolder("personalizace.png")).click("Uložit");
    // The ticked tpj2 turns 100 into DA-TPJED2, while the unticked tp4mp side gives DA-TPCMYKMP1.
    // ElementsAre also checks the order, which is not the order of typing: the -5 typed after
    // embmp0 comes before it.
    EXPECT_THAT(recorded(), ElementsAre("DA-TPJED2 100", "DA-EMB 50", "DA-MP -5", "DA-TPCMYKMP1 100",
                                        "DA-EMBMP 20", "DA-DOBA 30", "DA-PRIPR 10"))
        << "a ticked side of nothing writes nothing, and a negative count lowers its total";
    EXPECT_EQ(items(order), planned) << "no stock moves";

    // These rows bypass the window, so the order is chosen again below before the totals are read.
    // Only the 7 may count: 100 saved under DA-TPJED2 plus 7 under DA-TPJED1 gives 107, and
    // neither 1000 shows in any total.
    appendRecords(books.unitOf(order), order,
                  {.operation = Operation("DA"),
                   .measures = {{"DA-TPJED1", 7}, {"DA-TPJEDMP", 1000}, {"DA-TPCMYK", 1000}},
                   .booking = bookingFor(books.unitOf(order), {}, Date(2026, 3, 2), "R")});
    choose();
    const std::pair<const char*, const char*> totals[]{
        {"tpj1", "107"},   // both sides, and not the one colour with stripe coding
        {"tp41", "0"},     // a code with no side is none of these
        {"emb1", "50"},    {"mp1", "-5"}, {"tpjmp1", "0"}, {"tp4mp1", "100"}, {"embmp1", "20"},
        {"rezie1", "30,000"}, {"pripr1", "10,000"},
    };
    for (const auto& [field, total] : totals)
        EXPECT_EQ(user.text(field), total) << field;
    EXPECT_FALSE(user.isChecked("tpj2")) << "a new order starts one-sided";
}

TEST_F(Personalisation, TheAssistantRecordsOnlyTheCardsPersonalisedAndNoTimeCanBeLost) {
    appendRecords(books.unitOf(order), order,
                  {.operation = Operation("DA"),
                   .measures = {{"DA-POMOC1", 30}, {"DA-EMB", 10}},
                   .booking = bookingFor(books.unitOf(order), {}, Date(2026, 3, 2), "R")});
    open();
    user.type("emb0", "5").pick("smena", "R").check("pomoc");
    EXPECT_EQ(user.text("smena"), "") << "switching clears what was entered";
    EXPECT_FALSE(user.isVisible("emb0"));
    EXPECT_FALSE(user.isVisible("tpj2"));
    EXPECT_EQ(user.text("pomoc1"), "30");
    EXPECT_FALSE(user.isEnabled("rezie0"));
    user.picture(inRunFolder("personalizace_pomocnik.png"));
    user.type("pomoc0", "40").check("pomoc2").pick("smena", "O").click("Uložit");
    // The first two rows are the appended ones. The 5 typed into emb0 before the switch left no
    // row, so only the 40 is new.
    EXPECT_THAT(recorded(), ElementsAre("DA-POMOC1 30", "DA-EMB 10", "DA-POMOC2 40"));

    choose();
    // 30 under DA-POMOC1 plus 40 under DA-POMOC2.
    EXPECT_EQ(user.text("pomoc1"), "70") << "either side";
    user.check("pomoc", false);
    EXPECT_EQ(user.text("emb1"), "10");
    EXPECT_FALSE(user.isVisible("pomoc0"));
}

TEST_F(Personalisation, ASaveNeedsAShiftAndATimeIsNeverNegative) {
    open();
    user.type("emb0", "5").click("Uložit").sees("Je třeba zadat typ směny.").click("OK");
    user.type("pripr", "-1").press("TAB").sees("Doba zpracování musí být > 0").click("OK");
    EXPECT_EQ(user.focus(), "pripr");
    EXPECT_THAT(recorded(), ElementsAre());
    // The zeros replace the 5 and the -1 still standing in the fields from the refused entries,
    // leaving the 12 as the only value to write.
    user.type("pripr", "0").type("emb0", "0").type("rezie0", "12").pick("smena", "R").click("Uložit");
    EXPECT_THAT(recorded(), ElementsAre("DA-DOBA 12")) << "a time with no cards is kept";
}

} // namespace
} // namespace tavelorn
