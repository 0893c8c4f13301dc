// The windows of the stock documents as their user meets them: what a transfer refuses before its
// destination and while it has items, how a delivered transfer is lowered and raised, the rights that show
// its fields, the prices of an internal document by its side and its action button, the breakdown of an
// assembly's product, and the components of a set added to a transfer.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/framework/edited_document.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skdopr.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/skvkus.h"
#include "handles/skzbhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/storage/store.h"
#include "platform/values/error.h"
#include "rules/module.h"
#include "set_of_two.h"
#include "stock/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

/// Goods A1, K1 and K2 in stock at location 01, a second location 02, and the set S1 made of two K1 and one
/// K2 and of the work item that has no card.
struct StockDocuments : testing::Test {
    // The order matters where a step leans on an earlier one: the date stands before anything is
    // written, and the cards of K1 and K2 exist before the purchase and the set name them.
    StockDocuments() {
        books.on(Date(2026, 3, 2));
        books.addLocation("02");
        for (const char* code : {"A1", "K1", "K2"})
            books.addItem(code);
        // Buys 10 of each item, at 100, 30 and 20 apiece. The free quantities, stock layers and
        // prices expected in the tests are worked out from these figures, so a change here shifts
        // them: 8 of A1 moved away leave 2, and one S1 is worth 2 × 30 + 20 = 80.
        books.write("FP", {{"A1", 10, 100}, {"K1", 10, 30}, {"K2", 10, 20}});
        // NIKDE gets no addItem, so the third piece of the set has nothing to become a stock row
        // from; tests that break S1 down expect K1 and K2 alone.
        addSetOfTwo(books, "NIKDE");
    }

    /// The rows of the document's item copy: "code quantity location", twins and head rows too.
    QStringList copyRows(const QString& window) {
        QStringList rows;
        // Without a document under that number the list comes back empty, so the caller's
        // comparison fails with a readable message instead of a null pointer being followed.
        EditedDocument* document = documentOf(window);
        if (!document)
            return rows;
        for (const Record& row : document->items().clone().all())
            rows << QString("%1 %2 %3")
                        .arg(QString(row[skpzhb::kod]), row[skpzhb::mnoz].toString(0),
                             QString(row[skpzhb::lokace]));
        return rows;
    }

    // The modules registered here supply the rules, windows and documents that the tests drive.
    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade, registerStock}};
    // Must stay below firm: members are built in the order of their declaration, and this one's
    // initialiser already calls firm.database().
    Bookkeeper books{firm.database()};
    User user;
};

// Types 5, then 25, then 5 again into one item. With 10 pieces free the 25 is refused, and the
// point is that the levels worked out for it do not stay behind in the row once the quantity is
// back at 5.
TEST_F(StockDocuments, AQuantityTypedBackAfterARefusalTakesTheLevelsItHadBefore) {
    // Makes POVO the level that a typed quantity goes to, so the test can read it back from
    // mnpovo.
    books.changeUnit("SP", {{syjedn::urrez, "POVO"}});
    user.start([] { openNewDocument("SP", "01"); });
    user.pick("dolokace", "02").press("TAB");
    user.click("Vlož").type("kod", "A1").type("mnoz", "5").press("TAB");
    user.type("mnoz", "25").press("TAB");
    EXPECT_TRUE(user.notices().join("\n").contains("volných je jen 10"))
        << user.notices().join("\n").toStdString();
    // The refusal leaves the focus in the quantity, so the next typing corrects the same field.
    EXPECT_EQ(user.focus(), "mnoz");
    user.type("mnoz", "5").press("TAB").click("Ulož").click("Skončit");
    // A new document is found under SP, the unit 01 and eight zeros as long as it has not been
    // saved. The tests of ID and JM documents find theirs in the same way.
    EditedDocument* transfer = documentOf(QString("SP0100000000"));
    ASSERT_TRUE(transfer);
    QStringList levels;
    // The copy may also hold the receipt twin of the item. Rows with skstr set are passed over,
    // which leaves the issue row and a single entry, quantity and then mnpovo.
    for (const Record& row : transfer->items().clone().all())
        if (!row[skpzhb::skstr])
            levels << row[skpzhb::mnoz].toString(0) + " " + row[skpzhb::mnpovo].toString(0);
    EXPECT_THAT(levels, ElementsAre("5 5")) << "not the permit of the refused 25";
}

