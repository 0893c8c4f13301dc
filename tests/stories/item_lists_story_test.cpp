// A storekeeper looks for goods: through the tree of groups, and through the filter rows that the
// administrator has prepared, by price, by group and only what is in stock.

#include "core/context/session.h"
#include "handles/skcisl.h"
#include "handles/skstlo.h"
#include "handles/skvkus.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct ItemSearch : testing::Test {
    ItemSearch() {
        item("NAR", "Nářadí", "", 0, 0, true);
        item("KLADIVO", "Kladivo", "NARADI", 250, 4);
        item("PILKA", "Pilka", "NARADI", 180, 0);
        item("VRTACKA", "Vrtačka", "STROJE", 2400, 1);
        item("SROUB", "Šroub", "ZBOZI", 2, 500);
        Cursor members = openTable(skvkus::table, "kod");
        for (const auto& [group, member] : std::vector<std::pair<QString, QString>>{
                 {"", "NAR"}, {"NAR", "KLADIVO"}, {"NAR", "PILKA"}, {"NAR", "VRTACKA"}})
            members.insert({{skvkus::kod, group}, {skvkus::typ, "SK"}, {skvkus::kompkod, member}});
        // The filter rows are those that a new firm starts with: the purchase price and the accounting group.
    }

    void item(const QString& code, const QString& name, const QString& group, Decimal price, Decimal stock,
              bool isGroup = false) {
        openTable(skcisl::table, "kod")
            .insert({{skcisl::kod, code},
                     {skcisl::popis, name},
                     {skcisl::upopis, upper(name)},
                     {skcisl::kodz, group},
                     {skcisl::acena, price},
                     {skcisl::rozklad, isGroup},
                     {skcisl::aktivni, true}});
        if (stock > 0)
            openTable(skstlo::table, "kod")
                .insert({{skstlo::lokace, session().gsklokace}, {skstlo::kod, code}, {skstlo::stav, stock}});
    }
    User& filter(int row, const QString& value) {
        return user.clickCell("filtr", row, "Hodnota").type("filtr.hodnota", value).press("ENTER");
    }

    TestShell shell;
    User& user = shell.logIn();
};

TEST_F(ItemSearch, FindsGoodsInTheirGroupAndByPriceGroupAndStock) {
    user.choose("Číselníky", "Skladové", "Zboží ve stromu skupin").pick("seznam", "Nářadí");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("KLADIVO", "PILKA", "VRTACKA"));
    filter(0, "100,1000");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("KLADIVO", "PILKA"));
    user.closeWindow();

    // The right that starts the plain list with the goods in stock leaves this one whole, since it has no
    // switch for the rest: what is out of stock can be picked here too.
    shell.set("STAV", true, {"SK", "CISL"});
    user.choose("Číselníky", "Skladové", "Zboží s výběrem");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("KLADIVO", "NAR", "PILKA", "SROUB", "VRTACKA"));
    filter(0, "100,3000");
    filter(1, "naradi,stroje");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("KLADIVO", "PILKA", "VRTACKA"));
    filter(0, "100,1000");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("KLADIVO", "PILKA"));
}

} // namespace
} // namespace tavelorn
