/*
 * Drives the windows of code lists as a user would, through menus, typed fields, keys and buttons,
 * and then reads the firm's tables to see what was stored. The larger part concerns the unit
 * editor: creating units and their tables, turning its pages, fields that depend on one another,
 * and access rights. The rest covers the smaller editors, whose keys, limits and offered accounts
 * are checked in the same way. Calls on the user are chained and their order matters, because each
 * one acts on the window and focus that the previous one left. A message expected with sees() is
 * closed with OK before the next step.
 */
#include "code_lists_test.h"
#include "codelists/units/unit_editor.h"
#include "codelists/units/unit_fields.h"
#include "core/context/unit_tables.h"
#include "handles/syjedn.h"
#include "handles/sysprs.h"
#include "handles/uckodz.h"
#include "handles/ucmkon.h"
#include "handles/ucprkd.h"
#include "handles/uctype.h"
#include "handles/ucvdph.h"
#include "handles/ucvdpp.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Not;

struct Units : CodeListsTest {
    // Chooses the list from the menu, gives it the module and leaves the field with TAB. It
    // returns the same user, so that a test can go straight on to a button of the list.
    User& openList(const QString& module) {
        return user.choose("Správa", "Jednotky").type("modul", module).press("TAB");
    }
    // Reads the module's unit from the firm again at every call, so a test must call it after
    // saving; a Record taken earlier would not be the one to compare.
    Record unit(const QString& module) const { return firm.unit(module).row(); }
};

// The saves are refused for one reason at a time: no number, then a number in use, then no row of
// windows. Typing 1 clashes with the shipped unit 01, and typing 2 is listed as 02 at the end, so
// the number is compared and kept with its leading zero.
TEST_F(Units, ANewUnitNeedsAFreeNumberAndALayout) {
    openList("FV").click("Nový");
    EXPECT_EQ(user.title(), "FV - Faktury vydané : Nová jednotka");
    user.click("Uložit").sees("číslo jednotky").click("OK");
    user.type("jednno", "1").click("Uložit").sees("již existuje").click("OK");
    user.type("jednno", "2").click("Uložit").sees("řada oken").click("OK");
    // The date must lie in the firm's period. The last day of 2025 is refused when the field is
    // left and the first day of 2026 is taken.
    user.type("ddat", "31.12.2025").press("TAB").sees("období firmy").click("OK").type("ddat", "1.1.2026");
    user.type("wdno", "1").type("ident", "500").type("nazev", "Export");
    // A field that needs a related unit answers with a message but does not hold up the save that
    // follows.
    user.page("Informace o partnerovi").click("prkod").sees("dokladové jednotky").click("OK");
    user.click("Uložit");

    EXPECT_THAT(user.column("polozky", "Jednotka"), ElementsAre("01", "02"));
    EXPECT_FALSE(user.isVisible("zrus"));
    const Record added = firm.unit("FV", "02").row();
    EXPECT_EQ(added[syjedn::dident], 500);
    // Neither this value nor the end date below was typed: a new unit gets stavstr 1 and a period
    // that ends on 31 December of the year of its first day.
    EXPECT_EQ(added[syjedn::stavstr], 1);
    EXPECT_EQ(added[syjedn::hdat], Date(2026, 12, 31));
}

// The editor's pages turn by Ctrl+Tab and Ctrl+PgDn, back by Ctrl+Shift+Tab, and by the letter of each tab,
// which every tab has; the labels of the first pages have letters too.
TEST_F(Units, ThePagesTurnByKeysAndEachTabHasItsLetter) {
    openList("FV").click("Opravit");
    // An assertion that stops the test, since every key pressed below counts its pages from this
    // one.
    ASSERT_TRUE(user.isVisible("autocislod"));
    user.tabTo("autocislod").press("CTRL+TAB");
    EXPECT_TRUE(user.isVisible("ucno")) << "Účetní nastavení";
    user.press("CTRL+SHIFT+TAB");
    EXPECT_TRUE(user.isVisible("autocislod"));
    user.press("CTRL+PGDN");
    EXPECT_TRUE(user.isVisible("ucno"));
    user.pressAccessKey("Základní nastavení");
    EXPECT_TRUE(user.isVisible("autocislod"));
    // Gathers the captions that have a letter on the page now shown. The checks ask for a
    // superset, so further captions with letters do not break them.
    QStringList keyed;
    for (const auto& [letter, caption] : user.accessKeys())
        keyed << caption;
    EXPECT_THAT(keyed, testing::IsSupersetOf({"Základní nastavení", "Účetní nastavení", "Bankovní informace",
                                              "Informace o partnerovi", "Související informace"}));
    EXPECT_THAT(keyed, testing::IsSupersetOf({"Název", "Související dokladová jednotka",
                                              "Související účetní jednotka", "Číslo účtu"}))
        << "the labels of the first pages";
    // The letter of a label moves the focus to the field beside it, here dono, while the letter of
    // a tab turns the page.
    user.pressAccessKey("Základní nastavení").pressAccessKey("Související dokladová jednotka");
    EXPECT_EQ(user.focus(), "dono");
    user.closeWindow();
}

