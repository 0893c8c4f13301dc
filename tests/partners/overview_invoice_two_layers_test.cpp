// An issued invoice printed from the customer overview whose one item took its quantity from two stock
// layers.

#include "handles/skrohb.h"
#include "handles/symods.h"
#include "support/bookkeeper.h"
#include "support/pdf_text.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct OverviewInvoiceTwoLayers : testing::Test {
    OverviewInvoiceTwoLayers() {
        shell.logIn();
        books.emplace(session().firm());
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

// Worked by hand: QX9 is received 2 at 10 and then 3 at 12, QY8 4 at 20; the invoices keep stock prices, and
// an invoice to ALFA sells 5 of QX9 and 1 of QY8, which its delivery note issues. By FIFO the 5 come 2 from
// the first layer and 3 from the second, so the item has a row for each layer it drew: 2 worth 20 and 3
// worth 36. The print relates each item to those rows, one to many: QX9 is printed on two lines, once per
// layer, of 2 and 3 pieces at 100, and QY8 on one.
TEST_F(OverviewInvoiceTwoLayers, PrintsTheItemOncePerLayer) {
    books->addItem("QX9");
    books->addItem("QY8");
    books->write("FP", {{"QX9", 2, 10}});
    books->write("FP", {{"QX9", 3, 12}, {"QY8", 4, 20}});
    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("FV"));
    modules.update({{symods::issklad, true}, {symods::skcena, true}});
    const DocumentNumber invoice = books->write("FV", {{"QX9", 5, 100}, {"QY8", 1, 50}});
    ASSERT_FALSE(books->deliver(invoice).isEmpty());

    QStringList drawn;
    Cursor layers = books->unit("FV").open(skrohb::table, "cislouc");
    for (const Record& layer : layers.startingWith(DocumentNumber(invoice)))
        drawn << QString("%1 %2 %3")
                     .arg(layer[skrohb::kod].trimmed(), layer[skrohb::mnoz].toString(0),
                          layer[skrohb::skcena].toString(2));
    drawn.sort();
    ASSERT_EQ(drawn, QStringList({"QX9 2 20.00", "QX9 3 36.00", "QY8 1 20.00"}));

    user.choose("Číselníky", "Obchodní", "Přehled zákazníků").page("Faktury").pickRow("info.fv.seznam", 0);
    user.click("info.fv.tisk");
    while (user.isAsked("")) // the test firm's own address and numbers are not filled in
        user.click("OK");
    ASSERT_EQ(user.title(), "Správce tisku");
    const QString file = shell.path() + "/faktura.pdf";
    user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
    const QString text = pdfText(file);
    EXPECT_EQ(text.count("QX9"), 2) << text.toStdString();
    EXPECT_EQ(text.count("QY8"), 1) << text.toStdString();
    // Each line has its quantity and its share of the item's 500 and 105 of VAT; the totals are the items'.
    const QString lines = text.split('\n', Qt::SkipEmptyParts).join(' ');
    for (const char* line :
         {"QX9 2,00 ks 100,00 Kč 21 % 200,00 42,00 242,00", "QX9 3,00 ks 100,00 Kč 21 % 300,00 63,00 363,00",
          "QY8 1,00 ks 50,00 Kč 21 % 50,00 10,50 60,50", "Celkem k úhradě 665,50 Kč"})
        EXPECT_TRUE(lines.contains(line)) << line << "\n" << lines.toStdString();
}

} // namespace
} // namespace tavelorn
