// The LS document as a new firm reaches it: from the menu, with its pages, advance, bank and save.

#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Goods A1 at 100 Kč without VAT, ten in stock; four of them make a document of 484 Kč.
class LsDocument : public testing::Test {
protected:
    LsDocument() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1");
        books->addSalePrice("A1", 100_d);
        books->write("FP", {{"A1", 10, 60}});
        session().gsklokace = "01";
    }

    void startNew() { user.choose("Prodej", "Zakázkové listy").click("Nový doklad"); }

    void addFour() {
        user.page("Plátce").type("prkod", "ALFA").press("TAB");
        user.click("Vlož").type("kod", "A1").page("Cena").type("neuctmn", "4").press("TAB").click("Ulož");
        user.click("Skončit");
    }

    DocumentNumber lastDocument() {
        Cursor headers = openHeaders(books->unit("LS"));
        headers.seekLast(Prefix{"LS01"});
        return headers[sypohb::doklad];
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(LsDocument, ANewDocumentTakesItsAdvanceInPercentAndItsSymbolFromItsNumber) {
    startNew();
    user.click("Převzít").sees(messageText("DOKLAD", 4)).click("OK");
    addFour();
    user.page("Plátce").type("doklno", "OBJ-7").press("TAB");
    user.page("Platba").type("fdevcastka", "121").press("TAB");
    EXPECT_EQ(user.text("procenta"), "25,00");
    // A percentage typed within half a point of the shown one leaves the advance as it is.
    user.type("procenta", "25,4").press("TAB");
    EXPECT_EQ(user.text("fdevcastka"), "121,00");
    user.type("procenta", "30").press("TAB");
    EXPECT_EQ(user.text("fdevcastka"), "145,20");
    user.picture(inRunFolder("ls_document.png"));
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");

    const DocumentNumber saved = lastDocument();
    const Record header = books->header(saved);
    EXPECT_EQ(header[sypohb::devcastka], 484_d);
    EXPECT_EQ(header[sypohb::fdevcastka], *Decimal::parse("145.20"));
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
    books->changeUnit("BA", {{syjedn::ucet2, 123456789}, {syjedn::ucet3, 800}});
    startNew();
    user.page("Platba");
    EXPECT_EQ(user.text("bano"), "01") << "the unit's bank";
    EXPECT_EQ(user.text("cucet2"), "0123456789");
    user.click("bamodul").press("DEL");
    EXPECT_EQ(user.text("bano"), "");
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
    ASSERT_TRUE(books->cancel(saved, 1));

    user.start([saved] { openDocument(saved); });
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("4,000"));
    EXPECT_FALSE(user.isVisible("cisel")) << "no partner is chosen in a viewed document";
    EXPECT_FALSE(user.isVisible("preber"));
    user.page("Platba");
    EXPECT_EQ(user.text("procenta"), "0,00");
}

} // namespace
} // namespace tavelorn
