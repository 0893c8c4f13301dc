/*
 * Plays a user who works through the menus, lists and editors of the stock code lists, then
 * compares what the windows show with what the tables hold. A test inserts the rows it needs
 * through table cursors, opens a list from the menu, types and clicks, answers the boxes that
 * appear and reads the result back. The step order matters, because a step works on the window the
 * previous one left open, and a box has to be answered before the next click. Later fixtures
 * extend the first one with a tree of groups and with a folder of free tables, each filled before
 * any window opens.
 */
#include "group_members.h"
#include "handles/obprtn.h"
#include "handles/skcelk.h"
#include "handles/skcisl.h"
#include "handles/skckat.h"
#include "handles/skcsci.h"
#include "handles/skdjed.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/skvkus.h"
#include "handles/skzcen.h"
#include "handles/symain.h"
#include "handles/syuzci.h"
#include "handles/vkcisl.h"
#include "handles/vkdpop.h"
#include "platform/files/files.h"
#include "platform/tables/rules.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {
namespace {

// Registers the stock code lists and nothing else, so a test that needs a partner, an item or a
// setting puts it in place itself.
struct StockCards : EditorsTest {
    StockCards() : EditorsTest(registerStockCodeLists) {}
};

TEST_F(StockCards, ACustomsClassMayTakeAnotherCodeThatIsFree) {
    user.choose("Číselníky", "Skladové", "Celní zařazení").click("Nový").type("celklas", "8471");
    user.type("popis", "počítače").type("cmj", "ks").click("Uložit");
    // The second class is saved as 8473 and then retyped as 8471, which the first row holds, so
    // the save is refused with the editor still open. 8475 is free and renames the same row, which
    // is why the list ends with two rows and no 8473.
    user.click("Nový").type("celklas", "8473").click("Uložit").click("Opravit").type("celklas", "8471");
    user.click("Uložit").sees("již existuje").click("OK").type("celklas", "8475").click("Uložit");
    EXPECT_THAT(user.column("polozky", "Celní zařazení"), ElementsAre("8471", "8475"));
    Cursor classes = openTable(skcelk::table, "celklas");
    ASSERT_TRUE(classes.seek("8471"));
    // The description and the unit were typed in small letters and are stored in capitals.
    EXPECT_EQ(classes[skcelk::popis], "POČÍTAČE");
    EXPECT_EQ(classes[skcelk::cmj], "KS");
}

TEST_F(StockCards, TheCodeOfAQuantityPriceTypeIsFixedOnceSaved) {
    user.choose("Číselníky", "Obchodní", "Typy množstevních cen").click("Nový").type("ckat", "VELKO");
    user.type("refc", "-12").click("Uložit").click("Opravit");
    EXPECT_FALSE(user.isEnabled("ckat"));
    // A new row with the saved code is refused at the save. The editor stays open, so the next
    // step only replaces the code and saves the same new row as MALO.
    user.click("Skončit")
        .click("Nový")
        .type("ckat", "VELKO")
        .click("Uložit")
        .sees("již existuje")
        .click("OK");
    user.type("ckat", "MALO").click("Uložit");
    EXPECT_THAT(user.column("polozky", "Typ"), ElementsAre("MALO", "VELKO"));
    Cursor types = openTable(skckat::table, "ckat");
    ASSERT_TRUE(types.seek("VELKO"));
    // A negative value typed as text has to come back as the number -12.
    EXPECT_EQ(types[skckat::refc], -12_d);
}

TEST_F(StockCards, ATaskTypeNeedsACodeOfItsOwn) {
    user.choose("Číselníky", "Ostatní", "Typy úkolů").click("Nový").click("Uložit").sees("Není vyplněn");
    user.click("OK").type("ukoltyp", "servis").type("popis", "výjezd").click("Uložit");
    // The first code was typed as "servis" and still collides with "SERVIS", so the comparison
    // doesn't depend on the case typed.
    user.click("Nový").type("ukoltyp", "SERVIS").click("Uložit").sees("již existuje").click("OK");
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
    EXPECT_THAT(user.column("polozky", "Popis"), ElementsAre("VÝJEZD"));
}

TEST_F(StockCards, AGoodsListShowsNoCancelledPrice) {
    openTable(skcisl::table).insert({{skcisl::kod, "A"}, {skcisl::kodz, "ZBOZI"}, {skcisl::aktivni, true}});
    Cursor prices = openTable(skcsci::table);
    // The live price starts five days back and the cancelled one a day back. By date alone the
    // newer 200 would win, so the expected 100,00 shows that cancelled rows are passed over before
    // the latest one is chosen.
    prices.insert({{skcsci::kod, "A"}, {skcsci::platiod, session().gdatum - 5}, {skcsci::cena1, 100}});
    prices.insert({{skcsci::kod, "A"},
                   {skcsci::platiod, session().gdatum - 1},
                   {skcsci::cena1, 200},
                   {skcsci::zruseno, true}});
    user.choose("Číselníky", "Skladové", "Číselník zboží");
    EXPECT_THAT(user.column("polozky", "Cena 1"), ElementsAre("100,00"));
}

TEST_F(StockCards, AWorkItemKeepsDescriptionsOfOneTypeAndCancelsOneOnlyWhenAsked) {
    openTable(vkcisl::table).insert({{vkcisl::kod, "MONTAZ"}, {vkcisl::kodz, "SLUZBY"}});
    firm.set("CISLPOPIS", true, {"VK", "CISL"});
    user.choose("Číselníky", "Skladové", "Výkony").click("Opravit").page("Popisy");
    // With no description in the list, both changing and cancelling must end in a message instead
    // of an editor or a question.
    user.click("popisy.oprav").sees("není").click("OK").click("popisy.zrus").sees("není").click("OK");
    // Two descriptions of the same type CIZI are both accepted. The item's code is already filled
    // in when the editor opens.
    for (const char* text : {"Assembly", "Montage"}) {
        user.click("popisy.novy");
        EXPECT_EQ(user.text("kod"), "MONTAZ");
        user.type("typ", "CIZI").type("popis", text).click("Ulož");
    }
    // The button "Zrušit" answers the question with no, so Montage stays and is saved by the next
    // step.
    user.pick("popisy.radky", "Montage").click("popisy.zrus").sees("Opravdu").click("Zrušit");
    user.click("Přidej");
    // Both rows share the item and the type, so they are collected and compared without regard to
    // order.
    QStringList kept;
    for (const Record& row : openTable(vkdpop::table, "kod").startingWith("MONTAZ"))
        kept << row[vkdpop::typ] + ":" + row[vkdpop::popis];
    EXPECT_THAT(kept, testing::UnorderedElementsAre("CIZI:Assembly", "CIZI:Montage"));
}

TEST_F(StockCards, ACustomersPriceWrittenFromThePartnerIsTheirs) {
    Cursor partners = openTable(obprtn::table, "partner");
    partners.insert({{obprtn::jednno, "01"}, {obprtn::kod, "ALFA"}, {obprtn::nazev, "Alfa s.r.o."}});
    openTable(skcisl::table).insert({{skcisl::kod, "SROUB"}, {skcisl::mjedn, "ks"}});
    for (const char* measure : {"ks", "bal"})
        openTable(skdjed::table).insert({{skdjed::kod, "SROUB"}, {skdjed::mjedn, measure}});
    // The partner's card is built for this test with a single side list. The link copies the
    // partner's code into prkod of a new price, and the last argument of editedIn supplies the
    // item's code.
    openCard(partners, []() -> Layout {
        return sideList("ceny", openTable(skzcen::table, "prkod"))
            .linked(skzcen::prkod, obprtn::kod)
            .editedIn("pzcenydet", "SROUB");
    });
    user.click("ceny.novy");
    EXPECT_EQ(user.text("prkod"), "ALFA");
    // The partner comes from the card the list belongs to, so it can't be changed in the price
    // editor.
    EXPECT_FALSE(user.isEnabled("prkod"));
    EXPECT_EQ(user.text("kod"), "SROUB");
    // Two unit rows are stored for SROUB, ks and bal, yet the box has to offer one.
    EXPECT_THAT(Window::active()->control<ComboBox>("mjedn").items().count(), 1);
    // "Ulož" closes the price editor and "Uložit" saves the partner's card; the table is read
    // after both.
    user.type("cena", "12,5").click("Ulož").click("Uložit");
    Cursor prices = openTable(skzcen::table, "prkod");
    ASSERT_TRUE(prices.seek("ALFA", "SROUB"));
    EXPECT_EQ(prices[skzcen::cena], 12.5_d);
    // No start date was typed, so the price takes the working date of the session.
    EXPECT_EQ(prices[skzcen::platiod], session().gdatum);
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

/// Tools: hand tools with pliers in them, and saws; a pliers set that is a real set with an accounting group.
struct StockCardsTree : StockCards {
    // Builds blank > NARADI > KLESTE, PILY and SADA. K1 stands in both SADA and KLESTE, K2 and K3
    // in KLESTE alone, and PILY is empty. K3 is stored as not active, and STARA is a cancelled
    // member without an item row, so it must not turn up in the lists.
    StockCardsTree() {
        for (const char* code : {"NARADI", "KLESTE", "PILY"})
            goods.insert({{skcisl::kod, code}, {skcisl::rozklad, true}, {skcisl::aktivni, true}});
        goods.insert({{skcisl::kod, "SADA"}, {skcisl::rozklad, true}, {skcisl::kodz, "ZBOZI"}});
        for (const char* code : {"K1", "K2", "K3"})
            goods.insert(
                {{skcisl::kod, code}, {skcisl::aktivni, code != QString("K3")}, {skcisl::kodz, "ZBOZI"}});
        member("", "NARADI");
        member("NARADI", "KLESTE");
        member("NARADI", "PILY");
        member("NARADI", "SADA");
        member("SADA", "K1");
        member("KLESTE", "K1");
        member("KLESTE", "K2");
        member("KLESTE", "K3");
        member("KLESTE", "STARA", true);
    }
    void member(const QString& group, const QString& item, bool cancelled = false) {
        addMember(members, group, item, cancelled);
    }
    User& openTree() { return user.choose("Číselníky", "Skladové", "Strom skupin zboží"); }
    QStringList codes() { return user.column("polozky", "Kód"); }

    Cursor goods = openTable(skcisl::table, "kod");
    // Seeks in this order take the group, the type and the member, as in "PILY", "SK", "PILA1".
    Cursor members = openTable(skvkus::table, "kod");
};

TEST_F(StockCardsTree, TheUserGoesDownIntoGroupsAndBackUp) {
    // At the top there is no level above, so going up only gives a message and the list stays as
    // it was.
    openTree().click("<").sees("nejvyšší úrovni").click("OK");
    EXPECT_THAT(codes(), ElementsAre("NARADI"));
    user.press("ENTER");
    EXPECT_THAT(codes(), ElementsAre("KLESTE", "PILY", "SADA"));
    // SADA is marked as decomposed like the groups, but it also has an accounting group, so it
    // counts as an item and can't be entered yet.
    user.pick("polozky", "SADA").click(">").sees("není skupinou").click("OK");
    user.pick("polozky", "KLESTE").click(">");
    EXPECT_THAT(codes(), ElementsAre("K1", "K2", "K3"));
    EXPECT_EQ(user.text("cesta"), "NARADI->KLESTE");
    // The tick hides K3, the member stored with aktivni false.
    user.check("aktualni");
    EXPECT_THAT(codes(), ElementsAre("K1", "K2"));
    user.pick("polozky", "K1").click(">").sees("není skupinou").click("OK");
    user.click("<");
    EXPECT_EQ(user.text("cesta"), "NARADI");
    user.press("BACKSPACE");
    EXPECT_THAT(codes(), ElementsAre("NARADI"));
    EXPECT_EQ(user.text("cesta"), "");

    // With this setting on, SADA can be entered like a group and shows its component K1.
    firm.set("PLNKOMP", true, {"VY"});
    // The tick comes off first: SADA was stored without aktivni, and it has to be in the list to
    // be picked.
    user.check("aktualni", false).pick("polozky", "NARADI").press("ENTER").pick("polozky", "SADA").click(">");
    EXPECT_THAT(codes(), ElementsAre("K1"));
}

TEST_F(StockCardsTree, EachMemberShowsItsStockHereAndItsPriceInForce) {
    const Date today = session().gdatum;
    Cursor prices = openTable(skcsci::table);
    // K1 has prices from ten days ago (100), from yesterday (120) and from five days ahead (150);
    // the latest one already begun is 120.
    for (const auto& [from, price] : {std::pair{today - 10, 100}, {today - 1, 120}, {today + 5, 150}})
        prices.insert({{skcsci::kod, "K1"}, {skcsci::platiod, from}, {skcsci::cena1, price}});
    prices.insert({{skcsci::kod, "K2"}, {skcsci::platiod, today + 5}, {skcsci::cena1, 80}});
    // The EUR price of K2 starts today but is in a foreign currency, so the list shows the home
    // price 80 that is still to come. K3 has no price and shows nought.
    prices.insert({{skcsci::kod, "K2"}, {skcsci::mena, "EUR"}, {skcsci::platiod, today}, {skcsci::cena1, 3}});
    Cursor states = openTable(skstlo::table);
    states.insert({{skstlo::lokace, session().gsklokace}, {skstlo::kod, "K1"}, {skstlo::stav, 7}});
    // The stock of K2 lies at location 99, not at the session's own, so its state shows as nought.
    states.insert({{skstlo::lokace, "99"}, {skstlo::kod, "K2"}, {skstlo::stav, 5}});
    openTree().press("ENTER").pick("polozky", "KLESTE").press("ENTER");
    EXPECT_THAT(user.column("polozky", "Cena 1"), ElementsAre("120,00", "80,00", "0,00"))
        << "a price to come serves when none has begun";
    EXPECT_THAT(user.column("polozky", "Stav"), ElementsAre("7,000", "0,000", "0,000"));
}

TEST_F(StockCardsTree, AnItemLeavesWithItsLastGroupUnlessItIsUsed) {
    rules::clear(); // so that the request line needs no document
    Cursor states = openTable(skstlo::table, "kod");
    states.insert({{skstlo::lokace, "01"}, {skstlo::kod, "K2"}, {skstlo::stav, 3}});
    openTable(skpzhb::table).insert({{skpzhb::typ, "SK"}, {skpzhb::kod, "K3"}});
    openTree().press("ENTER").pick("polozky", "KLESTE").click(">");

    // K1 loses its place in KLESTE, but SADA still holds it, so its item row must survive.
    user.pick("polozky", "K1").click("Smazat").sees("Opravdu").click("OK");
    EXPECT_TRUE(goods.seek("K1")) << "it stays in the set";
    user.pick("polozky", "K2").click("Smazat").sees("je na skladě").click("OK");
    user.pick("polozky", "K3").click("Smazat").sees("objednávkách").click("OK");
    EXPECT_THAT(codes(), ElementsAre("K2", "K3"));

    // The state row stays and only its quantity drops to nought, which is enough to let K2 go.
    // KLESTE was its last group, so the item row goes with it.
    states.update({{skstlo::stav, 0}});
    user.pick("polozky", "K2").click("Smazat").sees("Opravdu").click("OK");
    EXPECT_THAT(codes(), ElementsAre("K3"));
    EXPECT_FALSE(goods.seek("K2"));
}

TEST_F(StockCardsTree, AnItemAddedInAGroupJoinsIt) {
    // PILY is entered while still empty; the group that is open decides where the new item joins.
    openTree().press("ENTER").pick("polozky", "PILY").click(">").click("Nový");
    user.type("kod", "PILA1").pick("kodz", "ZBOZI").pick("mjedn", "ks").click("Uložit");
    EXPECT_TRUE(members.seek("PILY", "SK", "PILA1"));
    EXPECT_THAT(codes(), ElementsAre("PILA1"));
}

// The top of the tree is a group too, whose key is blank.
TEST_F(StockCardsTree, AnItemAddedAtTheTopJoinsTheTop) {
    openTree().click("Nový");
    user.type("kod", "VRTAK").pick("kodz", "ZBOZI").pick("mjedn", "ks").click("Uložit");
    EXPECT_TRUE(members.seek("", "SK", "VRTAK"));
    EXPECT_THAT(codes(), ElementsAre("NARADI", "VRTAK"));
}

/// Stands for a document line whose code and type a pick fills.
struct StockCardsLine : mainform {
    // The second name, "doklad", is the first part of the target path that the pick below writes
    // to.
    StockCardsLine() : mainform("Doklad", "doklad") { property("dokldata", record()); }
    Layout layout() override {
        // Both fields log a value when it is changed, so the log shows which fields the pick
        // filled and in what order.
        return Column{field("typ", typ).validIfModified([this] { entered << "typ " + typ; }),
                      field("kod", kod).validIfModified([this] { entered << "kod " + kod; })};
    }
    QString typ = "SK", kod;
    QStringList entered;
};

TEST_F(StockCardsTree, AGoodsItemIsPickedForALineAndAWorkItemWithItsType) {
    openTable(vkcisl::table).insert({{vkcisl::kod, "MONTAZ"}, {vkcisl::kodz, "SLUZBY"}});
    member("KLESTE", "MONTAZ");
    const auto line = Window::create<StockCardsLine>();
    // Opens the list anew for each pick and goes down through NARADI to KLESTE, where both
    // candidates are.
    const auto pick = [&]() -> User& {
        user.start([&] {
            GENCISLCLAS("skvkus", {.code = "SKVKUS",
                                   .caption = "Číselník zboží",
                                   .unit = session().gskakt,
                                   .tag = "KOD",
                                   .editor = "SKCZED",
                                   .target = "doklad.form1.kod.value",
                                   .keyField = "KOD"});
        });
        return user.press("ENTER").pick("polozky", "KLESTE").press("ENTER");
    };
    user.start([&] { line->show(); });
    pick().pick("polozky", "K2").click("Vybrat");
    // K2 is goods and the line already has the type SK, so only the code is logged as changed.
    EXPECT_THAT(line->entered, ElementsAre("kod K2"));
    pick().pick("polozky", "MONTAZ").click("Vybrat");
    // The type has to be written before the code of a work item.
    EXPECT_THAT(line->entered, ElementsAre("kod K2", "typ VK", "kod MONTAZ"));
}

} // namespace
} // namespace tavelorn

