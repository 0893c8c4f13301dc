/*
 * Types into a small window of two comment fields, five characters each, and checks that text too
 * long for the first goes on in the second and takes the focus along.
 */
#include "documents/fields/header/description_controls.h"
#include "documents/module.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"
#include "ui/windows/mainform.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

/// Two lines of a long comment, short enough to fill.
class CommentLines : public mainform {
public:
    CommentLines() : mainform("Komentář", "KOMENTAR") {}

private:
    Layout layout() override {
        return Column{make<dokkoment>().named("koment1").length(5),
                      make<dokkoment>().named("koment2").length(5), closeButton()};
    }
};

TEST(HeaderComment, AFullLineFlowsIntoTheNext) {
    TestFirm firm{{registerRules, registerUi, registerDocuments}};
    User user;
    user.start([] { Window::open<CommentLines>(); });
    // "Dobrý" takes all five places of koment1; the blank after it shows in neither field, and
    // "den" begins koment2.
    user.type("koment1", "Dobrý den");
    EXPECT_EQ(user.text("koment1"), "Dobrý");
    EXPECT_EQ(user.text("koment2"), "den") << "the typing went on in the next line";
    EXPECT_EQ(user.focus(), "koment2");
}

} // namespace
} // namespace tavelorn
