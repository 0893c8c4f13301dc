/*
 * Drives the window that sets a user's rights by simulated clicks and typing, then reads the
 * stored right rows back as text. The fixture links three users by templates, so a value can be a
 * user's own, come from one or two steps up, or be missing. The tests check what the tree shows
 * for each of these cases, which rows a save adds, changes or removes, and under which module and
 * code list a setting lands. The last ones turn to the plain list that can replace the tree and to
 * the catalogue that new definitions reach. A test that needs a different right or switch for the
 * person at the keyboard sets it before it opens the window.
 */
#include "handles/syprav.h"
#include "handles/syprfi.h"
#include "users_test.h"

namespace tavelorn {
namespace {

using testing::Contains;

struct UserRightsTest : UsersTest {
    // O'Neil's template is Sklad, whose template is Základ. Each right is placed to test one
    // depth: LOOK stands only at Základ, two steps up; DEL stands at both templates with opposite
    // values, so the nearer one has to win; EDIT is O'Neil's own. INS is given to nobody.
    UserRightsTest() {
        addUser("Základ");
        addUser("Sklad", {{sylusk::vzorpris, "Základ"}});
        addUser("O'Neil", {{sylusk::vzorpris, "Sklad"}});
        give("Základ", "LOOK", "T");
        give("Základ", "DEL", "T");
        give("Sklad", "DEL", "F");
        give("O'Neil", "EDIT", "T");
    }

    // The module is typed before the click, so the tree that opens can be picked from by a right's
    // text at once. The returned User lets a test chain its picks.
    User& openRights() { return edit("O'Neil").type("lmodul", "sk").click("Nastavit práva"); }

