/*
 * Checks the entry of serial numbers on document lines against the stock of numbers and against
 * the numbers already in the document's copy. `issue()` builds an entry that is not yet in the
 * copy, `enter()` puts a row into it, and `numbered()` adds to the stored stock.
 * `checkSerialNumber` tests the number and may ask a pick list, for which `choosing()` answers;
 * `checkSerialQuantity` tests the pieces. `takeListedNumber` and `offeredNumbers` serve the entry
 * by list. Of the 10 pieces received, 3 + 3 have numbers, so 4 are without.
 */
#include "core/messages.h"
#include "documents/details/serial_numbers.h"
#include "documents/framework/edited_document.h"
#include "handles/skschb.h"
#include "handles/skstsc.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// Ten pieces of A1 at location 01, of which the serial stock knows 1234 (3 pieces) and 1299 (3 pieces).
class SerialNumberEntry : public BooksTest {
protected:
    SerialNumberEntry() {
        endsBalanced = false; // the serial stock is written by hand
        books.write("FP", {{"A1", 10, 100}});
        numbered("01", "1234", 3);
        numbered("01", "1299", 3);
        // Has to come before the first use of `copy()`, which dereferences the document's serial
        // numbers.
        document.newCopies();
    }

    // Writes straight into the stored table of the unit and touches neither the document's copy
    // nor the 10 pieces of A1 in stock.
    void numbered(const QString& lokace, const QString& scislo, Decimal stav) {
        books.unit("FV")
            .open(skstsc::table)
            .insert({{skstsc::lokace, lokace},
                     {skstsc::kod, "A1"},
                     {skstsc::scislo, scislo},
                     {skstsc::stav, stav}});
    }

    Cursor& copy() { return *document.serialNumbers(); }

    /// A row of an issue on an invoice line of `mnoz` pieces, numbers required and tested against the stock.
    SerialEntry issue(const QString& scislo, Decimal mnoz, Decimal lineQuantity = 10) {
        Record row = copy().newRecord();
        row.set(skschb::scislo, scislo)
            .set(skschb::mnoz, mnoz)
            .set(skschb::lokace, "01")
            .set(skschb::kod, "A1");
        return {.unit = document.unit(),
                .row = row,
                .line = {.typcisla = "UCHB",
                         .key = "FV01ZZZZZZZZ00000001",
                         .lokace = "01",
                         .kod = "A1",
                         .mnoz = lineQuantity},
                .sczbyva = lineQuantity,
                .nutnesc = true,
                .nutnystav = true,
                .shownQuantity = lineQuantity};
    }

    void enter(const QString& scislo, Decimal mnoz, const QString& key = "FV01ZZZZZZZZ00000001") {
        copy().insert({{skschb::cislouc, key},
                       {skschb::lokace, "01"},
                       {skschb::kod, "A1"},
                       {skschb::scislo, scislo},
                       {skschb::mnoz, mnoz}});
    }

    // Answers for the user at the pick list: nullopt is a list closed without a choice. The
    // pointer is captured by value, so the list behind `offered` has to live until the check has
    // run.
    static SerialPick choosing(std::optional<QString> choice, QStringList* offered = nullptr) {
        return [=](Cursor rows, const PickList&) {
            if (offered) {
                for (const Record& row : rows.all())
                    offered->append(row[skstsc::scislo]);
            }
            return choice;
        };
    }

    QString lastNotice() const { return user.notices().isEmpty() ? QString() : user.notices().back(); }

    EditedDocument document{books.unit("FV")};
};

TEST_F(SerialNumberEntry, AnIssueTakesAStockedNumberAndCapsTheQuantityByIt) {
    // The row asks for 8, but the number holds 3, so the quantity is cut to 3 and the entry is
    // still accepted.
    SerialEntry entry = issue("1234", 8);
    EXPECT_TRUE(checkSerialNumber(entry, copy(), choosing(std::nullopt)));
    EXPECT_EQ(entry.row[skschb::mnoz], 3_d);
}

