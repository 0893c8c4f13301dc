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
// an invoice to ALFA sells 5 of QX9 and 1 of QY8. By FIFO the 5 come 2 from the first layer and 3 from the
// second. The issue writes them as one layer row, so the firm's layer table is given them as two rows of the
// same item, 2 and 3, as rules that split an issue by its layers write it. The print relates each item to its
// layer rows, one to many: QX9 is printed on two lines, once per layer, and QY8 on one.
TEST_F(OverviewInvoiceTwoLayers, DISABLED_PrintsTheItemOncePerLayer) {
    books->addItem("QX9");
    books->addItem("QY8");
    books->write("FP", {{"QX9", 2, 10}});
    books->write("FP", {{"QX9", 3, 12}, {"QY8", 4, 20}});
    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("FV"));
    modules.update({{symods::issklad, true}, {symods::skcena, true}});
    books->write("FV", {{"QX9", 5, 100}, {"QY8", 1, 50}});

    Cursor layers = books->unit("FV").open(skrohb::table);
    std::optional<Record> issue;
    for (const Record& layer : layers.all())
        if (layer[skrohb::kod].trimmed() == "QX9" && layer[skrohb::cislouc].startsWith("FV"))
            issue = layer;
    ASSERT_TRUE(issue);
    ASSERT_EQ((*issue)[skrohb::mnoz], 5_d);
    for (const Record& layer : layers.all())
        if (layer[skrohb::cisloro] == (*issue)[skrohb::cisloro]) {
            layers.update({{skrohb::mnoz, 2}, {skrohb::skcena, 20}});
            break;
        }
    Record second = *issue;
    second.set({{skrohb::cisloro, (*issue)[skrohb::cisloro].trimmed() + "B"},
                {skrohb::mnoz, 3},
                {skrohb::skcena, 36}});
    layers.insert(second);
    int rowsOfQx9 = 0;
    for (const Record& layer : books->unit("FV").open(skrohb::table).all())
        rowsOfQx9 +=
            layer[skrohb::kod].trimmed() == "QX9" && layer[skrohb::cislouc] == (*issue)[skrohb::cislouc];
    ASSERT_EQ(rowsOfQx9, 2);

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
}

} // namespace
} // namespace tavelorn
