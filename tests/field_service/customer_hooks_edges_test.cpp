// The save check of a service document that asks the technician for his work statement, and the copy of a
// document's project into its device number, as the firm's settings and the active window reach them.

#include "core/context/session.h"
#include "documents/framework/document_windows.h"
#include "documents/framework/edited_document.h"
#include "field_service/hooks/customer_hooks.h"
#include "field_service/module.h"
#include "handles/card_fields.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "handles/syvyka.h"
#include "handles/szcisl.h"
#include "handles/szstav.h"
#include "platform/formula/registry.h"
#include "service/service_desk.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/test_shell.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class CustomerHooksEdges : public testing::Test {
protected:
    CustomerHooksEdges() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 10));
        books.addItem("KAVOVAR");
        firm.set("KONTROLAD", "KKELMVYKAZ", {"SZ"});
    }

    DocumentNumber job(const QString& centre, const QString& technician, Date repair = Date(2026, 3, 10)) {
        return books.write("SZ", {},
                           {.fields = {{sypohb::kodsest, "KAVOVAR"},
                                       {sypohb::vcislo, "KV-001"},
                                       {sypohb::zodpoved, technician},
                                       {sypohb::stredisko, centre},
                                       {sypohb::phdat, repair}}});
    }

    static void stated(const QString& centre, Date day) {
        openTable(syvyka::table)
            .insert({{syvyka::datum, day},
                     {syvyka::stredisko, centre},
                     {syvyka::typ, "0"},
                     {syvyka::zacatekpr, 7},
                     {syvyka::konecpr, 15}});
    }

    int edits(const DocumentNumber& document) {
        Cursor headers = openHeaders(firm.unit("SZ"));
        headers.seek(document);
        return headers[sypohb::pocopra];
    }

    User& saveAgain(const DocumentNumber& document) {
        user.start([document] { openDocument(document); }).click("Opravit");
        return user.click("Uložit");
    }

    TestFirm firm{service_desk::modules({registerFieldService})};
    Bookkeeper books{firm.database()};
    User user;
};

// A technician without a cost centre, or a cost centre without a technician, stops the save with its
// message; the document stays as it was.
TEST_F(CustomerHooksEdges, TheTechnicianAndTheCostCentreAreBothNeeded) {
    for (const auto& [centre, technician] : {std::pair{"", "NOVAK"}, {"SZ1", ""}}) {
        SCOPED_TRACE(std::string(centre) + "/" + technician);
        const DocumentNumber document = job(centre, technician);
        saveAgain(document).sees("Na dokladu je nutné naplnit jméno technika a středisko.").click("OK");
        EXPECT_EQ(edits(document), 0);
        user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
    }
}

// Only a cost centre that begins with SZ asks for a statement: "XSZ" saves at once. One of SZ whose
// technician stated the day before the working day (the last he may state) saves without the statement.
TEST_F(CustomerHooksEdges, ADayAlreadyStatedOrAnotherCostCentreSavesAtOnce) {
    const DocumentNumber elsewhere = job("XSZ", "NOVAK");
    saveAgain(elsewhere);
    EXPECT_EQ(edits(elsewhere), 1);
    EXPECT_NE(user.title(), "Pracovní výkaz");

    stated("SZ1", Date(2026, 3, 9));
    const DocumentNumber done = job("SZ1", "NOVAK");
    saveAgain(done);
    EXPECT_EQ(edits(done), 1);
    EXPECT_NE(user.title(), "Pracovní výkaz");
}

// The statement is asked for the document's repair date, not for the working day: the technician stated
// the 9th, the day before the working day, and the repair is dated Thursday the 5th, a day he forgot; the
// statement offers that day. Left without saving, it stops the save.
TEST_F(CustomerHooksEdges, TheStatementIsOfTheRepairDate) {
    stated("SZ1", Date(2026, 3, 9));
    const DocumentNumber document = job("SZ1", "NOVAK", Date(2026, 3, 5));
    saveAgain(document);
    ASSERT_EQ(user.title(), "Pracovní výkaz");
    EXPECT_THAT(user.column("data", "Den"), testing::ElementsAre("Čtvrtek"));
    user.click("Skončit").sees("Je nutno zadat pracovní výkaz").click("OK");
    EXPECT_EQ(edits(document), 0);
}

// An empty name names no object, and the save is stopped.
TEST_F(CustomerHooksEdges, AnEmptyObjectNameIsRefused) {
    Value answer;
    user.start([&] { answer = registry().call("KKELMVYKAZ", {""}); }).sees("Neplatný objekt").click("OK");
    EXPECT_EQ(answer.as<int>(), -1);
}