TEST_F(SerialNumberEntry, ABeginningOffersTheNumbersAndWithoutAChoiceKeepsTheFocus) {
    QStringList offered;
    // "12" begins both stocked numbers, so both are offered. Without a choice the entry is
    // refused; with one, the chosen number replaces the typed beginning.
    SerialEntry entry = issue("12", 1);
    EXPECT_FALSE(checkSerialNumber(entry, copy(), choosing(std::nullopt, &offered)));
    EXPECT_EQ(offered, QStringList({"1234", "1299"}));
    EXPECT_EQ(lastNotice(), messageText("POLOZKY", 49));

    entry = issue("12", 1);
    EXPECT_TRUE(checkSerialNumber(entry, copy(), choosing("1299")));
    EXPECT_EQ(entry.row[skschb::scislo], "1299");
}

TEST_F(SerialNumberEntry, ANumberTheStockDoesNotKnowIsOneOfThePiecesWithoutNumbers) {
    // 10 pieces less 6 numbered leave 4 without a number, and 5555 can be one of those: the
    // message appears, but the entry is accepted.
    user.expect(messageText("POLOZKY", 47));
    SerialEntry entry = issue("5555", 1);
    EXPECT_TRUE(checkSerialNumber(entry, copy(), choosing(std::nullopt)));

    // 3 + 3 + 4 = 10 leaves no piece without a number, so the same 5555 is now refused.
    numbered("01", "1300", 4); // now every piece has its number, and a typed one must be among them
    entry = issue("5555", 1);
    EXPECT_FALSE(checkSerialNumber(entry, copy(), choosing(std::nullopt)));
    EXPECT_EQ(lastNotice(), messageText("POLOZKY", 49));

    user.expect(messageText("POLOZKY", 48));
    entry = issue("5555", 1);
    entry.line.lokace = "02"; // where there is nothing
    EXPECT_FALSE(checkSerialNumber(entry, copy(), choosing(std::nullopt)));
}

TEST_F(SerialNumberEntry, ANumberEnteredOnTheLineAlreadyIsRefusedAndCleared) {
    // Same line key and same number as the entry below; the refusal also empties the number in the
    // row.
    enter("1234", 1);
    SerialEntry entry = issue("1234", 1);
    EXPECT_FALSE(checkSerialNumber(entry, copy(), choosing(std::nullopt)));
    EXPECT_EQ(entry.row[skschb::scislo], "");
    EXPECT_EQ(lastNotice(), messageText("POLOZKY", 45));
}

TEST_F(SerialNumberEntry, AReceiptOfASinglePieceThatIsInStockElsewhere) {
    // The number lies at location 02 while the receipt goes to 01. For a number that stands for a
    // single piece, stock at another location is enough to refuse it.
    numbered("02", "7777", 1);
    SerialEntry entry = issue("7777", 1);
    entry.row.set(skschb::skstr, true);
    entry.jednosc = true;
    EXPECT_FALSE(checkSerialNumber(entry, copy(), choosing(std::nullopt)));
    EXPECT_EQ(entry.row[skschb::scislo], "");
    EXPECT_EQ(lastNotice(), messageText("POLOZKY", 42));

    // The refusal above has emptied the number, so it is set again before the entry by list is
    // tried, which refuses it with a message of its own.
    entry.row.set(skschb::scislo, "7777");
    Decimal volnych = 0;
    user.expect(messageText("POLOZKY", 75));
    EXPECT_FALSE(takeListedNumber(entry, "7777", std::nullopt, false, volnych).accepted);

    entry.row.set(skschb::scislo, "7778");
    // 7778 is nowhere in stock, so the same entry passes.
    EXPECT_TRUE(checkSerialNumber(entry, copy(), choosing(std::nullopt)));
}

TEST_F(SerialNumberEntry, AnAssemblyTakesANumberTwiceAndASinglePieceInStock) {
    numbered("02", "7777", 1);
    // Both reasons for refusal from the two tests before are present at once, the number on the
    // line already and the single piece in stock; the unit JM is what lets it through.
    enter("7777", 1);
    SerialEntry entry = issue("7777", 1);
    entry.unit = books.unit("JM");
    entry.row.set(skschb::skstr, true);
    entry.jednosc = true;
    EXPECT_TRUE(checkSerialNumber(entry, copy(), choosing(std::nullopt)));
    EXPECT_EQ(entry.row[skschb::scislo], "7777");
    Decimal volnych = 0;
    EXPECT_TRUE(takeListedNumber(entry, "7777", std::nullopt, false, volnych).accepted) << "no POLOZKY 75";
}

