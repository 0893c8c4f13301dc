/*
 * Prints the cash desk's documents and checks the text that comes out. Each test writes an
 * invoice, pays it through module PO and prints the resulting document on PODOKL01, then draws it
 * once more as a PDF in the run folder, which no check reads. One layout serves both directions,
 * so the tests look for the headings and labels in which they differ.
 */
#include "output/printed_documents.h"
#include "support/temporary_folder.h"

namespace tavelorn {
namespace {

/// The cash desk's receipts and expenses on paper.
struct CashPrints : PrintedDocuments {
    void picture(const DocumentNumber& document, const QString& name) {
        const QString path = inRunFolder(name + ".pdf");
        report::writePdf(
            printDocument(books.unitOf(document), document, asFolder(session().gpathw) + "PODOKL01.FRX"),
            path);
    }
};

TEST_F(CashPrints, AReceiptNamesWhoPaidWhatForAndTheAmountInWords) {
    const DocumentNumber sale = invoice({{"KAVA", 2, 389.50_d}});
    const DocumentNumber receipt = books.pay(sale, {.module = "PO"});
    Cursor header = openHeaders(books.unitOf(receipt));
    ASSERT_TRUE(header.seek(receipt));
    // The purpose goes into the header after the payment has made the receipt and before the print
    // that must show it.
    header.update(partner({{sypohb::popis, "Úhrada faktury za kávu"}}));
    const QString text = printed(receipt, "PODOKL01");
    picture(receipt, "prijmovy");
    EXPECT_TRUE(hasLine(text, "Příjmový pokladní doklad č. " + numberOf(receipt))) << text.toStdString();
    EXPECT_TRUE(text.contains("PŘIJATO OD"));
    EXPECT_TRUE(text.contains("Kavárna U Žluťoučkého koně, s.r.o."));
    EXPECT_TRUE(text.contains("Úhrada faktury za kávu"));
    EXPECT_TRUE(QRegularExpression("Hrazený doklad\\s+" + sale.text())
                    .match(text)
                    .hasMatch());
    // 2 × 389,50 = 779,00, and 12 % VAT of 93,48 makes 872,48.
    EXPECT_TRUE(hasLine(text, "Přijato 872,48 Kč"));
    EXPECT_TRUE(hasLine(text, "Slovy: osmsetsedmdesátdvěkorunyčeskéčtyřicetosmhaléřů"));
    EXPECT_TRUE(text.contains("Přijal (pokladník)"));
}

TEST_F(CashPrints, AnExpenseVoucherNamesWhomItPaid) {
    const DocumentNumber purchase = books.write("FP", {{"KAVA", 10, 240}}, {.fields = partner()});
    // Pays 1 000 of the 2 904,00 due (10 × 240 and 21 % VAT), so the voucher must show the amount
    // paid, not the invoice's total.
    const DocumentNumber expense = books.pay(purchase, {.amount = 1000, .module = "PO"});
    const QString text = printed(expense, "PODOKL01");
    picture(expense, "vydajovy");
    EXPECT_TRUE(hasLine(text, "Výdajový pokladní doklad č. " + numberOf(expense))) << text.toStdString();
    EXPECT_TRUE(text.contains("VYPLACENO KOMU"));
    EXPECT_TRUE(hasLine(text, "Vyplaceno 1 000,00 Kč"));
    EXPECT_TRUE(text.contains("Slovy: jedentisíckorunčeských"));
    EXPECT_TRUE(text.contains("Vyplatil (pokladník)"));
}

} // namespace
} // namespace tavelorn
