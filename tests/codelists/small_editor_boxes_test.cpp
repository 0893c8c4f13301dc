// The small editors of trade branches, tax depreciation constants and account links: captions, widths, a
// branch given twice, and the account links' list, whose rows are only edited.

#include "code_lists_test.h"
#include "support/box_widths.h"

namespace tavelorn {
namespace {

using SmallEditorBoxes = CodeListsTest;

TEST_F(SmallEditorBoxes, ABranchTakesItsWidthsAndIsGivenOnce) {
    user.choose("Číselníky", "Obchodní", "Obory činnosti").click("Nový");
    EXPECT_EQ(user.title(), "Definice oboru");
    for (const char* caption : {"Obor", "Popis", "Subobor"})
        user.sees(caption);
    // Each text fills its box to the last character: STAVEBNICT has 10 and the description 50, cut
    // off in the middle of a word to fit.
    expectBoxesTakeTheirWidths(user, {
                                         {"obor", 10, "STAVEBNICT"},
                                         {"popis", 50, "Stavebnictví, inženýrské stavby a zemní práce, s.r"},
                                         {"subobor", 10, "POZEMNI ST"},
                                     });
    user.click("Uložit");
    EXPECT_THAT(user.column("polozky", "Obor"), ElementsAre("STAVEBNICT"));
    // The refused save leaves the editor open with the typed code in it, so leaving it next raises
    // the question about unsaved changes, which has to be answered.
    user.click("Nový").type("obor", "STAVEBNICT").click("Uložit").sees("již existuje").click("OK");
    user.click("Skončit").sees("nejsou uloženy").click("OK");
    EXPECT_THAT(user.column("polozky", "Obor"), ElementsAre("STAVEBNICT"));
    // The row's own code is already in the table at this save, so the check for duplicates must
    // pass over the row being edited.
    user.click("Opravit").type("popis", "Stavebnictví").click("Uložit");
    EXPECT_THAT(user.column("polozky", "Obor"), ElementsAre("STAVEBNICT")) << "saved over itself";
}

TEST_F(SmallEditorBoxes, TheConstantsAndTheAccountLinksShowTheirCaptions) {
    user.choose("Číselníky", "Účetní", "Odpisové konstanty").click("Nový");
    EXPECT_EQ(user.title(), "Odpisové konstanty");
    for (const char* caption : {"Daňová odpisová skupina", "Rovnoměrný odpis", "Zrychlený odpis", "První rok",
                                "V dalších letech", "Zvýšená vst.cena"})
        user.sees(caption);
    // Nothing was typed into this new row, so no question about unsaved changes is expected here,
    // unlike in the test above.
    user.click("Skončit");

    user.choose("Číselníky", "Účetní", "Předkontace");
    EXPECT_FALSE(user.isVisible("Nový")) << "the links are only edited";
    EXPECT_FALSE(user.isVisible("Smazat"));
    user.click("Opravit");
    EXPECT_EQ(user.title(), "Definice propojení doklad - položka");
    for (const char* caption : {"Položková účetní skupina", "Dokladová účetní skupina", "Nastavení účtů",
                                "Standardní", "Vrácení ( dobropisy )"})
        user.sees(caption);
    // Both codes stay locked in the open editor, in keeping with a list that neither adds nor
    // deletes links.
    EXPECT_FALSE(user.isEnabled("kodz"));
    EXPECT_FALSE(user.isEnabled("kodp"));
}

} // namespace
} // namespace tavelorn