// Goes through both guards in turn: no item before the destination is given, and no change of
// location while a live item stands. Cancelling the item lifts the second guard, although its row
// is still in the document.
TEST_F(StockDocuments, ATransferWantsItsDestinationFirstAndItsLocationsStayWhileItHasItems) {
    user.start([] { openNewDocument("SP", "01"); });
    EXPECT_EQ(user.text("zlokace"), "01");
    user.click("Vlož").sees("Vyplňte cílovou lokaci převodu.").click("OK");
    user.pick("dolokace", "02").press("TAB");
    EXPECT_EQ(user.text("donazev"), "Sklad 02");
    user.click("Vlož").type("kod", "A1").type("mnoz", "3").press("TAB").click("Ulož").click("Skončit");

    // The click alone brings the refusal, before anything is typed, and the location keeps its
    // value.
    user.click("zlokace").sees("Před změnou lokace zrušte položky dokladu").click("OK");
    EXPECT_EQ(user.text("zlokace"), "01");
    user.pickRow("polozky", 0).click("Zruš").sees("Opravdu chcete položku zrušit").click("OK");
    user.click("zlokace");
    EXPECT_EQ(user.focus(), "zlokace") << "cancelled items are not counted";
}

/// A transfer of 8 A1 from 01 to 02, delivered and received, where its items may be cancelled once delivered.
DocumentNumber deliveredTransfer(TestFirm& firm, Bookkeeper& books) {
    firm.set("DELDODL", true, {"SP"});
    const DocumentNumber moved = books.transfer("01", "02", {{"A1", 8, 100}});
    // The steps follow the goods: the transfer is permitted, leaves 01 and arrives at 02. Of the
    // 10 pieces bought, 2 are then at 01 and 8 at 02, which is where the callers' figures start.
    books.permit(moved);
    books.deliver(moved);
    books.receive(moved);
    return moved;
}

// A transfer of 8 A1 from 01 to 02, 5 of which 02 has issued on, lowered by hand to 6 as a delivered item is:
// cancelled and written anew, and saved once. 02 still holds 3 of the transfer and gives back 2, 01 has its
// 2 + 2, and the issue keeps its 5. Lowered to 2, 02 would have to give back 4 of its 1.
TEST_F(StockDocuments, ADeliveredTransferLoweredByHandGivesBackWhatItsDestinationStillHolds) {
    const DocumentNumber moved = deliveredTransfer(firm, books);
    // The fourth value is the location, so these 5 leave from 02 and 8 − 5 = 3 remain there.
    const DocumentNumber issued = books.write("ID", {{"A1", 5, 100, "02"}});
    const auto stock = [&] {
        return QString("%1 %2").arg(books.stock("A1", "01").toString(), books.stock("A1", "02").toString());
    };
    ASSERT_EQ(stock(), "2 3");
    // Opens the transfer anew for each lowering and ends with the click on save, leaving the
    // caller to check either the new stock or the error window.
    const auto lower = [&](const char* quantity) {
        user.start([=] { openDocument(moved); }).click("Opravit").pickRow("polozky", 0).click("Zruš");
        user.sees("Opravdu chcete položku zrušit").click("OK");
        user.click("Vlož")
            .type("kod", "A1")
            .type("mnoz", quantity)
            .press("TAB")
            .click("Ulož")
            .click("Skončit");
        user.click("Uložit");
    };
    lower("6");
    EXPECT_EQ(stock(), "4 1");
    // All at the 100 a piece that they were bought for: what 02 gives back and what it keeps.
    EXPECT_THAT(books.layers("A1", "01"), ElementsAre("4 / 400.00"));
    EXPECT_THAT(books.layers("A1", "02"), ElementsAre("1 / 100.00"));
    ASSERT_EQ(books.lines(moved).size(), 1u);
    EXPECT_EQ(books.lines(moved).at(0)[skpzhb::mnoz], 6_d) << "the item keeps its row";
    // The issue from 02 is not touched by the lowering: what goes back comes from the pieces still
    // held there.
    EXPECT_EQ(books.lines(issued).at(0)[skuchb::mnoz], 5_d);

    lower("2");
    user.sees("vracela víc, než kolik z ní zbývá").click("OK");
    EXPECT_EQ(user.title(), "Seznam chyb vzniklých v rámci ukládání dokladu");
    // The list of errors is closed first; then the stock and the item are compared with the state
    // after the first lowering, to show that the refused save stored no part of itself.
    user.closeWindow();
    EXPECT_EQ(stock(), "4 1");
    EXPECT_EQ(books.lines(moved).at(0)[skpzhb::mnoz], 6_d);
}

