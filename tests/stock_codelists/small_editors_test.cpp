/*
 * Drives the editors of the stock code lists as a user would, by menu, keys and buttons, and
 * checks what the windows show and what the tables hold afterwards. StockLists registers the
 * module; Memberships and ItemDetails build on it and insert their own goods first. Group windows
 * are started directly with a code, while the details of side rows open from a card on the goods
 * cursor. A detail's Ulož returns its row to the card's list, and the tests click the card's
 * Uložit before they read the table.
 */
#include "group_members.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skdjed.h"
#include "handles/skdocs.h"
#include "handles/skpkod.h"
#include "handles/skslci.h"
#include "handles/skvkus.h"
#include "handles/skzcen.h"
#include "handles/vysmen.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "stock_codelists/groups/group_picker.h"
#include "stock_codelists/groups/membership.h"
#include "stock_codelists/item_details/price_detail.h"
#include "stock_codelists/module.h"
#include "support/captions.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct StockLists : EditorsTest {
    StockLists() : EditorsTest(registerStockCodeLists) {}
};

// The key is the category together with the threshold: OBJEM with 1000 is refused a second time,
// while OBJEM with 0 is accepted.
TEST_F(StockLists, ADiscountScaleHasEachThresholdOnce) {
    user.choose("Číselníky", "Obchodní", "Objemové slevy")
        .click("Nový")
        .click("Uložit")
        .sees("Není vyplněn")
        .click("OK");
    // A refused save leaves the editor open, so the same new row is filled in here without another
    // click on Nový.
    user.pick("slkat", "OBJEM").type("cena", "1000").type("slevproc", "2");
    user.click("Uložit").click("Opravit").type("slevproc", "3").click("Uložit");
    user.click("Nový")
        .pick("slkat", "OBJEM")
        .type("cena", "1000")
        .click("Uložit")
        .sees("již existuje")
        .click("OK");
    user.type("cena", "0").click("Uložit");
    // The row with threshold 0 comes first although it was stored last, and its discount was not
    // typed, hence 0,00. The other shows 3,00, the corrected value in place of 2.
    EXPECT_THAT(user.column("polozky", "Sleva %"), ElementsAre("0,00", "3,00"));
}

TEST_F(StockLists, ANewShiftIsTheUsersOfTheWorkingDay) {
    user.choose("Číselníky", "Ostatní", "Směny")
        .click("Nový")
        .click("Uložit")
        .sees("Není vyplněn")
        .click("OK");
    user.pick("smena", "N");
    user.click("Uložit").click("Nový").pick("smena", "N").click("Uložit").sees("již existuje").click("OK");
    // The duplicate was refused, so the table holds the one shift and the freshly opened cursor is
    // read without a seek.
    const Cursor shifts = openTable(vysmen::table);
    EXPECT_EQ(shifts[vysmen::zodpoved], session().gaktjmeno);
    EXPECT_EQ(shifts[vysmen::datum], session().gdatum);
}

// Codes are compared in capitals: "rez" is stored as REZ, so changing LAK to REZ collides with it.
// Changing LAK to TISK renames the row, which is why LAK is missing from the final column.
TEST_F(StockLists, AnOperationTypeMayGetAnotherCodeThatIsFree) {
    user.choose("Číselníky", "Ostatní", "Typy operací")
        .click("Nový")
        .type("korvaoptyp", "rez")
        .click("Uložit");
    user.click("Nový").type("korvaoptyp", "lak").click("Uložit").click("Opravit").type("korvaoptyp", "REZ");
    user.click("Uložit").sees("již existuje").click("OK").type("korvaoptyp", "TISK").click("Uložit");
    EXPECT_THAT(user.column("polozky", "Kód"), ElementsAre("REZ", "TISK"));
}

// The code box is open while the row is new and locked once it is stored; the other fields stay
// editable, as the change of refc from -5 to 12 shows.
TEST_F(StockLists, AQuantityPriceTypeKeepsItsCodeOnceStored) {
    user.choose("Číselníky", "Obchodní", "Typy množstevních cen").click("Nový");
    EXPECT_TRUE(user.isEnabled("ckat"));
    user.type("ckat", "VELKO").type("refc", "-5").click("Uložit").click("Opravit");
    EXPECT_FALSE(user.isEnabled("ckat")) << "prices of items refer to the code";
    user.type("refc", "12").click("Uložit");
    EXPECT_THAT(user.column("polozky", "Okruh"), ElementsAre("12,000"));
}

