// The LS document as a new firm reaches it: from the menu, with its pages, advance, bank and save.

#include "core/messages.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "ls_document_fixture.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Adds nothing to the fixture, so no document is open when a test begins and it can still change
// the bank units that a new document reads.
class LsDocument : public LsDocumentFixture {};

TEST_F(LsDocument, ANewDocumentTakesItsAdvanceInPercentAndItsSymbolFromItsNumber) {
    startNew();
    // On the document just started the click brings only a message; once addFour has entered the
    // partner and an item, the same click opens the choice of documents.
    user.click("Převzít").sees(messageText("DOKLAD", 4)).click("OK");
    addFour();
    user.click("Převzít");
    EXPECT_TRUE(user.title().startsWith("Výběr dokladu"));
    EXPECT_EQ(user.text("prkod"), "") << "any partner's document may be taken over";
    EXPECT_TRUE(user.isEnabled("modul"));
    EXPECT_TRUE(user.isEnabled("prkod"));
    user.closeWindow();
    // Saved with this document, this number is what the second document below runs into.
    user.page("Plátce").type("doklno", "OBJ-7").press("TAB");
    user.page("Platba").type("fdevcastka", "121").press("TAB");
    EXPECT_EQ(user.text("procenta"), "25,00");
    // A percentage typed within half a point of the shown one leaves the advance as it is.
    user.type("procenta", "25,4").press("TAB");
    EXPECT_EQ(user.text("fdevcastka"), "121,00");
    // Five points from the shown 25,00, so the advance is counted anew: 484 × 30 / 100 is 145,20.
    user.type("procenta", "30").press("TAB");
    EXPECT_EQ(user.text("fdevcastka"), "145,20");
    user.picture(inRunFolder("ls_document.png"));
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");

    const DocumentNumber saved = lastDocument();
    const Record header = books->header(saved);
    EXPECT_EQ(header[sypohb::devcastka], 484_d);
    EXPECT_EQ(header[sypohb::fdevcastka], *Decimal::parse("145.20"));
    // Skips the two letters of the module and takes the ten characters after them, so the symbol
    // of a document in LS01 begins with 01.
    EXPECT_EQ(header[sypohb::vsymbol], saved.padded().mid(2, 10)) << "the unit and serial of its number";
    EXPECT_EQ(books->lines(saved).size(), 1u);

    startNew();
    addFour();
    user.page("Plátce").type("doklno", "OBJ-7").press("TAB").sees("Stejné číslo už má doklad").click("OK");
    EXPECT_EQ(user.focus(), "doklno") << "the customer's order is already recorded";
    user.type("doklno", "OBJ-8").press("TAB");
    user.page("Platba").type("vsymbol", "777").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    EXPECT_EQ(books->header(lastDocument())[sypohb::vsymbol], "777") << "a typed symbol is kept";
}

TEST_F(LsDocument, ClearingTheBankModuleEmptiesTheUnitAndTheAccount) {
    // Has to come before startNew, as the new document takes its account from the unit. The
    // numbers are shown padded with zeros, 123456789 to ten digits.
    books->changeUnit("BA", {{syjedn::ucet2, 123456789}, {syjedn::ucet3, 800}});
    startNew();
    user.page("Platba");
    EXPECT_EQ(user.text("bano"), "01") << "the unit's bank";
    EXPECT_EQ(user.text("cucet2"), "0123456789");
    user.click("bamodul").press("DEL");
    EXPECT_EQ(user.text("bano"), "");
    // An emptied account shows as zeros to the full width of its box, not as an empty text.
    EXPECT_EQ(user.text("cucet2"), "0000000000");
    EXPECT_EQ(user.text("cucet3"), "0000");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(LsDocument, AStoredDocumentIsViewedWithItsLiveItemsOnly) {
    startNew();
    addFour();
    user.click("Vlož").type("kod", "A1").page("Cena").type("neuctmn", "1").press("TAB").click("Ulož");
    user.click("Skončit");
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    const DocumentNumber saved = lastDocument();
    // Lines count from 0 here, so 1 is the second line, the single piece, and the line of four
    // stays.
    ASSERT_TRUE(books->cancel(saved, 1));

    user.start([saved] { openDocument(saved); });
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("4,000"));
    EXPECT_FALSE(user.isVisible("cisel")) << "no partner is chosen in a viewed document";
    EXPECT_FALSE(user.isVisible("preber"));
    user.page("Platba");
    // No advance was entered, so its share of the total is zero.
    EXPECT_EQ(user.text("procenta"), "0,00");
}

TEST_F(LsDocument, ABankUnitGivesItsAccountAndNameAndAnEmptyDocumentItsAdvanceNoPercent) {
    // A third bank unit whose own name differs from its bank's name, so the check of popsest below
    // shows that the text comes from banazev.
    openTable(syjedn::table)
        .insert({{syjedn::modul, "BA"},
                 {syjedn::jednno, "03"},
                 {syjedn::nazev, "Spořitelna"},
                 {syjedn::ucet1, 19},
                 {syjedn::ucet2, 2000145399},
                 {syjedn::ucet3, 800},
                 {syjedn::banazev, "Česká spořitelna"}});
    startNew();
    user.page("Platba");
    QStringList units;
    for (const QStringList& row : user.rows("bano"))
        units << row.value(0);
    EXPECT_THAT(units, testing::ElementsAre("01", "02", "03")) << "the units of the bank module only";
    user.pick("bano", "03").press("TAB");
    // The three parts are padded to six, ten and four digits: 19 becomes 000019 and 800 becomes
    // 0800, while 2000145399 already fills its box.
    EXPECT_EQ(user.text("cucet1"), "000019");
    EXPECT_EQ(user.text("cucet2"), "2000145399");
    EXPECT_EQ(user.text("cucet3"), "0800");
    EXPECT_EQ(user.text("popsest"), "Česká spořitelna");

    // With a total of zero there is nothing to divide by, so the percentage stays at 0,00 while
    // the typed advance is kept.
    user.type("fdevcastka", "100").press("TAB");
    EXPECT_EQ(user.text("procenta"), "0,00") << "no items, no total to take a share of";
    // The upper limit holds without items too, and the refused value leaves the advance of 100 as
    // it was.
    user.type("procenta", "250").press("TAB");
    EXPECT_EQ(user.notice(), "Zadejte číslo od 0 do 200.");
    EXPECT_EQ(user.text("fdevcastka"), "100,00");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(LsDocument, TheOpenAdvanceIsWhatWasPaidLessWhatWasUsed) {
    startNew();
    addFour();
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    const DocumentNumber saved = lastDocument();
    Cursor headers = openHeaders(books->unit("LS"));
    ASSERT_TRUE(headers.seek(saved));
    // The amounts are written straight into the stored header, before the document is opened, so
    // the window has to work them out from there: 300 − 100 is 200 open, and 121 of 484 is 25 %.
    headers.update({{sypohb::devuhraz, 300_d}, {sypohb::devpouzit, 100_d}, {sypohb::fdevcastka, 121_d}});

    user.start([saved] { openDocument(saved, {}, true); }).page("Platba");
    EXPECT_EQ(user.text("otevreno"), "200,00");
    EXPECT_EQ(user.text("procenta"), "25,00") << "of the stored total of 484";
}

} // namespace
} // namespace tavelorn