// A field that picks from a table of a related unit cannot be entered before that unit is given, and says so;
// the cost centre is not entered at all unless the unit asks for one.
TEST_F(Units, ACodeOfARelatedUnitIsPickedOnlyOnceTheUnitIsGiven) {
    openList("FV").click("Nový").page("Účetní nastavení");
    // The refusals below depend on this: with an accounting unit already given, the account could
    // be picked and no message would come.
    EXPECT_EQ(user.text("ucno"), "");
    user.click("ucetno").sees("Účet lze vybrat až po zadání související účetní jednotky.").click("OK");
    user.click("mena").sees("Měnu lze vybrat").click("OK");
    // Two different refusals of the same field: while povstre is unticked the click passes over it
    // silently, and once it is ticked the click is answered by the message about the missing unit.
    user.click("stredisko");
    EXPECT_NE(user.focus(), "stredisko") << "skipped without a word";
    user.check("povstre").click("stredisko").sees("Středisko lze vybrat").click("OK");
    user.page("Informace o partnerovi");
    // The type is spelled out for the first pair alone; the braces after it take their element
    // type from it.
    for (const auto& [control, message] : {std::pair{"platba", "Typ platby lze vybrat"},
                                           {"kodp", "Účetní skupinu lze vybrat"},
                                           {"dphkod", "Kód DPH lze vybrat"}})
        user.click(control).sees(message).click("OK");
}

// The rows prepared here each serve one step below: a second accounting unit to change to, an
// account that belongs to another unit, and an order unit whose bank data the invoice unit is to
// take over.
TEST_F(Units, TheFieldsFollowEachOther) {
    openTable(syjedn::table).insert({{syjedn::modul, "UC"}, {syjedn::jednno, "02"}});
    createUnitTables(firm.database(), "UC", "02");
    // Bound to unit 09 of FV, so the editor of unit 01 must refuse it although the module is the
    // same.
    openTable(uctype::table)
        .insert(
            {{uctype::ucetno, "311900"}, {uctype::md, true}, {uctype::modul, "FV"}, {uctype::jednno, "09"}});
    // The values 19 and "Naše banka" appear nowhere else in this test, so finding them in the
    // saved invoice unit shows that they came from here.
    openTable(syjedn::table)
        .insert({{syjedn::modul, "OP"},
                 {syjedn::jednno, "02"},
                 {syjedn::ucet2, 19},
                 {syjedn::banazev, "Naše banka"}});
    firm.set("KONTRAKCE", "NENI", {"SY", "JEDN"});

    openList("FV").click("Opravit");
    // Visits the pages before anything is changed and ends on the first, where autocislod is
    // ticked next.
    for (const char* p :
         {"Účetní nastavení", "Finanční informace", "Informace o partnerovi", "Bankovní informace",
          "Skladové informace", "Související informace", "Základní nastavení"})
        user.page(p);
    EXPECT_FALSE(user.isEnabled("jednno"));
    EXPECT_FALSE(user.isEnabled("dident"));
    user.check("autocislod").page("Účetní nastavení").pick("ucno", "01");
    EXPECT_EQ(user.text("ucetno"), "311");
    // The refused account is cleared rather than left standing, so the field is empty after the
    // message and not back at 311.
    user.type("ucetno", "311900").press("TAB").sees("jiné jednotce").click("OK");
    EXPECT_EQ(user.text("ucetno"), "");
    user.pick("stavstr", "Podle směru dokladu").pick("ucno", "02");
    user.page("Související informace").pick("ojednno", "02").click("Uložit");

    const Record saved = unit("FV");
    // Joined text is empty just when both parts are, so one comparison covers the two fields after
    // the change of accounting unit.
    EXPECT_EQ(saved[syjedn::mena] + saved[syjedn::platba], "");
    EXPECT_EQ(saved[syjedn::stavstr], 2);
    EXPECT_EQ(saved[syjedn::ucet2], 19);
    EXPECT_EQ(saved[syjedn::banazev], "Naše banka");
    // The ticked autocislod takes effect once saved: on opening again dident may be entered and
    // autocislod may not, the reverse of the first opening.
    user.click("Opravit");
    EXPECT_TRUE(user.isEnabled("dident"));
    EXPECT_FALSE(user.isEnabled("autocislod"));
    user.click("Skončit");
}

