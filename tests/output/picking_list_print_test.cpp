// The delivery note's picking list, printed from the register of delivery notes as its other layout.

#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/pdf_text.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// An order of A1 on two lines, 5 and 7, beside 2 of A2, delivered whole from location 01 by the second note
/// of the register (the first received the goods): the note has a line for each of the order's, the picking
/// list A1 once with its 12.
TEST(PickingList, IsPrintedFromTheRegisterWithEachItemOnceAndAllOfIt) {
    TestShell shell;
    shell.logIn();
    giveTheFirmItsParticulars();
    Bookkeeper books(session().firm());
    books.addItem("A1");
    books.addItem("A2");
    books.write("FP", {{"A1", 20, 60}, {"A2", 5, 60}});
    const DocumentNumber order = books.write("OP", {{"A1", 5, 100}, {"A2", 2, 100}, {"A1", 7, 100}});
    books.permit(order);
    books.deliver(order);

    User& user = shell.user;
    user.choose("Sklad", "Dodací listy").pickRow("doklady", 1).click("Tisk");
    EXPECT_EQ(user.text("format"), "Dodací list");
    user.pick("format", "Vychystávací list").press("ENTER");
    user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(shell.path() + "/vychystani.pdf");
    const QString text = pdfText(shell.path() + "/vychystani.pdf").simplified();
    EXPECT_TRUE(text.contains("Vychystávací list")) << text.toStdString();
    EXPECT_TRUE(text.contains("01 A1 A1 12,00")) << text.toStdString();
    EXPECT_TRUE(text.contains("01 A2 A2 2,00"));
    EXPECT_FALSE(text.contains("5,00"));
    EXPECT_TRUE(text.contains("Počet položek k vychystání: 2"));
}

} // namespace
} // namespace tavelorn
