/*
 * Drives the lists and editors of statements, their account links and sums, and financial analyses
 * through a simulated user, then reads the tables back to see what a save stored. openList goes
 * through the menu to a list, and the tests click on from there to the editor above it, so leaving
 * an open editor for the menu takes two closes. Rows that a test needs beforehand are inserted
 * straight into the tables. Range checks run when TAB leaves a field, so limits are tried without
 * a save.
 */
#include "accounting/module.h"
#include "handles/ucfanl.h"
#include "handles/ucfapl.h"
#include "handles/ucvyka.h"
#include "handles/ucvypo.h"
#include "handles/ucvysu.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct StatementEditors : EditorsTest {
    StatementEditors() : EditorsTest(registerAccounting) {}

    User& openList(const QString& prompt) { return user.choose("Číselníky", "Účetní", prompt); }
    /// A statement of this size, as if typed earlier.
    void statement(const QString& code, int rows, int columns) {
        // The sizes given here become the limits that the link and sum editors quote: with 20
        // rows, row 21 is refused with a range of 1 to 20.
        openTable(ucvyka::table, "vykaz")
            .insert({{ucvyka::vykaz, code}, {ucvyka::maxr, rows}, {ucvyka::maxs, columns}});
    }
};

TEST_F(StatementEditors, EachOpensFromTheMenu) {
    const QList<std::pair<QString, QString>> editors{
        {"Účetní výkazy", "Definice účetního výkazu"},
        {"Vazby výkazů na účty", "Definice vazby výkazu na účet"},
        {"Součty účetních výkazů", "Součty účetního výkazu"},
        {"Finanční analýzy", "Definice finanční analýzy"},
        {"Položky finančních analýz", "Položka finanční analýzy"},
    };
    for (const auto& [prompt, editor] : editors) {
        openList(prompt).click("Nový");
        EXPECT_EQ(user.title(), editor) << prompt.toStdString();
        // The first close takes the editor and the second its list, so the next prompt is chosen
        // from the menu again.
        user.closeWindow().closeWindow();
    }
}

TEST_F(StatementEditors, EachListHasARightToAddOfItsOwn) {
    const QList<std::pair<QString, QString>> lists{
        {"Účetní výkazy", "VYKA"},
        {"Vazby výkazů na účty", "VYPO"},
        {"Součty účetních výkazů", "VYSU"},
        {"Finanční analýzy", "FANL"},
        {"Položky finančních analýz", "FAPL"},
    };
    for (const auto& [prompt, list] : lists) {
        for (const bool may : {false, true}) {
            firm.set("INS", may, {"UC", list});
            // Both settings are tried on a freshly opened list, so a button that ignored the right
            // would fail one of the two turns.
            EXPECT_EQ(openList(prompt).isVisible("Nový"), may) << prompt.toStdString();
            user.closeWindow();
        }
    }
}

TEST_F(StatementEditors, AStatementNeedsACodeOfItsOwnAndKeepsIt) {
    // No row is picked, so Opravit opens the one that the list starts on.
    openList("Účetní výkazy").click("Opravit");
    EXPECT_EQ(user.text("vykaz"), "ROZVAHA") << "a new firm has its balance sheet";
    EXPECT_FALSE(user.isEnabled("vykaz"));
    user.closeWindow();

    user.click("Nový").type("popis", "Rozvaha zkrácená").click("Uložit").sees("Není vyplněn").click("OK");
    // Lower case does not get round the duplicate check: rozvaha meets the existing ROZVAHA, and
    // rozvzkr is found below as ROZVZKR.
    user.type("vykaz", "rozvaha").click("Uložit").sees("již existuje").click("OK");
    user.type("vykaz", "rozvzkr").type("maxr", "30").type("maxs", "4").pick("zaokr", "1 000").click("Uložit");

    Cursor statements = openTable(ucvyka::table, "vykaz");
    ASSERT_TRUE(statements.seek("ROZVZKR"));
    EXPECT_EQ(statements[ucvyka::maxs], 4);
    // The rounding is kept as decimal places, so thousands are -3, from which StatementRun takes
    // the unit 10 to the power of 3.
    EXPECT_EQ(statements[ucvyka::zaokr], -3);
}

