#include "documents/framework/document_windows.h"
#include "support/test_shell.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

TEST(CashMenu, ANewUserReachesTheCashRegisterAndBothDocumentsFromTheFinanceMenu) {
    TestShell shell;
    User& user = shell.logIn();
    user.choose("Finance", "Pokladna");
    EXPECT_EQ(user.title(), "PO - Pokladna : 01 Pokladna");
    for (const auto& [button, title] :
         {std::pair{"Příjem peněz", "Příjmový doklad : PO01"}, {"Výdej peněz", "Výdejový doklad : PO01"}}) {
        user.click(button);
        EXPECT_EQ(user.title(), title);
        user.closeWindow().sees("").click("OK");
    }
}

} // namespace
} // namespace tavelorn