TEST_F(SerialNumberEntry, AnUnlistedNumberSpendsThePiecesWithoutNumbers) {
    SerialEntry entry = issue("", 5);
    // The count of pieces without numbers goes in and comes back reduced: of the 5 asked for, 3
    // are taken and 0 remain, so one variable can be carried through a whole list.
    Decimal volnych = 3;
    const ListedNumber taken = takeListedNumber(entry, "9000", std::nullopt, false, volnych);
    EXPECT_TRUE(taken.accepted);
    EXPECT_TRUE(taken.listOnly);
    EXPECT_EQ(entry.row[skschb::mnoz], 3_d);
    EXPECT_EQ(volnych, 0_d);

    entry = issue("", 5);
    // The quantity is the least of the 5 asked for, the 3 offered and the 2 the line lacks. An
    // offered number needs none of the pieces without numbers, so it passes although `volnych` is
    // 0 by now.
    entry.sczbyva = 2;
    EXPECT_TRUE(takeListedNumber(entry, "1234", OfferedNumber{"1234", 3}, false, volnych).accepted);
    EXPECT_EQ(entry.row[skschb::mnoz], 2_d) << "no more than the line lacks";
}

TEST_F(SerialNumberEntry, AnInvoiceTakesOverTheNumbersOfItsOrderThatAreNotInvoiced) {
    const QString request = "OP01ZZZZZZZZ00000001";
    for (const QString& scislo : {QString("N1"), QString("N2")}) {
        copy().insert({{skschb::cislopz, request},
                       {skschb::lokace, "01"},
                       {skschb::kod, "A1"},
                       {skschb::scislo, scislo},
                       {skschb::mnoz, 1_d},
                       {skschb::skstr, true}});
    }
    // The update hits the row the cursor stands on, the last one inserted, so the order of the
    // loop decides that N1 stays free.
    copy().update({{skschb::cislouc, "FV0100000009"}}); // N2 is invoiced already

    QStringList offered;
    // Neither N1 nor N2 is in the serial stock; the offer comes from the rows of the copy that
    // carry the same request key.
    SerialEntry entry = issue("", 1);
    entry.row.set(skschb::cislopz, request).set(skschb::skstr, true);
    EXPECT_TRUE(checkSerialNumber(entry, copy(), choosing("N1", &offered)));
    EXPECT_EQ(entry.row[skschb::scislo], "N1");
    EXPECT_EQ(offered, QStringList({"N1"}));
}

TEST_F(SerialNumberEntry, TheQuantitiesOfARequestLineStayWithinWhatIsLeftToDeliver) {
    struct Case {
        Decimal mnoz;
        int refusal;
    };
    const QString line = "OP01ZZZZZZZZ00000001";
    copy().insert({{skschb::cislopz, line},
                   {skschb::lokace, "01"},
                   {skschb::kod, "A1"},
                   {skschb::scislo, "1234"},
                   {skschb::mnoz, 5_d},
                   {skschb::skstr, true}});
    // The line has 10 − 4 = 6 left to deliver and the copy already holds 5 of them. One more makes
    // 6 and fits, 2 would make 7 and get message 41, and a quantity of 0 gets 40.
    for (const Case& c : {Case{1, 0}, Case{2, 41}, Case{0, 40}}) {
        SerialEntry entry = issue("1299", c.mnoz);
        entry.line = {.typcisla = "PZHB", .key = line, .lokace = "01", .kod = "A1", .mnoz = 10, .dodano = 4};
        entry.row.set(skschb::skstr, true);
        EXPECT_EQ(checkSerialQuantity(entry, copy()), c.refusal == 0) << c.mnoz.toString().toStdString();
        if (c.refusal) {
            EXPECT_EQ(lastNotice(), messageText("POLOZKY", c.refusal));
        }
    }
}

TEST_F(SerialNumberEntry, AnIssueOfMoreThanTheNumberHolds) {
    SerialEntry entry = issue("1234", 4);
    EXPECT_FALSE(checkSerialQuantity(entry, copy()));
    EXPECT_EQ(lastNotice(), messageText("POLOZKY", 43));
    // The refused entry is corrected in place: 3 is all that the number holds, and the limit
    // itself is allowed.
    entry.row.set(skschb::mnoz, 3_d);
    EXPECT_TRUE(checkSerialQuantity(entry, copy()));
}