// Another accounting set chosen with the keys forgets what came from the old one while the focus is still in
// the set's field.
TEST_F(Units, AnAccountingSetChosenByKeysForgetsTheOldSetsDefaultsAtOnce) {
    // The second unit needs its row and its tables alike, for the editor reads accounts from the
    // tables of the chosen unit.
    openTable(syjedn::table).insert({{syjedn::modul, "UC"}, {syjedn::jednno, "02"}});
    createUnitTables(firm.database(), "UC", "02");
    openList("FV").click("Opravit").page("Účetní nastavení");
    EXPECT_EQ(user.text("ucetno"), "311");
    // DOWN changes the choice without leaving the field. The focus is checked before the account,
    // so that the clearing cannot be put down to the field being left.
    user.tabTo("ucno").press("DOWN");
    EXPECT_EQ(user.text("ucno"), "02");
    EXPECT_EQ(user.focus(), "ucno");
    EXPECT_EQ(user.text("ucetno"), "") << "the account of the other set goes before the field is left";
}

// The page of the bank's account takes its IBAN and SWIFT too, which the invoices print.
TEST_F(Units, ABanksUnitKeepsItsIbanAndSwiftBesideItsAccount) {
    openList("BA").click("Opravit").page("Bankovní informace");
    // Typed in small letters and stored in capitals. The IBAN goes to the field fob and the SWIFT
    // to platba, which on other modules' pages have another meaning, so the row is read by those
    // names.
    user.type("iban", "cz6508000000192000145399").type("swift", "gibaczpx");
    user.click("Uložit");
    EXPECT_EQ(unit("BA")[syjedn::fob], "CZ6508000000192000145399");
    EXPECT_EQ(unit("BA")[syjedn::platba], "GIBACZPX");
    user.click("Opravit").page("Bankovní informace");
    EXPECT_EQ(user.text("iban"), "CZ6508000000192000145399");
    // The first call closes the editor without saving and the second the list behind it, so that
    // the list of the other module starts afresh.
    user.closeWindow().closeWindow();
    openList("FV").click("Opravit").page("Bankovní informace");
    EXPECT_FALSE(user.isEnabled("iban")) << "an invoice's unit names its bank by the bank's unit";
}

// FOB holds a bank's IBAN on the bank page and the terms of delivery elsewhere; VYRNOFCE names the function
// of an invoice's variable symbol or an order's project on the invoicing page, and of a product's serial
// number on the production page.
TEST_F(Units, EachPageOfAFieldSpeaksForItself) {
    // One question to UnitFields: whether a module uses a field on the page of that number.
    struct Case {
        const char* module;
        const char* field;
        int page;
        bool used;
    };
    // Most rows come in contrasting groups: for BA, FOB is unused on page 9 and used on page 11,
    // while for FV it is used on page 9. The field names are given in both small and capital
    // letters, as the lookup must not depend on case.
    for (const Case& each : std::initializer_list<Case>{{"FV", "FOB", 9, true},
                                                        {"BA", "FOB", 9, false},
                                                        {"BA", "FOB", 11, true},
                                                        {"FV", "vyrnofce", 12, true},
                                                        {"VY", "VYRNOFCE", 12, false},
                                                        {"VY", "VYRNOFCE", 15, true},
                                                        {"BP", "BANO", 11, true},
                                                        {"BP", "BANO", 13, false},
                                                        {"ZV", "BANO", 13, true}}) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(each.module, each.field).arg(each.page).toStdString());
        EXPECT_EQ(UnitFields(each.module).uses(each.field, each.page), each.used);
    }
    // Without a page the question covers the field wherever it stands, so BA answers yes even
    // though its page 9 answers no.
    EXPECT_TRUE(UnitFields("BA").uses("fob"));
    EXPECT_THAT(UnitFields("BA").names(), testing::AllOf(Contains("VYPNO"), Contains("FOB")));
    // An unknown module yields an empty list of names and no failure.
    EXPECT_THAT(UnitFields("QQ").names(), testing::IsEmpty());
}

