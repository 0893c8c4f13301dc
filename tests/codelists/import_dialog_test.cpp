#include "code_lists_test.h"

#include "handles/skobci.h"
#include "platform/files/dbf_tables.h"
#include "platform/files/files.h"
#include "platform/formula/formula.h"

namespace tavelorn {
namespace {

struct ImportDialog : CodeListsTest {
    QString path(const QString& name) const { return firm.path() + "/" + name; }
    User& openImport() {
        return user.choose("Číselníky", "Skladové", "Druhy obalů")
            .click("Aktualizovat")
            .choose("Import ze souboru…");
    }
    static Cursor kinds() { return openTable(skobci::table, "obalkod"); }
    void writeFile(const QString& name, const DbfTable& file) const {
        writeBytes(path(name), writeDbf(file, {.version = 0x03, .codePageMark = 0x64}, 852));
    }
    /// A file of other field names than the list's, and one of the same names.
    void writeFiles() const {
        writeFile("jine.dbf",
                  {{{"KOD", 'C', 10, 0}, {"NAZEV", 'C', 30, 0}}, {{Value("SUD"), Value("Sud")}}, {}});
        writeFile("obaly.dbf",
                  {{{"OBALKOD", 'C', 10, 0}, {"POPIS", 'C', 30, 0}}, {{Value("PAL"), Value("Paleta")}}, {}});
    }
};

// Another source file clears every assignment and typed formula: only what the new file names alike is
// assigned, and the formula is no longer offered.
TEST_F(ImportDialog, AnotherSourceClearsTheAssignmentsAndTheFormulas) {
    writeFiles();
    openImport().type("zdrsb", path("jine.dbf")).press("TAB");
    user.pick("zdroj", "KOD").pick("seznam", "Kód obalu").click("Přiřadit");
    user.type("hodnota", "'PEVNY'").click("+");
    user.pick("zdroj", "'PEVNY'").pick("seznam", "Popis").click("Přiřadit");
    EXPECT_THAT(user.rows("seznam"),
                ElementsAre(ElementsAre("Kód obalu = KOD"), ElementsAre("Popis = 'PEVNY'")));
    user.type("zdrsb", path("obaly.dbf")).press("TAB");
    EXPECT_THAT(user.rows("seznam"),
                ElementsAre(ElementsAre("Kód obalu = OBALKOD"), ElementsAre("Popis = POPIS")));
    EXPECT_THAT(user.rows("zdroj"), ElementsAre(ElementsAre("OBALKOD"), ElementsAre("POPIS")));
}

// Cancelling the file dialog empties the source name, and the import then refuses with its message.
TEST_F(ImportDialog, ACancelledFileDialogLeavesNoSourceAndTheImportRefuses) {
    writeFiles();
    openImport().type("zdrsb", path("obaly.dbf")).press("TAB");
    user.click("vyber").cancelsFile();
    EXPECT_EQ(user.text("zdrsb"), "");
    user.click("Importovat").sees("IMPORT 6").click("OK");
    EXPECT_EQ(user.title(), "Import položek číselníku");
    EXPECT_EQ(kinds().all().count(), 0);
}

// An updated row whose change time is a date and time keeps it.
TEST_F(ImportDialog, AnUpdatedRowKeepsAChangeTimeOfDateAndTime) {
    writeFiles();
    const DateTime changed(Date(2026, 1, 5), 12);
    kinds().insert(Changes{{skobci::obalkod, "PAL"}, {skobci::popis, "Stará"}, {skobci::datopra, changed}});
    openImport().type("zdrsb", path("obaly.dbf")).press("TAB");
    user.click("Řazení zdroj.souboru").pick("trzdrvyber", "OBALKOD").click("Přidat").click("Zavřít");
    user.click("Importovat");
    Cursor table = kinds();
    ASSERT_TRUE(table.seek("PAL"));
    EXPECT_EQ(table[skobci::popis], "Paleta");
    EXPECT_EQ(table[skobci::datopra], changed);
}

// A table opened by its name has no view of the user's, so its fields are listed under their own names; what
// the dialog imports lands in that table.
TEST_F(ImportDialog, ATableOpenedByNameListsItsFieldsByNameAndIsFilled) {
    writeFiles();
    user.start([] { Formula("SYSIMPCISL('SKOBCI01', 'obalkod')").evaluate(); });
    EXPECT_EQ(user.title(), "Import položek číselníku");
    EXPECT_THAT(user.rows("seznam"), ElementsAre(ElementsAre("OBALKOD"), ElementsAre("POPIS")));
    user.type("zdrsb", path("obaly.dbf")).press("TAB");
    EXPECT_THAT(user.rows("seznam"),
                ElementsAre(ElementsAre("OBALKOD = OBALKOD"), ElementsAre("POPIS = POPIS")));
    user.click("Řazení zdroj.souboru").pick("trzdrvyber", "OBALKOD").click("Přidat").click("Zavřít");
    user.click("Importovat");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Import položek číselníku")));
    Cursor table = kinds();
    ASSERT_TRUE(table.seek("PAL"));
    EXPECT_EQ(table[skobci::popis], "Paleta");
}

} // namespace
} // namespace tavelorn
