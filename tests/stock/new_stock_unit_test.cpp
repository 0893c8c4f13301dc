// A stock unit that the administrator has just set up through the wizard takes goods at once, from a receipt
// of a document unit set up beside it.

#include "handles/skrohb.h"
#include "handles/skstlo.h"
#include "handles/syjedn.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class NewStockUnit : public testing::Test {
protected:
    NewStockUnit() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1");
        // The new stock keeps the items of the first one.
        shell.set("CISLJEDN", "01", {.module = "SK", .list = "CISL", .unit = "03"});
    }

    /// The page of the wizard in front.
    int step() {
        for (int step = 1; step <= 20; ++step) {
            if (user.isVisible("strana" + QString::number(step)))
                return step;
        }
        return 0;
    }

    /// A new unit of the module through the wizard, page by page: each field met is picked from its list, or
    /// ticked for "✓".
    void setUp(const QString& module, const QString& number, const QString& name,
               const std::map<QString, QString>& fields) {
        user.choose("Správa", "Průvodce nastavením jednotky")
            .type("modul", module)
            .press("TAB")
            .click("Nový");
        user.type("jednno", number).type("nazev", name);
        for (int page = step(); page != 20; page = step()) {
            for (const auto& [field, value] : fields) {
                const QString path = "strana" + QString::number(page) + "." + field;
                if (user.isVisible(path))
                    value == "✓" ? user.check(path) : user.pick(path, value);
            }
            user.click("Další");
        }
        user.click("Dokončit");
        user.closeWindow();
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(NewStockUnit, AReceiptIntoItIsInStockThereAtOnce) {
    setUp("SK", "03", "Sklad Brno", {{"dono", "01"}, {"ucno", "01"}, {"prno", "01"}});
    setUp("ID", "03", "Příjem Brno",
          {{"dono", "01"},
           {"ucno", "01"},
           {"prno", "01"},
           {"skno", "03"},
           {"ucetno", "501"},
           {"kodp", "INTERN"},
           {"dphkod", "N0"},
           {"dlprij", "✓"},
           {"dlvyd", "✓"}});

    user.choose("Sklad", "Interní doklady").click("Změna aktuální jednotky").choose("03 Příjem Brno");
    user.click("Příjem");
    ASSERT_EQ(user.title(), "Příjmový interní doklad : ID03");
    user.type("prkod", "ALFA").press("TAB").click("Vlož");
    user.type("kod", "A1").type("mnoz", "5").type("dcena", "500").press("TAB");
    user.click("Ulož").click("Skončit");
    user.click("Uložit").sees("Doklad byl uložen").press("ESC");

    const Unit brno(session().firm(), "SK", "03");
    QStringList layers;
    for (const Record& layer : brno.open(skrohb::table).all())
        layers << QString("%1 %2 %3 / %4")
                      .arg(layer[skrohb::lokace], layer[skrohb::kod], layer[skrohb::zbyva].toString(),
                           layer[skrohb::zbcena].toString(2));
    EXPECT_THAT(layers, testing::ElementsAre("01 A1 5 / 500.00")) << "in the new stock's first location";
    QStringList levels;
    for (const Record& level : brno.open(skstlo::table).all())
        levels << level[skstlo::lokace] + " " + level[skstlo::kod] + " " + level[skstlo::stav].toString();
    EXPECT_THAT(levels, testing::ElementsAre("01 A1 5"));
    EXPECT_THAT(books->layers("A1"), testing::ElementsAre()) << "nothing in the first stock";
}

} // namespace
} // namespace tavelorn
