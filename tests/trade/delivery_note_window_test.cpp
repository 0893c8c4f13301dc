// The delivery note as its user meets it: made from the register or from an order, corrected in its item
// window, saved, reopened, and the stock it moves.

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skdjed.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skzbhb.h"
#include "handles/syedit.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// Goods A1 and A2 in stock at location 01, and an order of ALFA for them, permitted to be delivered.
struct DeliveryNoteWindow : testing::Test {
    // The steps build on one another: the date comes first, the FP document brings in 100 of each
    // item, and the order is permitted last, because permit needs its number. The stock figures in
    // the tests start from these 100 pieces.
    DeliveryNoteWindow() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("A2");
        books.write("FP", {{"A1", 100, 100}, {"A2", 100, 100}});
        // Row 0 is A1 with 10 pieces and row 1 is A2 with 4. The tests address the rows by these
        // indexes, so {{0, 6}} passed to deliver means 6 of A1.
        order = books.write("OP", {{"A1", 10, 150}, {"A2", 4, 150}});
        books.permit(order);
    }

    /// The newest delivery note of DL01.
    DocumentNumber lastNote() {
        // Stays empty when no header starts with DL01. A test that needs a note therefore has to
        // check for an empty number before it uses the result.
        DocumentNumber last;
        // Each pass overwrites the one before, so the result is the newest only as long as the
        // cursor runs in ascending order of document number.
        for (const Record& header : openHeaders(books.unit("DL")).startingWith(Prefix{"DL01"}))
            last = header[sypohb::doklad];
        return last;
    }

    // Reads the stored rows rather than the window, so it proves what was written. A row becomes
    // its code and plain quantity, such as "A1 6", where the window would show "6,000".
    QStringList rowsOf(const DocumentNumber& note) {
        QStringList rows;
        Cursor deliveries = books.unit("DL").open(skzbhb::table, "cislozb");
        for (const Record& row : deliveries.startingWith(note))
            rows << row[skzbhb::kod] + " " + row[skzbhb::mnoz].toString();
        return rows;
    }

    // The firm has to stand before the bookkeeper, whose initialiser takes the firm's database.
    // Members are destroyed in reverse, so the user goes first and the firm last.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    User user;
};

// The line is taken over with 10 and lowered to 6. The limit has to stay 10 throughout, both
// inside one opening of the line window and after the line was saved and opened again.
TEST_F(DeliveryNoteWindow, APartDeliveryOfAnOrderIsCorrectedWithinWhatWasTakenOver) {
    user.start([this] { openNewDocument("DL", "01", {.source = order}); });
    EXPECT_EQ(user.title(), "01 Hlavní sklad : Výdejový dodací list : DL01");
    EXPECT_EQ(user.text("odoklad"), order.text()) << "the order it delivers";
    EXPECT_FALSE(user.isEnabled("prkod")) << "the partner comes from the order";
    EXPECT_FALSE(user.isVisible("vloz")) << "a note is never typed in";
    EXPECT_FALSE(user.isVisible("zlokace")) << "an issue keeps the current location";
    EXPECT_THAT(user.column("polozky", "Kód"), testing::ElementsAre("A1", "A2"));
    EXPECT_THAT(user.column("polozky", "Objednáno"), testing::ElementsAre("10,000", "4,000"));
    EXPECT_THAT(user.column("polozky", "Distr. mn."), testing::ElementsAre("0,000", "0,000"))
        << "with the decimals of the quantities beside it";

    user.doubleClickRow("polozky", 0);
    EXPECT_EQ(user.title(), "Detail položky dodacího listu");
    EXPECT_FALSE(user.isEnabled("kod"));
    // TAB leaves the field and so sets off the check. 11 is one more than the 10 taken over.
    user.type("mnoz", "11").press("TAB");
    EXPECT_EQ(user.notice(), "Množství nelze zvýšit o víc, než je dodáno.");
    EXPECT_EQ(user.text("mnoz"), "10,000") << "refused, the field keeps what it had";
    user.type("mnoz", "-2").press("TAB");
    EXPECT_EQ(user.notice(), "Množství nemůže změnit znaménko.");
    // Lowering to 6 leaves 4 to take back, so 10 = 6 + 4 is accepted again. Going back to 6 shows
    // that the way down and up can be repeated without using up the limit.
    user.type("mnoz", "6").press("TAB").type("mnoz", "10").press("TAB").type("mnoz", "6").press("TAB");
    user.click("uloz");
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("6,000", "4,000"));

    // The line now opens with 6. The 4 given up earlier still count, so 11 is refused against 6 +
    // 4 = 10, not against the saved 6.
    user.doubleClickRow("polozky", 0).type("mnoz", "11").press("TAB");
    EXPECT_EQ(user.notice(), "Množství nelze zvýšit o víc, než je dodáno.")
        << "the limit stays what was taken over";
    // The last value typed is 6 again, the same as the line already held, so the rows expected
    // below do not depend on what leaving by this button does with an edit.
    user.type("mnoz", "10").press("TAB").type("mnoz", "6").press("TAB").click("konec");

    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber note = lastNote();
    ASSERT_FALSE(note.isEmpty());
    EXPECT_THAT(rowsOf(note), testing::ElementsAre("A1 6", "A2 4"));
    // 100 received less 6 delivered. A2 below goes from 100 to 96 by its whole 4.
    EXPECT_EQ(books.stock("A1"), 94_d);
    EXPECT_EQ(books.stock("A2"), 96_d);
    // The order's own row has to record the delivered 6, not the 10 first taken over.
    EXPECT_EQ(books.request(order, 0)[skpzhb::dodano], 6_d);

    user.start([note] { openDocument(note, {}, true); });
    EXPECT_TRUE(user.title().endsWith(note.text()));
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("6,000", "4,000"));
    EXPECT_EQ(user.text("akce"), "Akce");
    user.doubleClickRow("polozky", 0);
    EXPECT_TRUE(user.isReadOnly("mnoz")) << "a stored note's rows are only looked at";
    EXPECT_FALSE(user.isVisible("uloz"));
    user.click("konec");
}

