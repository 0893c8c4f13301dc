#include "handles/symods.h"
#include "platform/forms/controls/control.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct ModuleMenuLabels : testing::Test {
    static Database& firm() { return Database::at("DATA\\"); }

    TestShell shell;
    User& user = shell.user;
};

struct Module {
    const char* code;
    const char* name;
    const char* label;
};

// Each module's button, its tool tip, and the label it keeps when the module table has no row of it; a module
// that has a row is labelled by its code and its name from the table. Each label has one blank between its
// words.
const Module modules[]{
    {"zp", "Zálohy přijaté", "ZP - Zálohy přijaté"},
    {"zv", "Zálohy vydané", "ZV - Zálohy vydané"},
    {"op", "Objednávky přijaté", "OP - Objednávky přijaté"},
    {"ov", "Objednávky vydané", "OV - Objednávky vydané"},
    {"fv", "Faktury vydané", "FV - Faktury vydané"},
    {"fp", "Faktury přijaté", "FP - Faktury přijaté"},
    {"pp", "Přímý prodej", "PP - Přímý prodej"},
    {"up", "Převod úhrad přijatých", "UP - Převod úhrad přijatých"},
    {"uv", "Převod úhrad vydaných", "UV - Převod úhrad vydaných"},
    {"ba", "Banka", "BA - Banka"},
    {"po", "Pokladna", "PO - Pokladna"},
    {"jm", "Jednoduchá montáž", "JM - Jednoduchá montáž"},
    {"sp", "Skladové přesuny", "SP - Skladové přesuny"},
    {"dl", "Dodací listy", "DL - Dodací listy"},
    {"id", "Interní doklady", "ID - Interní doklady"},
    {"ma", "Majetek", "MA - Majetek"},
    {"ev", "Evidence", "EV - Evidence"},
    {"ob", "Číselník partnerů", "Číselník partnerů"},
    {"uc", "Účetnictví", "UC - Účetnictví"},
    {"sk", "Sklad a služby", "SK - Sklad a služby"},
    {"ud", "Účetní doklady", "UD - Účetní doklady"},
    {"rp", "Ruční párování", "RP - Ruční párování"},
    {"bp", "Bankovní příkazy", "BP - Bankovní příkazy"},
    {"vy", "Výrobní příkazy", "VY - Výrobní příkazy"},
    {"sz", "Servisní zásahy", "SZ - Servisní zásahy"},
    {"re", "Reklamace u dodav.", "RE - Reklamace u dodav."},
};

TEST_F(ModuleMenuLabels, WithoutTheirModuleRowsKeepTheTextsOfTheWindowAndTheButtonsAreDisabled) {
    for (Cursor rows = firm().open("SYMODS00"); [[maybe_unused]] const Record& row : rows.all())
        rows.remove();
    shell.logIn();
    ASSERT_EQ(user.title(), "Nabídka modulů");
    const std::shared_ptr<Window> menu = Window::named("wsymods00");
    ASSERT_TRUE(menu);
    for (const Module& module : modules) {
        const QString code(module.code);
        EXPECT_EQ(user.text("l" + code), module.label) << module.code;
        const Control* button = menu->find<Control>(code);
        ASSERT_TRUE(button) << module.code;
        EXPECT_EQ(button->toolTip(), module.name) << module.code;
        EXPECT_FALSE(user.isEnabled("wsymods00." + code)) << module.code;
    }
    EXPECT_EQ(user.doubleClick("luc").title(), "Nabídka modulů") << "nothing opens";
}

TEST_F(ModuleMenuLabels, WithTheirModuleRowsNameTheCodeAndTheModule) {
    Cursor rows = firm().open("SYMODS00", "kod");
    ASSERT_TRUE(rows.seek("SK"));
    rows.update({{symods::jmeno, "Sklad   "}});
    shell.logIn();
    ASSERT_EQ(user.title(), "Nabídka modulů");
    EXPECT_EQ(user.text("lsk"), "SK - Sklad");
    for (const Module& module : modules) {
        Cursor row = firm().open("SYMODS00", "kod");
        if (row.seek(QString(module.code).toUpper())) {
            EXPECT_EQ(user.text(QString("l") + module.code),
                      QString(module.code).toUpper() + " - " + row[symods::jmeno].trimmed())
                << module.code;
        }
    }
}

} // namespace
} // namespace tavelorn