// A bank's IBAN stays out of the terms of delivery, and each meaning of a field shared by two pages has its
// own control, of which a module gets the one that it means.
TEST_F(Units, AFieldOnTwoPagesIsSetWhereItsModuleMeansIt) {
    // The controls fob and platba of the partner page are disabled for a bank, whose IBAN and
    // SWIFT share those fields; an entry here would overwrite them.
    openList("BA").click("Opravit").page("Informace o partnerovi");
    EXPECT_FALSE(user.isEnabled("fob"));
    EXPECT_FALSE(user.isEnabled("platba"));
    user.page("Související informace");
    EXPECT_FALSE(user.isEnabled("import")) << "a bank's format of statements stands on its bank page";
    user.page("Bankovní informace");
    EXPECT_TRUE(user.isEnabled("import"));
    EXPECT_FALSE(user.isEnabled("bano")) << "a bank's unit names no default bank";
    user.closeWindow().closeWindow();

    openList("VY").click("Opravit").page("Související informace");
    EXPECT_FALSE(user.isEnabled("editvyrno"));
    EXPECT_FALSE(user.isEnabled("vyrnofce"));
    user.page("Výrobní informace");
    EXPECT_TRUE(user.isEnabled("editvyrno"));
    // The control of the production page writes the same field vyrnofce that the invoicing page
    // uses for other modules.
    user.type("vyrnofce", "VCZPOLOZKY").click("Uložit");
    EXPECT_EQ(unit("VY")[syjedn::vyrnofce], "VCZPOLOZKY");
}

// Each of these fields is read by the documents or windows of its module, so its administrator must be able
// to set it where its neighbours are.
TEST_F(Units, TheEditorSetsEveryFieldThatItsModuleReads) {
    // Which of the user's actions fills the control: choosing from a list, typing, or ticking a
    // box.
    enum How { Pick, Type, Tick };
    struct Case {
        const char* module;
        const char* page;
        const char* control;
        How how;
        const char* typed;
        // What the field must hold afterwards, which can differ from what was typed: "14" becomes
        // the number 14 and "vszcdokl" is stored in capitals, while cena keeps "3" as text.
        Value stored;
    };
    // The rows share one firm and run in order, so a row may build on an earlier one: for ZV the
    // bank module is saved first, and the bank's unit is then picked from that module. The same
    // holds for any row added between them.
    const auto cases = std::initializer_list<Case>{
        {"FV", "Související informace", "vyrnofce", Type, "vszcdokl", "VSZCDOKL"},
        {"SZ", "Informace o partnerovi", "dobavyr", Type, "14", 14},
        {"RE", "Informace o partnerovi", "dobavyr", Type, "10", 10},
        {"VY", "Výrobní informace", "loknovad", Pick, "01", "01"},
        {"VY", "Výrobní informace", "dobavyr", Type, "5", 5},
        {"UD", "Související informace", "import", Type, "UDIMPX", "UDIMPX"},
        {"ZV", "Související informace", "bamodul", Pick, "BA", "BA"},
        {"ZV", "Související informace", "bano", Pick, "01", "01"}, // a unit of the bank module chosen
        {"BP", "Bankovní informace", "bano", Pick, "EU", "EU"},
        {"SK", "Základní nastavení", "doktisk", Tick, "", true},
        {"SK", "Informace o partnerovi", "cena", Type, "3", "3"},
        {"LS", "Informace o partnerovi", "spllen", Type, "21", 21},
        {"LS", "Související informace", "bamodul", Pick, "BA", "BA"},
        {"DM", "Základní nastavení", "nazev", Type, "Drobný majetek dílny", "Drobný majetek dílny"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(each.module, each.control).toStdString());
        // A module of no kind, such as DM, is reached only from the administration of units.
        user.choose("Správa", "Správa jednotek").pick("modul", each.module).click("Opravit").page(each.page);
        // A tick has no text to enter, so its typed value is left empty and is not read.
        if (each.how == Tick)
            user.check(each.control);
        else if (each.how == Pick)
            user.pick(each.control, each.typed);
        else
            user.type(each.control, each.typed);
        user.click("Uložit");
        // The control has the name of its field, so one name serves to fill the window and to read
        // the row.
        EXPECT_EQ(unit(each.module).value(each.control), each.stored);
        user.closeWindow();
    }
}

