/*
 * Compares the automatic posting report of a small firm with one expected text, entry by entry.
 * The first two tests start the report from the menu and read it back from the file it leaves, so
 * they cover the menu entry, the writing and the viewer together. The third calls the report
 * function directly and looks only at the text, after taking a module or a unit's link out of the
 * tables. All three share the expected list, and the third picks entries 16, 17, 21 and 27 of it
 * by index, so a line added or dropped near its top means adjusting those numbers.
 */
#include "documentation_fixture.h"
#include "handles/symods.h"
#include "ledger/accounting_documentation.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/values/text.h"
#include "ui/menus/menus.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A small firm: a bank, its payment orders, received and issued invoices and the transfer of payments
/// received, one unit each; goods and services as the item groups, bought and sold at home.
struct AccountingDocumentation : DocumentationFixture {
    // The base deletes the units not listed but keeps their modules, which is why the expected
    // text has headings such as PO, UV, PP and DL with no unit below them.
    AccountingDocumentation() : DocumentationFixture({"BA01", "BP01", "FP01", "FV01", "UP01"}) {}
};

/// What the small firm's report says, worked out from its units, groups, schemes and accounts.
const QStringList expected{
    "Přehled automatického účtování v systému Tavelorn.",
    "",
    "Cílem tohoto dokumentu je zdokumentovat nastavení automatického účtování pro",
    "firmu Zkušební firma",
    "v účetním období 01.01.2026 - 31.12.2026",
    "",
    "Přehled jednotek, u kterých dochází k automatické tvorbě hlavních kontačních zápisů.",
    "Tento zápis odpovídá účetní straně a celkové částce na konkrétním dokladu.",
    "",
    "PO - Pokladna",
    "",
    "",
    "BA - Banka",
    "",
    "BA01 Banka automaticky účtováno na účet 221 - Peněžní prostředky na účtech",
    "",
    "Přehled jednotek, u kterých dochází k automatické tvorbě hlavních kontačních zápisů a zároveň dochází k "
    "úhradě dokladu.",
    "Tento typ dokladu účtuje hlaní kontační zápisy pouze DAL.",
    "",
    "BP - Bankovní příkazy",
    "",
    "BP01 Bankovní příkazy tato jednotka je svázána s BA01 Banka",
    "Přehled možných variant účtování",
    "           | 261100     - BP01 - Vystavené příkazy k úhradě",
    "321        |            - FP01 - Dodavatelé",
    "311        |            - FV01 - Odběratelé (pouze je-li dokladová částka < 0)",
    "",
    "Přehled jednotek, u kterých dochází k automatické tvorbě kontačních zápisů a tyto slouží k převodu "
    "úhrad mezi doklady.",
    "",
    "UP - Převod úhrad přijatých",
    "",
    "UP01 Převod úhrad přijatých",
    "Přehled možných variant účtování",
    "",
    "",
    "           | 311        FV01 Faktury vydané",
    "311        |            - FV01 - Odběratelé",
    "",
    "",
    "UV - Převod úhrad vydaných",
    "",
    "",
    "Přehled jednotek, u kterých dochází k automatické tvorbě kontačních zápisů a tyto slouží k nákupu přes "
    "faktury.",
    "",
    "FP - Faktury přijaté",
    "",
    "FP01 Faktury přijaté",
    "Přehled možných variant účtování pro DPH",
    "           | 321        - FP01 - Dodavatelé",
    "343        |            - Daň z přidané hodnoty",
    "",
    "Přehled možných variant účtování pro zásoby",
    goodsGroup,
    homeGroup,
    "           | 321        - FP01 - Dodavatelé",
    "131        |            - Pořízení zboží",
    "",
    "           | 131        - Pořízení zboží",
    "111        |            - Pořízení zásob, přijato na sklad",
    "",
    "",
    "",
    "Přehled možných variant účtování pro výkony",
    workGroup,
    homeGroup,
    "           | 321        - FP01 - Dodavatelé",
    "518        |            - Ostatní služby",
    "",
    "",
    "",
    "Přehled jednotek, u kterých dochází k automatické tvorbě kontačních zápisů a tyto slouží k prodeji přes "
    "faktury.",
    "",
    "FV - Faktury vydané",
    "",
    "FV01 Faktury vydané",
    "Přehled možných variant účtování pro DPH",
    "311        |            - FV01 - Odběratelé",
    "           | 343        - Daň z přidané hodnoty",
    "",
    "Přehled možných variant účtování pro zásoby",
    goodsGroup,
    homeGroup,
    "311        |            - FV01 - Odběratelé",
    "           | 604        - Tržby za zboží",
    "",
    "504        |            - Prodané zboží",
    "           | 139        - Zboží na cestě, vydáno a nevyúčtováno",
    "",
    "",
    "",
    "Přehled možných variant účtování pro výkony",
    workGroup,
    homeGroup,
    "311        |            - FV01 - Odběratelé",
    "           | 602        - Tržby z prodeje služeb",
    "",
    "",
    "",
    "Přehled jednotek, u kterých dochází k automatické tvorbě kontačních zápisů a tyto slouží k nákupu a "
    "prodeji za hotové.",
    "",
    "PP - Přímý prodej",
    "",
    "",
    "Přehled jednotek, u kterých dochází k automatické tvorbě kontačních zápisů a tyto k příjmu a výdeji "
    "zásob",
    "",
    "DL - Dodací listy",
    "",
    "",
};

