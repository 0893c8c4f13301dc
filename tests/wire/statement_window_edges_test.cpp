// The operation window itself: which page a plant shows, what the header tells and refuses, the buttons that
// rights and a loaded statement show, and what a statement loaded by the window's caller fills in.

#include "core/context/shared_folder.h"
#include "handles/predaci.h"
#include "handles/rychlosti.h"
#include "listed_entries.h"
#include "plant_pages.h"
#include "platform/files/files.h"
#include "support/offered_rights.h"
#include "wire/statements/material_lists.h"
#include "wire/statements/statement_rows.h"

namespace tavelorn {
namespace {

/// Besides the fixture's plants: a drawing plant, a wage plant and two plants of types outside the pages.
class StatementWindowEdges : public PlantPages {
protected:
    StatementWindowEdges() {
        for (const auto& [code, type] : {std::pair{"TAH1", 1}, std::pair{"NP1", 6}, std::pair{"X0", 0},
                                         std::pair{"SIT1", 9}, std::pair{"X10", 10}})
            session()
                .firm()
                .open(provozy::table.text())
                .insert({{provozy::provoz, code},
                         {provozy::popis, "Provoz " + QString(code)},
                         {provozy::prtyp, type},
                         {provozy::vyjednno, "VY01"},
                         {provozy::lokace, "01"}});
    }

    void openWith(std::vector<Value> arguments) {
        user.start([arguments] { showNamedWindow("wqvt02", "qvt02", arguments); });
    }

    /// Closes the window, leaving what it holds unsaved.
    void close() {
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
    }