// The same lowering, its save failed by the store at the item's row: taken back whole, the window keeps the
// lowering as typed, and saved again it stores it once.
TEST_F(StockDocuments, ALoweredTransferWhoseSaveFailsIsSavedWholeTheNextTime) {
    const DocumentNumber moved = deliveredTransfer(firm, books);
    books.write("ID", {{"A1", 5, 100, "02"}});
    user.start([=] { openDocument(moved); }).click("Opravit").pickRow("polozky", 0).click("Zruš");
    user.sees("Opravdu chcete položku zrušit").click("OK");
    user.click("Vlož").type("kod", "A1").type("mnoz", "6").press("TAB").click("Ulož").click("Skončit");
    // The first two writes of the items lower the delivery, the third is the item's own row.
    int written = 0;
    // The table's name is tested first, so the counter moves for writes to SKPZHB tables alone,
    // and the comparison with 3 lets the first two through. The function holds written by
    // reference and must be taken off before the test returns.
    setWriteFault([&](const QString& table) {
        if (table.startsWith("SKPZHB") && ++written == 3)
            throw StorageError(StorageError::Reason::Other, "Zápis se nezdařil.");
    });
    user.click("Uložit").sees("nic z něj zapsáno nebylo").click("OK");
    // Takes the fault off, so that the second save below runs against a working store.
    setWriteFault({});
    EXPECT_EQ(books.stock("A1", "01"), 2_d) << "taken back whole";
    EXPECT_EQ(books.stock("A1", "02"), 3_d);
    EXPECT_EQ(books.lines(moved).at(0)[skpzhb::mnoz], 8_d);

    // Saves the same window again with nothing retyped. The figures must equal those of a lowering
    // that never failed: had the first attempt left its 2 pieces moved, 01 would come to 2 + 2 + 2
    // = 6 instead of 4.
    user.click("Uložit");
    EXPECT_EQ(books.stock("A1", "01"), 4_d);
    EXPECT_EQ(books.stock("A1", "02"), 1_d);
    EXPECT_THAT(books.layers("A1", "01"), ElementsAre("4 / 400.00"));
    EXPECT_THAT(books.layers("A1", "02"), ElementsAre("1 / 100.00"));
    ASSERT_EQ(books.lines(moved).size(), 1u);
    EXPECT_EQ(books.lines(moved).at(0)[skpzhb::mnoz], 6_d);
}

// A transfer of 8 A1 from 01 to 02 has arrived, and then its issue's note is cancelled: 01 holds its 10
// again, 02 keeps the 8 it received, and the issue waits permitted for its 8 to leave again. Raised to 9 by
// hand, the issue waits for 9, of which 8 are at 02 already: the receipt waits for the 1 that is still to
// come, not for 9 beside its 8. Where the unit makes its notes at once, the 9 leave and the 1 arrives in the
// save; otherwise they wait, and the notes written later move them. Either way 01 keeps 1 and 02 has 9.
struct RaisedTransfer : StockDocuments, testing::WithParamInterface<bool> {};
// Bool() runs the test below twice, with false and with true, and GetParam picks the expected
// figures for each run.
INSTANTIATE_TEST_SUITE_P(NotesAtOnce, RaisedTransfer, testing::Bool());

