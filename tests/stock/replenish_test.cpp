// What an issued order and a stock transfer take over from the stock state of a location and from the
// requirements put on it, as the user chooses it from the take-over pop-up, with the figures worked by hand.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/framework/edited_document.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skdjed.h"
#include "handles/skpkod.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "rules/module.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// At location 01, supplied by ALFA unless said otherwise:
///     code  stock  min  max  incoming  outgoing
///     A1      3    10    0      4         2      projected 5
///     B1     20     5    0      0         0      above its minimum
///     C1      1     4   12      0         0      projected 1
///     D1      2     6    0      0         0      supplied by BETA
/// The incoming 4 of A1 is an issued order, its outgoing 2 a received order of today.
struct Replenish : testing::Test {
    Replenish() {
        books.on(Date(2026, 3, 2));
        books.addPartner("BETA");
        books.addLocation("02");
        for (const char* code : {"A1", "B1", "C1"})
            books.addItem(code, {{skcisl::prkod, "ALFA"}});
        books.addItem("D1", {{skcisl::prkod, "BETA"}});
        books.write("FP", {{"A1", 3, 100}, {"B1", 20, 10}, {"C1", 1, 50}, {"D1", 2, 40}});
        books.write("OV", {{"A1", 4, 100}});
        books.write("OP", {{"A1", 2, 150}});
        limit("A1", 10);
        limit("B1", 5);
        limit("C1", 4, 12);
        limit("D1", 6);
    }

    void limit(const QString& code, Decimal minimum, Decimal maximum = 0, const QString& location = "01") {
        Cursor states = books.unit("SK").open(skstlo::table, "kod");
        if (!states.seek(location, code)) {
            states.insert(states.newRecord().set({{skstlo::lokace, location}, {skstlo::kod, code}}));
            states.seek(location, code);
        }
        states.update({{skstlo::minstav, minimum}, {skstlo::maxstav, maximum}});
    }

    /// The items of the open document's copy: "code quantity".
    QStringList items(const QString& window) {
        QStringList rows;
        if (EditedDocument* document = documentOf(window))
            for (const Record& row : document->items().clone().all())
                if (!row[skpzhb::zruseno])
                    rows << QString(row[skpzhb::kod]) + " " + row[skpzhb::mnoz].toString(0);
        return rows;
    }

    /// A new issued order of ALFA, with the replenishment window open from its take-over pop-up.
    /// A new transfer of the register's unit SP01 to the location, as the user chooses it first.
    void newTransferTo(const QString& location) {
        user.start([] { openNewDocument("SP", "01"); });
        user.pick("dolokace", location).press("TAB");
    }

