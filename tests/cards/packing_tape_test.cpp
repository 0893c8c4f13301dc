// The packing window's captions, its tape and its totals, at the card plant's order K2026-001.

#include "packing_room.h"
#include "cards/records/operation_records.h"
#include "handles/skcisl.h"
#include "platform/formula/registry.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// The packing room BA with a tape PASKA of the commodity of tapes; `stocked` puts 500 m of it at BA at 2 a
/// metre, else it lies only at the firm's main location.
struct PackingTape : PackingRoom {
    explicit PackingTape(bool stocked = true) {
        books.addItem("PASKA", {{skcisl::komodita, "BALPASKA"}});
        if (stocked)
            books.write("FP", {{"PASKA", 500, 2, "BA"}});
        else
            books.write("FP", {{"PASKA", 500, 2}});
    }
};

struct PackingWithoutTape : PackingTape {
    PackingWithoutTape() : PackingTape(false) {}
};

TEST_F(PackingTape, TheWindowNamesItsFields) {
    open();
    for (const char* text : {"Balící páska", "Počet zabalených karet", "Odpad balící pásky (m)",
                             "Přibalovány letáky", "Počet přibalených letáků", "Odpad letáků (ks)",
                             "Doba zpracování (v min.):", "Doba přípravy (v min.):", "Pomocník při balení"})
        user.sees(text);
    EXPECT_TRUE(user.isReadOnly("kovol") || !user.isEnabled("kovol")) << "the tape is found, not typed";
    user.click("Zavřít");
}

// The tape found at opening is taken out of the stock items by another user before the save.
TEST_F(PackingTape, ATapeRemovedMeanwhileIssuesNothingAndTheRowsAreStillWritten) {
    open();
    ASSERT_EQ(user.text("kovol"), "PASKA");
    Cursor stockItems = books.unitOf(order).open(skcisl::table);
    ASSERT_TRUE(stockItems.locate([](const Record& item) { return item[skcisl::kod] == u"PASKA"; }));
    stockItems.remove();
    user.type("sit0", "100").pick("smena", "R").click("Uložit");
    EXPECT_THAT(recorded(), ElementsAre("BA-KARTY 100"));
    EXPECT_THAT(added(), ElementsAre());
}

TEST_F(PackingWithoutTape, NoTapeAtThePackingRoomLeavesTheTapeEmptyAndIssuesNone) {
    open();
    EXPECT_EQ(user.text("kovol"), "");
    EXPECT_EQ(user.text("kovolpopis"), "");
    user.type("sit0", "100").type("podp", "2").pick("smena", "R").click("Uložit");
    EXPECT_THAT(recorded(), ElementsAre("BA-KARTY 100", "BA-ODPADP 2"));
    EXPECT_THAT(added(), ElementsAre());
}

TEST_F(PackingTape, TheTotalsTakeTheirExactCodes) {
    appendRecords(books.unitOf(order), order,
                  {.operation = Operation("BA"),
                   .measures = {{"BA-KARTY", 700}, {"BA-KARTY10", 5}, {"BA-ODPADL", 3}, {"BA-ODPADL2", 9}},
                   .booking = bookingFor(books.unitOf(order), {}, Date(2026, 3, 2), "R")});
    open();
    EXPECT_EQ(user.text("sit1"), "700");
    EXPECT_EQ(user.text("odpl1"), "3");
    user.click("Zavřít");
}

} // namespace
} // namespace tavelorn
