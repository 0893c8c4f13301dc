// A technician's work statement: the days missing up to the limit day are asked for, each needing its kind,
// the working time of a service day and a comment for any overtime, before a service document of his cost
// centre is saved.

#include "work_statement_firm.h"
#include "core/context/session.h"
#include "field_service/hooks/customer_hooks.h"
#include "field_service/module.h"
#include "field_service/statements/statement_days.h"
#include "field_service/statements/work_statement_window.h"
#include "handles/sypohb.h"
#include "handles/syvyka.h"
#include "platform/formula/registry.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "documents/framework/document_windows.h"
#include "documents/framework/edited_document.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;



// The technician of SZ1 last stated Friday the 6th; saving a repair of the 10th asks for Saturday to
// Monday, Sunday in red, and refuses each row until it is whole.
TEST_F(WorkStatement, TheMissingDaysAreStatedBeforeTheDocumentIsSaved) {
    stated("SZ1", Date(2026, 3, 6));
    const DocumentNumber document = job("SZ1");
    saveAgain(document);
    ASSERT_EQ(user.title(), "Pracovní výkaz");
    EXPECT_THAT(user.column("data", "Den"), ElementsAre("Sobota", "Neděle", "Pondělí"));
    user.picture(inRunFolder("fs/prvykaz.png"));

    user.click("Uložit").sees("Je třeba vyplnit typ vykázané pracovní doby.").click("OK");
    user.clickCell("data", 0, "Typ").pick("typ", "Volno");
    user.clickCell("data", 1, "Typ").pick("typ", "Volno");
    user.clickCell("data", 2, "Typ").pick("typ", "Servis");
    user.click("Uložit").sees("začátek a konec vykázané pracovní doby").click("OK");
    cell(2, "Začátek doby", "7");
    cell(2, "Konec doby", "15,5");
    cell(1, "Začátek přesčasu", "16");
    user.click("Uložit").sees("nutno zadat komentář").click("OK");
    EXPECT_THAT(statedDays("SZ1"), ElementsAre("20260306 0")) << "nothing is written while a row is refused";
    EXPECT_EQ(edits(document), 0);
    cell(1, "Komentář", "havárie u zákazníka");
    cell(0, "Datum", "06.03.2026");
    user.click("Uložit").sees("je ve výkazu střediska už vykázán").click("OK");
    EXPECT_THAT(statedDays("SZ1"), ElementsAre("20260306 0")) << "one statement a day and cost centre";
    cell(0, "Datum", "07.03.2026");
    user.click("Uložit");
    EXPECT_EQ(edits(document), 1) << "the document is saved";
    EXPECT_THAT(statedDays("SZ1"),
                ElementsAre("20260306 0", "20260307 2", "20260308 2", "20260309 0"));
}

// Leaving the statement stops the save; once the days are stated the save asks nothing.
TEST_F(WorkStatement, LeavingTheStatementStopsTheSave) {
    stated("SZ1", Date(2026, 3, 8));
    const DocumentNumber document = job("SZ1");
    saveAgain(document);
    ASSERT_EQ(user.title(), "Pracovní výkaz");
    user.click("Skončit").sees("Je nutno zadat pracovní výkaz").click("OK");
    EXPECT_NE(user.title(), "Pracovní výkaz");
    EXPECT_THAT(statedDays("SZ1"), ElementsAre("20260308 0"));
    EXPECT_EQ(edits(document), 0);

    stated("SZ1", Date(2026, 3, 9));
    user.click("Uložit");
    EXPECT_EQ(edits(document), 1);
}

// A document needs its technician and cost centre; one of a cost centre outside the service only that.
TEST_F(WorkStatement, TheDocumentNamesItsTechnicianAndCostCentre) {
    const DocumentNumber unnamed = job("SZ1", {});
    saveAgain(unnamed).sees("Na dokladu je nutné naplnit jméno technika a středisko.").click("OK");
    EXPECT_EQ(edits(unnamed), 0);
    user.click("Skončit").sees("Změny nejsou uloženy").click("OK");
    const DocumentNumber elsewhere = job("VYR");
    saveAgain(elsewhere);
    EXPECT_EQ(edits(elsewhere), 1) << "no statement is asked for outside the service";
    EXPECT_TRUE(statedDays("VYR").isEmpty());
}

