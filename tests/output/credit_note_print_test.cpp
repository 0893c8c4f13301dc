// The print of a credit note from the register of issued invoices.

#include "support/bookkeeper.h"
#include "support/pdf_text.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A firm that sells A1 at 100 Kč, with an invoice of `sold` and its credit note for `returned` of them.
struct CreditNote : testing::Test {
    CreditNote() { shell.logIn(); }

    void sellAndReturn(int sold, int returned) {
        Bookkeeper books(session().firm());
        books.addItem("A1");
        books.addSalePrice("A1", 100_d);
        books.write("FP", {{"A1", sold + 5, 60}});
        books.credit(books.write("FV", {{"A1", sold, 100}}), {{0, returned}});
    }

    TestShell shell;
    User& user = shell.user;
};

/// An invoice of two A1 at 100 Kč and its credit note for one of them, printed from the register: each print
/// manager starts on, and marks, the document's own layout.
TEST_F(CreditNote, TheManagerStartsOnTheCreditNotesOwnLayout) {
    sellAndReturn(2, 1);
    const auto print = [&](const QString& file) {
        user.click("Tisk").sees("chybí adresa").click("OK").sees("bankovního účtu").click("OK");
        const QString chosen = user.text("format");
        user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(shell.path() + "/" + file);
        return std::pair{chosen, pdfText(shell.path() + "/" + file)};
    };
    user.choose("Prodej", "Faktury vydané");
    user.pickRow("doklady", 1);
    const auto [creditLayout, credit] = print("dobropis.pdf");
    EXPECT_EQ(creditLayout, "Opravný daňový doklad (dobropis)");
    // One A1 back at 100 Kč and 21 % VAT: 121 Kč to return.
    EXPECT_TRUE(credit.simplified().contains("Celkem k vrácení 121,00 Kč")) << credit.toStdString();
    user.pickRow("doklady", 0);
    const auto [invoiceLayout, invoice] = print("faktura.pdf");
    EXPECT_EQ(invoiceLayout, "Faktura – daňový doklad");
    EXPECT_TRUE(invoice.contains("Faktura – daňový doklad")) << invoice.toStdString();
}

/// Twenty-five A1 sold and all returned: the credit note's items hold 25 coming back into stock, and its grid
/// says that it counts them returned, beside the negative total of 25 × 100 Kč and 21 % VAT.
TEST_F(CreditNote, TheCreditNotesItemsSayTheyCountWhatIsReturned) {
    sellAndReturn(25, 25);
    user.choose("Prodej", "Faktury vydané");
    user.pickRow("doklady", 1).click("Detail");
    EXPECT_THAT(user.headers("polozky"), testing::Contains("Vráceno"));
    EXPECT_THAT(user.column("polozky", "Vráceno"), testing::ElementsAre("25,000"));
    EXPECT_THAT(user.column("polozky", "Celkem vč. DPH"), testing::ElementsAre("-3 025,00"));
    user.closeWindow().pickRow("doklady", 0).click("Detail");
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("25,000"));
}

} // namespace
} // namespace tavelorn
