/*
 * Runs long seeded sequences of purchases, sales, deliveries, corrections and cancellations on one
 * stock item and then checks the books as a whole. Steps choose their targets among recent live
 * rows, and a refused step simply counts as done. At the end the invariants, the stock account and
 * each document's ledger lines are compared with what the rows say.
 */
#include "bookkeeping.h"
#include "support/invariants.h"

#include <random>

namespace tavelorn {
namespace {

/// Random steps of one item, many of them refused. It reaches the mixtures of splitting, correcting and
/// revaluing that nobody would write down.
class RandomTrade : public Bookkeeping, public testing::WithParamInterface<int> {
protected:
    // From 1 to most, both included, so most must be at least 1.
    int upTo(int most) { return 1 + int(random() % most); }
    Decimal price() { return Decimal::fromScaled(upTo(99'999), 2); }

    /// The key of a live row; empty when there is none.
    QString any(TableStem table, Field<QString> key) {
        // Counts back from the end over at most eight rows, so that steps keep hitting the same
        // recent rows: of 20 rows it picks index 12 to 19, of 3 rows any one.
        const std::vector<Record> rows = live(table);
        return rows.empty() ? QString() : rows[rows.size() - upTo(std::min<int>(rows.size(), 8))][key];
    }
    std::vector<Record> live(TableStem table) const {
        std::vector<Record> rows = open(table).all().records();
        std::erase_if(rows, [](const Record& row) { return row[skuchb::zruseno]; });
        return rows;
    }

    void step() {
        // The day jumps back and forth within the month, so moves are also saved with dates
        // earlier than those already stored.
        today = Date(2026, 3, upTo(28));
        const QString ordered = any(skpzhb::table, skpzhb::cislopz),
                      invoiced = any(skuchb::table, skuchb::cislouc),
                      moved = any(skzbhb::table, skzbhb::cislozb);
        const bool receives = row(skpzhb::table, ordered)[skpzhb::skstr];
        // Buys until there is an order, an invoice row and a stock move to work on. After that
        // each of the fourteen numbers is equally likely, so deliveries, invoices of orders and
        // cancelled moves come twice as often.
        switch (ordered.isEmpty() || invoiced.isEmpty() || moved.isEmpty() ? 1 : upTo(14)) {
        case 1: buy(upTo(7), price()); break;
        case 2: sell(upTo(7), price()); break;
        case 3: request(document(upTo(2) == 1 ? "OP" : "OV"), upTo(9), price()); break;
        case 4:
        case 5: deliver(ordered, upTo(3)); break;
        case 6:
        case 7: item(document(receives ? "FP" : "FV"), upTo(3), price(), {{skuchb::cislopz, ordered}}); break;
        case 8: change(skuchb::table, invoiced, amounts(upTo(5), price())); break;
        case 9: change(skzbhb::table, moved, {{skzbhb::mnoz, upTo(4)}}); break;
        case 10: correct(moved, upTo(2)); break;
        case 11: cancel(skuchb::table, invoiced); break;
        case 12:
        case 13: cancel(skzbhb::table, moved); break;
        default: sell(1, -price(), {{skuchb::skstr, true}, {skuchb::oprcislo, invoiced}});
        }
    }

    /// A change of project sums a document's lines anew; they must be what the differences have left.
    void expectLinesToMatchTheirRows() {
        for (const Record& head : open(sypohb::table).all()) {
            const DocumentNumber number = head[sypohb::doklad];
            const QStringList byDifferences = lines(number);
            EXPECT_EQ(head[sypohb::nevyrov], 0) << number;
            change(sypohb::table, number.text(), {{sypohb::projekt, "P"}});
            EXPECT_EQ(lines(number), byDifferences) << number;
        }
    }

    // The seed fixes the course of the run, so a failure can be repeated by its parameter.
    std::mt19937 random{std::mt19937::result_type(GetParam())};
};

TEST_P(RandomTrade, LeavesTheBooksRight) {
    for (int done = 0; done < 300; ++done) {
        try {
            step();
        } catch (const Refusal& refusal) {
            // Refusals are part of the game, but this one is never acceptable here.
            EXPECT_NE(refusal.number, int(Refused::NoLayer));
        }
    }
    // Guards against a run that passes because nearly everything was refused.
    EXPECT_GT(live(skzbhb::table).size(), 20U);
    EXPECT_THAT(brokenInvariants(firm.unit("SK")), testing::IsEmpty());
    EXPECT_EQ(balance("132"), open(skrohb::table).all().sum(skrohb::zbcena));
    // Must come last, as it writes to the documents.
    expectLinesToMatchTheirRows();
}

// The end is excluded: seeds 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomTrade, testing::Range(1, 4));

} // namespace
} // namespace tavelorn