    bool showsDrawing() { return user.isVisible("idruh"); }
    bool showsAnnealing() { return user.isVisible("zihani.program"); }
};

// Types 0 and 10 have no page of their own: chosen in the header, and loaded by the caller, they show the
// drawing page; an annealing plant shows its own.
TEST_F(StatementWindowEdges, APlantTypeOutsideTheNinePagesShowsTheDrawingPage) {
    open();
    user.pick("provoz", "ZIH1");
    EXPECT_TRUE(showsAnnealing());
    EXPECT_FALSE(showsDrawing());
    user.pick("provoz", "X10");
    EXPECT_TRUE(showsDrawing());
    EXPECT_FALSE(showsAnnealing());
    user.pick("provoz", "ZIH1");
    user.pick("provoz", "X0");
    EXPECT_TRUE(showsDrawing());
    close();

    const int id = writeStatement(1, 0,
                                  {{vykazy::provoz, "X10"},
                                   {vykazy::datum, Date(2026, 3, 2)},
                                   {vykazy::ikod, rod},
                                   {vykazy::okod, "T0250N0800V"},
                                   {vykazy::omnoz, Decimal(730)}});
    openWith({Value("X10"), Value(id)});
    EXPECT_TRUE(showsDrawing());
    EXPECT_EQ(user.text("provoz"), "X10");
    EXPECT_EQ(user.text("omnoz"), "730,000");
    // "V" in position 11 of the output code belongs to the winding, which is then six characters long.
    EXPECT_EQ(user.text("onavin"), "N0800V");
    EXPECT_EQ(user.text("oprumer"), "2,50");
    EXPECT_EQ(user.text("idruh"), "V");
    EXPECT_EQ(user.text("ijakost"), "C9D");
}

// The message of a plant's last statement: an annealing plant's comes from its own table and tells the input
// code; a wage plant's tells the kind of work. 1 234 567,6 kg are told whole, grouped by blanks. The same
// plant chosen again, and a plant without statements, tell nothing.
TEST_F(StatementWindowEdges, TheLastStatementIsToldFromThePlantsOwnTable) {
    writeStatement(1, 0,
                   {{vykazy::provoz, "ZIH1"},
                    {vykazy::datum, Date(2026, 2, 1)},
                    {vykazy::stroj, "ZZ"},
                    {vykazy::omnoz, Decimal(5)}});
    writeStatement(2, 0,
                   {{zihani::provoz, "ZIH1"},
                    {zihani::datum, Date(2026, 3, 1)},
                    {zihani::stroj, "PEC1"},
                    {zihani::tazec, "Novák"},
                    {zihani::ikod, "K0250N0800ABP"},
                    {zihani::omnoz, 1234567.6_d}});
    writeStatement(6, 0,
                   {{vykazy::provoz, "NP1"},
                    {vykazy::datum, Date(2026, 3, 2)},
                    {vykazy::tazec, "Dvořák"},
                    {vykazy::iscislo, "Údržba"},
                    {vykazy::omnoz, Decimal(0)}});
    open();
    user.pick("provoz", "ZIH1").sees("Poslední zadaný výkaz pro tento provoz je :");
    for (const char* line : {"Datum: 01.03.2026", "Stroj: PEC1", "Pracovník: Novák",
                             "Materiál: K0250N0800ABP", "Množství: 1 234 568"})
        EXPECT_TRUE(user.isAsked(line)) << line;
    EXPECT_FALSE(user.isAsked("Stroj: ZZ"));
    user.press("ENTER");
    user.pick("provoz", "ZIH1");
    EXPECT_FALSE(user.isAsked("Poslední zadaný výkaz"));
    user.pick("provoz", "NP1").sees("Poslední zadaný výkaz pro tento provoz je :");
    EXPECT_TRUE(user.isAsked("Materiál: Údržba"));
    EXPECT_TRUE(user.isAsked("Množství: 0"));
    user.press("ENTER");
    user.pick("provoz", "ZN1");
    EXPECT_FALSE(user.isAsked("Poslední zadaný výkaz"));
}

// The material of the last-statement message by the plant's page: the output code on drawing and
// galvanising, the input code on blasting and outside blasting, the input serial text on the single-plant,
// extruder and mesh pages; 999,5 kg are told rounded as 1 000.
TEST_F(StatementWindowEdges, TheLastStatementsMaterialIsThePagesOwnCode) {
    for (const auto& [code, type] : {std::pair{"KL1", 7}, std::pair{"EX1", 8}})
        session()
            .firm()
            .open(provozy::table.text())
            .insert({{provozy::provoz, code},
                     {provozy::prtyp, type},
                     {provozy::vyjednno, "VY01"},
                     {provozy::lokace, "01"}});
    const struct {
        const char* plant;
        int page;
        const char* material;
    } cases[] = {{"TAH1", 1, "OKOD1"},   {"ZN1", 3, "OKOD3"},    {"TR1", 4, "IKOD4"},    {"ETR1", 5, "IKOD5"},
                 {"KL1", 7, "ISCISLO7"}, {"EX1", 8, "ISCISLO8"}, {"SIT1", 9, "ISCISLO9"}};
    for (const auto& each : cases) {
        const QString page = QString::number(each.page);
        writeStatement(each.page, 0,
                       {{vykazy::provoz, each.plant},
                        {vykazy::datum, Date(2026, 3, 2)},
                        {vykazy::ikod, "IKOD" + page},
                        {vykazy::okod, "OKOD" + page},
                        {vykazy::iscislo, "ISCISLO" + page},
                        {vykazy::omnoz, 999.5_d}});
    }
    open();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.plant);
        user.pick("provoz", each.plant).sees("Poslední zadaný výkaz pro tento provoz je :");
        EXPECT_TRUE(user.isAsked("Materiál: " + QString(each.material))) << each.material;
        EXPECT_TRUE(user.isAsked("Množství: 1 000"));
        user.press("ENTER");
    }
}