TEST_P(RaisedTransfer, ItsReceiptWaitsOnlyForWhatHasNotArrivedAfterItsIssueWasTakenBack) {
    struct Case {
        bool notesAtOnce;
        int issueWaits, receiptWaits, arrived; ///< after the save
    };
    // With notes at once nothing is left waiting and all 9 have arrived. Otherwise the issue waits
    // for its full 9, because its note was taken back, while the receipt waits for 9 − 8 = 1 and
    // keeps the 8 that came before.
    const Case each = GetParam() ? Case{true, 0, 0, 9} : Case{false, 9, 1, 8};
    books.changeUnit(
        "SP",
        {{syjedn::urrez, "POVO"}, {syjedn::dlvyd, each.notesAtOnce}, {syjedn::dlprij, each.notesAtOnce}});
    firm.set("DELDODL", true, {"SP"});
    const DocumentNumber moved = books.transfer("01", "02", {{"A1", 8, 100}});
    books.permit(moved);
    books.deliver(moved);
    books.receive(moved);
    // Opened in the order of cislopz, so that the seek takes the number of the item's row and
    // lands on the delivery note made from it.
    Cursor notes = books.unit("DL").open(skzbhb::table, "cislopz");
    ASSERT_TRUE(notes.seek(books.lines(moved).at(0)[skpzhb::cislopz]));
    // Cancels the note of the issue and leaves the receipt alone: the 8 return to 01, 2 + 8 = 10,
    // while 02 still has its 8.
    ASSERT_TRUE(books.cancel(DocumentNumber(notes[skzbhb::cislozb]), 0));
    ASSERT_EQ(books.stock("A1", "01"), 10_d);
    ASSERT_EQ(books.stock("A1", "02"), 8_d);

    // The item is edited in place here, not cancelled and written anew, so its row keeps the
    // quantities moved so far.
    user.start([=] { openDocument(moved); }).click("Opravit").pickRow("polozky", 0).click("Edituj");
    user.retype("mnoz", "9").press("TAB").click("Ulož").click("Uložit");
    // Adds up the four levels a quantity can wait on, so the text does not depend on which of them
    // the unit uses. A row of 9 with 1 still to come and 8 delivered reads "9: 1 waits, 8 moved".
    const auto levels = [&](const Record& request) {
        return QString("%1: %2 waits, %3 moved")
            .arg(request[skpzhb::mnoz].toString(),
                 (request[skpzhb::mnobje] + request[skpzhb::mnreze] + request[skpzhb::mnblok] +
                  request[skpzhb::mnpovo])
                     .toString(),
                 request[skpzhb::dodano].toString());
    };
    // The request found by the document's number is the issue side; its cislopr holds the row
    // number of the receipt, which the seek below goes by.
    const Record issue = books.request(moved);
    Cursor receipt = books.unit("SP").open(skpzhb::table, "cislopz");
    ASSERT_TRUE(receipt.seek(issue[skpzhb::cislopr]));
    EXPECT_EQ(levels(issue), QString("9: %1 waits, %2 moved").arg(each.issueWaits).arg(9 - each.issueWaits));
    EXPECT_EQ(levels(receipt.record()),
              QString("9: %1 waits, %2 moved").arg(each.receiptWaits).arg(each.arrived));
    // The stock state of the destination must announce the same quantity as the receipt waits for,
    // 0 or 1, and not the whole 9.
    EXPECT_EQ(books.state("A1", "02")[skstlo::povprij], Decimal(each.receiptWaits));

    // Where the notes were made at once, these two calls find nothing more to move; otherwise they
    // send the 9 and bring in the 1. Both runs must end at 10 − 9 = 1 and 8 + 1 = 9.
    books.deliver(moved);
    books.receive(moved);
    EXPECT_EQ(books.stock("A1", "01"), 1_d);
    EXPECT_EQ(books.stock("A1", "02"), 9_d);
    // Seeks again because the row was written to after the cursor last read it.
    receipt.seek(issue[skpzhb::cislopr]);
    EXPECT_EQ(levels(receipt.record()), "9: 0 waits, 9 moved");
}

/// Each case once with its switch and once without, so that either branch is seen.
struct Switched : StockDocuments, testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Granted, Switched, testing::Bool());

TEST_P(Switched, ATransportThatChargesFreightTakesTheDestinationsAddress) {
    const bool charges = GetParam();
    Cursor transports = books.unit("SK").open(skdopr::table, "doprava");
    // The seek puts the cursor on the row that the update then changes. Both tables are prepared
    // before the window opens, so the transfer meets the values set here.
    transports.seek("KURYR");
    transports.update({{skdopr::dopravne, charges}});
    Cursor locations = books.unit("SK").open(skjelo::table, "lokace");
    locations.seek("02");
    locations.update({{skjelo::nazev, "Pobočka Brno"}, {skjelo::mesto, "Brno"}});
    user.start([] { openNewDocument("SP", "01"); });
    user.pick("dolokace", "02").press("TAB");
    user.pick("doprava", "KURYR").press("TAB");
    EXPECT_EQ(user.isVisible("vypdopr"), charges);
    const EditedDocument* transfer = documentOf(QString("SP0100000000"));
    ASSERT_TRUE(transfer);
    // The name and town of location 02 are copied to the header when the transport charges
    // freight; without freight both stay empty.
    EXPECT_EQ(QString(transfer->header()[sypohb::prnazev]), charges ? "Pobočka Brno" : "");
    EXPECT_EQ(QString(transfer->header()[sypohb::prmesto]), charges ? "Brno" : "");
}

