// The statement tables as the saves leave them, and the header layout file as the window applies it.

#include "core/context/shared_folder.h"
#include "plant_pages.h"
#include "platform/files/files.h"
#include "platform/storage/table_definition.h"
#include "support/offered_rights.h"

namespace tavelorn {
namespace {

/// Besides the fixture's plants: two drawing plants and a wage plant.
class StatementTablesEdges : public PlantPages {
protected:
    StatementTablesEdges() {
        for (const auto& [code, type] : {std::pair{"TAH1", 1}, std::pair{"TAH2", 1}, std::pair{"NP1", 6}})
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

    void saveWage(const QString& work) {
        user.retype("iscislo", work).retype("mc", "4");
        user.click("Uložit");
    }

    std::vector<Record> statements() {
        std::vector<Record> rows;
        for (const Record& row : openTable(vykazy::table).all())
            rows.push_back(row);
        return rows;
    }
};

struct Field {
    QString name;
    FieldType type;
    int width;
    int decimals;
};

void expectLayout(const QString& table, const std::vector<Field>& expected) {
    SCOPED_TRACE(table.toStdString());
    const TableDefinition made = session().firm().definition(table);
    ASSERT_EQ(made.fields.size(), expected.size());
    for (std::size_t at = 0; at < expected.size(); ++at) {
        SCOPED_TRACE(expected[at].name.toStdString());
        EXPECT_EQ(made.fields[at].name, expected[at].name);
        EXPECT_EQ(made.fields[at].type, expected[at].type);
        if (expected[at].type == FieldType::Text || expected[at].type == FieldType::Number) {
            EXPECT_EQ(made.fields[at].width, expected[at].width);
            EXPECT_EQ(made.fields[at].decimals, expected[at].decimals);
        }
    }
}

// Before the unit's first statement, a wage's, its table stands whole, 28 fields in their order, and so does
// the annealing one, so that the location and granulate of the other pages have their place; the first row is
// ID 1.
TEST_F(StatementTablesEdges, TheFirstWageStatementOfAUnitFindsTheWholeStatementTable) {
    const QString table = Unit::current().tableName(vykazy::table);
    ASSERT_EQ(rowsOf(vykazy::table), 0);
    using enum FieldType;
    const std::vector<Field> expected = {
        {"PROVOZ", Text, 10, 0},     {"DATUM", Date, 0, 0},    {"STROJ", Text, 10, 0},
        {"TAZEC", Text, 20, 0},      {"PREDAK", Text, 20, 0},  {"SMENA", Text, 2, 0},
        {"ZAKAZKA", Text, 10, 0},    {"RYCHLOST", Text, 2, 0}, {"VARIANTA", Text, 2, 0},
        {"IKOD", Text, 20, 0},       {"ISCISLO", Text, 32, 0}, {"OKOD", Text, 20, 0},
        {"OSCISLO", Text, 32, 0},    {"OMNOZ", Number, 12, 3}, {"ODIST", Number, 12, 3},
        {"DOKLAD", Text, 12, 0},     {"TYPTAHU", Text, 10, 0}, {"PRUVLAKM1", Number, 2, 0},
        {"PRUVLAKM2", Number, 2, 0}, {"MUH", Number, 5, 2},    {"MCH", Number, 5, 2},
        {"PUH", Number, 5, 2},       {"PCH", Number, 5, 2},    {"ZADAVAL", Text, 15, 0},
        {"DATZADA", DateTime, 0, 0}, {"ID", Number, 10, 0},    {"LOKACE", Text, 2, 0},
        {"GKOD", Text, 20, 0},
    };
    expectLayout(table, expected);
    const std::vector<Field> annealing = {
        {"PROVOZ", Text, 10, 0},      {"DATUM", Date, 0, 0},      {"ZAKAZKA", Text, 10, 0},
        {"STROJ", Text, 10, 0},       {"RYCHLOST", Text, 2, 0},   {"VARIANTA", Text, 2, 0},
        {"PROGRAM", Text, 20, 0},     {"TAZEC", Text, 20, 0},     {"PREDAK", Text, 20, 0},
        {"SMENA", Text, 2, 0},        {"IKOD", Text, 20, 0},      {"ISCISLO", Text, 32, 0},
        {"OSCISLO", Text, 32, 0},     {"OMNOZ", Number, 12, 3},   {"ODIST", Number, 12, 3},
        {"CZAK", Text, 10, 0},        {"ZIHOD", DateTime, 0, 0},  {"ZIHDO", DateTime, 0, 0},
        {"VYVALENO", DateTime, 0, 0}, {"KDATUM", Date, 0, 0},     {"KJMENO", Text, 15, 0},
        {"VYHOVUJE", Number, 1, 0},   {"POZNAMKA", Text, 250, 0}, {"ELSTAV", Number, 10, 0},
        {"DOKLAD", Text, 12, 0},      {"ZADAVAL", Text, 15, 0},   {"DATZADA", DateTime, 0, 0},
        {"ID", Number, 10, 0},
    };
    expectLayout(Unit::current().tableName(zihani::table), annealing);
    open();
    header("NP1");
    saveWage("Údržba");
    ASSERT_EQ(statements().size(), 1u);
    EXPECT_EQ(statements()[0][vykazy::id], Decimal(1));
    EXPECT_EQ(statements()[0][vykazy::iscislo], "Údržba");
}

// A caption given in one plant's section stays on its label when another plant of the page, which no section
// names, shows all eight fields again; a field's name is taken whatever its case and blanks. A section
// without field lines at the end of the file hides all eight on its page.
TEST_F(StatementTablesEdges, ACaptionStaysWhenTheNextPlantShowsAllFields) {
    writeText(sharedTablesFolder() + "provozy.ini", ":1 TAH1\r\n  STROJ : Linka  \r\n:2");
    const QStringList eight = {"datum",   "smena",  "stroj",    "tazec",
                               "zakazka", "predak", "rychlost", "varianta"};
    open();
    user.pick("provoz", "TAH1");
    for (const QString& field : eight) {
        SCOPED_TRACE(field.toStdString());
        EXPECT_EQ(user.isVisible(field), field == u"stroj");
        EXPECT_EQ(user.isVisible("l" + field), field == u"stroj");
    }
    EXPECT_EQ(user.text("lstroj"), "Linka");
    user.pick("provoz", "TAH2");
    for (const QString& field : eight)
        EXPECT_TRUE(user.isVisible(field)) << field.toStdString();
    EXPECT_EQ(user.text("lstroj"), "Linka");
    user.pick("provoz", "ZIH1");
    for (const QString& field : eight)
        EXPECT_FALSE(user.isVisible(field)) << field.toStdString();
    EXPECT_TRUE(user.isVisible("provoz"));
}

// What the layout file ignores: a field line before the first section, a line without a colon, a field
// the header does not have. A name naming the plant only renames its label; the plant field stays, and the
// date named in capitals with blanks around is shown under its caption, the only field of the section.
TEST_F(StatementTablesEdges, TheLayoutFileIgnoresWhatNamesNoHeaderField) {
    writeText(sharedTablesFolder() + "provozy.ini",
              "stroj: Mimo sekci\r\n:1\r\n DATUM : Den \r\ntazec\r\nprogram: Program\r\nprovoz: Závod\r\n"
              "bez dvojtečky\r\n");
    open();
    user.pick("provoz", "TAH1");
    for (const QString field :
         {"datum", "smena", "stroj", "tazec", "zakazka", "predak", "rychlost", "varianta"}) {
        SCOPED_TRACE(field.toStdString());
        EXPECT_EQ(user.isVisible(field), field == u"datum");
        EXPECT_EQ(user.isVisible("l" + field), field == u"datum");
    }
    EXPECT_EQ(user.text("ldatum"), "Den");
    EXPECT_TRUE(user.isVisible("provoz"));
    EXPECT_EQ(user.text("lprovoz"), "Závod");
    // A wage plant, which no section names, shows all eight: the fields the ignored lines named keep their
    // own captions, and the date keeps the one it was given.
    user.pick("provoz", "NP1");
    EXPECT_EQ(user.text("lstroj"), "Stroj");
    EXPECT_EQ(user.text("ltazec"), "Pracovník");
    EXPECT_EQ(user.text("ldatum"), "Den");
}

// A cancelled row is found neither by its ID nor as the plant's last, and the next row does not take its key.
TEST_F(StatementTablesEdges, ACancelledRowIsNeverFoundAgainNorItsKeyGiven) {
    open();
    header("NP1");
    saveWage("První");
    saveWage("Druhá");
    user.click("<");
    EXPECT_EQ(user.text("iscislo"), "Druhá");
    user.click("Zrušit").sees("Opravdu chcete zrušit tento záznam?").click("OK");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Výrobní operace")));

    openWith({Value("NP1"), Value(2)});
    EXPECT_FALSE(user.isVisible("Zrušit"));
    EXPECT_NE(user.text("iscislo"), "Druhá");
    user.closeWindow();
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");

    open();
    user.pick("provoz", "NP1").sees("Poslední zadaný výkaz pro tento provoz je :");
    EXPECT_TRUE(user.isAsked("Materiál: První"));
    user.press("ENTER");
    header("");
    saveWage("Třetí");
    const std::vector<Record> rows = statements();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][vykazy::iscislo], "První");
    EXPECT_EQ(rows[1][vykazy::iscislo], "Třetí");
    EXPECT_EQ(rows[1][vykazy::id], Decimal(3));
}

} // namespace
} // namespace tavelorn