TEST_F(StockLists, TheGroupPickerShowsGroupsOnlyAndGivesTheChosenCode) {
    Cursor goods = openTable(skcisl::table), members = openTable(skvkus::table);
    // All five are marked as groups by rozklad. SADA alone also has a kodz, and the picker is
    // expected to leave it out for all its rozklad.
    for (const char* code : {"NARADI", "RUCNI", "KLESTE", "SADA", "STARE"})
        goods.insert({{skcisl::kod, code},
                      {skcisl::rozklad, true},
                      {skcisl::kodz, code == QString("SADA") ? "ZBOZI" : ""}});
    goods.insert({{skcisl::kod, "K1"}});
    const std::pair<QString, QString> tree[] = {{"", "NARADI"},      {"NARADI", "RUCNI"}, {"RUCNI", "KLESTE"},
                                                {"KLESTE", "K1"},    {"NARADI", "SADA"},  {"SADA", "K1"},
                                                {"KLESTE", "NARADI"}}; // the last one closes a circle
    // An empty group code places the member at the top of the tree, so NARADI is a root. STARE
    // would be one too, but its membership is cancelled.
    for (const auto& [group, member] : tree)
        members.insert({{skvkus::kod, group}, {skvkus::typ, "SK"}, {skvkus::kompkod, member}});
    members.insert({{skvkus::typ, "SK"}, {skvkus::kompkod, "STARE"}, {skvkus::zruseno, true}});

    QString chosen = "?";
    const auto ask = [&] { chosen = Window::create<skvkusmo>()->vrathodnotu(); };
    // RIGHT opens a node and DOWN steps to its first child. The last RIGHT tries to open KLESTE,
    // whose members are the plain item K1 and its own ancestor NARADI; neither may appear, so
    // three rows remain and KLESTE stays selected.
    user.start(ask).pick("strom", "NARADI").press("RIGHT", "DOWN", "RIGHT", "DOWN", "RIGHT");
    EXPECT_THAT(user.rows("strom"),
                ElementsAre(QStringList{"NARADI"}, QStringList{"RUCNI"}, QStringList{"KLESTE"}));
    user.click("Vybrat");
    // The code comes back padded with blanks, so a caller that compares it with a bare code has to
    // trim it first.
    EXPECT_EQ(chosen, "KLESTE         ");
    // Documents ask for it by name.
    user.start([&] { chosen = registry().call("VRATSKVKUSKLIC").text(); })
        .pick("strom", "NARADI")
        .click("Skončit");
    // Leaving without a choice gives an empty code even though NARADI was selected. The variable
    // still held KLESTE from the first call, so the empty value must come from this one.
    EXPECT_EQ(chosen, "");
}

struct Memberships : StockLists {
    // The cursors are initialised before this body runs, so it can fill them. NARADI holds KLESTE
    // and PILY; KLESTE holds K1 as a live member and K2 as a cancelled one; K3 belongs to no
    // group, and K4 is the one item not current.
    Memberships() {
        for (const char* code : {"NARADI", "KLESTE", "PILY"})
            goods.insert({{skcisl::kod, code},
                          {skcisl::rozklad, true},
                          {skcisl::aktivni, true},
                          {skcisl::export_, true}});
        for (const char* code : {"K1", "K2", "K3"})
            goods.insert({{skcisl::kod, code},
                          {skcisl::aktivni, true},
                          {skcisl::export_, true},
                          {skcisl::komodita, "OC"}});
        goods.insert({{skcisl::kod, "K4"}, {skcisl::aktivni, false}, {skcisl::export_, true}});
        member("", "NARADI");
        member("NARADI", "KLESTE");
        member("NARADI", "PILY");
        member("KLESTE", "K1");
        member("KLESTE", "K2", true);
    }
    void member(const QString& group, const QString& item, bool cancelled = false) {
        addMember(members, group, item, cancelled);
    }
    /// Each membership row of the group: the member, and whether it is cancelled.
    std::vector<std::pair<QString, bool>> rowsOf(const QString& group) {
        std::vector<std::pair<QString, bool>> found;
        // Walks the rows by the leading part of the key, group and kind SK. Cancelled rows are
        // included and an item may come twice, so the tests can tell a row that was cancelled from
        // one that was added.
        for (const Record& row : members.startingWith(group, "SK"))
            found.emplace_back(row[skvkus::kompkod], row[skvkus::zruseno]);
        return found;
    }
    Cursor goods = openTable(skcisl::table, "kod"), members = openTable(skvkus::table, "kod");
};