TEST_F(AccountingDocumentation, TheReportIsWrittenIntoTheHelpFolderOfTheStartFolderAndShown) {
    makeFolder("HELP");
    // The old text has to be replaced as a whole: anything left of it would show up in the
    // comparison, which covers the entire file.
    writeText(reportFile(), "an earlier report");
    // Splitting at the line ends yields one more entry after the last of them, hence the empty
    // string that closes the expected list.
    EXPECT_EQ(report(), expected);
    EXPECT_FALSE(fileExists(asFolder(firm.database().folder()) + "UCDOKUME.TXT")) << "nothing in the firm";
}

// Without a HELP folder the report makes it; where none can be made, as when a file is in its place, the
// accountant is told that the report was not written, and still reads it.
TEST_F(AccountingDocumentation, AMissingHelpFolderIsMadeAndOneThatCannotBeIsTold) {
    // No folder is made beforehand here, so the file can be read back only if the run has created
    // HELP itself.
    EXPECT_EQ(report(), expected);

    // The file goes before its folder, and the folder before a plain file can take the name HELP.
    removeFile(reportFile());
    removeFolder("HELP");
    writeText("HELP", "not a folder");
    // The menu is still open from the call of report() above. That helper cannot be used again, as
    // it expects no message and reads a file that does not exist this time.
    user.choose("Účetnictví", "Dokumentace automatického účtování")
        .sees("Dokumentaci automatického účtování se nepodařilo zapsat do HELP\\UCDOKUME.TXT")
        .click("OK")
        .sees("Dokumentace automatického účtování");
    user.press("ESC");
    // The failed attempt must not overwrite or replace what occupies the folder's name.
    EXPECT_EQ(readText("HELP"), "not a folder");
}

TEST_F(AccountingDocumentation, AMissingModuleOrLinkedUnitGivesNoLines) {
    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("BP"));
    // Copied before the removal, so that the same row can be put back for the second half of the
    // test.
    Record row = modules.record();
    modules.remove();
    const QStringList withoutOrders = accountingDocumentation(books, firmRow()).split("\r\n");
    const auto orders = std::find(withoutOrders.begin(), withoutOrders.end(), expected[16]);
    ASSERT_NE(orders, withoutOrders.end());
    // Without the module, entries 19 to 25 drop out: the two heading lines are followed by the
    // blanks 18 and 26 and then by the next section, entry 27.
    EXPECT_EQ(QStringList(orders, orders + 5),
              (QStringList{expected[16], expected[17], "", "", expected[27]}));

    // With the module back, the lines stand at their usual indices again, so that [21] below is
    // the line of BP01.
    modules.insert(row);
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("BP", "01"));
    // The fixture kept only units numbered 01, so a link to 09 finds nothing.
    units.update({{syjedn::ojednno, "09"}});
    EXPECT_EQ(accountingDocumentation(books, firmRow()).split("\r\n")[21],
              "BP01 Bankovní příkazy tato jednotka je svázána s");
}

} // namespace
} // namespace tavelorn
