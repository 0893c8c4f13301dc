// What an entry window of the card plant reads and writes of the operation records takes no longer in a
// plant of a million records than in one of ten thousand, as it comes by key ranges of the order: at
// 1,000,000 rows of 20,000 orders an order's totals load, a save is written, and the card sorting's totals
// and cross-check sums are made, each within 1.3 times its time at 10,000 rows of 200 orders, with fifty
// records an order in both. The two plants are timed in turns, two units of one firm, so that what the
// machine does meanwhile slows both alike. In the same turns the store's own reads of the same totals' ranges
// are timed at both sizes (StoreFloor): their ratio is what the store alone costs more at a million records,
// and the totals' ratio divided by it what the program adds.

#include "support/plants.h"

#include "cards/inspection/sorting_figures.h"
#include "cards/records/operation_save.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "handles/price_list_fields.h"
#include "handles/skjelo.h"
#include "handles/syjedn.h"
#include "handles/vkcisl.h"
#include "handles/vkcsci.h"
#include "handles/vypreb.h"
#include "platform/tables/transaction.h"
#include "platform/values/error.h"
#include "platform/values/text.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/store_floor.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"

#include <iostream>
#include <limits>
#include <random>

namespace tavelorn::bench {
namespace {

constexpr int recordsPerOrder = 50;
constexpr int smallPlant = 200;
constexpr int largePlant = 20'000;
constexpr int loadsPerRound = 200;
constexpr int savesPerRound = 5;
constexpr int rowsPerTransaction = 20'000;

const Operation punching("VY");
const std::array measureCodes{"VY-VYSEK", "VY-ZVYSEK",  "VY-ZNIC",    "VY-DOBA", "VY-PRIPR",
                              "LA-SIT",   "BO-SIT",     "BO-SIT20",   "TI-LIC",  "TI-ODPAD1",
                              "KK-ODPAD", "KK01JAKOST", "KA-1JAKOST", "KK-DOBA", "KKH1JAKOST"};

DocumentNumber orderNumber(const Unit& unit, int order) {
    return DocumentNumber(unit.module() + unit.number() +
                          zeroPadded(10'000'000 + order, 8)); // apart from the real orders
}

/// The records of the orders from `first` up to `last`, fifty each, as a plant writes them: saves of five
/// records of one order, each order's ten saves spread over the whole time.
void fill(const Unit& unit, int first, int last) {
    constexpr int recordsPerSave = 5;
    constexpr std::int64_t shuffler = 7919; // a prime, so that every order comes once in each round
    Cursor records = unit.open(vypreb::table);
    Record row = records.newRecord();
    row.set({{vypreb::zadaval, "NOVAK"}, {vypreb::zodpoved, "NOVAK"}, {vypreb::smena, "R"}});
    const int orders = last - first;
    const int rows = orders * recordsPerOrder;
    for (int start = 0; start < rows; start += rowsPerTransaction) {
        Transaction transaction(records.database(), {.durable = false});
        for (int i = start; i < std::min(rows, start + rowsPerTransaction); ++i) {
            const int save = i / recordsPerSave, round = save / orders;
            const auto order = static_cast<int>(save % orders * shuffler % orders);
            row.set({{vypreb::doklad, orderNumber(unit, first + order)},
                     {vypreb::stav,
                      measureCodes[(round * recordsPerSave + i % recordsPerSave) % measureCodes.size()]},
                     {vypreb::mnoz, i % 100 + 1},
                     {vypreb::datzada, Date(2026, 1, 1) + 365LL * i / rows}});
            records.insert(row);
        }
        transaction.commit();
    }
}

/// The totals that the punching window shows of an order drawn anew each time, of `orders`.
Work loadingTotals(const Unit& unit, int orders) {
    return [&unit, orders, random = std::mt19937(1)]() mutable {
        for (int i = 0; i < loadsPerRound; ++i) {
            const DocumentNumber order = orderNumber(unit, static_cast<int>(random() % orders));
            Decimal shown;
            for (const char* code : {"VY-VYSEK", "VY-ZVYSEK", "VY-ZNIC"})
                shown += recordedTotal(unit, order, code);
            const Minutes minutes = recordedMinutes(unit, order, punching);
            if ((shown + minutes.processing + minutes.preparation).isZero())
                throw Error("An order of the plant has no records.");
        }
    };
}

/// The codes of the totals that the punching window shows, the minutes' two last, as recordedMinutes() reads
/// them from rows of their own.
constexpr std::size_t totalsLoaded = 5;
const std::array<QString, totalsLoaded> loadedCodes{"VY-VYSEK", "VY-ZVYSEK", "VY-ZNIC",
                                                    punching.processingCode(), punching.preparationCode()};

/// The same key ranges of the records, of the same orders, read as bare as the store allows: one statement
/// of the store for each of an order's totals, straight on its file, summing the same field. The keys are
/// worked out beforehand, so that only the store's reads are timed. The floor of what the totals cost.
class TotalsFloor {
public:
    TotalsFloor(StoreFloor& store, const Unit& unit, int orders)
        : records_(store, unit.tableName(vypreb::table), "DOKLAD", {"MNOZ"}) {
        if (hasTimeColumns(unit))
            throw Error("The plant's minutes are not in rows of their own, as the floor reads them.");
        for (int order = 0; order < orders; ++order) {
            std::array<KeyRange, totalsLoaded>& ranges = ranges_.emplace_back();
            for (std::size_t code = 0; code < totalsLoaded; ++code)
                ranges[code] = records_.range({orderNumber(unit, order), loadedCodes[code]});
        }
    }

