// Edges of the serial-number checks of a line: single pieces, a line already covered, and a stored row whose
// quantity is typed over.

#include "core/messages.h"
#include "documents/details/serial_numbers.h"
#include "documents/framework/edited_document.h"
#include "handles/skschb.h"
#include "handles/skstsc.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// Ten pieces of A1 at location 01; the serial stock knows 1234 (5 pieces).
class SerialNumberEdges : public BooksTest {
protected:
    SerialNumberEdges() {
        endsBalanced = false; // the serial stock is written by hand
        books.write("FP", {{"A1", 10, 100}});
        books.unit("FV")
            .open(skstsc::table)
            .insert(
                {{skstsc::lokace, "01"}, {skstsc::kod, "A1"}, {skstsc::scislo, "1234"}, {skstsc::stav, 5}});
        document.newCopies();
    }

    Cursor& copy() { return *document.serialNumbers(); }

    /// A row of an invoice line of ten pieces.
    SerialEntry entry(const QString& scislo, Decimal mnoz, bool receipt) {
        Record row = copy().newRecord();
        row.set({{skschb::scislo, scislo},
                 {skschb::mnoz, mnoz},
                 {skschb::lokace, "01"},
                 {skschb::kod, "A1"},
                 {skschb::skstr, receipt},
                 {skschb::cislouc, line}});
        return {.unit = document.unit(),
                .row = row,
                .line = {.typcisla = "UCHB", .key = line, .lokace = "01", .kod = "A1", .mnoz = 10},
                .sczbyva = 10,
                .nutnesc = true,
                .nutnystav = !receipt,
                .shownQuantity = 10};
    }

    QString lastNotice() const { return user.notices().isEmpty() ? QString() : user.notices().back(); }

    const QString line = "FV01ZZZZZZZZ00000001";
    EditedDocument document{books.unit("FV")};
};

// Worked by hand: a number of a single piece takes a quantity of 1 only; 2 is refused with POLOZKY 42.
TEST_F(SerialNumberEdges, ASinglePieceIsOnePiece) {
    SerialEntry two = entry("9001", 2, true);
    two.jednosc = true;
    EXPECT_FALSE(checkSerialQuantity(two, copy()));
    EXPECT_EQ(lastNotice(), messageText("POLOZKY", 42));
    SerialEntry one = entry("9001", 1, true);
    one.jednosc = true;
    EXPECT_TRUE(checkSerialQuantity(one, copy()));
}

// A line that numbers cover already takes an empty number without a word; one that still lacks numbers
// refuses it with POLOZKY 45.
TEST_F(SerialNumberEdges, AnEmptyNumberIsWorkOnlyWhereTheLineLacksNumbers) {
    SerialEntry covered = entry("", 1, true);
    covered.sczbyva = 0;
    const qsizetype before = user.notices().size();
    EXPECT_TRUE(checkSerialNumber(covered, copy()));
    EXPECT_EQ(user.notices().size(), before);

    SerialEntry lacking = entry("", 1, true);
    EXPECT_FALSE(checkSerialNumber(lacking, copy()));
    EXPECT_EQ(lastNotice(), messageText("POLOZKY", 45));
}

// Worked by hand: the line of ten holds 1234 with 5 pieces; that row typed over to 10 counts without its own
// stored 5: 10 + 5 − 5 = 10, which the line holds; 11 would be one over.
TEST_F(SerialNumberEdges, AStoredRowTypedOverCountsOnlyOnce) {
    copy().insert({{skschb::cislouc, line},
                   {skschb::lokace, "01"},
                   {skschb::kod, "A1"},
                   {skschb::scislo, "1234"},
                   {skschb::mnoz, 5},
                   {skschb::skstr, true}});
    const RecordNumber stored = copy().recordNumber();
    for (const auto& [typed, accepted] : {std::pair{10, true}, std::pair{11, false}}) {
        SerialEntry edited = entry("1234", typed, true);
        edited.novesc = false;
        edited.storedQuantity = 5;
        edited.puvodni = Decimal(5);
        EXPECT_EQ(checkSerialQuantity(edited, copy(), stored), accepted) << typed;
        if (!accepted) {
            EXPECT_EQ(lastNotice(), messageText("POLOZKY", 41));
        }
    }
}

// Worked by hand: another user's issue took number 1234 out of the serial stock meanwhile. Typed for an issue
// it is then no longer offered; the ten pieces in stock have no numbers left, so it is told (POLOZKY 47) and
// taken as one of them, its quantity unchanged.
TEST_F(SerialNumberEdges, ANumberIssuedMeanwhileIsOneOfThePiecesWithoutNumbers) {
    Cursor stock = books.unit("FV").open(skstsc::table);
    for (bool more = stock.top(); more; more = stock.next())
        stock.remove();
    SerialEntry issued = entry("1234", 2, false);
    user.expect(messageText("POLOZKY", 47));
    EXPECT_TRUE(checkSerialNumber(issued, copy(), [](Cursor, const PickList&) { return std::nullopt; }));
    EXPECT_EQ(issued.row[skschb::mnoz], 2_d);
}

} // namespace
} // namespace tavelorn
