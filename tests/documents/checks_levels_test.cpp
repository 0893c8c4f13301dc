/*
 * Tests how a request's quantity moves between the levels O, R, B and P: by hand on one row
 * (VALMNOZ), for all rows of a document at once (ZMENVSREZE) and from an order being edited
 * (POVODOD). The one-row tests pass records of request and stock that are built in memory and not
 * stored. The document tests fill working copies and get their stock from receipts written before
 * the call.
 */
#include "core/context/unit.h"
#include "core/writes/working_copy.h"
#include "documents/checks/reservation_levels.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/syjedn.h"
#include "platform/storage/store.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

/// O R B P of a request, with its quantity, delivered and invoiced.
struct Levels {
    // The cases fill the fields in this order: {10, 2, 2, 0, 6} is Q 10, O 2, R 2, B 0, P 6, with
    // delivered and invoiced left out.
    Decimal q, o, r, b, p, d, invoiced;
    bool operator==(const Levels&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Levels& l) {
    return out << "Q " << l.q.toString().toStdString() << " O " << l.o.toString().toStdString() << " R "
               << l.r.toString().toStdString() << " B " << l.b.toString().toStdString() << " P "
               << l.p.toString().toStdString() << " D " << l.d.toString().toStdString();
}

class ReservationLevels : public BooksTest {
protected:
    Record request(const Levels& l, const QString& kod = "A1") const {
        // The row is in no table until a test inserts it. Its key is the same at each call, so a
        // test that inserts several rows has to give them keys of their own.
        Record row = firm.unit("OP").open(skpzhb::table).newRecord();
        return row.set({{skpzhb::cislopz, "OP0100000001000001"},
                        {skpzhb::typ, "SK"},
                        {skpzhb::kod, kod},
                        {skpzhb::lokace, "01"},
                        {skpzhb::mnoz, l.q},
                        {skpzhb::mnobje, l.o},
                        {skpzhb::mnreze, l.r},
                        {skpzhb::mnblok, l.b},
                        {skpzhb::mnpovo, l.p},
                        {skpzhb::dodano, l.d},
                        {skpzhb::mnozuc, l.invoiced}});
    }

    static Levels levelsOf(const Record& row) {
        return {row[skpzhb::mnoz],   row[skpzhb::mnobje], row[skpzhb::mnreze], row[skpzhb::mnblok],
                row[skpzhb::mnpovo], row[skpzhb::dodano], row[skpzhb::mnozuc]};
    }

    /// Stock for permitting, with nothing else blocked or permitted.
    Record stock(Decimal stav, Decimal rezvyd = 0) const {
        Record row = firm.unit("OP").open(skstlo::table).newRecord();
        return row.set({{skstlo::stav, stav}, {skstlo::rezvyd, rezvyd}});
    }