// Each of the check's messages is a box titled "Chyba".
TEST_F(CustomerHooksEdges, EveryMessageOfTheCheckIsTitledError) {
    QStringList titles;
    user.start([&] { registry().call("KKELMVYKAZ", {""}); }).sees("Neplatný objekt");
    titles << user.title();
    user.click("OK");
    saveAgain(job("SZ1", "")).sees("Na dokladu je nutné naplnit jméno technika a středisko.");
    titles << user.title();
    user.click("OK").click("Skončit").sees("Změny nejsou uloženy").click("OK");
    stated("SZ1", Date(2026, 3, 9));
    saveAgain(job("SZ1", "NOVAK", Date(2026, 3, 5)));
    user.click("Skončit").sees("Je nutno zadat pracovní výkaz");
    titles << user.title();
    user.click("OK");
    EXPECT_EQ(titles, QStringList({"Chyba", "Chyba", "Chyba"}));
}

// An active window's name that names no object copies nothing.
TEST_F(CustomerHooksEdges, AWindowThatIsGoneCopiesNoProject) {
    session().gaktobj = "ZADNEOKNO";
    EXPECT_EQ(registry().call("ZDHVCISLO", {}), Value(false));
}

// The device editor's record has a device number but no project: nothing is copied.
TEST(CustomerHooksDevice, AWindowWithoutAProjectCopiesNothing) {
    TestShell shell;
    shell.logIn();
    session().firm().open("SZCISL01", "vcislo").insert({{szcisl::vcislo, QString("KV-001")}});
    User& user = shell.user;
    user.choose("Servis", "Číselníky servisních zásahů", "Servisovaná zařízení").click("Opravit");
    ASSERT_EQ(user.title(), "Definice servisovaného zařízení");
    ASSERT_FALSE(session().gaktobj.isEmpty());
    Value copied;
    user.start([&] { copied = registry().call("ZDHVCISLO", {}); });
    EXPECT_EQ(copied, Value(false));
    EXPECT_EQ(user.text("vcislo").trimmed(), "KV-001");
}

// At the material consumption window the statement is of the working day, not of the document's date: the
// technician stated the 8th, the job is dated the 5th, and the working day is the 10th, so the statement
// offers the 9th (the day before the working day), where the job's date would offer the 5th.
TEST(CustomerHooksConsumption, TheConsumptionWindowAsksForTheWorkingDaysStatement) {
    TestFirm firm{service_desk::modules({registerStock, registerFieldService})};
    Bookkeeper books{firm.database()};
    giveTheFirmItsParticulars();
    books.on(Date(2026, 3, 10));
    books.addItem("KAVOVAR");
    service_desk::addRepairWork(books);
    books.addWork("REZIE", {{card_fields::zemep, "KELMSZREZIE"}});
    firm.set("KKELMDOKL", "KKELMVYKAZ", {"SZ"});
    Cursor states = firm.unit("SZ").open(szstav::table, "stav");
    states.seek(QString("DIAGNOSTIKA"));
    states.update({{state_definition::vykonej, "STKELMVYR"}, {state_definition::prubezne, false}});
    openTable(syvyka::table)
        .insert({{syvyka::datum, Date(2026, 3, 8)}, {syvyka::stredisko, "SZ1"}, {syvyka::typ, "2"}});
    const DocumentNumber job = books.write("SZ", {},
                                           {.fields = {{sypohb::kodsest, "KAVOVAR"},
                                                       {sypohb::zodpoved, "NOVAK"},
                                                       {sypohb::stredisko, "SZ1"},
                                                       {sypohb::phdat, Date(2026, 3, 5)}}});
    Cursor headers = openHeaders(firm.unit("SZ"));
    ASSERT_TRUE(headers.seek(job));
    ASSERT_EQ(headers[sypohb::phdat], Date(2026, 3, 5));
    User user;
    user.start([] { GENMODUL("SZ"); }).pickRow("doklady", 0).click("Stavy").choose("Změna stavu");
    user.pick("nstav", "DIAGNOSTIKA").click("Změna stavu");
    ASSERT_EQ(user.title(), "Zadání spotřeby materiálu");
    user.click("Edituj").retype("mnoz", "1").press("TAB");
    user.click("Ulož");
    user.type("duvod", "Čištění");
    user.click("Ulož");
    ASSERT_EQ(user.title(), "Pracovní výkaz");
    EXPECT_EQ(user.column("data", "Datum"), QStringList{"09.03.2026"});
}

} // namespace
} // namespace tavelorn