TEST_P(Switched, TheRightsOfATransferShowItsFurtherFieldsAndItsPrice) {
    const bool granted = GetParam();
    // The module in the braces narrows the setting to SP documents. It is made before the window
    // opens, so the window is built under it.
    firm.set("SPJCD", granted, {.module = "SP"});
    firm.set("ZOBRCENU", granted, {.module = "SP"});
    user.start([] { openNewDocument("SP", "01"); });
    for (const char* field : {"kssest", "priorita", "vcislo", "fob", "zodpoved"})
        EXPECT_EQ(user.isVisible(field), granted) << field;
    EXPECT_TRUE(user.isVisible("fdoklad")) << "the purpose is always shown";
    EXPECT_EQ(user.isVisible("orientcena"), granted);
}

TEST_P(Switched, TheDateOfIssueOfATransferIsChangedOnlyUnderItsRight) {
    const bool granted = GetParam();
    firm.set("EDITVYSTDA", granted, {.module = "SP"});
    user.start([] { openNewDocument("SP", "01"); });
    EXPECT_EQ(user.isEnabled("vystdat"), granted);
}

TEST_P(Switched, AReceiptIsValuedByItsTotalAndAnIssueByItsUnitPrice) {
    const bool receipt = GetParam();
    user.start([receipt] { openNewDocument("ID", "01", {.receipt = receipt}); });
    EXPECT_EQ(user.title(), QString(receipt ? "Příjmový " : "Výdejový ") + "interní doklad : ID01");
    // The partner comes first, as an internal document takes no items without one.
    user.type("prkod", "ALFA").press("TAB").click("Vlož").type("kod", "A1").type("mnoz", "2");
    // Exactly one of the two prices can be typed and the other is worked out from it. For 2
    // pieces, a total of 90 gives 45,00 each on a receipt, and 45 each gives a total of 90,00 on
    // an issue.
    EXPECT_EQ(user.isEnabled("dcena"), receipt);
    EXPECT_EQ(user.isEnabled("djcena"), !receipt);
    user.type(receipt ? "dcena" : "djcena", receipt ? "90" : "45").press("TAB");
    EXPECT_EQ(user.text(receipt ? "djcena" : "dcena"), receipt ? "45,00" : "90,00");
}

/// The rights KONTUJ and IDAKCE of an internal document, and what its action button is then.
struct ActionCase {
    bool post, actions;
    const char* caption;
    bool enabled;
};
struct InternalAction : StockDocuments, testing::WithParamInterface<ActionCase> {};
// With neither right the button is still there as Kontovat, but disabled; KONTUJ enables it, and
// IDAKCE turns it into Akce.
INSTANTIATE_TEST_SUITE_P(Rights, InternalAction,
                         testing::Values(ActionCase{false, false, "Kontovat", false},
                                         ActionCase{true, false, "Kontovat", true},
                                         ActionCase{false, true, "Akce", true}));

TEST_P(InternalAction, IsItsPostingOrItsPopUp) {
    const ActionCase& c = GetParam();
    const DocumentNumber issue = books.write("ID", {{"A1", 1, 100}});
    // The rights are set after the document is stored and before its window opens, which is where
    // they are looked at.
    firm.set("KONTUJ", c.post, {.module = "ID"});
    firm.set("IDAKCE", c.actions, {.module = "ID"});
    user.start([issue] { openDocument(issue, {}, true); });
    EXPECT_TRUE(user.isVisible("akce"));
    EXPECT_EQ(user.text("akce"), c.caption);
    EXPECT_EQ(user.isEnabled("akce"), c.enabled);
}

TEST_F(StockDocuments, TheAccountOfAnInternalDocumentGoesToItsLiveRows) {
    firm.set("KONTUJ", true, {.module = "ID"});
    user.start([] { openNewDocument("ID", "01", {.receipt = true}); });
    user.type("prkod", "ALFA").press("TAB");
    for (const char* code : {"K1", "K2"})
        user.click("Vlož")
            .type("kod", code)
            .type("mnoz", "1")
            .type("dcena", "10")
            .press("TAB")
            .click("Ulož")
            .click("Skončit");
    // Rows are counted from 0, so this cancels K2. It has to happen before the account is typed,
    // for the test is about which rows the account then reaches.
    user.pickRow("polozky", 1).click("Zruš").sees("Opravdu chcete položku zrušit").click("OK");
    user.type("ucetno", "501").press("TAB");
    EditedDocument* document = documentOf(QString("ID0100000000"));
    ASSERT_TRUE(document);
    Cursor rows = document->items().clone();
    // Emptying the cursor's test lets the cancelled row through as well; otherwise K2 would be
    // absent from the list and its account could not be checked.
    rows.setTest({});
    QStringList accounts;
    // A row without an account would read "K2 " with a blank at its end, which trimming removes.
    for (const Record& row : rows.all())
        accounts << (QString(row[skuchb::kod]) + " " + QString(row[skuchb::ucetuct])).trimmed();
    EXPECT_THAT(accounts, ElementsAre("K1 501", "K2")) << "a cancelled row keeps its account";
}