TEST_F(Units, EveryShippedUnitCanBeWalkedThroughAndSaved) {
    user.choose("Správa", "Správa jednotek");
    for (const Record& row : openTable(syjedn::table).all().records()) {
        SCOPED_TRACE(row[syjedn::modul].toStdString());
        user.pick("modul", row[syjedn::modul]).click("Opravit");
        // For the stock unit every control that can be entered is validated as well, because
        // saving alone would not show which one refuses its shipped value; the control's name is
        // printed on failure.
        if (row[syjedn::modul] == u"SK")
            user.start([] {
                for (Control* each : Window::active()->content().all()) {
                    if (each->takesFocus() && each->canEnter()) {
                        EXPECT_TRUE(each->validate()) << each->name();
                    }
                }
            });
        user.click("Uložit");
        // A refused save leaves the editor in front. The test stops there, since the next pick
        // would be made in the wrong window.
        ASSERT_EQ(user.title(), "Správa jednotek");
    }
}

TEST_F(Units, TheAdministrationWindowKeepsAnEditorForEachUnit) {
    user.choose("Správa", "Správa jednotek").pick("modul", "PO").click("Nová jednotka");
    EXPECT_EQ(user.title(), "PO - Pokladna : Nová jednotka");
    // The second click on the new unit returns to the editor already open. That leaves three
    // windows: the administration, the new unit and unit 01, whose window is named by module and
    // number.
    user.switchTo("Správa jednotek").click("Nová jednotka").switchTo("Správa jednotek").click("Opravit");
    EXPECT_TRUE(Window::named("g_PO01"));
    EXPECT_EQ(user.windows().size(), 3);
    // The new unit is saved while the editor of unit 01 is still open, and the list must show it
    // on return.
    user.switchTo("Nová jednotka")
        .type("jednno", "02")
        .type("wdno", "1")
        .click("Uložit")
        .switchTo("Správa jednotek");
    EXPECT_THAT(user.column("jednotky", "Jednotka"), ElementsAre("01", "02"));
}

TEST_F(Units, WithoutTheRightOrFromAModuleAUnitIsOnlyShown) {
    // With the rights to edit and insert taken away, the button for a new unit is hidden and the
    // editing button gives way to one for the detail.
    firm.set("EDIT", false, {"SY", "JEDN"});
    firm.set("INS", false, {"SY", "JEDN"});
    user.choose("Správa", "Správa jednotek").pick("modul", "BA");
    EXPECT_FALSE(user.isVisible("nova"));
    user.click("Detail");
    // Either way of barring entry will do, a read-only field or a disabled one.
    EXPECT_TRUE(user.isReadOnly("nazev") || !user.isEnabled("nazev"));
    user.click("Zavřít").click("Zavřít");

    makeCurrent(firm.unit("FV"));
    // Started twice on purpose: the second start must bring up the same window and not add
    // another.
    user.start(STAVJEDN).start(STAVJEDN);
    EXPECT_THAT(user.windows(), ElementsAre("FV - Faktury vydané : 01 - Faktury vydané"));
    EXPECT_TRUE(Window::named("FV01stav"));
    EXPECT_FALSE(user.isVisible("command2"));
}

