/*
 * Checks the item group tree on two levels: the first tests call initstrom and compare the nodes
 * as key=text, the later ones drive the tree windows through the user. The fixture writes item
 * cards and group rows straight into the tables. A build with TreeSource::Kept leaves behind a
 * tree that later Kept builds are served from, so it matters whether a row is written before or
 * after the first such build. Rights are set before the window that is to obey them is opened.
 */
#include "group_tree_fixture.h"
#include "handles/skcsci.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/sycifi.h"
#include "platform/tables/rules.h"

namespace tavelorn {
namespace {

using testing::ElementsAreArray;

/// Tools at the top, hand tools and a sold set inside it; a loop leads from the hand tools back up.
struct GroupTree : GroupTreeFixture {
    GroupTree() {
        item("NAR", "Nářadí", true, "");
        item("RUC", "Ruční nářadí", true, "");
        item("SADA", "Sada klíčů", true, "ZBOZI");
        item("KLADIVO", "Kladivo", false, "ZBOZI", 250);
        item("VRTACKA", "Vrtačka", false, "ZBOZI", 2400);
        item("PILKA", "Pilka", false, "ZBOZI", 180);
        // The last two rows lead from RUC to itself and back to NAR. The walk has to stop at a
        // code already on its path, or it would not end. SADA is a group too, yet its accounting
        // group keeps it from being a node below the top.
        for (const auto& [group, member] : std::vector<std::pair<QString, QString>>{{"", "NAR"},
                                                                                    {"NAR", "RUC"},
                                                                                    {"NAR", "SADA"},
                                                                                    {"NAR", "VRTACKA"},
                                                                                    {"RUC", "KLADIVO"},
                                                                                    {"RUC", "PILKA"},
                                                                                    {"RUC", "RUC"},
                                                                                    {"RUC", "NAR"}})
            addMember(members, group, member);
    }