TEST_P(Switched, TheBreakdownOfAnAssemblysProductIsOfferedUnderItsRightAndKeepsOneRowAComponent) {
    const bool granted = GetParam();
    firm.set("ROZKLCISL", granted, {.module = "JM"});
    user.start([] { openNewDocument("JM", "01"); });
    user.type("kodsest", "S1").press("TAB");
    EXPECT_EQ(user.isVisible("aktrozklad"), granted);
    // Without the right there is no button to press, so that run ends here.
    if (!granted)
        return;
    user.type("kssest", "3").press("TAB");
    // Pressed twice on purpose: the second breakdown has to replace or match the rows of the
    // first. For 3 sets K1 comes to 3 × 2 = 6 and K2 to 3 × 1 = 3, where doubled rows would show
    // four lines.
    user.click("aktrozklad").click("aktrozklad");
    // The window lists the components alone, while the copy read below also holds the row of the
    // product itself.
    EXPECT_EQ(user.column("polozky", "Kód"), (QStringList{"K1", "K2"}));
    EXPECT_EQ(user.column("polozky", "Množství"), (QStringList{"6,000", "3,000"}));
    EXPECT_THAT(copyRows("JM0100000000"), ElementsAre("K1 6 01", "K2 3 01", "S1 3 01"))
        << "the head row follows, last in an assembly";
}

// Saving an item opens the next one, and under this layout the contract in zeme and the order in
// skp are already filled in there.
TEST_F(StockDocuments, UnderTheLayoutD2ATransfersItemCarriesItsContractAndOrderOn) {
    firm.set("POLWDNO", "D2", {.module = "SP"});
    user.start([] { openNewDocument("SP", "01"); });
    user.pick("dolokace", "02").press("TAB");
    user.click("Vlož");
    EXPECT_TRUE(user.isVisible("Provedení"));
    user.type("kod", "A1").type("mnoz", "1").type("zeme", "KS-1").type("skp", "OBJ-7").press("TAB");
    user.click("Ulož");
    EXPECT_EQ(user.text("zeme"), "KS-1") << "the next item";
    EXPECT_EQ(user.text("skp"), "OBJ-7");
}

TEST_F(StockDocuments, AnAssemblyWantsItsProductInAQuantityAboveNothing) {
    // The right is granted, so the disabled date below comes from the assembly being new and not
    // from a missing right.
    firm.set("EDITVYSTDA", true, {.module = "JM"});
    user.start([] { openNewDocument("JM", "01"); });
    EXPECT_FALSE(user.isEnabled("vystdat")) << "never on a new assembly, whatever the right";
    user.click("Uložit").sees("Vyplňte kód sestavy.").click("OK");
    user.type("kodsest", "S1").press("TAB");
    // A quantity of zero is refused on leaving the field, without waiting for the save, and the
    // focus stays for the correction.
    user.type("kssest", "0").press("TAB").sees("Množství výrobku musí být větší než nula.");
    EXPECT_EQ(user.focus(), "kssest");
}

TEST_F(StockDocuments, AProductIsAskedForOnlyOnceItsLocationIsGiven) {
    session().gsklokace = "99"; // no such location, so the assembly starts without one
    user.start([] { openNewDocument("JM", "01"); });
    ASSERT_EQ(user.text("zlokace"), "");
    user.click("kodsest");
    EXPECT_EQ(user.notice(), "Nejprve zadejte lokaci, na kterou se výrobek přijme.");
    EXPECT_NE(user.focus(), "kodsest");
    // Once a location is picked, the same click that was refused above reaches the field.
    user.pick("zlokace", "01").press("TAB").click("kodsest");
    EXPECT_EQ(user.focus(), "kodsest");
}

