// The serial-number window that a save opens when the batch chosen for an issue does not cover it: what its
// quantity and add button refuse, a cancelled row, what it offers of a batch already on the item and of the
// stock without numbers, and its price column by the right.

#include "serial_windows_fixture.h"

namespace tavelorn {
namespace {

/// The caller's working copies of one issue of `kod` at 01 and of its serial rows, as a save hands them over.
struct BatchSerialWindow : SerialWindows {
    BatchSerialWindow() { makeCurrent(books.unit("OP")); }

    void issue(const QString& kod, Decimal quantity, const QString& key = {}) {
        items->insert({{skpzhb::cislopz, key.isEmpty() ? item : key},
                       {skpzhb::typ, "SK"},
                       {skpzhb::kod, kod},
                       {skpzhb::lokace, "01"},
                       {skpzhb::skstr, false},
                       {skpzhb::mnoz, quantity}});
    }
    /// The row of the batch that the caller chose, put on the item before the call.
    void chosen(const QString& kod, const QString& scislo, Decimal quantity) {
        serials->insert({{skschb::cislopz, item},
                         {skschb::kod, kod},
                         {skschb::lokace, "01"},
                         {skschb::skstr, false},
                         {skschb::scislo, scislo},
                         {skschb::urrez, "P"},
                         {skschb::mnoz, quantity}});
    }
    void openBatch(const QString& key = {}) {
        user.start([this, key] {
            Window::from(registry().create("polsc1", {"_scobj", key.isEmpty() ? item : key, "PZHB",
                                                      "xali_davky", "xsc_davky"}))
                ->showModal();
        });
    }
    /// The rows of the caller's copy as the window leaves it filtered: "number quantity".
    QStringList rows() {
        QStringList shown;
        for (const Record& row : serials->clone().all())
            shown << QString(row[skschb::scislo]).trimmed() + " " + row[skschb::mnoz].toString(0);
        return shown;
    }
    std::vector<OfferedSerial> offer() { return Window::named<polsc>("_scobj")->offer().entries; }

    const QString item = "OP0100000099" + QString("00000001");
    const QString other = "OP0100000099" + QString("00000002");
    OpenF items{"xali_davky", MkDoc(books.unit("OP").open(skpzhb::table))};
    OpenF serials{"xsc_davky", MkDoc(books.unit("OP").open(skschb::table))};
};

// Worked by hand: an issue of 3 pieces of A1, one number a piece. A quantity of 0 is refused (POLOZKY 40), so
// is 2 of a single piece (POLOZKY 42); the add button with no number is told POLOZKY 45 and writes nothing.
TEST_F(BatchSerialWindow, TheQuantityAndTheAddButtonRefuseWhatCannotBe) {
    issue("A1", 3);
    openBatch();
    user.type("mnoz", "0").press("TAB").sees(messageText("POLOZKY", 40)).click("OK");
    EXPECT_EQ(user.focus(), "mnoz");
    user.retype("mnoz", "2").press("TAB").sees(messageText("POLOZKY", 42)).click("OK");
    EXPECT_EQ(user.focus(), "mnoz");
    user.retype("mnoz", "1").press("TAB");
    user.click("vloz").sees(messageText("POLOZKY", 45));
    EXPECT_TRUE(rows().isEmpty());
}

// Worked by hand: A2's numbers stand for several pieces, and the caller put 1 piece of the batch B1 (3 in
// stock) on an issue of 3, so 2 remain. The row changed to 4 would put 4 − 1 + 1 = 4 on the 3 (POLOZKY 41);
// changed to 2 it is saved, and 1 remains.
TEST_F(BatchSerialWindow, AChangedRowTakesNoMoreThanTheItem) {
    card("A2", {{skcisl::serno, true}, {skcisl::nunisc, true}});
    books.write("FP",
                {{.kod = "A2", .mnoz = 3, .price = 60, .serialNumbers = {"B1"}, .serialForWhole = true}});
    issue("A2", 3);
    chosen("A2", "B1", 1);
    openBatch();
    EXPECT_EQ(user.text("sczbmn"), "2,000");
    user.click("Úprava SC").pickRow("seznam", 0);
    user.retype("mnoz", "4").press("TAB").sees(messageText("POLOZKY", 41)).click("OK");
    EXPECT_EQ(user.focus(), "mnoz");
    user.retype("mnoz", "2").click("vloz");
    EXPECT_EQ(rows(), QStringList{"B1 2"});
    EXPECT_EQ(user.text("sczbmn"), "1,000");
    user.press("ESC");
}

// Worked by hand: the caller put S1 on an issue of 3, so 2 remain. S1 cancelled (question POLOZKY 36) makes
// it 3; closing with none entered tells POLOZKY 38 and closes, and the caller finds no row, the cancelled one
// filtered away.
TEST_F(BatchSerialWindow, ACancelledRowCountsNoMoreForTheWindowOrTheCaller) {
    issue("A1", 3);
    chosen("A1", "S1", 1);
    openBatch();
    EXPECT_EQ(user.text("sczbmn"), "2,000");
    user.click("Úprava SC").pickRow("seznam", 0).click("Zruš").sees(messageText("POLOZKY", 36)).click("OK");
    EXPECT_EQ(user.text("sczbmn"), "3,000");
    user.click("Skonči").sees(messageText("POLOZKY", 38)).click("OK");
    EXPECT_FALSE(user.windows().contains("Sériová čísla"));
    EXPECT_TRUE(rows().isEmpty());
}

// Worked by hand: A2's numbers stand for several pieces; B1 came in as 2 pieces and the caller put 1 of it on
// an issue of 3: B1 is offered with the 1 left. The offer shows the unit price as a third column only under
// CENAZAKUS of SK.
TEST_F(BatchSerialWindow, ABatchOnTheItemIsOfferedWithWhatRemainsAndItsPriceByTheRight) {
    card("A2", {{skcisl::serno, true}, {skcisl::nunisc, true}});
    books.write("FP", {{.kod = "A2", .mnoz = 2, .price = 60, .serialNumbers = {"B1", "B1"}}});
    issue("A2", 3);
    chosen("A2", "B1", 1);
    for (const bool prices : {false, true}) {
        SCOPED_TRACE(prices);
        firm.set("CENAZAKUS", prices, {.module = "SK"});
        openBatch();
        ASSERT_EQ(offer().size(), 1u);
        EXPECT_EQ(offer()[0].scislo, "B1");
        EXPECT_EQ(offer()[0].mnoz, 1_d);
        const std::vector<QStringList> shown = user.rows("scislo");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].size(), prices ? 3 : 2);
        user.press("ESC");
    }
}

