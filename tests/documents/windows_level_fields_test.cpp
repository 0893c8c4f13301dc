/*
 * Drives the window of reservation levels through typed quantities and checks that a level raised
 * by the user draws on the lower ones. The order is for 10 pieces, with 20 in stock to cover it.
 */
#include "handles/skpzhb.h"
#include "levels_window.h"

namespace tavelorn {
namespace {

struct LevelFields : WindowsTest {
    LevelFields() {
        books.write("FP", {{"A1", 20, 100}});
        order = books.write("OP", {{"A1", 10, 100}});
        document_ = std::make_unique<EditedDocument>(books.unit("OP"));
    }

    void open() {
        openDetail([this](DetailsTestDocument& window) {
            window.createDetail<LevelsWindow>("polobj", books.unit("OP"), books.request(order))->show();
        });
    }

    DocumentNumber order;
};

TEST_F(LevelFields, TheLevelsMoveAsTheUserTypesThem) {
    open();
    ASSERT_EQ(user.text("mnobje"), "10,000") << "the unit puts an order on the level ordered";
    // Reserving 4 leaves 10 − 4 = 6 ordered. Permitting 6 then takes those 4 reserved and 2 of the
    // ordered, which leaves 4; the sum stays 10.
    user.type("mnreze", "4").press("ENTER");
    user.type("mnpovo", "6").press("ENTER");
    EXPECT_EQ(user.text("mnreze"), "0,000") << "the permitted level took the reserved quantity first";
    EXPECT_EQ(user.text("mnobje"), "4,000");
    EXPECT_EQ(user.text("bezurovne"), "0,000");

    // 11 is more than the 10 left to deliver, so the box is refused and keeps the focus.
    user.type("mnblok", "11").press("ENTER");
    EXPECT_EQ(user.notice(), "Úroveň nemůže být větší než množství, které zbývá dodat.");
    EXPECT_EQ(user.focus(), "mnblok");
}

} // namespace
} // namespace tavelorn