// The unknown code brings up the goods list together with a notice. Leaving the list by ESC
// chooses nothing, so the focus is back in the code and the description stays empty.
TEST_F(StockDocuments, AnUnknownProductOpensTheGoodsListAndKeepsTheFocus) {
    user.start([] { openNewDocument("JM", "01"); });
    user.type("kodsest", "NIKDO").press("TAB");
    EXPECT_EQ(user.title(), "Číselník zboží");
    EXPECT_THAT(user.notices().join('\n').toStdString(),
                testing::HasSubstr("Položka s tímto kódem v číselníku není."));
    user.press("ESC");
    EXPECT_EQ(user.focus(), "kodsest");
    EXPECT_EQ(user.text("popsest"), "") << "nothing of a product is taken";
}

// Two S1 assembled from 2 × 30 + 20 = 80 each; one taken apart again into its components at their
// reference prices, which share its value of 80: 2 × K1 at 30 and K2 at 20.
TEST_F(StockDocuments, ADismantledProductIsIssuedBeforeItsComponentsAreReceived) {
    // The two products use up 4 K1 and 2 K2, leaving 6 and 8 in stock. The prices passed are 0,
    // yet the product's layer is worth 4 × 30 + 2 × 20 = 160, the value of what went into it.
    books.assemble({"S1", 2, 0}, {{"K1", 4, 0}, {"K2", 2, 0}});
    ASSERT_THAT(books.layers("S1"), ElementsAre("2 / 160.00"));
    // An assembly document opened as a receipt is a dismantling, which its title shows: the
    // product goes out and the components come in.
    user.start([] { openNewDocument("JM", "01", {.receipt = true}); });
    EXPECT_EQ(user.title(), "Rozklad : JM01");
    user.type("kodsest", "S1").press("TAB");
    // The product is issued here, so its quantity is held against the stock: 3 are refused with 2
    // free, and 1 passes.
    user.type("kssest", "3")
        .press("TAB")
        .sees("Volná zásoba zboží na lokaci nepokryje zadané množství: volných je jen 2 ks.");
    user.type("kssest", "1").press("TAB");
    for (const auto& [code, quantity, price] : {std::tuple{"K1", "2", "30"}, std::tuple{"K2", "1", "20"}}) {
        user.click("Vlož");
        EXPECT_TRUE(user.isVisible("djcena")) << "a received component has its reference price";
        user.type("kod", code).type("mnoz", quantity).type("djcena", price).press("TAB").click("Ulož");
        user.click("Skončit");
    }
    user.click("Uložit").sees("Doklad byl uložen").press("ESC");
    // One product worth 80 is gone from the 160. The 2 K1 come back as a layer of their own beside
    // the 6 left of the purchase, and K2 stands at 10 − 2 + 1 = 9.
    EXPECT_THAT(books.layers("S1"), ElementsAre("1 / 80.00"));
    EXPECT_THAT(books.layers("K1"), ElementsAre("6 / 180.00", "2 / 60.00"));
    EXPECT_EQ(books.stock("K2"), 9_d);
}

TEST_F(StockDocuments, ATransferTakesItemsOverFromAnotherDocumentWithoutAPartner) {
    user.start([] { openNewDocument("SP", "01"); });
    // Taking items over is held back by the same missing destination as adding one by hand. With
    // 02 picked, the selection of a document opens with no question about a partner.
    user.click("Převzít").sees("Vyplňte cílovou lokaci převodu.").click("OK");
    user.pick("dolokace", "02").press("TAB");
    user.click("Převzít");
    user.choose("z dokladu");
    EXPECT_EQ(user.title(), "Výběr dokladu");
    user.click("Skonči");
}

TEST_F(StockDocuments, ASetsComponentsBecomeRowsOfATransfer) {
    user.start([] { openNewDocument("SP", "01"); });
    user.pick("dolokace", "02").press("TAB");
    user.click("Převzít");
    user.choose("z rozkladu sestavy");
    EXPECT_EQ(user.title(), "Výběr kódu");
    // With no code filled in, the choice is refused and the window stays open for S1 to be typed.
    user.click("Vyber").sees("neexistuje").click("OK");
    user.type("kod", "S1").click("Vyber");
    EXPECT_THAT(copyRows("SP0100000000"), ElementsAre("K1 2 01", "K2 1 01")) << "the work item has no card";
    EditedDocument* transfer = documentOf(QString("SP0100000000"));
    ASSERT_TRUE(transfer);
    QStringList prices;
    // In this copy the rows have no receipt twins, so each one's cislopr equals its own number.
    // The whole quantity is on mnpovo, and the price is that of the stock at 01.
    for (const Record& row : transfer->items().clone().all()) {
        EXPECT_EQ(row[skpzhb::cislopr], row[skpzhb::cislopz]);
        EXPECT_EQ(row[skpzhb::mnpovo], row[skpzhb::mnoz]) << "on the unit's default level";
        prices << QString(row[skpzhb::kod]) + " " + row[skpzhb::djcena].toString(2);
    }
    EXPECT_THAT(prices, ElementsAre("K1 30.00", "K2 20.00")) << "at the stock price, as typed in";
    user.click("Uložit").sees("Doklad byl uložen").press("ESC");
    // The save itself has moved the goods, with no call to deliver or receive: 2 K1 at 30 arrive
    // at 02 as a layer of 60.
    EXPECT_THAT(books.layers("K1", "02"), ElementsAre("2 / 60.00"));
}

