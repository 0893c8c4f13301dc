#include "shell_test.h"

#include "maintenance/firms/new_firm.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct FirmListOrder {
    const char* setting;
    std::vector<QStringList> rows;
};

class LoginFirmList : public ShellTest, public testing::WithParamInterface<FirmListOrder> {};

// The administrator's name and password open three firms: 1 "Zkušební firma", 2 "Alfa", 3 "Beta". The
// start setting orders the list and puts the heading first for an order by heading; the first row is chosen.
TEST_P(LoginFirmList, IsOrderedAndLaidOutAsTheStartSettingSays) {
    createFirm({.name = "Alfa", .folder = "ALFA"});
    createFirm({.name = "Beta", .folder = "BETA"});
    shell.start({"", "", "", GetParam().setting});
    shell.logIn();
    std::vector<QStringList> shown = user.rows("Firmy");
    EXPECT_EQ(shown, GetParam().rows);
    EXPECT_EQ(user.currentRow("Firmy"), 0);
    EXPECT_FALSE(user.isEnabled("jmeno"));
    EXPECT_FALSE(user.isEnabled("heslo"));
    EXPECT_TRUE(user.isVisible("LFirmy"));
    user.press("ENTER");
    EXPECT_EQ(session().gfino, GetParam().rows.front().contains("Zkušební firma")
                                   ? 1
                                   : (GetParam().rows.front().contains("Beta") ? 3 : 2));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LoginFirmList,
    testing::Values(FirmListOrder{"FA", {{"1", "Zkušební firma"}, {"2", "Alfa"}, {"3", "Beta"}}},
                    FirmListOrder{"FD", {{"3", "Beta"}, {"2", "Alfa"}, {"1", "Zkušební firma"}}},
                    FirmListOrder{"NA", {{"Alfa", "2"}, {"Beta", "3"}, {"Zkušební firma", "1"}}},
                    FirmListOrder{"ND", {{"Zkušební firma", "1"}, {"Beta", "3"}, {"Alfa", "2"}}},
                    FirmListOrder{"XY", {{"1", "Zkušební firma"}, {"2", "Alfa"}, {"3", "Beta"}}}));

using LoginNames = ShellTest;

// Each of the 52 accented letters, typed in the name box, finds the stored name that has its plain capital
// in its place: á ä Á Ä → A, ě é ë Ě É Ë → E, í Í → I, ó ö Ó Ö → O, ú ů ü Ú Ů Ü → U, ý Ý → Y, ć č Ć Č → C,
// ď Ď → D, ĺ ľ Ĺ Ľ → L, ň Ň ń Ń → N, ŕ ř Ŕ Ř → R, ś š Ś Š → S, ť Ť → T, ź ž Ź Ž → Z.
TEST_F(LoginNames, FoldEveryAccentedLetterToItsPlainCapital) {
    const std::pair<QString, QString> names[]{
        {"áäÁÄěéëĚÉËíÍóöÓ", "AAAAEEEEEEIIOOO"},
        {"ÖúůüÚŮÜýÝćčĆČďĎ", "OUUUUUUYYCCCCDD"},
        {"ĺľĹĽňŇńŃŕřŔŘśšŚ", "LLLLNNNNRRRRSSS"},
        {"ŠťŤźžŹŽ", "STTZZZZ"},
    };
    int number = 0;
    for (const auto& [typed, stored] : names) {
        const QString name = QString("_FOLD%1").arg(++number);
        addUser(name).update({{sylusk::uzjmeno, stored}});
    }
    shell.start();
    number = 0;
    for (const auto& [typed, stored] : names) {
        if (number > 0) {
            command("yksystem.systemuser.logout()");
            user.choose("Systém", "Přihlášení…");
        }
        shell.logIn(typed, "TriMola");
        EXPECT_TRUE(isLoggedIn()) << typed.toStdString();
        EXPECT_EQ(session().gaktjmeno.trimmed(), QString("_FOLD%1").arg(++number)) << typed.toStdString();
    }
}

} // namespace
} // namespace tavelorn