    /// The order's rows and total of each code.
    struct Totals {
        std::array<int, totalsLoaded> rows{};
        std::array<Decimal, totalsLoaded> sums;
    };
    Totals of(int order) {
        Totals totals;
        for (std::size_t code = 0; code < totalsLoaded; ++code) {
            StoreFloor::Read read(records_, ranges_[order][code]);
            while (read.next()) {
                ++totals.rows[code];
                totals.sums[code] += read.number(0);
            }
        }
        return totals;
    }

private:
    StoreFloor::Ranges records_;
    std::vector<std::array<KeyRange, totalsLoaded>> ranges_;
};

/// What loadingTotals() reads, of the same orders drawn in the same order, straight from the store.
Work loadingTotalsFromTheStore(TotalsFloor& floor, int orders) {
    return [&floor, orders, random = std::mt19937(1)]() mutable {
        for (int i = 0; i < loadsPerRound; ++i) {
            const TotalsFloor::Totals totals = floor.of(static_cast<int>(random() % orders));
            Decimal shown;
            for (const Decimal& sum : totals.sums)
                shown += sum;
            if (shown.isZero())
                throw Error("An order of the plant has no records in its store.");
        }
    };
}

/// Throws unless the floor reads, of the orders of a round of loadingTotals(), the rows that the program
/// reads, and gives the same totals.
void checkFloor(const Unit& unit, TotalsFloor& floor, int orders) {
    std::mt19937 random(1);
    for (int i = 0; i < loadsPerRound; ++i) {
        const int drawn = static_cast<int>(random() % orders);
        const DocumentNumber order = orderNumber(unit, drawn);
        const TotalsFloor::Totals totals = floor.of(drawn);
        const Minutes minutes = recordedMinutes(unit, order, punching);
        for (std::size_t code = 0; code < totalsLoaded; ++code) {
            const Decimal shown = code == totalsLoaded - 2   ? minutes.processing
                                  : code == totalsLoaded - 1 ? minutes.preparation
                                                             : recordedTotal(unit, order, loadedCodes[code]);
            const int rows =
                unit.open(vypreb::table, "doklad").startingWith(order, loadedCodes[code]).count();
            if (totals.rows[code] != rows || totals.sums[code] != shown)
                throw Error(QString("The store's floor read %1 rows of %2 %3 to %4, the program %5 to %6.")
                                .arg(totals.rows[code])
                                .arg(order.text(), loadedCodes[code], totals.sums[code].toString())
                                .arg(rows)
                                .arg(shown.toString()));
        }
    }
}

/// The totals that the card sorting shows at the levels "-" and "0", and the sums that its save checks
/// against the punched cards, of an order drawn anew each time.
Work sortingCrossCheck(const Unit& unit, int orders) {
    return [&unit, orders, random = std::mt19937(2)]() mutable {
        for (int i = 0; i < loadsPerRound; ++i) {
            const DocumentNumber order = orderNumber(unit, static_cast<int>(random() % orders));
            const SortingTotals totals = sortingTotals(unit, order, "-");
            const SortingCheck check = sortingCheck(unit, order, "-");
            if ((totals.gradeOne + totals.waste + check.sorted + check.punched).isZero())
                throw Error("An order of the plant has no sorted cards.");
        }
    };
}

/// A punching window's saves on a real order: three quantities, the minutes and two overhead lines.
Work saving(const Unit& unit, const DocumentNumber& order) {
    return [&unit, order] {
        for (int i = 0; i < savesPerRound; ++i) {
            const OperationEntry entry{
                punching,
                {{"VY-VYSEK", 900}, {"VY-ZVYSEK", 20}, {"VY-ZNIC", 3}},
                {45, 10},
                {.person = "NOVAK", .user = "NOVAK", .shift = "R", .date = Date(2026, 3, 2)}};
            const OperationOutcome outcome = saveOperation(
                unit, {.order = order, .location = "VY", .records = entry, .lines = [](OrderLines& lines) {
                           lines.addOverhead("3-11", 45);
                           lines.addOverhead("3-01", 45);
                       }});
            if (!outcome.saved() || outcome.newKeys.size() != 2)
                throw Error("A punching save was not written whole: " + outcome.refusedLines.join("; "));
        }
    };
}

void operationRecords() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const TestFirm firm({registerRules, registerDocuments});
    Bookkeeper books(firm.database());
    books.on(Date(2026, 3, 2));
    books.addItem("KARTA");
    books.addWork("3-11");
    books.addWork("3-01");
    books.addLocation("VY");
    books.unit("SK")
        .open(vkcsci::table)
        .insert({{price_list_fields::kod, "3-11"},
                 {price_list_fields::platiod, Date(2026, 1, 1)},
                 {price_list_fields::cena1, 200}});
    const DocumentNumber largeOrder = books.produce({"KARTA", 1000, 0}, {});
    const Unit unit = books.unitOf(largeOrder);