namespace tavelorn {
namespace {

/// A directory of two free tables: cars with their drivers, to be shown by driver, and colours.
struct StockCardsUserTables : StockCards {
    // The path is stored, the folder made and the tables created under one name, SPOL, before any
    // window looks for them. Record order gives 1A1 then 2B2, while order by driver gives Beneš
    // (2B2) before Novák (1A1), so the two orders can be told apart.
    StockCardsUserTables() {
        openTable(symain::table).update({{symain::pathz, "SPOL\\"}});
        makeFolder("SPOL");
        Database& folder = Database::atOrCreate("SPOL\\");
        folder.create({"AUTA",
                       {FieldDefinition::parse("SPZ", "C 8"), FieldDefinition::parse("RIDIC", "C 20")},
                       {{"RIDIC", "RIDIC"}}});
        for (const auto& [plate, driver] : {std::pair("1A1", "Novák"), {"2B2", "Beneš"}})
            folder.open("AUTA").insert({Change::named("SPZ", plate), Change::named("RIDIC", driver)});
        folder.create({"BARVY", {FieldDefinition::parse("BARVA", "C 10")}});
        Cursor directory = openTable(syuzci::table);
        // deftag names the order in which the table is to be shown; BARVY has none.
        directory.insert({{syuzci::cijmeno, "AUTA"}, {syuzci::deftag, "RIDIC"}});
        directory.insert({{syuzci::cijmeno, "BARVY"}});
    }
    QStringList plates() { return user.column("odkazy", "SPZ"); }
};

TEST_F(StockCardsUserTables, EachRowOfTheDirectoryShowsItsTableToBeTypedInto) {
    user.choose("Číselníky", "Ostatní", "Uživatelské tabulky");
    EXPECT_THAT(plates(), ElementsAre("1A1", "2B2")) << "in record order at first";
    user.pick("polozky", "BARVY");
    EXPECT_THAT(user.headers("odkazy"), ElementsAre("BARVA"));
    // BARVY is empty, so "-" has nothing to remove and asks nothing; "+" then adds the row that is
    // typed into.
    user.click("-").click("+").clickCell("odkazy", 0, "BARVA").type("modrá").press("ENTER");
    user.pick("polozky", "AUTA");
    EXPECT_THAT(plates(), ElementsAre("2B2", "1A1")) << "by the driver";
    // The current row is the first in driver order, 2B2, and that is the one removed.
    user.click("-").sees("Opravdu").click("OK");
    EXPECT_THAT(plates(), ElementsAre("1A1"));
    // The table is opened again and read directly, which shows that the typed cell was written
    // without a save button.
    EXPECT_THAT(Database::atOrCreate("SPOL\\").open("BARVY").all().records(),
                ElementsAre(testing::Truly([](const Record& row) { return row.value("BARVA") == "modrá"; })));
}

TEST_F(StockCardsUserTables, TheFirstRowOfAnEmptyDirectoryShowsItsTable) {
    Cursor directory = openTable(syuzci::table);
    for ([[maybe_unused]] const Record& row : directory.all())
        directory.remove();
    // The new directory row has no deftag, so the plates come in record order.
    user.choose("Číselníky", "Ostatní", "Uživatelské tabulky").click("Nový").type("cijmeno", "AUTA");
    user.click("Uložit");
    EXPECT_THAT(plates(), ElementsAre("1A1", "2B2"));
}

// Worked by hand: a directory row naming CHYBI, which the shared folder lacks, and one with no name show no
// table; "+" and "-" then add and remove nothing, asking nothing, and AUTA keeps its two rows. The directory
// stands in the order of the names: the empty one first, then AUTA, BARVY and CHYBI.
TEST_F(StockCardsUserTables, ARowNamingNoTableShowsNoneAndItsButtonsDoNothing) {
    Cursor directory = openTable(syuzci::table);
    directory.insert({{syuzci::cijmeno, "CHYBI"}});
    directory.insert({{syuzci::cijmeno, ""}, {syuzci::deftag, ""}});
    user.choose("Číselníky", "Ostatní", "Uživatelské tabulky");
    ASSERT_EQ(user.column("polozky", "Tabulka"), (QStringList{"", "AUTA", "BARVY", "CHYBI"}));
    for (const int row : {3, 0}) {
        SCOPED_TRACE(row);
        user.pickRow("polozky", row);
        EXPECT_TRUE(user.rows("odkazy").empty());
        user.click("+");
        EXPECT_TRUE(user.rows("odkazy").empty()) << "a row added";
        user.click("-");
        // The answer is kept in a variable so that an unexpected question can be closed and the
        // loop can go on to the next row.
        const bool asked = user.isAsked("Opravdu");
        EXPECT_FALSE(asked) << "a removal asked about";
        if (asked)
            user.click("Zrušit");
    }
    EXPECT_EQ(Database::atOrCreate("SPOL\\").open("BARVY").all().count(), 0);
    EXPECT_EQ(Database::atOrCreate("SPOL\\").open("AUTA").all().count(), 2);
    // Showing a row whose table doesn't exist must not create that table.
    EXPECT_FALSE(Database::atOrCreate("SPOL\\").has("CHYBI"));
}

} // namespace
} // namespace tavelorn