// Who may neither edit nor look at units sees no detail button and opens none from the grid; who may look
// gets the unit read-only, without its lock.
TEST_F(Units, TheDetailOfAUnitNeedsTheRightToLook) {
    firm.set("EDIT", false, {"SY", "JEDN"});
    firm.set("LOOK", false, {"SY", "JEDN"});
    user.choose("Správa", "Správa jednotek").pick("modul", "FV");
    EXPECT_FALSE(user.isVisible("detail"));
    // ENTER on a row is a second way to the detail, so hiding the button is not enough; the list
    // of windows shows that nothing opened.
    user.pickRow("jednotky", 0).press("ENTER");
    EXPECT_THAT(user.windows(), ElementsAre("Správa jednotek"));
    user.click("Zavřít");

    firm.set("LOOK", true, {"SY", "JEDN"});
    user.choose("Správa", "Správa jednotek").pick("modul", "FV").click("Detail");
    EXPECT_TRUE(user.isReadOnly("nazev") || !user.isEnabled("nazev"));
    // The unit's ajmeno would hold the name of whoever locked it; empty while the detail is open,
    // it shows that looking takes no lock.
    EXPECT_EQ(unit("FV")[syjedn::ajmeno], "");
}

TEST_F(Units, OnlyMissingTablesThatHaveATemplateAreCreated) {
    Database& data = firm.database();
    // A registered table without a template: it must be passed over without stopping the creation
    // of the others.
    openTable(sysprs::table)
        .insert({{sysprs::modul, "SK"}, {sysprs::prefix, "AA"}, {sysprs::soubor, "NENI"}});
    // Puts a table of quite another structure under a name that the new unit needs. If SUBOBOR is
    // still there afterwards, the existing table was kept and not replaced.
    data.create(data.definition("OBOBOR01").named("SKJELO02"));
    createUnitTables(data, "SK", "02");
    EXPECT_FALSE(data.has("AANENI02"));
    EXPECT_TRUE(data.open("SKJELO02").has("SUBOBOR"));
    EXPECT_EQ(data.open("SKKUSY02", "mjedn").rowCount(), 0);
}

// The tables of a new unit are its module's registered ones, empty and as the templates define them; one
// whose template is not installed is left out.
TEST_F(Units, ANewUnitSavedFromTheEditorGetsItsModulesTablesAsTheTemplatesHaveThem) {
    openTable(sysprs::table)
        .insert({{sysprs::modul, "FV"}, {sysprs::prefix, "ZZ"}, {sysprs::soubor, "NENI"}});
    openList("FV").click("Nový");
    user.type("jednno", "2").type("wdno", "1").type("nazev", "Export").click("Uložit");

    Database& data = firm.database();
    Database& templates = Database::at(templateFolder);
    int made = 0;
    // The cursor is declared in the head of the loop so that it lives as long as the records read
    // through it.
    for (Cursor tables = openTable(sysprs::table); const Record& table : tables.all()) {
        // A table's name is prefix, file and unit number, so ZZ and NENI make ZZNENI02 for unit
        // 02, and the template is the one that ends in 01.
        const QString stem = table[sysprs::prefix] + table[sysprs::soubor];
        if (table[sysprs::modul] != u"FV" || !templates.has(stem + "01"))
            continue;
        ASSERT_TRUE(data.has(stem + "02")) << stem.toStdString();
        // The template's definition is renamed before the comparison, as the two would otherwise
        // differ by name even with the same fields.
        EXPECT_EQ(data.definition(stem + "02"), templates.definition(stem + "01").named(stem + "02"));
        EXPECT_EQ(data.open(stem + "02").rowCount(), 0);
        ++made;
    }
    // Guards against passing for nothing: if the condition above skipped every row, none of the
    // checks in the loop would have run.
    EXPECT_GT(made, 0);
    EXPECT_FALSE(data.has("ZZNENI02"));
}

using SmallEditors = CodeListsTest;