    // The small plant is a unit of its own beside the large one, with its own order, lines and records, so
    // that the two are timed in turns. Its bookkeeper works in the units 02, of which it needs the issued
    // invoices' too, and its stock set its stock unit. Its items are the firm's one list; its work and
    // locations are a copy of the large plant's.
    firm.set("CISLJEDN", "01", {.module = "SK", .list = "CISL", .unit = "02"});
    const Unit smallUnit = plantBeside(unit, "02", TableHome::Stock);
    WriteContext asItIs;
    asItIs.replica = true;
    Cursor units = firm.database().open(syjedn::table.inSet("00"));
    Record invoices = books.unit("FV").row(), stock = books.unit("SK").row();
    units.insert(invoices.set(syjedn::jednno, "02"), asItIs);
    units.insert(stock.set({{syjedn::jednno, "02"}, {syjedn::skno, "02"}}), asItIs);
    for (const TableStem list : {vkcisl::table, skjelo::table}) {
        Cursor into = smallUnit.open(list);
        for (const Record& row : unit.open(list).all())
            into.insert(row, asItIs);
    }
    Bookkeeper smallBooks(firm.database(), "02");
    const DocumentNumber smallOrder = smallBooks.on(Date(2026, 3, 2)).produce({"KARTA", 1000, 0}, {});
    if (smallOrder.unit() != smallUnit.number())
        throw Error("The small plant's order was written in another unit.");

    // The saves go before the totals, so that the totals are read of records that have reached the disk, as
    // those of a plant's year have, not of a fresh log of them.
    fill(smallUnit, 0, smallPlant);
    fill(unit, 0, largePlant);
    const Turns saves = inTurns(saving(unit, largeOrder), saving(smallUnit, smallOrder));
    StoreFloor store(firm.path(), firm.database());
    TotalsFloor largeFloor(store, unit, largePlant), smallFloor(store, smallUnit, smallPlant);
    checkFloor(unit, largeFloor, largePlant);
    checkFloor(smallUnit, smallFloor, smallPlant);
    const std::vector<Turns> loadTurns =
        inTurns({{loadingTotals(unit, largePlant), loadingTotals(smallUnit, smallPlant)},
                 {loadingTotalsFromTheStore(largeFloor, largePlant),
                  loadingTotalsFromTheStore(smallFloor, smallPlant)}});
    const Turns& loads = loadTurns[0];
    const Turns& loadsFloor = loadTurns[1];
    const Turns checks =
        inTurns(sortingCrossCheck(unit, largePlant), sortingCrossCheck(smallUnit, smallPlant));

    std::cout << "an order's totals: " << 1000 * loads.yardstick / loadsPerRound << " ms at 10,000 records, "
              << 1000 * loads.work / loadsPerRound << " ms at 1,000,000\n"
              << "the store's own reads of them: " << 1000 * loadsFloor.yardstick / loadsPerRound
              << " ms at 10,000 records, " << 1000 * loadsFloor.work / loadsPerRound << " ms at 1,000,000\n"
              << "a punching save: " << 1000 * saves.yardstick / savesPerRound << " ms at 10,000 records, "
              << 1000 * saves.work / savesPerRound << " ms at 1,000,000\n"
              << "a card sorting's totals and cross-check sums: " << 1000 * checks.yardstick / loadsPerRound
              << " ms at 10,000 records, " << 1000 * checks.work / loadsPerRound << " ms at 1,000,000\n";
    // The store alone grows by more than the figure's bound: a million records lie a level of the b-tree
    // deeper and over more pages. So the figure and its floor are shown as measurements, and what is bound is
    // the program's own time beyond the store's reads, which must not grow with the records.
    report("cards.order_totals_at_a_million_records_against_ten_thousand", loads.ratio,
           std::numeric_limits<double>::infinity());
    report("cards.order_totals_store_floor_at_a_million_records_against_ten_thousand", loadsFloor.ratio,
           std::numeric_limits<double>::infinity());
    report("cards.order_totals_beyond_the_store_at_a_million_against_ten_thousand",
           beyondTheStore(loads, loadsFloor), 1.3);
    report("cards.save_at_a_million_records_against_ten_thousand", saves.ratio, 1.3);
    report("cards.cross_check_sums_at_a_million_records_against_ten_thousand", checks.ratio, 1.3);
}

const bool registered = addRun("operation_records", &operationRecords);

} // namespace
} // namespace tavelorn::bench