// A line of 7 taken over and lowered to 5 may take back 2: 7 is taken and leaves nothing to take back, 8 is
// more than 5 + 2, 3 leaves 4 to take back, and -1 would change the sign.
TEST_F(DeliveryNoteWindow, TheQuantityOfALineIsCheckedByTheHookRowOfADeliveredQuantity) {
    // A separate order with an odd quantity keeps the sums apart from those of the fixture's
    // order, where the limit is 10.
    const DocumentNumber seven = books.write("OP", {{"A1", 7, 150}});
    books.permit(seven);
    user.start([seven] { openNewDocument("DL", "01", {.source = seven}); });
    user.doubleClickRow("polozky", 0).type("mnoz", "5").press("TAB");
    user.type("mnoz", "7").press("TAB");
    EXPECT_EQ(user.text("mnoz"), "7,000") << "7 = 5 + 2 taken";
    // Back to 5, so that the refused 8 is measured against 5 + 2 and the field has a value other
    // than 7 to return to.
    user.type("mnoz", "5").press("TAB");
    user.type("mnoz", "8").press("TAB");
    EXPECT_EQ(user.notice(), "Množství nelze zvýšit o víc, než je dodáno.");
    EXPECT_EQ(user.text("mnoz"), "5,000");
    user.type("mnoz", "3").press("TAB").type("mnoz", "7").press("TAB");
    EXPECT_EQ(user.text("mnoz"), "7,000") << "3 left 4 to take back, so 7 = 3 + 4 is taken";
    user.type("mnoz", "-1").press("TAB");
    EXPECT_EQ(user.notice(), "Množství nemůže změnit znaménko.");
    EXPECT_EQ(user.text("mnoz"), "7,000");
    user.click("konec");

    // The row decides: an installation that binds another function to it gets that function's answer.
    static int asked = 0;
    // A static keeps its value when the test is repeated in the same process, so it is set back
    // here. Being static, it can also be counted up by the lambda below without a capture.
    asked = 0;
    // The answer is true on every call, because the counter is raised before it is compared: the
    // first call gives 1 > 0. The counter shows that the function was really asked.
    registry().routine("VsePustit", [](const Value&) { return ++asked > 0; });
    // The check of the quantity hangs on the row with DODA and MNOZ. Its validfc names the
    // function to call, so the name written there must be the one registered just above.
    Cursor hooks = openTable(syedit::table);
    ASSERT_TRUE(hooks.locate([](const Record& row) {
        return row[syedit::soubor] == u"DODA" && row[syedit::polozka] == u"MNOZ";
    }));
    hooks.update({{syedit::validfc, "VsePustit"}});
    // The line had 7 taken over, so the earlier function would refuse 9. That it is accepted can
    // only come from the newly bound one.
    user.doubleClickRow("polozky", 0).type("mnoz", "9").press("TAB");
    EXPECT_EQ(user.text("mnoz"), "9,000");
    EXPECT_EQ(asked, 1);
    user.click("konec");
}

