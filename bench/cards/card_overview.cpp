// The overview of the card plant's production orders takes no longer per order over a thousand orders than
// over ten, in a plant of a million operation records: each order's records are sought by their key, not
// read in full. The overview of 1,000 orders, a thousand records each, against that of 10 of them.

#include "cards/overview/card_overview.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/vypreb.h"
#include "platform/tables/database.h"
#include "platform/tables/transaction.h"
#include "platform/tables/work_areas.h"
#include "platform/values/error.h"
#include "platform/values/text.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/figures.h"
#include "support/runs.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"

#include <iostream>

namespace tavelorn::bench {
namespace {

constexpr int orders = 1'000;
constexpr int fewOrders = 10;
constexpr int recordsPerOrder = 1'000;
constexpr int rowsPerTransaction = 20'000;
constexpr int rounds = 7;

/// The plant's orders, each with its card and its overproduction, and a received order they were made for.
std::vector<Record> makeOrders(Bookkeeper& books) {
    books.addItem("KP-DEBET");
    books.addItem("NADPRODUKCEI");
    const DocumentNumber received = books.write("OP", {{"KP-DEBET", 1000, 10}});
    const Unit unit = books.unit("VY");
    std::vector<Record> made;
    Cursor headers = openHeaders(unit);
    Cursor items = unit.open(skpzhb::table);
    Transaction transaction(unit.firm(), {.durable = false});
    for (int k = 0; k < orders; ++k) {
        Record header = headers.newRecord();
        header.set({{sypohb::prkod, "ALFA"},
                    {sypohb::vystdat, Date(2026, 1, 20)},
                    {sypohb::spldat, Date(2026, 2, 1 + k % 20)},
                    {sypohb::vcislo, QString("SERIE-%1").arg(k / 3)},
                    {sypohb::odoklad, received}});
        made.push_back(headers.insert(header, WriteContext(unit)));
        for (const auto& [line, code] : {std::pair{1, "KP-DEBET"}, {2, "NADPRODUKCEI"}})
            items.insert({{skpzhb::cislopz, made.back().padded(sypohb::doklad) + zeroPadded(line, 8)},
                          {skpzhb::typ, "SK"},
                          {skpzhb::kod, code},
                          {skpzhb::hlav, line == 1},
                          {skpzhb::skstr, true},
                          {skpzhb::mnoz, 100},
                          {skpzhb::mnpovo, 100}});
    }
    transaction.commit();
    return made;
}

/// A thousand records of each order, written as a plant writes them: the orders interleaved over the year.
void fillRecords(const Unit& unit, const std::vector<Record>& made) {
    const std::array codes{"VY-VYSEK", "LA-SIT", "BO-SIT", "TI-LIC", "KK-ODPAD", "EXPEDICE", "VY-DOBA"};
    Cursor records = unit.open(vypreb::table);
    Record row = records.newRecord();
    row.set({{vypreb::zadaval, "NOVAK"}, {vypreb::zodpoved, "NOVAK"}, {vypreb::smena, "R"}});
    const int rows = orders * recordsPerOrder;
    for (int start = 0; start < rows; start += rowsPerTransaction) {
        Transaction transaction(records.database(), {.durable = false});
        for (int i = start; i < std::min(rows, start + rowsPerTransaction); ++i) {
            row.set({{vypreb::doklad, DocumentNumber(made[i % orders][sypohb::doklad])},
                     {vypreb::stav, codes[(i / orders) % codes.size()]},
                     {vypreb::mnoz, i % 100 + 1},
                     {vypreb::datzada, Date(2026, 1, 1) + 365LL * i / rows}});
            records.insert(row);
        }
        transaction.commit();
    }
}

/// The overview over the first `count` orders, as the report generator selects them.
Work overviewOf(const Unit& unit, const std::vector<Record>& made, int count) {
    return [&unit, &made, count] {
        Cursor source = makeScratchTable(openHeaders(unit).shape()->definition().fields);
        for (int k = 0; k < count; ++k)
            source.insert(made[k]);
        workAreas::close("VYPOHB");
        workAreas::add("VYPOHB", std::move(source));
        workAreas::select("VYPOHB");
        GENDOCKORVADINE(Value(false));
        if (workAreas::get(cardOverviewAlias).rowCount() == 0)
            throw Error("The overview has no rows.");
        DELDOCKORVADINE();
    };
}

void cardOverview() {
    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const TestFirm firm({registerRules, registerDocuments});
    Bookkeeper books(firm.database());
    books.on(Date(2026, 1, 20));
    const std::vector<Record> made = makeOrders(books);
    const Unit unit = books.unit("VY");
    fillRecords(unit, made);
    const UnitScope current(unit);
    // In turns, so that what the machine does meanwhile slows both alike.
    const Turns turns = inTurns(overviewOf(unit, made, orders), overviewOf(unit, made, fewOrders), rounds);
    const double perOrder = turns.ratio * fewOrders / orders;
    std::cout << "the card overview: " << 1000 * turns.yardstick / fewOrders
              << " ms an order over 10 orders, " << 1000 * turns.work / orders
              << " ms an order over 1,000, with 1,000,000 operation records\n";
    report("cards.overview_per_order_of_a_thousand_against_ten", perOrder, 1.3);
}

const bool registered = addRun("card_overview", &cardOverview);

} // namespace
} // namespace tavelorn::bench
