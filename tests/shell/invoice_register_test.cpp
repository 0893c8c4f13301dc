// A new user's way from the menu to the issued invoices: the register makes, lists and reopens an invoice,
// and a second workstation may only look at it while it is edited here.

#include "shell_test.h"

#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/child_process.h"

namespace tavelorn {
namespace {

using namespace testing;
using InvoiceRegister = ShellTest;

TEST_F(InvoiceRegister, TabGoesFromTheListThroughEveryPageBelowIt) {
    shell.logIn();
    user.choose("Prodej", "Faktury vydané");
    for (int step = 0; step < 20 && user.focus() != u"doklady"; ++step)
        user.press("TAB");
    QStringList stops;
    for (int step = 0; step < 7; ++step)
        stops << user.press("TAB").focus();
    EXPECT_EQ(stops,
              QStringList({"pozadavky", "dodavky", "fakturovano", "kontace", "platby", "stavy", "novy"}));
    user.press("SHIFT+TAB");
    EXPECT_EQ(user.focus(), "stavy");
    EXPECT_TRUE(user.isVisible("stavy")) << "its page is in front";
}

TEST_F(InvoiceRegister, MakesListsAndReopensAnInvoiceThatASecondLoginMayOnlyView) {
    addUser("EVA");
    shell.logIn();
    Bookkeeper books{session().firm()};
    // The partner's accounting group is not asked for by the shortest invoice; the unit gives it.
    Cursor units = openTable(syjedn::table, "jednno");
    units.seek("FV", "01");
    units.update(Record(units.record()).set(syjedn::kodp, "TUZ"));

    user.choose("Prodej", "Faktury vydané");
    ASSERT_TRUE(user.title().contains("Faktury vydané : 01")) << user.title().toStdString();
    EXPECT_THAT(user.column("doklady", "Číslo"), IsEmpty());

    user.click("Nový doklad");
    ASSERT_TRUE(user.title().contains("Nový doklad")) << user.title().toStdString();
    user.page("Plátce").type("prkod", "ALFA").click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    ASSERT_TRUE(user.title().contains("Faktury vydané : 01")) << user.title().toStdString();
    const QStringList listed = user.column("doklady", "Číslo");
    ASSERT_THAT(listed, SizeIs(1));
    EXPECT_THAT(user.column("doklady", "Partner"), ElementsAre("ALFA"));
    // The first document of the series has its first visible number, one below its serial.
    EXPECT_EQ(listed[0], "20260001");
    Cursor headers = openHeaders(books.unit("FV"));
    ASSERT_TRUE(headers.seek(Prefix{"FV01"}));
    const DocumentNumber saved = headers[sypohb::doklad];

    user.click("Detail");
    ASSERT_TRUE(user.title().contains(saved.text())) << user.title().toStdString();
    EXPECT_FALSE(user.isEnabled("prkod"));
    user.click("Opravit");
    EXPECT_TRUE(user.isEnabled("prkod"));

    ChildProcess eva("other_workstation", {"EVA"});
    eva.readLine();
    const QString answer = eva.ask("open " + saved.text());
    EXPECT_TRUE(answer.startsWith("read-only")) << answer.toStdString();
    EXPECT_TRUE(answer.contains("upravuje uživatel _SPRAVCE")) << answer.toStdString();
}

} // namespace
} // namespace tavelorn
