// The menus of an extension (the card plant, the wire works, the vending machines) show in a firm made from
// its sample and in no other: a firm made from the empty template or the shop offers none of them.

#include "maintenance/installation/install.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "support/source_folder.h"
#include "support/test_shell.h"

namespace tavelorn {
namespace {

using namespace testing;

struct FirmMenus {
    const char* sample;
    bool cards;   // Sklad → Výroba karet
    bool wire;    // Sklad → Výroba drátu
    bool vending; // Servis → Výkazy automatů, and its reports under Servis → Sestavy
};

class ExtensionMenus : public TestWithParam<FirmMenus> {
protected:
    ExtensionMenus() {
        setStartFolder(fresh.path());
        install(sourceFolder() + "/data", registry().classNames());
    }

    // The new installation's start folder. It outlives the shell: the program ends with the shell, and
    // the windows still open then ask their firm, in this folder, for the user's rights.
    TemporaryFolder fresh;
    TestShell shell;
    User& user = shell.user;
};

TEST_P(ExtensionMenus, ShowOnlyInTheFirmOfTheirSample) {
    const FirmMenus& firm = GetParam();
    shell.start().sees("Název firmy").type("Nová firma s.r.o.");
    user.click("Vytvořit").pick("vzory", firm.sample).click("Vybrat");
    user.sees("Firma je založena").press("ENTER");
    shell.logIn();

    const QStringList stock = user.menu("Sklad"), service = user.menu("Servis");
    EXPECT_EQ(stock.contains("Výroba karet"), firm.cards) << stock.join(", ").toStdString();
    EXPECT_EQ(stock.contains("Výroba drátu"), firm.wire) << stock.join(", ").toStdString();
    EXPECT_EQ(service.contains("Výkazy automatů"), firm.vending) << service.join(", ").toStdString();
    EXPECT_EQ(service.contains("Sestavy"), firm.vending) << service.join(", ").toStdString();
    if (firm.cards) {
        EXPECT_THAT(user.menu("Sklad", "Výroba karet"), Contains("Zakázky, plánování a expedice"));
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, ExtensionMenus,
                         Values(FirmMenus{"VZOR", false, false, false},
                                FirmMenus{"VZORY\\OBCHOD", false, false, false},
                                FirmMenus{"VZORY\\KARTY", true, false, false},
                                FirmMenus{"VZORY\\DRAT", false, true, false},
                                FirmMenus{"VZORY\\AUTOMATY", false, false, true}),
                         [](const TestParamInfo<FirmMenus>& info) {
                             const QString sample = QString(info.param.sample).section('\\', -1);
                             return sample.toStdString();
                         });

} // namespace
} // namespace tavelorn
