// Two users at one received order: while one edits it, the other invoices part of its work, which counts the
// work as delivered. The first one's save keeps what the invoice delivered.

#include "handles/skpzhb.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/child_process.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// The administrator of a firm with the work MONTAZ; EVA may log in elsewhere as a second user.
class OrderInvoicedWhileEdited : public testing::Test {
protected:
    OrderInvoicedWhileEdited() {
        Cursor row = openTable(sylusk::table, "jmeno");
        row.seek("_SPRAVCE", 1);
        row.insert(
            Record(row.record()).set({{sylusk::jmeno, "EVA"}, {sylusk::uzjmeno, "EVA"}, {sylusk::nrrec, 0}}));
        shell.logIn();
        books.emplace(session().firm());
        books->addWork("MONTAZ");
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(OrderInvoicedWhileEdited, TheEditorsSaveKeepsTheWorkThatTheOtherInvoiceDelivered) {
    const DocumentNumber order = books->write("OP", {{"MONTAZ", 3, 400}});
    user.choose("Prodej", "Objednávky přijaté").click("Detail").click("Opravit");

    ChildProcess eva("other_workstation", {"EVA"});
    eva.readLine();
    const QString invoice = eva.ask("invoice " + order.text() + " 0 2");
    ASSERT_TRUE(invoice.startsWith("FV")) << invoice.toStdString();
    EXPECT_EQ(books->request(order)[skpzhb::dodano], 2_d) << "work counts as delivered as it is invoiced";

    // Here the window still has the order as it was read: three hours, none invoiced.
    user.pickRow("polozky", 0).click("Edituj");
    user.page("Cena").type("neuctmn", "5").press("TAB").click("Ulož");
    user.click("Uložit");
    const Record item = books->request(order);
    EXPECT_EQ(item[skpzhb::mnoz], 5_d) << "what was typed here";
    EXPECT_EQ(item[skpzhb::mnozuc], 2_d) << "what EVA invoiced";
    EXPECT_EQ(item[skpzhb::dodano], 2_d) << "and with it delivered";
    EXPECT_TRUE(books->header(order)[sypohb::ajmeno].trimmed().isEmpty()) << "let go";
    eva.send("leave");
}

} // namespace
} // namespace tavelorn
