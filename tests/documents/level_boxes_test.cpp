// The reservation levels of one request item at the keys: their boxes' width, a level at what is left to
// deliver and one thousandth over it, and a refused level typed once more.

#include "core/messages.h"
#include "handles/skpzhb.h"
#include "levels_window.h"

namespace tavelorn {
namespace {

/// An order of ten A1, three of them delivered, with twenty in stock.
struct LevelBoxes : WindowsTest {
    LevelBoxes() {
        books.write("FP", {{"A1", 20, 100}});
        order = books.write("OP", {{"A1", 10, 100}});
        Cursor items = books.unit("OP").open(skpzhb::table, "cislopz");
        items.seek(books.request(order)[skpzhb::cislopz]);
        items.update({{skpzhb::dodano, 3_d}, {skpzhb::mnobje, 7_d}});
        document_ = std::make_unique<EditedDocument>(books.unit("OP"));
        openDetail([this](DetailsTestDocument& window) {
            window.createDetail<LevelsWindow>("polobj", books.unit("OP"), books.request(order))->show();
        });
    }

    DocumentNumber order;
};

// Worked by hand: 10 − 3 = 7 are left to deliver; 7 reserved is taken, 7.001 refused with POLOZKY 27 each
// time it is typed.
TEST_F(LevelBoxes, ALevelReachesWhatIsLeftToDeliverAndNoFurther) {
    user.type("mnreze", "7,001").press("ENTER");
    EXPECT_EQ(user.notice(), messageText("POLOZKY", 27));
    EXPECT_EQ(user.focus(), "mnreze");
    user.type("mnreze", "7,001").press("ENTER");
    EXPECT_EQ(user.notice(), messageText("POLOZKY", 27));
    EXPECT_EQ(user.focus(), "mnreze");
    user.type("mnreze", "7").press("ENTER");
    EXPECT_NE(user.focus(), "mnreze");
    EXPECT_EQ(user.text("mnreze"), "7,000");
    EXPECT_EQ(user.text("mnobje"), "0,000") << "taken from the level below";
}

// Another user has deleted the item meanwhile: a level typed then is refused, and nothing is told of it.
TEST_F(LevelBoxes, AnItemDeletedMeanwhileTakesNoLevel) {
    Cursor items = books.unit("OP").open(skpzhb::table, "cislopz");
    ASSERT_TRUE(items.seek(books.request(order)[skpzhb::cislopz]));
    items.remove();
    const QStringList before = user.notices();
    const QString level = user.focus();
    user.type(level, "2").press("ENTER");
    EXPECT_EQ(user.focus(), level);
    EXPECT_EQ(user.notices(), before);
}

// Worked by hand: of the 20 in stock another user sold 15 meanwhile, so 5 are free: permitting 6 is refused
// and tells so, 5 are permitted.
TEST_F(LevelBoxes, StockTakenMeanwhileLimitsThePermit) {
    books.write("FV", {{"A1", 15, 100}});
    user.type("mnpovo", "6").press("ENTER");
    EXPECT_TRUE(user.isAsked("POLOZKY 6")) << "the shortage is told";
    user.click("OK");
    EXPECT_EQ(user.focus(), "mnpovo");
    user.type("mnpovo", "5").press("ENTER");
    EXPECT_NE(user.focus(), "mnpovo");
    EXPECT_EQ(user.text("mnpovo"), "5,000");
}

TEST_F(LevelBoxes, EachLevelTakesEightDigitsAndThreeDecimals) {
    for (const char* level : {"mnobje", "mnreze", "mnblok", "mnpovo"}) {
        SCOPED_TRACE(level);
        user.type(level, "100000000").press("ENTER").sees("Číslo se do pole nevejde");
        user.type(level, "0").press("ENTER");
    }
}

} // namespace
} // namespace tavelorn