    /// The user types `value` into the level of a stored request.
    std::optional<Levels> change(const Levels& before, Level level, Decimal value,
                                 const Record& onHand) const {
        // VALMNOZ gets the row with the new value already in it, so the value before and the
        // stored row are kept beside it. A refusal comes back as nullopt.
        const Record stored = request(before);
        Record item = stored;
        const Decimal previous = item[levelField(level)];
        item.set(levelField(level), value);
        if (!VALMNOZ(firm.unit("OP"), item, previous, level, stored, onHand, nullptr))
            return std::nullopt;
        return levelsOf(item);
    }
};

TEST_F(ReservationLevels, ALevelChangedByHandMovesTheOthers) {
    struct Case {
        Levels before;
        Level level;
        Decimal value;
        Levels after;
    };
    // With 100 in stock nothing is limited, and O + R + B + P stays the same in each case. B
    // raised from 0 to 8 on O 2, R 2, P 6 first takes the 4 of O and R, then 4 of P, leaving 2. A
    // lowered P or B hands its pieces to the level just below: P from 6 to 2 puts 4 on B.
    const Record plenty = stock(100);
    for (const Case& c : {
             Case{{10, 0, 10, 0, 0}, Level::Povo, 4, {10, 0, 6, 0, 4}},
             Case{{10, 0, 4, 0, 6}, Level::Povo, 2, {10, 0, 4, 4, 2}},
             Case{{10, 10, 0, 0, 0}, Level::Reze, 7, {10, 3, 7, 0, 0}},
             Case{{10, 3, 7, 0, 0}, Level::Obje, 10, {10, 10, 0, 0, 0}},
             Case{{10, 0, 10, 0, 0}, Level::Blok, 4, {10, 0, 6, 4, 0}},
             Case{{10, 0, 0, 6, 0}, Level::Blok, 2, {10, 0, 4, 2, 0}},
             Case{{10, 2, 2, 0, 6}, Level::Blok, 8, {10, 0, 0, 8, 2}},
             Case{{10, 0, 0, 4, 6}, Level::Reze, 10, {10, 0, 10, 0, 0}},
         }) {
        EXPECT_EQ(change(c.before, c.level, c.value, plenty), c.after) << c.before;
    }
}

TEST_F(ReservationLevels, StockLimitsOnlyBlockingAndPermitting) {
    const Record three = stock(3);
    user.expect("na lokaci nepokryje");
    // The 2 already permitted in the stored row count for it again: 3 in stock + 2 = 5, so P may
    // become 5 but not 6.
    EXPECT_EQ(change({10, 0, 8, 0, 2}, Level::Povo, 6, three), std::nullopt) << "POLOZKY 6";
    EXPECT_EQ(change({10, 0, 8, 0, 2}, Level::Povo, 5, three), (Levels{10, 0, 5, 0, 5}));
    user.expect("na lokaci nepokryje");
    EXPECT_EQ(change({10, 0, 8, 0, 2}, Level::Blok, 6, three), std::nullopt);
    EXPECT_EQ(change({10, 10, 0, 0, 0}, Level::Reze, 10, three), (Levels{10, 0, 10, 0, 0}));

    books.addItem("K1", {{skcisl::komise, true}});
    Record consigned = stock(3);
    consigned.set(skstlo::povprij, 2_d);
    const Record stored = request({10, 0, 8, 0, 2}, "K1");
    Record item = stored;
    // 3 in stock + 2 to come + 2 of the stored row = 7, just enough. Without a stored row the last
    // 2 do not count, and 7 is more than 5.
    item.set(skpzhb::mnpovo, 7_d);
    EXPECT_TRUE(VALMNOZ(firm.unit("OP"), item, 2, Level::Povo, stored, consigned, nullptr))
        << "what is permitted to come counts for consignment";
    EXPECT_FALSE(VALMNOZ(firm.unit("OP"), item, 2, Level::Povo, std::nullopt, consigned, nullptr));
}

TEST_F(ReservationLevels, TakingReservedStockWarns) {
    user.expect("rezervováno jiným dokladům");
    // Of 5 in stock 4 are reserved, so 1 is free; permitting 5 warns and still goes through.
    EXPECT_EQ(change({10, 0, 0, 0, 0}, Level::Povo, 5, stock(5, 4)), (Levels{10, 0, 0, 0, 5}));
}

TEST_F(ReservationLevels, ADocumentIsRaisedAndLoweredAtOnce) {
    struct Case {
        Levels before;
        std::optional<Level> level;
        bool raise;
        Decimal stav;
        Levels after;
        int result;
    };
    int made = 0;
    // The result is 2 where stock covers a part (3 of 10 permitted, 7 left reserved), else 0.
    // Lowering keeps permitted what is invoiced but not delivered: of P 8, with 5 invoiced and 2
    // delivered, 5 − 2 = 3 stay. The other 5 go to the level named, or to none when no level is
    // given.
    for (const Case& c : {
             Case{{10, 0, 10, 0, 0}, Level::Povo, true, 3, {10, 0, 7, 0, 3}, 2},
             Case{{10, 0, 10, 0, 0}, Level::Povo, true, 20, {10, 0, 0, 0, 10}, 0},
             Case{{10, 4, 6, 0, 0}, Level::Blok, true, 20, {10, 0, 0, 10, 0}, 0},
             Case{{10, 10, 0, 0, 0}, Level::Reze, true, 0, {10, 0, 10, 0, 0}, 0},
             Case{{10, 0, 0, 0, 8, 2, 5}, std::nullopt, false, 0, {10, 0, 0, 0, 3, 2, 5}, 0},
             Case{{10, 0, 0, 0, 8, 2, 5}, Level::Reze, false, 0, {10, 0, 5, 0, 3, 2, 5}, 0},
             Case{{10, 0, 0, 2, 8}, Level::Obje, false, 0, {10, 10, 0, 0, 0}, 0},
         }) {
        // A card of its own for each case keeps one case's receipt out of the next one's stock.
        const QString kod = QString("Z%1").arg(++made);
        books.addItem(kod);
        if (c.stav > 0)
            books.write("FP", {{kod, c.stav, 10}});
        Cursor items = MkDoc(firm.unit("OP").open(skpzhb::table), {"cislopz"});
        items.insert(request(c.before, kod));
        EXPECT_EQ(ZMENVSREZE(firm.unit("OP"), items, {.level = c.level, .raise = c.raise}), c.result)
            << c.before;
        items.top();
        EXPECT_EQ(levelsOf(items.record()), c.after) << c.before;
    }
}

/// On the server a document's rows are permitted after one round trip for the stock states of all of them.
TEST_F(ReservationLevels, ADocumentReadsTheStockOfAllItsRowsInOneRoundTrip) {
    if (!std::getenv("TAVELORN_TEST_SERVER"))
        GTEST_SKIP() << "counted on the server";
    Cursor items = MkDoc(firm.unit("OP").open(skpzhb::table), {"cislopz"});
    for (const QString kod : {"Z1", "Z2", "Z3"}) {
        books.addItem(kod);
        books.write("FP", {{kod, 20, 10}});
        items.insert(
            request({10, 0, 10, 0, 0}, kod).set(skpzhb::cislopz, "OP01000000010000" + kod.right(1) + "1"));
    }
    const auto statesRead = [] {
        const std::map<QString, std::int64_t> kinds = serverRoundTripsByKind();
        const auto states = kinds.find("SELECT SKSTLO01");
        return states == kinds.end() ? 0 : states->second;
    };
    // The counter also holds what was read before, so the test compares a difference.
    const std::int64_t start = statesRead();
    EXPECT_EQ(ZMENVSREZE(firm.unit("OP"), items, {.level = Level::Povo, .raise = true}), 0);
    EXPECT_EQ(statesRead() - start, 1);
    for (const Record& row : items.clone().all())
        EXPECT_EQ(levelsOf(row), (Levels{10, 0, 0, 0, 10})) << row[skpzhb::kod].toStdString();
}

TEST_F(ReservationLevels, PermittingMarksTheSerialNumbersAndLoweringTakesTheMarkOff) {
    const Unit unit = firm.unit("OP");
    Cursor items = MkDoc(unit.open(skpzhb::table), {"cislopz"});
    const Record item = request({2, 0, 0, 0, 0}, "A2");
    items.insert(item);
    Cursor serials = MkDoc(unit.open(skschb::table));
    for (const char* number : {"S1", "S2"})
        serials.insert({{skschb::cislopz, item[skpzhb::cislopz]}, {skschb::scislo, number}});
    // S3 hangs on another item's key and shows that the marking keeps to the rows of the item.
    serials.insert({{skschb::cislopz, "OP0100000001000002"}, {skschb::scislo, "S3"}});
    const auto marks = [&] {
        QStringList found;
        for (const Record& row : serials.clone().all().records())
            found << row[skschb::scislo] + ":" + row[skschb::urrez];
        return found.join(' ');
    };
    books.write("FP", {{"A2", 5, 10}});

    EXPECT_EQ(ZMENVSREZE(unit, items, {.level = Level::Povo, .raise = true, .serials = &serials}), 0);
    EXPECT_EQ(marks(), "S1:P S2:P S3:");
    items.top();
    EXPECT_EQ(items[skpzhb::povolil], "_SPRAVCE");

    Cursor first = serials.clone();
    first.top();
    // The invoice key written through the clone is seen by the next call. The item's own invoiced
    // quantity stays 0, so both pieces go back to R although S1 keeps its mark.
    first.update({{skschb::cislouc, "FV0100000001000001"}});
    EXPECT_EQ(ZMENVSREZE(unit, items, {.level = Level::Reze, .raise = false, .serials = &serials}), 0);
    EXPECT_EQ(marks(), "S1:P S2: S3:") << "what is invoiced stays permitted";
    items.top();
    EXPECT_EQ(levelsOf(items.record()), (Levels{2, 0, 2, 0, 0}));
}

TEST_F(ReservationLevels, AReservationWindowPermitsWhatStockAllowsAndThenTakesItBack) {
    books.write("FP", {{"A1", 4, 10}});
    books.changeUnit("OP", {{syjedn::urrez, "REZE"}});
    EditedDocument order(firm.unit("OP"));
    order.newCopies();
    order.addItem(request({10, 0, 10, 0, 0}));
    // POVODOD is given no row: it works on the one where the order's items stand.
    order.items().top();

    POVODOD(order);
    EXPECT_EQ(levelsOf(order.items().record()), (Levels{10, 0, 6, 0, 4}));
    EXPECT_EQ(order.items()[skpzhb::povolil], "_SPRAVCE");
    // The first call moved the 4 in stock from R to P; the same call on a row already permitted
    // turns the step round and puts them back.
    POVODOD(order);
    EXPECT_EQ(levelsOf(order.items().record()), (Levels{10, 0, 10, 0, 0}));

    user.expect("až budou dodány všechny její komponenty");
    // With the flag set the row is refused before any level moves, though the 4 in stock would
    // cover a part.
    POVODOD(order, true);
    EXPECT_EQ(levelsOf(order.items().record()), (Levels{10, 0, 10, 0, 0}))
        << "a set whose parts are not delivered";
}

} // namespace
} // namespace tavelorn
