/*
 * Measures what it costs to save an issued invoice that also delivers its goods. It times invoices
 * of 20 lines in a new firm, then one of 1000 lines against fifty of 20, and last an invoice in a
 * firm with a million items of history against one in a new firm. Each Shop works on its own copy
 * of the database and stocks it before the first sale.
 */
#include "documents/module.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "history.h"
#include "rules/module.h"
#include "support/figures.h"
#include "support/test_firm.h"

#include <ctime>

namespace tavelorn::bench {
namespace {

constexpr int kindsOfGoods = 20;

// The codes repeat after A19, so an invoice of 1000 lines has each item 50 times.
std::vector<Line> linesOf(int count, Decimal quantity) {
    std::vector<Line> lines;
    for (int line = 0; line < count; ++line)
        lines.push_back({"A" + QString::number(line % kindsOfGoods), quantity, 123.45_d});
    return lines;
}

/// A firm whose issued invoices deliver at once.
class Shop {
public:
    Shop(Database& firm, int itemsOfHistory) : folder_(firm.folder()), books_(firm) {
        session().gpathf = folder_;
        books_.on(Date(2026, 3, 2)).changeUnit("FV", {{syjedn::dlvyd, true}});
        for (const Line& line : linesOf(kindsOfGoods, 1))
            books_.addItem(line.kod);
        // The history comes before other documents, as its copies are numbered on from the first
        // purchase and sale and it then sets the units' counters.
        if (itemsOfHistory > 0)
            writeHistory(books_, linesOf(kindsOfGoods, 3), itemsOfHistory);
        // An invoice of 20 lines takes 3 of each item and one of 1000 lines takes 150, so the
        // stock outlasts the runs.
        books_.write("FP", linesOf(kindsOfGoods, 1'000'000));
    }

    void sell(int lines) {
        // Two shops are compared within one process, so the session is set to this one's folder at
        // each sale.
        session().gpathf = folder_;
        const Record invoice = books_.header(books_.write("FV", linesOf(lines, 3)));
        // Without the cost of its goods it would post only its total.
        if (!books_.lastSave().ok() || invoice[sypohb::mdcastka] <= invoice[sypohb::castka])
            throw Error("The invoice was not delivered and posted.");
    }

private:
    QString folder_;
    Bookkeeper books_;
};

void reportInvoice(Shop& shop) {
    constexpr int rounds = 51;
    // Read before the timed sales, so that the next report gets their processor time: 1.53 seconds
    // over 51 rounds is 30 ms.
    const std::clock_t start = std::clock();
    report("invoice_20_lines_ms", 1000 * seconds([&] { shop.sell(20); }, rounds), 60);
    report("invoice_20_lines_processor_ms", 1000.0 * (std::clock() - start) / CLOCKS_PER_SEC / rounds, 60);

    // Fifty invoices of 20 lines have as many lines as one of 1000, so the ratio compares the cost
    // of a line.
    const auto fiftyInvoices = [&] {
        for (int invoice = 0; invoice < 50; ++invoice)
            shop.sell(20);
    };
    report("line_of_1000_against_line_of_20", ratio([&] { shop.sell(1000); }, fiftyInvoices, 5), 1.5);
}

} // namespace
} // namespace tavelorn::bench

int main() {
    using namespace tavelorn;
    using namespace tavelorn::bench;

    TemporaryFolder::placeAllIn("/var/tmp"); // on a disk, which /tmp may not be
    const TestFirm firm({registerRules, registerDocuments});
    Database& second = firm.database().copyTo("DRUHA\\");
    Database& third = firm.database().copyTo("TRETI\\");

    Shop first(firm.database(), 0);
    reportInvoice(first);

    Shop old(second, 1'000'000);
    // A third firm, since the first has grown by the sales already timed in it.
    Shop young(third, 0);
    report("invoice_after_million_items_against_new_firm",
           ratio([&] { old.sell(20); }, [&] { young.sell(20); }, 51), 1.5);
    return exitStatus();
}