    void item(const QString& code, const QString& name, bool group, const QString& accounting,
              Decimal price = 0) {
        items.insert({{skcisl::kod, code},
                      {skcisl::popis, name},
                      {skcisl::upopis, upper(name)},
                      {skcisl::rozklad, group},
                      {skcisl::kodz, accounting},
                      {skcisl::acena, price}});
    }
    User& openList() { return user.choose("Číselníky", "Skladové", "Zboží ve stromu skupin"); }
    QStringList shown() { return user.column("polozky", "Kód"); }
};

TEST_F(GroupTree, GroupsAreDecomposableItemsAndALoopEndsAtTheAncestor) {
    EXPECT_THAT(built(TreeSource::Tables), ElementsAre("#NAR=Nářadí", "#NAR|RUC=Ruční nářadí"));
    EXPECT_EQ(groupOfNode("#NAR|RUC"), "RUC");
    EXPECT_EQ(groupOfNode("#NAR"), "NAR");
}

// At the top an accounting group does not keep a group out; a member that is no group hides what hangs on it;
// a leaf group comes from the kept tree as from the tables.
TEST_F(GroupTree, TheTopTakesAnyDecomposableItemAndTheWalkStopsAtOneThatIsNot) {
    // PRODEJ has the same accounting group as SADA but hangs at the top, so it becomes a node.
    // SKRYTA would qualify as well, but it hangs on KLADIVO, which is no group, and the walk does
    // not get there.
    item("PRODEJ", "Prodejní sady", true, "ZBOZI");
    item("SKRYTA", "Skrytá", true, "");
    addMember(members, "", "PRODEJ");
    addMember(members, "KLADIVO", "SKRYTA");
    const QStringList tree{"#NAR=Nářadí", "#NAR|RUC=Ruční nářadí", "#PRODEJ=Prodejní sady"};
    EXPECT_THAT(built(TreeSource::Tables), ElementsAreArray(tree));
    EXPECT_THAT(built(TreeSource::Kept), ElementsAreArray(tree));
    EXPECT_THAT(built(TreeSource::Kept), ElementsAreArray(tree)) << "from the kept tree";
}

TEST_F(GroupTree, TheKeptTreeServesLaterBuildsUntilTheTablesAreAskedAgain) {
    EXPECT_THAT(built(TreeSource::Kept), testing::SizeIs(2));
    item("ELE", "Elektro", true, "");
    addMember(members, "NAR", "ELE");
    EXPECT_THAT(built(TreeSource::Kept), ElementsAre("#NAR=Nářadí", "#NAR|RUC=Ruční nářadí"));
    EXPECT_THAT(built(TreeSource::Tables), testing::Contains("#NAR|ELE=Elektro"));
}

TEST_F(GroupTree, TheKeptTreeGoesWithItsFirm) {
    EXPECT_THAT(built(TreeSource::Kept), testing::SizeIs(2));
    item("ELE", "Elektro", true, "");
    addMember(members, "NAR", "ELE");
    // The folder is read before the close because the database is opened again by it. ELE in the
    // result shows that the new build read the tables and that the kept tree went with the closed
    // database.
    const QString folder = firm.database().folder();
    Database::close(folder);
    Tree& tree = make<Tree>();
    initstrom(tree, Unit(Database::at(folder), {.stock = "01", .items = "01"}), TreeSource::Kept);
    EXPECT_THAT(keys(tree), ElementsAre("#NAR=Nářadí", "#NAR|ELE=Elektro", "#NAR|RUC=Ruční nářadí"));
}

TEST_F(GroupTree, EachStockUnitKeepsATreeOfItsOwn) {
    EXPECT_THAT(built(TreeSource::Kept), testing::SizeIs(2));
    // The 02 tables take over only the definitions of the 01 tables and hold no rows. A tree kept
    // without regard to the unit would give the two nodes of 01 here.
    Database& data = firm.database();
    for (const char* table : {"SKVKUS", "SKCISL"})
        data.create(data.definition(QString(table) + "01").named(QString(table) + "02"));
    Tree& other = make<Tree>();
    initstrom(other, Unit(data, {.stock = "02", .items = "02"}), TreeSource::Kept);
    EXPECT_TRUE(other.roots().empty()) << "the other unit has no groups";
}

TEST_F(GroupTree, AClickOnAGroupListsItsMembersOrThoseOfTheBranchesThatBeginWithIt) {
    // The code RUCNI begins with RUC, which tells a match on the exact group from a match on its
    // beginning.
    item("RUCNI", "Ruční další", true, "");
    item("KLESTE", "Kleště", false, "ZBOZI");
    addMember(members, "NAR", "RUCNI");
    addMember(members, "RUCNI", "KLESTE");

    firm.set("JENVETEV", true, {"SK", "VKUS"});
    openList();
    EXPECT_THAT(shown(), ElementsAre("NAR")) << "the top level lists the blank group";
    user.pick("seznam", "Nářadí").pick("seznam", "Nářadí").press("RIGHT").pick("seznam", "Ruční nářadí");
    // The fixture also makes RUC a member of itself, and that row is not listed.
    EXPECT_THAT(shown(), ElementsAre("KLADIVO", "NAR", "PILKA"));
    user.closeWindow();

    firm.set("JENVETEV", false, {"SK", "VKUS"});
    openList()
        .pick("seznam", "Nářadí")
        .pick("seznam", "Nářadí")
        .press("RIGHT")
        .pick("seznam", "Ruční nářadí");
    // Without the right, RUC matches RUCNI as well. KLESTE stands last because the order is by
    // group first and by code within it.
    EXPECT_THAT(shown(), ElementsAre("KLADIVO", "NAR", "PILKA", "KLESTE"));
}

// Both lists of the tree edit the member's item card, which keeps the edit lock that the member rows lack.
TEST_F(GroupTree, EitherTreeListOfTheMenuEditsAMembersCardAndAddsAnItemToTheGroup) {
    firm.set("JENVETEV", true, {"SK", "VKUS"});
    // The return type is written out because a lambda without it would return a User by value, not
    // the reference that the calls are chained on. Both roads end in RUC, one by ENTER through the
    // member lists, the other through the tree.
    const std::function<User&()> intoHandTools[]{
        [&]() -> User& {
            return user.choose("Číselníky", "Skladové", "Strom skupin zboží")
                .pick("polozky", "NAR")
                .press("ENTER")
                .pick("polozky", "RUC")
                .press("ENTER");
        },
        [&]() -> User& {
            return openList()
                .pick("seznam", "Nářadí")
                .pick("seznam", "Nářadí")
                .press("RIGHT")
                .pick("seznam", "Ruční nářadí");
        }};
    for (int road = 0; road < 2; ++road) {
        SCOPED_TRACE(road);
        // The tables are not reset between the rounds, so each round has names of its own;
        // otherwise the second could pass on what the first left behind.
        const QString renamed = road == 0 ? "Kladivo zámečnické" : "Kladivo tesařské";
        const QString added = road == 0 ? "PACIDLO" : "SEKERA";
        intoHandTools[road]()
            .pick("polozky", "KLADIVO")
            .click("Opravit")
            .type("popis", renamed)
            .pick("mjedn", "ks");
        user.click("Uložit");
        ASSERT_TRUE(items.seek("KLADIVO"));
        EXPECT_EQ(items[skcisl::popis].trimmed(), renamed);
        EXPECT_EQ(items[skcisl::ajmeno].trimmed(), "") << "the lock goes with the editor";

        // No group is typed: the new item gets its member row from the group on show. The seek
        // below takes the group, the type SK and the item code, in that order.
        user.click("Nový").type("kod", added).pick("kodz", "ZBOZI").pick("mjedn", "ks").click("Uložit");
        EXPECT_TRUE(items.seek(added));
        EXPECT_TRUE(members.seek("RUC", "SK", added)) << "it joins the group shown";
        user.closeWindow();
    }
}

// A member on a request stays; the last membership of an item takes its card with it, another keeps it.
TEST_F(GroupTree, AMemberLeavesItsGroupAndItsLastGroupTakesItsCard) {
    // PILKA now has two memberships, the top and RUC, while SADA has just the one in NAR. That
    // difference parts the two outcomes below.
    addMember(members, "", "PILKA");
    rules::clear(); // so that the request's line needs no request
    openTable(skpzhb::table).insert({{skpzhb::typ, "SK"}, {skpzhb::kod, "VRTACKA"}});
    firm.set("JENVETEV", true, {"SK", "VKUS"});
    openList().pick("seznam", "Nářadí").pick("seznam", "Nářadí");
    EXPECT_THAT(shown(), ElementsAre("RUC", "SADA", "VRTACKA"));
    // The request row names VRTACKA, so the message is a refusal and the list must stay as it was;
    // for SADA and PILKA, OK carries out the removal.
    user.pick("polozky", "VRTACKA").click("Smazat").sees("").click("OK");
    EXPECT_THAT(shown(), ElementsAre("RUC", "SADA", "VRTACKA"));
    user.pick("polozky", "SADA").click("Smazat").sees("odstranit").click("OK");
    EXPECT_THAT(shown(), ElementsAre("RUC", "VRTACKA"));
    EXPECT_FALSE(items.seek("SADA")) << "its last group took its card";
    user.pick("seznam", "Nářadí").press("RIGHT").pick("seznam", "Ruční nářadí");
    user.pick("polozky", "PILKA").click("Smazat").sees("odstranit").click("OK");
    EXPECT_TRUE(items.seek("PILKA")) << "it is still at the top";
}

TEST_F(GroupTree, TheFilterRowsNarrowTheMembersByTheirItemCards) {
    // ACENA is a field of the item card, while the listed rows come from SKVKUS, so the filter has
    // to reach through to the card. In RUC only KLADIVO at 250 lies between 200 and 500; PILKA
    // costs 180 and NAR has the default 0.
    openTable(sycifi::table, "FILTR")
        .insert({{sycifi::soubor, "SKVKUS"},
                 {sycifi::popis, "Cena"},
                 {sycifi::pole, "ACENA"},
                 {sycifi::vazba, "OD,DO"},
                 {sycifi::typ, "N"}});
    openList()
        .pick("seznam", "Nářadí")
        .pick("seznam", "Nářadí")
        .press("RIGHT")
        .pick("seznam", "Ruční nářadí");
    user.clickCell("filtr", 0, "Hodnota").type("filtr.hodnota", "200,500").press("ENTER");
    EXPECT_THAT(shown(), ElementsAre("KLADIVO"));
}

TEST_F(GroupTree, UnderBezfixuTheWindowReadsTheTablesAndOpensEveryNode) {
    // This fills the kept tree before ELE exists, so the window opened first does not know the new
    // group.
    built(TreeSource::Kept);
    item("ELE", "Elektro", true, "");
    addMember(members, "NAR", "ELE");
    openList().pick("seznam", "Nářadí").pick("seznam", "Nářadí").press("RIGHT");
    EXPECT_THROW(user.pick("seznam", "Elektro"), UserFailure) << "the tree kept for the session";
    user.closeWindow();

    firm.set("BEZFIXU", true, {"SK", "VKUS"});
    // Elektro is picked without pressing RIGHT on its parent, because the tree comes up open under
    // this right. The list is empty since ELE has no members.
    openList().pick("seznam", "Elektro");
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(GroupTree, TheStockAndPricesFollowTheChosenLocationAndCurrency) {
    openTable(skjelo::table, "lokace").insert({{skjelo::lokace, "02"}, {skjelo::loknazev, "Prodejna"}});
    // NAR, the member of the blank group, is listed first, so index 0 reads its figures. The
    // rights for location and currency are the ones that the filtered item list obeys, under SK
    // and CISL.
    openTable(skstlo::table, "kod").insert({{skstlo::lokace, "02"}, {skstlo::kod, "NAR"}, {skstlo::stav, 3}});
    Cursor prices = openTable(skcsci::table, "kod");
    prices.insert({{skcsci::kod, "NAR"}, {skcsci::platiod, Date(2026, 1, 1)}, {skcsci::cena1, 10}});
    prices.insert({{skcsci::kod, "NAR"},
                   {skcsci::mena, "EUR"},
                   {skcsci::platiod, Date(2026, 1, 1)},
                   {skcsci::cena1, 0.4_d}});
    openList();
    EXPECT_FALSE(user.isVisible("mena"));
    user.closeWindow();

    firm.set("ZOBRLOKA", true, {"SK", "CISL"});
    firm.set("ZOBRMENU", true, {"SK", "CISL"});
    openList();
    EXPECT_EQ(user.column("polozky", "Cena 1")[0], "10,00");
    user.pick("lokace", "Prodejna").pick("mena", "EUR");
    EXPECT_EQ(user.column("polozky", "Stav")[0], "3,000");
    EXPECT_EQ(user.column("polozky", "Cena 1")[0], "0,40");
}

TEST_F(GroupTree, TheOverviewsLocationIsTheStockShownFromThenOn) {
    openTable(skjelo::table, "lokace").insert({{skjelo::lokace, "02"}, {skjelo::loknazev, "Prodejna"}});
    Cursor states = openTable(skstlo::table, "kod");
    states.insert({{skstlo::lokace, session().gsklokace}, {skstlo::kod, "KLADIVO"}, {skstlo::stav, 7}});
    states.insert({{skstlo::lokace, "02"}, {skstlo::kod, "KLADIVO"}, {skstlo::stav, 3}});
    openList()
        .pick("seznam", "Nářadí")
        .pick("seznam", "Nářadí")
        .press("RIGHT")
        .pick("seznam", "Ruční nářadí");
    EXPECT_EQ(user.column("polozky", "Stav")[0], "7,000");
    // KLADIVO is the first member of RUC, so index 0 reads its stock, 7 at the session's location
    // and 3 at 02. ZOBRLOKA is not set, yet the location taken over from the overview changes the
    // column.
    user.click("Přehled").pick("polozky", "02").click("Akt. lokaci");
    EXPECT_EQ(user.column("polozky", "Stav")[0], "3,000");
}

} // namespace
} // namespace tavelorn
