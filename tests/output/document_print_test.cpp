// The print of a document from its module's register: the tables and the names that the print manager is
// given, and the register as it was afterwards.

#include "codelists/firms/firm_editor.h"
#include "documents/framework/basemodul.h"
#include "handles/obprtn.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "output/manager/print_manager.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "sample_firm.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// What the print manager was given and saw.
struct DocumentPrintSeen {
    // The test fills this struct by position, so the order of the members matters: most are
    // QString, and two of them swapped would still compile. They hold copies of the text, which
    // stay readable once the manager has closed.
    QString variant, name, printed, address;
    QStringList rows;
    QString alias;
};

TEST(DocumentPrint, HandsTheManagerTheDocumentWithItsItemsOnceAndTheirLayers) {
    TestShell shell;
    shell.logIn();
    // Without these particulars the print first shows notices of what the firm lacks, as a later
    // test in this file checks, and the active window would not be the manager.
    giveTheFirmItsParticulars();
    Bookkeeper books(session().firm());
    books.addItem("A1");
    // The contact's name is repeated in the invoice's kosoba below, and the e-mail of this contact
    // is the address expected from the print.
    books.addPartner("BETA", {{obprtn::kontakt, "Jana Malá"}, {obprtn::email, "mala@beta.cz"}});
    books.changeUnit("FV", {{syjedn::dlvyd, true}, {syjedn::dlprij, true}});
    // Two receipts of 2 pieces at different prices, 100 and 120. The sale of 3 is more than either
    // holds, so it has to draw on both, which is why two rows are expected for one item.
    books.write("FP", {{"A1", 2, 100}, {"A1", 2, 120}});
    const DocumentNumber sold =
        books.write("FV", {{"A1", 3, 300}}, {.partner = "BETA", .fields = {{sypohb::kosoba, "Jana Malá"}}});
    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("FV"));
    modules.update({{symods::skcena, true}});

    shell.user.choose("Prodej", "Faktury vydané");
    std::shared_ptr<basemodul> invoices;
    for (const auto& window : Window::all()) {
        // The cast gives null for windows of other types, so only a register is kept; if several
        // were open, the last one would win.
        if (const auto found = std::dynamic_pointer_cast<basemodul>(window))
            invoices = found;
    }
    ASSERT_TRUE(invoices);
    // Counted before the print, so that the end of the test can tell whether the print left
    // relations of its own on the register's work area.
    const std::size_t relations = workAreas::relations(invoices->headersAlias()).size();
    shell.user.click("Tisk");

    // While the manager is open, it has the document's tables and names.
    const auto manager = std::dynamic_pointer_cast<tisk8>(Window::active());
    ASSERT_TRUE(manager);
    const QString alias = workAreas::selected();
    // Everything is read while the manager is open, because the variable and the work areas are
    // gone after it closes. URCI_ADRESU holds the text of a formula, not an address, so it is
    // evaluated here; the empty braces are the rows, filled below.
    DocumentPrintSeen seen{
        manager->variant(),
        manager->publicName(),
        variables::find("_tisteny_doklad").value_or(Value()).text(),
        Formula(variables::find("URCI_ADRESU").value_or(Value("")).text()).evaluate().text(),
        {},
        alias};
    const Formula selects("DOKLAD = m.tiskdoklad");
    Cursor& headers = workAreas::get(alias);
    // The walk goes through related rows too, so one header can come up several times, once with
    // each layer of its item. The condition keeps only the rows of the document being printed.
    for (bool more = headers.top(); more; more = workAreas::skipRelated(alias)) {
        if (selects.holds())
            seen.rows << Formula("ALLTRIM(tiskuchb.kod) + ' ' + tiskrohb.odkazzb").evaluate().text();
    }
    shell.user.click("Skončit");

    EXPECT_EQ(seen.variant, "FVDOKL01");
    EXPECT_EQ(seen.name, "tisk_dokladu");
    EXPECT_EQ(seen.printed, sold.text()) << "the file is named by it";
    EXPECT_EQ(seen.address, "mala@beta.cz");
    // Fatal, because the next lines index both rows.
    ASSERT_EQ(seen.rows.size(), 2) << seen.rows.join("\n").toStdString();
    EXPECT_TRUE(seen.rows[0].startsWith("A1 DL")) << seen.rows[0].toStdString();
    EXPECT_NE(seen.rows[0], seen.rows[1]);
    // From here on the checks are of the state after closing: the print takes away its variable
    // and its three aliases, and the register still stands on the printed invoice with as many
    // relations as before.
    EXPECT_FALSE(variables::exists("URCI_ADRESU"));
    EXPECT_FALSE(workAreas::find("tiskuchb"));
    EXPECT_FALSE(workAreas::find("tiskrohb"));
    EXPECT_FALSE(workAreas::find(seen.alias));
    EXPECT_EQ(invoices->headers().record()[sypohb::doklad], sold);
    EXPECT_EQ(workAreas::relations(invoices->headersAlias()).size(), relations);
}