    void openReplenishment() {
        user.start([] { openNewDocument("OV", "01"); });
        user.type("prkod", "ALFA").press("TAB");
        user.click("Převzít").choose("Doplnění stavu…");
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerStock}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(Replenish, AnIssuedOrderTakesWhatItsSuppliersGoodsLackAndSavesIt) {
    openReplenishment();
    EXPECT_EQ(user.title(), "01 Hlavní sklad");
    EXPECT_EQ(user.text("prkod"), "ALFA") << "the order's supplier";
    user.picture(inRunFolder("impstav.png"));
    user.click("Vyber");
    user.picture(inRunFolder("impstav_choice.png"));
    EXPECT_EQ(user.title(), "Výběr opravovaných položek");
    // A1: 10 + 2 − 3 − 4; C1: 4 − 1; D1 is BETA's.
    EXPECT_EQ(user.column("polozky", "Kód"), QStringList({"A1", "C1"}));
    user.pickRow("polozky", 1).click("Nevybrat").click("Pokračovat");
    EXPECT_THAT(items("OV0100000000"), ElementsAre("A1 5"));
    EditedDocument* order = documentOf(QString("OV0100000000"));
    ASSERT_TRUE(order);
    const Record proposal = order->items().clone().all().records().front();
    EXPECT_EQ(proposal[skpzhb::mnobje], 5_d) << "on the unit's default level";
    EXPECT_EQ(QString(proposal[skpzhb::lokace]), "01");
    user.click("Uložit").sees("Doklad byl uložen").press("ESC");
    EXPECT_EQ(books.state("A1")[skstlo::objprij], 9_d) << "4 ordered before and 5 now";
}

/// The options of the window, each ticked as the user ticks them, and what they propose.
struct ModeCase {
    const char* mode;
    std::vector<const char*> ticked;
    bool supplier;
    std::vector<const char*> expected;
};
struct Modes : Replenish, testing::WithParamInterface<ModeCase> {};
INSTANTIATE_TEST_SUITE_P(
    Window, Modes,
    testing::Values(
        // incoming left out: A1 10 + 2 − 3 = 9
        ModeCase{"Doplnění chybějících zásob", {"obj"}, true, {"A1 9", "C1 3"}},
        // with the threshold 0 nothing projects below zero
        ModeCase{"Doplnění chybějících zásob", {"min"}, true, {}},
        // A1 has no maximum and fills to its minimum; C1 to 12
        ModeCase{"Doplnění maximálního stavu", {}, true, {"A1 5", "C1 11"}},
        // above the minimum too, up to the maximum: B1 has none beyond its minimum of 5
        ModeCase{"Doplnění maximálního stavu", {"min"}, true, {"A1 5", "C1 11"}},
        ModeCase{"Doplnění minimálního stavu", {}, false, {"A1 5", "C1 3", "D1 4"}},
        ModeCase{"Vyprázdnění skladu", {}, true, {}},
        ModeCase{"Vyprázdnění skladu", {}, false, {"A1 3", "B1 20", "C1 1", "D1 2"}},
        // only what orders keep ordered: the issued order's A1 4 and the received order's A1 2
        ModeCase{"Doplnění chybějících zásob", {"opjedn"}, true, {"A1 6"}}));

TEST_P(Modes, EachModeAndOptionProposesItsOwnQuantities) {
    const ModeCase& given = GetParam();
    openReplenishment();
    user.click(given.mode);
    for (const char* option : given.ticked)
        user.click(option);
    if (!given.supplier)
        user.click("iprkod");
    user.click("Vyber");
    if (given.expected.empty()) {
        user.sees("nemá žádné položky").click("OK");
        EXPECT_THAT(items("OV0100000000"), IsEmpty());
        return;
    }
    user.click("Pokračovat");
    EXPECT_EQ(items("OV0100000000"), QStringList(given.expected.begin(), given.expected.end()));
}

// Over the locations A1 has 3 at 01 and 5 at 02 against its minimum of 10, with 4 coming and 2 going: 10, not
// short. Listed 01 alone, it lacks 5 as at 01 only.
TEST_F(Replenish, OverLocationsTheStatesOfTheListedLocationsCountTogether) {
    Cursor states = books.unit("SK").open(skstlo::table, "kod");
    states.insert(states.newRecord().set({{skstlo::lokace, "02"}, {skstlo::kod, "A1"}, {skstlo::stav, 5}}));
    for (const auto& [listed, expected] :
         {std::pair{"", QStringList{"C1 3"}}, {"01", QStringList{"A1 5", "C1 3"}}}) {
        SCOPED_TRACE(listed);
        openReplenishment();
        user.check("celk").type("seznlok", listed).click("Vyber").click("Pokračovat");
        EXPECT_EQ(items("OV0100000000"), expected);
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

TEST_F(Replenish, RequirementCoverTakesTheDemandOfThePeriodFromTheHighestCode) {
    books.write("OP", {{"C1", 7, 60}, {"A1", 1, 150}});
    books.on(Date(2026, 3, 20));
    books.write("OP", {{"B1", 3, 10}}); // after the period
    books.on(Date(2026, 3, 2));
    user.start([] { openNewDocument("OV", "01"); });
    user.type("prkod", "ALFA").press("TAB");
    user.click("Převzít").choose("Pokrytí požadavků…");
    EXPECT_EQ(user.text("oddata"), "23.02.2026");
    user.picture(inRunFolder("imppozad.png"));
    user.click("Vyber").click("Pokračovat");
    EXPECT_THAT(items("OV0100000000"), ElementsAre("C1 7", "A1 3")) << "A1 of two received orders";
}

/// A transfer from 01 to 02 that fills 02 up to its minimum of 10 of A1, of which 01 has 3 free; what it
/// cannot give is listed under ZOBRREP.
struct TransferCap : Replenish, testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Granted, TransferCap, testing::Bool());

TEST_P(TransferCap, ATransferTakesNoMoreThanItsSourceCanGiveUnlessAllowed) {
    const bool beyondStock = GetParam();
    firm.set("PODSTAV", beyondStock, {.module = "SP"});
    firm.set("ZOBRREP", true, {.module = "SP"});
    limit("A1", 10, 0, "02");
    newTransferTo("02");
    user.click("Převzít").choose("Doplnění stavu cílové lokace…");
    EXPECT_EQ(user.title(), "02 Sklad 02");
    user.click("Vyber");
    if (!beyondStock)
        user.sees("Nebylo možno doplnit A1").sees("možství 7").press("ESC");
    user.click("Pokračovat");
    EXPECT_THAT(items("SP0100000000"), ElementsAre(beyondStock ? "A1 10" : "A1 3"));
    EditedDocument* transfer = documentOf(QString("SP0100000000"));
    ASSERT_TRUE(transfer);
    EXPECT_EQ(QString(transfer->items().clone().all().records().front()[skpzhb::lokace]), "01")
        << "taken from the source";
}

// E1 lacks 6 at 02 and has no state at all at the source 01: it can give nothing.
TEST_P(TransferCap, AnItemTheSourceDoesNotHoldIsListedWholeAndTakenOnlyWhenAllowed) {
    const bool beyondStock = GetParam();
    firm.set("PODSTAV", beyondStock, {.module = "SP"});
    firm.set("ZOBRREP", true, {.module = "SP"});
    books.addItem("E1", {{skcisl::prkod, "ALFA"}});
    limit("A1", 10, 0, "02");
    limit("E1", 6, 0, "02");
    newTransferTo("02");
    user.click("Převzít").choose("Doplnění stavu cílové lokace…");
    user.click("Vyber");
    if (!beyondStock)
        user.sees("Nebylo možno doplnit A1")
            .sees("možství 7")
            .sees("Nebylo možno doplnit E1")
            .sees("možství 6")
            .press("ESC");
    user.click("Pokračovat");
    EXPECT_EQ(items("SP0100000000"), (beyondStock ? QStringList{"A1 10", "E1 6"} : QStringList{"A1 3"}));

    user.click("Převzít").choose("Doplnění cílové lokace do minima");
    user.click("Pokračovat");
    EXPECT_EQ(items("SP0100000000"),
              (beyondStock ? QStringList{"A1 10", "E1 6", "A1 3"} : QStringList{"A1 3", "A1 3"}))
        << "filled to the minimum at once, the source's free 3 of A1 and nothing of E1";
}

TEST_F(Replenish, ATransferFilledToTheMinimumAtOnceTakesWhatItsSourceHasFree) {
    limit("A1", 10, 0, "02");
    limit("B1", 4, 0, "02");
    newTransferTo("02");
    user.click("Převzít").choose("Doplnění cílové lokace do minima");
    user.click("Pokračovat");
    // A1 lacks 10 and 01 has 3 free; B1 lacks 4 of the 20 there.
    EXPECT_THAT(items("SP0100000000"), ElementsAre("A1 3", "B1 4"));
}

/// NAKDLEPKOD orders in the supplier's unit: a package of 12 for a need of 7, none for a need of 5.
struct SupplierUnit : Replenish, testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Granted, SupplierUnit, testing::Bool());

TEST_P(SupplierUnit, TheSuppliersPackageRoundsTheNeed) {
    const bool packages = GetParam();
    firm.set("NAKDLEPKOD", packages, {.module = "OV"});
    Cursor codes = books.unit("SK").open(skpkod::table, "kod");
    codes.insert(
        codes.newRecord().set({{skpkod::kod, "C1"}, {skpkod::prkod, "ALFA"}, {skpkod::mjedn, "BAL"}}));
    Cursor units = books.unit("SK").open(skdjed::table, "kod");
    units.insert(units.newRecord().set({{skdjed::kod, "C1"}, {skdjed::mjedn, "BAL"}, {skdjed::dmnoz, 12}}));
    limit("C1", 8);  // needs 7
    limit("A1", 10); // needs 5
    codes.insert(
        codes.newRecord().set({{skpkod::kod, "A1"}, {skpkod::prkod, "ALFA"}, {skpkod::mjedn, "BAL"}}));
    units.insert(units.newRecord().set({{skdjed::kod, "A1"}, {skdjed::mjedn, "BAL"}, {skdjed::dmnoz, 12}}));
    openReplenishment();
    user.click("Vyber").click("Pokračovat");
    EXPECT_EQ(items("OV0100000000"), packages ? QStringList{"C1 12"} : QStringList({"A1 5", "C1 7"}));
}

} // namespace
} // namespace tavelorn
