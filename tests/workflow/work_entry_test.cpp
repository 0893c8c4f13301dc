// The work done on a document, entered at a state as a quantity or as a lump price. The work-item list has
// PRACE and MONTAZ ("Montáž", in hours, 800 a unit at the first price level); the working date is 2.3.2026.

#include "actions_test_set.h"
#include "core/messages.h"
#include "documents/framework/document_state.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "handles/vkcisl.h"
#include "handles/vkcsci.h"
#include "platform/formula/registry.h"
#include "support/box_widths.h"
#include "support/user.h"
#include "workflow/actions/work/work_windows.h"
#include "workflow/states/bulk_change.h"
#include "workflow/states/state_tables.h"

namespace tavelorn {
namespace {

struct WorkEntry : ActionsTest {
    WorkEntry() {
        books.addWork("MONTAZ", {{vkcisl::popis, "Montáž"}, {vkcisl::mjedn, "hod"}});
        books.addWork("PRACEPRODLOUZEN");
        openTable(vkcsci::table)
            .insert({{vkcsci::kod, "MONTAZ"}, {vkcsci::platiod, Date(2026, 1, 1)}, {vkcsci::cena1, 800}});
    }

    DocumentNumber order(int kssest = 1, const QString& currency = {}, Decimal rate = 0) {
        return books.write("OP", {{"PRACE", 1, 100}},
                           {.currency = currency, .rate = rate, .fields = {{sypohb::kssest, kssest}}});
    }

    /// The document's live work items of the code as quantity/released.
    QStringList work(const DocumentNumber& doklad, const QString& kod = "PRACE") const {
        QStringList found;
        for (const Record& item : books.lines(doklad))
            if (item[skpzhb::typ] == u"VK" && item[skpzhb::kod] == kod && !item[skpzhb::zruseno])
                found << item[skpzhb::mnoz].toString(3) + "/" + item[skpzhb::mnpovo].toString(3);
        return found;
    }

    User user;
};

// Opened for a document that is not there, or at a state unknown to the table (or without issue of
// components): its message and no window; a state action whose window does not come into being lets the state
// pass.
TEST_F(WorkEntry, AMissingDocumentOrAStateWithoutWorkOpensNoWindow) {
    const DocumentNumber doklad = order();
    struct Case {
        WorkMeasure measure;
        DocumentNumber document;
        QString state;
        int message;
    };
    const Case cases[]{
        {WorkMeasure::Quantity, DocumentNumber("OP0199999999"), "PRIJATA", 24},
        {WorkMeasure::Price, DocumentNumber("OP0199999999"), "PRIJATA", 24},
        {WorkMeasure::Quantity, doklad, "NEZNAMY", 23},
        {WorkMeasure::Price, doklad, "NEZNAMY", 23},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(int(each.measure)).arg(each.state).toStdString());
        std::optional<bool> answer = true;
        user.start([&] { answer = workwindow::vratvykon(each.measure, each.document, each.state, {}, {}); });
        user.sees(messageText("STAVY", each.message)).click("OK");
        EXPECT_EQ(user.title(), "") << "no window";
        EXPECT_EQ(answer, std::nullopt);
    }
    EXPECT_EQ(work(doklad), QStringList{"1.000/0.000"}) << "as written, not yet released";
}

// The state actions of these windows, for a document that is not there: they find nothing to open their
// windows on, so no window and no message, and the state is refused, since the work it asks for cannot be
// recorded. (Only a window that refuses to start on a document that was found lets the state pass.)
TEST_F(WorkEntry, AnActionWhoseDocumentIsMissingRefusesTheState) {
    for (const char* action : {"STNAPLNVYKON", "STNAPLNVYKCENU", "STNAPLNSKP"}) {
        SCOPED_TRACE(action);
        Value result;
        user.start([&] { result = Step{DocumentNumber("OP0199999999"), true, 1, "PRIJATA"}.run(action); });
        EXPECT_EQ(user.title(), "") << "no window";
        EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);
    }
}

TEST_F(WorkEntry, TheCodeTakesFifteenCharactersInUpperCase) {
    const DocumentNumber doklad = order();
    user.start([&] { Step{doklad, true, 1, "PRIJATA"}.run("STNAPLNVYKON"); });
    expectBoxesTakeTheirWidths(user, {{"vykon", 15, "praceprodlouzen", "PRACEPRODLOUZEN"}});
    EXPECT_EQ(user.toolTip("vykon"), "Kód výkonu");
    user.click("Skončit");
}