TEST_F(DeliveryNoteWindow, TheRestOfTheOrderAndItsReturnComeFromTheRegisterAndTheActionMenu) {
    // Leaves 4 of the 10 pieces of A1 and all 4 of A2, which is why both lines of the next note
    // show the same quantity.
    books.deliver(order, {{0, 6}});

    user.start([] { GENMODUL("DL"); });
    user.click("vydej");
    EXPECT_TRUE(user.title().startsWith("Výběr dokladu"));
    user.pick("modul", "OP").type("prkod", "ALFA").pick("cislodokl", order.text()).click("Vyber");
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("4,000", "4,000"))
        << "what is left of the order";
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    const DocumentNumber rest = lastNote();
    EXPECT_THAT(rowsOf(rest), testing::ElementsAre("A1 4", "A2 4"));
    // 100 - 6 - 4 = 90: the earlier delivery and the rest together make up the whole order.
    EXPECT_EQ(books.stock("A1"), 90_d);

    user.start([rest] { openDocument(rest, {}, true); });
    user.click("Akce").choose("Opravný dodací list");
    EXPECT_EQ(user.title(), "Výběr opravovaných položek");
    user.pickRow("polozky", 1).click("vyber").click("Pokračovat");
    EXPECT_EQ(user.title(), "01 Hlavní sklad : Příjmový dodací list : DL01");
    EXPECT_EQ(user.text("odoklad"), rest.text());
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    // Only the A1 row is in the return. So A1 rises from 90 to 94 below, while A2 stays at 100 - 4
    // = 96.
    EXPECT_THAT(rowsOf(lastNote()), testing::ElementsAre("A1 4"));
    EXPECT_EQ(books.stock("A1"), 94_d) << "the return is back in stock";
    EXPECT_EQ(books.stock("A2"), 96_d);
}

// Worked by hand: beside the receipt of the received invoice, one note delivered from the order; a choice of
// the source left by "Skonči" makes nothing and the list keeps its two notes; a note chosen and not yet saved
// is only brought forward by either button, with no second choice.
TEST_F(DeliveryNoteWindow, TheRegisterMakesANoteOnlyFromAChosenSourceAndOneAtATime) {
    const DocumentNumber first = books.deliver(order, {{0, 2}});
    user.start([] { GENMODUL("DL"); });
    // The titles identify the windows here: this one is used to see that the register is in front
    // again, and later to switch back to it.
    const QString notes = user.title();
    const std::size_t listed = user.rows("doklady").size();
    user.click("vydej");
    ASSERT_TRUE(user.title().startsWith("Výběr dokladu"));
    user.click("Skonči");
    EXPECT_EQ(user.title(), notes);
    EXPECT_EQ(user.rows("doklady").size(), listed);
    // The newest number is compared as well as the length of the list, so a note written but not
    // shown would also be noticed.
    EXPECT_EQ(lastNote(), first);

    user.click("vydej")
        .pick("modul", "OP")
        .type("prkod", "ALFA")
        .pick("cislodokl", order.text())
        .click("Vyber");
    const QString note = user.title();
    for (const QString button : {"novy", "vydej"}) {
        user.switchTo(notes).click(button);
        EXPECT_EQ(user.title(), note) << button.toStdString();
    }
    // The title alone would also match a second window of the same name, so the open windows are
    // counted.
    EXPECT_EQ(user.windows().count(note), 1);
    EXPECT_EQ(lastNote(), first);
}