TEST_F(Memberships, ItemsOfAGroupAreTickedAndOnlyTheChangedOnesWritten) {
    using Rows = std::vector<std::pair<QString, bool>>;
    const auto open = [] { Window::create<skvkus11>("KLESTE")->show(); };
    user.start(open);
    EXPECT_EQ(user.title(), "Nastavení položek");
    // The six are the three groups, KLESTE itself among them, and K1 to K3.
    EXPECT_EQ(user.rows("seznam").size(), 6u) << "K4 is not current";
    user.click("ulozit");
    EXPECT_EQ(rowsOf("KLESTE"), (Rows{{"K1", false}, {"K2", true}})) << "nothing changed";

    // Flipping twice rewrites a member unchanged; a cancelled membership is appended anew.
    user.start(open).pickRow("seznam", 0).press("ENTER", "ENTER").pickRow("seznam", 1).press("ENTER");
    user.click("ulozit");
    EXPECT_EQ(rowsOf("KLESTE"), (Rows{{"K1", false}, {"K2", true}, {"K2", false}}));

    // Unmarking all within a filter cancels only what it lists.
    user.start(open).type("komodita", "oc").click("filtr");
    // The filter is typed in small letters and still finds the commodity OC, which K1, K2 and K3
    // carry.
    EXPECT_EQ(user.rows("seznam").size(), 3u);
    user.click("nic").click("ulozit");
    // K1 and the live row of K2 become cancelled in place, and the older cancelled row of K2 stays
    // as it was. K3 was listed too but was not a member, so no row is written for it.
    EXPECT_EQ(rowsOf("KLESTE"), (Rows{{"K1", true}, {"K2", true}, {"K2", true}}));
    user.start(open).click("vse").click("Zavřít");
    EXPECT_EQ(rowsOf("KLESTE"), (Rows{{"K1", true}, {"K2", true}, {"K2", true}})) << "closing writes nothing";
}

TEST_F(Memberships, GroupsOfAnItemFollowTheTree) {
    // The root is copied into the returned lambda because that lambda runs after this call has
    // ended.
    const auto open = [](QString root) { return [root] { Window::create<skvkus10>("K1", root)->show(); }; };
    user.start(open(""));
    EXPECT_EQ(user.title(), "Nastavení skupin");
    // The dots show the depth in the tree: KLESTE and PILY lie one level below NARADI.
    EXPECT_EQ(user.rows("seznam"), (std::vector<QStringList>{{"NARADI"}, {".KLESTE"}, {".PILY"}}));
    EXPECT_EQ(user.currentRow("seznam"), 1) << "the first group that holds the item";
    user.pick("seznam", ".PILY").press("ENTER").pick("seznam", ".KLESTE").press("ENTER").click("ulozit");
    EXPECT_EQ(rowsOf("PILY"), (std::vector<std::pair<QString, bool>>{{"K1", false}}));
    // Unticking keeps the membership row and marks it cancelled, while ticking PILY created a new
    // row.
    EXPECT_EQ(rowsOf("KLESTE").front(), (std::pair<QString, bool>{"K1", true}));

    user.start(open("")).type("filtr", "naradi").click("filtruj");
    EXPECT_TRUE(user.rows("seznam").empty()) << "the filter names a group whose code begins with _";
    user.click("zrusit");
    EXPECT_EQ(user.rows("seznam").size(), 3u);
    user.closeWindow();
}

