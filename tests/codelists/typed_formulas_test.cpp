#include "code_lists_test.h"

#include "handles/skobci.h"
#include "handles/syjedn.h"
#include "handles/sypris.h"
#include "platform/files/dbf_tables.h"
#include "platform/files/files.h"

namespace tavelorn {
namespace {

const QString clerk = "REFERENT";

/// A clerk who may look at, add and change the kinds of packaging and look at the units, and nothing else:
/// a row of the rights withholds the administration from them. They import a file of one row.
struct ClerkImport : testing::Test {
    ClerkImport() {
        session().gaktjmeno = clerk;
        session().gvzorpris = {};
        for (const char* right : {"LOOK", "INS", "EDIT"})
            firm.set(right, true, {"SK", "OBCI"});
        firm.set("LOOK", true, {"SY", "JEDN"});
        firm.set("SPRAVA", false, {"SY"});
        const DbfTable file{
            {{"KOD", 'C', 10, 0}, {"NAZEV", 'C', 30, 0}}, {{Value("PAL"), Value("Paleta")}}, {}};
        writeBytes(path(), writeDbf(file, {.version = 0x03, .codePageMark = 0x64}, 852));
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    QString path() const { return firm.path() + "/obaly.dbf"; }
    User& openImport() {
        user.choose("Číselníky", "Skladové", "Druhy obalů")
            .click("Aktualizovat")
            .choose("Import ze souboru…");
        return user.type("zdrsb", path()).press("TAB");
    }
    /// Fills the description from the formula, pairing the rows by their codes, and imports.
    User& importWith(const QString& formula) {
        user.pick("zdroj", "KOD").pick("seznam", "Kód obalu").click("Přiřadit");
        user.type("hodnota", formula).click("+");
        user.pick("zdroj", formula).pick("seznam", "Popis").click("Přiřadit");
        user.click("Řazení zdroj.souboru").pick("trzdrvyber", "KOD").click("Přidat").click("Zavřít");
        return user.click("Importovat");
    }
    static QStringList kinds() {
        QStringList rows;
        for (const Record& row : openTable(skobci::table, "obalkod").all())
            rows << row[skobci::obalkod] + "=" + row[skobci::popis];
        return rows;
    }
    static bool administrationWithheld() {
        for (const Record& row : openTable(sypris::table, "pravo").startingWith(clerk)) {
            if (row[sypris::pravo] == "SPRAVA")
                return true;
        }
        return false;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists}};
    User user;
};

TEST_F(ClerkImport, AFormulaThatWouldDoMoreThanComputeAValueIsRefusedNamingWhatItReachesFor) {
    const std::vector<std::pair<QString, QString>> attacks{
        {"ALLTRIM(Dekoduj(main.smtpheslo))", "Funkci DEKODUJ v něm proto použít nelze"},
        {"IIF(SEEK(PADR('REFERENT', 20), 'sypris'), MainDele('sypris'), '')", "Funkci MAINDELE"},
        {"ALLTRIM(main.smtpheslo)", "Tabulku MAIN v něm číst nelze"},
        {"CREATEOBJECT('impcisl')", "Funkci CREATEOBJECT"},
    };
    openImport();
    for (const auto& [formula, refusal] : attacks) {
        SCOPED_TRACE(formula.toStdString());
        user.type("hodnota", formula).click("+").sees(refusal).click("OK");
        EXPECT_EQ(user.text("hodnota"), formula) << "the text stays to be mended";
        EXPECT_THAT(user.rows("zdroj"), ElementsAre(ElementsAre("KOD"), ElementsAre("NAZEV")));
    }
    EXPECT_TRUE(administrationWithheld());
    EXPECT_TRUE(kinds().isEmpty());

    // What only computes a value still works: the row's own field, a constant, a look-up of a readable list.
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("SK", "01"));
    const QString unit = units[syjedn::nazev].trimmed();
    importWith("ALLTRIM(NAZEV) + ' ze skladu ' + IIF(SEEK('SK01', 'syjedn'), ALLTRIM(syjedn.nazev), '?')");
    EXPECT_THAT(kinds(), ElementsAre("PAL=Paleta ze skladu " + unit));
}

TEST_F(ClerkImport, ATableNamedOnlyAsTheFormulaRunsIsRefusedForEachRowAndNothingIsWritten) {
    openImport();
    importWith("IIF(SEEK(PADR('REFERENT', 20), 'syp' + 'ris'), 'správce', 'úředník')");
    user.sees("Řádek 1: Výraz zapsaný pro data nesmí číst tabulku SYPRIS").click("OK");
    EXPECT_TRUE(kinds().isEmpty());
}

} // namespace
} // namespace tavelorn
