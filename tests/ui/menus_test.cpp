/*
 * Builds menus from rows of the sypopu table and checks what the user sees, can choose and can
 * press, then the commands behind them: the data flag, the list of windows and the copying of
 * records. A test writes its rows first, then builds the bar with GENMENU; PRISMENU later applies
 * the access conditions again to the bar already built. Entries mostly call NOTE, which leaves its
 * argument in result, so an empty result means that nothing ran.
 */
#include "ui/menus/menus.h"

#include "handles/sypopu.h"
#include "platform/forms/menu.h"
#include "ui/menus/built_commands.h"
#include "ui/menus/record_clipboard.h"
#include "ui_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct Menus : UiTest {
    // The tests fill these by position, so their order matters: text, command, access condition,
    // key and the type of the submenu.
    struct MenuRow {
        QString prtext, vykonej, pristup, hotkey, relpop;
    };

    Menus() {
        registry().routine("NOTE", [this](const Value& value) { result = value; });
    }

    // Rows are numbered upwards from position in the order given. A popup whose first row is its
    // head starts at 0, the others at 1.
    static void rows(const QString& type, std::vector<MenuRow> list, int position = 1) {
        Cursor table = openTable(sypopu::table);
        for (const MenuRow& row : list) {
            table.insert({{sypopu::typ, type},
                          {sypopu::poradi, position++},
                          {sypopu::prtext, row.prtext},
                          {sypopu::vykonej, row.vykonej},
                          {sypopu::pristup, row.pristup},
                          {sypopu::hotkey, row.hotkey},
                          {sypopu::relpop, row.relpop}});
        }
    }

    void buildBar() {
        // The blank after TBAR is deliberate: the menu is still named gm_TBAR, and the rows of
        // TBARX must not slip in as if they began with the same type.
        user.start([] { GENMENU("TBAR ", {.bar = true}); });
    }
};

TEST_F(Menus, ShowOnlyWhatIsBuilt) {
    // Prázdná gets no pad because nothing in TNIC can be built: one row has no command and the
    // other needs a class that does not exist.
    rows("TBAR", {{.prtext = "Práce", .relpop = "TPRACE"}, {.prtext = "Prázdná", .relpop = "TNIC"}});
    rows("TBARX", {{"Cizí", "NOTE(0)"}});
    rows("TPRACE", {{"\\-"},
                    {"Hotová", "DO NOTE WITH 1"},
                    {"\\-"},
                    {"Bez rutiny", "NIKDE()"},
                    {"\\-"},
                    {"Zakázaná", "NOTE(2)", ".F."},
                    {.prtext = "Do sebe", .relpop = "TPRACE"},
                    {.prtext = "Níže", .relpop = "TNIZE"},
                    {"\\-"},
                    {"Bez práva", "NOTE(3)", "NIKDE()"}});
    rows("TNIZE", {{"Dole", "NOTE(4)"}, {"Kopírovat", "#COPY"}});
    rows("TNIC", {{"Nadpis"}, {"Bez třídy", "showWindow('nikde')"}});
    buildBar();

    EXPECT_EQ(session().gaktmenu, "gm_TBAR");
    EXPECT_THAT(user.menu(), ElementsAre("Práce"));
    // Rows with an unknown routine, an access condition that cannot be evaluated or a submenu
    // leading back to itself are left out, while .F. only disables. Separators at either end go,
    // and the two around Bez rutiny become one.
    EXPECT_THAT(user.menu("Práce"), ElementsAre("Hotová", "-", "(Zakázaná)", "Níže"));
    user.choose("Práce", "Níže", "Dole");
    EXPECT_EQ(result, Value(4));
}

