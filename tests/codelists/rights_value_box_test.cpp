// The value box of the rights tree of a user: its window's caption and the ten characters it takes.

#include "handles/sypris.h"
#include "users_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

using RightsValueBox = UsersTest;

// "12345678901" is one over the ten characters: cut off or refused as too long, and "1234567890" is stored.
TEST_F(RightsValueBox, TakesTenCharactersUnderItsWindowsCaption) {
    addUser("Nová");
    edit("Nová").type("lmodul", "sk").click("Nastavit práva");
    EXPECT_TRUE(user.title().contains("Nastavení přístupových práv")) << user.title().toStdString();
    user.pick("seznam", "INS - Přidávat skladové lokace").type("hodnota", "12345678901").press("TAB");
    if (user.text("hodnota") != "1234567890") {
        EXPECT_TRUE(user.notices().join("\n").contains("Nejvyšší počet znaků je 10"))
            << user.text("hodnota").toStdString();
        user.pick("seznam", "INS - Přidávat skladové lokace").retype("hodnota", "1234567890").press("TAB");
    }
    EXPECT_EQ(user.text("hodnota"), "1234567890");
    user.click("Ulož");
    EXPECT_THAT(rightsOf("Nová"), ElementsAre("SK JELO INS=1234567890"));
}

} // namespace
} // namespace tavelorn