struct ItemDetails : StockLists {
    ItemDetails() {
        // SADA is inserted last, and the tests look for their saved side rows under SADA. Another
        // item belongs before it, or the card has to be placed on SADA by a seek, as the partner
        // code test does.
        goods.insert({{skcisl::kod, "SROUB"}, {skcisl::popis, "Šroub M6"}, {skcisl::ckat, "DROBNE"}});
        goods.insert({{skcisl::kod, "SADA"}, {skcisl::mjedn, "ks"}});
    }
    // Opens a card on the goods cursor with one side list, whose rows are tied to the item by its
    // code and edited in the named dialog. The table and dialog name are captured by value, so the
    // layout function does not depend on this call's arguments.
    User& openList(TableStem table, const QString& dialog) {
        return openCard(goods, [=]() -> Layout {
            return sideList("seznam", openTable(table, "kod"))
                .linked(skvkus::kod, skcisl::kod)
                .editedIn(dialog);
        });
    }

    Cursor goods = openTable(skcisl::table, "kod");
};

// The base unit is the one named in the item's mjedn, here ks. Its row allows neither another unit
// nor another quantity, whereas the row for bal leaves the quantity open.
TEST_F(ItemDetails, AUnitComesOnceAndTheBaseUnitIsFixed) {
    openTable(skdjed::table).insert({{skdjed::kod, "SADA"}, {skdjed::mjedn, "ks"}, {skdjed::dmnoz, 1}});
    openList(skdjed::table, "djedndet").click("seznam.oprav");
    EXPECT_FALSE(user.isEnabled("mjedn"));
    EXPECT_FALSE(user.isEnabled("dmnoz"));
    user.click("Skonči")
        .click("seznam.novy")
        .pick("mjedn", "ks")
        .click("Ulož")
        .sees("Není vyplněn")
        .click("OK");
    // With the quantity filled in, the check moves on to the duplicate: ks already has a row, so
    // the unit has to change to bal before the detail is accepted.
    user.type("dmnoz", "12").click("Ulož").sees("již existuje").click("OK").pick("mjedn", "bal");
    EXPECT_TRUE(user.click("Ulož").click("seznam.oprav").isEnabled("dmnoz"));
    user.click("Skonči").click("Uložit");
    EXPECT_TRUE(openTable(skdjed::table, "kod").seek("SADA", "bal"));
}

TEST_F(ItemDetails, ADocumentIsPickedAndNamed) {
    // The file has to exist before the dialog picks it. It is picked by its resolved path, but the
    // table is expected to keep the bare name navod.txt.
    writeText("navod.txt", "");
    openList(skdocs::table, "skdocsdet").click("seznam.novy").type("nazev", "Návod");
    user.click("soubor").picksFile(resolvePath("navod.txt"));
    user.click("Ulož").click("Uložit");
    Cursor documents = openTable(skdocs::table, "kod");
    ASSERT_TRUE(documents.seek("SADA"));
    EXPECT_EQ(documents[skdocs::popis], "Návod");
    EXPECT_EQ(documents[skdocs::cesta], "navod.txt");
}

TEST_F(ItemDetails, AComponentIsFilledFromItsItemAndEmptiedByAnotherKind) {
    openList(skvkus::table, "rozkldet").click("seznam.novy");
    EXPECT_FALSE(user.isVisible("cenatyp"));
    user.type("kompkod", "sroub").press("ENTER");
    EXPECT_EQ(user.focus(), "mnoz");
    EXPECT_EQ(user.text("ckat"), "DROBNE");
    // Goods is the kind already set, so choosing it again must not clear the component; the
    // reopened row proves that with its name and quantity.
    user.type("mnoz", "4").pick("typ", "Zboží").click("Ulož").click("seznam.oprav");
    EXPECT_EQ(user.text("popis"), "Šroub M6");
    EXPECT_EQ(user.text("mnoz"), "4,000");

    // A different kind empties the code, name and price category, since they described an item of
    // goods, and puts the quantity back from 4 to 1.
    user.pick("typ", "Výkon");
    for (const char* box : {"kompkod", "popis", "ckat"})
        EXPECT_EQ(user.text(box), "") << box;
    EXPECT_EQ(user.text("mnoz"), "1,000");
    user.click("vyber").sees("Číselník výkonů").pick("detaily", "ZAOKROUHLENI").click("Vyber");
    EXPECT_EQ(user.focus(), "mnoz");
    user.check("cenatyp").type("cenaproc", "10");
    user.click("Ulož").click("Uložit");
    Cursor components = openTable(skvkus::table, "kod");
    // The row is found by item, kind and component code. The chosen kind Výkon is stored as VK.
    ASSERT_TRUE(components.seek("SADA", "VK", "ZAOKROUHLENI"));
    EXPECT_EQ(components[skvkus::cenaproc], 10_d);
}