// The plant list offers each plant whose access condition is empty or true, once under its first row, in the
// order of the codes.
TEST_F(StatementWindowEdges, ThePlantListOffersWhatTheUserMayEnterOncePerPlant) {
    const auto plant = [](const QString& code, const QString& popis, const QString& pristup) {
        session()
            .firm()
            .open(provozy::table.text())
            .insert({{provozy::provoz, code},
                     {provozy::popis, popis},
                     {provozy::prtyp, 1},
                     {provozy::vyjednno, "VY01"},
                     {provozy::lokace, "01"},
                     {provozy::pristup, pristup}});
    };
    plant("AZAV", "Zavřený", ".F.");
    plant("AOTEV", "Otevřený", "1 = 1");
    plant("TAH1", "Druhý řádek", "");
    open();
    // The plant's list drops down as the window opens on it.
    if (!user.isDroppedDown("provoz"))
        user.tabTo("provoz").press("ALT+DOWN");
    ASSERT_TRUE(user.isDroppedDown("provoz"));
    QStringList offered;
    for (const QStringList& row : user.rows("provoz"))
        offered << row.join(" / ");
    user.press("ESC");
    EXPECT_EQ(offered,
              (QStringList{"AOTEV / Otevřený", "ETR1 / Provoz ETR1", "NP1 / Provoz NP1", "SIT1 / Provoz SIT1",
                           "TAH1 / Provoz TAH1", "TR1 / Provoz TR1", "X0 / Provoz X0", "X10 / Provoz X10",
                           "ZIH1 / Provoz ZIH1", "ZN1 / Provoz ZN1"}));
}

// A list of the plant's machines, workers, foremen, speeds or variants entered before a plant is chosen is
// refused with its reason, and the focus stays out of it.
TEST_F(StatementWindowEdges, ThePlantsListsRefuseTheFocusWithoutAPlant) {
    for (const char* list : {"stroj", "tazec", "predak", "rychlost", "varianta"}) {
        SCOPED_TRACE(list);
        open();
        user.click(list).sees("Je třeba zadat provoz").press("ENTER");
        EXPECT_NE(user.focus(), QString(list));
        close();
    }
}

// "Skončit" needs its right; "Zrušit" its right and a loaded statement; ">" a loaded statement; "<" is always
// there. Both rights are given by default, and taken away they hide their buttons.
TEST_F(StatementWindowEdges, RightsAndALoadedStatementDecideTheButtons) {
    const int id = writeStatement(2, 0, {{zihani::provoz, "ZIH1"}, {zihani::datum, Date(2026, 3, 2)}});
    open();
    user.pick("provoz", "ZIH1").sees("Poslední zadaný výkaz").press("ENTER");
    EXPECT_TRUE(user.isVisible("Skončit"));
    EXPECT_FALSE(user.isVisible("Zrušit"));
    EXPECT_TRUE(user.isEnabled("<"));
    EXPECT_FALSE(user.isEnabled(">"));
    close();
    openWith({Value("ZIH1"), Value(id)});
    EXPECT_TRUE(user.isVisible("Zrušit"));
    EXPECT_TRUE(user.isEnabled(">"));
    close();

    grantOffered(shell, "ZOBRKONEC", false, {.module = "SY"});
    grantOffered(shell, "ZOBRVYDEL", false, {.module = "SY"});
    open();
    user.pick("provoz", "ZIH1").sees("Poslední zadaný výkaz").press("ENTER");
    EXPECT_FALSE(user.isVisible("Skončit"));
    user.click("<");
    EXPECT_FALSE(user.isVisible("Zrušit"));
    EXPECT_TRUE(user.isEnabled(">"));
    EXPECT_TRUE(user.isEnabled("<"));
}

// Asked for a statement that is not in the table, the window shows the plant's page with nothing loaded;
// without an ID it shows the drawing page with every field of the header, whatever the plant and the layout
// file say.
TEST_F(StatementWindowEdges, AMissingOrUngivenStatementLoadsNothing) {
    grantOffered(shell, "ZOBRVYDEL", true, {.module = "SY"});
    writeText(sharedTablesFolder() + "provozy.ini", ":2\r\ndatum: Den\r\n:1\r\ndatum: Den\r\n");
    writeStatement(2, 0, {{zihani::provoz, "ZIH1"}, {zihani::datum, Date(2026, 3, 2)}});
    openWith({Value("ZIH1"), Value(99)});
    EXPECT_TRUE(showsAnnealing());
    EXPECT_FALSE(user.isVisible("Zrušit"));
    EXPECT_FALSE(user.isEnabled(">"));
    EXPECT_EQ(user.column("seznam", "Množství").size(), 10);
    close();

    openWith({Value("ZIH1")});
    EXPECT_TRUE(showsDrawing());
    for (const char* field :
         {"datum", "smena", "stroj", "tazec", "zakazka", "predak", "rychlost", "varianta"})
        EXPECT_TRUE(user.isVisible(field)) << field;
    EXPECT_EQ(user.text("ldatum"), "Datum");
}