// Worked by hand: B1, one number for 2 pieces, came in at 60 a piece, and an issue of 1 is offered it. Under
// the right CENAZAKUS the offer shows the quantity to three decimals, "2,000", and the price as the serial
// numbers are kept: in the layers to three decimals, "60,000"; without them, to two, "60,00".
TEST_F(BatchSerialWindow, TheOfferShowsItsQuantityAndPriceInTheirFormats) {
    firm.set("CENAZAKUS", true, {.module = "SK"});
    for (const bool layers : {true, false}) {
        SCOPED_TRACE(layers);
        if (!layers)
            firm.database().setComment("");
        const QString kod = layers ? "A2" : "A3";
        if (layers)
            card(kod, {{skcisl::serno, true}, {skcisl::nunisc, true}});
        else
            books.addItem(kod, {{skcisl::serno, true}, {skcisl::nunisc, true}});
        books.write("FP",
                    {{.kod = kod, .mnoz = 2, .price = 60, .serialNumbers = {"B1"}, .serialForWhole = true}});
        issue(kod, 1, layers ? item : other);
        openBatch(layers ? item : other);
        ASSERT_EQ(offer().size(), 1u);
        EXPECT_EQ(offer()[0].mnoz, 2_d);
        EXPECT_EQ(offer()[0].cena, 60_d);
        const std::vector<QStringList> shown = user.rows("scislo");
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_EQ(shown[0].size(), 3);
        EXPECT_EQ(shown[0][1].trimmed(), "2,000");
        EXPECT_EQ(shown[0][2].trimmed(), layers ? "60,000" : "60,00");
        user.press("ESC");
    }
}

// Worked by hand: 2 pieces of A2 came in before its numbers were kept, then T1 of one piece; the numbers
// stand for several pieces. An issue of 3 is offered T1, and 3 − 1 = 2 may be typed under another number: X1
// typed for the 3 that remain takes 2; T1 then takes the last one, and the window closes.
TEST_F(BatchSerialWindow, ATypedNumberTakesNoMoreThanTheStockWithoutNumbers) {
    books.write("FP", {{"A2", 2, 50}});
    card("A2", {{skcisl::serno, true}, {skcisl::nunisc, true}});
    books.write("FP", {{.kod = "A2", .mnoz = 1, .price = 60, .serialNumbers = {"T1"}}});
    issue("A2", 3);
    openBatch();
    ASSERT_EQ(offer().size(), 1u);
    EXPECT_EQ(offer()[0].scislo, "T1");
    user.type("scislo", "X1").press("ENTER");
    EXPECT_EQ(rows(), QStringList{"X1 2"});
    EXPECT_EQ(user.text("sczbmn"), "1,000");
    user.pick("scislo", "T1");
    EXPECT_FALSE(user.windows().contains("Sériová čísla"));
    EXPECT_EQ(rows(), (QStringList{"X1 2", "T1 1"}));
}

} // namespace
} // namespace tavelorn