// The answer is in capitals whatever the command's case. A class known to the registry, such as
// seznam, is not reported, and GENCISL, stavzb and GENMODUL count with the classes they open
// though the command does not name them.
TEST_F(Menus, KnowWhichClassesACommandNeeds) {
    pretendClass("seznam");
    const std::pair<QString, QStringList> cases[]{
        {"Konec", {}},
        {"okno.tisk()", {}},
        {"RELEASE x", {}},
        {"GENCISLCLAS('seznam', 'SKKUSY')", {}},
        {"DO GENCISLCLAS WITH 'seznam', 'SKKUSY', '', 0, 'kod', 'editor'", {"EDITOR"}},
        {"=GENCISL('SKKUSY')", {"SYCISL"}},
        {"do stavzb", {"STAV"}},
        {"GENMODUL('FV')", {"EVSUMODUL"}},
        {"x = CREATEOBJECT('nikde')", {"NIKDE"}},
    };
    for (const auto& [command, missing] : cases)
        EXPECT_EQ(missingNames(command), missing) << command;
}

TEST_F(Menus, BindKeysOnlyWhileTheyAreAllowed) {
    const Scope lent{{"povoleno", true}};
    rows("TBAR", {{.prtext = "Práce", .relpop = "TPRACE"}});
    rows("TPRACE", {{"Zkratka", "NOTE(1)", "povoleno", "CTRL+F5"}, {"Všude", "NOTE(2)", "povoleno", "#F7"}});
    buildBar();
    // Only the key written with # is shown beside the text, and without that sign.
    EXPECT_THAT(user.menu("Práce"), ElementsAre("Zkratka", "Všude  (F7)"));
    user.press("CTRL+F5");
    EXPECT_EQ(result, Value(1));
    user.press("F7");
    EXPECT_EQ(result, Value(2));

    // The F7 above left 2 here, so it is cleared to show that neither key works once povoleno is
    // false.
    result = {};
    variables::assign("povoleno", false);
    user.start([] { PRISMENU("TBAR ", true); }).press("CTRL+F5", "F7");
    EXPECT_EQ(result, Value());
}

TEST_F(Menus, APopupHasItsTitleAndSeesWhatIsLent) {
    const Scope lent{{"doklad", "FV01"}};
    rows("TESTAKCE9", {{"'Doklad ' + doklad"}, {"Ukaž", "NOTE(doklad)"}}, 0);
    user.start([] { showPopup("TESTAKCE9"); }).choose("Ukaž");
    EXPECT_EQ(result, Value("FV01"));

    const QString name = GENMENU("TESTAKCE9");
    variables::assign("doklad", "FV02");
    GENMENU("TESTAKCE9", {.obnov = true});
    // The head's text is a formula worked out at the first build: with obnov the title stays at
    // FV01 although doklad is now FV02.
    EXPECT_EQ(findMenu(name)->title, "Doklad FV01");
    // The head takes number 1, so the first entry is 2.
    EXPECT_EQ(findMenu(name)->entries().begin()->first, 2);
    EXPECT_FALSE(hasPopup("TNIC"));
}

TEST_F(Menus, APopupWithoutAHeadNumbersFromOneAndADisabledEntryHasNoKey) {
    rows("TBAR", {{.prtext = "Práce", .relpop = "TBEZ"}});
    rows("TBEZ", {{"První", "NOTE(1)", "", "CTRL+F6"},
                  {"Zakázaná", "NOTE(2)", ".F.", "CTRL+F7"},
                  {"Všude zakázaná", "NOTE(3)", ".F.", "#F8"}});
    buildBar();
    EXPECT_EQ(findMenu("g_TBEZ")->title, "");
    EXPECT_EQ(findMenu("g_TBEZ")->entries().begin()->first, 1);
    EXPECT_THAT(user.menu("Práce"), ElementsAre("První", "(Zakázaná)", "(Všude zakázaná)"));
    // The keys of the disabled entries go first, while result is still empty; CTRL+F6 then proves
    // that keys do work in this menu.
    user.press("CTRL+F7", "F8");
    EXPECT_EQ(result, Value());
    user.press("CTRL+F6");
    EXPECT_EQ(result, Value(1));
}