TEST_F(StatementEditors, ALinkStartsAsAClosingBalanceAddedToTheFirstCell) {
    statement("MALY", 20, 2);
    Cursor links = openTable(ucvypo::table, "vykaz");
    // Cell and treatment are left out, to give the later Opravit a row that lacks them.
    links.insert({{ucvypo::vykaz, "MALY"}, {ucvypo::ucetno, "311"}});

    openList("Vazby výkazů na účty").click("Nový");
    EXPECT_EQ(user.text("radek"), "1");
    EXPECT_EQ(user.text("sloupec"), "1");
    EXPECT_EQ(user.text("typcastky"), "Součet ( Má dáti - Dal )");
    EXPECT_EQ(user.text("typsouctu"), "Konečný stav");
    EXPECT_EQ(user.text("typzprac"), "Přičíst vždy");
    EXPECT_FALSE(user.isEnabled("korekce"));
    user.closeWindow();

    user.pick("polozky", "311").click("Opravit");
    // The two texts are joined, not added: row 1 and column 1 give 11.
    EXPECT_EQ(user.text("radek") + user.text("sloupec"), "11") << "an older row gets the same";
    EXPECT_EQ(user.text("typsouctu"), "Konečný stav");
    user.closeWindow();
    EXPECT_EQ(user.title(), "Vazby výkazů na účty") << "closed unasked: the defaults are no change";
}

TEST_F(StatementEditors, ALinkStaysWithinItsStatementAndNamesACellOnce) {
    statement("MALY", 20, 2);
    // With no statement picked the limits are a general 100 rows and 10 columns; 101 and 11 are
    // one past the end.
    openList("Vazby výkazů na účty").click("Nový").type("ucetno", "311").type("radek", "101").press("TAB");
    user.sees("od 1 do 100").type("radek", "100").type("sloupec", "11").press("TAB").sees("od 1 do 10");
    user.type("sloupec", "2").click("Uložit").sees("Není vyplněn").click("OK");

    // Picking the statement narrows both ranges to its own 20 rows and 2 columns.
    user.pick("vykaz", "MALY").type("radek", "21").press("TAB").sees("od 1 do 20");
    user.type("radek", "20").type("sloupec", "3").press("TAB").sees("od 1 do 2");
    user.type("sloupec", "2").click("Uložit");

    // Statement, account, row and column identify a link together, so the same four are refused
    // and a change of column makes the row acceptable.
    user.click("Nový").pick("vykaz", "MALY").type("ucetno", "311").type("radek", "20").type("sloupec", "2");
    user.click("Uložit").sees("již existuje").click("OK");
    user.type("sloupec", "1").click("Odečíst vždy").click("Uložit");
    Cursor links = openTable(ucvypo::table, "vykaz");
    EXPECT_EQ(links.startingWith("MALY").count(), 2) << "another column of the same row";
    ASSERT_TRUE(links.seek("MALY", "311", 20, 1));
    // Treatment 4 takes the amount whatever its sign and negates it, as StatementRun counts it.
    EXPECT_EQ(links[ucvypo::typzprac], 4);
}

