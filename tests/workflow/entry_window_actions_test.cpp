// The entry windows that states open on a document: when they open, what a missing document answers, and how
// a bulk change spreads the work over its documents.

#include "actions_test_set.h"
#include "core/messages.h"
#include "documents/framework/document_state.h"
#include "handles/skpzhb.h"
#include "handles/state_definition.h"
#include "handles/sypohb.h"
#include "support/user.h"
#include "workflow/states/bulk_change.h"
#include "workflow/states/state_tables.h"

namespace tavelorn {
namespace {

namespace st = state_definition;

struct EntryWindowActions : ActionsTest {
    DocumentNumber order(int kssest = 1) {
        return books.write("OP", {{"PRACE", 1, 100}}, {.fields = {{sypohb::kssest, kssest}}});
    }

    /// "MNOZ DJCENA" of the document's live work item PRACE.
    QString work(const DocumentNumber& doklad) const {
        for (const Record& item : books.lines(doklad))
            if (item[skpzhb::typ] == u"VK" && item[skpzhb::kod] == u"PRACE" && !item[skpzhb::zruseno])
                return item[skpzhb::mnoz].toString(3) + " " + item[skpzhb::djcena].toString(2);
        return "none";
    }

    /// Every document in PRIJATA moved on to POTVRZENA at once, which finishes PRIJATA and so runs its
    /// action.
    void bulkChange(const QString& groupAction, const QString& action) {
        Cursor states = openStates(books.unit("OP"));
        ASSERT_TRUE(states.seek("PRIJATA"));
        states.update({{st::skupakce, groupAction}, {st::vykonej, action}});
        list.emplace(makeWorkList(books.unit("OP"), [](const Record&) { return true; }));
        for (const Record& row : list->clone().all())
            list->seek(row[sypohb::doklad]), list->update({{sypohb::zadaval, "POTVRZENA"}});
        user.start([this] { changeMarkedStates(books.unit("OP"), *list, {}); });
    }