// A code that the list lacks keeps the user in the look-up; an empty one lets her go on.
TEST_F(WorkEntry, AnUnknownCodeKeepsTheFocusAndAnEmptyOneLetsGo) {
    const DocumentNumber doklad = order();
    user.start([&] { Step{doklad, true, 1, "PRIJATA"}.run("STNAPLNVYKON"); });
    user.type("vykon", "NEZNAMY").press("TAB");
    EXPECT_EQ(user.focus(), "vykon");
    EXPECT_TRUE(user.isDroppedDown("vykon")) << "the list narrowed to what begins so";
    user.press("ESC").type("vykon", "").press("TAB");
    EXPECT_EQ(user.focus(), "mnoz");
    user.click("Skončit");
}

// A quantity takes 8 whole and 3 decimal places, a price 9 and 2; the work item's description and unit and
// the document's currency are only shown.
TEST_F(WorkEntry, TheAmountsTakeTheirWidthsAndWhatIsOnlyShownCannotBeChanged) {
    const DocumentNumber doklad = order();
    user.start([&] { Step{doklad, true, 1, "PRIJATA"}.run("STNAPLNVYKON"); });
    for (const char* label : {"Výkon", "Množství"})
        user.sees(label);
    EXPECT_FALSE(user.isVisible("cena")) << "the quantity variant asks for no price";
    user.type("vykon", "MONTAZ").press("TAB");
    EXPECT_EQ(user.text("popis"), "Montáž");
    EXPECT_EQ(user.text("mjedn"), "hod");
    for (const char* shown : {"popis", "mjedn"})
        EXPECT_TRUE(user.isReadOnly(shown) || !user.isEnabled(shown)) << shown;
    user.type("mnoz", "123456789").press("TAB").sees("Číslo se do pole nevejde.");
    EXPECT_EQ(user.focus(), "mnoz");
    user.type("mnoz", "99999999,999").press("TAB");
    EXPECT_EQ(user.text("mnoz"), "99 999 999,999");
    user.click("Skončit");

    const DocumentNumber foreign = order(1, "EUR", 25);
    user.start([&] { Step{foreign, true, 1, "PRIJATA"}.run("STNAPLNVYKCENU"); });
    EXPECT_EQ(user.title(), "Definice provedené práce");
    EXPECT_EQ(user.text("nadpis"), "Doklad: " + foreign.text() + ",  zpracovávaný stav: PRIJATA");
    for (const char* label : {"Výkon", "Cena"})
        user.sees(label);
    EXPECT_FALSE(user.isVisible("mnoz")) << "the price variant asks for no quantity";
    EXPECT_EQ(user.text("mena"), "EUR");
    EXPECT_TRUE(user.isReadOnly("mena") || !user.isEnabled("mena"));
    user.type("cena", "1234567890").press("TAB").sees("Číslo se do pole nevejde.");
    EXPECT_EQ(user.focus(), "cena");
    user.type("cena", "999999999,99").press("TAB");
    EXPECT_EQ(user.text("cena"), "999 999 999,99");
    user.click("Skončit");
}

