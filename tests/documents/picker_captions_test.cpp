// The lists that an issued invoice offers from its fields and buttons, by the captions that tell the user
// what they choose from.

#include "core/context/session.h"
#include "core/messages.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;

class PickerCaptions : public testing::Test {
protected:
    PickerCaptions() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1");
        books->write("FP", {{"A1", 10, 100}});
        session().gsklokace = "01";
        user.choose("Prodej", "Faktury vydané").click("Nový doklad");
        user.page("Plátce").type("prkod", "ALFA").press("TAB");
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// An unknown code offers the goods list; the window set does not wait for it, so POLOZKY 23 is told.
TEST_F(PickerCaptions, AnUnknownGoodsCodeOffersTheGoodsList) {
    user.click("Vlož").type("kod", "NIC").press("TAB");
    EXPECT_THAT(user.windows(), Contains("Číselník zboží"));
    EXPECT_THAT(user.notices(), Contains(messageText("POLOZKY", 23)));
}

// The button beside the code of goods opens the plain list, captioned as the stock list.
TEST_F(PickerCaptions, TheCodeButtonOfGoodsOpensTheStockList) {
    user.click("Vlož").click("cisel");
    EXPECT_THAT(user.windows(), Contains("Číselník zásob"));
}

// For work (VK) both the code's list and the button's are captioned as the list of work.
TEST_F(PickerCaptions, TheListsOfWorkAreCaptionedSo) {
    user.click("Vlož").pick("typ", "VK").press("TAB");
    user.type("kod", "NIC").press("TAB");
    EXPECT_THAT(user.windows(), Contains("Číselník výkonů"));
    user.switchTo("Číselník výkonů").click("Zavřít").switchTo("Detail položky faktury vydané");
    user.click("cisel");
    EXPECT_THAT(user.windows(), Contains("Číselník výkonů"));
}

// The tasks button lists the document's tasks in the window "Úkoly".
TEST_F(PickerCaptions, TheTasksButtonOpensTheTasks) {
    user.click("Přehled úkolů");
    EXPECT_THAT(user.windows(), Contains("Úkoly"));
}

} // namespace
} // namespace tavelorn