    // Nodes are picked by their whole text, the right's name and its description, so a changed
    // description in the catalogue breaks these picks.
    const QString look = "LOOK - Prohlížet skladové lokace", del = "DEL - Mazat skladové lokace",
                  change = "EDIT - Opravovat skladové lokace", add = "INS - Přidávat skladové lokace";
};

TEST_F(UserRightsTest, TheTreeTellsWhereAValueComesFrom) {
    // A value for unit 07 under a right that the catalogue does not list, to show that the tree is
    // built from stored rows as well.
    give("O'Neil", "ZRUSENE_1", "T", "07");
    openRights();
    // Gives the value and its source as "value|source". Picking moves the selection and leaves it
    // there, which the key presses further down rely on.
    const auto shown = [&](const QString& node) {
        user.pick("seznam", node);
        return user.text("hodnota") + "|" + user.text("prstav");
    };
    // Sklad has no LOOK, so the search goes on to Základ, and the source names the user who holds
    // the value, not O'Neil's direct template.
    EXPECT_EQ(shown(look), "T|Právo dle vzoru:\n\"Základ\"");
    // Základ has T, but Sklad stands nearer and its F hides it.
    EXPECT_EQ(shown(del), "F|Právo dle vzoru:\n\"Sklad\"");
    EXPECT_EQ(shown(change), "T|Právo uživatele");
    // Nobody in the chain holds INS, so nothing stands before the bar.
    EXPECT_EQ(shown(add), "|Nezadáno");
    // The list puts the F of DEL in words, "ne", beside the name of the user it comes from.
    EXPECT_THAT(user.rows("seznam"), Contains(ElementsAre(testing::_, "ne", "Sklad")));
    // The last call of shown left INS selected, so RIGHT opens that node and DOWN steps to its
    // first child, whose value follows the right above it.
    user.press("RIGHT", "DOWN");
    EXPECT_EQ(user.text("prstav"), "Hodnota dle hlavního práva");
    user.press("RIGHT");
    // Only the end of the text is compared, so whatever the column puts before the unit's number
    // does not matter.
    EXPECT_THAT(user.column("seznam", "Právo"), Contains(testing::Truly([](const QString& text) {
                    return text.endsWith("01 - Hlavní sklad");
                })));

    // Outside the catalogue there is no description, so the node is the bare name. The value
    // belongs to unit 07 and shows on the child, hence RIGHT and DOWN.
    user.pick("seznam", "ZRUSENE_1").press("RIGHT", "DOWN");
    EXPECT_EQ(user.text("prstav"), "Právo uživatele") << "a value outside the catalogue can be found too";
    // The top row is a module, not a right: it has no value to edit and no source to name.
    user.pickRow("seznam", 0);
    EXPECT_TRUE(user.isReadOnly("hodnota"));
    EXPECT_EQ(user.text("prstav"), "");
}

TEST_F(UserRightsTest, OnlyTheUsersOwnRowsAreWrittenAndOnlyOnSaving) {
    // Skonči leaves without saving, so the T typed for INS is dropped and only the fixture's EDIT
    // remains.
    openRights().pick("seznam", add).type("hodnota", "T").click("Skonči");
    EXPECT_THAT(rightsOf("O'Neil"), ElementsAre("SK JELO EDIT=T"));

    // Leaving the rights window returns to the user's detail, so the button is clicked again there
    // without going through openRights.
    user.click("Nastavit práva");
    user.pick("seznam", look).type("hodnota", "");                                  // inherited: stays
    user.pick("seznam", del).type("hodnota", "T");                                  // overrides the template
    user.pick("seznam", change).type("hodnota", "");                                // removed
    user.pick("seznam", add).type("hodnota", "T").press("TAB").type("hodnota", ""); // never written
    // The first child of INS is unit 01, so this T is stored as "SK 01 JELO INS=T", while the main
    // right, typed and emptied just before, gets no row.
    user.pick("seznam", add).press("RIGHT", "DOWN").type("hodnota", "T").click("Ulož");
    // Four main rights were touched but one main row remains: LOOK had no own row to remove, DEL
    // gained one, EDIT lost its own and INS ended empty.
    EXPECT_THAT(rightsOf("O'Neil"), ElementsAre("SK JELO DEL=T", "SK 01 JELO INS=T"));
    // Overriding DEL for O'Neil must not reach the template's own row.
    EXPECT_THAT(rightsOf("Sklad"), ElementsAre("SK JELO DEL=F"));

    // F is also what Sklad would hand down, yet O'Neil already has a row of his own, so it changes
    // from T to F and is not removed.
    user.click("Nastavit práva").pick("seznam", del).type("hodnota", "F").click("Ulož");
    EXPECT_THAT(rightsOf("O'Neil"), ElementsAre("SK JELO DEL=F", "SK 01 JELO INS=T"));
}

TEST_F(UserRightsTest, TheInheritedValueTypedAgainOrAModuleNodeLeftWritesNothing) {
    // T is what LOOK already inherits from Základ. Retyping it is no change, so the source shown
    // after TAB stays the template and the save adds no row for O'Neil.
    openRights().pick("seznam", look).type("hodnota", "T").press("TAB");
    EXPECT_EQ(user.text("prstav"), "Právo dle vzoru:\n\"Základ\"") << "still the template's";
    // Goes from a right that has a value straight to the module row. A save from there must not
    // carry T over or touch EDIT.
    user.pick("seznam", change).pickRow("seznam", 0);
    EXPECT_TRUE(user.isReadOnly("hodnota"));
    user.press("TAB").click("Ulož");
    EXPECT_THAT(rightsOf("O'Neil"), ElementsAre("SK JELO EDIT=T"));
    // Checked too because the retyped T could have been written to the user it came from. DEL
    // precedes LOOK, although it was given later, because the rows are read in index order.
    EXPECT_THAT(rightsOf("Základ"), ElementsAre("SK JELO DEL=T", "SK JELO LOOK=T"));
}

// The cash units and the bank's statement lines fill an empty tax date too, unless the right says otherwise.
TEST_F(UserRightsTest, TheCashAndBankUnitsOfferTheRightToLeaveTheTaxDateEmpty) {
    // One right with a different description in each module, so the text picked has to fit the
    // module typed.
    const std::pair<const char*, QString> offered[] = {
        {"po", "NEPLNPHDAT - Nevyplňovat datum zdanitelného plnění"},
        {"ba", "NEPLNPHDAT - Nevyplňovat datum zaúčtování"}};
    for (const auto& [module, right] : offered) {
        edit("O'Neil").type("lmodul", module).click("Nastavit práva");
        user.pick("seznam", right).type("hodnota", "T").click("Ulož");
        // Saving closes only the rights window. The user's detail is closed here so that the next
        // round can start from the menu again.
        user.closeWindow();
    }
    // A superset, because O'Neil also keeps the fixture's EDIT. These rows name neither unit nor
    // code list: the right belongs to the module as a whole.
    EXPECT_THAT(rightsOf("O'Neil"), testing::IsSupersetOf({"PO NEPLNPHDAT=T", "BA NEPLNPHDAT=T"}));
}

// Each of these is read by a window at exactly this module and code list, so the tree must offer it there.
TEST_F(UserRightsTest, TheTreeOffersTheSwitchesOfTravelAssetsPackagesServiceAndClaimsWhereTheyAreRead) {
    // Under "uc" the name KONTRAKCE occurs seven times and only the description tells the nodes
    // apart. The value typed for each KONTRAKCE repeats its code list, so a value that landed in
    // the wrong list would show at once: "UC KURZ KONTRAKCE=KURZ" has KURZ on both sides.
    const struct {
        const char* module;
        std::vector<std::pair<QString, QString>> given; // the node picked and the value typed there
    } offered[] = {
        {"cp",
         {{"PRKODUCET - Účet cestovního příkazu dle skupiny cestujícího", "T"},
          {"JINYUCET - Ponechat dokladu jiný účet, než má jednotka", "T"},
          {"KONTUJ - Nabízet úpravu nevyrovnaného zaúčtování", "T"},
          {"POLWDNO - Varianta okna položky", "S2"}}},
        {"ma", {{"CDOKLFCE - Funkce dávající číslo dokladu", "CISLOMA"}}},
        {"dm", {{"EDITVYSTDA - Měnit datum vystavení při opravě dokladu", "T"}}},
        {"uc",
         {{"UCNADOKL - Účtovat kurzové rozdíly do existujícího dokladu", "T"},
          {"KONTRAKCE - Funkce kontroly kurzu měny před uložením", "KURZ"},
          {"KONTRAKCE - Funkce kontroly dokladové účetní skupiny", "KODP"},
          {"KONTRAKCE - Funkce kontroly účetní skupiny náhrad", "KODN"},
          {"KONTRAKCE - Funkce kontroly dopravního prostředku", "CPDO"},
          {"KONTRAKCE - Funkce kontroly tuzemských cestovních náhrad", "CPNA"},
          {"KONTRAKCE - Funkce kontroly pořadí automatických úhrad", "PPLT"},
          {"KONTRAKCE - Funkce kontroly karty majetku před uložením", "MEVI"}}},
        {"op", {{"ZOBRLSTAV - Ukázat v ceně položky, kolik je k dispozici", "T"}}},
        {"sk",
         {{"DLEDATA - Vybírat balíky dle data zadání", "F"},
          {"POSUNDATA - Výběr balíků začíná tolik dní před posledním", "30"},
          {"KONTRAKCE - Funkce kontroly typu dokladové slevy", "SKAT"}}},
        {"vy", {{"KONTRAKCE - Funkce kontroly stavu výrobního příkazu", "STAV"}}},
        {"sz",
         {{"KOMPMOD - Předpona seznamu typů komponent (ROZTYP)", "VK"},
          {"INITPOL - Funkce, která předvyplní nové zařízení", "NOVE"},
          {"KODY - Ukazovat a řadit vlastnosti zařízení podle kódů", "T"},
          {"KONTRAKCE - Funkce kontroly stavu zásahu před uložením", "STAV"},
          {"KONTRAKCE - Funkce kontroly typu servisního zásahu", "TYPY"},
          {"KONTRAKCE - Funkce kontroly typu závady před uložením", "TYPZ"}}},
        {"re",
         {{"KONTRAKCE - Funkce kontroly stavu reklamace před uložením", "STAV"},
          {"KONTRAKCE - Funkce kontroly typu zásahu reklamace", "TYPY"},
          {"KONTRAKCE - Funkce kontroly typu závady reklamace", "TYPZ"},
          {"SKTYP - Typ nové položky", "VK"},
          {"ZAVRITOKNO - Po uložení nové položky se ptát na další", "T"},
          {"POLCLAPRIJ - Třída okna položky příjmových dokladů", "REPRIJ"},
          {"POLCLAVYD - Třída okna položky výdejových dokladů", "REVYD"},
          {"PREDULPOL - Funkce, která rozhodne o uložení položky", "PRED"},
          {"POULPOL - Funkce spuštěná po uložení položky", "PO"},
          {"REMODUL - Modul reklamací vznikajících ze stavu reklamace", "RE"},
          {"REJEDNNO - Jednotka reklamací vznikajících ze stavu reklamace", "02"}}},
    };
    for (const auto& [module, given] : offered) {
        edit("O'Neil").type("lmodul", module).click("Nastavit práva");
        // The values of one module are typed one after another and saved once, so the window has
        // to keep what was typed on a node after the selection has moved on.
        for (const auto& [node, value] : given)
            user.pick("seznam", node).type("hodnota", value);
        user.click("Ulož").closeWindow();
    }
    // The text between module and right is the code list, which the node's text does not reveal:
    // INITPOL and KODY of "sz" are stored under CISL, KOMPMOD of the same module under none.
    EXPECT_THAT(rightsOf("O'Neil"), testing::IsSupersetOf({"CP PRKODUCET=T",
                                                           "CP JINYUCET=T",
                                                           "CP KONTUJ=T",
                                                           "CP POLWDNO=S2",
                                                           "MA CDOKLFCE=CISLOMA",
                                                           "DM EDITVYSTDA=T",
                                                           "UC UCNADOKL=T",
                                                           "UC KURZ KONTRAKCE=KURZ",
                                                           "UC KODP KONTRAKCE=KODP",
                                                           "UC KODN KONTRAKCE=KODN",
                                                           "UC CPDO KONTRAKCE=CPDO",
                                                           "UC CPNA KONTRAKCE=CPNA",
                                                           "UC PPLT KONTRAKCE=PPLT",
                                                           "UC MEVI KONTRAKCE=MEVI",
                                                           "OP ZOBRLSTAV=T",
                                                           "SK DLEDATA=F",
                                                           "SK POSUNDATA=30",
                                                           "SK SKAT KONTRAKCE=SKAT",
                                                           "VY STAV KONTRAKCE=STAV",
                                                           "SZ KOMPMOD=VK",
                                                           "SZ CISL INITPOL=NOVE",
                                                           "SZ CISL KODY=T",
                                                           "SZ STAV KONTRAKCE=STAV",
                                                           "SZ TYPY KONTRAKCE=TYPY",
                                                           "SZ TYPZ KONTRAKCE=TYPZ",
                                                           "RE STAV KONTRAKCE=STAV",
                                                           "RE TYPY KONTRAKCE=TYPY",
                                                           "RE TYPZ KONTRAKCE=TYPZ",
                                                           "RE SKTYP=VK",
                                                           "RE ZAVRITOKNO=T",
                                                           "RE POLCLAPRIJ=REPRIJ",
                                                           "RE POLCLAVYD=REVYD",
                                                           "RE PREDULPOL=PRED",
                                                           "RE POULPOL=PO",
                                                           "RE REMODUL=RE",
                                                           "RE REJEDNNO=02"}));
}

// An order unit's after-save program is named in full, however long the routine's name: one cut short
// names no routine at all.
TEST_F(UserRightsTest, ASettingTakesTheWholeNameOfARoutine) {
    edit("O'Neil").type("lmodul", "op").click("Nastavit práva");
    // Thirteen letters, which have to come back whole from both the input field and the stored
    // column.
    user.pick("seznam", "POULOZENI - Procedura spuštěná po uložení dokladu").type("hodnota", "VYROBAZVYROBY");
    user.click("Ulož");
    EXPECT_THAT(rightsOf("O'Neil"), Contains("OP POULOZENI=VYROBAZVYROBY"));
}

TEST_F(UserRightsTest, WhoMayOnlyLookAtUsersCannotChangeTheirRights) {
    // Takes the right to edit users from whoever is logged in. O'Neil's own rights are not
    // concerned.
    firm.set("EDIT", false, {"SY", "LUSK"});
    // The helper edit would click "Opravit", so the way here leads through "Detail", which only
    // shows the user.
    openUsers().pick("polozky", "O'Neil").click("Detail").click("Nastavit práva");
    // No module was typed, so the tree starts at the modules, and the one for stock has to be
    // opened before DEL can be picked.
    user.pick("seznam", "Sklad a služby").press("RIGHT").pick("seznam", del);
    EXPECT_TRUE(user.isReadOnly("hodnota"));
    // The button is hidden, not merely disabled.
    EXPECT_FALSE(user.isVisible("Ulož"));
}

TEST_F(UserRightsTest, ThePlainListAddsChosenRightsWithTheirInitialValues) {
    // With this switch on, "Nastavit práva" opens the plain list in place of the tree, so it has
    // to be set before openRights.
    firm.set("OLDPRIS", true, {"SY", "LUSK"});
    // The plain list holds only the user's own rows: DEL and LOOK, inherited from the templates,
    // are missing from it.
    EXPECT_THAT(openRights().column("polozky", "Popis"), ElementsAre("Opravovat skladové lokace"));

    user.click("Nový");
    for (const char* right : {"Opravovat skladové lokace", "Mazat skladové lokace"})
        user.pick("grid1", right).press("SPACEBAR");
    // Both can be marked, even EDIT, which O'Neil already has.
    EXPECT_EQ(user.column("grid1", "Status").count("přidat"), 2);
    user.click("Přidej");
    // DEL arrives with its initial value, spelled ".T.", while the EDIT already there is neither
    // doubled nor reset.
    EXPECT_THAT(rightsOf("O'Neil"), ElementsAre("SK JELO DEL=.T.", "SK JELO EDIT=T"));
    EXPECT_THAT(user.column("polozky", "Právo"), ElementsAre("DEL", "EDIT"));

    // The save is started as a command, in place of a click on a button.
    user.pick("polozky", "DEL").click("Opravit").type("Text5", "F").start([] { runCommand("Savepris()"); });
    EXPECT_THAT(rightsOf("O'Neil"), ElementsAre("SK JELO DEL=F", "SK JELO EDIT=T"));

    // The window for adding rights is still open when the detail beneath it is closed. It has to
    // go too, leaving just the list of users.
    user.click("Nový").switchTo("Detail uživatele").click("Skončit");
    EXPECT_THAT(user.windows(), ElementsAre("Uživatelé"));
}

TEST_F(UserRightsTest, ChangedDefinitionsReachTheCatalogueWhenTheirListIsClosed) {
    // Writes a definition straight into its table. The code list TEST marks the rows so that they
    // can be told from the catalogue's others, and the flag says whether the catalogue still has
    // to take the definition over.
    const auto define = [](const QString& module, const QString& right, bool changed) {
        openTable(syprav::table)
            .insert({{syprav::modul, module},
                     {syprav::cisl, "TEST"},
                     {syprav::pravo, right},
                     {syprav::typ, "C"},
                     {syprav::zmena, changed}});
    };
    // The three differ in name alone, and the name decides how deep the catalogue goes: JEDNAKT
    // gets just its main row, LOKAKT one for unit 01 as well, NOVE also one for level 01 of that
    // unit.
    for (const char* right : {"JEDNAKT", "LOKAKT", "NOVE"})
        define("SK", right, true);
    // Not flagged as changed, so closing the list must pass it by.
    define("SK", "STARE", false);
    // Flagged, but no row of module QQ is expected in the catalogue.
    define("QQ", "NIKDE", true);

    // Closing the list is what carries the changes over; opening it alone is not tested here.
    user.start([] { runCommand("GENCISL('SYPRAV', 'Práva', '00', 'pravo')"); }).click("Zavřít");
    QStringList listed;
    for (const Record& row : openTable(syprfi::table).all()) {
        if (row[syprfi::cisl] == u"TEST")
            listed << row[syprfi::pravo] + row[syprfi::jednno] + row[syprfi::level];
    }
    // Each entry is right, unit and level run together, with empty parts vanishing: "NOVE0101" is
    // NOVE in unit 01 at level 01.
    EXPECT_THAT(listed, ElementsAre("JEDNAKT", "LOKAKT", "LOKAKT01", "NOVE", "NOVE01", "NOVE0101"));
    // The flags are cleared after the transfer, even that of NIKDE, which reached no row.
    EXPECT_FALSE(openTable(syprav::table).locateFor(Formula("zmena")));
    // New definitions give nobody a value: the administrators' template has no row in the code
    // list TEST.
    EXPECT_TRUE(rightsOf("- Správce").filter(" TEST ").isEmpty());
    EXPECT_THAT(user.windows(), ElementsAre());
}

} // namespace
} // namespace tavelorn
