#include "documents/details/level_fields.h"
#include "handles/skpzhb.h"
#include "windows_test_set.h"

namespace tavelorn {
namespace {

/// The reservation window of one request item, as the reservation modules open it.
class LevelsOfItem : public detform, public LevelWindow {
public:
    LevelsOfItem(Unit unit, Record item) : detform("Změna úrovní rezervace"), unit_(std::move(unit)) {
        record() = std::move(item);
    }

    Unit levelUnit() override { return unit_; }
    Record& levelItem() override { return record(); }
    Value& levelPuvodni() override { return puvodni_; }

private:
    Layout layout() override {
        return Column{levelFields(*this, puvodni_), Buttons{closeButton("konec", "Zavřít")}};
    }

    Unit unit_;
    Value puvodni_;
};

struct LevelFields : WindowsTest {
    LevelFields() {
        books.write("FP", {{"A1", 20, 100}});
        order = books.write("OP", {{"A1", 10, 100}});
        document_ = std::make_unique<EditedDocument>(books.unit("OP"));
    }

    void open() {
        openDetail([this](DetailsTestDocument& window) {
            window.createDetail<LevelsOfItem>("polobj", books.unit("OP"), books.request(order))->show();
        });
    }

    DocumentNumber order;
};

TEST_F(LevelFields, TheLevelsMoveAsTheUserTypesThem) {
    open();
    ASSERT_EQ(user.text("mnobje"), "10,000") << "the unit puts an order on the level ordered";
    user.type("mnreze", "4").press("ENTER");
    user.type("mnpovo", "6").press("ENTER");
    EXPECT_EQ(user.text("mnreze"), "0,000") << "the permitted level took the reserved quantity first";
    EXPECT_EQ(user.text("mnobje"), "4,000");
    EXPECT_EQ(user.text("bezurovne"), "0,000");

    user.type("mnblok", "11").press("ENTER");
    EXPECT_EQ(user.notice(), "Úroveň nemůže být větší než množství, které zbývá dodat.");
    EXPECT_EQ(user.focus(), "mnblok");
}

} // namespace
} // namespace tavelorn
