#include "core/messages.h"
#include "core/open_tables.h"
#include "core/writes/working_copy.h"
#include "documents/details/serial_window.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "platform/formula/registry.h"
#include "serial_windows_fixture.h"

namespace tavelorn {
namespace {

/// A1 is numbered piece by piece; S1 to S3 came in at location 01, and two pieces before numbers were kept.
struct SerialWindow : SerialWindows {
    void open(bool fromCopy = false) {
        openDetail([this, fromCopy](DetailsTestDocument& window) {
            holder = &window;
            window.createDetail<polsc>("scobj", line, false, fromCopy, false)->show();
        });
    }

    /// The plain window, by its class name as data would open it.
    void openPlain() { SerialWindows::open("polsc02"); }

    /// An issue of A1 at location 01 on the caller's working copy of items, as a save hands it to the batch
    /// window.
    static void issueOfA1(Cursor& items, const QString& item, Decimal quantity) {
        items.insert({{skpzhb::cislopz, item},
                      {skpzhb::typ, "SK"},
                      {skpzhb::kod, "A1"},
                      {skpzhb::lokace, "01"},
                      {skpzhb::skstr, false},
                      {skpzhb::mnoz, quantity}});
    }
    /// The batch window over those working copies, modal as the save opens it.
    void openBatchWindow(const QString& item) {
        user.start([item] {
            Window::from(registry().create("polsc1", {"_scobj", item, "PZHB", "xali_davky", "xsc_davky"}))
                ->showModal();
        });
    }

    /// The rows of the working copy that are not cancelled, whole.
    std::vector<Record> serialRecords() {
        std::vector<Record> rows;
        for (const Record& row : document().serialNumbers()->clone().all()) {
            if (!row[skschb::zruseno])
                rows.push_back(row);
        }
        return rows;
    }