TEST_F(ItemDetails, TheSameKindChosenAgainKeepsTheComponentAndItsShareIsTypedOnlyUnderItsSwitch) {
    openList(skvkus::table, "rozkldet").click("seznam.novy");
    user.type("kompkod", "sroub").press("ENTER").type("mnoz", "4").press("TAB");
    user.pick("typ", "Zboží");
    EXPECT_EQ(user.text("kompkod"), "SROUB");
    EXPECT_EQ(user.text("mnoz"), "4,000");
    EXPECT_EQ(user.text("ckat"), "DROBNE");

    user.pick("typ", "Výkon");
    EXPECT_TRUE(user.isVisible("cenaproc"));
    EXPECT_FALSE(user.isEnabled("cenaproc"));
    user.check("cenatyp");
    EXPECT_TRUE(user.isEnabled("cenaproc"));
    user.check("cenatyp", false);
    EXPECT_FALSE(user.isEnabled("cenaproc"));
    user.click("Skonči");
}

// SR is no full code, so ENTER opens the goods list. Leaving it with ESC reports the unknown code
// and keeps the focus in the box; taking the offered row fills in SROUB, which begins with SR.
TEST_F(ItemDetails, AnUnknownComponentIsOfferedCodesThatBeginSo) {
    openList(skvkus::table, "rozkldet").click("seznam.novy").type("kompkod", "SR").press("ENTER");
    user.sees("Číselník zboží").press("ESC").sees("v číselníku není");
    EXPECT_EQ(user.focus(), "kompkod");
    user.press("ENTER").sees("Číselník zboží").click("Vyber");
    EXPECT_EQ(user.text("kompkod"), "SROUB");
}

// The lower limit of 0,010 applies to stepping: from 0,5 one step down stops there and does not
// reach zero or below. A typed 0 is still accepted.
TEST_F(ItemDetails, TheQuantityOfAComponentSpinsDownToAHundredthAndIsTypedFromNothing) {
    openList(skvkus::table, "rozkldet").click("seznam.novy").type("kompkod", "sroub").press("ENTER");
    user.type("mnoz", "0,5").press("DOWN");
    EXPECT_EQ(user.text("mnoz"), "0,010");
    user.type("mnoz", "0").press("TAB");
    EXPECT_EQ(user.text("mnoz"), "0,000");
    user.click("Skonči");
}

// LSLEVA3 has a caption of its own and shows it; LSLEVA1 has none and keeps the default Sleva 1.
TEST_F(ItemDetails, TheLevelsOfADiscountTakeTheUnitsOwnCaptions) {
    renameCaptions({{"LSLEVA3", "Věrnostní"}});
    openList(skslci::table, "slevydet").click("seznam.novy");
    EXPECT_EQ(user.text("lsleva3"), "Věrnostní");
    EXPECT_EQ(user.text("lsleva1"), "Sleva 1");
    user.click("Skonči");
    workAreas::close("sycapt");
}

TEST_F(ItemDetails, ADiscountRowShowsTheLevelsOfItsTable) {
    const struct {
        const char* dropped; // the levels that the firm's table lacks
        bool twenty;
        bool nineEnabled;
    } cases[] = {
        {"", true, true},
        {"9", true, false}, // greyed among the twenty
        {"9ABCDEFGHIJK", false, false},
    };
    // The changes to the table add up from one round to the next, so the cases must go from the
    // fewest dropped levels to the most. Levels 1 to 9 and A to K make twenty; the last case
    // leaves 1 to 8.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.dropped);
        TableDefinition definition = firm.database().definition("SKSLCI01");
        // The length of six limits the match to SLEVA plus one character. An empty list of dropped
        // levels contains no character, so the first case removes nothing.
        std::erase_if(definition.fields, [&](const FieldDefinition& field) {
            return field.name.startsWith(u"SLEVA") && field.name.size() == 6 &&
                   QString(each.dropped).contains(field.name.back());
        });
        firm.database().alter(definition);
        openList(skslci::table, "slevydet").click("seznam.novy");
        EXPECT_EQ(user.isVisible("lslevak"), each.twenty);
        if (each.twenty) {
            EXPECT_EQ(user.isEnabled("lsleva9"), each.nineEnabled);
        }
        EXPECT_TRUE(user.isEnabled("SLEVA8"));
        user.click("Skonči").closeWindow();
    }
}