TEST_F(Menus, APadOfTheBarFollowsItsAccessWhenTheBarIsBuiltAndWhenAccessIsAppliedAgain) {
    const Scope lent{{"povoleno", false}};
    rows("TBAR", {{.prtext = "Práce", .pristup = "povoleno", .relpop = "TPRACE"},
                  {.prtext = "Jiná", .relpop = "TJINA"}});
    rows("TPRACE", {{"Hotová", "NOTE(1)", "povoleno"}});
    rows("TJINA", {{"Tady", "NOTE(2)"}});
    buildBar();
    EXPECT_THAT(user.menu(), ElementsAre("(Práce)", "Jiná"));
    EXPECT_THROW(user.choose("Práce", "Hotová"), UserFailure);

    variables::assign("povoleno", true);
    // Both the pad and its entry depend on povoleno, and PRISMENU has to open both, or Hotová
    // could not be reached.
    user.start([] { PRISMENU("TBAR ", true); });
    EXPECT_THAT(user.menu(), ElementsAre("Práce", "Jiná"));
    user.choose("Práce", "Hotová");
    EXPECT_EQ(result, Value(1)) << "the pad and its entry both allowed again";
}

TEST_F(Menus, ACommandSwitchesTheDataFlagAndRefreshesTheDataToolbar) {
    session().gsydata = false;
    const int before = application.refreshes;
    runCommand("zmensd()");
    EXPECT_TRUE(session().gsydata);
    EXPECT_EQ(application.refreshes, before + 1);
    runCommand("zmensd()");
    EXPECT_FALSE(session().gsydata);
}

TEST_F(Menus, ListTheOpenWindows) {
    rows("TBAR", {{.prtext = "Okna", .relpop = "OKNO"}});
    // Clears the rows that the table already holds for OKNO; each removal lets the next seek find
    // another until none is left.
    for (Cursor shipped = openTable(sypopu::table, "popup"); shipped.seek(Prefix{"OKNO"});)
        shipped.remove();
    rows("OKNO", {{"Další", "NOTE(1)"}});
    buildBar();
    open("První");
    open("Druhé");
    open("Třetí");
    user.choose("Okna", "Druhé").closeWindow();
    // The number goes on from the highest, 3, and does not reuse the 2 freed by Druhé.
    EXPECT_EQ(open("Čtvrté")->winpor(), 4);

    buildBar();
    EXPECT_THAT(user.menu("Okna"), ElementsAre("Další", "-", "První", "✓ Čtvrté", "Třetí"));
    user.closeWindow().closeWindow().closeWindow();
    // With no window open, the separator goes too.
    EXPECT_THAT(user.menu("Okna"), ElementsAre("Další"));
}

TEST_F(Menus, CopyARecordFromOneWindowToAnother) {
    const auto editor = [this](const QString& name, const Changes& values) {
        const auto window = open(name, name);
        window->record() = openTable(sypopu::table).newRecord().set(values);
        // The data object points into the window's own record. TYP is its key, pasted only under
        // the right KOPYKLIC, and RELPOP keeps the target's value.
        window->datovyobjekt = {.record = &window->record(), .klic = {"TYP"}, .kept = {"RELPOP"}};
        return window;
    };
    open("Bez dat", "bezdat");
    EXPECT_FALSE(PRISDBVETU());
    bool offered = false;
    application.systemtool.method("obnov", [&] { offered = PRISDBVETU(); });

    const auto from = editor("zdroj", {{sypopu::typ, "A"}, {sypopu::nrrec, 1}, {sypopu::relpop, "R"}});
    user.start([] { Window::named("bezdat")->show(); }).start([&] { from->show(); });
    EXPECT_TRUE(offered) << "the data menu follows a window without a list too";
    NACTIDBVETU();
    // Written after the copy was taken, yet the paste below brings it: the source's record is read
    // as it stands then.
    from->record().set(sypopu::popis, "dopsáno");
    const auto to = editor("cil", {{sypopu::typ, "B"}, {sypopu::nrrec, 2}});
    Record expected = to->record();
    NAPLNDBVETU();
    EXPECT_EQ(to->record(), expected.set(sypopu::popis, "dopsáno"));

    firm.set("KOPYKLIC", true, {"SY"});
    NAPLNDBVETU();
    // Builds on the first expectation, as set changes expected itself. With KOPYKLIC the key
    // becomes A, while nrrec stays 2 and relpop blank.
    EXPECT_EQ(to->record(), expected.set(sypopu::typ, "A"));
    user.closeWindow().closeWindow().closeWindow();
    EXPECT_FALSE(offered);
}

} // namespace
} // namespace tavelorn