// A loaded annealing statement fills the header, the program and one coil row; the other nine are gone.
TEST_F(StatementWindowEdges, ALoadedAnnealingStatementFillsItsOneCoilRow) {
    const int id = writeStatement(2, 0,
                                  {{zihani::provoz, "ZIH1"},
                                   {zihani::datum, Date(2026, 3, 1)},
                                   {zihani::smena, "R"},
                                   {zihani::zakazka, "Z77"},
                                   {zihani::program, "P1"},
                                   {zihani::ikod, "K0250N0800ABP"},
                                   {zihani::iscislo, "C9D       |  |  |HL|"},
                                   {zihani::omnoz, Decimal(300)},
                                   {zihani::odist, Decimal(2)},
                                   {zihani::czak, "C1"}});
    openWith({Value("ZIH1"), Value(id)});
    EXPECT_EQ(user.text("datum"), "01.03.2026");
    EXPECT_EQ(user.text("zakazka"), "Z77");
    EXPECT_EQ(user.text("zihani.program"), "P1");
    ASSERT_EQ(user.column("seznam", "Množství"), QStringList{"300,000"});
    EXPECT_EQ(user.column("seznam", "Typ"), QStringList{"K"});
    EXPECT_EQ(user.column("seznam", "Průměr"), QStringList{"2,50"});
    EXPECT_EQ(user.column("seznam", "Návin"), QStringList{"N0800ABP"});
    EXPECT_EQ(user.column("seznam", "Jakost"), QStringList{""});
    EXPECT_EQ(user.column("seznam", "Provedení"), QStringList{readableBatch("C9D       |  |  |HL|")});
    EXPECT_EQ(user.column("seznam", "kusy"), QStringList{"2,000"});
    EXPECT_EQ(user.column("seznam", "Č. zakázky"), QStringList{"C1"});
}

// A mesh shift of 22 rows, with a row of another shift among them: loaded, the grid holds the shift's first
// 20 in the order they were added, and the mesh's code read back into its parts: O0250X0100X05X10ABCD is a
// mesh of kind O, 2.50 mm wire, height 100, mesh 5, length 10, from input characters ABCD.
TEST_F(StatementWindowEdges, ALoadedShiftFillsTheGridWithItsFirstTwentyRows) {
    int first = 0;
    for (int row = 1; row <= 22; ++row) {
        const int id = writeStatement(9, 0,
                                      {{vykazy::provoz, "SIT1"},
                                       {vykazy::datum, Date(2026, 3, 2)},
                                       {vykazy::tazec, "Novák"},
                                       {vykazy::smena, "R"},
                                       {vykazy::ikod, "T0250N0800ABCD"},
                                       {vykazy::okod, "O0250X0100X05X10ABCD"},
                                       {vykazy::omnoz, Decimal(row)}});
        if (row == 1)
            first = id;
        if (row == 5)
            writeStatement(9, 0,
                           {{vykazy::provoz, "SIT1"},
                            {vykazy::datum, Date(2026, 3, 2)},
                            {vykazy::tazec, "Novák"},
                            {vykazy::smena, "O"},
                            {vykazy::omnoz, Decimal(999)}});
    }
    openWith({Value("SIT1"), Value(first)});
    QStringList expected;
    for (int row = 1; row <= 20; ++row)
        expected << QString::number(row);
    EXPECT_EQ(user.column("seznam", "Množství"), expected);
    const QStringList headers = user.headers("seznam");
    const std::vector<QStringList> rows = user.rows("seznam");
    ASSERT_FALSE(rows.empty());
    const auto cell = [&](const QString& header) {
        const qsizetype at = headers.indexOf(header);
        return at < 0 ? QString("(no column %1)").arg(header) : rows[0].value(at).trimmed();
    };
    EXPECT_EQ(cell("Druh"), "O");
    EXPECT_EQ(cell("Průměr vstupu"), "2,50");
    EXPECT_EQ(cell("Výška"), "100");
    EXPECT_EQ(cell("Oko"), "5");
    // The mesh's input key: the input kind, "-" and the input code's 11th to 14th characters, which the mesh
    // code carries behind its length.
    EXPECT_EQ(cell("Provedení"), "T-ABCD");
}