// 2 hours of MONTAZ at 800: a new item of 1 600 for ALFA, all of it released. A lump price of 250 is a new
// item of one piece without a unit.
TEST_F(WorkEntry, NewWorkIsAnItemPricedFromTheListOrByTheLumpPrice) {
    const DocumentNumber doklad = order();
    Value result;
    user.start([&] { result = Step{doklad, true, 1, "PRIJATA"}.run("STNAPLNVYKON"); });
    user.type("vykon", "MONTAZ").press("TAB");
    EXPECT_EQ(user.text("mnoz"), "0,000") << "the document has no such work yet";
    user.type("mnoz", "2").click("Uložit");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    ASSERT_EQ(work(doklad, "MONTAZ"), QStringList{"2.000/2.000"});
    const Record item = books.lines(doklad).back();
    EXPECT_TRUE(QString(item[skpzhb::cislopz]).startsWith(doklad.text()));
    EXPECT_EQ(item[skpzhb::popis], "Montáž");
    EXPECT_EQ(item[skpzhb::mjedn], "hod");
    EXPECT_EQ(item[skpzhb::lokace], "01");
    EXPECT_EQ(item[skpzhb::djcena], 800_d);
    EXPECT_EQ(item[skpzhb::dcena], 1600_d);
    EXPECT_EQ(item[skpzhb::cena], 1600_d);
    EXPECT_EQ(item[skpzhb::datum], Date(2026, 3, 2));
    EXPECT_EQ(item[skpzhb::datusk], Date(2026, 3, 2));
    EXPECT_EQ(item[skpzhb::prkod], "ALFA");
    EXPECT_FALSE(item[skpzhb::skstr]);

    user.start([&] { result = Step{doklad, true, 1, "PRIJATA"}.run("STNAPLNVYKCENU"); });
    user.type("vykon", "PRACE").press("TAB");
    EXPECT_EQ(user.text("cena"), "121,00") << "the total with VAT of the work the document has, 100 at 21 %";
    user.type("vykon", "PRACEPRODLOUZEN").press("TAB").type("cena", "0");
    user.click("Uložit").sees(messageText("STAVY", 27)).click("OK");
    user.type("cena", "250").click("Uložit");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    ASSERT_EQ(work(doklad, "PRACEPRODLOUZEN"), QStringList{"1.000/1.000"});
    const Record lump = books.lines(doklad).back();
    EXPECT_EQ(lump[skpzhb::djcena], 250_d);
    EXPECT_EQ(lump[skpzhb::dcena], 250_d);
    EXPECT_EQ(lump[skpzhb::cena], 250_d);
    EXPECT_EQ(lump[skpzhb::mjedn], "");
}

// 5 of PRACE invoiced, and 5 entered again through the window: not above what is invoiced, so the invoice
// line is emptied and all 5 are released again.
TEST_F(WorkEntry, AsMuchAsIsInvoicedEmptiesTheInvoiceLine) {
    const DocumentNumber doklad = books.write("OP", {{"PRACE", 5, 100}});
    books.permit(doklad);
    const DocumentNumber invoice = books.invoice(doklad);
    ASSERT_EQ(books.lines(invoice).at(0)[skuchb::mnoz], 5_d);
    Value result;
    user.start([&] { result = Step{doklad, true, 1, "PRIJATA"}.run("STNAPLNVYKON"); });
    user.type("vykon", "PRACE").press("TAB");
    ASSERT_EQ(user.text("mnoz"), "5,000");
    user.type("mnoz", "5").click("Uložit");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_EQ(work(doklad), QStringList{"5.000/5.000"});
    const Record line = books.lines(invoice).at(0);
    EXPECT_EQ(line[skuchb::mnoz], 0_d);
    EXPECT_EQ(line[skuchb::dcena], 0_d);
    EXPECT_EQ(line[skuchb::cena], 0_d);
}

// A code and an amount given: a code of the list is recorded at once without a window; one that the list
// lacks opens the window with both, to be corrected.
TEST_F(WorkEntry, AGivenCodeIsRecordedAtOnceOrShownWhenTheListLacksIt) {
    const DocumentNumber doklad = order();
    std::optional<bool> answer = true;
    user.start([&] {
        answer = workwindow::vratvykon(WorkMeasure::Quantity, doklad, "PRIJATA", "MONTAZ", Decimal(3));
    });
    EXPECT_EQ(answer, std::nullopt) << "recorded without a window";
    EXPECT_EQ(work(doklad, "MONTAZ"), QStringList{"3.000/3.000"});

    user.start([&] {
        answer = workwindow::vratvykon(WorkMeasure::Quantity, doklad, "PRIJATA", "NEZNAMY", Decimal(4));
    });
    EXPECT_EQ(user.title(), "Definice provedené práce");
    EXPECT_EQ(user.text("vykon"), "NEZNAMY");
    EXPECT_EQ(user.text("mnoz"), "4,000");
    user.click("Skončit");
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_TRUE(work(doklad, "NEZNAMY").isEmpty());
}

// Another user cancels the document's PRACE while the window shows its quantity: the new quantity is a new
// item, and the cancelled one stays cancelled.
TEST_F(WorkEntry, WorkCancelledMeanwhileIsNotWrittenBack) {
    const DocumentNumber doklad = order();
    Value result;
    user.start([&] { result = Step{doklad, true, 1, "PRIJATA"}.run("STNAPLNVYKON"); });
    user.type("vykon", "PRACE").press("TAB");
    ASSERT_EQ(user.text("mnoz"), "1,000");
    ASSERT_TRUE(books.cancel(doklad, 0));
    user.type("mnoz", "3").click("Uložit");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_EQ(work(doklad), QStringList{"3.000/3.000"});
    EXPECT_EQ(books.lines(doklad).size(), 1u) << "nothing of the cancelled item comes back";
}