TEST_F(SmallEditors, CheckTheirKeys) {
    user.choose("Číselníky", "Obchodní", "Obory činnosti").click("Nový");
    user.click("Uložit").sees("Není vyplněn kód").click("OK").type("obor", "STAVBY").click("Uložit");
    EXPECT_THAT(user.column("polozky", "Obor"), ElementsAre("STAVBY"));

    // Group 2 already has its constants, so the new row is refused, and leaving the editor then
    // warns that the input is not saved. The existing first row is changed instead.
    user.choose("Číselníky", "Účetní", "Odpisové konstanty")
        .click("Nový")
        .pick("skupina", "2. odpisová skupina");
    user.click("Uložit").sees("již existuje").click("OK").click("Skončit").sees("nejsou uloženy").click("OK");
    user.pickRow("polozky", 0).click("Opravit").type("roprv", "30");
    user.click("Uložit");
    // A newly opened cursor stands on the first row in the order of skupina, the row that was
    // edited in the list.
    EXPECT_EQ(openTable(ucmkon::table, "skupina")[ucmkon::roprv], 30);
}

TEST_F(SmallEditors, TypeAndPackagingCodesAreUniqueAndKeepTheirInput) {
    // One list: the menu path to it, the title of its editor, the control that holds the code and
    // the column where the list shows it.
    struct Case {
        QStringList prompts;
        QString title, key, header;
    };
    const std::vector<Case> lists{
        {{"Obchodní", "Typy kontaktů"}, "Utčení typu", "typ", "Typ"},
        {{"Obchodní", "Typy adres"}, "Utčení typu", "typ", "Typ"},
        {{"Skladové", "Druhy obalů"}, "Definice obalu", "obalkod", "Kód obalu"},
        {{"Skladové", "Druhy dopravy"}, "Definice položky číselníku typu dopravy", "doprava", "Doprava"},
        {{"Skladové", "Lokace výkonů"}, "Definice lokace výkonu", "lokace", "Lokace"},
    };
    for (const auto& [prompts, title, key, header] : lists) {
        SCOPED_TRACE(prompts.join(" / ").toStdString());
        user.choosePath(QStringList{"Číselníky"} + prompts).click("Nový");
        EXPECT_EQ(user.title(), title);
        // The refused save keeps the description, so the next line has to supply just the code.
        user.type("popis", "První").click("Uložit").sees("Není vyplněn").click("OK");
        user.type(key, "A1").click("Uložit");
        user.click("Nový")
            .type(key, "A1")
            .type("popis", "Druhý")
            .click("Uložit")
            .sees("již existuje")
            .click("OK");
        EXPECT_EQ(user.title(), title) << "a refused row stays open";
        // A new code alone makes the refused row acceptable; nothing else is typed again.
        user.type(key, "A2").click("Uložit");
        const QStringList codes = user.column("polozky", header);
        // Counted one by one so that other rows in the list do no harm. A single A1 shows that the
        // refused duplicate was not written.
        EXPECT_EQ(codes.count("A1"), 1);
        EXPECT_EQ(codes.count("A2"), 1);
        // Saving a row unchanged finds its own code in the table, which must not count as a
        // duplicate; the title of the list shows that the editor closed.
        user.pickRow("polozky", 0).click("Opravit").click("Uložit");
        EXPECT_EQ(user.title(), prompts.last()) << "its own code is no duplicate";
        user.closeWindow();
    }
}

TEST_F(SmallEditors, AVatStatementLineNeedsItsStatementAndStaysWithinIt) {
    Cursor statements = openTable(ucvdph::table, "vykazdph");
    // The two limits lie on either side of the tested line: 41 is too many for 40 and well within
    // 400.
    statements.insert({{ucvdph::vykazdph, "KRATKY"}, {ucvdph::maxr, 40}});
    statements.insert({{ucvdph::vykazdph, "DLOUHY"}, {ucvdph::maxr, 400}});
    user.choose("Číselníky", "Účetní", "Řádky výkazů DPH").click("Nový");
    EXPECT_EQ(user.text("radek"), "1");
    user.click("Uložit").sees("Není vyplněn").click("OK");
    EXPECT_EQ(user.focus(), "vykazdph");
    user.type("vykazdph", "KRATKY").type("radek", "41").press("TAB");
    EXPECT_EQ(user.focus(), "radek") << "beyond the statement's lines";
    user.type("radek", "40")
        .type("vykazdph", "DLOUHY")
        .type("radek", "41")
        .press("TAB")
        .type("sloupec", "3")
        .click("Uložit");
    EXPECT_EQ(openTable(ucvdpp::table, "vykazdph")[ucvdpp::radek], 41);
}