    QStringList offered() {
        QStringList numbers;
        for (const OfferedSerial& entry : holder->detail<polsc>("scobj")->offer().entries)
            numbers << entry.shown;
        return numbers;
    }
};

TEST_F(SerialWindow, AnIssuePicksNumbersFromTheOfferUntilTheLineIsCovered) {
    startDocument("FV", 2, false);
    open();
    EXPECT_EQ(user.text("sczbmn"), "2,000");
    EXPECT_EQ(offered(), (QStringList{"S1", "S2", "S3"}));

    // A picked number goes in at once, one piece of it, and is offered no more.
    user.pick("scislo", "S2");
    ASSERT_EQ(serialRecords().size(), 1u);
    EXPECT_EQ(serialRecords()[0][skschb::scislo], "S2");
    EXPECT_EQ(serialRecords()[0][skschb::mnoz], 1_d);
    EXPECT_EQ(serialRecords()[0][skschb::cislopz], line);
    EXPECT_EQ(serialRecords()[0][skschb::urrez], "P");
    EXPECT_EQ(user.text("sczbmn"), "1,000");
    EXPECT_EQ(offered(), (QStringList{"S1", "S3"}));

    user.click("Skončit").sees(messageText("POLOZKY", 38)).click("OK");
    user.pick("scislo", "S3");
    EXPECT_EQ(user.text("sczbmn"), "0,000");
    user.click("Skončit");
    EXPECT_FALSE(user.windows().contains("Sériová čísla"));
    EXPECT_EQ(serialRecords().size(), 2u);
}

TEST_F(SerialWindow, TheRowsOfTheListAreChangedCancelledAndPermittedInTheirMode) {
    startDocument("FV", 2, false);
    open();
    user.pick("scislo", "S1").pick("scislo", "S2");
    EXPECT_FALSE(user.isVisible("zrus"));

    user.click("Úprava SC").pickRow("seznam", 1);
    EXPECT_EQ(offered(), (QStringList{"S3", "S2"}))
        << "the number of the row being changed may be taken again";
    user.pickRow("seznam", 0);
    EXPECT_EQ(offered(), (QStringList{"S3", "S1"}));
    EXPECT_EQ(user.text("vloz"), "Uložit");
    user.pick("scislo", "S3");
    EXPECT_EQ(serialRecords()[0][skschb::scislo], "S3");
    EXPECT_EQ(offered(), (QStringList{"S1", "S3"})) << "S1 is free again";
    EXPECT_EQ(user.text("sczbmn"), "0,000");
    // An invoice's numbers are permitted as they come; taking the permit back leaves what is to enter.
    user.click("Odpovolit");
    EXPECT_EQ(serialRecords()[0][skschb::urrez], "");
    EXPECT_EQ(user.text("povol"), "Povolit");
    EXPECT_EQ(user.text("sczbmn"), "0,000");

    user.click("Zrušit").sees(messageText("POLOZKY", 36)).click("OK");
    ASSERT_EQ(serialRecords().size(), 1u);
    EXPECT_EQ(serialRecords()[0][skschb::scislo], "S2");
    EXPECT_EQ(user.text("sczbmn"), "1,000");
    Cursor all = document().serialNumbers()->clone();
    all.setTest(nullptr);
    EXPECT_TRUE(all.locate([](const Record& row) { return row[skschb::zruseno]; }))
        << "a cancelled row stays in the copy";
}

TEST_F(SerialWindow, AReceiptTakesTypedNumbersAndTheirControlCharacters) {
    startDocument("FP", 3, true);
    open();
    EXPECT_TRUE(offered().isEmpty());
    // A piece that is in stock already cannot come in again.
    user.type("scislo", "S1").press("ENTER").sees(messageText("POLOZKY", 75)).click("OK");
    EXPECT_TRUE(serialRecords().empty());

    user.type("scislo", "N#09X").press("ENTER");
    user.type("scislo", "#A1").press("ENTER");
    ASSERT_EQ(serialRecords().size(), 2u);
    EXPECT_EQ(serialRecords()[0][skschb::scislo], QString("N") + QChar(9) + "X");
    EXPECT_EQ(serialRecords()[1][skschb::scislo], "#A1") << "typed text keeps its first character";
    EXPECT_EQ(serialRecords()[1][skschb::skstr], true);
}

TEST_F(SerialWindow, AnAssemblyTakesInANumberThatIsInStock) {
    startDocument("JM", 1, true);
    open();
    user.type("scislo", "S1").press("ENTER");
    ASSERT_EQ(serialRecords().size(), 1u) << "the piece comes back from the set it went into";
    EXPECT_EQ(serialRecords()[0][skschb::scislo], "S1");
}

/// A2 comes in batches: three pieces without numbers, then B1 of two pieces; five are issued.
TEST_F(SerialWindow, ABatchNumberTakesNoMoreThanItHoldsOrThanStandsWithoutNumbers) {
    books.write("FP", {{"A2", 3, 50}});
    Cursor card = books.unit("FV").open(skcisl::table, "kod");
    card.seek("A2");
    card.update({{skcisl::serno, true}, {skcisl::nunisc, true}});
    books.write("FP", {{.kod = "A2", .mnoz = 2, .price = 60, .serialNumbers = {"B1", "B1"}}});
    startDocument("FV", 5, false, {{skuchb::kod, "A2"}});
    open();
    user.pick("scislo", "B1");
    ASSERT_EQ(serialRecords().size(), 1u);
    EXPECT_EQ(serialRecords()[0][skschb::mnoz], 2_d) << "what is left of B1, of the five to number";
    user.type("scislo", "X9").press("ENTER");
    ASSERT_EQ(serialRecords().size(), 2u);
    EXPECT_EQ(serialRecords()[1][skschb::mnoz], 3_d) << "the pieces without a number, of the three left";
}

TEST_F(SerialWindow, OpenedByTheSaveItClosesWithTheLastNumberAndSavesAgain) {
    startDocument("FV", 1, false);
    open(true);
    user.pick("scislo", "S3");
    EXPECT_FALSE(user.windows().contains("Sériová čísla"));
    EXPECT_EQ(holder->saves, 1);
}

TEST_F(SerialWindow, EscapeLeavesAnIncompleteLineWithoutSaving) {
    startDocument("FV", 2, false);
    open(true);
    user.pick("scislo", "S1").press("ESC");
    EXPECT_FALSE(user.windows().contains("Sériová čísla"));
    EXPECT_EQ(holder->saves, 0) << "one number is still missing";
    EXPECT_EQ(serialRecords().size(), 1u);
}

TEST_F(SerialWindow, AnOrderTakesNoMoreThanIsLeftToDeliver) {
    startDocument("OP", 3, false, {{skpzhb::dodano, 1_d}, {skpzhb::mnpovo, 2_d}});
    open();
    EXPECT_EQ(user.text("sczbmn"), "2,000") << "what is permitted";
    user.pick("scislo", "S1").pick("scislo", "S2");
    EXPECT_EQ(user.text("sczbmn"), "0,000");
    user.pick("scislo", "S3").sees(messageText("POLOZKY", 37)).click("OK");
    EXPECT_EQ(serialRecords().size(), 2u);
    EXPECT_EQ(serialRecords()[1][skschb::cislopz], line);
    user.click("Skončit");
    EXPECT_FALSE(user.windows().contains("Sériová čísla")) << "the permitted quantity is covered";
}

TEST_F(SerialWindow, AViewedDocumentListsTheNumbersItMoved) {
    const DocumentNumber receipt =
        books.write("FP", {{.kod = "A1", .mnoz = 2, .price = 90, .serialNumbers = {"S7", "S8"}}});
    document_ = std::make_unique<EditedDocument>(books.unit("FP"));
    document().setNumber(receipt);
    document().loadCopies();
    line = books.lines(receipt).at(0)[skuchb::cislouc];
    openDetail([this](DetailsTestDocument& window) {
        window.createDetail<polsc>("scobj", line, true, false, false)->show();
    });
    EXPECT_EQ(user.rows("seznam").size(), 2u);
    EXPECT_FALSE(user.isVisible("vloz"));
    EXPECT_FALSE(user.isVisible("rezim"));
    EXPECT_FALSE(user.isEnabled("scislo"));
    user.click("Skončit");
    EXPECT_FALSE(user.windows().contains("Sériová čísla"));
}

TEST_F(SerialWindow, TheOfferLeavesTypingFreeForStockWithoutNumbers) {
    books.write("FP", {{"A2", 2, 50}});
    Cursor card = books.unit("FV").open(skcisl::table, "kod");
    card.seek("A2");
    card.update({{skcisl::serno, true}});
    books.write("FP", {{.kod = "A2", .mnoz = 1, .price = 60, .serialNumbers = {"T1"}}});
    startDocument("FV", 3, false);
    const Unit unit = books.unit("FV");
    Cursor rows = document().serialNumbers()->clone();

    SerialOffer offer = offerSerialNumbers(unit, "01", "A2", SerialTracking::EveryUnit, true, rows);
    ASSERT_EQ(offer.entries.size(), 1u);
    EXPECT_EQ(offer.entries[0].scislo, "T1");
    EXPECT_EQ(offer.entries[0].cena, 60_d);
    EXPECT_EQ(offer.volnych, 2_d) << "the two pieces that came in before numbers were kept";
    EXPECT_FALSE(offer.picksOnly);

    // The whole stock of A1 is numbered; a number the line holds already is not offered again.
    document().serialNumbers()->insert({{skschb::cislouc, line},
                                        {skschb::lokace, "01"},
                                        {skschb::kod, "A1"},
                                        {skschb::scislo, "S1"},
                                        {skschb::mnoz, 1_d}});
    offer = offerSerialNumbers(unit, "01", "A1", SerialTracking::EveryUnit, true, rows);
    EXPECT_EQ(offer.entries.size(), 2u);
    EXPECT_EQ(offer.total, 3_d);
    EXPECT_TRUE(offer.picksOnly);
    EXPECT_TRUE(offerSerialNumbers(unit, "01", "A1", SerialTracking::None, true, rows).entries.empty());
}

TEST_F(SerialWindow, WithoutTheLayersTheNumbersLeftAreThoseOfTheSerialRows) {
    firm.database().setComment("");
    books.addItem("A3", {{skcisl::serno, true}});
    books.write("FP", {{.kod = "A3", .mnoz = 2, .price = 70, .serialNumbers = {"U1", "U2"}}});
    startDocument("FV", 1, false);
    Cursor rows = document().serialNumbers()->clone();
    const SerialOffer offer =
        offerSerialNumbers(books.unit("FV"), "01", "A3", SerialTracking::EveryUnit, true, rows);
    ASSERT_EQ(offer.entries.size(), 2u);
    EXPECT_EQ(offer.entries[1].scislo, "U2");
    EXPECT_EQ(offer.entries[1].cena, 70_d);
    EXPECT_EQ(offer.total, 2_d);
    EXPECT_TRUE(offer.picksOnly);
    EXPECT_TRUE(offerSerialNumbers(books.unit("FV"), "01", "A3", SerialTracking::Location, true, rows)
                    .entries.empty());
}

// Worked by hand: S1 came in as one piece at 100 while the layers keep the numbers, U1 as one piece of A3 at
// 70 while the stored rows keep them. An issue of 1 is offered each with its 1 piece, and under CENAZAKUS the
// offer shows the quantity and the price to three decimals either way: "1,000" with "100,000" or "70,000".
TEST_F(SerialWindow, TheOfferShowsItsQuantityAndPriceToThreeDecimals) {
    firm.set("CENAZAKUS", true, {.module = "SK"});
    for (const auto& [layers, kod, price] : {std::tuple{true, "A1", "100,000"}, {false, "A3", "70,000"}}) {
        SCOPED_TRACE(kod);
        if (!layers) {
            firm.database().setComment("");
            books.addItem(kod, {{skcisl::serno, true}});
            books.write("FP", {{.kod = kod, .mnoz = 1, .price = 70, .serialNumbers = {"U1"}}});
        }
        startDocument("FV", 1, false, {{skuchb::kod, kod}});
        open();
        const std::vector<QStringList> shown = user.rows("scislo");
        ASSERT_FALSE(shown.empty());
        ASSERT_EQ(shown[0].size(), 3);
        EXPECT_EQ(shown[0][1].trimmed(), "1,000");
        EXPECT_EQ(shown[0][2].trimmed(), price);
        user.press("ESC");
        user.closeWindow();
    }
}

TEST(SerialNumberText, MarkedCharactersTurnBackIntoTheirCodes) {
    const std::pair<QString, QString> cases[]{
        {"AB", "AB"},
        {"A#09B", QString("A") + QChar(9) + "B"},
        {"#29", QString(QChar(29))},
        {"#2", "#2"},
        {"A#B12", "A#B12"},
        {"##041", QString("#") + QChar(4) + "1"},
    };
    for (const auto& [shown, stored] : cases) {
        EXPECT_EQ(storedSerialNumber(shown), stored) << shown.toStdString();
        EXPECT_EQ(shownSerialNumber(stored).contains(QChar(9)), false);
    }
    EXPECT_EQ(shownSerialNumber(QString("N") + QChar(9)), "N#09");
}

TEST_F(SerialWindow, ThePlainWindowInsertsTypedNumbersAndChangesThemInItsEditMode) {
    startDocument("FP", 3, true);
    openPlain();
    EXPECT_EQ(user.title(), "Sériová čísla");
    EXPECT_EQ(user.text("vloz"), "Přidat");
    EXPECT_EQ(user.text("sczbmn"), "3,000");
    // Its field hooks check what is typed: a piece in stock already cannot come in again.
    user.type("scislo", "S1").press("TAB").sees(messageText("POLOZKY", 42));
    EXPECT_TRUE(serialRecords().empty());
    user.type("scislo", "N1").press("TAB");
    user.type("scislo", "N2").press("TAB");
    ASSERT_EQ(serialRecords().size(), 2u);
    EXPECT_EQ(serialRecords()[1][skschb::scislo], "N2");
    EXPECT_EQ(serialRecords()[1][skschb::mnoz], 1_d) << "a single piece each";
    EXPECT_EQ(serialRecords()[1][skschb::cislozb], "") << "not delivered until the rules deliver it";
    EXPECT_EQ(user.text("sczbmn"), "1,000");
    user.click("Zavřít").sees(messageText("POLOZKY", 38)).click("OK");

    user.click("Úprava SC");
    EXPECT_EQ(user.text("vloz"), "Uložit");
    user.pickRow("seznam", 0).type("scislo", "N9").press("TAB");
    EXPECT_EQ(serialRecords()[0][skschb::scislo], "N9");
    EXPECT_EQ(serialRecords().size(), 2u) << "changed, not added";
    user.pickRow("seznam", 1).click("Zrušit").sees(messageText("POLOZKY", 36)).click("OK");
    ASSERT_EQ(serialRecords().size(), 1u);
    EXPECT_EQ(user.text("sczbmn"), "2,000");

    user.click("Vkládání SC").type("scislo", "N3").press("TAB").type("scislo", "N4").press("TAB");
    EXPECT_EQ(user.text("sczbmn"), "0,000");
    user.click("Zavřít");
    EXPECT_FALSE(user.windows().contains("Sériová čísla"));
}

// The quantity of the plain window is whole pieces: its mask takes digits alone, so a decimal comma typed
// never reaches it.
TEST_F(SerialWindow, ThePlainWindowsQuantityTakesNoDecimals) {
    startDocument("FP", 3, true);
    openPlain();
    user.click("Úprava SC");
    user.retype("mnoz", "2,5");
    EXPECT_EQ(user.text("mnoz"), "25") << "the comma is not taken";
    user.retype("mnoz", "2.5");
    EXPECT_EQ(user.text("mnoz"), "25");
    user.press("ESC");
}

// The plain window's permits follow the card's switch as it stands: an order whose card asks for numbers of
// what is permitted must have numbers for its permitted quantity exactly.
TEST_F(SerialWindow, ThePlainWindowCountsPermittedNumbersByTheCardsSwitch) {
    Cursor card = books.unit("FV").open(skcisl::table, "kod");
    card.seek("A1");
    card.update({{skcisl::vyrno, true}});
    startDocument("OV", 3, true, {{skpzhb::mnpovo, 2_d}});
    openPlain();
    user.type("scislo", "N1").press("TAB");
    user.click("Zavřít").sees(messageText("POLOZKY", 38)).click("OK");
    user.type("scislo", "N2").press("TAB");
    user.click("Zavřít");
    EXPECT_FALSE(user.windows().contains("Sériová čísla"));
}

// A save that issues a batch which does not cover its item hands the item and its serial rows over, as the
// wire-production pages do, and reads the rows back when the window has closed.
TEST_F(SerialWindow, TheBatchWindowOfASaveCompletesAnIssueFromTheLocationsBatches) {
    const Unit unit = books.unit("OP");
    makeCurrent(unit);
    const QString item = "OP0100000099" + QString("00000001");
    OpenF items{"xali_davky", MkDoc(unit.open(skpzhb::table))};
    issueOfA1(*items, item, 3_d);
    OpenF serials{"xsc_davky", MkDoc(unit.open(skschb::table))};
    serials->insert({{skschb::cislopz, item},
                     {skschb::kod, "A1"},
                     {skschb::lokace, "01"},
                     {skschb::skstr, false},
                     {skschb::scislo, "S1"},
                     {skschb::urrez, "P"},
                     {skschb::mnoz, 1_d}});
    openBatchWindow(item);
    EXPECT_EQ(user.title(), "Sériová čísla");
    EXPECT_EQ(user.text("sczbmn"), "2,000") << "the batch the page chose covers one";
    QStringList offer;
    for (const OfferedSerial& entry : Window::named<polsc>("_scobj")->offer().entries)
        offer << entry.shown;
    EXPECT_EQ(offer, (QStringList{"S2", "S3"})) << "a single piece already on the item is not offered again";

    user.pick("scislo", "S3");
    user.click("Úprava SC").pickRow("seznam", 1);
    EXPECT_TRUE(user.isVisible("Edituj"));
    EXPECT_FALSE(user.isVisible("povol"));
    user.click("Vkládání SC").pick("scislo", "S2");
    EXPECT_FALSE(user.windows().contains("Sériová čísla")) << "the last piece closes it";

    QStringList rows;
    for (const Record& row : serials->clone().all())
        rows << row[skschb::scislo] + " " + row[skschb::mnoz].toString();
    EXPECT_EQ(rows, (QStringList{"S1 1", "S3 1", "S2 1"}));
}

TEST_F(SerialWindow, TheBatchWindowClosesWithTooLittleAndTellsSo) {
    const Unit unit = books.unit("OP");
    makeCurrent(unit);
    const QString item = "OP0100000099" + QString("00000001");
    OpenF items{"xali_davky", MkDoc(unit.open(skpzhb::table))};
    issueOfA1(*items, item, 2_d);
    OpenF serials{"xsc_davky", MkDoc(unit.open(skschb::table))};
    openBatchWindow(item);
    user.pick("scislo", "S1").click("Skonči").sees(messageText("POLOZKY", 38)).click("OK");
    EXPECT_FALSE(user.windows().contains("Sériová čísla")) << "the caller takes what was entered";
    EXPECT_EQ(serials->clone().all().count(), 1);
}

// Worked by hand: a unit that invoices without delivery notes in permission mode 1; A1's card asks for the
// numbers of what is permitted (`vyrno`). An invoice line of 2 pieces made from order line R carries S1,
// taken over from the order with its permit. On such a line only the permitted numbers of the line go out:
// S3, in stock but not on the line, is not one, and S1 counts out its one piece there already (1 − 1 = 0).
// Every piece in stock has its number, so the list of numbers comes up with nothing to choose, and leaving it
// gives POLOZKY 49; the line keeps S1 alone. In permission mode 0 nothing asks for a permit, and S3 goes out
// at once.
TEST_F(SerialWindow, AnInvoiceThatDeliversItselfIssuesOnlyTheNumbersPermittedOnItsLine) {
    Cursor card = books.unit("FV").open(skcisl::table, "kod");
    card.seek("A1");
    card.update({{skcisl::vyrno, true}});
    const DocumentNumber order = books.write("OP", {{"A1", 2, 100}});
    const QString request = books.lines(order).at(0)[skpzhb::cislopz];
    for (const int povol : {0, 1}) {
        SCOPED_TRACE(povol);
        books.changeUnit("FV", {{syjedn::bezdod, true}, {syjedn::povol, povol}});
        startDocument("FV", 2, false, {{skuchb::cislopz, request}});
        document().serialNumbers()->insert({{skschb::cislopz, request},
                                            {skschb::cislouc, line},
                                            {skschb::lokace, "01"},
                                            {skschb::kod, "A1"},
                                            {skschb::scislo, "S1"},
                                            {skschb::mnoz, 1_d},
                                            {skschb::urrez, "P"}});
        openPlain();
        user.type("scislo", "S3").press("TAB");
        if (povol == 0) {
            ASSERT_EQ(serialRecords().size(), 2u);
            EXPECT_EQ(serialRecords()[1][skschb::scislo], "S3");
            user.click("Zavřít");
            ASSERT_FALSE(user.windows().contains("Sériová čísla")) << "the line is covered";
            user.closeWindow();
            continue;
        }
        EXPECT_EQ(user.title(), "Výběr sériových čísel");
        user.press("ESC").sees(messageText("POLOZKY", 49));
        EXPECT_EQ(user.focus(), "scislo");
        EXPECT_EQ(serialRecords().size(), 1u);
    }
}

// Worked by hand: the three pieces of A2 came in before its card asked for numbers, so the serial stock
// knows none of them. An issue of 1 with no number typed finds nothing to offer while pieces without numbers
// stand: POLOZKY 46, the focus stays and nothing is entered. A typed X1 is one of those pieces: POLOZKY 47,
// and it is entered.
TEST_F(SerialWindow, AnIssueOfPiecesWithoutNumbersAsksForANumberAndTakesATypedOne) {
    books.write("FP", {{"A2", 3, 50}});
    Cursor card = books.unit("FV").open(skcisl::table, "kod");
    card.seek("A2");
    card.update({{skcisl::serno, true}});
    startDocument("FV", 1, false, {{skuchb::kod, "A2"}});
    openPlain();
    user.click("scislo").press("TAB").sees(messageText("POLOZKY", 46)).click("OK");
    EXPECT_EQ(user.focus(), "scislo");
    EXPECT_TRUE(serialRecords().empty());
    user.type("scislo", "X1").press("TAB").sees(messageText("POLOZKY", 47)).click("OK");
    ASSERT_EQ(serialRecords().size(), 1u);
    EXPECT_EQ(serialRecords()[0][skschb::scislo], "X1");
}

// An issue of one A1, whose S1 to S3 are offered: with the right CENAZAKUS of SK the offer has three columns,
// the number, the quantity and the price; without it, the number and the quantity. Each shows its text whole.
TEST_F(SerialWindow, TheOfferHasThePriceColumnOnlyUnderItsRight) {
    for (const bool prices : {true, false}) {
        SCOPED_TRACE(prices);
        firm.set("CENAZAKUS", prices, {.module = "SK"});
        startDocument("FV", 1, false);
        open();
        const std::vector<QStringList> shown = user.rows("scislo");
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].size(), prices ? 3 : 2);
        EXPECT_TRUE(user.clippedCells("scislo").isEmpty()) << "every column shows its figures whole";
        user.press("ESC");
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
