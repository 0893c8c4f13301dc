// A window closed while its field holds a value that its check refuses: the close button and the close box
// end it without the check, and any other button gives the focus back to the field.

#include "ui_test.h"

namespace tavelorn {
namespace {

struct ClosingSkipsChecks : UiTest {
    std::shared_ptr<SampleWindow> show() {
        return open("Doklad", {},
                    Column{field("kod").valid([this] {
                               ++checks;
                               return Verdict(false);
                           }),
                           field("dalsi"),
                           Buttons{button("jiny", "Jiný", [this] { ++others; }),
                                   closeButton("konec", "\\<Skončit")}});
    }
    int checks = 0, others = 0;
};

// By hand: the check refuses whatever is typed; with ŠPATNĚ typed, another button leaves the focus in the
// field and does not act; "Skončit" and the close box each end the window without asking the field once more.
TEST_F(ClosingSkipsChecks, TheCloseButtonAndBoxEndTheWindowAndAnotherButtonGivesTheFocusBack) {
    show();
    user.type("kod", "ŠPATNĚ").click("jiny");
    EXPECT_EQ(user.focus(), "kod");
    EXPECT_EQ(others, 0);
    const int asked = checks;
    user.click("Skončit");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Doklad")));
    EXPECT_EQ(checks, asked);

    show();
    user.type("kod", "ŠPATNĚ").closeWindow();
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Doklad")));
    EXPECT_EQ(checks, asked);
}

} // namespace
} // namespace tavelorn
