#include "handles/sypopu.h"
#include "shell/shell_test.h"

namespace tavelorn {
namespace {

/// A setting that the program reads as the user logs in, and what the user must then see.
struct LoginSwitch {
    const char* right;
    Value value;
    const char* description;
    std::function<bool(User&)> seen;
};

const LoginSwitch loginSwitches[]{
    {"BLOKSYMODS", false, "the module menu window opens",
     [](User& user) { return user.windows().contains("Nabídka modulů"); }},
    {"BLOKSYMODS", true, "no module menu window",
     [](User& user) { return !user.windows().contains("Nabídka modulů"); }},
    {"SYSMENU", QString(), "the main menu bar",
     [](User& user) { return user.menu().contains("Prodej") && !user.menu().contains("Skladník"); }},
    {"SYSMENU", QString("VLAST"), "the menu bar that the setting names, and none that begins like it",
     [](User& user) { return user.menu() == QStringList{"Skladník"}; }},
};

/// Set in the firm's rights before the real program starts, as the administrator leaves them.
struct LoginSwitches : ShellTest, testing::WithParamInterface<LoginSwitch> {};

TEST_P(LoginSwitches, DecideWhatTheUserFindsAfterLogin) {
    const LoginSwitch& row = GetParam();
    Cursor menus = openTable("DATA\\SYPOPU00");
    menus.insert({{sypopu::typ, "VLAST"},
                  {sypopu::poradi, 5},
                  {sypopu::prtext, "\\<Skladník"},
                  {sypopu::relpop, "VLASTZBO"}});
    menus.insert({{sypopu::typ, "VLASTZBO"},
                  {sypopu::poradi, 5},
                  {sypopu::prtext, "Zboží"},
                  {sypopu::vykonej, "STAVZB()"}});
    grant("_SPRAVCE", row.right, row.value, {"SY"});
    shell.logIn();
    EXPECT_TRUE(row.seen(user)) << row.right << ": " << row.description;
}

INSTANTIATE_TEST_SUITE_P(Rows, LoginSwitches, testing::ValuesIn(loginSwitches),
                         [](const auto& row) { return row.param.right + std::to_string(row.index); });

} // namespace
} // namespace tavelorn