// A name that is no document's window is told, and the check refuses.
TEST_F(WorkStatement, AnUnknownObjectIsRefused) {
    Value answer;
    user.start([&] { answer = registry().call("KKELMVYKAZ", {"NEZNAMY"}); }).sees("Neplatný objekt").click("OK");
    EXPECT_EQ(answer.as<int>(), -1);
}

// The statement is the user's own cost centre's, or any with no setting.
TEST_F(WorkStatement, OnlyTheUsersOwnCostCentreIsAskedFor) {
    firm.set("STREDISKO", "SZ1", {"UC"});
    EXPECT_TRUE(prvykaz::prepare("pomoc", Date(2026, 3, 10), "SZ12"));
    EXPECT_FALSE(prvykaz::prepare("pomoc", Date(2026, 3, 10), "SZ2"));
}

TEST(WorkStatementDays, TheLimitDay) {
    const Date working(2026, 5, 15);
    struct Case {
        Date statement;
        bool mayToday;
        Date limit;
    } cases[]{
        {Date(2026, 5, 20), false, Date(2026, 5, 14)},
        {Date(2026, 5, 20), true, Date(2026, 5, 15)},
        {Date(2026, 5, 31), false, Date(2026, 5, 31)},
        {Date(2026, 12, 2), false, Date(2026, 12, 2)},
        {Date(2026, 5, 3), true, Date(2026, 5, 3)},
        {Date(), false, Date(2026, 5, 14)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statementLimit(c.statement, working, c.mayToday), c.limit) << c.statement.toKey().toStdString();
}

TEST(WorkStatementDays, TheMissingDays) {
    Cursor rows = makeScratchTable({FieldDefinition::parse("DATUM", "D"), FieldDefinition::parse("STREDISKO", "C 4")});
    const Date limit(2026, 3, 20);
    int asked = 0;
    bool agree = true;
    const auto ask = [&](int days) { return asked = days, agree; };
    EXPECT_THAT(missingDays(rows, "SZ1", limit, ask), ElementsAre(limit)) << "an empty table";
    rows.insert({{syvyka::datum, Date(2026, 3, 15)}, {syvyka::stredisko, "SZ2"}});
    EXPECT_THAT(missingDays(rows, "SZ1", limit, ask), ElementsAre(limit)) << "a centre without rows";
    rows.insert({{syvyka::datum, Date(2026, 3, 15)}, {syvyka::stredisko, "SZ1"}});
    EXPECT_EQ(missingDays(rows, "SZ1", limit, ask).size(), 5u);
    EXPECT_EQ(asked, 0) << "five days are not asked about";
    EXPECT_THAT(missingDays(rows, "SZ1", Date(2026, 3, 10), ask), ElementsAre(Date(2026, 3, 10)))
        << "a forgotten day in the past";
    EXPECT_EQ(missingDays(rows, "SZ1", Date(2026, 3, 26), ask).size(), 11u);
    EXPECT_EQ(asked, 11);
    agree = false;
    EXPECT_THAT(missingDays(rows, "SZ1", Date(2026, 3, 26), ask), ElementsAre(Date(2026, 3, 26)));
    EXPECT_TRUE(missingDays(rows, "SZ1", Date(2026, 3, 15), ask).empty()) << "the limit day is stated";
}

// The device number takes the project of the document in the active window; without one nothing changes.
TEST_F(WorkStatement, TheDeviceNumberTakesTheProject) {
    EXPECT_FALSE(ZDHVCISLO()) << "no active window";
    const DocumentNumber document = job("VYR");
    user.start([document] { openDocument(document); }).click("Opravit");
    bool copied = false;
    const QString window = session().gaktobj;
    documentOf(window)->header().set(sypohb::projekt, "P-17");
    user.start([&] { copied = ZDHVCISLO(); });
    EXPECT_TRUE(copied);
    EXPECT_EQ(documentOf(window)->header()[sypohb::vcislo].trimmed(), "P-17");
}

TEST(CustomerHooks, TheBaseCodeOfAWorkItem) {
    EXPECT_EQ(KORVAVYKOD("K7"), "K0");
    EXPECT_EQ(KORVAVYKOD("K"), "0");
    EXPECT_EQ(KORVAVYKOD("K123  "), "K120");
    EXPECT_EQ(KORVAVYKOD("M123"), "M123");
    EXPECT_EQ(KORVAVYKOD(""), "");
}

} // namespace
} // namespace tavelorn
