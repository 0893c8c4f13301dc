#include "core/context/session.h"
#include "handles/skpkod.h"
#include "handles/szcisl.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// Coffee (3) and sugar (5) on the route TR; coffee has the partner codes KV-1 and KV-2; the coffee maker A2
/// stands at the customer ALFA.
class RouteStatementCells : public testing::Test {
protected:
    RouteStatementCells() {
        shell.addExtension("AUTOMATY");
        shell.logIn();
        books.emplace(session().firm());
        books->on(Date(2026, 3, 2));
        books->addLocation("TR", {});
        for (const char* code : {"KAVA", "CUKR"})
            books->addItem(code);
        books->write("FP", {{"KAVA", 3, 100, "TR"}, {"CUKR", 5, 20, "TR"}});
        Cursor codes = books->unit("SK").open(skpkod::table);
        for (const auto& [partner, code] : {std::pair{"BETA", "KV-2"}, std::pair{"ALFA", "KV-1"}})
            codes.insert({{skpkod::kod, "KAVA"}, {skpkod::prkod, partner}, {skpkod::pkod, code}});
        Record machine = session().firm().open("SZCISL01").newRecord();
        machine.set({{szcisl::vcislo, QString("A2")},
                     {szcisl::popis, QString("Kávovar")},
                     {szcisl::prno, QString("01")},
                     {szcisl::prkod, QString("ALFA")},
                     {szcisl::pocitadlo, Decimal(500)}});
        session().firm().open("SZCISL01").insert(machine);
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// By hand: the item rows in code order, each followed by its partner codes in their order, with the item's
// description and what is available; a partner code's row chosen puts the item's own code into the line.
TEST_F(RouteStatementCells, FollowTheirItemInTheListAndChooseItsOwnCode) {
    user.choose("Servis", "Výkazy automatů").press("TAB").pick("lokace", "TR");
    user.click("Nové plnění automatu").clickCell("vykazy", 0, "Automat").type("A2\n");
    user.clickCell("vykazy", 0, "Kód 1.");
    QStringList shown;
    QStringList descriptions;
    for (const QStringList& row : user.rows("kod1")) {
        shown << row.at(0) + "|" + row.at(1) + "|" + row.at(3);
        descriptions << row.at(2);
    }
    EXPECT_THAT(shown, ElementsAre("CUKR||5,000", "KAVA||3,000", "KAVA|KV-1|3,000", "KAVA|KV-2|3,000"));
    ASSERT_EQ(descriptions.size(), 4);
    EXPECT_EQ(descriptions[2], descriptions[1]);
    EXPECT_EQ(descriptions[3], descriptions[1]);

    user.pick("kod1", "KV-2");
    EXPECT_EQ(user.column("vykazy", "Kód 1.").at(0), "KAVA");
}

// By hand: machine A2 has no price list and the firm prices by lists (no NOVECENY): the takings of a saved
// statement are taken without any check to show, as are those of one not saved yet.
TEST_F(RouteStatementCells, TakingsOfAMachineWithoutAPriceListAreTakenWithoutACheck) {
    shell.set("NOVECENY", false, {.module = "SZ", .list = "CISL", .unit = "01"});
    const auto takings = [this](const QString& text) {
        user.clickCell("vykazy", 0, "Tržba").press("HOME", "SHIFT+END").type(text + "\n");
    };
    user.choose("Servis", "Výkazy automatů").press("TAB").pick("lokace", "TR");
    user.click("Nové plnění automatu").clickCell("vykazy", 0, "Automat").type("A2\n");
    takings("300");
    user.click("Skončit");

    user.choose("Servis", "Výkazy automatů").type("vykaz", "1").press("TAB");
    ASSERT_EQ(user.column("vykazy", "Automat").at(0), "A2");
    takings("400"); // the driver fails on a box that shows
    EXPECT_EQ(user.column("vykazy", "Tržba").at(0), "400,00");
}

} // namespace
} // namespace tavelorn
