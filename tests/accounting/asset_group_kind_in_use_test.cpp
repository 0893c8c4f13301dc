// The kind of an asset accounting group, which the group keeps once an asset card belongs to it.

#include "accounting/module.h"
#include "documents/module.h"
#include "handles/uckodm.h"
#include "handles/ucmevi.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct AssetGroupKindInUse : testing::Test {
    AssetGroupKindInUse() {
        Cursor groups = firm.unit("UC").open(uckodm::table);
        for (const char* code : {"STROJE", "VOLNA"})
            groups.insert({{uckodm::kodm, code},
                           {uckodm::popis, code},
                           {uckodm::typm, 1},
                           {uckodm::mesice, 18},
                           {uckodm::ucetpor, "022000"},
                           {uckodm::ucetopr, "082000"},
                           {uckodm::ucetodp, "551000"}});
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    User& editGroup(const QString& code) {
        return user.choose("Číselníky", "Účetní", "Účetní skupiny majetku")
            .pick("polozky", code)
            .click("Opravit");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    User user;
};

// Worked by hand: a card of the group STROJE is saved through the asset window. Opened for editing, STROJE
// offers none of its four kinds, while its kind-1 fields stay open (the acquisition account, the months);
// VOLNA, to which no card belongs, offers its kinds, and switching it to kind 3 leaves only the acquisition
// account of its accounts open.
TEST_F(AssetGroupKindInUse, CannotChangeOnceACardBelongsToTheGroup) {
    user.choose("Účetnictví", "Majetek").click("Nový doklad");
    user.type("popmaj", "Soustruh").page("Obecné informace").type("kodm", "STROJE").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    while (!user.windows().filter("Majetek").isEmpty()) {
        user.closeWindow();
        while (user.isAsked(""))
            user.click("OK");
    }
    ASSERT_TRUE(firm.unit("MA").open(ucmevi::table).locate([](const Record& card) {
        return card[ucmevi::kodm].trimmed() == "STROJE";
    }));

    editGroup("STROJE");
    for (const char* kind : {"Dlouhodobý daňový majetek", "Dlouhodobý nedaňový majetek", "Nákladový majetek",
                             "Pronajatý majetek"})
        EXPECT_FALSE(user.isEnabled(kind)) << kind;
    EXPECT_TRUE(user.isEnabled("ucetpor"));
    EXPECT_TRUE(user.isEnabled("mesice"));
    user.closeWindow();
    while (user.isAsked(""))
        user.click("OK");
    user.closeWindow();

    editGroup("VOLNA");
    EXPECT_TRUE(user.isEnabled("Nákladový majetek"));
    user.click("Nákladový majetek");
    EXPECT_TRUE(user.isEnabled("ucetpor"));
    EXPECT_FALSE(user.isEnabled("ucetodp"));
}

} // namespace
} // namespace tavelorn
