#include "handles/symods.h"
#include "handles/sypris.h"
#include "platform/formula/registry.h"
#include "support/test_shell.h"
#include "ui/windows/mainform.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ModuleWindow : public mainform {
public:
    explicit ModuleWindow(const QString& caption) : mainform(caption) {}

private:
    Layout layout() override { return field("text"); }
};

struct ToolbarSettings : testing::Test {
    /// Gives these modules a window class that is registered and all others none at all.
    void pretendModules(const QStringList& codes) {
        registry().objectClass("zkusebni", [](const QString&, const QString& module, const QString& unit) {
            return Window::createForName<ModuleWindow>("Modul " + module + unit);
        });
        for (Cursor modules = firm().open("SYMODS00"); const Record& module : modules.all())
            modules.update({{symods::vzor, codes.contains(module[symods::kod]) ? "zkusebni" : ""}});
    }

    /// The administrator's own rows of the module buttons, by module.
    static std::map<QString, QString> ownButtonRows() {
        std::map<QString, QString> found;
        for (Cursor rights = firm().open("SYPRIS00"); const Record& row : rights.all())
            if (row[sypris::jmeno].trimmed() == u"_SPRAVCE" && row[sypris::pravo].startsWith("_SYMODS"))
                found[row[sypris::modul].trimmed()] = row[sypris::val].trimmed();
        return found;
    }

    static Database& firm() { return Database::at("DATA\\"); }

    TestShell shell;
    User& user = shell.user;
};

// The details go with the module toolbar alone; moving through the list with the arrows marks nothing, so
// "Zobrazit" afterwards changes no toolbar.
TEST_F(ToolbarSettings, OnlyTheModuleToolbarHasDetailsAndTheArrowsMarkNothing) {
    pretendModules({"FV"});
    shell.logIn().closeWindow();
    user.choose("Zobrazení", "Panely nástrojů…");
    EXPECT_EQ(user.title(), "Zobrazení panelů nástrojů");
    EXPECT_THAT(user.rows("panely"),
                ElementsAre(ElementsAre("Základní panel nástrojů"), ElementsAre("Zobrazování nabídky modulů"),
                            ElementsAre("Stopky")));
    EXPECT_FALSE(user.isEnabled("podrob"));
    user.press("DOWN");
    EXPECT_TRUE(user.isEnabled("podrob"));
    user.press("DOWN");
    EXPECT_FALSE(user.isEnabled("podrob")) << "the stopwatch";
    user.press("UP", "UP", "PGDN", "PGUP").click("zobraz");
    EXPECT_TRUE(user.isVisible("b_top"));
    EXPECT_TRUE(user.isVisible("fv"));
}

// Without any module that has a window class the details list nothing, and "Nastavit" writes nothing.
TEST_F(ToolbarSettings, WithoutModuleClassesTheDetailsAreEmpty) {
    pretendModules({});
    shell.logIn();
    const std::map<QString, QString> before = ownButtonRows();
    user.choose("Zobrazení", "Panely nástrojů…").press("DOWN").click("podrob");
    EXPECT_THAT(user.rows("panel"), IsEmpty());
    user.click("nastav").click("konec");
    EXPECT_EQ(ownButtonRows(), before);
}

// The details make the user's own rows of FV and ZP, empty. The administrator then deletes the user's row of
// ZP at another workstation; the user marks both and sets them. FV's row takes "ANO"; ZP's is not made again
// behind the administrator's back, and no other row is touched. Both buttons show at once, as marked.
TEST_F(ToolbarSettings, AButtonRowDeletedMeanwhileIsNotMadeAgainByTheSetting) {
    pretendModules({"FV", "ZP"});
    shell.logIn().closeWindow();
    user.choose("Zobrazení", "Panely nástrojů…").press("DOWN").click("podrob");
    EXPECT_THAT(user.rows("panel"),
                ElementsAre(ElementsAre("Faktury vydané"), ElementsAre("Zálohy přijaté")));
    std::map<QString, QString> expected = ownButtonRows();
    ASSERT_EQ(expected.at("FV"), "");
    ASSERT_EQ(expected.at("ZP"), "");

    for (Cursor rights = firm().open("SYPRIS00"); const Record& row : rights.all())
        if (row[sypris::jmeno].trimmed() == u"_SPRAVCE" && row[sypris::pravo].trimmed() == u"_SYMODSZP")
            rights.remove();
    user.pick("panel", "Faktury vydané").press("SPACEBAR");
    user.pick("panel", "Zálohy přijaté").press("SPACEBAR");
    user.click("nastav").click("konec");

    expected.erase("ZP");
    expected.at("FV") = "ANO";
    EXPECT_EQ(ownButtonRows(), expected);
    EXPECT_TRUE(user.isVisible("fv"));
    EXPECT_TRUE(user.isVisible("zp"));
}

} // namespace
} // namespace tavelorn