TEST_F(ItemDetails, APartnersCodeNamesThePartnerOnlyOfAnItemWithAPartnerUnit) {
    for (const char* unit : {"", "01"}) {
        SCOPED_TRACE(unit);
        ASSERT_TRUE(goods.seek("SADA"));
        goods.update({{skcisl::prno, unit}});
        openList(skpkod::table, "pkoddet").click("seznam.novy");
        // The first character of an empty string is the terminating zero, so the partner's code is
        // expected to be enabled for "01" and disabled for "".
        EXPECT_EQ(user.isEnabled("prkod"), *unit != 0);
        EXPECT_TRUE(user.isEnabled("pkod"));
        user.click("Skonči").closeWindow();
    }
}

TEST_F(ItemDetails, TheLargestQuantityOfACustomerPriceIsOfferedOnlyWhereItIsANumber) {
    for (const char* kind : {"", "C 10", "N 12,3"}) {
        SCOPED_TRACE(kind);
        if (*kind) {
            TableDefinition definition = firm.database().definition("SKZCEN01");
            // The field is removed before it is added, because the previous round may have left
            // one of another type under the same name.
            std::erase_if(definition.fields, [](const FieldDefinition& f) { return f.name == u"MAXMNOZ"; });
            definition.fields.push_back(FieldDefinition::parse("MAXMNOZ", kind));
            firm.database().alter(definition);
        }
        openList(skzcen::table, "zcenydet").click("seznam.novy");
        EXPECT_EQ(user.isVisible("MAXMNOZ"), QString(kind).startsWith("N"));
        user.click("Skonči").closeWindow();
    }
}

TEST_F(ItemDetails, APriceOffersOtherCurrenciesAndUnitsThanTheBasicOnes) {
    for (const auto& [code, measure] : {std::pair{"SADA", "ks"}, {"SADA", "bal"}, {"SROUB", "kg"}})
        openTable(skdjed::table).insert({{skdjed::kod, code}, {skdjed::mjedn, measure}});
    openList(skcsci::table, "cenydet").click("seznam.novy");
    // Gives the text of a single offered entry, otherwise the number of entries, so a wrong list
    // fails the comparison and shows its size.
    const auto offered = [](const QString& box) {
        const Items& items = Window::active()->control<ComboBox>(box).items();
        return items.count() == 1 ? items[0].cell(0).text().trimmed() : QString::number(items.count());
    };
    EXPECT_EQ(offered("mena"), "EUR");
    // Of the units of SADA, ks is the base one and is left out; kg belongs to SROUB and must not
    // be offered here.
    EXPECT_EQ(offered("mjedn"), "bal");
}

TEST_F(ItemDetails, APriceHasTheLevelsOfItsTable) {
    const Record whole = openTable(skcsci::table).newRecord();
    // Builds a scratch table with the code, the date and one CENA field for each character given,
    // copying the definitions from the real price table. Each character must name a level that
    // exists there, since the result of find is dereferenced unchecked.
    const auto openWithLevels = [&](QStringView levels) {
        std::vector<FieldDefinition> fields{whole.definition(skcsci::kod), whole.definition(skcsci::platiod)};
        for (const QChar level : levels)
            fields.push_back(*whole.find(QString("CENA") + level));
        user.start([&] {
            Window::named("karta")
                ->createDetail<cenydet>("detail", DetailCall{makeScratchTable(fields), true})
                ->show();
        });
    };
    // The card must be open first: the detail is created from the window named karta.
    openCard(goods, [] { return Layout(); });
    openWithLevels(u"12345678");
    // With eight levels there is no box for a ninth at all. With twelve, 1 to 9 and A to C, the
    // box for D exists but is disabled because the table has no such field.
    EXPECT_FALSE(Window::active()->find("cena9"));
    EXPECT_FALSE(user.isVisible("mjedn"));
    openWithLevels(u"123456789ABC");
    EXPECT_TRUE(user.isEnabled("procc"));
    EXPECT_FALSE(user.isEnabled("cenad"));
}

} // namespace
} // namespace tavelorn