TEST_F(DeliveryNoteWindow, AnOrderNotYetPermittedIsToldApartFromOneDeliveredWhole) {
    const DocumentNumber waiting = books.write("OP", {{"A1", 20, 150}});
    // The number typed into the choice is the header's cislodokl, while the list is compared with
    // the whole document number. The header is looked up in the document's own unit, and the
    // document must exist, since the result of the seek is not checked.
    const auto visibleNumber = [this](const DocumentNumber& document) {
        Cursor headers = openHeaders(books.unitOf(document));
        headers.seek(document);
        return headers[sypohb::cislodokl].toString();
    };
    user.start([] { GENMODUL("DL"); });
    user.click("vydej").pick("modul", "OP").type("prkod", "ALFA");
    EXPECT_THAT(user.column("cislodokl", "Doklad"), testing::ElementsAre(order.text()))
        << "the orders with goods permitted here";
    // The waiting order is not in the list, but its number can still be typed. This is the way to
    // reach the message.
    user.type("cislodokl", visibleNumber(waiting)).click("Vyber");
    user.sees("Povolte je v okně Rezervace objednávky tlačítkem Povolit.").click("OK");
    // The message leaves the new note open without rows, so another source can be tried from the
    // same window.
    EXPECT_TRUE(user.column("polozky", "Kód").isEmpty());
    // Taking over from inside the open note has to give the same answer as the choice made when
    // the note was started.
    user.click("Převzít").type("cislodokl", visibleNumber(waiting)).click("Vyber");
    user.sees("Povolte je v okně Rezervace objednávky tlačítkem Povolit.").click("OK");
    user.click("Skončit").sees("bez uložení").click("OK");

    // Both rows are delivered in full, 10 and 4. The order is still permitted in history but has
    // nothing left, and so must get the other message.
    books.deliver(order, {{0, 10}, {1, 4}});
    user.click("vydej").pick("modul", "OP").type("prkod", "ALFA");
    EXPECT_TRUE(user.column("cislodokl", "Doklad").isEmpty());
    user.type("cislodokl", visibleNumber(order)).click("Vyber");
    user.sees("Ze zdrojového dokladu už nezbývá nic k dodání.").click("OK");
    user.click("Skončit").sees("bez uložení").click("OK");
}

TEST_F(DeliveryNoteWindow, AnOrganisationNumberIsRequiredWhereTheSourceModuleSaysSo) {
    // The setting belongs to OP, the module of the source order, not to DL, in which the note is
    // made.
    firm.set("ORGCIS", true, {.module = "OP"});
    user.start([this] { openNewDocument("DL", "01", {.source = order}); });
    // Taken before the attempt to save, so that a refused save can be told from one that wrote a
    // note.
    const DocumentNumber before = lastNote();
    user.click("Uložit").sees("Vyplňte organizační číslo dodacího listu.").click("OK");
    EXPECT_EQ(lastNote(), before) << "nothing written";
    // Row 1 is A2. It is cancelled while the note is still unsaved, so the save that follows
    // writes A1 alone.
    user.pickRow("polozky", 1).click("Zruš").sees("Opravdu chcete položku zrušit").click("OK");
    user.type("vypno", "12").click("Uložit").sees("Doklad byl uložen").click("OK");
    EXPECT_EQ(books.header(lastNote())[sypohb::vypno], 12_d);
    EXPECT_THAT(rowsOf(lastNote()), testing::ElementsAre("A1 10")) << "the cancelled row is not delivered";
}

