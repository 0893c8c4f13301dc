/*
 * Runs the step STTISKZDH on two work items, through the window that marks them and the print
 * manager, into a PDF whose text is read back. The step waits while the user calls work its
 * windows, and saved holds its result after the last one.
 */
#include "actions_test_set.h"
#include "handles/vkcisl.h"
#include "output/module.h"
#include "platform/report/module.h"
#include "support/pdf_text.h"
#include "support/user.h"

namespace tavelorn {
namespace {

struct ItemPrint : testing::Test {
    ItemPrint() {
        books.on(Date(2026, 3, 2));
        books.addWork("PRACE");
        books.addWork("DIAG", {{vkcisl::popis, "Diagnostika"}});
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerReport,
                   registerOutput, registerWorkflow}};
    // Built from firm's database, so it must stay declared after firm.
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(ItemPrint, TheItemsToRepairAreMarkedAndPrintedAllWithTheirMarks) {
    const DocumentNumber doklad = books.write("SZ", {{"PRACE", 2, 100}, {"DIAG", 1, 300}});
    Value saved;
    user.start([&] { saved = Step{doklad}.run("STTISKZDH"); });
    EXPECT_EQ(user.title(), "Výběr opravovaných položek");
    // Rows count from zero, so this is DIAG: the click takes its mark away, while the untouched
    // PRACE prints as ano.
    user.pickRow("polozky", 1).click("vyber").click("Pokračovat");
    EXPECT_EQ(user.title(), "Správce tisku");
    const QString pdf = firm.path() + "/opravy.pdf";
    user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(pdf);
    EXPECT_EQ(saved, Value(true));
    // Runs of whitespace become single spaces, so the rows below match whatever the gaps between
    // columns.
    const QString text = pdfText(pdf, true).simplified();
    EXPECT_TRUE(text.contains("Položky k opravě")) << text.toStdString();
    EXPECT_TRUE(text.contains("PRACE PRACE 2,000 ano")) << text.toStdString();
    EXPECT_TRUE(text.contains("DIAG Diagnostika 1,000 ne")) << text.toStdString();
}

} // namespace
} // namespace tavelorn