// The line has 2 pieces of 1234 stored already, which its serial stock of 3 no longer counts: raising the
// row to 4 takes 2 more, which the 3 cover; 6 would take 4, which they do not. Without a stored row, 4 of 3
// is too many.
TEST_F(SerialNumberEntry, ALineWithStoredNumbersRaisesTheRowByWhatItTakesMore) {
    const QString line = "FV01ZZZZZZZZ00000001";
    books.unit("FV")
        .open(skschb::table)
        .insert({{skschb::cislopz, line},
                 {skschb::lokace, "01"},
                 {skschb::kod, "A1"},
                 {skschb::scislo, "1234"},
                 {skschb::mnoz, 2_d}});
    Cursor stock = books.unit("FV").open(skstsc::table, "LCISLO");
    // The index is searched by location, item and number, in this order; the update after it
    // changes the row found here.
    ASSERT_TRUE(stock.seek("01", "A1", "1234"));
    stock.update({{skstsc::stav, 3}, {skstsc::objstav, 0}});

    for (const auto& [mnoz, accepted] : {std::pair{4, true}, {6, false}}) {
        SerialEntry entry = issue("1234", mnoz);
        entry.puvodni = 2_d;
        entry.novesc = false;
        // Has to agree with the 2 pieces inserted above, as it is the part of the row's quantity
        // that the stock has already given up.
        entry.storedQuantity = 2;
        EXPECT_EQ(checkSerialQuantity(entry, copy()), accepted) << mnoz;
    }
    // The message is that of the second pass, the 6 pieces; the first was accepted.
    EXPECT_EQ(lastNotice(), messageText("POLOZKY", 43));
}

// 1234 holds 3 pieces, one of them bound (`objstav` −1) by the order row that stands in the copy; all three
// of 1299 are bound by other orders (−3), so it is offered on no line. A delivery row ("ZBHB") is offered
// `stav` + `objstav` − the copy's 1 = 3 − 1 − 1 = 1 of 1234; an invoice counts the bound row, not invoiced
// yet, back: 3 − 1 + 1 = 3; a request line that is not permitted whole 3 − 1 − 1 = 1.
TEST_F(SerialNumberEntry, TheNumberListOffersWhatTheLineKindLeavesFree) {
    Cursor stock = books.unit("FV").open(skstsc::table, "LCISLO");
    ASSERT_TRUE(stock.seek("01", "A1", "1234"));
    stock.update({{skstsc::objstav, -1}});
    ASSERT_TRUE(stock.seek("01", "A1", "1299"));
    // 3 − 3 = 0 leaves nothing to offer, so 1299 must be missing from the list for every kind of
    // line.
    stock.update({{skstsc::objstav, -3}});
    // The same bound piece seen from the document's side: the stock row above shows it as −1, and
    // this row tells that the document itself holds it.
    copy().insert({{skschb::cislopz, "OP01ZZZZZZZZ00000001"},
                   {skschb::lokace, "01"},
                   {skschb::kod, "A1"},
                   {skschb::scislo, "1234"},
                   {skschb::mnoz, 1_d}});

    const struct {
        QString typcisla;
        Decimal volno;
    } cases[] = {{"ZBHB", 1}, {"UCHB", 3}, {"PZHB", 1}};
    for (const auto& c : cases) {
        SerialEntry entry = issue("", 1);
        entry.line.typcisla = c.typcisla;
        // Nothing of the line is permitted, the condition under which the request line is offered
        // 1 piece.
        entry.line.mnpovo = 0;
        const std::vector<OfferedNumber> offered = offeredNumbers(entry, copy());
        // Exactly one offer also proves that 1299 is absent, and it guards the reading of the
        // first element below.
        ASSERT_EQ(offered.size(), 1u) << c.typcisla.toStdString();
        EXPECT_EQ(offered[0].scislo, "1234") << c.typcisla.toStdString();
        EXPECT_EQ(offered[0].volno, c.volno) << c.typcisla.toStdString();
    }
}

} // namespace
} // namespace tavelorn