    std::optional<Cursor> list;
    User user;
};

// The descriptions of a document are asked for whenever the state is written, entered or closed, forward or
// back; saving nothing is refused and keeps the window, and ending it refuses the state.
TEST_F(EntryWindowActions, DescriptionsAreAskedForAtEveryStepAndNeedOneLine) {
    const DocumentNumber doklad = order();
    struct Case {
        const char* action;
        bool finished;
        std::optional<int> krokstavu;
    };
    for (const Case& c :
         {Case{"STDOKLDESA", true, 1}, Case{"STDOKLDESB", true, -1}, Case{"STDOKLDESC", false, 1},
          Case{"STDOKLDESA", true, 0}, Case{"STDOKLDESB", true, std::nullopt}}) {
        SCOPED_TRACE(c.action);
        Value saved;
        user.start([&] { saved = Step{doklad, c.finished, c.krokstavu}.run(c.action); });
        ASSERT_EQ(user.title(), "Doplňkové popisy dokladu " + doklad.text());
        user.click("Uložit").sees(messageText("STAVY", 30)).click("OK");
        EXPECT_EQ(user.title(), "Doplňkové popisy dokladu " + doklad.text()) << "the window stays";
        user.click("Skončit");
        EXPECT_EQ(saved, Value(false));
    }
}

// The work, the types and the prices are asked for only when a state is finished moving forward: not when it
// is entered, nor on a step back or within one state, nor at a new document's first state.
TEST_F(EntryWindowActions, TheWorkTypesAndPricesAreAskedOnlyOnAFinishedStepForward) {
    // A purchase order receives its goods, so that each of the four would have something to ask.
    const DocumentNumber doklad = books.write("OV", {{"A1", 2, 10}, {"PRACE", 1, 100}});
    struct Case {
        bool finished;
        std::optional<int> krokstavu;
    };
    for (const char* action : {"STNAPLNVYKON", "STNAPLNVYKCENU", "STNAPLNSKP", "STPRIJCENY"})
        for (const Case& c : {Case{false, 1}, Case{true, -1}, Case{true, 0}, Case{true, std::nullopt}}) {
            SCOPED_TRACE(std::string(action) + " " + (c.finished ? "finished " : "entered ") +
                         (c.krokstavu ? std::to_string(*c.krokstavu) : "first"));
            const QString before = user.title();
            Value answer;
            user.start([&] { answer = Step{doklad, c.finished, c.krokstavu, "PRIJATA"}.run(action); });
            EXPECT_EQ(answer, Value(true));
            EXPECT_EQ(user.title(), before) << "no window";
        }
}

// A document that is not there (removed meanwhile): its descriptions are asked for by no window and let the
// state be written; the work, the types and the items cannot be entered, so their states are refused.
TEST_F(EntryWindowActions, ADocumentThatIsNotThereLetsTheDescriptionsPassAndRefusesTheOthers) {
    const DocumentNumber gone("OP0199999999");
    Value answer;
    for (const char* action : {"STDOKLDESC", "STDOKLDESA", "STDOKLDESB"}) {
        user.start([&] { answer = Step{gone}.run(action); });
        EXPECT_EQ(answer, Value(true)) << action;
    }
    for (const char* action : {"STNAPLNVYKON", "STNAPLNVYKCENU", "STNAPLNSKP", "STZADEJPOL"}) {
        user.start([&] { answer = Step{gone}.run(action); });
        EXPECT_EQ(answer, Value(false)) << action;
    }
    EXPECT_FALSE(user.windows().contains("Definice provedené práce"));
}

// Worked by hand: bulk quantity 3 over KSSEST 1, 0 and 2 (so _VYStCelkMnoz 3). The first takes 1 × 3 / 3
// = 1.000 without a window, leaving 2 of 2; the second, of no quantity, opens its window empty for entry and
// leaves the rest as it was; the last takes 2 × 2 / 2 = 2.000.
TEST_F(EntryWindowActions, ADocumentOfNoQuantityInABulkChangeIsAskedAndTakesNothingFromTheRest) {
    const DocumentNumber first = order(1), none = order(0), last = order(2);
    for (const DocumentNumber& doklad : {first, none, last})
        enterFirstState(doklad); // as the save of a new document does
    bulkChange("STNAPLNSKUPVYKON()", "STNAPLNVYKON");
    ASSERT_EQ(user.title(), "Definice provedené práce");
    user.type("vykon", "PRACE").type("mnoz", "3").click("Uložit");
    ASSERT_EQ(user.title(), "Definice provedené práce") << "the document of no quantity";
    EXPECT_EQ(user.text("nadpis"), "Doklad: " + none.text() + ",  zpracovávaný stav: PRIJATA");
    EXPECT_EQ(user.text("vykon"), "");
    user.type("vykon", "PRACE").press("TAB").retype("mnoz", "5").click("Uložit");
    EXPECT_EQ(work(first), "1.000 100.00");
    EXPECT_EQ(work(none), "5.000 100.00");
    EXPECT_EQ(work(last), "2.000 100.00");
    for (const DocumentNumber& doklad : {first, none, last})
        EXPECT_EQ(books.header(doklad)[sypohb::stav], "POTVRZENA");
}

// Worked by hand: bulk price 100 over KSSEST 1 and 2: 100 × 1 / 3 = 33.33, and the last the rest, 66.67; the
// quantities stay.
TEST_F(EntryWindowActions, ABulkPriceIsSpreadByTheDocumentsQuantities) {
    const DocumentNumber first = order(1), second = order(2);
    for (const DocumentNumber& doklad : {first, second})
        enterFirstState(doklad); // as the save of a new document does
    bulkChange("STNAPLNSKUPVYKCENU()", "STNAPLNVYKCENU");
    ASSERT_EQ(user.title(), "Definice provedené práce");
    EXPECT_FALSE(user.isVisible("nadpis")) << "asked once, for all the documents";
    user.type("vykon", "PRACE").type("cena", "100").click("Uložit");
    EXPECT_EQ(work(first), "1.000 33.33");
    EXPECT_EQ(work(second), "1.000 66.67");
}

} // namespace
} // namespace tavelorn