TEST(DocumentPrint, TellsWhatAnInvoiceLacksOfItsBuyer) {
    TestShell shell;
    shell.logIn();
    giveTheFirmItsParticulars();
    Bookkeeper books(session().firm());
    books.addItem("A1");
    books.addPartner("NOVAK", {{obprtn::nazev, "Jan Novák"},
                               {obprtn::ulice, ""},
                               {obprtn::mesto, ""},
                               {obprtn::psc, ""},
                               {obprtn::ico, ""}});
    books.write("FV", {{"A1", 1, 300}}, {.partner = "NOVAK"});
    User& user = shell.user;
    user.choose("Prodej", "Faktury vydané").click("Tisk");
    user.sees("Na dokladu chybí adresa a IČO odběratele, které daňový doklad má uvádět.")
        .sees("Doplňte je v dokladu na straně Plátce a na kartě partnera.")
        .click("OK");
    // The notice only informs: after OK the manager is the active window.
    ASSERT_TRUE(std::dynamic_pointer_cast<tisk8>(Window::active())) << "the print goes on";
    user.click("Skončit");

    // A buyer who has a DIČ and no IČO lacks nothing of them.
    books.write("FV", {{"A1", 1, 300}}, {.partner = "NOVAK", .fields = {{sypohb::ulice, "Krátká 3"},
                                                                        {sypohb::mesto, "Praha"},
                                                                        {sypohb::psc, "110 00"},
                                                                        {sypohb::dic, "CZ7501011234"}}});
    // The partner's card is still blank; the address and the DIČ stand only in the new document's
    // own fields, and that is enough. A notice would be the active window here, and the cast would
    // give null.
    user.choose("Prodej", "Faktury vydané").click("Tisk");
    ASSERT_TRUE(std::dynamic_pointer_cast<tisk8>(Window::active())) << "nothing asked";
    user.click("Skončit");
}

TEST(DocumentPrint, TellsANewFirmWhatItsDocumentsLackOfItAndWhereToFillItIn) {
    TestShell shell;
    shell.logIn();
    Bookkeeper books(session().firm());
    books.addItem("A1");
    books.write("FV", {{"A1", 1, 300}});
    User& user = shell.user;
    user.choose("Prodej", "Faktury vydané").click("Tisk");
    // The notice names just what is missing, so it shrinks as the test fills in the particulars:
    // first address, IČO and DIČ, then address and DIČ, then no such notice. The bank account has
    // a notice of its own, which comes second.
    user.sees("Na dokladu zatím chybí adresa, IČO a DIČ vaší firmy")
        .sees("nabídce Správa pod položkou Údaje firmy…")
        .click("OK");
    user.sees("Doklad neuvádí číslo bankovního účtu vaší firmy").sees("u BA 01 na straně Bankovní informace");
    user.click("OK");
    ASSERT_TRUE(std::dynamic_pointer_cast<tisk8>(Window::active())) << "the print goes on";
    user.click("Skončit");

    user.choose("Správa", "Údaje firmy…").type("ico", "27082440").click("Uložit");
    user.choose("Prodej", "Faktury vydané").click("Tisk");
    user.sees("chybí adresa a DIČ vaší firmy")
        .click("OK")
        .sees("číslo bankovního účtu")
        .click("OK")
        .click("Skončit");

    user.choose("Správa", "Údaje firmy…")
        .type("ulice", "Příčná 4")
        .type("mesto", "Praha")
        .type("psc", "11000");
    user.type("dic", "CZ27082440").click("Uložit");
    user.choose("Prodej", "Faktury vydané").click("Tisk");
    // With the particulars complete, the account notice is the first thing seen.
    user.sees("číslo bankovního účtu").click("OK").click("Skončit");

    // A document takes the account of its bank unit when it is written.
    books.changeUnit("BA", {{syjedn::ucet2, 2194573008}, {syjedn::ucet3, 800}});
    // The document must be opened after the bank unit was changed, since it takes the account from
    // there. It is then left unsaved.
    user.choose("Prodej", "Faktury vydané").click("Nový doklad");
    EXPECT_EQ(user.page("Platba").text("cucet2"), "2194573008");
    user.press("ESC").sees("Opravdu chcete skončit bez uložení?").click("OK");
}

// The rule is called directly, without windows. It holds for one case of the four tried: an issued
// invoice with no account in its header while the firm's row has none either.
TEST(DocumentPrint, AskForOurAccountOnlyWhereTheFirmIsToBePaid) {
    TestShell shell;
    shell.logIn();
    giveTheFirmItsParticulars();
    Bookkeeper books(session().firm());
    books.addItem("A1");
    const DocumentNumber bought = books.write("FP", {{"A1", 2, 100}});
    const Record soldHeader = books.header(books.write("FV", {{"A1", 1, 300}}));
    EXPECT_FALSE(asksForOurAccount(books.unit("FV"), soldHeader)) << "the firm's row holds one";
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(session().gfino));
    // Zero counts as no account. The header read earlier is a separate record, so only the firm's
    // side changes between the two checks.
    firms.update({{symain::baucet2, 0}});
    EXPECT_TRUE(asksForOurAccount(books.unit("FV"), soldHeader));
    EXPECT_FALSE(asksForOurAccount(books.unit("FP"), books.header(bought))) << "the supplier is paid";
    // A copy, so the header without an account stays as it was. The firm's row is still at zero,
    // so the number set here is all that turns the answer to false.
    Record withAccount = soldHeader;
    withAccount.set(sypohb::cucet2, 2194573008);
    EXPECT_FALSE(asksForOurAccount(books.unit("FV"), withAccount));
}

} // namespace
} // namespace tavelorn
