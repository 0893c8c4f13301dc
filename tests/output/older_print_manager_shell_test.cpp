// An invoice printed from its register by a user who prints with the older print manager.

#include "output/manager/own_settings.h"
#include "output/older/older_print_manager.h"
#include "platform/files/files.h"
#include "platform/values/code_page.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// Prints an issued invoice from its register through the older manager into an HTML page and finds
// the customer's name in the file. The firm's particulars, the item and the documents are written
// before the register is opened, and OLDTISK decides which manager the Tisk button brings.
TEST(OlderPrintManagerInTheProgram, PrintsTheRegistersDocumentIntoAnHtmlPage) {
    TestShell shell;
    shell.logIn();
    giveTheFirmItsParticulars();
    Bookkeeper books(session().firm());
    books.addItem("A1");
    books.write("FP", {{"A1", 2, 100}});
    books.write("FV", {{"A1", 1, 300}}, {.fields = {{Field<QString>("nazev"), "Kavárna U Koně, s.r.o."}}});
    setOwnSetting("OLDTISK", "T");

    User& user = shell.user;
    user.choose("Prodej", "Faktury vydané").click("Tisk");
    // The cast gives null for a window of another class, so this fails unless the older manager
    // itself came up.
    ASSERT_TRUE(std::dynamic_pointer_cast<tisk>(Window::active()));
    EXPECT_EQ(user.title(), "Správce tisku");
    const QString page = shell.path() + "/faktura.html";
    user.pick("typout", "HTML výstup").click("Vyber").picksFile(page).click("Tisk");
    EXPECT_TRUE(decode(readBytes(page)).contains("Kavárna U Koně, s.r.o."));
    EXPECT_TRUE(user.title().contains("Faktury vydané")) << "the register is in front again";
}

} // namespace
} // namespace tavelorn
