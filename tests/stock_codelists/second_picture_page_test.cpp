#include "one_pixel.h"

#include "handles/skcisl.h"
#include "handles/skdimg.h"
#include "platform/files/files.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct SecondPicturePage : EditorsTest {
    SecondPicturePage() : EditorsTest(registerStockCodeLists) {
        writeBytes("obrazek.bmp", onePixel());
        openTable(skcisl::table, "kod")
            .insert({{skcisl::kod, "A"}, {skcisl::kodz, "ZBOZI"}, {skcisl::mjedn, "ks"}});
    }
    User& editItem() { return user.choose("Číselníky", "Skladové", "Číselník zboží").click("Opravit"); }
    Record pictures() {
        Cursor rows = openTable(skdimg::table, "kod");
        EXPECT_TRUE(rows.seek("A"));
        return rows.record();
    }
};

// By hand: with both picture pages switched on, slots 3 and 4 stand on the second "Obrázky" page, the one
// after that of slots 1 and 2; a picture assigned to slot 3 is written at once as CISLIMG\A_3.jpg and is the
// item's third picture after the save, and one for slot 4 is CISLIMG\A_4.jpg; detached and saved, the third
// picture is gone from the item's row while its file stays.
TEST_F(SecondPicturePage, HoldsTheThirdAndFourthPictures) {
    firm.set("CISLIMG", true, {"SK", "CISL"});
    firm.set("CISLIMG1", true, {"SK", "CISL"});
    const auto turnToTheSecond = [&] {
        user.page("Obrázky");
        EXPECT_TRUE(user.isVisible("prirad1"));
        EXPECT_FALSE(user.isVisible("prirad3"));
        user.press("CTRL+TAB");
        EXPECT_FALSE(user.isVisible("prirad1"));
        EXPECT_TRUE(user.isVisible("prirad3") && user.isVisible("odpoj4"));
    };
    editItem();
    turnToTheSecond();
    user.click("prirad3").picksFile("obrazek.bmp");
    EXPECT_TRUE(fileExists("CISLIMG\\A_3.jpg"));
    user.click("prirad4").picksFile("obrazek.bmp").click("Uložit");
    Record row = pictures();
    EXPECT_EQ(row[skdimg::obr1], "");
    EXPECT_EQ(row[skdimg::obr2], "");
    EXPECT_EQ(row[skdimg::obr3], "CISLIMG\\A_3.jpg");
    EXPECT_EQ(row[skdimg::obr4], "CISLIMG\\A_4.jpg");

    editItem();
    turnToTheSecond();
    user.click("odpoj3").click("Uložit");
    row = pictures();
    EXPECT_EQ(row[skdimg::obr3], "");
    EXPECT_EQ(row[skdimg::obr4], "CISLIMG\\A_4.jpg");
    EXPECT_TRUE(fileExists("CISLIMG\\A_3.jpg")) << "the file stays";
}

// Only the first page switched on: slots 3 and 4 are nowhere on the card.
TEST_F(SecondPicturePage, IsAbsentWithoutItsSetting) {
    firm.set("CISLIMG", true, {"SK", "CISL"});
    editItem().page("Obrázky");
    EXPECT_TRUE(user.isVisible("prirad1"));
    EXPECT_FALSE(user.isVisible("prirad3"));
    EXPECT_FALSE(user.isVisible("odpoj4"));
}

} // namespace
} // namespace tavelorn
