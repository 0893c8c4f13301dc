// What the save of an order refuses and what it completes by itself: an order without its partner, and the
// requested date left empty, which the save fills with the issue date unless the user's right leaves it so.

#include "core/access/edit_lock.h"
#include "core/messages.h"
#include "handles/obprtn.h"
#include "handles/skpzhb.h"
#include "handles/skskat.h"
#include "handles/skstab.h"
#include "order_firm_fixture.h"

namespace tavelorn {
namespace {

struct OrderSaveRefusals : OrderFirmFixture {};

TEST_F(OrderSaveRefusals, AnOrderWithoutItsPartnerIsNotSaved) {
    for (const char* module : {"OP", "OV"}) {
        SCOPED_TRACE(module);
        user.start([module] { openNewDocument(module, "01"); });
        user.click("Uložit").sees(messageText("ULOZENI", 12)).click("OK");
        EXPECT_TRUE(user.isVisible("preber")) << "still being edited";
        EXPECT_FALSE(openHeaders(books.unit(module)).seek(Prefix{QString(module) + "01"}))
            << "nothing stored";
        user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    }
}

TEST_F(OrderSaveRefusals, AnEmptyRequestedDateIsTheIssueDateUnlessTheRightLeavesItEmpty) {
    for (const bool leftEmpty : {false, true}) {
        SCOPED_TRACE(leftEmpty ? "NEPLNPHDAT" : "without the right");
        // The date box itself lets an empty date through only under NEUCTDOBR.
        firm.set("NEUCTDOBR", true, {.module = "OP"});
        firm.set("NEPLNPHDAT", leftEmpty, {.module = "OP"});
        user.start([] { openNewDocument("OP", "01"); }).page("Plátce").type("prkod", "ALFA").press("TAB");
        user.click("Vlož").type("kod", "A1").press("TAB").click("Ulož").click("Skončit");
        user.page("Platba").type("phdat", "").press("TAB");
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
        Cursor headers = openHeaders(books.unit("OP"));
        ASSERT_TRUE(headers.seek(Prefix{"OP01"}));
        EXPECT_EQ(headers[sypohb::phdat], leftEmpty ? Date() : Date(2026, 3, 2)) << "else the issue date";
        headers.remove();
    }
}

// Under NEUCTDOBR an order whose total is negative keeps its empty requested date, so that the check of an
// empty date (lifted only by NEPLNPHDAT) refuses it; a positive one gets the issue date and is saved.
TEST_F(OrderSaveRefusals, UnderNeuctdobrANegativeOrderKeepsItsRequestedDateEmpty) {
    firm.set("NEUCTDOBR", true, {.module = "OP"});
    firm.set("NEPLNPHDAT", false, {.module = "OP"});
    for (const char* quantity : {"1", "-1"}) {
        SCOPED_TRACE(quantity);
        user.start([] { openNewDocument("OP", "01"); }).page("Plátce").type("prkod", "ALFA").press("TAB");
        user.click("Vlož").type("kod", "A1").page("Cena").type("neuctmn", quantity).press("TAB");
        user.click("Ulož").click("Skončit");
        user.page("Platba").type("phdat", "").press("TAB");
        if (quantity[0] == '-') {
            user.click("Uložit").sees(messageText("UCKONT", 39)).click("OK");
            EXPECT_TRUE(user.text("phdat").isEmpty()) << "not filled with the issue date";
            EXPECT_FALSE(openHeaders(books.unit("OP")).seek(Prefix{"OP01"})) << "nothing written";
            user.closeWindow().sees("Změny nejsou uloženy").click("OK");
            continue;
        }
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
        Cursor headers = openHeaders(books.unit("OP"));
        ASSERT_TRUE(headers.seek(Prefix{"OP01"}));
        EXPECT_EQ(headers[sypohb::phdat], Date(2026, 3, 2));
        headers.remove();
    }
}

// Another live login edits the order: taking it into editing is refused, it stays only looked at and the lock
// stays theirs.
TEST_F(OrderSaveRefusals, AnOrderThatAnotherLoginEditsIsNotTakenIntoEditing) {
    const DocumentNumber order = books.write("OP", {{"A1", 2, 100}});
    Lock working = holdSessionSign("_JINY");
    books.changeHeader(order, {{sypohb::ajmeno, QString("_JINY")}});
    user.start([order] { openDocument(order); }).click("Opravit").sees(messageText("SYSTEM", 6)).click("OK");
    EXPECT_TRUE(user.isReadOnly("popis") || !user.isEnabled("popis")) << "still only looked at";
    EXPECT_EQ(books.header(order)[sypohb::ajmeno].trimmed(), "_JINY");
    user.closeWindow();
    if (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");
}

// BETA's discount category OBJ gives 3 % to a volume from 10 000 without VAT and 5 % from 50 000. An order of
// 10 × A1 at 2 000 (20 000) is asked about 3 %: confirmed, its line takes the discount, 19 400; refused, the
// prices stay and the order is saved all the same.
TEST_F(OrderSaveRefusals, TheVolumeDiscountIsAskedAboutAndNeverRefusesTheSave) {
    books.addPartner("BETA", {{obprtn::oslevsk, 3}, {obprtn::oslkat, "OBJ"}});
    const Unit unit = books.unit("OP");
    unit.open(skskat::table).insert({{skskat::slkat, "OBJ"}, {skskat::bezdph, true}});
    unit.open(skstab::table).insert({{skstab::slkat, "OBJ"}, {skstab::cena, 10000}, {skstab::slevproc, 3}});
    unit.open(skstab::table).insert({{skstab::slkat, "OBJ"}, {skstab::cena, 50000}, {skstab::slevproc, 5}});
    for (const bool confirmed : {true, false}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "refused");
        user.start([] { openNewDocument("OP", "01"); }).page("Plátce").type("prkod", "BETA").press("TAB");
        user.click("Vlož")
            .type("kod", "A1")
            .page("Cena")
            .type("neuctmn", "10")
            .type("djcena", "2000")
            .press("TAB");
        user.click("Ulož").click("Skončit");
        user.click("Uložit").sees("sleva 3 %").click(confirmed ? "OK" : "Zrušit");
        user.sees("Doklad byl uložen").click("OK");
        Cursor headers = openHeaders(books.unit("OP"));
        ASSERT_TRUE(headers.seekLast(Prefix{"OP01"}));
        const DocumentNumber order = headers[sypohb::doklad];
        const Record line = books.lines(order).at(0);
        EXPECT_EQ(line[skpzhb::sleva], confirmed ? 3_d : 0_d);
        EXPECT_EQ(line[skpzhb::cena] - line[skpzhb::cenadph], confirmed ? 19400_d : 20000_d);
        headers.remove();
    }
}

} // namespace
} // namespace tavelorn
