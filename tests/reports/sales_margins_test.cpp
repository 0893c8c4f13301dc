// The margins of invoices in the sample shop, from Prodej → Sestavy, worked out by hand.

#include "support/pdf_text.h"

#include "accounting/module.h"
#include "bank/module.h"
#include "codelists/module.h"
#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "documents/module.h"
#include "ledger/module.h"
#include "maintenance/firms/new_firm.h"
#include "output/module.h"
#include "partners/module.h"
#include "platform/report/module.h"
#include "pricing/module.h"
#include "reports/module.h"
#include "rules/module.h"
#include "stock_codelists/module.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Runs the reports on a firm created from the sample shop's rows, with purchases and sales booked
// through the bookkeeper and the windows driven by `user`. Nearly all modules are registered
// because documents, stock and printing all take part.
class ShopMargins : public testing::Test {
protected:
    ShopMargins() {
        const int fino = createFirm({.name = "Papírnictví Lípa",
                                     .folder = "OBCHOD",
                                     .firstDay = {2026, 1, 1},
                                     .rowsFolder = "VZORY\\OBCHOD\\"});
        // The session has to name the new firm and its folder before the firm's tables are opened
        // and before the bookkeeper takes the firm from it.
        session().gfino = fino;
        session().gpathf = "OBCHOD\\";
        openFirmTables();
        books.emplace(session().firm());
        books->on(Date(2026, 3, 2));
        // Receives 40 and 5 pieces, more than the 10 and 2 sold later, so the issues can be priced
        // from this receipt.
        books->write("FP", {{"PAP-A4-80", 40, 89.5_d}, {"SESIV-24", 5, 149}}, {.partner = "OSTROVEC"});
        // Sales are booked two weeks after the receipt, so the goods are in stock by then.
        books->on(Date(2026, 3, 16));
    }

    /// Prints the report that is open into a PDF file and gives its text.
    QString printed(const QString& name) {
        // The report's "Tisk" opens the print manager and the manager's own writes the file.
        // Unlike the letters, these reports ask nothing before printing.
        const QString path = installation.path() + "/" + name;
        user.click("Tisk").click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(path);
        return pdfText(path);
    }

    TestFirm installation{{registerReport, registerPricing, registerRules, registerUi, registerCodeLists,
                           registerDocuments, registerPartners, registerStockCodeLists, registerAccounting,
                           registerTrade, registerLedger, registerBank, registerOutput, registerReports}};
    // Empty until the constructor has created the firm that the bookkeeper works in.
    std::optional<Bookkeeper> books;
    User user;
};

// One invoice of goods and one of work alone are booked, then two reports are checked on the same
// figures, on screen and in the printed file.
TEST_F(ShopMargins, AnInvoicesSaleWithoutVatStandsBesideTheStockPriceOfTheGoodsItIssued) {
    const DocumentNumber sold =
        books->write("FV", {{"PAP-A4-80", 10, 129}, {"SESIV-24", 2, 219}}, {.partner = "HORNAK"});
    books->write("FV", {{"SERVIS", 2, 650}}, {.partner = "HORNAK"}); // work only: no stock to set against
    const QString number = sold.text().trimmed();

    // The menu is started after the documents are booked, so the reports find them stored.
    user.start([] { GENMENU("MAIN", {.bar = true}); });
    user.choose("Prodej", "Sestavy", "Marže faktur").click("Zobrazit");
    user.picture(inRunFolder("sales_margins_result.png"));
    // The invoice for work is left out altogether rather than shown with a cost of zero.
    EXPECT_THAT(user.column("zobraz", "Doklad"), ElementsAre(number));
    // 10 × 129 + 2 × 219 without VAT; the goods at their purchase prices 10 × 89.50 + 2 × 149, which the
    // FIFO layers of the received invoice also gave them.
    EXPECT_THAT(user.column("zobraz", "Prodej bez DPH"), ElementsAre("1 728,00"));
    EXPECT_THAT(user.column("zobraz", "Skladová cena"), ElementsAre("1 193,00"));
    // 1 728 − 1 193 = 535, and the percentage below is taken from the sale: 535 / 1 728 = 30,96 %.
    // Taken from the cost it would be about 44,8 %.
    EXPECT_THAT(user.column("zobraz", "Marže"), ElementsAre("535,00"));
    EXPECT_THAT(user.column("zobraz", "Marže %"), ElementsAre("30,96"));
    // Equal to the stock price because the goods were bought at one price each; this column would
    // differ if the purchase price had changed since.
    EXPECT_THAT(user.column("zobraz", "V nákupních cenách"), ElementsAre("1 193,00"));
    user.click("Zavřít");
    const QString text = printed("marze.pdf");
    EXPECT_THAT(text.toStdString(), HasSubstr("Marže faktur"));
    EXPECT_THAT(text.toStdString(), HasSubstr(number.toStdString()));
    EXPECT_THAT(text.toStdString(), HasSubstr("1 728,00"));
    EXPECT_THAT(text.toStdString(), HasSubstr("535,00"));
    EXPECT_THAT(text.toStdString(), HasSubstr("30,96"));
    // Closes the first report so that the menu can open the second.
    user.click("Skončit");

    user.choose("Prodej", "Sestavy", "Marže vydaného zboží").click("Zobrazit");
    user.picture(inRunFolder("sales_issued_margins_result.png"));
    // Goods alone count here, so the 2 × 650 of work is missing from the sum and the figures match
    // those of the single invoice above.
    EXPECT_THAT(user.column("zobraz", "Vydáno bez DPH"), ElementsAre("1 728,00"));
    EXPECT_THAT(user.column("zobraz", "Skladová cena"), ElementsAre("1 193,00"));
    user.click("Zavřít");
    EXPECT_THAT(printed("vydano.pdf").toStdString(), HasSubstr("535,00"));
}

} // namespace
} // namespace tavelorn