TEST_F(StatementEditors, ASumRowNeedsItsRowsAndMayRepeat) {
    statement("MALY", 20, 2);
    openList("Součty účetních výkazů").click("Nový");
    EXPECT_EQ(user.text("typzprac"), "Přičíst");
    user.type("sumrad", "20").click("Uložit").sees("Není vyplněn").click("OK");
    user.pick("vykaz", "MALY").type("radek", "21").press("TAB").sees("od 1 do 20");
    // The range starts at 0 here, unlike a link's, because column 0 stands for every column.
    user.type("radek", "5").type("sloupec", "3").press("TAB").sees("od 0 do 2");
    user.type("sloupec", "0").type("sumsl", "0").click("Uložit");
    // The same sum again, with the columns left as the editor offers them: the save must accept
    // the repeat, and the loop expects zeros in both rows.
    user.click("Nový").pick("vykaz", "MALY").type("radek", "5").type("sumrad", "20").click("Uložit");

    int sums = 0;
    for (const Record& sum : openTable(ucvysu::table, "vyur").startingWith("MALY")) {
        // Row 5 into row 20 packs into 5 * 100 + 20 = 520.
        EXPECT_EQ(sum[ucvysu::radek] * 100 + sum[ucvysu::sumrad], 520);
        EXPECT_EQ(sum[ucvysu::sloupec] + sum[ucvysu::sumsl], 0) << "every column into the same one";
        ++sums;
    }
    // Without this count the test would also pass if nothing had been stored.
    EXPECT_EQ(sums, 2);
}

TEST_F(StatementEditors, AnAnalysisIsSavedAsTyped) {
    const int shipped = openTable(ucfanl::table).all().count();
    openList("Finanční analýzy").click("Nový").click("Uložit");
    user.click("Nový").type("analyza", "CASH").type("popis", "Příjmy a výdaje").click("Uložit");
    user.click("Nový").type("analyza", "CASH").click("Uložit");
    // The three are the blank one and CASH twice: neither an empty nor a repeated code stops the
    // save.
    EXPECT_EQ(openTable(ucfanl::table).all().count(), shipped + 3);
}

TEST_F(StatementEditors, AnAnalysisItemWithAnAccountIsDatedByItsKind) {
    openTable(ucfanl::table).insert({{ucfanl::analyza, "CASH"}});
    openList("Položky finančních analýz").click("Nový");
    EXPECT_EQ(user.text("stavstr"), "Příjem");
    EXPECT_EQ(user.text("typakce"), "Zpracovat ke dni zaúčtování");
    EXPECT_FALSE(user.isEnabled("typakce")) << "a planned item";
    EXPECT_TRUE(user.isEnabled("den"));

    // The account takes effect when TAB leaves the field: the choice of date opens, and the day
    // and month of a planned item close.
    user.pick("analyza", "CASH").type("kod", "ODBER").type("ucetno", "311").press("TAB");
    EXPECT_TRUE(user.isEnabled("typakce"));
    EXPECT_FALSE(user.isEnabled("den"));
    EXPECT_FALSE(user.isEnabled("mesic"));
    user.click("Zpracovat ke dni splatnosti");
    EXPECT_FALSE(user.isEnabled("den"));
    user.click("Zpracovat ke stanovenému dni");
    EXPECT_TRUE(user.isEnabled("den"));
    user.type("den", "15").type("fapodm", "&.castka > 1000").click("Uložit");

    // An account typed and cleared again must bring back the state of a planned item, or the day
    // could not be typed below.
    user.click("Nový")
        .pick("analyza", "CASH")
        .type("ucetno", "321")
        .press("TAB")
        .type("ucetno", "")
        .press("TAB");
    EXPECT_FALSE(user.isEnabled("typakce"));
    EXPECT_TRUE(user.isEnabled("den"));
    user.type("kod", "NAJEM").type("castka", "12000").type("den", "31").click("Výdej").click("Uložit");

    Cursor items = openTable(ucfapl::table, "analyza");
    ASSERT_TRUE(items.seek("CASH", "ODBER"));
    // Kind 3, the fixed day, and day 15 pack into 3 * 100 + 15 = 315.
    EXPECT_EQ(items[ucfapl::typakce] * 100 + items[ucfapl::den], 315);
    EXPECT_EQ(items[ucfapl::fapodm], "&.castka > 1000");
    ASSERT_TRUE(items.seek("CASH", "NAJEM"));
    EXPECT_EQ(items[ucfapl::stavstr], 2);
    EXPECT_EQ(items[ucfapl::castka], 12000);
}

} // namespace
} // namespace tavelorn