// All settings are made before the note is opened. Locations 03 and 04 are there only to be left
// out of the offer, each for a different reason.
TEST_F(DeliveryNoteWindow, ANewReceiptMovesItsRowsWithItsLocationAndIssueDate) {
    books.addLocation("02", {{skjelo::loknazev, "Prodejna"}});
    const DocumentNumber note = books.deliver(order, {{0, 6}, {1, 4}});
    firm.set("ZMENLOKACI", true, {.module = "DL"});
    firm.set("EDITVYSTDA", true, {.module = "DL"});
    firm.set("DLAKCE", false, {.module = "DL"});
    firm.set("LOKPRIST", true, {.module = "SK"});
    books.addLocation("03", {{skjelo::loknazev, "Inventura"}, {skjelo::uzzamek, "NOVAK"}});
    books.addLocation("04", {{skjelo::loknazev, "Cizí"}});
    // Access is switched on for the module as a whole and then taken away for location 04 of unit
    // 01 alone, so that 01 and 02 stay reachable.
    firm.set("LOKPRIST", false, {.module = "SK", .unit = "01", .location = "04"});

    user.start([note] { openDocument(note, {}, true); });
    EXPECT_EQ(user.text("akce"), "Opravný DL") << "without the action menu the button makes the return";
    user.click("akce").click("vybervse").click("Pokračovat");
    EXPECT_TRUE(user.isEnabled("zlokace")) << "a new receipt under ZMENLOKACI";
    QStringList offered;
    for (const QStringList& row : user.rows("zlokace"))
        offered << row.value(0);
    EXPECT_THAT(offered, testing::ElementsAre("01", "02"))
        << "neither one being counted nor one the user may not reach";
    // Changing the location has to reach both the window title and the rows already taken over,
    // not only the rows added later.
    user.pick("zlokace", "02").press("TAB");
    EXPECT_EQ(user.title(), "02 Prodejna : Příjmový dodací list : DL01");
    EXPECT_THAT(user.column("polozky", "Lok."), testing::ElementsAre("02", "02"));
    // A return goes back where the goods left from, as the rules insist.
    user.pick("zlokace", "01").press("TAB");
    EXPECT_THAT(user.column("polozky", "Lok."), testing::ElementsAre("01", "01"));
    // One day after the working date of the fixture, so a row that kept its old date would be
    // noticed.
    user.type("vystdat", "3.3.2026").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");

    const DocumentNumber back = lastNote();
    Cursor rows = books.unit("DL").open(skzbhb::table, "cislozb");
    for (const Record& row : rows.startingWith(back))
        EXPECT_EQ(row[skzbhb::datum], Date(2026, 3, 3)) << "the rows follow the issue date";
    // The 6 pieces of A1 that went out came back: 100 - 6 + 6. This also shows that the return has
    // rows, since the loop above would check nothing if there were none.
    EXPECT_EQ(books.stock("A1"), 100_d);

    firm.set("OPRDL", false, {.module = "DL"});
    user.start([back] { openDocument(back, {}, true); });
    EXPECT_FALSE(user.isVisible("akce")) << "no return of a note without OPRDL";
}

TEST_F(DeliveryNoteWindow, AnInvoiceIsDeliveredFromItsActionMenuAndTheNoteInvoicedFromItsOwn) {
    const DocumentNumber sale = books.write("FV", {{"A1", 3, 150}});

    user.start([sale] { openDocument(sale); });
    user.click("Akce").choose("Dodací list");
    EXPECT_EQ(user.title(), "01 Hlavní sklad : Výdejový dodací list : DL01");
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("3,000"));
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    EXPECT_THAT(rowsOf(lastNote()), testing::ElementsAre("A1 3"));
    // 100 - 3 = 97: the invoice and its note together take the goods out of stock once, not twice.
    EXPECT_EQ(books.stock("A1"), 97_d);
    user.click("Zavřít");

    const DocumentNumber note = books.deliver(order, {{0, 2}});
    user.start([note] { openDocument(note, {}, true); });
    // The whole menu is compared, in order, so an added or moved action makes this fail.
    EXPECT_THAT(user.click("Akce").menu(), testing::ElementsAre("Opravný dodací list", "Faktura"));
    user.choose("Faktura");
    EXPECT_TRUE(user.title().contains("Nový doklad"));
    EXPECT_THAT(user.column("polozky", "Kód"), testing::ElementsAre("A1"));
}

TEST_F(DeliveryNoteWindow, SerialNumbersThatDoNotFitAreOnlyAWarning) {
    books.addItem("S", {{skcisl::serno, true}});
    // Two pieces come in with a number each, but the order below names none. The delivery line
    // therefore has a quantity that no serial numbers cover.
    books.write("FP", {{.kod = "S", .mnoz = 2, .price = 50, .serialNumbers = {"S1", "S2"}}});
    const DocumentNumber serialOrder = books.write("OP", {{"S", 2, 150}});
    books.permit(serialOrder);

    user.start([serialOrder] { openNewDocument("DL", "01", {.source = serialOrder}); });
    user.doubleClickRow("polozky", 0).type("mnoz", "1").press("TAB");
    user.click("uloz").sees("Sériová čísla položky nedávají dohromady její množství").click("OK");
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("1,000")) << "saved all the same";
    // Leaving by Esc brings no warning although the numbers still do not fit. Leaving by "konec"
    // does warn, as the last test shows.
    user.doubleClickRow("polozky", 0).press("ESCAPE");
    EXPECT_EQ(user.title(), "01 Hlavní sklad : Výdejový dodací list : DL01") << "Esc leaves unasked";
}

