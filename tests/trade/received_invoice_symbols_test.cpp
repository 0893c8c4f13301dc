// The supplier's invoice number of a received invoice: the variable symbol drawn from its digits, the other
// symbols of the payment, and its duplicate test against the invoices of the same supplier and unit.

#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A buyer at received invoices of unit FP01, from supplier ALFA, of goods A1.
struct ReceivedInvoiceSymbols : testing::Test {
    ReceivedInvoiceSymbols() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        session().gsklokace = "01";
    }
    User& startInvoice(const QString& unit = "01") {
        return user.start([unit] { openNewDocument("FP", unit); }).page("Dodavatel").type("prkod", "ALFA");
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(ReceivedInvoiceSymbols, TheVariableSymbolIsTheDigitsOfTheNumberWhenItIsStillEmpty) {
    const struct {
        QString before, number, after;
    } cases[] = {
        {"", "A-1/23", "123"},
        {"", "FAKTURA", ""},
        {"777", "F-55", "777"},
    };
    for (const auto& [before, number, after] : cases) {
        SCOPED_TRACE(number.toStdString());
        startInvoice().press("TAB");
        if (!before.isEmpty())
            user.page("Platba").type("vsymbol", before).press("TAB");
        user.page("Dodavatel").type("doklno", number).press("TAB");
        user.page("Platba");
        EXPECT_EQ(user.text("vsymbol"), after);
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

TEST_F(ReceivedInvoiceSymbols, TheConstantAndSpecificSymbolsTakeTenCharacters) {
    startInvoice().press("TAB").page("Platba");
    expectBoxesTakeTheirWidths(user, {{"ksymbol", 10, "0308030803"}, {"ssymbol", 10, "1234567890"}});
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");

    // A stored invoice only shows them.
    const DocumentNumber stored = books.write("FP", {{"A1", 1, 10}}, {.fields = {{sypohb::ksymbol, "0308"}}});
    user.start([stored] { openDocument(stored); }).page("Platba");
    EXPECT_EQ(user.text("ksymbol"), "0308");
    EXPECT_TRUE(user.isReadOnly("ksymbol") || !user.isEnabled("ksymbol"));
    EXPECT_TRUE(user.isReadOnly("ssymbol") || !user.isEnabled("ssymbol"));
}

TEST_F(ReceivedInvoiceSymbols, TheInvoiceItselfAndAnotherUnitDoNotClashWithTheNumber) {
    books.addUnit("FP", "02", "Nákup pobočky");
    const DocumentNumber stored = books.write("FP", {{"A1", 1, 10}}, {.fields = {{sypohb::doklno, "F-300"}}});

    // The same supplier's number in the other unit of the module is its own.
    startInvoice("02").type("doklno", "F-300").press("TAB");
    EXPECT_NE(user.focus(), "doklno") << "accepted in unit 02";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");

    // The stored invoice edited and saved does not clash with itself.
    user.start([stored] { openDocument(stored); }).click("Opravit").page("Dodavatel");
    user.type("doklno", "F-300").press("TAB");
    EXPECT_NE(user.focus(), "doklno");
    user.click("Uložit");
    EXPECT_FALSE(user.isAsked("Stejné číslo")) << "the save skips the invoice itself";
    EXPECT_THAT(user.windows().filter("FP01"), testing::IsEmpty()) << "saved and closed";
    EXPECT_EQ(books.header(stored)[sypohb::doklno], "F-300");
}

/// A supplier without a term of his own: the unit's 21 days run from the supplier's date, 20.02.2026 + 21 =
/// 13.03.2026.
TEST_F(ReceivedInvoiceSymbols, ASupplierWithoutATermTakesTheUnitsFromTheSuppliersDate) {
    books.changeUnit("FP", {{syjedn::spllen, 21}});
    books.addPartner("GAMA");
    user.start([] { openNewDocument("FP", "01"); }).page("Dodavatel").type("prkod", "GAMA").press("TAB");
    user.type("dokldat", "20.02.2026").press("TAB").page("Platba");
    EXPECT_EQ(user.text("spldat"), "13.03.2026");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
