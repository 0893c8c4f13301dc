/*
 * Prints stock documents through their layouts and looks for the expected lines in the resulting
 * text. Each test first writes an FP document of 40 KAVA, then makes its own document from that
 * item and passes it to printed() with a layout name.
 */
#include "printed_documents.h"

namespace tavelorn {
namespace {

using StockDocumentPrints = PrintedDocuments;

// Moving 12 KAVA must count as one item; a printed twin would add a second.
TEST_F(StockDocumentPrints, ATransferNamesBothLocationsAndOnlyTheGoodsThatLeave) {
    books.write("FP", {{"KAVA", 40, 240}});
    const DocumentNumber transfer = books.transfer("01", "02", {{"KAVA", 12}});
    const QString text = printed(transfer, "SPDOKL01");
    EXPECT_TRUE(hasLine(text, "Skladový přesun č. " + numberOf(transfer))) << text.toStdString();
    EXPECT_TRUE(hasLine(text, "Z LOKACE DO LOKACE"));
    EXPECT_TRUE(hasLine(text, "KAVA Zrnková káva Brazílie Santos, balení 1 kg 12,00 ks"));
    EXPECT_TRUE(hasLine(text, "Počet položek: 1 Vystavil: Správce")) << "the receipt twin is not printed";
    EXPECT_TRUE(hasLine(text, "Vydal Přijal"));
}

// A quantity of 2 on an ID document prints as an issue, and 2 × 240 gives the total 480,00.
TEST_F(StockDocumentPrints, AnInternalDocumentIsAReceiptOrAnIssueWithItsPrices) {
    books.write("FP", {{"KAVA", 40, 240}});
    const DocumentNumber issue = books.write("ID", {{"KAVA", 2, 240}}, {.fields = partner()});
    const QString text = printed(issue, "IDDOKL01");
    EXPECT_TRUE(hasLine(text, "Interní výdejka č. " + numberOf(issue))) << text.toStdString();
    EXPECT_TRUE(hasLine(text, "Kód Název Množství MJ Jedn. cena Celkem"));
    EXPECT_TRUE(hasLine(text, "Počet položek: 1 Celkem: 480,00 Kč Vystavil: Správce"));
}

// The product, one A1, is passed apart from its components, two KAVA.
TEST_F(StockDocumentPrints, AnAssemblyNamesItsProductAndMarksItsRow) {
    books.write("FP", {{"KAVA", 40, 240}});
    const DocumentNumber assembly = books.assemble({"A1", 1, 0}, {{"KAVA", 2, 0}});
    const QString text = printed(assembly, "JMDOKL01");
    EXPECT_TRUE(hasLine(text, "Jednoduchá montáž č. " + numberOf(assembly))) << text.toStdString();
    EXPECT_TRUE(hasLine(text, "FIRMA MONTÁŽ SESTAVY")) << text.toStdString();
    EXPECT_TRUE(hasLine(text, "Vydal komponenty Převzal výrobek"));
}

} // namespace
} // namespace tavelorn