TEST_F(DeliveryNoteWindow, TheDistributionUnitConvertsWithinWhatWasTakenOver) {
    books.addItem("D");
    // One "kar" holds 12 pieces of D. The conversions below all rest on this row.
    books.unit("DL")
        .open(skdjed::table)
        .insert({{skdjed::kod, "D"}, {skdjed::mjedn, "kar"}, {skdjed::dmnoz, 12_d}});
    books.write("FP", {{"D", 100, 10}});
    const DocumentNumber boxes = books.write("OP", {{"D", 30, 20}});
    books.permit(boxes);

    user.start([boxes] { openNewDocument("DL", "01", {.source = boxes}); });
    user.doubleClickRow("polozky", 0).pick("distjedn", "kar").press("TAB");
    // 30 / 12 = 2.5, of which only the 2 full boxes are shown. The quantity in pieces is not
    // rounded to 24 by this.
    EXPECT_EQ(user.text("distmnoz"), "2,000") << "whole boxes of 30 pieces";
    // 25 / 12 is a little over 2, so the boxes stay at 2 while 5 pieces are left to take back.
    user.type("mnoz", "25").press("TAB");
    EXPECT_EQ(user.text("distmnoz"), "2,000");
    user.type("distmnoz", "3").press("TAB");
    EXPECT_EQ(user.notice(), "Množství nelze zvýšit o víc, než je dodáno.")
        << "36 pieces, 30 were taken over";
    // One box is 1 x 12 = 12 pieces, within the 30. Here the conversion runs the other way, from
    // the boxes to the quantity.
    user.type("distmnoz", "1").press("TAB");
    EXPECT_EQ(user.text("mnoz"), "12,000");
    user.click("uloz");
    EXPECT_THAT(user.column("polozky", "Množství"), testing::ElementsAre("12,000"));
}

TEST_F(DeliveryNoteWindow, ASourceWithNothingLeftGivesAnEmptyNoteThatStillNamesIt) {
    // Without a list of rows the whole order is delivered, which leaves the source empty for the
    // new note.
    books.deliver(order);
    user.start([this] { openNewDocument("DL", "01", {.source = order}); });
    user.sees("Ze zdrojového dokladu už nezbývá nic k dodání.").click("OK");
    EXPECT_TRUE(user.rows("polozky").empty());
    EXPECT_EQ(user.text("odoklad"), order.text());
}

TEST_F(DeliveryNoteWindow, AStoredNoteRedatesOnlyItsLiveRowsAndListsNoCancelledOne) {
    const DocumentNumber note = books.deliver(order);
    firm.set("EDITVYSTDA", true, {.module = "DL"});
    user.start([note] { openDocument(note); }).click("uloz");
    // A2 is cancelled before the date is changed. In the other order it would still be a live row
    // and would take the new date too.
    user.pickRow("polozky", 1).click("Zruš").sees("Opravdu chcete položku zrušit").click("OK");
    user.type("vystdat", "4.3.2026").press("TAB");
    user.click("Uložit");

    // A cancelled row keeps its row, under its key in lower case.
    std::map<QString, Date> dated;
    // The whole table is read and compared without regard to case, because a search by the note's
    // number in upper case could pass over the cancelled row. The code is raised to upper case for
    // the same reason, so that it can be looked up as "A2".
    Cursor rows = books.unit("DL").open(skzbhb::table, "cislozb");
    for (const Record& row : rows.all())
        if (QString(row[skzbhb::cislozb]).startsWith(note.text(), Qt::CaseInsensitive))
            dated[QString(row[skzbhb::kod]).toUpper()] = row[skzbhb::datum];
    // Looking up a code that is not in the map would give a default date, so a missing row fails
    // here as well.
    EXPECT_EQ(dated["A1"], Date(2026, 3, 4));
    EXPECT_EQ(dated["A2"], Date(2026, 3, 2)) << "the cancelled row keeps its date";

    user.start([note] { openDocument(note, {}, true); });
    EXPECT_THAT(user.column("polozky", "Kód"), testing::ElementsAre("A1"));
}

