// The counter window and the keypad screen of the direct sale: the partner box, what the keypad screen
// leaves out, the keypad's target across documents and the reference date of the sale's postings.

#include "counter_sale_fixture.h"

#include "documents/framework/document_windows.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Drives the sale's windows through a scripted user and checks both what the screen shows and what
// reaches the stored document. A test opens the till in one of three layouts (1 the plain
// document, 2 the counter window, 3 the keypad screen), sets the rights it needs and starts a sale
// from the menu or opens a stored one. Saved values are read back through the books by the number
// from lastSale(), so the save has to be finished first. A sale left unsaved ends with the
// question about unsaved changes.
class DirectSaleScreens : public CounterSaleFixture {};

TEST_F(DirectSaleScreens, ThePartnerBoxOpensThePartnersFieldsAndKeepsWhatTheyHold) {
    open(2);
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    const QStringList fields = {"prkod", "nazev", "ulice", "mesto", "psc", "ico", "dic"};
    EXPECT_FALSE(user.isChecked("penaliz"));
    for (const QString& field : fields)
        EXPECT_TRUE(!user.isEnabled(field) || user.isReadOnly(field)) << field.toStdString();
    EXPECT_FALSE(user.isVisible("cisel"));

    user.check("penaliz");
    for (const QString& field : fields)
        EXPECT_TRUE(user.isEnabled(field) && !user.isReadOnly(field)) << field.toStdString();
    EXPECT_TRUE(user.isVisible("cisel"));
    user.type("nazev", "Jan Novák").press("TAB");

    // Taking the tick away closes the fields without emptying them: the name typed above has to
    // stay on the screen and be saved with the header below.
    user.check("penaliz", false);
    EXPECT_TRUE(!user.isEnabled("nazev") || user.isReadOnly("nazev"));
    EXPECT_FALSE(user.isVisible("cisel"));
    EXPECT_EQ(user.text("nazev"), "Jan Novák") << "the header keeps the value";

    user.type("polkod", "A1").press("ENTER");
    // The message comes after the save and Zrušit declines its offer to print, so the sale is
    // stored by the time its number is looked up.
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    const DocumentNumber sold = lastSale();
    EXPECT_EQ(books->header(sold)[sypohb::nazev], "Jan Novák");

    user.start([sold] { openDocument(sold); });
    EXPECT_FALSE(user.isVisible("penaliz")) << "a read-only document hides the box";
    user.click("Opravit");
    EXPECT_TRUE(user.isVisible("penaliz"));
    user.closeWindow();
    // The question is answered only if it appears; the test does not settle whether opening for
    // editing counts as a change.
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
}

/// The comment takes the header's 200 characters.
TEST_F(DirectSaleScreens, ThePlainDocumentsCommentTakesTheHeadersWidth) {
    open(1);
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    expectBoxesTakeTheirWidths(user, {{"popis", 200, QString(200, u'k')}});
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
}

TEST_F(DirectSaleScreens, ThePlainDocumentIsPostedFromItsActionButtonUnderKontuj) {
    open(1);
    const DocumentNumber sold = books->write("PP", {{"A1", 1, 100}});
    // The same stored document is opened first without the right and then with it, so only the
    // right can make the difference to the button.
    for (const bool mayPost : {false, true}) {
        SCOPED_TRACE(mayPost);
        shell.set("KONTUJ", mayPost, {"PP"});
        user.start([sold] { openDocument(sold); });
        EXPECT_TRUE(user.isVisible("akce"));
        EXPECT_EQ(user.isEnabled("akce"), mayPost);
        if (mayPost) {
            // The posting window opens over the document. The first closeWindow() closes it, the
            // one after the block closes the document.
            EXPECT_EQ(user.click("akce").title(), "Účtování dokladu : " + sold.text());
            user.closeWindow();
        }
        user.closeWindow();
    }
}

/// The tax-point date typed apart from the issue date: the sale's item postings refer to it.
TEST_F(DirectSaleScreens, TheItemPostingsReferToTheTaxPointDate) {
    open(2);
    shell.set("ZOBRPHDAT", true, {"PP"});
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    ASSERT_TRUE(user.isVisible("phdat"));
    // The tax point lies before the issue date of 2 March, so a posting that took the issue date
    // would be caught.
    const Date taxPoint(2026, 2, 27);
    user.type("vystdat", "02.03.2026").press("TAB").type("phdat", "27.02.2026").press("TAB");
    user.type("polkod", "A1").press("ENTER");
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    const DocumentNumber sold = lastSale();
    EXPECT_EQ(books->header(sold)[sypohb::phdat], taxPoint);

    Cursor ledger = books->unit("PP").open(uckohb::table, "doklad");
    int referred = 0;
    for (const QString cause : {"B", "G"})
        for (const Record& line : ledger.startingWith(sold, Prefix{cause})) {
            EXPECT_EQ(line[uckohb::odkazd], taxPoint) << cause.toStdString();
            ++referred;
        }
    // With no posting found, the loops above would check nothing and still pass; the count rules
    // that out.
    EXPECT_GT(referred, 0);
}

/// 100 Kč and 21 % VAT: the total without VAT is the total less the VAT.
TEST_F(DirectSaleScreens, TheKeypadScreenLeavesOutTheNumberLinksAndActionsAndTheTaxPointDate) {
    open(3);
    // The setting shows the date in the counter window, so its absence below comes from the keypad
    // screen.
    shell.set("ZOBRPHDAT", true, {"PP"});
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    for (const QString hidden : {"cislodokl", "akce", "phdat"})
        EXPECT_FALSE(user.isVisible(hidden)) << hidden.toStdString();
    EXPECT_FALSE(user.isVisible("Odkazy"));
    EXPECT_TRUE(user.isChecked("polakt")) << "the sum box is ticked at start";
    EXPECT_EQ(user.text("polmnoz"), "1,000");
    user.type("polkod", "A1").press("ENTER");
    EXPECT_EQ(user.text("doklcena"), "121,00");
    EXPECT_EQ(user.text("dokldph"), "21,00");
    EXPECT_EQ(user.text("celkcena"), "100,00");
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
}

TEST_F(DirectSaleScreens, TheKeypadKeepsItsTargetForTheNextDocument) {
    open(3);
    shell.set("OPAKUJNOVY", true, {"PP"});
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    // The code field gets the focus after the quantity, which makes it the target of the keys.
    user.click("polmnoz").click("polkod");
    user.type("polkod", "A1").press("ENTER");
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    EXPECT_EQ(user.text("doklcena"), "0,00") << "the next document";
    // c empties the field, then 4 and 2 make 42. Keys sent to the quantity would have changed its
    // 1,000.
    user.click("c").click("4").click("2");
    EXPECT_EQ(user.text("polkod"), "42") << "the code field is still the keys' target";
    EXPECT_EQ(user.text("polmnoz"), "1,000");
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
}

/// A quantity of 0 confirmed by the keys changes nothing; the line keeps its piece and the field is not
/// reset.
TEST_F(DirectSaleScreens, AZeroQuantityConfirmedByTheKeysDoesNothing) {
    open(3);
    user.choose("Prodej", "Přímý prodej").click("Prodej");
    user.type("polkod", "A1").press("ENTER");
    user.click("polmnoz").click("c");
    EXPECT_EQ(user.text("polmnoz"), "0,000");
    user.click("e");
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("1,000"));
    EXPECT_EQ(user.text("doklcena"), "121,00");
    EXPECT_EQ(user.focus(), "polmnoz");
    // The field still holds 0, so the digit makes it 2 and not 12.
    user.click("2").click("e");
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("2,000")) << "1 + 2 − 1";
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