// Accounts bound to a module: of the stock only in the stock account; in the others only for a payment group.
TEST_F(SmallEditors, EachAccountOfALinkOffersItsSideAndOnlyTheModuleBoundAccountsItMayHave) {
    // Two free accounts, one marked md and one dal, and two bound to modules, again one of each.
    // Every field's offer can then be told from which of the four it contains.
    Cursor accounts = openTable(uctype::table);
    accounts.insert({{uctype::ucetno, "991"}, {uctype::md, true}});
    accounts.insert({{uctype::ucetno, "992"}, {uctype::dal, true}});
    accounts.insert({{uctype::ucetno, "993"}, {uctype::md, true}, {uctype::modul, "FV"}});
    accounts.insert({{uctype::ucetno, "994"}, {uctype::dal, true}, {uctype::modul, "SK"}});
    user.choose("Číselníky", "Účetní", "Předkontace").click("Opravit");
    // Opens the field's list and keeps the accounts beginning with 99, joined in the order shown,
    // so that shipped accounts do not enter the comparison.
    const auto offered = [&](const QString& field) {
        QStringList ours;
        user.click(field);
        for (const QStringList& row : user.rows(field)) {
            if (!row.isEmpty() && row[0].startsWith("99"))
                ours << row[0];
        }
        return ours.join(u',');
    };
    // The stock account takes both sides and the account bound to SK, but not 993, which is bound
    // to FV. The others take one side and no bound account.
    const std::pair<const char*, const char*> cases[]{
        {"ucetskl", "991,992,994"}, {"ucetdpr", "992"}, {"ucetotrz", "991"},
        {"ucetocpo", "992"},        {"ucetcpo", "991"}, {"ucettrz", "992"},
    };
    for (const auto& [field, accountsOffered] : cases)
        EXPECT_EQ(offered(field), accountsOffered) << field;

    const Cursor link = openTable(ucprkd::table, "kodzp");
    Cursor groups = openTable(uckodz::table, "kodz");
    // Without this check a failed search would let the update below go to a row that is not the
    // link's group.
    ASSERT_TRUE(groups.seek(link[ucprkd::kodz]));
    // The editor stays open across this change, so the second round also shows that the offers
    // follow the group's present state.
    groups.update({{uckodz::uhrada, true}});
    // The payment mark adds 993 to ucetotrz and 994 to ucetocpo, each on its own side; ucetdpr and
    // ucetskl offer the same as before.
    const std::pair<const char*, const char*> ofAPaymentGroup[]{
        {"ucetotrz", "991,993"}, {"ucetocpo", "992,994"}, {"ucetdpr", "992"}, {"ucetskl", "991,992,994"}};
    for (const auto& [field, accountsOffered] : ofAPaymentGroup)
        EXPECT_EQ(offered(field), accountsOffered) << field << " of a payment group";
}

TEST_F(SmallEditors, OnlyAPaymentGroupMayUseBoundAccounts) {
    openTable(uctype::table).insert({{uctype::ucetno, "999"}, {uctype::md, true}, {uctype::modul, "FV"}});
    const Cursor link = openTable(ucprkd::table, "kodzp");
    user.choose("Číselníky", "Účetní", "Předkontace");
    user.click("Opravit");
    // The refusal shows in the focus, which stays in the field after TAB. ESC then drops the entry
    // so that another account can be typed.
    user.type("ucetcpo", "999").press("TAB");
    EXPECT_EQ(user.focus(), "ucetcpo");
    user.press("ESC").type("ucetcpo", "518").click("Uložit");
    EXPECT_EQ(link[ucprkd::ucetdpo], "518");

    Cursor groups = openTable(uckodz::table, "kodz");
    groups.seek(link[ucprkd::kodz]);
    groups.update({{uckodz::uhrada, true}});
    // The same account 999 that was refused above is accepted now that the group is marked as one
    // of payment.
    user.click("Opravit").type("ucetcpo", "999").type("ucetdpo", "501").click("Uložit");
    EXPECT_EQ(link[ucprkd::ucetcpo], "999");
}

} // namespace
} // namespace tavelorn