TEST_F(DeliveryNoteWindow, TakingOverNeedsAPartner) {
    // The empty partner passes from the order to the note delivered from it. The ASSERT below
    // confirms this, since the test would prove nothing if the note had a partner.
    const DocumentNumber anonymous = books.write("OP", {{"A1", 2, 150}}, {.partner = ""});
    books.permit(anonymous);
    const DocumentNumber note = books.deliver(anonymous);
    ASSERT_TRUE(books.header(note)[sypohb::prkod].isEmpty());
    // Set before the note is opened, as the test then uses the "preber" button in its window.
    firm.set("PREBDODL", true, {.module = "DL"});
    user.start([note] { openDocument(note); }).click("uloz");
    const QString title = user.title();
    user.click("preber").sees("Nejdříve vyplňte partnera dokladu").click("OK");
    EXPECT_EQ(user.title(), title) << "nothing opened";
}

TEST_F(DeliveryNoteWindow, EachNoteWorksInItsOwnLocationAndACorrectiveNoteIsMadeOnce) {
    books.addLocation("02", {{skjelo::loknazev, "Prodejna"}});
    const DocumentNumber note = books.deliver(order, {{0, 2}});
    firm.set("DLAKCE", false, {.module = "DL"});
    // The new note follows the location of the session, not the "01" passed to openNewDocument, as
    // its title shows.
    session().gsklokace = "02";
    user.start([this] { openNewDocument("DL", "01", {.source = order}); });
    user.sees("Ze zdrojového dokladu už nezbývá nic k dodání.").click("OK"); // nothing in stock at 02
    EXPECT_EQ(user.title(), "02 Prodejna : Výdejový dodací list : DL01");
    // Changing the session must not move the note already open in 02. The second note is opened in
    // 01 so that each window has a location of its own.
    session().gsklokace = "01";
    user.start([note] { openDocument(note, {}, true); });
    user.switchTo("02 Prodejna : Výdejový dodací list : DL01");
    EXPECT_EQ(session().gsklokace, "02") << "the active note puts back its own location";

    // With DLAKCE off this button would make the return at once instead of opening a menu. The
    // unsaved note in 02 stands in its way.
    user.switchTo("01 Hlavní sklad : Výdejový dodací list : " + note.text()).click("akce");
    EXPECT_EQ(user.title(), "02 Prodejna : Výdejový dodací list : DL01")
        << "a new note of the unit is open already, so it is only brought forward";
}

TEST_F(DeliveryNoteWindow, ALineMayGoToNothingAndAStoredNotesLinesAreOnlyLookedAtAlsoWhileEdited) {
    user.start([this] { openNewDocument("DL", "01", {.source = order}); });
    // Zero does not count as a change of sign, and it leaves the whole 4 to take back: 0 + 4 = 4.
    user.doubleClickRow("polozky", 1).type("mnoz", "0").press("TAB");
    EXPECT_EQ(user.text("mnoz"), "0,000");
    user.type("mnoz", "4").press("TAB");
    EXPECT_EQ(user.text("mnoz"), "4,000") << "the whole 4 came back";
    user.click("konec");
    // The note is given up unsaved, so the order is still undelivered when the bookkeeper delivers
    // 2 from it below.
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");

    const DocumentNumber note = books.deliver(order, {{0, 2}});
    user.start([note] { openDocument(note); }).click("uloz");
    user.doubleClickRow("polozky", 0);
    EXPECT_TRUE(user.isReadOnly("mnoz")) << "the note has its number";
    EXPECT_FALSE(user.isVisible("uloz"));
    user.click("konec");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(DeliveryNoteWindow, LeavingALineWhoseSerialNumbersDoNotFitWarnsOnly) {
    books.addItem("S", {{skcisl::serno, true}});
    books.write("FP", {{.kod = "S", .mnoz = 2, .price = 50, .serialNumbers = {"S1", "S2"}}});
    const DocumentNumber serialOrder = books.write("OP", {{"S", 2, 150}});
    books.permit(serialOrder);
    user.start([serialOrder] { openNewDocument("DL", "01", {.source = serialOrder}); });
    // Nothing is changed on the line, yet leaving it still checks the numbers: 2 pieces and no
    // serial numbers given by the order.
    user.doubleClickRow("polozky", 0).click("konec");
    user.sees("Sériová čísla položky nedávají dohromady její množství").click("OK");
    EXPECT_EQ(user.title(), "01 Hlavní sklad : Výdejový dodací list : DL01") << "closed all the same";
}

} // namespace
} // namespace tavelorn
