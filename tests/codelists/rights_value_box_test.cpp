// The value box of the rights tree of a user: its window's caption and the thirty characters it takes, enough
// for a routine's name.

#include "handles/sypris.h"
#include "users_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

using RightsValueBox = UsersTest;

// Thirty digits and one more is one over the thirty characters: cut off or refused as too long, and the
// thirty are stored.
TEST_F(RightsValueBox, TakesThirtyCharactersUnderItsWindowsCaption) {
    const QString thirty = QString("1234567890").repeated(3);
    addUser("Nová");
    edit("Nová").type("lmodul", "sk").click("Nastavit práva");
    EXPECT_TRUE(user.title().contains("Nastavení přístupových práv")) << user.title().toStdString();
    user.pick("seznam", "INS - Přidávat skladové lokace").type("hodnota", thirty + "1").press("TAB");
    if (user.text("hodnota") != thirty) {
        EXPECT_TRUE(user.notices().join("\n").contains("Nejvyšší počet znaků je 30"))
            << user.text("hodnota").toStdString();
        user.pick("seznam", "INS - Přidávat skladové lokace").retype("hodnota", thirty).press("TAB");
    }
    EXPECT_EQ(user.text("hodnota"), thirty);
    user.click("Ulož");
    EXPECT_THAT(rightsOf("Nová"), ElementsAre("SK JELO INS=" + thirty));
}

} // namespace
} // namespace tavelorn