// A unit without any statement table yet: choosing a drawing plant or an annealing plant tells no last
// statement, "<" loads nothing and ">" stays closed, and "Zrušit" is not offered.
TEST_F(StatementWindowEdges, WithoutStatementTablesTheWindowFindsNothingToTellOrLoad) {
    Unit unit = Unit::current();
    for (const TableStem table : {vykazy::table, zihani::table})
        if (unit.firm().has(unit.tableName(table)))
            unit.firm().drop(unit.tableName(table));
    open();
    for (const char* plant : {"TAH1", "ZIH1"}) {
        SCOPED_TRACE(plant);
        user.pick("provoz", plant);
        EXPECT_FALSE(user.isAsked("Poslední zadaný výkaz"));
        user.click("<");
        EXPECT_FALSE(user.isEnabled(">"));
        EXPECT_FALSE(user.isVisible("Zrušit"));
    }
    EXPECT_FALSE(unit.firm().has(unit.tableName(vykazy::table))) << "a reader makes no table";
    close();
}

// The foreman's and the speed's lists stand under "Předák" and "Rychlost" and offer only the chosen plant's
// rows, in the order of their codes; another plant's list is its own. A drawing statement loaded by the
// caller brings its foreman and speed back into them.
TEST_F(StatementWindowEdges, TheForemanAndTheSpeedAreThePlantsOwn) {
    Database& firm = session().firm();
    for (const auto& [plant, foreman, speed] :
         {std::tuple{"TAH1", "Svoboda", "R2"}, std::tuple{"NP1", "Cizí", "R9"},
          std::tuple{"TAH1", "Beneš", "R1"}}) {
        firm.open(predaci::table.text()).insert({{predaci::provoz, plant}, {predaci::predak, foreman}});
        firm.open(rychlosti::table.text()).insert({{rychlosti::provoz, plant}, {rychlosti::rychlost, speed}});
    }
    const auto listed = [this](const QString& list) { return listedEntries(user, list); };
    open();
    EXPECT_EQ(user.text("lpredak"), "Předák");
    EXPECT_EQ(user.text("lrychlost"), "Rychlost");
    user.pick("provoz", "TAH1");
    EXPECT_EQ(listed("predak"), (QStringList{"Beneš", "Svoboda"}));
    EXPECT_EQ(listed("rychlost"), (QStringList{"R1", "R2"}));
    user.pick("provoz", "NP1");
    EXPECT_EQ(listed("predak"), QStringList{"Cizí"});
    EXPECT_EQ(listed("rychlost"), QStringList{"R9"});
    close();

    const int id = writeStatement(1, 0,
                                  {{vykazy::provoz, "TAH1"},
                                   {vykazy::datum, Date(2026, 3, 2)},
                                   {vykazy::predak, "Svoboda"},
                                   {vykazy::rychlost, "R2"},
                                   {vykazy::ikod, rod},
                                   {vykazy::okod, "T0250N0800H"},
                                   {vykazy::omnoz, Decimal(730)}});
    openWith({Value("TAH1"), Value(id)});
    EXPECT_EQ(user.text("predak"), "Svoboda");
    EXPECT_EQ(user.text("rychlost"), "R2");
}

} // namespace
} // namespace tavelorn