TEST_F(StockDocuments, AnInternalDocumentWantsAPartnerBeforeItsItemsAndKeepsTheDefaultType) {
    user.start([] { openNewDocument("ID", "01", {.receipt = true}); });
    user.click("Vlož").sees("Nejdříve vyplňte partnera dokladu").click("OK");
    // Taking items from an order needs the partner just as adding one by hand does.
    user.click("z objednávky").sees("Nejdříve vyplňte partnera dokladu").click("OK");
    user.type("prkod", "ALFA").press("TAB").click("Vlož");
    EXPECT_EQ(user.text("typ"), "Zásoba");
    EXPECT_FALSE(user.isEnabled("typ")) << "the type is the unit's default";
    user.click("Skončit").closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(StockDocuments, AStoredTransferKeepsItsLocationsListsNoTwinsAndPricesItsIssues) {
    firm.set("ZOBRCENU", true, {.module = "SP"});
    user.start([] { openNewDocument("SP", "01"); });
    QStringList offered;
    // Collects the first column of the offered locations; value(0) gives an empty text for a row
    // without columns instead of failing.
    for (const QStringList& row : user.rows("dolokace"))
        offered << row.value(0).trimmed();
    EXPECT_FALSE(offered.contains("01")) << "not the source";
    EXPECT_TRUE(offered.contains("02"));
    // A new transfer counts as unsaved even with nothing typed, so closing it asks first.
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");

    const DocumentNumber moved = books.transfer("01", "02", {{"A1", 3, 100}});
    user.start([moved] { openDocument(moved, {}, true); });
    EXPECT_EQ(user.rows("polozky").size(), 1u) << "the receipt twin is not listed";
    EXPECT_EQ(user.text("orientcena"), "300,00") << "3 × 100 of the issue row alone";
    user.closeWindow();
    // Open for editing, the stored transfer still has both locations locked, because it has a live
    // item.
    user.start([moved] { openDocument(moved); }).click("Opravit");
    EXPECT_FALSE(user.isEnabled("zlokace"));
    EXPECT_FALSE(user.isEnabled("dolokace"));
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(StockDocuments, AnAssemblyWhoseComponentsAreAllCancelledIsSavedWithoutItsProduct) {
    user.start([] { openNewDocument("JM", "01"); });
    user.type("kodsest", "S1").press("TAB").type("kssest", "3").press("TAB");
    // Typing the same code again looks the product up afresh and puts the quantity of 3 back to 1.
    user.type("kodsest", "S1").press("TAB");
    EXPECT_EQ(user.text("kssest"), "1,000") << "the product found again starts at one";
    user.click("Vlož").type("kod", "K1").type("mnoz", "2").press("TAB").click("Ulož").click("Skončit");
    user.pickRow("polozky", 0).click("Zruš").sees("Opravdu chcete položku zrušit").click("OK");
    user.click("Uložit").sees("Doklad byl uložen").press("ESC");
    // The number is given by the save and not known beforehand, so the header is looked up by the
    // prefix JM01. If nothing was stored, the number stays empty and the assertion stops the test.
    DocumentNumber saved;
    for (const Record& header : openHeaders(books.unit("JM")).startingWith(Prefix{"JM01"}))
        saved = header[sypohb::doklad];
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_TRUE(books.lines(saved).empty()) << "the product's row is cancelled with its components";
    EXPECT_EQ(books.stock("S1"), 0_d);
    // The cancelled item took nothing out of stock, so K1 still has the 10 that were bought.
    EXPECT_EQ(books.stock("K1"), 10_d);
}

} // namespace
} // namespace tavelorn
