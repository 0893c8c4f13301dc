/*
 * Settles the VAT of one quarter through the return window and checks the settlement's document on
 * paper. The fixture's constructor writes two sales and a purchase, runs the settlement and keeps
 * its number in `document`. `printed()` turns whatever `document` names into a PDF and reads its
 * text back, so a test can point it at another document first. The window is still open when a
 * test begins, and the last test prints from there.
 */
#include "codelists/module.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "ledger/module.h"
#include "output/module.h"
#include "output/printfunctions/document_print.h"
#include "platform/files/paths.h"
#include "platform/report/module.h"
#include "platform/report/pdf.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/pdf_text.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

namespace tavelorn {
namespace {

/// A quarter settled from the window, and its document on paper.
struct VatSettlementPrint : testing::Test {
    VatSettlementPrint() {
        registerReport(registry());
        registerOutput(registry());
        books.addItem("A1");
        // Work at T12 beside goods at T21 gives the return two codes to keep apart.
        books.addWork("W12", {{skcisl::dphprod, "T12"}});
        books.on(Date(2026, 2, 10));
        books.write("FV", {{"A1", 10, 1000}});
        books.write("FV", {{"W12", 1, 1000}});
        books.write("FP", {{"A1", 4, 1000}});
        books.on(Date(2026, 3, 31));
        user.start([] { GENMENU("MAIN", {.bar = true}); });
        user.choose("Účetnictví", "Hlášení DPH…").pick("udjednno", "01").type("datumod", "1.1.2026");
        user.type("dphdat", "31.3.2026");
        // Sales give 10 × 1,000 × 21 % = 2,100 and 1,000 × 12 % = 120, the purchase takes off 4 ×
        // 1,000 × 21 % = 840: 2,220 − 840 = 1,380.
        user.type("ucetno", "343900").click("Provést").sees("Daň k úhradě 1 380,00 Kč").click("OK");
        document = DocumentNumber(user.text("uddoklad"));
    }

    QString printed() const {
        const QString path = firm.path() + "/UDDOKL01.pdf";
        report::writePdf(
            printDocument(books.unitOf(document), document, asFolder(session().gpathw) + "UDDOKL01.FRX"),
            path);
        // The PDF text may hold "fi" as the single ligature character, which would keep words such
        // as "finančním" from matching.
        return pdfText(path, true).replace(u'\uFB01', "fi");
    }
    /// Whether the text has a line that matches, its words parted by any blanks.
    static bool hasLine(const QString& text, const QString& pattern) {
        // Anchored at both ends, so a row with a column more or less does not match. Apart from
        // its spaces the pattern stays a regular expression: a dot in it matches any character.
        return QRegularExpression("(^|\\n)\\s*" + QString(pattern).replace(" ", "\\s+") + "\\s*(\\n|$)")
            .match(text)
            .hasMatch();
    }

    // The firm is declared first because the bookkeeper is built on its database.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerLedger}};
    Bookkeeper books{firm.database()};
    DocumentNumber document;
    User user;
};

TEST_F(VatSettlementPrint, TheDocumentShowsTheQuartersVatPerCodeAndWhatIsToBePaid) {
    const QString text = printed();
    EXPECT_TRUE(text.startsWith("Hlášení DPH")) << text.toStdString();
    EXPECT_TRUE(text.contains("Přeúčtováno na účet"));
    EXPECT_TRUE(text.contains("Zúčtování DPH s finančním úřadem"));
    // Each VAT account's lines reversed, and moved onto the return's account, per code and side.
    EXPECT_TRUE(hasLine(text, "343 Daň z přidané hodnoty T21 · 21 % 10 000,00 2 100,00"))
        << text.toStdString();
    EXPECT_TRUE(hasLine(text, "343 Daň z přidané hodnoty T12 · 12 % 1 000,00 120,00"));
    EXPECT_TRUE(hasLine(text, "343 Daň z přidané hodnoty T21 · 21 % 4 000,00 840,00"));
    EXPECT_TRUE(hasLine(text, "343900 Zúčtování DPH s finančním úřadem T21 · 21 % 10 000,00 2 100,00"));
    EXPECT_TRUE(hasLine(text, "343900 Zúčtování DPH s finančním úřadem T21 · 21 % 4 000,00 840,00"));
    // Each side holds both the reversals and the transfers: 2,220 of output VAT on one account and
    // 840 of input VAT on the other make 3,060.
    EXPECT_TRUE(hasLine(text, "Celkem 3 060,00 3 060,00"));
    EXPECT_TRUE(hasLine(text, "Daň na výstupu 2 220,00"));
    EXPECT_TRUE(hasLine(text, "Odpočet daně na vstupu 840,00"));
    EXPECT_TRUE(hasLine(text, "Vlastní daňová povinnost 1 380,00 Kč"));
}

TEST_F(VatSettlementPrint, AnyOtherAccountingDocumentPrintsWithoutTheReturn) {
    const Unit journal = books.unit("UD");
    // A header without lines, in the settlement's own unit, printed through the same form: what
    // differs on paper comes from the document itself.
    document = openHeaders(journal).insert(
        {{sypohb::mena, "Kč"}, {sypohb::phdat, Date(2026, 3, 31)}, {sypohb::popis, "Přeúčtování nákladů"}},
        WriteContext(journal))[sypohb::doklad];
    const QString text = printed();
    EXPECT_TRUE(text.startsWith("Účetní doklad")) << text.toStdString();
    EXPECT_TRUE(text.contains("Přeúčtování nákladů"));
    EXPECT_FALSE(text.contains("Přeúčtováno na účet"));
    EXPECT_FALSE(text.contains("daňová povinnost"));
    user.click("Skončit");
}

TEST_F(VatSettlementPrint, TheWindowPrintsItThroughThePrintManager) {
    user.click("Tisk");
    EXPECT_EQ(user.title(), "Správce tisku");
    // The same caption, now pressed in the print manager, which asks for a file.
    user.click("Tisk");
    EXPECT_EQ(user.text("fileNameEdit"), document.text() + ".pdf") << "the file is proposed by its key";
    user.cancelsFile();
    EXPECT_EQ(user.title(), "Hlášení DPH");
    user.click("Skončit");
}

} // namespace
} // namespace tavelorn
