// A new firm's administrator sets up a second series of issued invoices with the wizard, from the menu, and
// the first invoice of it carries the serial and the account that the wizard was given.

#include "handles/sypohb.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

TEST(UnitWizardStory, ANewSeriesOfInvoicesWorksAsItWasSetUp) {
    TestShell shell;
    User& user = shell.logIn();
    user.choose("Správa", "Průvodce nastavením jednotky").type("modul", "FV").press("TAB").click("Nový");
    user.type("jednno", "02").type("nazev", "Export").click("Další");
    user.pick("dono", "01").click("Další").click("Další");
    user.type("ident", "20265000").click("Další");
    user.pick("omodul", "OP").pick("ojednno", "01").click("Další").click("Další");
    user.pick("ucetno", "315").click("Další");
    user.pick("prno", "01").click("Další");
    user.type("spllen", "30").click("Další").click("Další").click("Další");
    user.pick("uvmodul", "UP").pick("uvno", "01").pick("bamodul", "BA").pick("bano", "01");
    while (user.isEnabled("Další"))
        user.click("Další");
    user.click("Dokončit");

    Bookkeeper books(session().firm());
    books.addItem("A1");
    books.write("FP", {{"A1", 10, 100}});
    Bookkeeper exports(session().firm(), "02");
    const DocumentNumber invoice = exports.write("FV", {{"A1", 2, 150}});

    EXPECT_EQ(invoice.module() + invoice.unit(), "FV02");
    Cursor headers = openHeaders(exports.unit("FV"));
    ASSERT_TRUE(headers.seek(invoice));
    EXPECT_EQ(headers[sypohb::cislodokl], 20265001) << "the serial goes on from the wizard's";
    EXPECT_EQ(headers[sypohb::ucetno], "315");
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("FV", "02"));
    EXPECT_EQ(units[syjedn::ident], 20265001);
    EXPECT_EQ(units[syjedn::spllen], 30);
}

} // namespace
} // namespace tavelorn