// Marked documents without quantities (KSSEST 0) share nothing: after the group's window each document asks
// for its own work.
TEST_F(WorkEntry, DocumentsWithoutQuantitiesAreEachAskedInABulkChange) {
    const Unit unit = books.unit("OP");
    const DocumentNumber first = order(0), second = order(0);
    Cursor list = markedForBulkChange(unit, "STNAPLNSKUPVYKON()", "STNAPLNVYKON", {first, second});

    user.start([&] { changeMarkedStates(unit, list, {}); });
    ASSERT_FALSE(user.isVisible("nadpis"));
    user.click("Uložit").sees(messageText("STAVY", 25)).click("OK");
    user.type("vykon", "PRACE").type("mnoz", "0").click("Uložit").sees(messageText("STAVY", 26)).click("OK");
    user.type("mnoz", "1").click("Uložit");
    for (const auto& [doklad, typed] : {std::pair{first, "2"}, {second, "3"}}) {
        SCOPED_TRACE(doklad.text().toStdString());
        ASSERT_EQ(user.title(), "Definice provedené práce");
        EXPECT_EQ(user.text("nadpis"), "Doklad: " + doklad.text() + ",  zpracovávaný stav: PRIJATA");
        user.type("vykon", "PRACE").type("mnoz", typed).click("Uložit");
    }
    EXPECT_EQ(work(first), QStringList{"2.000/2.000"});
    EXPECT_EQ(work(second), QStringList{"3.000/3.000"});
    EXPECT_EQ(books.header(second)[sypohb::stav], "POTVRZENA");
}

// The group's window closed without saving shares nothing: each document asks for its own work.
TEST_F(WorkEntry, AGroupWindowClosedWithoutSavingLeavesEachDocumentToAsk) {
    const Unit unit = books.unit("OP");
    const DocumentNumber first = order(1), second = order(2);
    Cursor list = markedForBulkChange(unit, "STNAPLNSKUPVYKON()", "STNAPLNVYKON", {first, second});

    user.start([&] { changeMarkedStates(unit, list, {}); });
    ASSERT_FALSE(user.isVisible("nadpis"));
    user.click("Skončit");
    for (const DocumentNumber& doklad : {first, second}) {
        SCOPED_TRACE(doklad.text().toStdString());
        ASSERT_EQ(user.title(), "Definice provedené práce");
        EXPECT_EQ(user.text("nadpis"), "Doklad: " + doklad.text() + ",  zpracovávaný stav: PRIJATA");
        user.type("vykon", "PRACE").type("mnoz", "4").click("Uložit");
    }
    EXPECT_EQ(work(first), QStringList{"4.000/4.000"});
    EXPECT_EQ(work(second), QStringList{"4.000/4.000"});
}

// A lump price of 100 for two documents with KSSEST 1 and 2, asked once: 33,33 and the rest, 66,67, each the
// new price of the document's PRACE, whose quantity stays.
TEST_F(WorkEntry, ABulkLumpPriceIsSharedByQuantitiesAndRecordedAtOnce) {
    const Unit unit = books.unit("OP");
    const DocumentNumber first = order(1), second = order(2);
    Cursor list = markedForBulkChange(unit, "STNAPLNSKUPVYKCENU()", "STNAPLNVYKCENU", {first, second});

    user.start([&] { changeMarkedStates(unit, list, {}); });
    ASSERT_FALSE(user.isVisible("nadpis"));
    user.type("vykon", "PRACE").type("cena", "100").click("Uložit");
    EXPECT_EQ(user.title(), "") << "recorded without a window";
    for (const auto& [doklad, price] : {std::pair{first, 3333}, {second, 6667}}) {
        const Record item = books.lines(doklad).at(0);
        EXPECT_EQ(item[skpzhb::mnoz], 1_d);
        EXPECT_EQ(item[skpzhb::djcena], Decimal(price) / 100);
        EXPECT_EQ(item[skpzhb::cena], Decimal(price) / 100);
    }
}

} // namespace
} // namespace tavelorn
