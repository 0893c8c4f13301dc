#include "handles/sypopu.h"
#include "shell/shell_test.h"

namespace tavelorn {
namespace {

/// Set in the firm's rights or in its row before the real program starts, as the administrator leaves them.
struct LoginSwitches : ShellTest {
    /// A switch that the program reads as the user logs in, and what the user must then find.
    struct Row {
        const char* name;
        std::function<void()> set;
        std::function<bool(User&)> seen;
    };

    static Row right(const char* name, const char* right, const Value& value,
                     std::function<bool(User&)> seen) {
        return {name, [=] { grant("_SPRAVCE", right, value, {"SY"}); }, std::move(seen)};
    }
    static Row colour(const char* name, int value, std::optional<Color> shown) {
        return {name,
                [=] {
                    openTable(symain::table).update({{symain::barvadesk, value}});
                },
                [=](User&) { return Desktop::background() == shown; }};
    }
};

struct LoginSwitch : LoginSwitches, testing::WithParamInterface<LoginSwitches::Row> {};

const LoginSwitches::Row loginSwitches[]{
    LoginSwitches::right("ModuleMenuWindow", "BLOKSYMODS", false,
                         [](User& user) { return user.windows().contains("Nabídka modulů"); }),
    LoginSwitches::right("NoModuleMenuWindow", "BLOKSYMODS", true,
                         [](User& user) { return !user.windows().contains("Nabídka modulů"); }),
    LoginSwitches::right(
        "MainMenuBar", "SYSMENU", QString(),
        [](User& user) { return user.menu().contains("Prodej") && !user.menu().contains("Skladník"); }),
    // Only the type named, not the pop-ups whose types begin like it.
    LoginSwitches::right("NamedMenuBar", "SYSMENU", QString("VLAST"),
                         [](User& user) { return user.menu() == QStringList{"Skladník"}; }),
    LoginSwitches::colour("ThemesBackground", 0, std::nullopt),
    LoginSwitches::colour("FirmsBackground", Color{10, 20, 30}.number(), Color{10, 20, 30}),
};

TEST_P(LoginSwitch, DecidesWhatTheUserFindsAfterLogin) {
    Cursor menus = openTable("DATA\\SYPOPU00");
    menus.insert({{sypopu::typ, "VLAST"},
                  {sypopu::poradi, 5},
                  {sypopu::prtext, "\\<Skladník"},
                  {sypopu::relpop, "VLASTZBO"}});
    menus.insert({{sypopu::typ, "VLASTZBO"},
                  {sypopu::poradi, 5},
                  {sypopu::prtext, "Zboží"},
                  {sypopu::vykonej, "STAVZB()"}});
    GetParam().set();
    shell.logIn();
    EXPECT_TRUE(GetParam().seen(user));
}

INSTANTIATE_TEST_SUITE_P(Rows, LoginSwitch, testing::ValuesIn(loginSwitches),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace tavelorn
